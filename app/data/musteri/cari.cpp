#include "app/data/musteri/cari.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/base/hata_kuyusu.h"
#include "app/data/cevrimici/sunucu_satirlari.h"
#include "app/data/sunucu/backend.h"
#include "app/data/yerel/json_deger.h"

namespace tabvela::data::musteri {
namespace {

using json = nlohmann::json;

const auto metin = jsonBelkiMetin;

std::optional<int64_t> tamsayi(const json& r, const char* ad) {
  const auto it = r.find(ad);
  if (it == r.end() || !it->is_number()) return std::nullopt;
  if (it->is_number_integer()) return it->get<int64_t>();
  const double d = it->get<double>();
  if (!std::isfinite(d)) return std::nullopt;
  return static_cast<int64_t>(std::llround(d));
}

// The rows of a procedure's answer that `oku` makes a record of.
template <class T, class F>
std::vector<T> satirlariOku(const Satirlar& satirlar, F oku) {
  std::vector<T> o;
  for (const auto& r : satirlar)
    if (auto t = oku(r)) o.push_back(std::move(*t));
  return o;
}

using cevrimici::metinOku;
using cevrimici::tamOku;

json belki(const std::optional<std::string>& s) { return s ? json(*s) : json(nullptr); }

json cariParametreleri(const std::string& isletme, const std::string& musteri) {
  return {{"p_business_id", isletme}, {"p_musteri_id", musteri}};
}

// One of the account's procedure reads as a hook.
template <class T>
CariOkuma<T> cariOkumasi(ui::Ctx& c, const char* ad, const char* kolonlar, const std::string& isletme,
                         const std::string& musteri, bool etkin, std::vector<T> (*oku)(const Satirlar&)) {
  const std::string yordam = ad;
  const auto s = cevrimici::useSunucuSatirlari(
      c,
      [yordam, isletme, musteri]() -> ui::Soz<json> {
        co_return co_await hub::sorguSonucu(
            sunucu::backend().rpc(yordam, cariParametreleri(isletme, musteri).dump()));
      },
      kolonlar, std::tuple{isletme, musteri}, hub::ARALIK_NORMAL, etkin && !isletme.empty() && !musteri.empty());
  std::optional<std::string> hata;
  if (s.error) hata = hub::kullaniciHatasi(s.error);
  return {cevrimici::satirlariOku(c, s, oku), s.yuklendi, hata};
}

// A quantity as the item text writes it: whole numbers plain, else with a
// decimal comma and at most two decimals.
std::string miktarMetni(double m) {
  if (std::fabs(m - std::round(m)) < 1e-9) return std::to_string(static_cast<int64_t>(std::llround(m)));
  std::string s = std::to_string(std::round(m * 100) / 100);
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  std::replace(s.begin(), s.end(), '.', ',');
  return s;
}

// Case-blind in ASCII: the browsers' network texts are English, where
// Turkish lower case would turn "FAILED" into "faıled".
bool icerir(std::string s, std::string_view parca) {
  for (auto& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return s.find(parca) != std::string::npos;
}

}  // namespace

std::vector<Hareket> hareketlerOku(const Satirlar& satirlar) {
  return satirlariOku<Hareket>(satirlar, [](const Satir& r) -> std::optional<Hareket> {
    const auto tutar = tamOku(r["tutar"]);
    if (!tutar) return std::nullopt;
    return Hareket{metinOku(r["tarih"]).value_or(""), *tutar, metinOku(r["kaynak"]).value_or(""),
                   metinOku(r["tab_id"]), metinOku(r["yontem"])};
  });
}

std::vector<HesapKalemi> kalemlerOku(const Satirlar& satirlar) {
  return satirlariOku<HesapKalemi>(satirlar, [](const Satir& r) -> std::optional<HesapKalemi> {
    const auto tab = metinOku(r["tab_id"]);
    if (!tab) return std::nullopt;
    return HesapKalemi{*tab, metinOku(r["urun_ad"]).value_or(""), cevrimici::sayiOku(r["miktar"]).value_or(0),
                       tamOku(r["tutar"]).value_or(0), tamOku(r["ikram"]).value_or(0) != 0, metinOku(r["masa_ad"]),
                       metinOku(r["siparis_no"]), metinOku(r["tip"])};
  });
}

std::vector<AlacakFisi> alacakFisleriOku(const Satirlar& satirlar) {
  return satirlariOku<AlacakFisi>(satirlar, [](const Satir& r) -> std::optional<AlacakFisi> {
    const auto tab = metinOku(r["tab_id"]);
    if (!tab) return std::nullopt;
    return AlacakFisi{*tab, tamOku(r["tutar"]).value_or(0), tamOku(r["bahsis"]).value_or(0), metinOku(r["masa_ad"]),
                      metinOku(r["siparis_no"]), metinOku(r["tip"]), metinOku(r["tarih"]).value_or("")};
  });
}

CariOkuma<Hareket> useCustomerStatement(ui::Ctx& c, const std::string& isletme, const std::string& musteri, bool etkin) {
  return cariOkumasi<Hareket>(c, "web_customer_statement", HAREKET_KOLONLARI, isletme, musteri, etkin, hareketlerOku);
}
CariOkuma<HesapKalemi> useMusteriHesapKalemleri(ui::Ctx& c, const std::string& isletme, const std::string& musteri,
                                                bool etkin) {
  return cariOkumasi<HesapKalemi>(c, "web_musteri_hesap_kalemleri", KALEM_KOLONLARI, isletme, musteri, etkin, kalemlerOku);
}
CariOkuma<AlacakFisi> useAlacakFisleri(ui::Ctx& c, const std::string& isletme, const std::string& musteri, bool etkin) {
  return cariOkumasi<AlacakFisi>(c, "web_alacak_fisleri", ALACAK_FISI_KOLONLARI, isletme, musteri, etkin, alacakFisleriOku);
}

std::vector<Hareket> sonHareketler(std::vector<Hareket> h, size_t n) {
  // UTC texts of one format order as their instants; the backend sends them oldest first.
  std::stable_sort(h.begin(), h.end(), [](const Hareket& a, const Hareket& b) { return a.tarih > b.tarih; });
  if (h.size() > n) h.resize(n);
  return h;
}

std::map<std::string, std::string> fisKalemMetinleri(const std::vector<HesapKalemi>& kalemler) {
  // Per bill the products in first-seen order with their summed quantity.
  std::map<std::string, std::vector<std::pair<std::string, double>>> fis;
  for (const auto& k : kalemler) {
    auto& v = fis[k.tabId];
    auto it = std::find_if(v.begin(), v.end(), [&](const auto& p) { return p.first == k.urunAd; });
    if (it == v.end()) v.push_back({k.urunAd, k.miktar});
    else it->second += k.miktar;
  }
  std::map<std::string, std::string> o;
  for (const auto& [tab, urunler] : fis) {
    std::string s;
    for (const auto& [ad, m] : urunler) s += (s.empty() ? "" : " · ") + miktarMetni(m) + " × " + ad;
    o[tab] = s;
  }
  return o;
}

ui::Soz<std::string> addCariTahsilat(std::string id, std::string isletme, std::string musteri, int64_t tutar,
                                     std::string yontem, std::optional<std::string> tabId, hub::LogBaglami denetim,
                                     CariSecenekleri s) {
  if (id.empty()) throw std::invalid_argument("cari hareketin kimliği boş");
  const json satir = {{"id", id},
                      {"business_id", isletme},
                      {"musteri_id", musteri},
                      {"tab_id", belki(tabId)},
                      {"tutar", tutar},
                      {"yontem", yontem},
                      {"yontem_id", belki(s.yontemId)},
                      {"alan_user", belki(denetim.actorUser)},
                      {"amac", s.amac},
                      {"tanim_id", belki(s.tanimId)},
                      {"tanim_ad", belki(s.tanimAd)},
                      {"aciklama", belki(s.aciklama)}};
  co_await hub::yazVeYenile(sunucu::backend().tablo("cari_tahsilat").kayitEkle(satir.dump()));
  if (!denetim.tabId) denetim.tabId = tabId;
  co_await hub::sunucuLogYaz(s.tanimId ? "transfer" : "cari_tahsilat", denetim,
                             {"musteri", musteri, tutar, std::nullopt, s.tanimAd});
  co_return id;
}

ui::Soz<> voidCariTahsilat(std::string id, CariGirisi g, hub::LogBaglami denetim) {
  if (id.empty()) throw std::invalid_argument("iptal kaydının kimliği boş");
  auto q = sunucu::backend().tablo("cari_tahsilat");
  q.sec("yontem_id,amac").esit("business_id", denetim.businessId).esit("id", g.id).enFazlaBir();
  const json asil = co_await hub::sorguSonucu(q);
  if (!asil.is_object() || asil.empty()) throw std::runtime_error("Cari hareket bulunamadı.");
  const json satir = {{"id", id},
                      {"business_id", denetim.businessId},
                      {"musteri_id", g.musteriId},
                      {"tab_id", belki(g.tabId)},
                      {"tutar", -g.tutar},
                      {"yontem", g.yontem},
                      {"yontem_id", belki(metin(asil, "yontem_id"))},
                      {"alan_user", belki(denetim.actorUser)},
                      {"amac", metin(asil, "amac").value_or("tahsilat")},
                      {"iptal_of", g.id}};
  co_await hub::yazVeYenile(sunucu::backend().tablo("cari_tahsilat").kayitEkle(satir.dump()));
  if (!denetim.tabId) denetim.tabId = g.tabId;
  co_await hub::sunucuLogYaz("cari_tahsilat_iptal", denetim, {"musteri", g.musteriId, g.tutar, g.id, std::nullopt});
}

IadeSonucu iadeSonucuOku(const json& satirlar) {
  const json* r = satirlar.is_array() ? (satirlar.empty() ? nullptr : &satirlar[0]) : &satirlar;
  if (!r || !r->is_object() || !metin(*r, "id")) throw std::runtime_error("İade kaydı dönmedi");
  return {*metin(*r, "id"), tamsayi(*r, "makbuz_no").value_or(0), tamsayi(*r, "tutar").value_or(0),
          tamsayi(*r, "kalan").value_or(0), metin(*r, "created_at").value_or("")};
}

ui::Soz<IadeSonucu> bakiyeIade(std::string id, std::string isletme, std::string musteri, int64_t tutar,
                               std::string yontem, std::optional<std::string> not_) {
  const json p = {{"p_id", id},         {"p_business_id", isletme}, {"p_musteri_id", musteri},
                  {"p_tutar", tutar},   {"p_yontem", yontem},       {"p_aciklama", belki(not_)}};
  const json cevap = co_await hub::sorguSonucu(sunucu::backend().rpc("musteri_bakiye_iade", p.dump()));
  IadeSonucu s = iadeSonucuOku(cevap);
  hub::veriDegisti();
  co_return s;
}

std::string iadeHataMetni(const std::string& h) {
  if (icerir(h, "failed to fetch") || icerir(h, "network") || icerir(h, "fetch failed"))
    return "İnternet bağlantısı yok. Bakiye iadesi yalnız çevrimiçi yapılır.";
  if (h.find("kalan bakiyeyi aşıyor") != std::string::npos) return "İade tutarı müşterinin kalan bakiyesinden fazla.";
  if (h.find("yetkisi yok") != std::string::npos) return "Bu işlem için \"Tahsilat & transfer\" yetkisi gerekir.";
  return h;
}

std::string iadeHataMetni(std::exception_ptr hata) {
  try {
    if (hata) std::rethrow_exception(hata);
  } catch (const hub::SunucuHatasi& e) {
    // Without an answer from the backend the request never arrived.
    if (e.durum == 0 && e.code.empty()) return iadeHataMetni(std::string("fetch failed"));
    return iadeHataMetni(std::string(e.what()));
  } catch (...) {
  }
  return iadeHataMetni(base::hataMetni(hata));
}

TahsilatToplamlari tahsilatToplamlari(const std::vector<ToplamGirdisi>& girisler) {
  TahsilatToplamlari t;
  for (const auto& g : girisler) {
    if (g.amac == "kapora") t.bakiyeYukleme += g.tutar;
    else if (g.amac != "iade") {
      t.tahsilat += g.tutar;
      ++t.tahsilatAdet;
    }
  }
  return t;
}

}  // namespace tabvela::data::musteri
