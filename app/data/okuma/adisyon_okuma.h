// Reads of the floor and of bills: tables, areas, open bills and their
// summary, a bill's lines, customer and refunds. Each `…Sorgusu` is the
// statement its hook runs; `…Sonucu` derives the hook's value from the rows.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/yerel/deger.h"
#include "app/data/yerel/sorgu.h"

namespace tabvela::data::okuma {

Sorgu useTablesSorgusu(std::string_view isletmeId);
Sorgu useAreaListSorgusu(std::string_view isletmeId);
Sorgu useSalonDekorSorgusu(std::string_view isletmeId);

// One summary row per open table bill (channel 'masa' or none), all figures
// computed in one grouped statement.
Sorgu useOpenTabsSorgusu(std::string_view isletmeId);

Sorgu useOpenTabForTableSorgusu(std::string_view isletmeId, std::string_view masaId);
// Deleted bills too: a screen that holds a bill id keeps seeing it.
Sorgu useTabSorgusu(std::string_view isletmeId, std::string_view tabId);

// A folded option of a line (stored as a JSON list in `secimler`).
struct Secim {
  std::string grup, secenek;
  int64_t fiyat = 0;  // kuruş per unit
  bool diyez = false;
  bool operator==(const Secim&) const = default;
};
// A JSON list of choices; NULL, unreadable text or anything but a list gives
// an empty list, and elements that are no objects are dropped.
std::vector<Secim> parseSecimler(const Deger& secimler);

struct TabKalemi {
  Satir satir;
  std::vector<Secim> secimler;
};
Sorgu useTabItemsSorgusu(std::string_view isletmeId, std::string_view tabId);
std::vector<TabKalemi> useTabItemsSonucu(const Satirlar& satirlar);

Sorgu useAcikTabvelaSayisiSorgusu(std::string_view isletmeId);
int64_t useAcikTabvelaSayisiSonucu(const Satirlar& satirlar);  // 0 while no row

Sorgu useTabMusteriSorgusu(std::string_view isletmeId, std::string_view tabId);
Sorgu useIadelerSorgusu(std::string_view isletmeId, std::string_view tabId);
Sorgu useIadeEdilenAdetlerSorgusu(std::string_view isletmeId, std::string_view tabId);
Sorgu useIadeDokumuSorgusu(std::string_view isletmeId, std::string_view tabId);
Sorgu useServisDevamKalemleriSorgusu(std::string_view isletmeId);

Sorgu useKomboUretimAdlariSorgusu(std::string_view isletmeId);
// Line id → trimmed production name.
std::map<std::string, std::string> useKomboUretimAdlariSonucu(const Satirlar& satirlar);

Sorgu useOdemeliAcikTabvelalarSorgusu(std::string_view isletmeId);
Sorgu useDevirPersoneliSorgusu(std::string_view isletmeId);

}  // namespace tabvela::data::okuma
