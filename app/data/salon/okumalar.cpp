/*
 * Defines the print profile read once and passes that one object to both the hook and the list,
 * whose stored pointer stays valid because the object has static storage.
 */
#include "app/data/salon/okumalar.h"

namespace tabvela::data::salon {

const tanim::OkumaTanimi YAZDIRMA_PROFILLERI{
    {"yazdirma_profilleri", "id, ad, aktif=1", "ad"}, {}, tanim::AYAR_ARALIK_MS, "useYazdirmaProfilleri"};

const std::vector<const tanim::OkumaTanimi*>& okumalar() {
  static const std::vector<const tanim::OkumaTanimi*> L = {&YAZDIRMA_PROFILLERI};
  return L;
}

SorguSonucu useYazdirmaProfilleri(ui::Ctx& c) { return tanim::useOkuma(c, YAZDIRMA_PROFILLERI); }

}  // namespace tabvela::data::salon
