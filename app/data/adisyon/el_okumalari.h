// The local statements of the floor's and the bills' reads with sums or
// joins: open bills and their summary, a bill's customer and refunds, course
// and combo lines; and the typed line of a bill. Each `…Sorgusu` is the
// statement its hook runs; `…Sonucu` derives the hook's value from the rows.
// The hooks and the declarations that pair these with their backend
// procedures are in okumalar.h.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/tanim/tipli_satir.h"
#include "app/data/yerel/deger.h"
#include "app/data/yerel/sorgu.h"

namespace tabvela::data::adisyon {

// One summary row per open table bill (channel 'masa' or none), all figures
// computed in one grouped statement.
Sorgu useOpenTabsSorgusu(std::string_view isletmeId);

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

// A bill line as the screens read it: the bill-lines read's columns as
// typed fields (each as `Satir::metin` or `Satir::sayi` reads it), so a
// misspelt column does not compile, and its choices parsed.
struct TabKalemi {
  TabKalemi() = default;
  TabKalemi(const Satir& satir, std::vector<Secim> secimler = {});
  std::vector<Secim> secimler;
  std::optional<std::string> id, productId, urunAd, prepStation, durum, not_, comboParentId, comboAd,
      modifierParentId, gonderildiAt, hazirlaAt, iskontoIndirimId, gonderimId;
  std::optional<int64_t> birimFiyat, ikram, koltuk, servisSira, iskontoKurus, kdvOrani;
  Deger miktar;  // a real
  // `miktar` as a number; none reads as 1.
  double adet() const;
  // The fields and their columns (a test holds them to the bill-lines read).
  static const std::vector<tanim::Alan<TabKalemi>>& alanlar();
};
// The rows of the bill's lines (app/data/adisyon) with their choices parsed.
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

}  // namespace tabvela::data::adisyon
