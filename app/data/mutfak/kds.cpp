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
#include "app/data/adisyon/el_okumalari.h"
#include "app/data/tanim/kapsam.h"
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
    "id, tab_id, product_id, urun_ad, miktar, prep_station, durum, created_at@, not_, secimler, combo_parent_id,"
    " combo_ad, modifier_parent_id, gonderildi_at@, servis_sira=0, hazirla_at@, basladi_at@, hazir_at@,"
    " beklemede_at@, updated_at@, merkez_id, iskonto_kurus=0, iskonto_indirim_id";

// Which lines a read takes: the board's, the delivered ones (the completed
// view), or the deliveries of the last 15 minutes.
enum class Kume { aktif, tamam, son };

// The lines, then their bills (open ones only), tables, products and the
// names of the members who opened the bills.
cevrimici::SatirSozu kdsKalemleriGetir(std::string isletmeId, Kume kume) {
  if (isletmeId.empty()) co_return Satirlar{};
  const char* sira = kume == Kume::aktif ? "gonderildi_at@, created_at@" : "updated_at@ desc";
  const std::string sinir = base::dateUtcMetin(base::simdi() - SON_TESLIM_MS);
  auto kalemSozu = cevrimici::tablodanOku(
      {"order_items", KALEM_KOLONLARI, sira, true, kume == Kume::aktif ? 0L : 200L}, isletmeId,
      [kume, sinir](TabloSorgusu& q) {
        q.bosDegil("gonderildi_at");
        if (kume == Kume::aktif) q.icinde("durum", {"yeni", "hazirlaniyor", "hazir"});
        else q.esit("durum", "teslim").esitDegil("prep_station", "yok");
        if (kume == Kume::son) q.buyuk("updated_at", sinir);
      });
  const Satirlar kalemler = co_await kalemSozu;
  if (kalemler.empty()) co_return Satirlar{};
  const auto tabIdleri = benzersiz(kalemler, "tab_id");
  auto tabSozu = cevrimici::tablodanOku(
      {"tabs", "id, tip, siparis_no, kisi_sayisi, table_id, not_, acan_user", "", true}, isletmeId,
      [tabIdleri](TabloSorgusu& q) { q.icinde("id", tabIdleri).esit("durum", "acik"); });
  const auto tablar = idIle(co_await tabSozu);
  Satirlar tabSatirlari;
  for (const auto& [id, t] : tablar) tabSatirlari.push_back(t);
  const auto masaIdleri = benzersiz(tabSatirlari, "table_id");
  auto masaSozu = cevrimici::tablodanOku({"tables_", "id, ad, area_id", "", false}, isletmeId,
                                         [masaIdleri](TabloSorgusu& q) { q.icinde("id", masaIdleri); });
  const auto masalar = idIle(co_await masaSozu);
  const auto urunIdleri = benzersiz(kalemler, "product_id");
  auto urunSozu = cevrimici::tablodanOku({"products", "id, category_id, uretim_ad, uretim_tek_satir", "", false},
                                         isletmeId, [urunIdleri](TabloSorgusu& q) { q.icinde("id", urunIdleri); });
  const auto urunler = idIle(co_await urunSozu);
  std::map<std::string, std::string> garsonlar;
  const auto acanlar = benzersiz(tabSatirlari, "acan_user");
  if (!acanlar.empty()) {
    auto uyeSozu = cevrimici::tablodanOku({"business_members", "user_id, ad", "", false}, isletmeId,
                                          [acanlar](TabloSorgusu& q) { q.icinde("user_id", acanlar); });
    for (const auto& u : co_await uyeSozu)
      if (auto id = u.metin("user_id"); id && u.metin("ad")) garsonlar[*id] = *u.metin("ad");
  }

  Satirlar o;
  const Deger BOS;
  for (const auto& k : kalemler) {
    const auto t = tablar.find(k.metin("tab_id").value_or(""));
    if (t == tablar.end()) continue;  // not an open bill
    if (kume == Kume::son && o.size() == 12) break;
    std::vector<std::string> adlar(k.kolonlar());
    std::vector<Deger> d(k.degerler());
    const auto m = masalar.find(t->second.metin("table_id").value_or(""));
    const auto u = urunler.find(k.metin("product_id").value_or(""));
    const auto ekle = [&](const char* ad, Deger v) { adlar.push_back(ad), d.push_back(std::move(v)); };
    for (const char* a : {"tip", "siparis_no", "kisi_sayisi"}) ekle(a, t->second[a]);
    ekle("tab_not", t->second["not_"]);
    const auto g = garsonlar.find(t->second.metin("acan_user").value_or(""));
    ekle("garson_ad", g == garsonlar.end() ? BOS : Deger{g->second});
    ekle("masa_ad", m == masalar.end() ? BOS : m->second["ad"]);
    ekle("area_id", m == masalar.end() ? BOS : m->second["area_id"]);
    ekle("kategori_id", u == urunler.end() ? BOS : u->second["category_id"]);
    ekle("uretim_ad", u == urunler.end() ? BOS : u->second["uretim_ad"]);
    ekle("uretim_tek_satir", u == urunler.end() ? BOS : u->second["uretim_tek_satir"]);
    o.push_back(cevrimici::satirYap(adlar, std::move(d)));
  }
  co_return o;
}

// Notes marked for the ticket, of open bills only.
cevrimici::SatirSozu kdsNotlariGetir(std::string isletmeId) {
  if (isletmeId.empty()) co_return Satirlar{};
  auto notSozu = cevrimici::tablodanOku(
      {"tabvela_notlari", "id, tab_id, kapsam, koltuk=0, servis_sira=0, metin, created_at@", "created_at@"},
      isletmeId, [](TabloSorgusu& q) { q.esit("fise_yaz", "1"); });
  const Satirlar notlar = co_await notSozu;
  if (notlar.empty()) co_return Satirlar{};
  const auto tabIdleri = benzersiz(notlar, "tab_id");
  auto tabSozu = cevrimici::tablodanOku({"tabs", "id", "", true}, isletmeId, [tabIdleri](TabloSorgusu& q) {
    q.icinde("id", tabIdleri).esit("durum", "acik");
  });
  const auto acik = idIle(co_await tabSozu);
  Satirlar o;
  for (const auto& n : notlar)
    if (acik.count(n.metin("tab_id").value_or(""))) o.push_back(n);
  co_return o;
}

ui::Soz<> durumYaz(std::vector<std::string> ids, std::string yeni) {
  if (ids.empty()) co_return;
  const std::string simdi = base::simdiUtcMetin();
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
  for (auto [alan, kolon] : std::initializer_list<std::pair<std::optional<std::string> KdsKalemi::*, const char*>>{
           {&KdsKalemi::prepStation, "prep_station"}, {&KdsKalemi::merkezId, "merkez_id"},
           {&KdsKalemi::kategoriId, "kategori_id"},   {&KdsKalemi::uretimAd, "uretim_ad"},
           {&KdsKalemi::not_, "not_"},                {&KdsKalemi::masaAd, "masa_ad"},
           {&KdsKalemi::siparisNo, "siparis_no"},     {&KdsKalemi::areaId, "area_id"},
           {&KdsKalemi::comboParentId, "combo_parent_id"}, {&KdsKalemi::comboAd, "combo_ad"},
           {&KdsKalemi::modifierParentId, "modifier_parent_id"},
           {&KdsKalemi::iskontoIndirimId, "iskonto_indirim_id"}, {&KdsKalemi::garsonAd, "garson_ad"},
           {&KdsKalemi::tabNot, "tab_not"},           {&KdsKalemi::gonderildiAt, "gonderildi_at"},
           {&KdsKalemi::createdAt, "created_at"},     {&KdsKalemi::updatedAt, "updated_at"},
           {&KdsKalemi::beklemedeAt, "beklemede_at"}, {&KdsKalemi::hazirlaAt, "hazirla_at"},
           {&KdsKalemi::basladiAt, "basladi_at"},     {&KdsKalemi::hazirAt, "hazir_at"}})
    k.*alan = s.metin(kolon);
  for (const auto& x : adisyon::parseSecimler(s["secimler"])) k.secimler.push_back({x.grup, x.secenek, x.diyez});
  k.kisiSayisi = s.sayi("kisi_sayisi").value_or(0);
  k.servisSira = s.sayi("servis_sira").value_or(0);
  k.iskontoKurus = s.sayi("iskonto_kurus").value_or(0);
  k.uretimTekSatir = s.sayi("uretim_tek_satir").value_or(1) != 0;
  return k;
}

KdsNotu kdsNotuCevir(const Satir& s) {
  using okuma::metinVeyaBos;
  return {metinVeyaBos(s, "id"), metinVeyaBos(s, "tab_id"), metinVeyaBos(s, "kapsam"), metinVeyaBos(s, "metin"),
          s.sayi("koltuk").value_or(0), s.sayi("servis_sira").value_or(0)};
}

KdsDevamKalemi kdsDevamCevir(const Satir& s) {
  using okuma::metinVeyaBos;
  KdsDevamKalemi d{metinVeyaBos(s, "tab_id"), metinVeyaBos(s, "ad"), s.sayi("servis_sira").value_or(0)};
  if (const auto* i = std::get_if<int64_t>(&s["adet"])) d.adet = static_cast<double>(*i);
  else if (const auto* r = std::get_if<double>(&s["adet"])) d.adet = *r;
  d.merkezId = s.metin("merkez_id");
  d.prepStation = s.metin("prep_station");
  d.kategoriId = s.metin("kategori_id");
  return d;
}

SorguSonucu useKdsItems(ui::Ctx& c, bool tamam) {
  const std::string isletme = useAktifIsletme(c).isletmeId.value_or("");
  const Kume k = tamam ? Kume::tamam : Kume::aktif;
  return cevrimici::ikizSorgu(c, [isletme, k] { return kdsKalemleriGetir(isletme, k); },
                              std::string(tamam ? "kds-tamam|" : "kds|") + isletme, cevrimici::SIK_ARALIK_MS);
}

SorguSonucu useSonTeslimler(ui::Ctx& c) {
  const std::string isletme = useAktifIsletme(c).isletmeId.value_or("");
  return cevrimici::ikizSorgu(c, [isletme] { return kdsKalemleriGetir(isletme, Kume::son); }, "kds-son|" + isletme,
                              cevrimici::SIK_ARALIK_MS);
}

SorguSonucu useKdsNotlari(ui::Ctx& c) {
  const std::string isletme = useAktifIsletme(c).isletmeId.value_or("");
  return cevrimici::ikizSorgu(c, [isletme] { return kdsNotlariGetir(isletme); }, "kds-not|" + isletme,
                              cevrimici::SIK_ARALIK_MS);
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

ui::Soz<> setTicketBeklemede(std::string tabId, bool acik) {
  const std::string simdi = base::simdiUtcMetin();
  auto s = sunucu::backend()
               .tablo("order_items")
               .guncelle(nlohmann::json{{"beklemede_at", acik ? nlohmann::json(simdi) : nlohmann::json()},
                                        {"updated_at", simdi}}
                             .dump())
               .esit("tab_id", tabId)
               .icinde("durum", {"yeni", "hazirlaniyor", "hazir"})
               .bos("deleted_at")
               .calistir();
  co_await hub::yazVeYenile(std::move(s));
}

}  // namespace tabvela::data::mutfak
