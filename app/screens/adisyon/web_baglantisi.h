// A menu button of kind 'web' opens its address with the system's link
// handler. Only web addresses are opened: a stored "javascript:", "file:",
// "data:" or app-scheme address would run code or reach files and other
// programs from a till button, so it is refused like an address that cannot
// be opened.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tabvela::screens::adisyon {

// The address to open: the trimmed text when it is an absolute http or https
// address with a host (scheme in any case) and no blank or control
// character; nullopt otherwise.
std::optional<std::string> webAdresi(std::string_view url);

// The refusal the bill screen shows: "Açılamadı" / "Bağlantı açılamadı: {url}".
inline constexpr std::string_view WEB_ACILAMADI_BASLIK = "Açılamadı";
std::string webAcilamadiMesaji(std::string_view url);

}  // namespace tabvela::screens::adisyon
