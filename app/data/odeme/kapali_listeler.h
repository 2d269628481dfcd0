// The day's closed bills as the backend lists them: with what was paid, the
// payment kinds, live tips and opener (`web_odemeler_listesi`), or with the
// gross and discount (`web_closed_tabs`). Both need a connection; while
// the business is not known nothing is read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/data/yerel/deger.h"
#include "app/ui/bilesen.h"

namespace tabvela::data::odeme {

struct OdenmisTab {
  std::string id;
  std::optional<std::string> tip, tableId, acanUser, acanAd, kapandiAt, iadeOf;
  int64_t odenen = 0, bahsis = 0;
  std::string yontemler;  // comma-separated kinds
  bool operator==(const OdenmisTab&) const = default;
};
struct KapaliTab {
  std::string id;
  std::optional<std::string> tip, tableId, kapandiAt, iskontoTip, iadeOf;
  int64_t brut = 0, iskontoDeger = 0;
  std::optional<int64_t> kisiSayisi;
  bool operator==(const KapaliTab&) const = default;
};
// The procedures' rows; rows without an id are dropped.
std::vector<OdenmisTab> odenmisTablarOku(const Satirlar& satirlar);
std::vector<KapaliTab> kapaliTablarOku(const Satirlar& satirlar);

template <class T>
struct Liste {
  std::vector<T> satirlar;
  bool hazir = false;
  std::optional<std::string> hata;
};
// Closed in [baslangicUtc, bitisUtc).
Liste<OdenmisTab> useOdemelerListesi(ui::Ctx& c, const std::string& isletmeId, const std::string& baslangicUtc,
                                     const std::string& bitisUtc);
Liste<KapaliTab> useClosedTabs(ui::Ctx& c, const std::string& isletmeId, const std::string& baslangicUtc,
                               const std::string& bitisUtc, bool etkin = true);

}  // namespace tabvela::data::odeme
