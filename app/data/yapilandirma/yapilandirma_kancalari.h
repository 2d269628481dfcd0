// Reactive reads of the POS configuration profile this device runs with (or a
// bill's own) and of the business's kitchen-display switch, resolved to what
// the screens use. They read the local database when the page has one, else
// the backend (app/data/yapilandirma/profil_okumasi.h; the default-menu
// reads every 20 s, the switch every 20 s, the rest every 5 s); missing rows
// give the defaults.
#pragma once

#include <optional>
#include <set>
#include <string>

#include "app/data/yapilandirma/ayarlar.h"
#include "app/ui/bilesen.h"

namespace tabvela::data {

struct CihazKimligi {
  std::string id;
  bool hazir;
};
CihazKimligi useCihazKimligi(ui::Ctx& c);

struct GirisEkrani {
  std::string ekran;
  bool hazir;
};
GirisEkrani useGirisEkrani(ui::Ctx& c);
std::string useSiparisSonrasi(ui::Ctx& c);

struct GrupSiparisAyar {
  bool aktif;
  int64_t araSn, toplamSn;
  bool hazir;
};
GrupSiparisAyar useGrupSiparisAyar(ui::Ctx& c);
bool useBekletIzni(ui::Ctx& c);
UrunSutun useUrunSutun(ui::Ctx& c);
std::string useMasaGorunum(ui::Ctx& c);
HareketsizEsik useHareketsizEsik(ui::Ctx& c);
bool useBarHesabiKullan(ui::Ctx& c);
bool useBolmeKullan(ui::Ctx& c);

struct BahsisAyari {
  bool acik;
  Deger oneriHam;  // resolved by the payment screen with bahsisOneriCoz
};
BahsisAyari useBahsisAyari(ui::Ctx& c);
std::set<std::string> useKapaliProfiller(ui::Ctx& c);

struct CihazPosAyari {
  std::optional<std::string> id;
  bool varsayilan;
  std::optional<std::string> ad;
};
CihazPosAyari useCihazPosAyari(ui::Ctx& c);

struct VarsayilanMenuDurum {
  std::optional<std::string> menuId;
  bool yukleniyor;
};
VarsayilanMenuDurum useVarsayilanMenuDurum(ui::Ctx& c);
std::optional<std::string> useVarsayilanMenuId(ui::Ctx& c);

struct ServisAkisi {
  bool gonderimKapisi;  // items wait for the send button
  bool siraKullan;      // courses, only with the send gate
};
// With a bill id the bill's own profile, else (or without its row) the device's.
ServisAkisi useServisAkisi(ui::Ctx& c, const std::optional<std::string>& tabId = std::nullopt);
bool useKdsKullan(ui::Ctx& c);

}  // namespace tabvela::data
