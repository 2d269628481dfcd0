// The combo suggestion under the send gate: separately ordered unsent lines
// that together fill a combo marked for suggestion, what each way costs,
// and the banner's text.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/data/adisyon/el_okumalari.h"
#include "app/screens/adisyon/secim_kurallari.h"

namespace tabvela::screens::adisyon {

// A line that can join a suggestion: unsent, not part of a combo, not an
// option row, quantity 1, not complimentary, without a line discount or a
// discount definition, and with a product.
bool oneriyeUygun(const data::adisyon::TabKalemi& k);

struct KomboAdayi {
  std::string id, ad;
  int64_t fiyat = 0;
  std::vector<ComboSlotu> slotlar;
};
struct OneriEslesmesi {
  const ComboSecenegi* secenek = nullptr;
  std::string kalemId;
  std::vector<std::string> secenekKalemleri;  // the line's option rows
  std::vector<std::pair<std::string, int64_t>> secenekler;  // their names and prices
  int64_t kalemFiyati = 0;
};
struct KomboOnerisi {
  const KomboAdayi* kombo = nullptr;
  std::vector<OneriEslesmesi> eslesmeler;
  int64_t ayriToplam = 0;  // the matched lines with their option rows
  int64_t komboFiyat = 0;  // the combo price, the choices' extras and the option rows
};

// The first combo (not dismissed, with slots) whose slots, walked in order,
// take at least two eligible lines: each slot the first free line whose
// product is among its choices (choices tried in order); a slot tied to a
// choice group only when that group is marked for suggestion (grupOnerir);
// a required slot left empty rejects the combo. At least two eligible
// lines are needed at all.
std::optional<KomboOnerisi> komboOnerisiBul(const std::vector<data::adisyon::TabKalemi>& kalemler,
                                            const std::vector<KomboAdayi>& kombolar,
                                            const ui::Islev<bool(const std::string&)>& grupOnerir,
                                            const std::set<std::string>& gecilenler);

// "{fark} daha ucuz", "{fark} daha pahalı" or "aynı fiyat", then " · " and
// the matched products joined by " + ".
std::string oneriAciklamasi(const KomboOnerisi& o);

}  // namespace tabvela::screens::adisyon
