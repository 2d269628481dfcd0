/*
 * Splits closed bills into groups, hours, half-hour cells and day buckets in one pass over the
 * list per report. Amounts come from tabvelaTutari, and bills with iadeOf set add nothing to any
 * split. Those that need a time also skip bills without kapandi and place the rest by local time,
 * except gunKovalari, which counts from its window's start. filtrele narrows the list beforehand
 * for a caller and keeps iadeOf bills, which olcu then measures as 0.
 */
#include "app/base/rapor/kirilim.h"

#include <algorithm>
#include <map>

#include "app/base/gun_dilimi.h"
#include "app/base/para.h"
#include "app/base/tarih.h"

namespace tabvela::rapor {
namespace {

void ekle(Grup& g, const SatisTabvelasi& t) {
  g.tutar += tabvelaTutari(t).tutar;
  ++g.tabvela;
  // A missing or non-positive head count adds no guests, but the bill still counts in tabvela and
  // tutar.
  if (t.kisiSayisi && *t.kisiSayisi > 0) g.kisi += *t.kisiSayisi;
}

std::vector<Grup> buyuktenKucuge(std::vector<Grup> v) {
  // Stable, so groups with equal turnover keep the order they were built in.
  std::stable_sort(v.begin(), v.end(), [](const Grup& a, const Grup& b) { return a.tutar > b.tutar; });
  return v;
}

}  // namespace

std::string_view kanalAdi(std::string_view tip) {
  if (tip == "dogrudan") return "Doğrudan satış";
  if (tip == "bar") return "Bar hesabı";
  if (tip == "gelal") return "Gel-al";
  if (tip == "paket") return "Paket";
  return "Masa";
}

std::vector<Grup> kanalKirilimi(const std::vector<SatisTabvelasi>& tabvelalar) {
  std::vector<Grup> o;
  for (const auto& t : tabvelalar) {
    if (t.iadeOf) continue;
    const std::string ad(kanalAdi(t.tip));
    // Matching on the label rather than the type puts unknown and empty types into the same group
    // as "masa".
    auto it = std::find_if(o.begin(), o.end(), [&](const Grup& g) { return g.etiket == ad; });
    if (it == o.end()) it = o.insert(o.end(), Grup{ad});
    ekle(*it, t);
  }
  return buyuktenKucuge(std::move(o));
}

std::vector<Grup> dilimKirilimi(const std::vector<SatisTabvelasi>& tabvelalar, std::vector<GunDilimi> dilimler) {
  if (dilimler.empty()) return {};
  std::stable_sort(dilimler.begin(), dilimler.end(),
                   [](const GunDilimi& a, const GunDilimi& b) { return a.baslangicDk < b.baslangicDk; });
  std::vector<Grup> o;
  // Built after the sort, one group for each part in the same order, because the loop below uses a
  // part's position as the index into o.
  for (const auto& d : dilimler) o.push_back({d.ad});
  for (const auto& t : tabvelalar) {
    if (t.iadeOf || !t.kapandi) continue;
    const auto y = base::yerelTarih(*t.kapandi);
    const int dk = y.saat * 60 + y.dakika;
    ekle(o[base::dilimBul(dilimler, dk) - dilimler.data()], t);
  }
  // Empty parts may go only now; removing them earlier would shift the indexes used above.
  std::erase_if(o, [](const Grup& g) { return g.tabvela == 0; });
  return buyuktenKucuge(std::move(o));
}

bool gunGecer(const std::set<int>& gunler, base::ZamanMs t) {
  return gunler.empty() || gunler.count(base::yerelTarih(t).haftaGunu) > 0;
}

std::vector<SaatSatiri> saatlikDagilim(const std::vector<SatisTabvelasi>& tabvelalar, const std::set<int>& gunler) {
  // The map keeps the hours ascending and holds only those that had a bill.
  std::map<int, SaatSatiri> m;
  for (const auto& t : tabvelalar) {
    if (t.iadeOf || !t.kapandi || !gunGecer(gunler, *t.kapandi)) continue;
    const int h = base::yerelTarih(*t.kapandi).saat;
    auto& s = m[h];
    s.saat = h;
    const int64_t v = tabvelaTutari(t).tutar;
    s.tutar += v;
    ++s.tabvela;
    if (t.kisiSayisi && *t.kisiSayisi > 0) {
      s.kisi += *t.kisiSayisi;
      // Holds the turnover of bills with a head count only, so that dividing it by kisi does not
      // mix in bills whose guests were not entered.
      s.kisiliTutar += v;
    }
  }
  std::vector<SaatSatiri> o;
  for (auto& [_, s] : m) o.push_back(s);
  return o;
}

IsiHaritasi isiHaritasi(const std::vector<SatisTabvelasi>& tabvelalar, const std::set<int>& gunler,
                        const Pencere& aralik) {
  IsiHaritasi o;
  std::array<std::array<int64_t, 48>, 7> toplam{};
  for (const auto& t : tabvelalar) {
    if (t.iadeOf || !t.kapandi || !gunGecer(gunler, *t.kapandi)) continue;
    const auto y = base::yerelTarih(*t.kapandi);
    // 14:45 falls in slot 29, 14:10 in slot 28.
    const int slot = 2 * y.saat + (y.dakika >= 30 ? 1 : 0);
    toplam[static_cast<size_t>(y.haftaGunu)][static_cast<size_t>(slot)] += tabvelaTutari(t).tutar;
    // -1 means no slot yet, so the first bill sets both ends. The span follows the bills, even one
    // with zero turnover.
    o.ilkSlot = o.ilkSlot < 0 ? slot : std::min(o.ilkSlot, slot);
    o.sonSlot = std::max(o.sonSlot, slot);
  }
  // How many of each weekday the range holds, stepping a day from its start
  // (bounded: the backend reads no window above 400 days).
  std::array<int, 7> sayi{};
  int adim = 0;
  // A ten-day range starting on a Monday counts Monday to Wednesday twice and the other days once.
  for (auto g = aralik.bas; g < aralik.bit && adim < 400; g += base::GUN_MS, ++adim)
    ++sayi[static_cast<size_t>(base::yerelTarih(g).haftaGunu)];
  for (size_t d = 0; d < 7; ++d)
    for (size_t s = 0; s < 48; ++s) {
      // A weekday the range does not hold has a count of 0; the minimum of 1 avoids dividing by
      // it.
      o.hucre[d][s] = base::yuvarla(static_cast<double>(toplam[d][s]) / std::max(1, sayi[d]));
      o.enBuyuk = std::max(o.enBuyuk, o.hucre[d][s]);
    }
  return o;
}

std::vector<SatisTabvelasi> filtrele(const std::vector<SatisTabvelasi>& tabvelalar, const SatisFiltresi& f) {
  std::vector<SatisTabvelasi> o;
  for (const auto& t : tabvelalar) {
    if (!t.kapandi || !gunGecer(f.gunler, *t.kapandi)) continue;
    // Unlike kanalAdi, an unknown type is compared under its own name here and does not pass as
    // "masa".
    if (!f.tipler.empty() && !f.tipler.count(t.tip.empty() ? "masa" : t.tip)) continue;
    if (!f.acanlar.empty() && !f.acanlar.count(t.acanUser.empty() ? "—" : t.acanUser)) continue;
    o.push_back(t);
  }
  return o;
}

double olcu(const SatisTabvelasi& t, bool brutSatis) {
  if (t.iadeOf) return 0;
  const auto v = tabvelaTutari(t);
  return static_cast<double>(brutSatis ? v.tutar + v.indirim + t.ikram : v.tutar);
}

std::vector<double> gunKovalari(const std::vector<SatisTabvelasi>& tabvelalar, const Pencere& p, int adimGun,
                                bool brutSatis) {
  // Rounding absorbs a clock change: a 30-day window one hour short still counts as 30 days.
  const int64_t gun = std::max<int64_t>(1, base::yuvarla(static_cast<double>(p.bit - p.bas) / base::GUN_MS));
  const int64_t adim = std::max(1, adimGun);
  // Integer ceiling: 10 days in steps of 7 give (10 + 6) / 7 = 2 buckets, the second reaching past
  // the window's end.
  std::vector<double> o(static_cast<size_t>((gun + adim - 1) / adim), 0.0);
  for (const auto& t : tabvelalar) {
    // Bills before the start must go here, since the division below truncates toward zero and
    // would put those less than a step early into bucket 0.
    if (!t.kapandi || *t.kapandi < p.bas) continue;
    const auto i = static_cast<size_t>((*t.kapandi - p.bas) / base::GUN_MS / adim);
    if (i < o.size()) o[i] += olcu(t, brutSatis);
  }
  return o;
}

}  // namespace tabvela::rapor
