// The floor table and the bill as the screens read them: the columns of the
// tables read (TABLES) and of the bill read (TAB) as typed fields, each as
// `Satir::metin` or `Satir::sayi` reads it, so a misspelt column does not
// compile; a test holds the fields to the reads.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/data/tanim/tipli_satir.h"
#include "app/data/yerel/deger.h"

namespace tabvela::data::adisyon {

struct Masa {
  std::optional<std::string> id, ad, areaId, sekil, doku, sandalyeStili;
  std::optional<int64_t> kapasite, sira, x, y, en, boy, rotasyon;
  static const std::vector<tanim::Alan<Masa>>& alanlar();
};
// The rows of useTables, in their order.
std::vector<Masa> useTablesSonucu(const Satirlar& satirlar);

// A bill. The row of useOpenTabForTable gives a part of these columns; the
// others read as none there.
struct Tab {
  std::optional<std::string> id, businessId, tableId, durum, iskontoTip, iskontoIndirimId, musteriAd, not_,
      siparisNo, tip, musteriTel, adres, acanUser, orderProfiliId, grupId, faturaTalebi, okcOdemePlani, musteriId;
  std::optional<int64_t> iskontoDeger, kisiSayisi, okcBahsis;
  static const std::vector<tanim::Alan<Tab>>& alanlar();
};
// The bill of useTab (or of useOpenTabForTable); none while there is no row.
std::optional<Tab> useTabSonucu(const Satirlar& satirlar);

}  // namespace tabvela::data::adisyon
