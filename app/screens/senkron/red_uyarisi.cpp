#include "app/screens/senkron/red_uyarisi.h"

#include "app/data/senkron/red_kutusu.h"
#include "app/data/yerel/yerel_db.h"
#include "app/ui/eleman.h"
#include "app/ui/ortam.h"
#include "app/ui/tema/tema.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens {

using namespace ui;

Node SenkronRedUyarisi(Ctx& c) {
  const auto reddi = data::useSenkronReddi(c);
  const auto& r = tema::useRenkler(c);
  if (!data::yerelDb() || reddi.data.empty()) return bos();
  const std::string n = std::to_string(reddi.data.size());
  return button(type("button"), cls("senkron-red-uyarisi"), ariaLabel(n + " yazma reddedildi, ayrıntı için dokun"),
                style("display:inline-flex;align-items:center;gap:6px;background:none;border:0;padding:4px;cursor:pointer"),
                onClick([] {
                  if (Yonlendirici* y = yonlendirici()) y->push("/senkron-reddi");
                }),
                span(attr("aria-hidden", "true"),
                     style("width:10px;height:10px;border-radius:5px;background:" + std::string(r.kirmizi))),
                span(style("color:" + std::string(r.kirmizi) + ";font-weight:700;font-size:13px"),
                     n + " yazma reddedildi"));
}

Node SyncBadge(Ctx& c) {
  const bool cevrimici = useOrtam(c).cevrimici;
  const auto& r = tema::useRenkler(c);
  return span(cls("sync-badge"), style("display:inline-flex;align-items:center;gap:8px"), bilesen(SenkronRedUyarisi),
              cevrimici ? bos()
                        : span(cls("sync-badge-cevrimdisi"), style("color:" + std::string(r.kirmiziYazi) + ";font-size:13px"),
                               "Bağlantı yok"));
}

}  // namespace tabvela::screens
