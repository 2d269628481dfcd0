#include "app/screens/senkron/depo_uyarisi.h"

#include "app/data/yerel/bellek_vfs.h"
#include "app/data/yerel/yerel_db.h"
#include "app/ui/eleman.h"
#include "app/ui/tema/tema.h"

namespace tabvela::screens {

using namespace ui;

Node DepoArizaUyarisi(Ctx& c) {
  const auto ariza = c.useState(data::depoArizali());
  c.useEffect([ariza] {
    ariza.set(data::depoArizali());
    const int no = data::arizaDegisince([ariza] { ariza.set(data::depoArizali()); });
    return [no] { data::arizaDinlemeyiBirak(no); };
  });
  const auto& r = tema::useRenkler(c);
  if (!*ariza) return bos();
  return div(cls("depo-ariza-uyarisi"), attr("role", "alert"),
             style("position:fixed;top:0;left:0;right:0;z-index:1000;background:" + std::string(r.kirmiziZemin) +
                   ";color:" + std::string(r.kirmiziYazi) + ";border-bottom:2px solid " + std::string(r.kirmizi) +
                   ";font-weight:700;font-size:14px;padding:10px 14px;text-align:center"),
             data::DEPO_ARIZA_METNI);
}

}  // namespace tabvela::screens
