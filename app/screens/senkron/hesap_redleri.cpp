#include "app/screens/senkron/hesap_redleri.h"

#include <set>

#include "app/data/senkron/red_kutusu.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/buton.h"
#include "app/ui/tema/tema.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens {

using namespace ui;

Node HesapRedleri(Ctx& c, const HesapRedleriProps& h) {
  const auto redler = data::useHesapRedleri(c, h.tabId, h.masaId);
  const auto& r = tema::useRenkler(c);
  if (redler.data.empty()) return bos();
  // One line per distinct reason, newest first: a bill and its lines refused
  // together read as one story, not as a list of ids.
  Node nedenler = ul(cls("hesap-redleri-nedenler"), style("margin:4px 0;padding-left:18px"));
  std::set<std::string> gorulen;
  for (const auto& s : redler.data) {
    const std::string m = data::redMetni(s.metin("hata_kod"), s.metin("hata_mesaj"));
    if (gorulen.insert(m).second) nedenler.cocukEkle(li(m));
  }
  const std::string n = std::to_string(redler.data.size());
  return div(cls("hesap-redleri"), attr("role", "alert"), attr("data-adet", n),
             style("border-left:4px solid " + std::string(r.kirmizi) + ";background:" + std::string(r.kirmiziZemin) +
                   ";color:" + std::string(r.kirmiziYazi) + ";padding:8px 12px;margin:8px 0;border-radius:6px;font-size:14px"),
             strong(n + " yazma reddedildi · kaydedilmedi"),
             p(style("margin:4px 0"),
               "Sunucu bu hesaptan gelen değişikliği kabul etmedi; cihazda geri alındı, mutfağa ve hesaba gitmedi."),
             std::move(nedenler),
             div(style("display:flex;align-items:center;gap:8px;flex-wrap:wrap"),
                 span("Reddedilen veri kaybolmadı: Reddedilen Yazmalar kutusunda duruyor."),
                 bilesen(kit::Buton, {.etiket = "Kutuyu aç",
                                      .onPress = [] {
                                        if (Yonlendirici* y = yonlendirici()) y->push("/senkron-reddi");
                                      },
                                      .tur = kit::ButonTur::ikincil})));
}

}  // namespace tabvela::screens
