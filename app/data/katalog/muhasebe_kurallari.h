// Rules of the accounting groups and of the licence class over them: name
// uniqueness, what a deletion must refuse, and which groups and products
// still sell below the general licence's 20 %.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tabvela::data::katalog {

// The trimmed name in Turkish lower case.
std::string adAnahtari(std::string_view ad);

struct AdliKayit {
  std::string id, ad;
};
// True when the name's key is not empty and another record (id other than
// `kendiId`) has the same key.
bool adCakisiyor(std::string_view ad, const std::vector<AdliKayit>& kayitlar, std::string_view kendiId);

// The refusal of a group deletion ("" when the group may go): a group with
// products (any kind, archived ones included) cannot be deleted. The
// editor's text leaves out the hint to passivate instead (`listeden` false).
std::string grupSilmeEngeli(const std::string& ad, int64_t urunSayisi, bool listeden);

inline constexpr const char* BAR_RUHSATI_PROFILI = "Bar Ruhsatı %20";

// Under the general licence: the groups (id order kept) whose profile's own
// rate is below 20; a group without profile is not listed.
struct GrupProfili {
  std::string id, ad;
  std::optional<std::string> vergiProfiliId;
};
std::vector<GrupProfili> yirmininAltindakiGruplar(const std::vector<GrupProfili>& gruplar,
                                                  const std::map<std::string, int64_t>& profilOranlari);
// The products whose own profile's rate is below 20: product id → profile id.
std::vector<std::pair<std::string, std::string>> yirmininAltindakiUrunler(
    const std::vector<std::pair<std::string, std::string>>& urunProfilleri, const std::map<std::string, int64_t>& profilOranlari);
// The profile to bind those groups to: the one of rate 20 named exactly
// "Bar Ruhsatı %20", when there is one.
struct ProfilOzeti {
  std::string id, ad;
  int64_t oran = 0;
};
std::optional<std::string> barRuhsatiProfili(const std::vector<ProfilOzeti>& profiller);

}  // namespace tabvela::data::katalog
