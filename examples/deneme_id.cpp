// "/deneme/[id]": the demonstration's second screen, reached by navigation.
#include "app/ui/ekran_kaydi.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens {
namespace {

using namespace ui;

Node DenemeEkrani(Ctx& c) {
  const auto& rota = useRota(c);
  auto* y = &useYonlendirici(c);
  return main_(cls("deneme-ayrinti-ekrani"), attr("data-ekran", "deneme"),
               h1("Ayrıntı " + rota.param("id")),
               button(type("button"), cls("deneme-geri"), onClick([y] {
                        if (!y->back()) y->replace("/");
                      }),
                      "Geri"));
}

}  // namespace
}  // namespace tabvela::screens

TABVELA_EKRAN("deneme/[id]", tabvela::screens::DenemeEkrani);
