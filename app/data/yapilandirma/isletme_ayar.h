// The settings API of the settings pages: a profile (named, else the default)
// and the business row read and written together, in resolved form. Errors
// are thrown as sunucu_islemleri.h throws them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/data/yapilandirma/ayarlar.h"
#include "app/ui/soz.h"

namespace tabvela::data {

struct IsletmeAyar {
  std::string yapilandirmaAd, yapilandirmaId;
  bool yapilandirmaVarsayilan = false;
  bool onayGerekli = false, waAcik = false;
  std::string bildirimTel;  // "" when empty
  bool kdsKullan = true;
  bool gonderimKapisi = false, siraKullan = false;
  std::optional<std::string> qrMenuId, varsayilanMenuId;
  FisGorunum fisGorunum;
  BiletGorunum biletGorunum;
  std::optional<std::string> ruhsatTuru;
  std::string girisEkrani = "satis";
  bool bekletIzni = true, grupAktif = false;
  int64_t grupAraSn = 90, grupToplamSn = 360;
  bool barHesabi = false, bolmeKullan = true;
  std::string siparisSonrasi = "kal", masaGorunum = "izgara";
  UrunSutun urunSutun;
  bool bahsisAcik = true;
  std::optional<BahsisOneri> bahsisOneri;
  std::vector<std::string> kapaliProfiller;
  std::optional<std::string> fisProfilId;
  bool operator==(const IsletmeAyar&) const = default;
};

// The fields to change; unset ones stay as they are. An id field set to
// none clears its column.
struct IsletmeAyarDegisikligi {
  std::optional<std::string> ruhsatTuru;
  std::optional<bool> onayGerekli, waAcik, kdsKullan;
  std::optional<std::optional<std::string>> qrMenuId;
  std::optional<std::string> bildirimTel;  // trimmed; blank clears it
  std::optional<std::optional<std::string>> varsayilanMenuId;
  std::optional<FisGorunum> fisGorunum;
  std::optional<BiletGorunum> biletGorunum;
  std::optional<std::string> girisEkrani;
  std::optional<bool> bekletIzni, grupAktif;
  std::optional<int64_t> grupAraSn, grupToplamSn;
  std::optional<bool> barHesabi, bolmeKullan;
  std::optional<std::string> siparisSonrasi, masaGorunum;
  std::optional<int64_t> urunSutun, urunSutunTel;
  std::optional<bool> bahsisAcik;
  std::optional<std::vector<std::string>> kapaliProfiller;
  std::optional<std::optional<std::string>> fisProfilId;
  std::optional<std::optional<BahsisOneri>> bahsisOneri;
  std::optional<bool> gonderimKapisi;  // false also turns courses off
  std::optional<bool> siraKullan;
};

ui::Soz<IsletmeAyar> getIsletmeAyar(std::string businessId, std::optional<std::string> yapilandirmaId);
ui::Soz<> setIsletmeAyar(std::string businessId, IsletmeAyarDegisikligi d, std::optional<std::string> yapilandirmaId);
// The JSON change setIsletmeAyar hands to ayarYaz.
std::string isletmeAyarDegisikligiJson(const IsletmeAyarDegisikligi& d);

ui::Soz<HareketsizEsik> getHareketsizEsik(std::string businessId, std::optional<std::string> yapilandirmaId);
ui::Soz<> setHareketsizEsik(std::string businessId, HareketsizEsik e, std::optional<std::string> yapilandirmaId);

}  // namespace tabvela::data
