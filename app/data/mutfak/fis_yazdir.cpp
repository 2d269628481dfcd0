#include "app/data/mutfak/fis_yazdir.h"

#include "app/data/mutfak/fis_html.h"
#include "app/data/mutfak/fis_sablonu.h"
#include "app/data/yapilandirma/fis_gorunum_kancasi.h"

namespace tabvela::data::mutfak {

FisGirdisi fisSablonEkle(FisGirdisi g, const FisSablonu& s) {
  g.sablon = fisSablonuKur(s.satirlar, s.kunye, sablonKipi(g.kip));
  return g;
}

std::function<FisGirdisi(FisGirdisi)> useFisSablonEkle(ui::Ctx& c) {
  auto s = useFisSablonu(c);
  return [s = std::move(s)](FisGirdisi g) { return fisSablonEkle(std::move(g), s); };
}

std::function<bool(FisGirdisi)> useOnHesapYazdir(ui::Ctx& c) {
  auto ekle = useFisSablonEkle(c);
  const FisGorunum gorunum = useFisGorunum(c);
  return [ekle = std::move(ekle), gorunum](FisGirdisi g) {
    g.gorunum = gorunum;
    return printOnHesap(ekle(std::move(g)));
  };
}

}  // namespace tabvela::data::mutfak
