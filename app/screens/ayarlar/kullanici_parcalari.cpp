/*
 * Draws the permission editor and a group's summary, and runs screen actions so that their
 * failures end in a dialog. The panel walks the catalogue and gives each section a component of
 * its own, which remembers nothing but whether it is folded. Whether a box is ticked is asked from
 * the caller on each render and a press is handed back to the caller, so a tick changes when the
 * caller's own state does. Actions and error texts are independent of the panel and serve the
 * screens' save and access steps.
 */
#include "app/screens/ayarlar/kullanici_parcalari.h"

#include "app/base/hata_kuyusu.h"
#include "app/data/yetki/katalog.h"
#include "app/screens/ayarlar/kullanici_metinleri.h"
#include "app/ui/eleman.h"
#include "app/ui/kkit/form.h"
#include "app/ui/onay.h"

namespace tabvela::screens::ayarlar {

using namespace ui;
namespace yetki = data::yetki;

namespace {

struct BolumProps {
  const yetki::YetkiBolumu* bolum;  // a constant of the catalogue
  YetkiPaneliProps p;
};

Node YetkiBolumuNode(Ctx& c, const BolumProps& b) {
  // Sections start open. The state is requested even when the panel does not fold, so the hook
  // order stays the same.
  auto acik = c.useState(true);
  const auto& p = b.p;
  // Counts what `deger` answers for this section's keys: two true out of seven would show "2/7".
  // It appears in the foldable heading alone.
  int acikSayi = 0;
  for (const auto& y : b.bolum->yetkiler)
    if (p.deger(y.anahtar)) ++acikSayi;
  const std::string sayac = std::to_string(acikSayi) + "/" + std::to_string(b.bolum->yetkiler.size());
  Node baslik = p.katlanir
                    ? div(cls("yetki-bolum-baslik"), attr("role", "button"), onClick([acik] { acik.set(!*acik); }),
                          strong(std::string(b.bolum->baslik)), " ", span(cls("yetki-bolum-sayac"), sayac))
                    : div(cls("yetki-bolum-baslik"), strong(std::string(b.bolum->baslik)));
  Node govde = section(cls("yetki-bolum"), attr("data-bolum", std::string(b.bolum->baslik)), std::move(baslik));
  // A folded section ends here, with its heading and count but no rows.
  if (p.katlanir && !*acik) return govde;
  for (const auto& y : b.bolum->yetkiler) {
    const std::string anahtar(y.anahtar);
    const bool d = p.deger(y.anahtar);
    Node satir = div(cls(std::string("yetki-satir") + (y.riskli ? " yetki-riskli" : "")), attr("data-yetki", anahtar));
    // Without `onBas` the box is disabled. The handler keeps its own copies of the callback and
    // the key, since it runs after this render's locals are gone.
    Node kutu = label(cls("yetki-kutu"),
                      input(type("checkbox"), bayrak("checked", d), bayrak("disabled", !p.onBas),
                            attr("data-yetki-kutu", anahtar),
                            onChange([on = p.onBas, anahtar] {
                              if (on) on(anahtar);
                            })),
                      span(cls("yetki-etiket"), (y.riskli ? "⚠ " : "") + std::string(y.etiket)));
    satir.cocukEkle(std::move(kutu));
    // Inside the "Yönetim" section the heading already says this, so the note is left out there.
    if (p.yonetimNotu && y.eksen == yetki::EKSEN_YONETIM && b.bolum->baslik != "Yönetim")
      satir.cocukEkle(span(cls("yetki-yonetim-notu"), "işletme yönetimi"));
    if (p.ozel && p.ozel(y.anahtar)) satir.cocukEkle(span(cls("rozet rozet-aksan"), "kişiye özel"));
    satir.cocukEkle(small(cls("yetki-aciklama"), std::string(y.aciklama)));
    if (p.not_) {
      const std::string n = p.not_(y.anahtar);
      if (!n.empty()) satir.cocukEkle(small(cls("yetki-not"), n));
    }
    govde.cocukEkle(std::move(satir));
  }
  return govde;
}

}  // namespace

Node YetkiPaneli(Ctx& c, const YetkiPaneliProps& p) {
  (void)c;
  Node kap = div(cls("yetki-paneli"));
  // The loop must bind by reference: the address of `b` is passed on, and a loop copy would be
  // gone when the section renders. The title as key keeps the fold state with its section.
  for (const auto& b : yetki::YETKI_GRUPLARI)
    kap.cocukEkle(bilesen(YetkiBolumuNode, BolumProps{&b, p}).anahtar(std::string(b.baslik)));
  return kap;
}

Node GrupOzetKutusu(Ctx& c, const GrupOzetKutusuProps& p) {
  (void)c;
  const auto o = grupOzeti(p.grup);
  // The dimming depends on the wording of grupOzeti, whose lines for a closed side begin with
  // "Girmez"; changing that word there also means changing it here.
  const auto satir = [](const char* ad, const std::string& m) {
    return div(cls(std::string("grup-ozet-satir") + (m.starts_with("Girmez") ? " soluk" : "")), strong(ad), " ",
               span(m));
  };
  return div(cls("grup-ozeti"), satir("POS", o.pos), satir("Yönetim paneli", o.panel));
}

Node AnahtarliListe(Ctx& c, const AnahtarliListeProps& p) {
  (void)c;
  Node n = div(cls(p.sinif));
  for (const auto& o : p.ogeler) n.cocukEkle(o);
  return n;
}

std::string hataMesaji(std::exception_ptr e) { return hamHataCevir(base::hataMetni(e)); }

void eylemCalistir(std::string baslik, ui::Islev<Soz<>()> eylem) {
  // An action may throw before it returns a promise. Turning that into a failed promise sends both
  // kinds of failure through the single handler below.
  Soz<> s = [&]() -> Soz<> {
    try {
      return eylem();
    } catch (...) {
      return Soz<>::hatali(std::current_exception());
    }
  }();
  // The title is captured by copy because the promise may settle after this function has returned.
  s.sonra([baslik](const Soz<>& x) {
    if (x.hataliMi()) uyar(baslik, base::hataMetni(x.hata()));
  });
}

}  // namespace tabvela::screens::ayarlar
