#include "app/data/donem/okumalar.h"

namespace tabvela::data::donem {

const tanim::OkumaTanimi ACIK_DONEM{
    {"satis_donemleri", "id, sira_no, acildi_at, kapandi_at, acan_user, kapatan_user, not_", "", true, 1},
    {{"kapandi_at", tanim::KosulTuru::Bos}},
    tanim::RAPOR_ARALIK_MS,
    "useAcikDonem"};

const std::vector<const tanim::OkumaTanimi*>& okumalar() {
  static const std::vector<const tanim::OkumaTanimi*> L = {&ACIK_DONEM};
  return L;
}

SorguSonucu useAcikDonem(ui::Ctx& c) { return tanim::useOkuma(c, ACIK_DONEM); }

}  // namespace tabvela::data::donem
