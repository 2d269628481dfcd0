#include "app/data/katalog/satis_cozumleyici.h"

#include <string_view>
#include <vector>

#include "app/data/katalog/el_okumalari.h"
#include "app/data/tanim/kapsam.h"
#include "app/data/yapilandirma/ayarlar.h"

namespace tabvela::data::katalog {

using okuma::metinVeyaBos;
using tanim::OkumaTanimi;
using tanim::SIK_ARALIK_MS;

const OkumaTanimi COZUM_VERGI_PROFILLERI{
    {"vergi_profilleri", "id, oran"}, {}, SIK_ARALIK_MS, "useSatisCozumleyici.vergiProfilleri"};
const OkumaTanimi COZUM_MUHASEBE_GRUPLARI{
    {"muhasebe_gruplari", "id, vergi_profili_id"}, {}, SIK_ARALIK_MS, "useSatisCozumleyici.muhasebeGruplari"};
const OkumaTanimi COZUM_URUN_MERKEZLERI{
    {"urun_merkez", "product_id, merkez_id, ikincil"}, {}, SIK_ARALIK_MS, "useSatisCozumleyici.urunMerkezleri"};
const OkumaTanimi COZUM_GRUP_MERKEZLERI{
    {"muhasebe_grup_merkez", "grup_id, merkez_id, ikincil"}, {}, SIK_ARALIK_MS, "useSatisCozumleyici.grupMerkezleri"};
const OkumaTanimi COZUM_URUNLERI{
    {"products", "id, prep_station, kdv_orani, muhasebe_grup_id, vergi_profili_id, hazirlik_gerekmez", "", false}, {},
    SIK_ARALIK_MS, "useSatisCozumleyici.urunler"};
const OkumaTanimi COZUM_RUHSAT{
    {"businesses", "ruhsat_turu", "", false, 1, "id"}, {}, SIK_ARALIK_MS, "useSatisCozumleyici.ruhsat"};
const OkumaTanimi COZUM_MERKEZLERI{
    {"uretim_merkezleri", "id, ad, renk", "sira, ad"}, {}, SIK_ARALIK_MS, "useSatisCozumleyici.merkezler"};

namespace {

Sorgu kuralOranlari(std::string_view i, const std::vector<Deger>&) { return useVergiKuralOranlariSorgusu(i); }

std::vector<MerkezBagSatiri> baglar(const Satirlar& satirlar, std::string_view sahip) {
  std::vector<MerkezBagSatiri> o;
  for (const auto& s : satirlar) {
    auto sahipId = s.metin(sahip);
    auto merkez = s.metin("merkez_id");
    if (sahipId && merkez) o.push_back({*sahipId, *merkez, bayrakCoz(s["ikincil"], false)});
  }
  return o;
}

}  // namespace

const tanim::ElOkumasi VERGI_KURAL_ORANLARI{
    "useSatisCozumleyici.vergiKurallari", kuralOranlari, "web_vergi_kural_oranlari", {},
    "profil_id, sira, oran, baslangic, bitis", "sira"};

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
  const std::string ruhsat = s.ruhsat.empty() ? "" : metinVeyaBos(s.ruhsat.front(), "ruhsat_turu");
  k.vergi = vergiKaynagiKur(profilOranlariCoz(profiller, kurallar, gun), gruplar, ruhsat);
  k.merkez = merkezKaynagiKur(baglar(s.urunMerkezleri, "product_id"), baglar(s.grupMerkezleri, "grup_id"), merkezler);
  for (const auto& u : s.urunler) {
    CozumUrun c{metinVeyaBos(u, "id"), u.metin("prep_station"), u.sayi("kdv_orani"), u.metin("muhasebe_grup_id"),
                u.metin("vergi_profili_id"), bayrakCoz(u["hazirlik_gerekmez"], false)};
    k.urunler[c.id] = std::move(c);
  }
  return k;
}

SatisCozumKaynagi useSatisCozumleyici(ui::Ctx& c) {
  // One read per row set, always in the same order.
  SatisCozumleyiciSatirlari s;
  s.vergiProfilleri = tanim::useOkuma(c, COZUM_VERGI_PROFILLERI).data;
  s.vergiKurallari = tanim::useOkuma(c, VERGI_KURAL_ORANLARI).data;
  s.muhasebeGruplari = tanim::useOkuma(c, COZUM_MUHASEBE_GRUPLARI).data;
  s.urunMerkezleri = tanim::useOkuma(c, COZUM_URUN_MERKEZLERI).data;
  s.grupMerkezleri = tanim::useOkuma(c, COZUM_GRUP_MERKEZLERI).data;
  s.urunler = tanim::useOkuma(c, COZUM_URUNLERI).data;
  s.ruhsat = tanim::useOkuma(c, COZUM_RUHSAT).data;
  s.merkezler = tanim::useOkuma(c, COZUM_MERKEZLERI).data;
  return useSatisCozumleyiciSonucu(s, bugunGun());
}

}  // namespace tabvela::data::katalog
