#include "app/data/tanim/kapsam_kancasi.h"

namespace tabvela::data {

SorguSonucu useKapsamliSorgu(ui::Ctx& c, const std::string& isletmeId, const Sorgu& sorgu) {
  return useQuery(c, sorgu, !isletmeId.empty());
}

}  // namespace tabvela::data
