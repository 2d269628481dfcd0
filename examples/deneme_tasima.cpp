// "/deneme/tasima/[id]": a table's open bill with the sheets the bill screen
// opens for it (move or merge, line mover, notes and allergens), for trying
// them in the real page and for their browser test.
#include "app/base/para.h"
#include "app/data/adisyon/okumalar.h"
#include "app/screens/notlar/notlar_sayfasi.h"
#include "app/screens/tasima/kalem_tasi_modal.h"
#include "app/screens/tasima/kaynak.h"
#include "app/screens/tasima/tasima.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/buton.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens {
namespace {

using namespace ui;

enum class Acik { Yok, Tasi, Kalem, Alerjen, Not };

Node DenemeTasimaEkrani(Ctx& c) {
  const auto& rota = useRota(c);
  const std::string masaId = rota.param("id");
  const auto tab = data::adisyon::useOpenTabForTable(c, masaId);
  const auto kaynak = tasima::useHedefKaynagi(c);
  const std::string tabId = tab.data.empty() ? std::string() : tab.data.front().metin("id").value_or("");
  const auto kalemler = data::adisyon::useTabItems(c, tabId);
  auto acik = c.useState<Acik>(Acik::Yok);
  auto bildirim = c.useState<std::string>(std::string());
  if (tabId.empty())
    return main_(cls("deneme-tasima"), attr("data-ekran", "deneme-tasima"), style("padding:16px"),
                 ui::p("Bu masada açık tabvela yok."));
  std::string ad = "Masa";
  std::optional<std::string> alan;
  for (const auto& m : kaynak.kaynak.masalar)
    if (m.id == masaId) ad = m.ad, alan = m.alanId;
  int64_t net = 0;
  bool indirimli = false;
  for (const auto& t : kaynak.kaynak.acik)
    if (t.id == tabId) {
      net = base::netKurus(static_cast<double>(t.brut), t.iskontoTip.value_or(""), static_cast<double>(t.iskontoDeger));
      indirimli = t.iskontoTip.has_value() && t.iskontoDeger > 0;
    }
  const auto kapat = [acik] { acik.set(Acik::Yok); };
  Node sayfa = bos();
  switch (*acik) {
    case Acik::Tasi:
      sayfa = bilesen(tasima::TasimaSayfasi,
                      tasima::TasimaSayfasiProps{{tabId, false, ad, net, indirimli, alan, {}}, tasima::SeciciGorunum::Izgara,
                                                 kapat});
      break;
    case Acik::Kalem:
      sayfa = bilesen(tasima::KalemTasiModal,
                      tasima::KalemTasiModalProps{.kaynakTabId = tabId,
                                                  .kalemler = tasima::tasinacakSatirlar(kalemler.data),
                                                  .kaynakEtiketi = ad,
                                                  .onKapat = kapat,
                                                  .onBitti = [acik, bildirim](const std::string&, int64_t n) {
                                                    acik.set(Acik::Yok);
                                                    bildirim.set(tasima::tasindiMetni(n));
                                                  }});
      break;
    case Acik::Alerjen:
    case Acik::Not: {
      const auto not_ = tab.data.front().metin("not_");
      sayfa = bilesen(notlar::NotlarSayfasi,
                      notlar::NotlarSayfasiProps{tabId, *acik == Acik::Alerjen ? notlar::NotTuru::Alerjen : notlar::NotTuru::Not,
                                                 not_, {}, kapat});
      break;
    }
    case Acik::Yok: break;
  }
  auto dugme = [&](std::string etiket, Acik a) {
    return bilesen(kit::Buton, kit::ButonProps{.etiket = std::move(etiket),
                                               .onPress = [acik, a] { acik.set(a); },
                                               .tur = kit::ButonTur::ikincil});
  };
  return main_(cls("deneme-tasima"), attr("data-ekran", "deneme-tasima"),
               style("display:flex;flex-direction:column;gap:12px;padding:16px"), h1(ad),
               ui::p(cls("deneme-tasima-tutar"), base::formatKurus(net)),
               bilesen(notlar::NotCipleri,
                       notlar::NotCipleriProps{tabId, tab.data.front().metin("not_").has_value(),
                                               [acik](notlar::NotTuru t) {
                                                 acik.set(t == notlar::NotTuru::Alerjen ? Acik::Alerjen : Acik::Not);
                                               }}),
               div(style("display:flex;gap:8px;flex-wrap:wrap"), dugme("Başka masaya taşı", Acik::Tasi),
                   dugme("Kalemleri başka masaya taşı", Acik::Kalem)),
               bildirim->empty() ? bos() : ui::p(cls("deneme-tasima-bildirim"), *bildirim), std::move(sayfa));
}

}  // namespace
}  // namespace tabvela::screens

TABVELA_EKRAN("deneme/tasima/[id]", tabvela::screens::DenemeTasimaEkrani);
