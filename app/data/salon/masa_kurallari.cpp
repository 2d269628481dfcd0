/*
 * Decides which table names count as equal within an area, and plans a bulk add from the typed
 * form. Every name comparison goes through masaAdAnahtari, so the single check and the bulk add
 * agree. topluPlan gives the names to add and the number skipped, and topluOnizleme turns that
 * plan into text.
 */
#include "app/data/salon/masa_kurallari.h"

#include <algorithm>
#include <set>

#include "app/base/metin.h"

namespace tabvela::data::salon {

std::string masaAdAnahtari(std::string_view ad) { return base::trKucuk(base::kirp(ad)); }

bool adKullanimda(const std::vector<MasaOzeti>& masalar, const std::optional<std::string>& alanId,
                  std::string_view ad, std::string_view haricId) {
  const std::string k = masaAdAnahtari(ad);
  // A blank name is never reported as in use; callers reject it separately if they need to.
  if (k.empty()) return false;
  return std::any_of(masalar.begin(), masalar.end(), [&](const MasaOzeti& m) {
    return m.id != haricId && m.alanId == alanId && masaAdAnahtari(m.ad) == k;
  });
}

namespace {
int64_t sayiOku(std::string_view s, int64_t bos) {
  s = base::kirp(s);
  // At most nine digits keeps stoll within range, and a sign or letter gives the fallback, so "-5"
  // counts as unreadable.
  if (s.empty() || s.size() > 9 || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return bos;
  return std::stoll(std::string(s));
}
}  // namespace

TopluPlan topluPlan(const TopluEkleme& f, const std::vector<MasaOzeti>& masalar, const std::optional<std::string>& alanId) {
  const int64_t bas = std::max<int64_t>(1, sayiOku(f.baslangic, 1));
  const int64_t adet = std::clamp<int64_t>(sayiOku(f.adet, 0), 0, TOPLU_EN_COK);
  std::set<std::string> var;
  for (const auto& m : masalar)
    if (m.alanId == alanId) var.insert(masaAdAnahtari(m.ad));
  const std::string onek(base::kirp(f.onek));
  TopluPlan p;
  for (int64_t i = 0; i < adet; ++i) {
    // The outer trim removes the leading space when the prefix is empty.
    const std::string ad(base::kirp(onek + " " + std::to_string(bas + i)));
    // Skipped numbers are not made up for: ten asked with one taken adds nine.
    if (!var.insert(masaAdAnahtari(ad)).second) {
      ++p.atlanan;
      continue;
    }
    p.eklenecek.push_back(ad);
  }
  return p;
}

TopluOnizleme topluOnizleme(const TopluPlan& p) {
  TopluOnizleme o;
  const auto& a = p.eklenecek;
  o.baslik = a.empty() ? "Eklenecek masa yok" : std::to_string(a.size()) + " masa eklenecek";
  for (size_t i = 0; i < a.size() && i < 3; ++i) o.adlar += (i ? ", " : "") + a[i];
  if (a.size() > 3) o.adlar += " … " + a.back();
  if (p.atlanan) o.atlanan = std::to_string(p.atlanan) + " tanesi zaten var, atlanacak.";
  return o;
}

std::string ucHane(std::string_view yazilan) {
  std::string o;
  for (char c : yazilan)
    if (c >= '0' && c <= '9' && o.size() < 3) o += c;
  return o;
}

}  // namespace tabvela::data::salon
