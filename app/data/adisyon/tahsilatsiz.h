// Closing what is left of a bill without taking money: as a complimentary
// bill (its lines become complimentary, no sale) or as uncollected (the rest
// is a sale that brought no money: an 'odenmez' payment).
#pragma once

#include <array>
#include <string>

#include "app/data/denetim/denetim.h"

namespace tabvela::data::adisyon {

inline constexpr std::array<const char*, 4> IKRAM_SEBEPLERI = {"Patron / dost ikramı", "Personel ikramı",
                                                                "Şikayet telafisi", "Diğer"};
inline constexpr const char* TAHSIL_EDILEMEDI = "Tahsil edilemedi";

// Every live line of the bill that is not complimentary loses its line
// discount and becomes complimentary, then the bill closes, all in one local
// transaction; the reason goes into the audit context. Returns how many
// lines were marked.
int hesabiIkramEt(const IslemBaglami& b);
// The amount as an 'odenmez' payment with the reason "Tahsil edilemedi",
// and the close, in one local transaction.
void tahsilEdilemediKapat(const std::string& businessId, const std::string& tabId, int64_t tutar,
                          const IslemBaglami& b);

}  // namespace tabvela::data::adisyon
