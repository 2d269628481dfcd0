/*
 * Resolves a product to its VAT rate, preparation station and main centre from maps held in
 * memory. Row lists are first turned into those maps: tax rules collapse to one rate per profile,
 * and centre links are grouped by product or accounting group. satisCozumle then reads the maps
 * for one product, and the label and the list of products without a centre use the same centre
 * resolution, so they agree with it. The profile rates hold for the one day they were computed
 * for.
 */
#include "app/data/satis_cozum.h"

#include <cmath>

#include "app/base/para.h"
#include "app/base/tarih.h"

namespace tabvela::data {
namespace {

// The first ten characters are the date in both 2026-01-31 21:00:00 and 2026-01-31T21:00:00Z, and
// dates in this form sort correctly as text. No time zone is applied.
std::string gunKismi(const std::optional<std::string>& t) { return t ? t->substr(0, 10) : std::string(); }

}  // namespace

Ruhsat ruhsatCoz(const std::optional<std::string>& r) {
  if (r && (*r == "genel" || *r == "indirimli")) return {*r, true};
  return {"indirimli", false};
}

std::string bugunGun(base::ZamanMs t) { return base::gunAnahtari(t); }

std::map<std::string, int64_t> profilOranlariCoz(const std::vector<VergiProfiliSatiri>& profiller,
                                                 const std::vector<VergiKuraliSatiri>& kurallar,
                                                 const std::string& gun) {
  std::map<std::string, int64_t> o;
  for (const auto& p : profiller) {
    const VergiKuraliSatiri* tarihli = nullptr;
    const VergiKuraliSatiri* tarihsiz = nullptr;
    for (const auto& k : kurallar) {
      if (k.profilId != p.id) continue;
      if (!k.baslangic && !k.bitis) {
        // The first undated rule in list order is kept; its sira plays no part.
        if (!tarihsiz) tarihsiz = &k;
        continue;
      }
      // Both ends are inclusive and a missing end is open: a rule ending 2026-01-31 still applies
      // that day but not on 2026-02-01.
      if (k.baslangic && gunKismi(k.baslangic) > gun) continue;
      if (k.bitis && gunKismi(k.bitis) < gun) continue;
      // The tie-break compares the whole start text, time included. A missing start counts as
      // empty text and so loses to a given date.
      if (!tarihli || k.sira < tarihli->sira ||
          (k.sira == tarihli->sira && k.baslangic.value_or("") > tarihli->baslangic.value_or("")))
        tarihli = &k;
    }
    // A profile with no applying rule and no rate of its own gets no entry, which vergiOraniCoz
    // treats as having no profile rate.
    if (tarihli) o[p.id] = tarihli->oran;
    else if (tarihsiz) o[p.id] = tarihsiz->oran;
    else if (p.oran) o[p.id] = *p.oran;
  }
  return o;
}

VergiKaynagi vergiKaynagiKur(std::map<std::string, int64_t> profilOran, const std::vector<GrupProfilSatiri>& gruplar,
                             const std::string& ruhsat) {
  VergiKaynagi v;
  v.profilOran = std::move(profilOran);
  for (const auto& g : gruplar)
    if (g.vergiProfiliId) v.grupProfil[g.id] = *g.vergiProfiliId;
  v.ruhsat = ruhsatCoz(ruhsat).tur;
  return v;
}

MerkezKaynagi merkezKaynagiKur(const std::vector<MerkezBagSatiri>& urunBaglari,
                               const std::vector<MerkezBagSatiri>& grupBaglari,
                               const std::vector<CozumMerkez>& merkezler) {
  MerkezKaynagi m;
  for (const auto& b : urunBaglari) m.urunBag[b.sahipId].push_back({b.merkezId, b.ikincil});
  for (const auto& b : grupBaglari) m.grupBag[b.sahipId].push_back({b.merkezId, b.ikincil});
  for (const auto& c : merkezler) m.merkezler[c.id] = c;
  return m;
}

SatisCozumKaynagi bosCozumKaynak() { return {}; }

int64_t kalemKdvOrani(std::optional<int64_t> oran) { return oran && *oran != 0 ? *oran : VARSAYILAN_KDV; }

int64_t vergiOraniCoz(const CozumUrun& u, const VergiKaynagi& v) {
  // The licence decides just the fallback. A profile rate found below wins over it, so genel with
  // a profile at 10 gives 10, not 20.
  const int64_t taban = v.ruhsat == "genel" ? GENEL_KDV : kalemKdvOrani(u.kdvOrani);
  std::optional<std::string> profil = u.vergiProfiliId;
  // The group's profile is used when the product names none. A product profile without a usable
  // rate does not lead on to the group's.
  if (!profil && u.muhasebeGrupId)
    if (auto g = v.grupProfil.find(*u.muhasebeGrupId); g != v.grupProfil.end()) profil = g->second;
  if (profil)
    if (auto p = v.profilOran.find(*profil); p != v.profilOran.end() && p->second != 0) return p->second;
  return taban;
}

namespace {
// The flag or the station yok is enough on its own; a missing station is not yok.
bool hazirliksiz(const CozumUrun& u) { return u.hazirlikGerekmez || u.prepStation == "yok"; }
}  // namespace

std::string prepStationCoz(const CozumUrun& u) {
  if (hazirliksiz(u)) return "yok";
  return u.prepStation && !u.prepStation->empty() ? *u.prepStation : "mutfak";
}

std::vector<std::string> urunMerkezleriCoz(const CozumUrun& u, const MerkezKaynagi& m) {
  if (hazirliksiz(u)) return {};
  const std::vector<MerkezBag>* baglar = nullptr;
  // A product's own links replace the group's rather than add to them, even if their centres all
  // turn out to be unknown.
  if (auto b = m.urunBag.find(u.id); b != m.urunBag.end() && !b->second.empty()) baglar = &b->second;
  else if (u.muhasebeGrupId)
    if (auto g = m.grupBag.find(*u.muhasebeGrupId); g != m.grupBag.end()) baglar = &g->second;
  std::vector<std::string> o;
  if (!baglar) return o;
  // Two passes put primary links ahead of secondary ones and keep the stored order within each
  // kind. Links to centres missing from the map are dropped, which lets urunMerkezEtiketi look up
  // a returned id with at().
  for (bool ikincil : {false, true})
    for (const auto& b : *baglar)
      if (b.ikincil == ikincil && m.merkezler.count(b.merkezId)) o.push_back(b.merkezId);
  return o;
}

// Gives a secondary centre when no primary link remains.
std::optional<std::string> birincilMerkezCoz(const CozumUrun& u, const MerkezKaynagi& m) {
  auto o = urunMerkezleriCoz(u, m);
  if (o.empty()) return std::nullopt;
  return o.front();
}

SatisCozumu satisCozumle(const CozumUrun& u, const SatisCozumKaynagi& k) {
  return {vergiOraniCoz(u, k.vergi), prepStationCoz(u), birincilMerkezCoz(u, k.merkez)};
}

SatisCozumu satisCozumleId(const std::string& urunId, const CozumUrun& yedek, const SatisCozumKaynagi& k) {
  auto b = k.urunler.find(urunId);
  if (b == k.urunler.end()) return satisCozumle(yedek, k);
  CozumUrun u = b->second;
  // Works on a copy and fills just absent fields: an empty station text or a rate of 0 counts as
  // present and is kept.
  if (!u.prepStation) u.prepStation = yedek.prepStation;
  if (!u.kdvOrani) u.kdvOrani = yedek.kdvOrani;
  return satisCozumle(u, k);
}

MerkezEtiketi urunMerkezEtiketi(const CozumUrun& u, const SatisCozumKaynagi& k) {
  if (hazirliksiz(u)) return {"Hazırlık gerekmez", true, std::nullopt};
  const auto merkezler = urunMerkezleriCoz(u, k.merkez);
  if (merkezler.empty()) return {"Atanmamış", false, std::nullopt};
  const CozumMerkez& ilk = k.merkez.merkezler.at(merkezler.front());
  std::string metin = ilk.ad;
  if (merkezler.size() > 1) metin += " +" + std::to_string(merkezler.size() - 1);
  return {metin, true, ilk.renk};
}

std::vector<CozumUrun> merkezsizUrunler(const std::vector<CozumUrun>& urunler, const SatisCozumKaynagi& k) {
  std::vector<CozumUrun> o;
  for (const auto& u : urunler)
    if (!hazirliksiz(u) && urunMerkezleriCoz(u, k.merkez).empty()) o.push_back(u);
  return o;
}

// The net is rounded and the VAT is what remains, so the two add up to the gross: 11000 at 10
// percent splits into 10000 and 1000.
int64_t icindekiKdv(int64_t brut, int64_t oran) {
  return brut - base::yuvarla(static_cast<double>(brut) / (1.0 + static_cast<double>(oran) / 100.0));
}

}  // namespace tabvela::data
