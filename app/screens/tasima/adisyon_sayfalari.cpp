// The bill screen's move-or-merge chooser (with the keypad's shortcut) and
// line mover, registered for it (app/screens/adisyon/cagri_noktalari.h).
#include <set>

#include "app/data/adisyon/okumalar.h"
#include "app/data/kanca/isletme.h"
#include "app/screens/adisyon/cagri_noktalari.h"
#include "app/screens/baslangic/oturum.h"
#include "app/screens/tasima/kalem_tasi_modal.h"
#include "app/screens/tasima/kaynak.h"
#include "app/screens/tasima/tasima.h"
#include "app/ui/onay.h"

namespace tabvela::screens::tasima {
namespace {

using namespace ui;
using adisyon::DisSayfaGirdisi;

// Kisayol and Suruyor draw nothing: the first waits for the floor to be read, the second covers a
// move already started. Izgara and Liste open the chooser in that view.
enum class Asama { Kisayol, Izgara, Liste, Suruyor };

Node tasimaSayfasi(Ctx& c, const DisSayfaGirdisi& g) {
  const auto kaynak = useHedefKaynagi(c);
  const std::string isletme = data::useIsletmeId(c);
  const auto& personel = baslangic::useAktifPersonel(c);
  auto* nav = &useYonlendirici(c);
  // Typed digits outrank g.liste, so with both present the page starts in Kisayol and the list
  // flag is not looked at.
  auto asama = c.useState<Asama>(g.rakamlar.empty() ? (g.liste ? Asama::Liste : Asama::Izgara) : Asama::Kisayol);

  TasimaKaynagi k{g.tabId, g.kanalTabvelasi, g.baslik, g.net, g.indirimli, g.alanId, {}};
  // The chooser moves the whole bill, so the wait is called with an empty id list. The line mover
  // below passes its chosen ids instead.
  if (auto bekle = g.sunucudaBekle) k.sunucudaBekle = [bekle] { return bekle({}); };
  const data::IslemBaglami b{isletme, personel.personelUserId, g.tabId, std::nullopt};

  // Digits typed: the table with that first number, once the floor is read.
  c.useEffect(
      [asama, hazir = kaynak.hazir, hk = kaynak.kaynak, g, k, b, nav] {
        // The effect is keyed on kaynak.hazir, so it can run before the floor is ready and again
        // after. The stage check lets the shortcut be resolved only while the page is still in
        // Kisayol.
        if (*asama != Asama::Kisayol || !hazir) return;
        const Kisayol ks = masaKisayolu(hk, g.rakamlar, g.tabId, g.alanId, !g.kanalTabvelasi);
        const auto kapat = g.onKapat;
        switch (ks.sonuc) {
          case KisayolSonucu::Birlestir:
          case KisayolSonucu::Tasi:
            if (g.onRakamTemizle) g.onRakamTemizle();
            // The stage changes before the move starts, so another run of this effect stops at its
            // first check and cannot send a second move. The page closes when the move settles,
            // whatever its result, since the callback ignores it.
            asama.set(Asama::Suruyor);
            hedefeTasi(k, *ks.hedef, b, nav).sonra([kapat](const Soz<bool>&) {
              if (kapat) kapat();
            });
            return;
          case KisayolSonucu::MasaDolu:
            if (g.onRakamTemizle) g.onRakamTemizle();
            uyar(ks.baslik, ks.mesaj);
            if (kapat) kapat();
            return;
          // Unlike the cases above, the page stays open and onRakamTemizle is not called; the
          // warning is followed by the list, where the user can pick by hand.
          case KisayolSonucu::Bulunamadi:
          case KisayolSonucu::BirdenCok:
            uyar(ks.baslik, ks.mesaj);
            asama.set(Asama::Liste);
            return;
          case KisayolSonucu::Secici:
            asama.set(ks.listeGorunumu ? Asama::Liste : Asama::Izgara);
            return;
        }
      },
      kaynak.hazir);

  if (*asama == Asama::Kisayol || *asama == Asama::Suruyor) return bos();
  // The effect captured its own copy of k, so moving it out here leaves the shortcut's source
  // intact.
  return bilesen(TasimaSayfasi, TasimaSayfasiProps{std::move(k),
                                                   *asama == Asama::Liste ? SeciciGorunum::Liste : SeciciGorunum::Izgara,
                                                   g.onKapat});
}

Node kalemTasimaSayfasi(Ctx& c, const DisSayfaGirdisi& g) {
  const auto kalemler = data::adisyon::useTabItems(c, g.tabId);
  std::vector<TasinacakSatir> satirlar = tasinacakSatirlar(kalemler.data);
  // An empty id list means no filter: every movable line is offered. Requested ids that match no
  // line are simply ignored.
  if (!g.kalemIdleri.empty()) {
    const std::set<std::string> istenen(g.kalemIdleri.begin(), g.kalemIdleri.end());
    std::erase_if(satirlar, [&](const TasinacakSatir& s) { return !istenen.count(s.id); });
  }
  KalemTasiModalProps p{.kaynakTabId = g.tabId,
                        .kalemler = std::move(satirlar),
                        .kaynakEtiketi = g.baslik,
                        .dar = g.dar,
                        .gonderimKapisi = g.gonderimKapisi,
                        .onKapat = g.onKapat};
  if (auto bekle = g.sunucudaBekle)
    p.sunucudaBekle = [bekle](const std::vector<std::string>& ids) { return bekle(ids); };
  auto kapat = g.onKapat;
  auto bildir = g.onBildiri;
  p.onBitti = [kapat, bildir](const std::string&, int64_t n) {
    if (kapat) kapat();
    if (bildir) bildir(tasindiMetni(n));
  };
  return bilesen(KalemTasiModal, std::move(p));
}

// Initialising this constant runs both registrations at program start; its value carries no
// information.
const bool kayitli = [] {
  adisyon::disSayfaKaydet(adisyon::DisSayfa::Tasima, tasimaSayfasi);
  adisyon::disSayfaKaydet(adisyon::DisSayfa::KalemTasima, kalemTasimaSayfasi);
  return true;
}();

}  // namespace
}  // namespace tabvela::screens::tasima
