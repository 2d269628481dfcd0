// What the bill screen's instruction, order-profile and transfer buttons do:
// the instruction's note sheet, the profile toggle and the transfer sheet,
// over a copy of the bill's values that outlives the render.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/data/yerel/deger.h"
#include "app/screens/adisyon/eylem_sayfasi.h"
#include "app/screens/adisyon/profil_secimi.h"
#include "app/ui/bilesen.h"
#include "app/ui/soz.h"

namespace tabvela::screens::adisyon {

enum class MenuSayfasi { Talimat, Transfer, Profil };

struct MenuIslemGirdisi {
  std::string businessId, tabId;
  std::optional<std::string> userId;
  bool cariTahsilat = false;               // may collect and transfer
  std::optional<std::string> tabProfilId;  // stored on the bill
  ProfilDurumu profil;
  bool canliOdemeVar = false;
  std::vector<data::adisyon::FiyatAdayi> adaylar;  // lines a profile may reprice
  data::Satirlar talimatlar, talimatSecenekleri, transferler;
  ui::Islev<void()> olustur;
  ui::Islev<ui::Soz<>(std::vector<std::string>)> sunucudaBekle;
  std::string kanal;                                 // the bill's channel ('masa', 'dogrudan', ...)
  bool masasiz = false;                              // the bill has no table
  ui::Islev<void(MenuSayfasi, std::string)> ac;  // opens a sheet over the bill
  ui::Islev<void()> kapat;
  ui::Islev<void(std::string)> git;              // opens a route
};

// The handlers of the three kinds, each given its target's id.
struct MenuYollari {
  ui::Islev<void(const std::string&)> talimat, profil, transfer;
};
MenuYollari menuYollari(std::shared_ptr<const MenuIslemGirdisi> g);

// The profile chip's text: the stored profile's name, else the one in force,
// else "Sipariş profili".
std::string profilCipiEtiketi(const MenuIslemGirdisi& g);

// The actions sheet's "Sipariş profili": "Otomatik" and each offered profile
// as a choice, the bill's stored one checked; the take-away mode ("Gel-al",
// "Paket") under a profile whose name does not say it already.
EylemBolumu profilBolumu(const std::shared_ptr<const MenuIslemGirdisi>& g);
// The second line of a profile among those choices ("" for none).
std::string profilSecenekAltMetni(const std::string& ad, const std::string& takeawayModu);

// The open sheet of a kind for its target (nothing when the target is gone).
ui::Node menuSayfasi(MenuSayfasi tur, const std::string& id, const std::shared_ptr<const MenuIslemGirdisi>& g);

}  // namespace tabvela::screens::adisyon
