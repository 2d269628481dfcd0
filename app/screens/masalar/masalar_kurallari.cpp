/*
 * Plain rules for the table screen: functions that turn table, bill, call and count data into
 * texts and flags, keeping no state between calls. The search text and the opener names that get
 * displayed are trimmed first, so blanks count as absent. Guest calls pass through three stages
 * whose order matters: grouping, labelling, sorting. The guide's steps come from counts, and their
 * progress line is worked out from the finished list.
 */
#include "app/screens/masalar/masalar_kurallari.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "app/base/metin.h"
#include "app/base/para.h"
#include "app/base/utf8.h"

namespace tabvela::screens::masalar {

Doluluk alanDolulugu(const std::vector<MasaOzeti>& masalar, const std::optional<std::string>& alanId,
                     std::string_view benimId, bool tumMasalariGor) {
  Doluluk d;
  for (const auto& m : masalar) {
    // Two empty optionals compare equal, so an empty alanId selects the tables without an area,
    // not all tables.
    if (m.alanId != alanId) continue;
    ++d.toplam;
    // An open table without an opener equals no member id, so it counts only when tumMasalariGor
    // is set.
    if (m.acik && (tumMasalariGor || m.acanUser == std::optional<std::string>(std::string(benimId)))) ++d.dolu;
  }
  return d;
}

bool aramaEslesir(std::string_view arama, std::string_view masaAd, const std::optional<std::string>& acanAd) {
  const std::string q = base::trKucuk(base::kirp(arama));
  if (q.empty()) return true;
  if (base::trKucuk(masaAd).find(q) != std::string::npos) return true;
  // Without acanAd only the table name is searched, so a caller keeps an opener's name out of the
  // search by passing none.
  return acanAd && base::trKucuk(*acanAd).find(q) != std::string::npos;
}

SahipIsareti sahipIsareti(const std::optional<std::string>& acanUser, const std::optional<std::string>& acanAd,
                          std::string_view benimId, bool tumMasalariGor) {
  if (acanUser && *acanUser == benimId) return {true, "", false};
  std::string harf = "•";
  if (acanAd) {
    const auto ad = base::kirp(*acanAd);
    if (!ad.empty()) {
      size_t i = 0;
      std::string ilk;
      // Reads one whole code point instead of one byte, so a multi-byte first letter such as "ş"
      // is not cut in half.
      base::utf8Yaz(ilk, base::utf8Oku(ad, i));
      harf = base::trBuyuk(ilk);
    }
  }
  return {false, harf, tumMasalariGor};
}

KartTutari kartTutari(MasaDurumu d, const AcikMasa& m) {
  const base::ParaBicim kurussuz{.kurussuz = true};
  // Locked is decided before any amount is formatted, so a locked card's text never carries the
  // bill's figures.
  if (d == MasaDurumu::Kilitli) return {"Durum", "Dolu"};
  if (d == MasaDurumu::Kismi) return {"Kalan Tutar", base::formatKurus(m.kalan(), kurussuz) + " kaldı"};
  return {"Tutar", base::formatKurus(m.net(), kurussuz)};
}

std::string ustHap(MasaDurumu d, const std::optional<std::string>& acanAd, std::string_view sureMetni) {
  if (d == MasaDurumu::Bos) return "Boş";
  if (d == MasaDurumu::Kilitli) {
    if (acanAd && !base::kirp(*acanAd).empty()) return std::string(base::kirp(*acanAd));
    return "Başka personel";
  }
  if (d == MasaDurumu::Kritik) return std::string(sureMetni) + "!";
  return std::string(sureMetni);
}

std::vector<CagriGrubu> cagriGruplari(const std::vector<Cagri>& cagrilar, const std::vector<MasaOzeti>& masalar) {
  std::vector<CagriGrubu> o;
  // Runs parallel to o: entry i holds the reasons seen for group i, so both grow together. Any
  // sebep other than "hesap" counts as garson.
  std::vector<std::pair<bool, bool>> sebepler;  // hesap, garson
  for (const auto& c : cagrilar) {
    // Calls without a table compare equal here and share one group.
    auto it = std::find_if(o.begin(), o.end(), [&](const CagriGrubu& g) { return g.tableId == c.tableId; });
    size_t i;
    if (it == o.end()) {
      o.push_back({c.tableId, {}, "", c.createdAt});
      sebepler.push_back({false, false});
      i = o.size() - 1;
    } else {
      i = static_cast<size_t>(it - o.begin());
    }
    o[i].idler.push_back(c.id);
    // This is a text comparison, which follows time only while all createdAt values share one
    // fixed-width, year-first format.
    if (c.createdAt < o[i].enEski) o[i].enEski = c.createdAt;
    (c.sebep == "hesap" ? sebepler[i].first : sebepler[i].second) = true;
  }
  for (size_t i = 0; i < o.size(); ++i) {
    std::string ad = "Masa";
    for (const auto& m : masalar)
      if (o[i].tableId && m.id == *o[i].tableId) ad = m.ad;
    const auto [hesap, garson] = sebepler[i];
    o[i].metin = ad + " · " + (hesap && garson ? "hesap + garson" : hesap ? "hesap istiyor" : "garson çağırıyor");
    if (o[i].idler.size() > 1) o[i].metin += " (×" + std::to_string(o[i].idler.size()) + ")";
  }
  // Sorting has to wait until the labels are built, because sebepler is not reordered with o.
  // Groups with equal times keep the order in which they first appeared.
  std::stable_sort(o.begin(), o.end(), [](const CagriGrubu& a, const CagriGrubu& b) { return a.enEski < b.enEski; });
  return o;
}

std::vector<RehberAdimi> rehberAdimlari(const RehberSayilari& s) {
  return {
      {"İşletmeni oluştur", "Tamamlandı", true, ""},
      {"İlk tabvelanı aç", "Boş bir masaya dokun, “Tabvela Aç” de", s.tabvela > 0, ""},
      {"İlk siparişini gir", "Tabvelada ürüne dokun", s.kalem > 0, ""},
      {"İlk ödemeyi al", "Tabvelayı “Hesabı Öde / Kapat” ile kapat", s.odeme > 0, ""},
      {"Ekibine personel ekle", "Ayarlar → Kullanıcılar", s.uye > 1, "/ayarlar/kullanicilar"},
  };
}

std::string rehberIlerleme(const std::vector<RehberAdimi>& a) {
  const auto k = std::count_if(a.begin(), a.end(), [](const RehberAdimi& x) { return x.tamam; });
  const auto n = static_cast<int64_t>(a.size());
  // An empty list gives 0 instead of dividing by zero. Two of three steps give 66.67, shown as 67.
  const auto p = n ? static_cast<int64_t>(std::lround(100.0 * static_cast<double>(k) / static_cast<double>(n))) : 0;
  return "Tamamlanan " + std::to_string(k) + "/" + std::to_string(n) + " · %" + std::to_string(p);
}

}  // namespace tabvela::screens::masalar
