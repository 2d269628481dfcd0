// Bulk add: numbered tables in one go, names the area already has skipped,
// with a preview before anything is written.
#include "app/data/salon/masa_kurallari.h"
#include "app/data/salon/yazmalar.h"
#include "app/screens/salon/sayfalar.h"
#include "app/ui/eleman.h"
#include "app/ui/istek_kimligi.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/modal_sheet.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kkit/form.h"

namespace tabvela::screens::salon {

using namespace ui;
namespace ds = data::salon;

Node TopluEkleSheet(Ctx& c, const TopluEkleSheetProps& pr) {
  auto form = c.useState(ds::TopluEkleme{});
  auto alan = c.useState(pr.alan);
  auto calisiyor = c.useState(false);
  // One id per table to add, by its name, the same for every retry.
  const auto istek = useIstekKimligi(c);
  auto hata = c.useState(std::string());

  const auto plan = ds::topluPlan(*form, ozetler(pr.masalar), *alan);
  const auto on = ds::topluOnizleme(plan);
  const auto alanDegis = [form](std::string ds::TopluEkleme::*a, bool sayi) {
    return [form, a, sayi](const std::string& v) {
      form.guncelle([&](ds::TopluEkleme f) {
        f.*a = sayi ? ds::ucHane(v) : v;
        return f;
      });
    };
  };
  const std::string isletme = pr.isletme;
  const auto onKapat = pr.onKapat;
  const std::optional<std::string> hedef = *alan;
  auto ekle = [plan, isletme, hedef, calisiyor, hata, onKapat, istek]() -> Soz<> {
    if (*calisiyor || plan.eklenecek.empty()) co_return;
    calisiyor.set(true);
    hata.set("");
    try {
      // One after another: what was added before a failure stays.
      for (const auto& ad : plan.eklenecek) {
        ds::MasaAlanlari m;
        m.ad = ad;
        m.areaId = hedef;
        co_await ds::addTable(istek.id(ad), isletme, m);
      }
      calisiyor.set(false);
      onKapat();
      co_return;
    } catch (...) {
      hata.set("Eklenemedi. Tekrar dene.");
    }
    calisiyor.set(false);
  };

  std::vector<Node> cipler;
  cipler.push_back(bilesen(kit::Cip, kit::CipProps{.etiket = "Bölgesiz", .aktif = !*alan, .onPress = [alan] { alan.set(std::nullopt); }}));
  for (const auto& b : pr.bolgeler)
    cipler.push_back(
        bilesen(kit::Cip, kit::CipProps{.etiket = b.ad, .aktif = *alan == b.id, .onPress = [alan, id = b.id] { alan.set(id); }})
            .anahtar(b.id));
  const std::string dugme = std::to_string(plan.eklenecek.size()) + " masa ekle";
  Node altlik = div(
      attr("style", "display:flex;gap:8px;justify-content:flex-end"),
      bilesen(kit::Buton, kit::ButonProps{.etiket = "Vazgeç", .onPress = [onKapat] { onKapat(); }, .tur = kit::ButonTur::ikincil}),
      bilesen(kit::Buton, kit::ButonProps{.etiket = dugme, .onPress = ekle, .busy = *calisiyor, .disabled = plan.eklenecek.empty()}));
  const ds::TopluEkleme& f = *form;
  return bilesen(
      kit::ModalSheet,
      kit::ModalSheetProps{
          .baslik = "Toplu masa ekle",
          .alt = "Numaralı masaları tek hamlede aç.",
          .genis = true,
          .onKapat = [onKapat] { onKapat(); },
          .altAksiyon = std::move(altlik),
          .cocuk = div(
              cls("toplu-ekle"), attr("style", "display:flex;flex-direction:column;gap:14px"),
              hata->empty() ? bos() : div(cls("kutu kutu-kirmizi"), p(*hata)),
              bilesen(kkit::KAlan, kkit::KAlanProps{.etiket = "Ad öneki",
                                                    .cocuk = bilesen(kit::Input, kit::InputProps{.deger = f.onek, .onDegisim = alanDegis(&ds::TopluEkleme::onek, false), .ad = "onek"})}),
              div(attr("style", "display:flex;gap:12px;flex-wrap:wrap"),
                  bilesen(kkit::KAlan, kkit::KAlanProps{.etiket = "Başlangıç no",
                                                        .cocuk = bilesen(kit::Input, kit::InputProps{.deger = f.baslangic, .onDegisim = alanDegis(&ds::TopluEkleme::baslangic, true), .ad = "baslangic", .klavye = "numeric", .enUzun = 3})}),
                  bilesen(kkit::KAlan, kkit::KAlanProps{.etiket = "Adet (en çok 100)",
                                                        .cocuk = bilesen(kit::Input, kit::InputProps{.deger = f.adet, .onDegisim = alanDegis(&ds::TopluEkleme::adet, true), .ad = "adet", .klavye = "numeric", .enUzun = 3})})),
              bilesen(kkit::KAlan, kkit::KAlanProps{.etiket = "Bölge", .cocuk = div(attr("style", "display:flex;flex-wrap:wrap;gap:8px"), parca(std::move(cipler)))}),
              div(cls("kutu toplu-onizleme"), attr("style", "display:flex;flex-direction:column;gap:4px"),
                  strong(on.baslik), on.adlar.empty() ? bos() : span(on.adlar),
                  on.atlanan.empty() ? bos() : span(cls("soluk"), on.atlanan)))});
}

}  // namespace tabvela::screens::salon
