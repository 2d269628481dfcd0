// "/musteri": the customer desk at the till. A customer opens the profile
// (nothing is bound); closing goes back to the tables.
#include "app/data/kanca/isletme.h"
#include "app/screens/musteri/musteri_sec.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::musteri {
namespace {

using namespace ui;

Node MusteriEkrani(Ctx& c) {
  const std::string isletme = data::useIsletmeId(c);
  auto* yon = &useYonlendirici(c);
  return bilesen(MusteriSec, MusteriSecProps{.isletme = isletme,
                                             .onKapat = [yon] { yon->replace("/masalar"); },
                                             .tamEkran = true});
}

}  // namespace
}  // namespace tabvela::screens::musteri

TABVELA_EKRAN("musteri", tabvela::screens::musteri::MusteriEkrani);
