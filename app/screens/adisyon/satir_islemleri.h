// The row operations of the bill screen: the row sheet's sections (quantity,
// cancel, complimentary, discount, seat, course), the bill discounts and
// course firing of the actions sheet, and the sheets they open. Each checks
// its permission key, asks for a reason where the rules say so, and calls a
// local write or a backend write; every refusal leaves the bill unchanged
// and shows its title and message.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/data/adisyon/kalem_islemleri.h"
#include "app/data/adisyon/el_okumalari.h"
#include "app/screens/adisyon/ekleme_hatti.h"
#include "app/screens/adisyon/eylem_sayfasi.h"
#include "app/screens/adisyon/satir_kurallari.h"
#include "app/screens/adisyon/satir_sayfalari.h"
#include "app/screens/adisyon/satirlar.h"
#include "app/ui/bilesen.h"

namespace tabvela::screens::adisyon {

// The sheet a row operation has open over the bill screen.
enum class IslemSayfasi {
  Yok, Sebep, Ikram, SatirIndirim, TabIndirim, OzelIndirim, Koltuk, Sira,
  SecimIkram, SecimIndirim, SecimKoltuk  // the selection mode's sheets
};
struct SatirIslemi {
  IslemSayfasi tur = IslemSayfasi::Yok;
  std::string satir{};                   // the row's key; "" for the bill
  std::vector<std::string> kalemIdleri{};  // the lines to cancel
  std::string baslik{};
  data::adisyon::KalemOzeti ozet{};
  IndirimSecenegi indirim{};  // a discount whose value is asked
  std::vector<std::string> secim{};  // the selection mode's rows (their keys)
  std::vector<data::adisyon::IptalSatiri> iptalSatirlari{};  // a selection's cancel: one entry per row
};

// What the operations read, copied once per render (the handlers outlive it).
struct SatirVerisi {
  std::vector<GorunumSatiri> satirlar;
  std::vector<data::adisyon::TabKalemi> kalemler;
  std::map<std::string, UrunKurali> urunler;              // product id → its rules
  std::vector<IndirimSecenegi> indirimler;               // active definitions
  std::map<std::string, bool> ozelTutar;                 // definition id → value typed at sale
  std::map<std::string, std::set<std::string>> kapsam;   // definition id → accounting groups
  std::vector<IptalSebebi> sebepler;                     // active cancel reasons
};

struct SatirBaglami {
  std::string businessId, tabId;
  std::optional<std::string> userId;
  bool kapili = false, siraKullan = false, masa = false;
  bool geriAl = false, iptal = false, ikram = false, iskonto = false;
  std::optional<int64_t> tavan;  // the member's discount ceiling
  std::optional<std::string> iskontoTip, iskontoIndirimId;
  int64_t iskontoDeger = 0;
  int64_t brut = 0;       // the bill's gross over chargeable lines
  int64_t kisiSayisi = 0;
  std::shared_ptr<const SatirVerisi> veri;
  ui::Durum<SatirIslemi> islem;
  ui::Islev<void()> olustur;                                    // ensures the bill row
  ui::Islev<ui::Soz<>(std::vector<std::string>)> sunucudaBekle;  // before a backend write
  ui::Islev<void(const std::string&)> bildir;                   // a notice under the bill
  ui::Islev<void(Ekleme)> ekle;                                 // the add pipeline
  std::set<std::string> secili{};                                   // the selection mode's rows
  ui::Islev<void()> secimBitir{};                               // leaves the selection mode
};

// The row sheet: its facts and the operation sections; `ekEylemler` are
// the screen's own (note, combo change, move).
EylemSayfasiProps satirSayfasi(const SatirBaglami& b, const GorunumSatiri& s, std::vector<SayfaEylemi> ekEylemler,
                               ui::Islev<void()> kapat);
// The actions sheet's "İndirim uygula" and "Servis" sections.
std::vector<EylemBolumu> tabIslemBolumleri(const SatirBaglami& b);
// A defined discount from a menu button or a scanned code, applied to the
// bill as from the actions sheet (needs `iskonto`).
void tabIndirimiUygula(const SatirBaglami& b, const std::string& indirimId);
// The open operation sheet, or nothing.
ui::Node islemSayfasi(const SatirBaglami& b);

// Fires the course, asking first when a lower course still waits.
void siraHazirla(const SatirBaglami& b, int64_t sira);

// The highest seat and course the sheets offer.
int64_t enYuksekKoltuk(const SatirVerisi& v, int64_t kisiSayisi);
int64_t enYuksekSira(const SatirVerisi& v);

}  // namespace tabvela::screens::adisyon
