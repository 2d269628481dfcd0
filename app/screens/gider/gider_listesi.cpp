/*
 * Turns raw expense rows into GiderSatiri records and derives from them display names, sort order,
 * group shares, totals and CSV rows. giderSatiri comes first, and the other functions work on its
 * records without shared state. Sorting and export go through the same name functions, so they
 * agree on fallbacks such as "Diğer". sirala reorders its vector in place, while the others leave
 * their input alone.
 */
#include "app/screens/gider/gider_listesi.h"

#include <algorithm>
#include <cmath>

#include "app/base/metin.h"
#include "app/base/para.h"
#include "app/base/tarih.h"

namespace tabvela::screens::gider {

std::string odemeAdi(const std::optional<std::string>& id) {
  for (const auto& o : ODEME_TIPLERI)
    if (id && o.id == *id) return std::string(o.ad);
  return "Diğer";
}

bool nakitMi(const std::optional<std::string>& id) { return id && *id == "nakit"; }

// Id, amount and times fall back to empty or 0, while the other fields stay optional so that the
// name functions can tell a missing value and choose a fallback.
GiderSatiri giderSatiri(const data::Satir& r) {
  GiderSatiri g;
  g.id = r.metin("id").value_or("");
  g.tutar = r.sayi("tutar").value_or(0);
  g.odemeTipi = r.metin("odeme_tipi");
  g.aciklama = r.metin("aciklama");
  g.girenUser = r.metin("giren_user");
  g.giderTipiId = r.metin("gider_tipi_id");
  g.tipAd = r.metin("tip_ad");
  g.grupId = r.metin("grup_id");
  g.grupAd = r.metin("grup_ad");
  g.grupKod = r.metin("grup_kod");
  g.kasaHareketId = r.metin("kasa_hareket_id");
  g.giderAt = r.metin("gider_at").value_or("");
  g.createdAt = r.metin("created_at").value_or("");
  return g;
}

namespace {
// Text made only of blanks counts as missing. The callers still return the stored text untrimmed.
bool dolu(const std::optional<std::string>& s) { return s && !base::kirp(*s).empty(); }
// Stored times in either form compare as instants.
int64_t an(const std::string& utc) { return base::utcMetinDate(utc).value_or(0); }
}  // namespace

std::string giderAdi(const GiderSatiri& g) {
  if (dolu(g.tipAd)) return *g.tipAd;
  if (dolu(g.grupAd)) return *g.grupAd;
  return "Diğer";
}

std::string grupAdi(const GiderSatiri& g) { return dolu(g.grupAd) ? *g.grupAd : "Diğer"; }

std::string kullaniciAdi(const GiderSatiri& g, const std::map<std::string, std::string>& adlar) {
  if (!g.girenUser) return "—";
  const auto it = adlar.find(*g.girenUser);
  return it == adlar.end() || base::kirp(it->second).empty() ? "—" : it->second;
}

// Clicking the active column flips its direction. A new column starts descending for amounts and
// dates, largest or latest first, and ascending for text.
Siralama siralamaDegistir(Siralama s, Kolon k) {
  if (s.kolon == k) return {k, !s.azalan};
  return {k, k == Kolon::tutar || k == Kolon::tarih || k == Kolon::eklenme};
}

std::string_view siraIsareti(Siralama s, Kolon k) {
  if (s.kolon != k) return "⇅";
  return s.azalan ? "▼" : "▲";
}

void sirala(std::vector<GiderSatiri>& satirlar, Siralama s, const std::map<std::string, std::string>& adlar) {
  const auto kars = [&](const GiderSatiri& a, const GiderSatiri& b) -> int {
    switch (s.kolon) {
      case Kolon::tip: return base::trKarsilastir(giderAdi(a), giderAdi(b));
      case Kolon::kullanici: return base::trKarsilastir(kullaniciAdi(a, adlar), kullaniciAdi(b, adlar));
      case Kolon::odeme: return base::trKarsilastir(odemeAdi(a.odemeTipi), odemeAdi(b.odemeTipi));
      // The second comparison yields 0 or 1, so the result is -1, 0 or 1 without a subtraction
      // that could overflow.
      case Kolon::tutar: return a.tutar < b.tutar ? -1 : a.tutar > b.tutar;
      case Kolon::tarih: {
        const auto x = an(a.giderAt), y = an(b.giderAt);
        return x < y ? -1 : x > y;
      }
      case Kolon::eklenme: {
        const auto x = an(a.createdAt), y = an(b.createdAt);
        return x < y ? -1 : x > y;
      }
    }
    return 0;
  };
  // Descending order tests k > 0 instead of reversing the result, so equal rows keep their earlier
  // order in both directions.
  std::stable_sort(satirlar.begin(), satirlar.end(), [&](const GiderSatiri& a, const GiderSatiri& b) {
    const int k = kars(a, b);
    return s.azalan ? k > 0 : k < 0;
  });
}

// Groups by displayed name, not by id, so expenses without a group name gather under "Diğer".
std::vector<GrupPayi> grupKirilimi(const std::vector<GiderSatiri>& satirlar) {
  std::vector<GrupPayi> v;
  int64_t toplam = 0;
  for (const auto& g : satirlar) {
    toplam += g.tutar;
    const std::string ad = grupAdi(g);
    auto it = std::find_if(v.begin(), v.end(), [&](const GrupPayi& p) { return p.ad == ad; });
    if (it == v.end()) v.push_back({ad, g.tutar});
    else it->tutar += g.tutar;
  }
  for (auto& p : v) {
    // Each share is rounded on its own, so three equal groups show 33 each and add up to 99. A
    // total of zero or less gives 0.
    p.yuzde = toplam > 0 ? static_cast<int>(std::lround(static_cast<double>(p.tutar) * 100.0 / static_cast<double>(toplam))) : 0;
    // The bar never drops below 2, so a group with 0.1 percent, rounded to 0, still stays visible.
    p.cubuk = std::max(p.yuzde, 2);
  }
  std::stable_sort(v.begin(), v.end(), [](const GrupPayi& a, const GrupPayi& b) { return a.tutar > b.tutar; });
  return v;
}

Toplamlar toplamlar(const std::vector<GiderSatiri>& satirlar) {
  Toplamlar t;
  for (const auto& g : satirlar) {
    t.toplam += g.tutar;
    if (nakitMi(g.odemeTipi)) t.nakit += g.tutar;
  }
  return t;
}

std::vector<base::CsvSatir> giderCsv(const std::vector<GiderSatiri>& satirlar, const std::map<std::string, std::string>& adlar) {
  std::vector<base::CsvSatir> v{{"Gider tipi", "Grup", "Gider tarihi", "Eklenme", "Kullanıcı", "Ödeme tipi", "Tutar", "Açıklama"}};
  for (const auto& g : satirlar)
    v.push_back({giderAdi(g), grupAdi(g), base::tarihSaatTam(g.giderAt), base::tarihSaatTam(g.createdAt),
                 kullaniciAdi(g, adlar), odemeAdi(g.odemeTipi), base::tlMetin(g.tutar), g.aciklama.value_or("")});
  // The total sits in the seventh column, under "Tutar", and the row is written even for an empty
  // list.
  v.push_back({"Toplam", "", "", "", "", "", base::tlMetin(toplamlar(satirlar).toplam), ""});
  return v;
}

}  // namespace tabvela::screens::gider
