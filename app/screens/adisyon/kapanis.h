// The bill screen's ways out without the payment screen: quick pay with one
// method (sheet "Hızlı öde"), closing the rest without money (the shared
// "Hesap ikramı" sheet) and voiding the whole bill. Each flow runs once at
// a time, checks its key and the bill's figures (kapanis_kurallari), and
// leaves the bill as it was on any failure before its first write.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/data/denetim/denetim.h"
#include "app/screens/adisyon/kapanis_kurallari.h"
#include "app/ui/bilesen.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::adisyon {

struct HizliYontem {
  std::string id, ad, tip;
  std::optional<int64_t> okcTipi{};  // set for a method sent to the fiscal register
  std::optional<int64_t> okcFirma{};  // its meal-card company
  bool operator==(const HizliYontem&) const = default;
};

struct HizliOdeSayfasiProps {
  int64_t kalan = 0;
  std::vector<HizliYontem> okcYontemleri{};  // "ÖKC ödeme tipleri"
  std::vector<HizliYontem> yontemler{};      // "Normal ödeme tipleri"
  ui::Islev<void(const HizliYontem&)> onSec{};
  ui::Islev<void()> onKapat{};
};
ui::Node HizliOdeSayfasi(ui::Ctx& c, const HizliOdeSayfasiProps& p);

// What the flows need of the bill screen, copied per render.
struct KapanisBaglami {
  std::string businessId, tabId;
  std::optional<std::string> userId;
  std::string baslik;                    // the bill's title
  KapanisGirdisi girdi;
  std::vector<std::string> gonderilecekler;  // sent before the payment
  bool grupta = false, grupIcinAcildi = false;
  std::optional<std::string> grupMasaId;
  std::string grupMasaAd;
  int64_t iptalTutar = 0, iptalKalem = 0;  // the void's summary
  // Clearing with "C": the live lines, the units on the bill and those in
  // production, the single row's name (else none), and the first row the
  // member may not cancel (its refusal), if any.
  std::vector<std::string> canliKalemler;
  int64_t birimSayisi = 0, uretimdeBirim = 0;
  std::optional<std::string> tekAd;
  std::optional<std::pair<std::string, std::string>> iptalReddi;
  ui::Yonlendirici* yon = nullptr;
  ui::Islev<void()> cikis;            // signs out after an order; empty: stay signed in
  std::shared_ptr<bool> mesgul;           // the re-entry guard, held until the last step
  bool faturaVar = false;                 // the bill holds a valid invoice request
};

// Quick pay with a normal method records the rest and closes. With a
// register's method nothing is recorded here: the plan goes on the bill, the
// backend is asked to send the basket, and the payment screen shows what the
// register does (an amount that needs an invoice goes there first).
void hizliOde(const KapanisBaglami& b, const HizliYontem& y);
void hizliOdeOkc(const KapanisBaglami& b, const HizliYontem& y);

// "Hesap ikramı" closes the bill, so it needs the key of closing bills as
// quick pay does; without it the refusal is shown and nothing opens.
void hesapIkramiAc(const KapanisBaglami& b, const ui::Islev<void()>& ac);
// The "Hesap ikramı" sheet's two ways, then the screen leaves.
void hesapIkramEt(const KapanisBaglami& b, const std::string& sebep);
void tahsilEdilemedi(const KapanisBaglami& b);

// The void's first steps: refused with payments, else confirmed; then
// `sebepAc` opens the reason sheet, whose choice calls `tabvelaIptalEt`.
void tabvelaIptalBaslat(const KapanisBaglami& b, ui::Islev<void()> sebepAc);
void tabvelaIptalEt(const KapanisBaglami& b, const data::Sebep& sebep);

// "C" on an empty keypad: asks, then clears at once or, with lines in
// production, through `sebepAc` (the reason sheet), whose choice calls
// `tabvelaTemizleBitir`.
void tabvelaTemizle(const KapanisBaglami& b, ui::Islev<void()> sebepAc);
void tabvelaTemizleBitir(const KapanisBaglami& b, const std::optional<data::Sebep>& sebep);

}  // namespace tabvela::screens::adisyon
