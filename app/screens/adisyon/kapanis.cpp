/*
 * Runs the flows that end a bill from its own screen: payment, closing without money, voiding and
 * clearing. A flow first asks the pure rules or the member's keys whether it may go on, then takes
 * the shared busy flag, does its write inside a try, frees the flag and only then navigates. A
 * write that throws ends in a notice, with the screen left where it is. Void and clear have two
 * steps and take no flag while the member is being asked; their second step checks the figures
 * again and takes it.
 */
#include "app/screens/adisyon/kapanis.h"

#include "app/base/hata_kuyusu.h"
#include "app/base/mali/fatura.h"
#include "app/base/mali/plan.h"
#include "app/base/para.h"
#include "app/base/tarih.h"
#include "app/data/odeme/mali_islemleri.h"
#include "app/data/odeme/okc_istemci.h"
#include "app/data/adisyon/tab_islemleri.h"
#include "app/data/adisyon/kalem_islemleri.h"
#include "app/data/odeme/odeme_islemleri.h"
#include "app/data/adisyon/tahsilatsiz.h"
#include "app/data/adisyon/odeyip_kapat.h"
#include "app/screens/adisyon/eylem_sayfasi.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/modal_sheet.h"
#include "app/ui/kit/stil.h"
#include "app/ui/onay.h"
#include "app/ui/tema/tema.h"

namespace tabvela::screens::adisyon {
namespace {

using namespace ui;
using kit::Stil;

// Holds the guard for one flow; released when the flow's last step ends.
struct Kilit {
  // Shared with the screen and with copies of this struct, so a copy captured by a callback frees
  // the same flag.
  std::shared_ptr<bool> m;
  explicit Kilit(std::shared_ptr<bool> k) : m(std::move(k)) {}
  // A null flag counts as busy: without one the flow does not start. The struct has no destructor,
  // so each path after a successful al() has to call birak(), or later flows stay locked out.
  bool al() {
    if (!m || *m) return false;
    *m = true;
    return true;
  }
  void birak() const {
    if (m) *m = false;
  }
};

// The unsent lines go first; false (with the notice shown) when that failed.
bool onceGonder(const KapanisBaglami& b) {
  if (b.gonderilecekler.empty()) return true;
  try {
    data::adisyon::sendItems(b.gonderilecekler, true);
    return true;
  } catch (...) {
    ui::uyar("Sipariş kaydedilemedi", base::hataMetni(std::current_exception()));
    return false;
  }
}

// After the bill closed: the sign-out check, then where the bill came from.
void kapandiktanSonra(const KapanisBaglami& b) {
  if (b.cikis) return b.cikis();
  const std::string hedef = hizliOdemeSonrasi(b.girdi.kanal, b.grupIcinAcildi, b.yon && b.yon->canGoBack());
  if (!b.yon || hedef.empty()) return;
  if (hedef == "geri") b.yon->back();
  else b.yon->replace(hedef);
}

// After a void: a direct sale stays and renews itself; other bills go back.
void iptaldenSonra(const KapanisBaglami& b) {
  if (b.girdi.kanal == "dogrudan" || !b.yon) return;
  if (b.yon->canGoBack()) b.yon->back();
  else b.yon->replace(b.girdi.kanal == "masa" ? "/masalar" : "/siparisler");
}

}  // namespace

Node HizliOdeSayfasi(Ctx& c, const HizliOdeSayfasiProps& p) {
  const auto& r = tema::useRenkler(c);
  Node govde = div(cls("hizli-ode"), attr("data-sayfa", "hizli-ode"),
                   style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 8).ek("color", r.metin)));
  auto baslik = [&](const char* m) {
    return div(style(Stil().ek("font-size", 13).ek("font-weight", "700").ek("color", r.metinAcik)
                         .ek("text-transform", "uppercase")),
               m);
  };
  auto satir = [&](const HizliYontem& y, const std::string& etiket) {
    auto sec = p.onSec;
    return sayfaSatiri(r, {.sinif = "hizli-ode-yontem", .veriAdi = "data-yontem", .veri = y.tip, .etiket = etiket,
                           .onPress = [sec, y] { if (sec) sec(y); }})
        .anahtar(y.id);
  };
  // With normal methods alone the list has no headings; the second heading appears just when both
  // kinds are present.
  if (!p.okcYontemleri.empty()) {
    govde.cocukEkle(baslik("ÖKC ödeme tipleri"));
    for (const auto& y : p.okcYontemleri) govde.cocukEkle(satir(y, "ÖKC " + y.ad));
    if (!p.yontemler.empty()) govde.cocukEkle(baslik("Normal ödeme tipleri"));
  }
  for (const auto& y : p.yontemler) govde.cocukEkle(satir(y, y.ad));
  return bilesen(kit::ModalSheet, {.baslik = "Hızlı öde",
                                   .alt = "Kalan " + base::formatKurus(p.kalan) + " — yöntemi seç, hesap kapanır",
                                   .onKapat = p.onKapat,
                                   .cocuk = std::move(govde)});
}

// The rule is asked before the flag is taken, so a refusal leaves nothing to release. For a bill
// with 5000 left and a member who may take money but not close, k is Ode with kapat false: 5000 is
// recorded and the bill stays open.
void hizliOde(const KapanisBaglami& b, const HizliYontem& y) {
  const HizliOdemeKarari k = hizliOdemeKarari(b.girdi);
  if (k.tur == HizliOdemeKarari::Tur::Yok) return;
  if (k.tur == HizliOdemeKarari::Tur::Uyari) return ui::uyar(k.baslik, k.mesaj);
  Kilit kilit(b.mesgul);
  if (!kilit.al()) return;
  // The send, the payment and the close are one write: a failure leaves the
  // bill as it was, unsent lines included.
  try {
    data::adisyon::odeyipKapat({.businessId = b.businessId, .tabId = b.tabId, .userId = b.userId,
                                .gonderilecekler = b.gonderilecekler, .tutar = b.girdi.kalan, .yontem = y.tip,
                                .yontemId = y.id, .kapat = k.kapat});
  } catch (...) {
    kilit.birak();
    return ui::uyar("Tahsilat alınamadı", base::hataMetni(std::current_exception()));
  }
  if (!k.kapat) {
    kilit.birak();
    return ui::uyar("Tahsilat alındı", "Hesabı kapatma yetkin yok — tabvela açık bekliyor, müdür kapatacak.");
  }
  // The flag stays taken while the question is open, so no second payment can start behind it.
  if (b.grupta && b.grupMasaId) {
    ui::onayla("Grup siparişi", grupSorusu(b.grupMasaAd), "Evet, bir tane daha",
               ui::OnaySecenekleri{.vazgecEtiket = "Hayır, bitir", .tehlike = false})
        .sonra([b, kilit](const Soz<bool>& s) {
          kilit.birak();
          // A failed question, a no or a missing router falls through to the usual exit for a
          // closed bill.
          if (!s.hataliMi() && s.deger() && b.yon) return b.yon->replace("/satis?grupMasa=" + *b.grupMasaId);
          kapandiktanSonra(b);
        });
    return;
  }
  kilit.birak();
  kapandiktanSonra(b);
}

void hizliOdeOkc(const KapanisBaglami& b, const HizliYontem& y) {
  const HizliOdemeKarari k = hizliOdemeKarari(b.girdi);
  if (k.tur == HizliOdemeKarari::Tur::Yok) return;
  if (k.tur == HizliOdemeKarari::Tur::Uyari) return ui::uyar(k.baslik, k.mesaj);
  Kilit kilit(b.mesgul);
  if (!kilit.al()) return;
  // Unlike quick pay with a normal method, the send is a write of its own: it stays done when the
  // invoice check or the plan below ends the flow.
  if (!onceGonder(b)) return kilit.birak();
  const std::string odeme = "/odeme/" + b.tabId;
  // A valid invoice request already on the bill skips the amount check. Otherwise the flow goes to
  // the payment screen without storing a plan, so nothing is asked of the register yet.
  if (!b.faturaVar && mali::faturaGerekir(b.girdi.kalan, base::yerelGun())) {
    kilit.birak();
    ui::uyar("Fatura bilgisi gerekli", "Tutar fatura sınırını aşıyor. Ödeme ekranında fatura bilgisini girip cihaza gönderin.");
    if (b.yon) b.yon->push(odeme);
    return;
  }
  try {
    // Stored before the send is asked for, because that call passes only the bill's id.
    data::odeme::okcIstendiIsaretle(b.tabId, mali::planYaz({.tip = y.okcTipi, .firma = y.okcFirma, .yontemId = y.id}));
  } catch (...) {
    kilit.birak();
    return ui::uyar("ÖKC'ye gönderilemedi", base::hataMetni(std::current_exception()));
  }
  // The stored plan is sent by the backend in any case; a failed call only
  // goes to the background errors.
  data::odeme::okcSimdiGonder(b.tabId).sonra([](const Soz<>& s) {
    if (s.hataliMi()) base::yut("okc")(s.hata());
  });
  kilit.birak();
  if (b.yon) b.yon->push(odeme);
}

namespace {
// The close without money: one write, then the sign-out check, and a table
// or channel bill leaves for the tables.
void tahsilatsizKapat(const KapanisBaglami& b, const ui::Islev<void()>& yaz) {
  // yaz runs inside this call, which is why the callers may capture by reference.
  Kilit kilit(b.mesgul);
  if (!kilit.al()) return;
  try {
    yaz();
  } catch (...) {
    kilit.birak();
    return ui::uyar("Kapatılamadı", base::hataMetni(std::current_exception()));
  }
  kilit.birak();
  if (b.cikis) return b.cikis();
  if (b.girdi.kanal != "dogrudan" && b.yon) b.yon->replace("/masalar");
}
}  // namespace

void hesapIkramiAc(const KapanisBaglami& b, const ui::Islev<void()>& ac) {
  if (!b.girdi.yetki.hesapKapat)
    return ui::uyar("Hesabı kapatma yetkin yok", "Tahsilatsız kapanış hesabı kapatır. Hesabı kasa ya da müdür kapatır.");
  if (ac) ac();
}

void hesapIkramEt(const KapanisBaglami& b, const std::string& sebep) {
  // Complimentary closing needs a bill with nothing paid, whereas the write-off below takes a
  // part-paid one. With 3000 paid and 2000 left this returns silently, while tahsilEdilemedi
  // passes on the 2000 as the amount not collected.
  if (b.girdi.kalan <= 0 || b.girdi.odenen > 0 || !b.girdi.yetki.ikram || !b.girdi.yetki.hesapKapat) return;
  tahsilatsizKapat(b, [&] { data::adisyon::hesabiIkramEt({b.businessId, b.userId, b.tabId, sebep}); });
}

void tahsilEdilemedi(const KapanisBaglami& b) {
  if (b.girdi.kalan <= 0 || !b.girdi.yetki.odenmez || !b.girdi.yetki.hesapKapat) return;
  tahsilatsizKapat(b, [&] {
    data::adisyon::tahsilEdilemediKapat(b.businessId, b.tabId, b.girdi.kalan, {b.businessId, b.userId, b.tabId, std::nullopt});
  });
}

void tabvelaIptalBaslat(const KapanisBaglami& b, ui::Islev<void()> sebepAc) {
  if (!tabvelaIptalGorunur(b.girdi)) return;
  const IptalKarari k = tabvelaIptalKarari(b.girdi, b.baslik);
  if (k.reddedildi) return ui::uyar(k.baslik, k.mesaj);
  // No flag is taken here: the member can dismiss the question or the reason sheet, and nothing
  // would then release it.
  ui::onayla(k.baslik, k.mesaj, "İptal et", ui::OnaySecenekleri{.tehlike = true})
      .sonra([sebepAc](const Soz<bool>& s) {
        if (!s.hataliMi() && s.deger() && sebepAc) sebepAc();
      });
}

void tabvelaIptalEt(const KapanisBaglami& b, const data::Sebep& sebep) {
  // Checked again because time passes between the question and the chosen reason; a payment seen
  // in this b stops the void.
  if (!tabvelaIptalGorunur(b.girdi) || b.girdi.odenen > 0) return;
  Kilit kilit(b.mesgul);
  if (!kilit.al()) return;
  try {
    data::adisyon::voidTab(b.tabId, {b.businessId, b.userId, b.tabId, std::nullopt}, sebep,
                  data::adisyon::IptalOzeti{b.iptalTutar, b.iptalKalem});
  } catch (...) {
    kilit.birak();
    return ui::uyar("İptal edilemedi", base::hataMetni(std::current_exception()));
  }
  kilit.birak();
  iptaldenSonra(b);
}

void tabvelaTemizle(const KapanisBaglami& b, ui::Islev<void()> sebepAc) {
  const TemizlemeKarari k = temizlemeKarari(b.girdi, b.birimSayisi, b.uretimdeBirim);
  if (k.yok) return;
  // One row the member may not cancel blocks the whole clearing, even for a member with the void
  // key.
  if (b.iptalReddi) return ui::uyar(b.iptalReddi->first, b.iptalReddi->second);
  ui::onayla("Tabvelayı temizle", k.mesaj, "Temizle", ui::OnaySecenekleri{.tehlike = true})
      .sonra([b, sebepAc, gerekli = k.sebepGerekli](const Soz<bool>& s) {
        if (s.hataliMi() || !s.deger()) return;
        if (gerekli) {
          if (sebepAc) sebepAc();
        } else {
          tabvelaTemizleBitir(b, std::nullopt);
        }
      });
}

void tabvelaTemizleBitir(const KapanisBaglami& b, const std::optional<data::Sebep>& sebep) {
  // Works the decision out again rather than taking it from the first step, so the b passed in is
  // judged by its own figures. A call without a needed reason does nothing.
  const TemizlemeKarari k = temizlemeKarari(b.girdi, b.birimSayisi, b.uretimdeBirim);
  if (k.yok || b.iptalReddi || (k.sebepGerekli && !sebep)) return;
  Kilit kilit(b.mesgul);
  if (!kilit.al()) return;
  // The last field carries a fixed label only when no reason was chosen; a chosen one travels as
  // sebep instead.
  const data::IslemBaglami ib{b.businessId, b.userId, b.tabId,
                              sebep ? std::nullopt : std::optional<std::string>("Tabvelayı temizle")};
  try {
    if (k.yalnizKalemler)
      data::adisyon::cancelItems(b.canliKalemler, ib, sebep,
                        data::adisyon::KalemOzeti{b.tekAd.value_or("Tabveladaki kalemler"),
                                         static_cast<double>(b.canliKalemler.size()), b.iptalTutar});
    else
      data::adisyon::voidTab(b.tabId, ib, sebep, data::adisyon::IptalOzeti{b.iptalTutar, b.iptalKalem});
  } catch (...) {
    kilit.birak();
    return ui::uyar("Temizlenemedi", base::hataMetni(std::current_exception()));
  }
  kilit.birak();
  // After a lines-only clearing the bill is still open, so the screen stays on it.
  if (!k.yalnizKalemler) iptaldenSonra(b);
}

}  // namespace tabvela::screens::adisyon
