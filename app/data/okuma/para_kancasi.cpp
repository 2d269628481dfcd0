/*
 * Binds the money queries to the interface: each hook hands its query builder and the remaining
 * arguments to kapsamliOku, so callers never name the business.
 */
#include "app/data/okuma/para_kancasi.h"

#include "app/data/okuma/para_okuma.h"

namespace tabvela::data {

using namespace okuma;

SorguSonucu useBelgesizOdemeler(ui::Ctx& c, const std::string& tabId) {
  return kapsamliOku(c, useBelgesizOdemelerSorgusu, tabId);
}

SorguSonucu useBelgeOdemeleri(ui::Ctx& c, const std::string& belgeId) {
  return kapsamliOku(c, useBelgeOdemeleriSorgusu, belgeId);
}

SorguSonucu useAcikDonem(ui::Ctx& c) { return kapsamliOku(c, useAcikDonemSorgusu); }

// Both bounds are strings, so swapping them compiles and gives an empty range.
SorguSonucu useExpenses(ui::Ctx& c, const std::string& baslangic, const std::string& bitis) {
  return kapsamliOku(c, useExpensesSorgusu, baslangic, bitis);
}

}  // namespace tabvela::data
