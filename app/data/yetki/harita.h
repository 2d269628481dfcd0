// Permission maps (key → true or false) as stored in JSON text, and the edits
// of a group's panel map. Reading never fails: what cannot be read grants
// nothing.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "app/data/yerel/deger.h"

namespace tabvela::data::yetki {

using YetkiHaritasi = std::map<std::string, bool, std::less<>>;

// NULL or empty text → empty; JSON text of an object → its entries, where a
// value other than JSON true counts as false (it still decides, so an odd
// stored override refuses rather than falls through); anything else → empty.
YetkiHaritasi parseYetkiler(const Deger& deger);

// Whether the map has the key set true.
bool acikMi(const YetkiHaritasi& harita, std::string_view anahtar);

// The panel map with the key flipped; switching a key on also switches on
// what it requires, switching one off also switches off what requires it.
YetkiHaritasi boIzinDegis(const YetkiHaritasi& harita, std::string_view anahtar);
// Exactly the five panel keys, each true or false.
YetkiHaritasi boIzinMutlak(const YetkiHaritasi& harita);
// At least one of the five panel keys is set.
bool boIzniVar(const YetkiHaritasi& harita);

}  // namespace tabvela::data::yetki
