// The file types storage accepts and serves. A bucket names the kinds it
// takes; an upload passes only when its name's extension is one of them and
// its first bytes carry that type's signature, so a page or script can never
// be stored under an image's name. Files are served with the type of this
// list only (anything else as an attachment of no type), never guessed.
#pragma once

#include <string_view>

namespace tabvela::sunucu::storage {

enum DosyaSinifi : unsigned { GORSEL = 1, PDF = 2 };

struct DosyaTuru {
  std::string_view uzanti;  // lower case, without the dot
  std::string_view icerikTuru;
  DosyaSinifi sinif;
};

// The type of a file name by its extension (case ignored); nullptr when the
// list does not know it.
const DosyaTuru* dosyaTuru(std::string_view ad);

// True when `ad` has an extension of the classes in `siniflar` and `bayt`
// starts with that type's signature.
bool dosyaKabulEdilir(std::string_view ad, std::string_view bayt, unsigned siniflar);

// The content type a stored file is served with.
std::string_view sunumTuru(std::string_view ad);

}  // namespace tabvela::sunucu::storage
