// The sign-in forms' rules as pure functions: the wording of the backend's
// authentication errors, the sign-up checks in their order, the phone as
// stored, and where the password-reset link leads.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tabvela::screens::giris {

// The backend's English message, compared in lower case; the first match of
// the table wins, anything else is shown unchanged.
std::string authHatasiCevir(const std::string& mesaj);

struct KayitFormu {
  std::string isletmeAdi, adSoyad, eposta, sifre, sifreTekrar;
  bool onay = false;
};
// The first failing check's message, or nullopt when the form may be sent.
std::optional<std::string> kayitKontrol(const KayitFormu& f);
// Same rule for a new password and its repeat.
std::optional<std::string> sifreKontrol(const std::string& sifre, const std::string& tekrar);

// "+90" and the typed digits (non-digits dropped, one leading "0" removed);
// nullopt when nothing was typed.
std::optional<std::string> telefonMetni(std::string_view yazilan);

// The reset link's target for the app served from kok ("tabvela://sifre-yenile"
// inside the desktop shell).
std::string sifreYenileAdresi(const std::string& kok);

// Characters, not bytes: "şifre1" is six.
size_t karakterSayisi(std::string_view s);

}  // namespace tabvela::screens::giris
