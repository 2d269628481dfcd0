// Errors of the backend as the hub throws them, and their wording for the
// user: network trouble, a refused right and the backend's own rule messages
// in plain words; anything unforeseen as one general text (and the console).
#pragma once

#include <exception>
#include <stdexcept>
#include <string>

#include "app/data/sunucu/tablo_sorgusu.h"
#include "app/ui/onay.h"

namespace tabvela::data::hub {

// The backend's error object {code, message} as an exception: what() is the
// message, code the SQLSTATE or service code ("" and durum 0 on the network).
class SunucuHatasi : public std::runtime_error {
 public:
  explicit SunucuHatasi(const sunucu::BackendHatasi& h)
      : std::runtime_error(h.message), code(h.code), durum(h.durum) {}
  std::string code;
  int durum = 0;
};

inline constexpr const char* AG_HATASI_METNI = "İnternete ulaşılamadı. Bağlantıyı kontrol edip tekrar deneyin.";
inline constexpr const char* YETKI_HATASI_METNI = "Bu işlem için yetkin yok.";
inline constexpr const char* BEKLENMEYEN_HATA_METNI =
    "Beklenmeyen bir hata oldu. Tekrar deneyin; sürerse destekle iletişime geçin.";

// The text for an error: network failures and 42501 in fixed words, the
// procedures' rule messages (22023, P0001) as they are, anything else the
// general text, written to the console with "[kullaniciHatasi]".
std::string kullaniciHatasi(std::exception_ptr hata);
std::string kullaniciHatasi(const sunucu::BackendHatasi& hata);

// A unique rule of the backend refused the write (SQLSTATE 23505): the
// screen words it for the field it checked first.
bool kayitVarHatasi(std::exception_ptr hata);

// Raw backend and network texts in plain words (the dialogs apply it too).
using ui::hamHataCevir;

}  // namespace tabvela::data::hub
