// The floor editor's rows: areas and live tables read into plain records in
// their display order, which tables are occupied (an open bill), and the
// texts that name an area or a table's seats.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/data/adisyon/tipli_satirlar.h"
#include "app/data/salon/masa_kurallari.h"
#include "app/data/yerel/deger.h"

namespace tabvela::screens::salon {

struct Bolge {
  std::string id, ad;
  int64_t sira = 0;
  std::optional<int64_t> en, boy;
  std::optional<std::string> yazdirmaProfiliId;
};
struct Masa {
  std::string id, ad;
  std::optional<std::string> alanId;
  std::optional<int64_t> kapasite;
  int64_t sira = 0;
};

std::vector<Bolge> bolgeleriOku(const data::Satirlar& satirlar);  // by order, then name
std::vector<Masa> masalariOku(const std::vector<data::adisyon::Masa>& satirlar);  // table order
std::set<std::string> doluMasalar(const data::Satirlar& acikTablar);
std::vector<data::salon::MasaOzeti> ozetler(const std::vector<Masa>& masalar);

// "Salon", "Bölgesiz" for none or an area that is gone.
std::string bolgeAdi(const std::vector<Bolge>& bolgeler, const std::optional<std::string>& alanId);
// The card's second line: "{area}" and " · {n} kişi" when seats are set.
std::string masaAltSatiri(const std::vector<Bolge>& bolgeler, const Masa& m);

}  // namespace tabvela::screens::salon
