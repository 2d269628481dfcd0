/*
 * Reads the production centres and the data for resolving sales, each as several scoped queries
 * whose rows are handed together to a plain result function. The business id is fetched once per
 * hook, so all its queries share one scope.
 */
#include "app/data/okuma/uretim_merkezi_kancasi.h"

namespace tabvela::data {

using namespace okuma;

UretimMerkezleri useUretimMerkezleri(ui::Ctx& c) {
  const std::string isletmeId = useIsletmeId(c);
  const auto q = useUretimMerkezleriSorgulari(isletmeId);
  const auto merkezler = useKapsamliSorgu(c, isletmeId, q.merkezler);
  const auto kurallar = useKapsamliSorgu(c, isletmeId, q.kurallar);
  // Loading lasts until both reads are done, so centres are not reported as ready without their
  // rules.
  return useUretimMerkezleriSonucu(merkezler.data, kurallar.data, merkezler.isLoading || kurallar.isLoading);
}

SatisCozumKaynagi useSatisCozumleyici(ui::Ctx& c) {
  const std::string isletmeId = useIsletmeId(c);
  const auto q = useSatisCozumleyiciSorgulari(isletmeId);
  auto oku = [&](const Sorgu& s) { return useKapsamliSorgu(c, isletmeId, s).data; };
  // One statement per hook call, always in the same order.
  SatisCozumleyiciSatirlari s;
  s.vergiProfilleri = oku(q.vergiProfilleri);
  s.vergiKurallari = oku(q.vergiKurallari);
  s.muhasebeGruplari = oku(q.muhasebeGruplari);
  s.urunMerkezleri = oku(q.urunMerkezleri);
  s.grupMerkezleri = oku(q.grupMerkezleri);
  s.urunler = oku(q.urunler);
  s.ruhsat = oku(q.ruhsat);
  // Borrows only the centre statement of the other query set; the rules are not read here.
  s.merkezler = oku(useUretimMerkezleriSorgulari(isletmeId).merkezler);
  return useSatisCozumleyiciSonucu(s, bugunGun());
}

}  // namespace tabvela::data
