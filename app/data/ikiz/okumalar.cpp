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

// ---- platforms ----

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

}  // namespace tabvela::data::ikiz
