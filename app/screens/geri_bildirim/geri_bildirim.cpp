// "/geri-bildirim": the feedback inbox belongs to development builds; this
// build shows only why it is empty.
#include "app/base/derleme.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"

namespace tabvela::screens::geri_bildirim {
namespace {

using namespace ui;

Node GeriBildirimKutusu(Ctx&) {
  static_assert(!GELISTIRME, "the development inbox is not part of this build");
  return div(cls("bos-durum"), attr("data-ekran", "geri-bildirim"), h2("Yalnız geliştirme"),
             p("Geri bildirim gelen kutusu yalnız yerel geliştirme ortamında görünür. Testçilerin gönderdikleri buraya düşer."));
}

}  // namespace

TABVELA_EKRAN("geri-bildirim", GeriBildirimKutusu);

}  // namespace tabvela::screens::geri_bildirim
