#include "app/data/okuma/fis_sablonu_kancasi.h"

namespace tabvela::data {

okuma::FisSablonu useFisSablonu(ui::Ctx& c) {
  const std::string isletmeId = useIsletmeId(c);
  const auto q = okuma::useFisSablonuSorgulari(isletmeId);
  const auto satirlar = useKapsamliSorgu(c, isletmeId, q.satirlar);
  const auto kunye = useKapsamliSorgu(c, isletmeId, q.kunye);
  return okuma::useFisSablonuSonucu(satirlar.data, kunye.data, satirlar.isLoading || kunye.isLoading);
}

}  // namespace tabvela::data
