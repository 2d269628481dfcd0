// The staff reads as the hub's polled queries fetch them (rows as JSON) and
// their reading into rows. For this folder's .cpp files only: it brings the
// JSON library along.
#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "app/data/personel/kullanici_islemleri.h"

namespace tabvela::data::personel {

ui::Soz<nlohmann::json> kullaniciListesiGetir(std::string isletme);
ui::Soz<nlohmann::json> kullaniciGruplariGetir(std::string isletme);
ui::Soz<nlohmann::json> personelGetir(std::string isletme);

std::vector<KullaniciSatiri> kullaniciSatirlari(const nlohmann::json& satirlar);
std::vector<data::yetki::KullaniciGrubu> grupSatirlari(const nlohmann::json& satirlar);
std::vector<PersonelSatiri> personelSatirlari(const nlohmann::json& satirlar);

}  // namespace tabvela::data::personel
