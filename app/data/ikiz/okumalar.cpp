#include "app/data/ikiz/okumalar.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "app/data/cevrimici/satir_bicimi.h"
#include "app/data/cevrimici/sunucu_cagrisi.h"
#include "app/data/sunucu/backend.h"
#include "app/data/yapilandirma/okumalar.h"

namespace tabvela::data::ikiz {
namespace {

using sunucu::TabloSorgusu;

using Okuma = TabloOkumasi;

SatirSozu oku(Okuma o, std::string isletmeId, Ek ek) { return tablodanOku(o, std::move(isletmeId), std::move(ek)); }

SatirSozu oku(Okuma o, std::string isletmeId) { return oku(o, std::move(isletmeId), Ek{}); }

// The coroutines below start each request in a statement of its own before
// awaiting it: GCC 12 miscompiles string literals inside co_await expressions.

Ek esit(std::string kolon, std::string deger) {
  return [kolon, deger](TabloSorgusu& q) { q.esit(kolon, deger); };
}

// `kolon IS NOT 'deger'` of the local statements: NULL passes.
std::string degilVeyaBos(const std::string& kolon, const std::string& deger) {
  return kolon + ".is.null," + kolon + ".neq." + sunucu::degerTirnakla(deger);
}

// SUM of the local engine: integers stay integers, any real makes a real.
struct Toplam {
  int64_t tam = 0;
  double ondalik = 0;
  bool gercek = false;
  void ekle(const Deger& d) {
    if (const auto* i = std::get_if<int64_t>(&d)) tam += *i, ondalik += static_cast<double>(*i);
    else if (const auto* r = std::get_if<double>(&d)) ondalik += *r, gercek = true;
  }
  Deger eksi() const { return gercek ? Deger(-ondalik) : Deger(-tam); }
};

}  // namespace

// ---- catalogue: the reads with sums or special cases (the rest are declared in app/data/katalog) ----

SatirSozu useTopProductIdsGetir(std::string i, int64_t adet) {
  auto soz = oku({"order_items", "product_id", "created_at desc", true, 500}, std::move(i), [](TabloSorgusu& q) {
    q.bosDegil("product_id").veya(degilVeyaBos("durum", "iptal"));
  });
  const auto kalemler = co_await soz;
  std::map<std::string, int64_t> sayi;
  for (const auto& k : kalemler) ++sayi[k.metin("product_id").value_or("")];
  Satirlar o;
  for (const auto& [id, n] : sayi) o.push_back(satirYap({"product_id", "n"}, {id, n}));
  yerelSirala(o, {{"n", true}});
  if (static_cast<int64_t>(o.size()) > adet) o.erase(o.begin() + std::max<int64_t>(adet, 0), o.end());
  co_return o;
}

SatirSozu useOrderProfiliZamanlariGetir(std::string i) {
  return oku({"order_profili_zaman",
              "id, profil_id, gunler, baslangic_dk, bitis_dk, dogrudan_satis=1, masa_siparisi=1, aktif=1"},
             std::move(i));
}

SatirSozu useIndirimMuhasebeGruplariGetir(std::string i, std::string indirimId) {
  if (indirimId.empty()) return SatirSozu::hazir({});
  return oku({"indirim_muhasebe_gruplari", "grup_id", "", false}, std::move(i), esit("indirim_id", indirimId));
}

// ---- receipt template ----

ui::Soz<FisSablonuSatirlari> useFisSablonuGetir(std::string i) {
  FisSablonuSatirlari o;
  auto soz = oku({"fis_sablon_satirlari",
                  "id, kip, bolge, sira, metin, hiza, kalin, cift_genislik, cift_yukseklik, buyuk_harf, unvan_kullan",
                  "kip, bolge, sira"},
                 i, esit("tur", "metin"));
  o.satirlar = co_await soz;
  soz = oku({"businesses", "ad, unvan, adres, telefon, vergi_dairesi, vergi_no, mersis_no, web_sitesi", "", false, 1,
             "id"},
            i);
  o.kunye = co_await soz;
  co_return o;
}

// ---- centres and the sale resolver ----

namespace {

SatirSozu merkezlerGetir(std::string i) {
  return oku({"uretim_merkezleri",
              "id, ad, sira, renk, yazdirma_profili_id, tum_kalemler, kapali_siparis_profilleri, bilet_siparis,"
              " bilet_kurs, bilet_transfer, ust_bosluk, yazi_boyu, kaba_gore_sirala, sku_bas, kalem_basina_bilet,"
              " kalin_cizgi, cekmece_ac, teslimat_bilgisi",
              "sira, ad"},
             std::move(i));
}

}  // namespace

namespace {

// A rule whose rate was deleted no longer applies.
SatirSozu vergiKurallariGetir(std::string i) {
  auto soz = oku({"vergi_kurallari", "profil_id, sira, oran_id, baslangic, bitis", "sira"}, i);
  const auto kurallar = co_await soz;
  soz = oku({"vergi_oranlari", "id, oran"}, i);
  std::map<std::string, Deger> oran;
  for (const auto& r : co_await soz) oran.emplace(r.metin("id").value_or(""), r["oran"]);
  Satirlar o;
  for (const auto& k : kurallar)
    if (auto r = oran.find(k.metin("oran_id").value_or("")); r != oran.end())
      o.push_back(satirYap({"profil_id", "sira", "oran", "baslangic", "bitis"},
                           {k["profil_id"], k["sira"], r->second, k["baslangic"], k["bitis"]}));
  co_return o;
}

}  // namespace

ui::Soz<MerkezSatirlari> useUretimMerkezleriGetir(std::string i) {
  MerkezSatirlari o;
  o.merkezler = co_await merkezlerGetir(i);
  auto soz = oku({"uretim_merkezi_kural", "id, merkez_id, kapsam, hedef_id, hedef_kod"}, i);
  o.kurallar = co_await soz;
  co_return o;
}

SatirSozu cozumKumesiGetir(std::string i, CozumKumesi k) {
  switch (k) {
    case CozumKumesi::vergiProfilleri: return oku({"vergi_profilleri", "id, oran"}, i);
    case CozumKumesi::vergiKurallari: return vergiKurallariGetir(i);
    case CozumKumesi::muhasebeGruplari: return oku({"muhasebe_gruplari", "id, vergi_profili_id"}, i);
    case CozumKumesi::urunMerkezleri: return oku({"urun_merkez", "product_id, merkez_id, ikincil"}, i);
    case CozumKumesi::grupMerkezleri: return oku({"muhasebe_grup_merkez", "grup_id, merkez_id, ikincil"}, i);
    // Deleted products too, so old lines still resolve.
    case CozumKumesi::urunler:
      return oku({"products", "id, prep_station, kdv_orani, muhasebe_grup_id, vergi_profili_id, hazirlik_gerekmez",
                  "", false},
                 i);
    case CozumKumesi::ruhsat: return tanim::sunucudanOku(yapilandirma::RUHSAT_TURU, i);
    case CozumKumesi::merkezler: return merkezlerGetir(i);
  }
  return SatirSozu::hazir({});
}

ui::Soz<okuma::SatisCozumleyiciSatirlari> useSatisCozumleyiciGetir(std::string i) {
  okuma::SatisCozumleyiciSatirlari o;
  const std::pair<CozumKumesi, Satirlar okuma::SatisCozumleyiciSatirlari::*> KUMELER[] = {
      {CozumKumesi::vergiProfilleri, &okuma::SatisCozumleyiciSatirlari::vergiProfilleri},
      {CozumKumesi::vergiKurallari, &okuma::SatisCozumleyiciSatirlari::vergiKurallari},
      {CozumKumesi::muhasebeGruplari, &okuma::SatisCozumleyiciSatirlari::muhasebeGruplari},
      {CozumKumesi::urunMerkezleri, &okuma::SatisCozumleyiciSatirlari::urunMerkezleri},
      {CozumKumesi::grupMerkezleri, &okuma::SatisCozumleyiciSatirlari::grupMerkezleri},
      {CozumKumesi::urunler, &okuma::SatisCozumleyiciSatirlari::urunler},
      {CozumKumesi::ruhsat, &okuma::SatisCozumleyiciSatirlari::ruhsat},
      {CozumKumesi::merkezler, &okuma::SatisCozumleyiciSatirlari::merkezler},
  };
  for (const auto& [k, alan] : KUMELER) {
    auto soz = cozumKumesiGetir(i, k);
    o.*alan = co_await soz;
  }
  co_return o;
}

}  // namespace tabvela::data::ikiz
