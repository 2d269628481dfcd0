// The button menus' and the timed events' writes. Each goes straight to the
// backend (the draft lists come back through sync, or the polled reads when
// online only); every failure is thrown as hub::SunucuHatasi, one that
// touched no row with a fixed message. Publishing, duplicating, deleting a
// screen with what hangs from it and the CSV import are backend procedures,
// so each is one transaction.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/data/menu/menu_csv.h"
#include "app/data/menu/zamanli_olay.h"
#include "app/ui/soz.h"

namespace tabvela::data::menu {

inline constexpr const char* MENU_YETKISI_GEREKLI = "Bu işlem için menü yönetimi yetkisi gerekli.";

// A new menu `id`. The form keeps `id` for every attempt (ui::useIstekKimligi): a repeat adds nothing.
ui::Soz<std::string> addPosMenu(std::string id, std::string businessId, std::string ad);
ui::Soz<> updatePosMenu(std::string menuId, std::optional<std::string> ad, std::optional<bool> aktif);
// Soft delete of the menu row; the backend refuses a menu a profile uses.
ui::Soz<> deletePosMenu(std::string menuId);
// Builds the snapshot from the undeleted draft rows.
ui::Soz<> menuYayinla(std::string menuId);
// A copy with its screens and buttons, unpublished; returns the new id.
// A repeat of `istekId` (ui::useIstekKimligi) answers with the first copy.
ui::Soz<std::string> menuCogalt(std::string istekId, std::string menuId, std::string ad);
// Writes the menu into the business's default profile.
ui::Soz<> setVarsayilanMenu(std::string businessId, std::string menuId);

struct EkranAlanlari {
  std::string menuId;
  std::optional<std::string> parentEkranId;
  std::string ad;
  std::optional<std::string> renk;
  bool arkaPlan = false, yoneticiOnly = false, cokluSecim = false;
  int64_t sira = 0;
};
// Screen `id`, returned; the form keeps `id` for every attempt
// (ui::useIstekKimligi, base::uuidTuret for the screens of one action): a
// repeat adds nothing.
ui::Soz<std::string> addMenuEkran(std::string id, std::string businessId, EkranAlanlari e);
struct EkranDegisikligi {
  std::optional<std::string> ad;
  std::optional<std::optional<std::string>> renk;
  std::optional<bool> arkaPlan, yoneticiOnly, cokluSecim;
  std::optional<int64_t> sira;
};
ui::Soz<> updateMenuEkran(std::string ekranId, EkranDegisikligi d);
// The screen, its buttons, its sub-screens and theirs.
ui::Soz<> deleteMenuEkran(std::string ekranId);

struct ButonAlanlari {
  std::string ekranId;
  std::string tip = "urun";
  std::optional<std::string> productId, altEkranId, indirimId, talimatId, profilId, transferId, webUrl;
  std::optional<std::string> ad, renk;
  bool arkaPlan = false, yoneticiOnly = false;
  int64_t sira = 0;
};
// Button `id`, returned; its id is kept as the screen's is.
ui::Soz<std::string> addMenuButon(std::string id, std::string businessId, ButonAlanlari b);
struct ButonDegisikligi {
  std::optional<std::string> ekranId;
  std::optional<int64_t> sira;
  std::optional<std::optional<std::string>> ad, renk;
  std::optional<bool> arkaPlan, yoneticiOnly;
};
ui::Soz<> updateMenuButon(std::string butonId, ButonDegisikligi d);
ui::Soz<> deleteMenuButon(std::string butonId);

// The valid rows of an import (iceAktarmaPlani), applied in one backend
// transaction: with degistir the menu's screens and buttons go first.
// Returns the number of buttons added.
// A repeat of `istekId` answers with the first import's count and adds nothing.
ui::Soz<int64_t> menuIceAktar(std::string istekId, std::string menuId, std::vector<IceSatir> satirlar, bool degistir);

struct OlayAlanlari {
  std::string ad, menuId;
  std::string baslangicTarih;
  std::optional<std::string> bitisTarih;
  bool tumGun = false;
  std::optional<std::string> baslangicSaat, bitisSaat;  // as typed: "11:00"
  std::string gunler = "hergun";
  std::optional<int64_t> gunMaskesi;
  bool aktif = true;
  std::optional<std::string> yapilandirmaId;  // only on creation
};
// The stored time of a typed one: "H:MM" or "HH:MM" with ":00" appended.
std::string saatSakla(std::string_view yazilan);
// A new timed event `id`. The form keeps `id` for every attempt (ui::useIstekKimligi): a repeat adds nothing.
ui::Soz<std::string> addZamanliOlay(std::string id, std::string businessId, OlayAlanlari a);
// Writes every field but the profile, which never changes after creation.
ui::Soz<> updateZamanliOlay(std::string olayId, OlayAlanlari a);
ui::Soz<> deleteZamanliOlay(std::string olayId);

}  // namespace tabvela::data::menu
