#include "app/data/hub/hata.h"

#include <cctype>
#include <string_view>

#include "app/base/hata_kuyusu.h"
#include "app/ui/konsol.h"

namespace tabvela::data::hub {
namespace {

bool agHatasiMi(std::string metin) {
  for (char& ch : metin) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  for (std::string_view s : {"failed to fetch", "network", "timeout", "load failed"})
    if (metin.find(s) != std::string::npos) return true;
  return false;
}

std::string sozlestir(const std::string& code, const std::string& metin) {
  if (agHatasiMi(metin)) return AG_HATASI_METNI;
  if (code == "42501") return YETKI_HATASI_METNI;
  // TVIST: a retry whose content differs from the first try's; its text says what to do.
  if (code == "22023" || code == "P0001" || code == "TVIST") return metin;
  ui::konsolaYaz("[kullaniciHatasi] " + (code.empty() ? metin : code + " " + metin));
  return BEKLENMEYEN_HATA_METNI;
}

}  // namespace

std::string kullaniciHatasi(std::exception_ptr hata) {
  std::string code;
  try {
    if (hata) std::rethrow_exception(hata);
  } catch (const SunucuHatasi& h) {
    code = h.code;
  } catch (...) {
  }
  return sozlestir(code, base::hataMetni(hata));
}

bool kayitVarHatasi(std::exception_ptr hata) {
  try {
    if (hata) std::rethrow_exception(hata);
  } catch (const SunucuHatasi& h) {
    return h.code == "23505";
  } catch (...) {
  }
  return false;
}

std::string kullaniciHatasi(const sunucu::BackendHatasi& hata) { return sozlestir(hata.code, hata.message); }

}  // namespace tabvela::data::hub
