#include "app/data/ikiz/kancalar.h"

#include "app/data/satis_cozum.h"
#include "app/data/cevrimici/sunucu_kancasi.h"
#include "app/data/ikiz/okumalar.h"
#include "app/data/kanca/isletme.h"
#include "app/data/yerel/yerel_db.h"

namespace tabvela::data::ikiz {
namespace {

// The read `getir(business, args…)` of the active business.
template <class F, class... A>
SorguSonucu oku(ui::Ctx& c, int aralik, F getir, const A&... args) {
  const std::string isletme = useIsletmeId(c);
  std::string bagimlilik = isletme;
  ((bagimlilik += '\x1f', bagimlilik += args), ...);
  return ikizSorgu(c, [=] { return getir(isletme, args...); }, bagimlilik, aralik);
}
template <class F, class... A>
SorguSonucu oku(ui::Ctx& c, F getir, const A&... args) {
  return oku(c, SIK_ARALIK_MS, getir, args...);
}

// One row set of a fetch that gives several.
template <class T>
SatirSozu kume(ui::Soz<T> s, Satirlar T::*alan) {
  co_return (co_await s).*alan;
}

}  // namespace

// ---- catalogue and menus ----

std::vector<std::string> useTopProductIds(ui::Ctx& c, int64_t adet) {
  return okuma::useTopProductIdsSonucu(
      oku(c, [](const std::string& i, const std::string& n) { return useTopProductIdsGetir(i, std::stoll(n)); },
          std::to_string(adet))
          .data);
}

SorguSonucu useOrderProfiliZamanlari(ui::Ctx& c) { return oku(c, useOrderProfiliZamanlariGetir); }

SorguSonucu useIndirimMuhasebeGruplari(ui::Ctx& c, const std::optional<std::string>& indirimId) {
  return oku(c, useIndirimMuhasebeGruplariGetir, indirimId.value_or(""));
}

okuma::FisSablonu useFisSablonu(ui::Ctx& c) {
  const auto satirlar =
      oku(c, [](const std::string& i) { return kume(useFisSablonuGetir(i), &FisSablonuSatirlari::satirlar); });
  const auto kunye = oku(c, [](const std::string& i) { return kume(useFisSablonuGetir(i), &FisSablonuSatirlari::kunye); });
  return okuma::useFisSablonuSonucu(satirlar.data, kunye.data, satirlar.isLoading || kunye.isLoading);
}

okuma::UretimMerkezleri useUretimMerkezleri(ui::Ctx& c) {
  const auto m = oku(c, AYAR_ARALIK_MS,
                     [](const std::string& i) { return kume(useUretimMerkezleriGetir(i), &MerkezSatirlari::merkezler); });
  const auto k = oku(c, AYAR_ARALIK_MS,
                     [](const std::string& i) { return kume(useUretimMerkezleriGetir(i), &MerkezSatirlari::kurallar); });
  return okuma::useUretimMerkezleriSonucu(m.data, k.data, m.isLoading || k.isLoading);
}

SatisCozumKaynagi useSatisCozumleyici(ui::Ctx& c) {
  // One polled read per row set, always in the same order.
  auto kume = [&](CozumKumesi k) {
    return oku(c, [k](const std::string& i) { return cozumKumesiGetir(i, k); }).data;
  };
  okuma::SatisCozumleyiciSatirlari s;
  s.vergiProfilleri = kume(CozumKumesi::vergiProfilleri);
  s.vergiKurallari = kume(CozumKumesi::vergiKurallari);
  s.muhasebeGruplari = kume(CozumKumesi::muhasebeGruplari);
  s.urunMerkezleri = kume(CozumKumesi::urunMerkezleri);
  s.grupMerkezleri = kume(CozumKumesi::grupMerkezleri);
  s.urunler = kume(CozumKumesi::urunler);
  s.ruhsat = kume(CozumKumesi::ruhsat);
  s.merkezler = kume(CozumKumesi::merkezler);
  return okuma::useSatisCozumleyiciSonucu(s, bugunGun());
}

}  // namespace tabvela::data::ikiz
