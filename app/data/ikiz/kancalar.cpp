#include "app/data/ikiz/kancalar.h"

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

}  // namespace

// ---- money, cash, fiscal, platforms, staff ----


SorguSonucu useAcikDonem(ui::Ctx& c) { return oku(c, RAPOR_ARALIK_MS, useAcikDonemGetir); }

SorguSonucu useExpenses(ui::Ctx& c, const std::string& baslangic, const std::string& bitis) {
  return oku(c, RAPOR_ARALIK_MS, useExpensesGetir, baslangic, bitis);
}

okuma::CihazOkc useCihazOkc(ui::Ctx& c) {
  const auto s = oku(c, useCihazOkcGetir, cihazKimligi());
  return okuma::useCihazOkcSonucu(s.data, !s.isLoading);
}

SorguSonucu usePlatformSiparisleri(ui::Ctx& c) { return oku(c, usePlatformSiparisleriGetir); }
SorguSonucu usePlatformBaglantilari(ui::Ctx& c) { return oku(c, usePlatformBaglantilariGetir); }

okuma::RuhsatTuru useRuhsatTuru(ui::Ctx& c) {
  const auto s = oku(c, useRuhsatTuruGetir);
  return okuma::useRuhsatTuruSonucu(s.data, !s.isLoading);
}

okuma::MesaiDurumu useMesaideMi(ui::Ctx& c, const std::optional<std::string>& userId) {
  const std::string kullanici = userId.value_or("");
  const auto s = oku(c, useMesaideMiGetir, kullanici);
  return okuma::useMesaideMiSonucu(s.data, !s.isLoading, kullanici);
}

}  // namespace tabvela::data::ikiz
