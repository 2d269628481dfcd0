#include "app/data/mutfak/kds.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "app/base/hata_kuyusu.h"
#include "app/base/metin.h"
#include "app/base/tarih.h"
#include "app/data/hub/yaz.h"
#include "app/data/cevrimici/satir_bicimi.h"
#include "app/data/cevrimici/sunucu_cagrisi.h"
#include "app/data/cevrimici/sunucu_kancasi.h"
#include "app/data/kanca/isletme.h"
#include "app/data/mutfak/merkez_yonlendirme.h"
#include "app/data/okuma/kapsam.h"
#include "app/ui/hizmetler.h"

namespace tabvela::data::mutfak {
namespace {

using sunucu::TabloSorgusu;

std::vector<std::string> benzersiz(const Satirlar& r, const char* kolon) {
  std::set<std::string> s;
  for (const auto& x : r)
    if (auto v = x.metin(kolon)) s.insert(*v);
  return {s.begin(), s.end()};
}

std::map<std::string, Satir> idIle(const Satirlar& r) {
  std::map<std::string, Satir> o;
  for (const auto& x : r)
    if (auto v = x.metin("id")) o.emplace(*v, x);
  return o;
}

const char* KALEM_KOLONLARI =
    "id, tab_id, product_id, urun_ad, miktar, prep_station, durum, created_at@, not_, gonderildi_at@,"
    " beklemede_at@, updated_at@, merkez_id";

// The lines, then their bills (open ones only), tables and products.
cevrimici::SatirSozu kdsKalemleriGetir(std::string isletmeId) {
  if (isletmeId.empty()) co_return Satirlar{};
  auto kalemSozu = cevrimici::tablodanOku({"order_items", KALEM_KOLONLARI, "gonderildi_at@, created_at@"}, isletmeId,
                                     [](TabloSorgusu& q) {
                                       q.icinde("durum", {"yeni", "hazirlaniyor", "hazir"}).bosDegil("gonderildi_at");
                                     });
  const Satirlar kalemler = co_await kalemSozu;
  if (kalemler.empty()) co_return Satirlar{};
  const auto tabIdleri = benzersiz(kalemler, "tab_id");
  auto tabSozu = cevrimici::tablodanOku({"tabs", "id, tip, siparis_no, kisi_sayisi, table_id", "", true}, isletmeId,
                                   [tabIdleri](TabloSorgusu& q) { q.icinde("id", tabIdleri).esit("durum", "acik"); });
  const auto tablar = idIle(co_await tabSozu);
  Satirlar tabSatirlari;
  for (const auto& [id, t] : tablar) tabSatirlari.push_back(t);
  const auto masaIdleri = benzersiz(tabSatirlari, "table_id");
  auto masaSozu = cevrimici::tablodanOku({"tables_", "id, ad, area_id", "", false}, isletmeId,
                                    [masaIdleri](TabloSorgusu& q) { q.icinde("id", masaIdleri); });
  const auto masalar = idIle(co_await masaSozu);
  const auto urunIdleri = benzersiz(kalemler, "product_id");
  auto urunSozu = cevrimici::tablodanOku({"products", "id, category_id, uretim_ad", "", false}, isletmeId,
                                    [urunIdleri](TabloSorgusu& q) { q.icinde("id", urunIdleri); });
  const auto urunler = idIle(co_await urunSozu);

  Satirlar o;
  const Deger BOS;
  for (const auto& k : kalemler) {
    const auto t = tablar.find(k.metin("tab_id").value_or(""));
    if (t == tablar.end()) continue;  // not an open bill
    std::vector<std::string> adlar(k.kolonlar());
    std::vector<Deger> d(k.degerler());
    const auto m = masalar.find(t->second.metin("table_id").value_or(""));
    const auto u = urunler.find(k.metin("product_id").value_or(""));
    for (const char* a : {"tip", "siparis_no", "kisi_sayisi"}) adlar.push_back(a), d.push_back(t->second[a]);
    adlar.push_back("masa_ad"), d.push_back(m == masalar.end() ? BOS : m->second["ad"]);
    adlar.push_back("area_id"), d.push_back(m == masalar.end() ? BOS : m->second["area_id"]);
    adlar.push_back("kategori_id"), d.push_back(u == urunler.end() ? BOS : u->second["category_id"]);
    adlar.push_back("uretim_ad"), d.push_back(u == urunler.end() ? BOS : u->second["uretim_ad"]);
    o.push_back(cevrimici::satirYap(adlar, std::move(d)));
  }
  co_return o;
}

ui::Soz<> durumYaz(std::vector<std::string> ids, std::string yeni) {
  if (ids.empty()) co_return;
  const std::string simdi = base::dateUtcMetin(base::simdi());
  auto& b = sunucu::backend();
  auto s1 = b.tablo("order_items").guncelle(nlohmann::json{{"durum", yeni}, {"updated_at", simdi}}.dump())
                .icinde("id", ids).calistir();
  co_await hub::yazVeYenile(std::move(s1));
  // The first start and ready times are written once, whoever steps first.
  const char* ilk = yeni == "hazirlaniyor" ? "basladi_at" : yeni == "hazir" ? "hazir_at" : nullptr;
  if (ilk) {
    auto s2 = b.tablo("order_items").guncelle(nlohmann::json{{ilk, simdi}}.dump()).icinde("id", ids).bos(ilk)
                  .calistir();
    co_await hub::yazVeYenile(std::move(s2));
  }
}

// The product's production name when it is not blank, else the line's name.
std::string ad(const KdsKalemi& k) {
  if (k.uretimAd && !base::kirp(*k.uretimAd).empty()) return std::string(base::kirp(*k.uretimAd));
  return k.urunAd;
}

}  // namespace

KdsKalemi kdsKalemiCevir(const Satir& s) {
  using okuma::metinVeyaBos;
  KdsKalemi k;
  k.id = metinVeyaBos(s, "id");
  k.tabId = metinVeyaBos(s, "tab_id");
  k.tip = metinVeyaBos(s, "tip");
  k.urunAd = metinVeyaBos(s, "urun_ad");
  k.durum = metinVeyaBos(s, "durum");
  if (const auto* i = std::get_if<int64_t>(&s["miktar"])) k.miktar = static_cast<double>(*i);
  else if (const auto* r = std::get_if<double>(&s["miktar"])) k.miktar = *r;
  k.prepStation = s.metin("prep_station");
  k.merkezId = s.metin("merkez_id");
  k.kategoriId = s.metin("kategori_id");
  k.uretimAd = s.metin("uretim_ad");
  k.not_ = s.metin("not_");
  k.masaAd = s.metin("masa_ad");
  k.siparisNo = s.metin("siparis_no");
  k.gonderildiAt = s.metin("gonderildi_at");
  k.createdAt = s.metin("created_at");
  k.updatedAt = s.metin("updated_at");
  k.beklemedeAt = s.metin("beklemede_at");
  k.kisiSayisi = s.sayi("kisi_sayisi").value_or(0);
  return k;
}

SorguSonucu useKdsItems(ui::Ctx& c) {
  const std::string isletme = useAktifIsletme(c).isletmeId.value_or("");
  return cevrimici::ikizSorgu(c, [isletme] { return kdsKalemleriGetir(isletme); }, "kds|" + isletme, cevrimici::SIK_ARALIK_MS);
}

std::string sonrakiDurum(const std::string& d) {
  if (d == "yeni") return "hazirlaniyor";
  if (d == "hazirlaniyor") return "hazir";
  if (d == "hazir" || d == "teslim") return "teslim";
  return "hazirlaniyor";
}

std::optional<std::string> oncekiDurum(const std::string& d) {
  if (d == "hazirlaniyor") return "yeni";
  if (d == "hazir") return "hazirlaniyor";
  if (d == "teslim") return "hazir";
  return std::nullopt;
}

ui::Soz<> advanceItem(std::vector<std::string> ids, std::string durum) {
  return durumYaz(std::move(ids), sonrakiDurum(durum));
}

ui::Soz<> retreatItem(std::vector<std::string> ids, std::string durum) {
  const auto o = oncekiDurum(durum);
  if (!o) return ui::Soz<>::hazir();
  return durumYaz(std::move(ids), *o);
}

KdsIstasyon useKdsIstasyon(ui::Ctx& c) {
  auto secim = c.useState<std::string>([]() -> std::string {
    try {
      return ui::depoOku(KDS_ISTASYON_ANAHTARI).value_or(TUM_MERKEZLER);
    } catch (...) {
      return TUM_MERKEZLER;
    }
  });
  return {secim.get(), [secim](const std::string& s) {
            try {
              ui::depoYaz(KDS_ISTASYON_ANAHTARI, s);
            } catch (...) {
              base::hataBildir("kds.istasyon", std::current_exception());
            }
            secim.set(s);
          }};
}

std::vector<KdsBileti> kdsBiletleri(const std::vector<KdsKalemi>& kalemler, const okuma::UretimMerkezi* secili,
                                    const okuma::UretimMerkezleri& m, base::ZamanMs simdi) {
  std::vector<KdsBileti> biletler;
  std::map<std::string, size_t> yer;
  for (const auto& k : kalemler) {
    if (!kdsMerkezindeGorunur({k.merkezId, k.kategoriId, k.prepStation}, secili, m.merkezler, m.kurallar)) continue;
    auto it = yer.find(k.tabId);
    if (it == yer.end()) {
      KdsBileti b;
      b.tabId = k.tabId;
      b.tip = k.tip;
      b.ad = k.masaAd ? *k.masaAd : k.siparisNo ? *k.siparisNo : k.tip;
      b.etiket = k.tip == "masa" ? "Masa" : (k.tip == "gelal" || k.tip == "paket") ? "Teslim kodu" : "Tabvela";
      b.kisiSayisi = k.kisiSayisi;
      b.beklemede = k.beklemedeAt.has_value();
      it = yer.emplace(k.tabId, biletler.size()).first;
      biletler.push_back(std::move(b));
    }
    KdsBileti& b = biletler[it->second];
    const std::string gorunen = ad(k);
    auto es = std::find_if(b.satirlar.begin(), b.satirlar.end(), [&](const KdsSatiri& s) {
      return s.ad == gorunen && s.not_ == k.not_ && s.durum == k.durum;
    });
    if (es == b.satirlar.end()) {
      b.satirlar.push_back({{k.id}, gorunen, k.durum, k.not_, k.miktar});
    } else {
      es->idler.push_back(k.id);
      es->miktar += k.miktar;
    }
    const auto t = base::utcMetinDate(k.gonderildiAt.value_or(k.createdAt.value_or("")));
    if (t) b.maxDk = std::max<int64_t>(b.maxDk, std::max<int64_t>(0, (simdi - *t) / 60'000));
  }
  for (auto& b : biletler) {
    bool hepsiHazir = true, basladi = false;
    for (const auto& s : b.satirlar) {
      hepsiHazir = hepsiHazir && (s.durum == "hazir" || s.durum == "teslim");
      basladi = basladi || s.durum != "yeni";
    }
    b.durum = hepsiHazir ? "hazir" : basladi ? "hazirlaniyor" : "yeni";
  }
  std::stable_sort(biletler.begin(), biletler.end(),
                   [](const KdsBileti& a, const KdsBileti& b) { return a.maxDk > b.maxDk; });
  return biletler;
}

}  // namespace tabvela::data::mutfak
