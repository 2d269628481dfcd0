// The staff reads as the hub's polled queries fetch them (rows as JSON) and
// their reading into the screens' rows. For the .cpp files of these screens
// only: it brings the JSON library along.
#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "app/screens/ayarlar/kullanici_islemleri.h"

namespace tabvela::screens::ayarlar {

ui::Soz<nlohmann::json> kullaniciListesiGetir(std::string isletme);
ui::Soz<nlohmann::json> kullaniciGruplariGetir(std::string isletme);
ui::Soz<nlohmann::json> personelGetir(std::string isletme);

std::vector<KullaniciSatiri> kullaniciSatirlari(const nlohmann::json& satirlar);
std::vector<data::yetki::KullaniciGrubu> grupSatirlari(const nlohmann::json& satirlar);
std::vector<PersonelSatiri> personelSatirlari(const nlohmann::json& satirlar);

}  // namespace tabvela::screens::ayarlar
