// The table overview's rules beside the card states: how full each area
// looks to the member, the search, the owner mark, the card's amount and
// header pill, guest calls grouped by table, and the onboarding guide's
// steps and progress.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/screens/adisyon/masa_karti.h"

namespace tabvela::screens::masalar {

using adisyon::AcikMasa;
using adisyon::MasaDurumu;

// "{dolu}/{toplam}": the area's tables, and those with an open bill the
// member may see (every one with `tum_masalar_gor`, else the member's own).
struct Doluluk {
  int dolu = 0, toplam = 0;
  std::string metin() const { return std::to_string(dolu) + "/" + std::to_string(toplam); }
};
struct MasaOzeti {
  std::string id, ad;
  std::optional<std::string> alanId;
  std::optional<std::string> acanUser;  // the open bill's opener; none: free
  bool acik = false;                    // an open bill is on it
};
Doluluk alanDolulugu(const std::vector<MasaOzeti>& masalar, const std::optional<std::string>& alanId,
                     std::string_view benimId, bool tumMasalariGor);

// The search: the table name, or the opener's name where the member may see
// it, contains the query (Turkish lower case; an empty query passes all).
bool aramaEslesir(std::string_view arama, std::string_view masaAd, const std::optional<std::string>& acanAd);

// The owner mark of an open bill: the member's own (a green person), or the
// opener's first letter ("•" without a name), orange when the member sees
// all tables, red otherwise.
struct SahipIsareti {
  bool benim = false;
  std::string harf;
  bool turuncu = false;
};
SahipIsareti sahipIsareti(const std::optional<std::string>& acanUser, const std::optional<std::string>& acanAd,
                          std::string_view benimId, bool tumMasalariGor);

// The card's amount: the remaining amount of a part-paid bill ("Kalan
// Tutar", "{tutar} kaldı"), else the net ("Tutar"), without kuruş; a locked
// card shows "Durum" / "Dolu".
struct KartTutari {
  std::string etiket, metin;
};
KartTutari kartTutari(MasaDurumu d, const AcikMasa& m);
// The header pill: the opener's name (or "Başka personel") on a locked card,
// the time text with "!" when critical, "Boş" for a free table.
std::string ustHap(MasaDurumu d, const std::optional<std::string>& acanAd, std::string_view sureMetni);

// Guest calls of one table: "{masa} · hesap + garson" / "hesap istiyor" /
// "garson çağırıyor", with " (×{n})" for several.
struct Cagri {
  std::string id;
  std::optional<std::string> tableId;
  std::string sebep;      // 'hesap' or 'cagri'
  std::string createdAt;  // UTC text
};
struct CagriGrubu {
  std::optional<std::string> tableId;
  std::vector<std::string> idler;
  std::string metin;
  std::string enEski;  // the oldest call's time
};
// Grouped by table in the order of each table's oldest call; `masaAdi` names
// a table ("Masa" when unknown).
std::vector<CagriGrubu> cagriGruplari(const std::vector<Cagri>& cagrilar,
                                      const std::vector<MasaOzeti>& masalar);

// The onboarding guide.
struct RehberSayilari {
  int64_t tabvela = 0, kalem = 0, odeme = 0, uye = 0;
};
struct RehberAdimi {
  std::string baslik, ipucu;
  bool tamam = false;
  std::string hedef;  // a route the row opens, or none
};
std::vector<RehberAdimi> rehberAdimlari(const RehberSayilari& s);
// "Tamamlanan {k}/{n} · %{p}" with p = round(k / n × 100).
std::string rehberIlerleme(const std::vector<RehberAdimi>& a);
// The device storage key of "Gizle", before the business id.
inline constexpr const char* REHBER_GIZLI_ONEKI = "tabvela.rehber_gizli_";

}  // namespace tabvela::screens::masalar
