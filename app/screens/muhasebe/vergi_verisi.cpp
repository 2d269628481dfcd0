/*
 * Turns the raw rows of profiles, rates, rules and groups into one VergiVerisi. vergiVerisi fills
 * it in a fixed order: rates first, because each rule looks up its rate there, then rules, then
 * profiles, whose rate for today is worked out from those rules. The const methods only copy,
 * filter or search the finished vectors.
 */
#include "app/screens/muhasebe/vergi_verisi.h"

namespace tabvela::screens::muhasebe {
namespace {
std::string alan(const data::Satir& s, const char* k) { return s.metin(k).value_or(""); }
}  // namespace

std::vector<data::VergiKuraliSatiri> VergiVerisi::kuralSatirlari() const {
  std::vector<data::VergiKuraliSatiri> o;
  for (const auto& k : kurallar) o.push_back({k.profilId, k.sira, k.oran, k.baslangic, k.bitis});
  return o;
}

// A rule with neither date is left out of this list, though kuralSatirlari still passes it on.
std::vector<VergiKurali> VergiVerisi::profilKurallari(const std::string& profilId) const {
  std::vector<VergiKurali> o;
  for (const auto& k : kurallar)
    if (k.profilId == profilId && (k.baslangic || k.bitis)) o.push_back(k);
  return o;
}

// The pointer leads into oranlar, so it is valid only while that vector lives unchanged.
const VergiOrani* VergiVerisi::oran(const std::string& id) const {
  for (const auto& o : oranlar)
    if (o.id == id) return &o;
  return nullptr;
}

VergiVerisi vergiVerisi(const data::Satirlar& profiller, const data::Satirlar& oranlar, const data::Satirlar& kurallar,
                        const data::Satirlar& gruplar, const std::string& bugun) {
  VergiVerisi v;
  v.bugun = bugun;
  for (const auto& o : oranlar)
    v.oranlar.push_back({alan(o, "id"), alan(o, "kod"), alan(o, "ad"), alan(o, "muhasebe_hesap_kodu"), o.sayi("oran").value_or(0)});
  // A rule whose rate row is gone gives no rate: it is left out, as the sale resolver's join does.
  for (const auto& k : kurallar)
    if (const auto* o = v.oran(alan(k, "oran_id")))
      v.kurallar.push_back({alan(k, "id"), alan(k, "profil_id"), o->id, alan(k, "kaynak"), k.metin("baslangic"), k.metin("bitis"),
                            k.sayi("sira").value_or(0), o->oran});
  std::vector<data::VergiProfiliSatiri> satirlar;
  for (const auto& p : profiller) satirlar.push_back({alan(p, "id"), p.sayi("oran")});
  const auto bugunku = data::profilOranlariCoz(satirlar, v.kuralSatirlari(), bugun);
  for (const auto& p : profiller) {
    // bugun starts at 0 and keeps it when the resolver returns no entry for the profile.
    VergiProfili vp{alan(p, "id"), alan(p, "ad"), alan(p, "aciklama"), p.sayi("oran").value_or(0), 0, {}};
    if (const auto it = bugunku.find(vp.id); it != bugunku.end()) vp.bugun = it->second;
    for (const auto& g : gruplar)
      if (g.metin("vergi_profili_id") == vp.id) vp.gruplar.push_back(alan(g, "ad"));
    v.profiller.push_back(std::move(vp));
  }
  return v;
}

}  // namespace tabvela::screens::muhasebe
