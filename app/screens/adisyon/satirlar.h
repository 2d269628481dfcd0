// The bill's display rows: its live lines folded the way the bill shows them
// and every row operation addresses them. Three kinds:
// - an option row: a line with option child rows (not a combo line); equal
//   units merge, each adding 1;
// - a combo row: one per combo instance (its head and parts), quantity 1;
// - a plain row: equal lines merge, adding their quantities.
// Rows keep the order of their first line.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/data/adisyon/el_okumalari.h"

namespace tabvela::screens::adisyon {

enum class SatirTuru { Duz, Secenekli, Kombo };

// An option child row or a combo part, as the row lists it.
struct AltKalem {
  std::string id;
  std::optional<std::string> urunId;
  std::string ad;
  int64_t fiyat = 0;  // kuruş per unit
  std::string durum;
};

struct GorunumSatiri {
  SatirTuru tur = SatirTuru::Duz;
  std::string anahtar;  // the first line's id
  std::optional<std::string> urunId;
  std::string ad;
  int64_t birimFiyat = 0;  // kuruş; option rows: parent and children; combos: head and parts
  std::optional<std::string> istasyon;
  bool ikram = false;
  std::optional<std::string> not_;
  std::vector<data::adisyon::Secim> secimler;
  double adet = 0;
  std::string sonKalemId, sonDurum;  // the last unit's line and state
  std::vector<std::string> kalemIdleri;            // every line of the row, children and parts too
  std::vector<std::vector<std::string>> orneklar;  // per unit: its line and option rows (a combo: the instance)
  std::vector<AltKalem> secenekler;                // option rows, in their option order
  std::vector<AltKalem> bilesenler;                // combo parts
  int64_t iskonto = 0;                             // summed line discount, kuruş
  std::optional<std::string> indirimId;            // the discount definition
  std::optional<int64_t> koltuk;
  int64_t servisSira = 0;
  bool gonderildi = false;  // every unit and option row has a send time
  bool hazirlandi = false;  // every unit has a fire time
  std::optional<std::string> gonderildiAt, hazirlaAt;  // the last unit's
};

// A line's quantity (a real number; 1 when not set).
double kalemMiktari(const data::adisyon::TabKalemi& k);

// The choices' signature: "grup=secim" pairs, sorted, joined by "|".
std::string secimlerImzasi(const std::vector<data::adisyon::Secim>& secimler);

// An option child row's order (1000 × option-group order + option order);
// nullopt when unknown, which sorts last.
using SecenekSirasi = ui::Islev<std::optional<int64_t>(const data::adisyon::TabKalemi&)>;

// Folds the bill's live lines (as useTabItems gives them: not cancelled, not
// deleted, in creation order).
std::vector<GorunumSatiri> gorunumSatirlari(const std::vector<data::adisyon::TabKalemi>& kalemler,
                                            const SecenekSirasi& secenekSirasi = {});

}  // namespace tabvela::screens::adisyon
