// "/deneme": the build's version and the page database's engine, with a small
// demonstration of the runtime: state, a timer effect, a dialog and
// navigation.
#include <string>

#include "app/base/surum.h"
#include "app/data/yerel/yerel_db.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/konsol.h"
#include "app/ui/onay.h"
#include "app/ui/yonlendirici.h"
#include "app/ui/zaman_kancalari.h"

namespace tabvela::screens {
namespace {

using namespace ui;

// The engine of the page's own database; none in online-only mode.
std::string motorSurumu() {
  data::Veritabani* db = data::yerelDb();
  if (!db) return "yok (çevrimiçi mod)";
  try {
    return db->getAll("SELECT sqlite_version() AS v").at(0).metin("v").value_or("?");
  } catch (const std::exception& e) {
    konsolaYaz(std::string("[Sync] ") + e.what());
    return "açılamadı";
  }
}

Node AcilisEkrani(Ctx& c) {
  auto motor = c.useState<std::string>(motorSurumu);
  auto sayac = c.useState(0);
  auto saniye = c.useState(0);
  useInterval(c, 1000, [saniye] { saniye.set(*saniye + 1); });
  auto* y = &useYonlendirici(c);

  return main_(
      cls("acilis"), attr("data-ekran", "acilis"), h1("Tabvela"), p(cls("acilis-durum"), "Kasa hazır"),
      p(cls("acilis-surum"), "Sürüm " + std::string(SURUM) + " · Yerel veritabanı " + *motor),
      section(cls("deneme"),
              p(cls("deneme-sayac"), "Sayaç: " + std::to_string(*sayac)),
              p(cls("deneme-sure"), "Açık kalma: " + std::to_string(*saniye) + " sn"),
              div(cls("deneme-dugmeler"),
                  button(type("button"), cls("deneme-artir"), onClick([sayac] { sayac.set(*sayac + 1); }), "Artır"),
                  button(type("button"), cls("deneme-sifirla"),
                         onClick([sayac]() -> Soz<> {
                           if (co_await onayla("Sayacı sıfırla", "Sayaç sıfırlansın mı?", "Sıfırla")) sayac.set(0);
                         }),
                         "Sıfırla"),
                  button(type("button"), cls("deneme-ayrinti"),
                         onClick([sayac, y] { y->push("/deneme/" + std::to_string(*sayac)); }), "Ayrıntı"))));
}

}  // namespace
}  // namespace tabvela::screens

TABVELA_EKRAN("deneme", tabvela::screens::AcilisEkrani);
