#include "app/screens/odeme/fis_yuku.h"

#include <cstdio>

#include "app/base/saat.h"
#include "app/base/tarih.h"
#include "app/data/adisyon/okumalar.h"
#include "app/data/kanca/isletme.h"
#include "app/data/katalog/okumalar.h"
#include "app/data/mutfak/fis_sablonu.h"
#include "app/data/odeme/okumalar.h"
#include "app/data/yapilandirma/fis_gorunum_kancasi.h"
#include "app/screens/odeme/fis_girdisi.h"

namespace tabvela::screens::odeme {

std::string fisTarihi(int64_t zamanMs) {
  const auto t = base::yerelTarih(zamanMs);
  char b[32];
  std::snprintf(b, sizeof b, "%02d.%02d.%04d %02d:%02d", t.gun, t.ay, t.yil, t.saat, t.dakika);
  return b;
}

std::optional<data::mutfak::FisGirdisi> useFisYuku(ui::Ctx& c, const std::string& tabId) {
  const auto& aktif = data::useAktifIsletme(c);
  const auto tab = data::adisyon::useTabSonucu(data::adisyon::useTab(c, tabId).data);
  const auto kalemler = data::adisyon::useTabItems(c, tabId);
  const auto odemeler = data::odeme::usePayments(c, tabId);
  const auto urunler = data::katalog::useProductsSonucu(data::katalog::useProducts(c).data);
  const auto gorunum = data::useFisGorunum(c);
  const auto sablon = data::mutfak::useFisSablonu(c);
  if (!tab) return std::nullopt;
  const auto& t = *tab;

  int64_t odenen = 0;
  for (const auto& p : odemeler.data) odenen += p.sayi("tutar").value_or(0);
  auto g = fisGovdesi({.kip = "satis", .isletme = aktif.isletmeAd, .tarih = fisTarihi(base::simdi()), .tab = &t,
                       .kalemler = &kalemler.data, .urunler = &urunler, .odenen = odenen});
  g.gorunum = gorunum;
  g.sablon = data::mutfak::fisSablonuKur(sablon.satirlar, sablon.kunye, data::mutfak::sablonKipi("satis"));
  return g;
}

}  // namespace tabvela::screens::odeme
