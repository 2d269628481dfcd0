// The fixture of a panel editor's tests against a real backend: the signed-in
// owner's business, a screen stack at an address with the member's keys and
// the dialog layer.
#pragma once

#include <set>
#include <string>

#include "app/data/kanca/isletme.h"
#include "app/data/yapilandirma/test_destek.h"
#include "app/screens/cerceve/app_shell.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/onay.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::cerceve::test {

class PanelEkranTesti : public data::yap_test::SunucuFiksturu {
 protected:
  // The case's own rows, once the owner and the business exist.
  virtual void kur() {}
  void SetUp() override {
    SunucuFiksturu::SetUp();
    if (!IsSkipped()) kur();
  }
  void TearDown() override {
    ui::detay::onayKuyrugunuTemizle();
    SunucuFiksturu::TearDown();
  }
  ui::Node kok(const std::string& adres, std::set<std::string> izinler = {"menu_yonet"}) {
    UyeGorunumu u{.rol = "sahip", .izinler = std::move(izinler), .izinlerHazir = true, .boHazir = true};
    return ui::saglayici(data::IsletmeBaglami, isletme_,
                         ui::saglayici(UyeBaglami, u,
                                       ui::parca(ui::bilesen(ui::EkranYigini, ui::EkranYiginiProps{.adres = adres}),
                                                 ui::bilesen(ui::OnayKatmani))));
  }
};

inline bool var(const std::string& html, const std::string& s) { return html.find(s) != std::string::npos; }

}  // namespace tabvela::screens::cerceve::test
