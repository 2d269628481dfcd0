// The sales reports' backend reads: closed bills, VAT rows, payments, the
// breakdowns by group, statistics value and hall, and the best sellers,
// each over a half-open window of local-form UTC texts, polled as reports
// are (20 s). The backend refuses members without the report permission;
// a reversed or over-long window reads nothing. Day parts are read locally.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/base/rapor/satis_hesabi.h"
#include "app/data/kanca/sorgu_kancasi.h"
#include "app/data/yerel/deger.h"
#include "app/ui/bilesen.h"

namespace tabvela::data::rapor {

template <class T>
struct RaporListesi {
  std::vector<T> satirlar;
  bool hazir = false;
  std::optional<std::string> hata;
};

struct OdemeSatiri {
  std::string yontem;
  int64_t toplam = 0, adet = 0;
  bool operator==(const OdemeSatiri&) const = default;
};
// One row of a breakdown; the counts the procedure does not give stay empty.
struct KirilimSatiri {
  std::string etiket;
  int64_t tutar = 0;
  std::optional<double> adet;
  std::optional<int64_t> tabvela, kisi;
  bool operator==(const KirilimSatiri&) const = default;
};
struct UrunSatiri {
  std::string urunAd;
  int64_t tutar = 0;
  double adet = 0;
  bool operator==(const UrunSatiri&) const = default;
};

// The rows as the procedures answer them (tests read them the same way).
std::vector<tabvela::rapor::SatisTabvelasi> kapaliTabvelalarOku(const Satirlar& s);
std::vector<tabvela::rapor::KdvSatiri> kdvSatirlariOku(const Satirlar& s);
std::vector<OdemeSatiri> odemeSatirlariOku(const Satirlar& s);
std::vector<KirilimSatiri> kirilimSatirlariOku(const Satirlar& s);
std::vector<UrunSatiri> urunSatirlariOku(const Satirlar& s);

struct RaporPenceresi {
  std::string isletme, bas, bit;  // bas/bit: local-form UTC text
  bool etkin = true;
};
RaporListesi<tabvela::rapor::SatisTabvelasi> useClosedTabsInRange(ui::Ctx& c, const RaporPenceresi& p);
RaporListesi<tabvela::rapor::KdvSatiri> useKdvOzet(ui::Ctx& c, const RaporPenceresi& p);
RaporListesi<OdemeSatiri> useDayPayments(ui::Ctx& c, const RaporPenceresi& p);
RaporListesi<int64_t> useClosedTabsPaymentTotal(ui::Ctx& c, const RaporPenceresi& p);
RaporListesi<UrunSatiri> useTopSoldProducts(ui::Ctx& c, const RaporPenceresi& p);
RaporListesi<KirilimSatiri> useMuhasebeGrupSatis(ui::Ctx& c, const RaporPenceresi& p);
RaporListesi<KirilimSatiri> useSalonSatis(ui::Ctx& c, const RaporPenceresi& p);
// Not called without a category.
RaporListesi<KirilimSatiri> useIstatistikSatis(ui::Ctx& c, const RaporPenceresi& p, const std::string& kategoriId);

}  // namespace tabvela::data::rapor
