/*
 * Turns local rows of production centres, routing rules, tax and products into typed structs. The
 * work comes in pairs of functions: one names the statements for a business, the other builds the
 * result from the rows they returned, and the caller runs the statements in between. Column names
 * are the contract between the two halves, so a column read in the second must be selected in the
 * first. The sale resolver's source also takes the centre rows of the first pair instead of
 * selecting them again.
 */
#include "app/data/okuma/uretim_merkezi_okuma.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/data/okuma/kapsam.h"
#include "app/data/yapilandirma/ayarlar.h"

namespace tabvela::data::okuma {
namespace {

// Accepts an integer, a real, or a text that is a number up to its last character; null, an empty
// text and "çok" give 0. The cast drops the fraction before the clamp, so 4.7 becomes 4, 25
// becomes 10 and -2 becomes 0.
int64_t ustBoslukCoz(const Deger& d) {
  double v = 0;
  if (const auto* i = std::get_if<int64_t>(&d)) v = static_cast<double>(*i);
  else if (const auto* r = std::get_if<double>(&d)) v = *r;
  else if (const auto* s = std::get_if<std::string>(&d)) {
    char* son = nullptr;
    v = std::strtod(s->c_str(), &son);
    if (s->empty() || *son != '\0') v = 0;
  }
  // strtod also parses texts such as "nan" and "inf", and casting those to an integer is undefined
  // behaviour.
  if (!std::isfinite(v)) return 0;
  return std::clamp<int64_t>(static_cast<int64_t>(v), 0, 10);
}

}  // namespace

// Each column falls back to its own default, so one unreadable value does not reset the other
// settings of the centre. An empty row therefore compares equal to MERKEZ_BILET_VARSAYILAN.
MerkezBiletAyar merkezBiletAyarCoz(const Satir& m) {
  const MerkezBiletAyar& v = MERKEZ_BILET_VARSAYILAN;
  MerkezBiletAyar o;
  o.kapaliProfiller = kapaliProfillerCoz(m["kapali_siparis_profilleri"]);
  o.biletSiparis = bayrakCoz(m["bilet_siparis"], v.biletSiparis);
  o.biletKurs = bayrakCoz(m["bilet_kurs"], v.biletKurs);
  o.biletTransfer = bayrakCoz(m["bilet_transfer"], v.biletTransfer);
  o.ustBosluk = ustBoslukCoz(m["ust_bosluk"]);
  const std::string boy = metinVeyaBos(m, "yazi_boyu");
  // A size other than these two, such as "dev", becomes the default "orta", which is why "orta"
  // needs no test of its own.
  o.yaziBoyu = boy == "kucuk" || boy == "buyuk" ? boy : v.yaziBoyu;
  o.kursaGoreSirala = bayrakCoz(m["kaba_gore_sirala"], v.kursaGoreSirala);
  o.skuBas = bayrakCoz(m["sku_bas"], v.skuBas);
  o.kalemBasinaBilet = bayrakCoz(m["kalem_basina_bilet"], v.kalemBasinaBilet);
  o.kalinCizgi = bayrakCoz(m["kalin_cizgi"], v.kalinCizgi);
  o.cekmeceAc = bayrakCoz(m["cekmece_ac"], v.cekmeceAc);
  o.teslimatBilgisi = bayrakCoz(m["teslimat_bilgisi"], v.teslimatBilgisi);
  return o;
}

// The two statements are returned in the field order of UretimMerkezleriSorgulari. The centre
// order is settled here by ORDER BY; the rules have none, so nothing may rely on their order.
UretimMerkezleriSorgulari useUretimMerkezleriSorgulari(std::string_view isletmeId) {
  return {
      kapsamli("SELECT id, ad, sira, renk, yazdirma_profili_id, tum_kalemler, kapali_siparis_profilleri,"
               " bilet_siparis, bilet_kurs, bilet_transfer, ust_bosluk, yazi_boyu, kaba_gore_sirala, sku_bas,"
               " kalem_basina_bilet, kalin_cizgi, cekmece_ac, teslimat_bilgisi FROM uretim_merkezleri"
               " WHERE business_id = ? AND deleted_at IS NULL ORDER BY sira, ad",
               isletmeId),
      kapsamli("SELECT id, merkez_id, kapsam, hedef_id, hedef_kod FROM uretim_merkezi_kural"
               " WHERE business_id = ? AND deleted_at IS NULL",
               isletmeId),
  };
}

// Keeps the rows in the order given and does not sort again. The structs are filled by position,
// so a field added in the middle of UretimMerkezi or MerkezKurali must be added here at the same
// place.
UretimMerkezleri useUretimMerkezleriSonucu(const Satirlar& merkezler, const Satirlar& kurallar, bool yukleniyor) {
  UretimMerkezleri o;
  o.yukleniyor = yukleniyor;
  for (const auto& m : merkezler)
    o.merkezler.push_back({metinVeyaBos(m, "id"), metinVeyaBos(m, "ad"), m.sayi("sira").value_or(0), m.metin("renk"),
                           m.metin("yazdirma_profili_id"), bayrakCoz(m["tum_kalemler"], false),
                           merkezBiletAyarCoz(m)});
  for (const auto& k : kurallar)
    o.kurallar.push_back({metinVeyaBos(k, "id"), metinVeyaBos(k, "merkez_id"), metinVeyaBos(k, "kapsam"),
                          k.metin("hedef_id"), k.metin("hedef_kod")});
  return o;
}

// A macro rather than a constant, because adjacent string literals join only at compile time. The
// joined statement spells the filter out, since an unqualified business_id would be ambiguous
// between its two tables.
#define KAPSAM " WHERE business_id = ? AND deleted_at IS NULL"

// The list follows the field order of SatisCozumleyiciSorgulari; all the fields have the same
// type, so a swapped pair would still compile and feed rows to the wrong reader.
SatisCozumleyiciSorgulari useSatisCozumleyiciSorgulari(std::string_view isletmeId) {
  return {
      kapsamli("SELECT id, oran FROM vergi_profilleri" KAPSAM, isletmeId),
      // A rule whose rate was deleted no longer applies.
      kapsamli("SELECT k.profil_id, k.sira, r.oran, k.baslangic, k.bitis FROM vergi_kurallari k"
               " JOIN vergi_oranlari r ON r.id = k.oran_id AND r.business_id = k.business_id"
               " AND r.deleted_at IS NULL"
               " WHERE k.business_id = ? AND k.deleted_at IS NULL ORDER BY k.sira",
               isletmeId),
      kapsamli("SELECT id, vergi_profili_id FROM muhasebe_gruplari" KAPSAM, isletmeId),
      kapsamli("SELECT product_id, merkez_id, ikincil FROM urun_merkez" KAPSAM, isletmeId),
      kapsamli("SELECT grup_id, merkez_id, ikincil FROM muhasebe_grup_merkez" KAPSAM, isletmeId),
      // Deleted products too, so old lines still resolve.
      kapsamli("SELECT id, prep_station, kdv_orani, muhasebe_grup_id, vergi_profili_id, hazirlik_gerekmez"
               " FROM products WHERE business_id = ?",
               isletmeId),
      kapsamli("SELECT ruhsat_turu FROM businesses WHERE id = ?", isletmeId),
  };
}

#undef KAPSAM

namespace {

// Shared by the product and group links, which differ only in the owner column passed as `sahip`.
std::vector<MerkezBagSatiri> baglar(const Satirlar& satirlar, std::string_view sahip) {
  std::vector<MerkezBagSatiri> o;
  for (const auto& s : satirlar) {
    auto sahipId = s.metin(sahip);
    auto merkez = s.metin("merkez_id");
    // A link without an owner or a centre points nowhere and is dropped; a missing `ikincil`
    // counts as a primary link.
    if (sahipId && merkez) o.push_back({*sahipId, *merkez, bayrakCoz(s["ikincil"], false)});
  }
  return o;
}

}  // namespace

// Converts the rows to the resolver's input types first, then builds the tax part, the centre part
// and the product map from them. The day matters only to the tax rules: a profile at 10 with an 8
// rule starting 2026-12-01 gives 8 for 2026-12-15.
SatisCozumKaynagi useSatisCozumleyiciSonucu(const SatisCozumleyiciSatirlari& s, const std::string& gun) {
  std::vector<VergiProfiliSatiri> profiller;
  for (const auto& p : s.vergiProfilleri) profiller.push_back({metinVeyaBos(p, "id"), p.sayi("oran")});
  std::vector<VergiKuraliSatiri> kurallar;
  for (const auto& k : s.vergiKurallari)
    kurallar.push_back({metinVeyaBos(k, "profil_id"), k.sayi("sira").value_or(0), k.sayi("oran").value_or(0),
                        k.metin("baslangic"), k.metin("bitis")});
  std::vector<GrupProfilSatiri> gruplar;
  for (const auto& g : s.muhasebeGruplari) gruplar.push_back({metinVeyaBos(g, "id"), g.metin("vergi_profili_id")});
  std::vector<CozumMerkez> merkezler;
  for (const auto& m : s.merkezler) merkezler.push_back({metinVeyaBos(m, "id"), metinVeyaBos(m, "ad"), m.metin("renk")});

  SatisCozumKaynagi k;
  // No business row leaves the licence type empty; front() on an empty list would be undefined.
  const std::string ruhsat = s.ruhsat.empty() ? "" : metinVeyaBos(s.ruhsat.front(), "ruhsat_turu");
  k.vergi = vergiKaynagiKur(profilOranlariCoz(profiller, kurallar, gun), gruplar, ruhsat);
  k.merkez = merkezKaynagiKur(baglar(s.urunMerkezleri, "product_id"), baglar(s.grupMerkezleri, "grup_id"), merkezler);
  for (const auto& u : s.urunler) {
    CozumUrun c{metinVeyaBos(u, "id"), u.metin("prep_station"), u.sayi("kdv_orani"), u.metin("muhasebe_grup_id"),
                u.metin("vergi_profili_id"), bayrakCoz(u["hazirlik_gerekmez"], false)};
    // std::move is only a cast here, so c.id is still intact when it is used as the key; the
    // product is moved by the assignment after that.
    k.urunler[c.id] = std::move(c);
  }
  return k;
}

}  // namespace tabvela::data::okuma
