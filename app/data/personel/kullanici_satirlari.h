// The staff reads as the hub's polled queries fetch them (rows as JSON), the
// columns each is read with and their reading into records. For this
// folder's .cpp files only: it brings the JSON library along.
#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "app/data/personel/kullanici_islemleri.h"

namespace tabvela::data::personel {

ui::Soz<nlohmann::json> kullaniciListesiGetir(std::string isletme);
ui::Soz<nlohmann::json> kullaniciGruplariGetir(std::string isletme);
ui::Soz<nlohmann::json> personelGetir(std::string isletme);

inline constexpr const char* KULLANICI_KOLONLARI =
    "user_id, id, ad, eposta, aktif=1, rol, grup_id, yetkiler, iskonto_limit_yuzde";
inline constexpr const char* GRUP_KOLONLARI = "id, ad, tip, yetkiler, ayarlar, bo_yetkiler, pos_rol, sira";
inline constexpr const char* PERSONEL_KOLONLARI =
    "id, business_id, user_id, rol, ad, yetkiler, iskonto_limit_yuzde, aktif=1, grup_id";

std::vector<KullaniciSatiri> kullaniciSatirlari(const data::Satirlar& satirlar);
std::vector<data::yetki::KullaniciGrubu> grupSatirlari(const data::Satirlar& satirlar);
std::vector<PersonelSatiri> personelSatirlari(const data::Satirlar& satirlar);

}  // namespace tabvela::data::personel
