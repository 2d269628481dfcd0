#include "app/data/ikiz/okumalar.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "app/data/hub/sorgu_zaman.h"
#include "app/data/cevrimici/satir_bicimi.h"
#include "app/data/cevrimici/sunucu_cagrisi.h"
#include "app/data/sunucu/backend.h"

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

std::vector<std::string> metinler(const Satirlar& r, const char* kolon) {
  std::vector<std::string> o;
  for (const auto& s : r)
    if (auto v = s.metin(kolon)) o.push_back(*v);
  return o;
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

// ---- money, cash, staff ----

SatirSozu useAcikDonemGetir(std::string i) {
  return oku({"satis_donemleri", "id, sira_no, acildi_at, kapandi_at, acan_user, kapatan_user, not_", "", true, 1},
             std::move(i), [](TabloSorgusu& q) { q.bos("kapandi_at"); });
}

SatirSozu useExpensesGetir(std::string isletmeId, std::string baslangic, std::string bitis) {
  auto soz = oku(
      {"giderler",
       "id, tutar, odeme_tipi, aciklama, gider_at@, created_at@, giren_user, gider_tipi_id, tip_ad, kategori",
       "gider_at desc"},
      isletmeId, [b = hub::sunucuZamanMetni(baslangic), s = hub::sunucuZamanMetni(bitis)](TabloSorgusu& q) {
        q.buyukEsit("gider_at", b).kucuk("gider_at", s);
      });
  const auto giderler = co_await soz;
  std::map<std::string, Satir> tipler, gruplar;
  auto tipIdleri = metinler(giderler, "gider_tipi_id");
  if (!tipIdleri.empty()) {
    auto tipSozu = oku({"gider_tipleri", "id, grup_id", "", false}, isletmeId,
                       [tipIdleri](TabloSorgusu& q) { q.icinde("id", tipIdleri); });
    for (const auto& t : co_await tipSozu) tipler.emplace(t.metin("id").value_or(""), t);
    std::vector<std::string> grupIdleri;
    for (const auto& [id, t] : tipler)
      if (auto g = t.metin("grup_id")) grupIdleri.push_back(*g);
    if (!grupIdleri.empty()) {
      auto grupSozu = oku({"gider_gruplari", "id, ad, sistem_kod", "", false}, isletmeId,
                          [grupIdleri](TabloSorgusu& q) { q.icinde("id", grupIdleri); });
      for (const auto& g : co_await grupSozu) gruplar.emplace(g.metin("id").value_or(""), g);
    }
  }
  const Deger BOS;
  auto ilk = [](const Deger& a, const Deger& b) { return bosMu(a) ? b : a; };
  Satirlar o;
  for (const auto& g : giderler) {
    const Satir* tip = nullptr;
    const Satir* grup = nullptr;
    if (auto t = tipler.find(g.metin("gider_tipi_id").value_or("")); t != tipler.end()) {
      tip = &t->second;
      if (auto r = gruplar.find(tip->metin("grup_id").value_or("")); r != gruplar.end()) grup = &r->second;
    }
    const Deger& grupAd = grup ? (*grup)["ad"] : BOS;
    o.push_back(satirYap({"id", "tutar", "odeme_tipi", "aciklama", "gider_at", "created_at", "giren_user",
                          "gider_tipi_id", "tip_ad", "grup_id", "grup_ad", "grup_kod"},
                         {g["id"], g["tutar"], g["odeme_tipi"], g["aciklama"], g["gider_at"], g["created_at"],
                          g["giren_user"], g["gider_tipi_id"], ilk(g["tip_ad"], grupAd), tip ? (*tip)["grup_id"] : BOS,
                          grupAd, ilk(grup ? (*grup)["sistem_kod"] : BOS, g["kategori"])}));
  }
  co_return o;
}

SatirSozu useRuhsatTuruGetir(std::string i) {
  return oku({"businesses", "ruhsat_turu", "", false, 1, "id"}, std::move(i));
}

SatirSozu useMesaideMiGetir(std::string i, std::string userId) {
  return oku({"personel_mesai", "id, tip, at", "at desc", true, 1}, std::move(i), esit("user_id", userId));
}

SatirSozu useCihazOkcGetir(std::string i, std::string cihazId) {
  return oku({"cihazlar", "okc_kullan, okc_cihaz_id", "", true, 1}, std::move(i), esit("id", cihazId));
}

// ---- receipt template, platforms, drawers ----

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

namespace {

// The newest command of each key (`kolon`), of the commands matching `ek`.
ui::Soz<std::map<std::string, Satir>> sonKomutlar(std::string isletmeId, const char* kolon, Ek ek) {
  auto soz = oku({"platform_komutlari", "id, baglanti_id, platform_siparis_id, tur, durum, son_hata, created_at",
                  "created_at desc", false},
                 isletmeId, std::move(ek));
  std::map<std::string, Satir> o;
  for (const auto& k : co_await soz)
    if (auto a = k.metin(kolon)) o.emplace(*a, k);  // newest first: the first one stays
  co_return o;
}

}  // namespace

SatirSozu usePlatformSiparisleriGetir(std::string isletmeId) {
  static const char* const KOLONLAR =
      "id, business_id, baglanti_id, tab_id, platform, kaynak_adi, dis_siparis_kodu, dis_durum, musteri_kodu,"
      " arama_telefonu, teslimat_modeli, gelal, odeme_turu, odeme_alt_turu, odeme_yontem_id, platform_toplam_kurus,"
      " eslesme_eksik, alkol_uyarisi, uyari, kalemler, kabul_at";
  if (isletmeId.empty()) co_return Satirlar{};
  auto soz = oku({"tabs", "id", "", true}, isletmeId, esit("durum", "acik"));
  const auto acik = metinler(co_await soz, "id");
  if (acik.empty()) co_return Satirlar{};
  soz = oku({"platform_siparisleri", KOLONLAR, "", false}, isletmeId,
            [acik](TabloSorgusu& q) { q.icinde("tab_id", acik); });
  const auto siparisler = co_await soz;
  if (siparisler.empty()) co_return Satirlar{};
  soz = oku({"platform_baglantilari", "id, hazirlik_suresi_dk", "", false}, isletmeId);
  std::map<std::string, Deger> hazirlik;
  for (const auto& b : co_await soz) hazirlik.emplace(b.metin("id").value_or(""), b["hazirlik_suresi_dk"]);
  const auto tablar = metinler(siparisler, "tab_id");
  soz = oku({"order_items", "tab_id", "", false}, isletmeId, [tablar](TabloSorgusu& q) { q.icinde("tab_id", tablar); });
  std::map<std::string, int64_t> kalemSayisi;
  for (const auto& k : co_await soz) ++kalemSayisi[k.metin("tab_id").value_or("")];
  const auto idler = metinler(siparisler, "id");
  auto komutSozu = sonKomutlar(isletmeId, "platform_siparis_id",
                               [idler](TabloSorgusu& q) { q.icinde("platform_siparis_id", idler); });
  const auto komut = co_await komutSozu;
  std::vector<std::string> adlar;
  for (const auto& c : kolonlar(KOLONLAR)) adlar.push_back(c.ad);
  for (const char* a : {"hazirlik_suresi_dk", "kalem_sayisi", "son_komut_tur", "son_komut_durum", "son_komut_hata"})
    adlar.push_back(a);
  const Deger BOS;
  Satirlar o;
  for (const auto& s : siparisler) {
    std::vector<Deger> d(s.degerler());
    const auto h = hazirlik.find(s.metin("baglanti_id").value_or(""));
    d.push_back(h == hazirlik.end() ? BOS : h->second);
    d.push_back(kalemSayisi[s.metin("tab_id").value_or("")]);
    const auto k = komut.find(s.metin("id").value_or(""));
    for (const char* a : {"tur", "durum", "son_hata"}) d.push_back(k == komut.end() ? BOS : k->second[a]);
    o.push_back(satirYap(adlar, std::move(d)));
  }
  co_return o;
}

SatirSozu usePlatformBaglantilariGetir(std::string isletmeId) {
  auto soz = oku({"platform_baglantilari", "id, ad, platform, ortam, siparis_alimi_acik, durum, durum_aciklama", "ad"},
                 isletmeId);
  const auto baglantilar = co_await soz;
  if (baglantilar.empty()) co_return Satirlar{};
  auto komutSozu = sonKomutlar(isletmeId, "baglanti_id",
                               [](TabloSorgusu& q) { q.icinde("tur", {"magaza_ac", "magaza_kapat"}); });
  const auto komut = co_await komutSozu;
  const Deger BOS;
  Satirlar o;
  for (const auto& b : baglantilar) {
    std::vector<std::string> adlar(b.kolonlar());
    std::vector<Deger> d(b.degerler());
    const auto k = komut.find(b.metin("id").value_or(""));
    adlar.push_back("magaza_komut_tur");
    adlar.push_back("magaza_komut_durum");
    d.push_back(k == komut.end() ? BOS : k->second["tur"]);
    d.push_back(k == komut.end() ? BOS : k->second["durum"]);
    o.push_back(satirYap(adlar, std::move(d)));
  }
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
    case CozumKumesi::ruhsat: return useRuhsatTuruGetir(i);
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
