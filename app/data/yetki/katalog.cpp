#include "app/data/yetki/katalog.h"

namespace tabvela::data::yetki {

const YetkiTanimi* yetkiTanimi(std::string_view anahtar) {
  for (const auto& t : YETKILER)
    if (t.anahtar == anahtar) return &t;
  return nullptr;
}

std::string_view YETKI_EKSEN(std::string_view anahtar) {
  const auto* t = yetkiTanimi(anahtar);
  return t ? t->eksen : std::string_view{};
}

}  // namespace tabvela::data::yetki
