// The POS configuration profiles on the backend: the device's profile row,
// profile reads and writes, the list with its device and event counts, and
// binding a device to a profile. Every call throws the backend's error as
// hub::SunucuHatasi, or one with a fixed message and no code when a write
// touched no row (which is how a refusal by row-level rules shows). Every
// write re-runs the page's polled backend reads.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/data/yerel/deger.h"
#include "app/ui/soz.h"

namespace tabvela::data {

inline constexpr const char* YETKI_GEREKLI = "Bu ayarı değiştirmek için yönetici yetkisi gerekli.";

// The profile rows that apply to the device (the first is used); an empty
// device id asks for the default.
ui::Soz<Satirlar> cihazYapSatiri(std::string businessId, std::string cihazId);

// Every column of the named undeleted profile, or of the default when none
// is named; "Yapılandırma bulunamadı." when there is none.
ui::Soz<Satir> yapSatiriAl(std::string businessId, std::optional<std::string> yapilandirmaId);

// The profile this device runs with: the local database's choice, or without
// it the backend's; any failure gives none.
ui::Soz<std::optional<std::string>> aktifYapilandirmaId(std::string businessId);

// Writes a settings change (a JSON object): profile columns to the profile
// (named, else the default), "varsayilan_menu_id" as its menu_id, the other
// keys to the business row, which is written first. Not one transaction.
ui::Soz<> ayarYaz(std::string businessId, std::string degisikliklerJson, std::optional<std::string> yapilandirmaId);

struct YapilandirmaOzeti {
  std::string id, ad;
  bool varsayilan = false;
  std::optional<std::string> menuId, menuAd;
  int cihazSayisi = 0, olaySayisi = 0;  // a POS device or timed event without a profile counts for the default
  bool operator==(const YapilandirmaOzeti&) const = default;
};
// The undeleted profiles, the default first, then by name.
ui::Soz<std::vector<YapilandirmaOzeti>> yapilandirmaListesi(std::string businessId);

struct MenuSecenegi {
  std::string id, ad;
  bool operator==(const MenuSecenegi&) const = default;
};
// The business's undeleted button menus, for choosing a profile's menu.
ui::Soz<std::vector<MenuSecenegi>> menuSecenekleri(std::string businessId);

// A copy `id` of the source profile under a new name; returns the id. The form keeps `id` for every attempt (ui::useIstekKimligi): a repeat adds nothing.
ui::Soz<std::string> yapilandirmaOlustur(std::string id, std::string businessId, std::string ad, std::string kaynakId);
ui::Soz<> yapilandirmaAdDegistir(std::string yapilandirmaId, std::string ad);
ui::Soz<> yapilandirmaMenuDegistir(std::string yapilandirmaId, std::optional<std::string> menuId);
// Soft delete; the default profile is never deleted.
ui::Soz<> yapilandirmaSil(std::string yapilandirmaId);
ui::Soz<> cihazaYapilandirmaAta(std::string cihazId, std::string yapilandirmaId);

}  // namespace tabvela::data
