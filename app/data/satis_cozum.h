// The sale resolver: which VAT rate, production station and production centre
// a product's line carries when it is sold today. Pure computation over the
// rows of the tax, accounting-group and centre tables.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/base/saat.h"

namespace tabvela::data {

inline constexpr int64_t VARSAYILAN_KDV = 10;  // percent, when a product names none
inline constexpr int64_t GENEL_KDV = 20;       // every rate under a general licence

struct MerkezBag {
  std::string merkezId;
  bool ikincil = false;  // secondary centre
};

struct CozumMerkez {
  std::string id, ad;
  std::optional<std::string> renk;
};

// The product fields the resolver reads.
struct CozumUrun {
  std::string id;
  std::optional<std::string> prepStation;
  std::optional<int64_t> kdvOrani;
  std::optional<std::string> muhasebeGrupId;
  std::optional<std::string> vergiProfiliId;
  bool hazirlikGerekmez = false;
};

struct VergiKaynagi {
  std::map<std::string, int64_t> profilOran;      // tax profile → rate in force today
  std::map<std::string, std::string> grupProfil;  // accounting group → tax profile
  std::string ruhsat = "indirimli";               // 'genel' or 'indirimli'
};

struct MerkezKaynagi {
  std::map<std::string, std::vector<MerkezBag>> urunBag;  // product → links, stored order
  std::map<std::string, std::vector<MerkezBag>> grupBag;  // accounting group → links
  std::map<std::string, CozumMerkez> merkezler;
};

struct SatisCozumKaynagi {
  VergiKaynagi vergi;
  MerkezKaynagi merkez;
  std::map<std::string, CozumUrun> urunler;
};

struct SatisCozumu {
  int64_t kdvOrani;
  std::string prepStation;
  std::optional<std::string> merkezId;
};

struct VergiProfiliSatiri {
  std::string id;
  std::optional<int64_t> oran;
};

struct VergiKuraliSatiri {
  std::string profilId;
  int64_t sira = 0;
  int64_t oran = 0;
  std::optional<std::string> baslangic, bitis;  // UTC or ISO text; the date part counts
};

struct Ruhsat {
  std::string tur;  // 'genel' or 'indirimli'
  bool beyanli;     // false when the business declared neither
};

Ruhsat ruhsatCoz(const std::optional<std::string>& ruhsatTuru);
std::string bugunGun(base::ZamanMs t = base::simdi());

// Each profile's rate in force on `gun` (YYYY-MM-DD): the applying dated rule
// of lowest `sira` (the later start among equals), else the first undated
// rule, else the profile's own rate.
std::map<std::string, int64_t> profilOranlariCoz(const std::vector<VergiProfiliSatiri>& profiller,
                                                 const std::vector<VergiKuraliSatiri>& kurallar,
                                                 const std::string& gun);

struct GrupProfilSatiri {
  std::string id;
  std::optional<std::string> vergiProfiliId;
};
struct MerkezBagSatiri {
  std::string sahipId;  // product or accounting group
  std::string merkezId;
  bool ikincil = false;
};

VergiKaynagi vergiKaynagiKur(std::map<std::string, int64_t> profilOran, const std::vector<GrupProfilSatiri>& gruplar,
                             const std::string& ruhsat);
MerkezKaynagi merkezKaynagiKur(const std::vector<MerkezBagSatiri>& urunBaglari,
                               const std::vector<MerkezBagSatiri>& grupBaglari,
                               const std::vector<CozumMerkez>& merkezler);
SatisCozumKaynagi bosCozumKaynak();

int64_t vergiOraniCoz(const CozumUrun& u, const VergiKaynagi& v);
std::string prepStationCoz(const CozumUrun& u);
std::vector<std::string> urunMerkezleriCoz(const CozumUrun& u, const MerkezKaynagi& m);
std::optional<std::string> birincilMerkezCoz(const CozumUrun& u, const MerkezKaynagi& m);

SatisCozumu satisCozumle(const CozumUrun& u, const SatisCozumKaynagi& k);
// The product as the source knows it, its missing station and rate taken from
// `yedek`; a product the source does not know resolves as `yedek` itself.
SatisCozumu satisCozumleId(const std::string& urunId, const CozumUrun& yedek, const SatisCozumKaynagi& k);

struct MerkezEtiketi {
  std::string metin;
  bool eslesti;
  std::optional<std::string> renk;
};
MerkezEtiketi urunMerkezEtiketi(const CozumUrun& u, const SatisCozumKaynagi& k);
std::vector<CozumUrun> merkezsizUrunler(const std::vector<CozumUrun>& urunler, const SatisCozumKaynagi& k);

// Lines of one centre's snapshot: all lines without a centre id; otherwise
// the lines of that centre plus the centre-less lines `yedekTest` accepts.
template <class Kalem>
std::vector<Kalem> merkezSnapshotSuzgeci(const std::vector<Kalem>& kalemler, const std::optional<std::string>& merkezId,
                                         const std::function<bool(const Kalem&)>& yedekTest) {
  if (!merkezId) return kalemler;
  std::vector<Kalem> o;
  for (const auto& k : kalemler)
    if (k.merkezId ? *k.merkezId == *merkezId : (yedekTest && yedekTest(k))) o.push_back(k);
  return o;
}

int64_t kalemKdvOrani(std::optional<int64_t> oran);  // 10 when missing or 0
int64_t icindekiKdv(int64_t brut, int64_t oran);      // VAT inside a gross amount

}  // namespace tabvela::data
