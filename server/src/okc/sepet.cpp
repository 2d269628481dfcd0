#include "server/src/okc/sepet.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "app/base/para.h"
#include "app/base/sha256.h"
#include "app/base/tahsilat/hesap.h"
#include "app/base/tahsilat/kapsam.h"
#include "server/src/okc/durum.h"
#include "server/src/okc/saglayici.h"

namespace tabvela::sunucu::okc {

using json = nlohmann::json;
using base::yuvarla;

namespace {

std::string kirp(const json& j, const char* ad) {
  const auto it = j.find(ad);
  if (it == j.end()) return {};
  std::string s = it->is_string() ? it->get<std::string>() : it->is_number() ? it->dump() : std::string();
  const auto bas = s.find_first_not_of(" \t\r\n");
  if (bas == std::string::npos) return {};
  return s.substr(bas, s.find_last_not_of(" \t\r\n") - bas + 1);
}

const Kisim& kisimSec(const SepetSatiri& s, const std::vector<Kisim>& kisimlar) {
  const int64_t puan = s.kdvOrani * 100;
  if (s.kisimNo) {
    for (const auto& k : kisimlar)
      if (k.no == *s.kisimNo) {
        if (k.kdvBazPuan != puan)
          throw SaglayiciHatasi("kisim_gecersiz", "\"" + s.ad + "\" satırının KDV oranı eşlendiği kısımla uyuşmuyor.");
        return k;
      }
    throw SaglayiciHatasi("kisim_yok", "Eşlenen kısım cihazda yok.");
  }
  const Kisim* bulunan = nullptr;
  for (const auto& k : kisimlar)
    if (k.kdvBazPuan == puan) {
      if (bulunan) throw SaglayiciHatasi("kisim_yok", "Aynı KDV'li birden çok kısım var; grup eşlenmemiş.");
      bulunan = &k;
    }
  if (!bulunan) throw SaglayiciHatasi("kisim_yok", "%" + std::to_string(s.kdvOrani) + " KDV'li kısım cihazda yok.");
  return *bulunan;
}

struct Secim {
  const SepetSatiri* satir;
  double miktar;
};

}  // namespace

json faturaBilgisi(const json& talep) {
  json t = talep;
  if (t.is_string()) t = jsonCoz(t.get<std::string>()).value_or(json());
  if (!t.is_object()) return nullptr;
  const std::string tur = kirp(t, "belge_turu"), vkn = kirp(t, "vkn_tckn"), unvan = kirp(t, "unvan"),
                    no = kirp(t, "seri_no");
  const bool vknGecerli = (vkn.size() == 10 || vkn.size() == 11) &&
                          std::all_of(vkn.begin(), vkn.end(), [](char c) { return c >= '0' && c <= '9'; });
  if ((tur != "9005" && tur != "9006" && tur != "9007") || !vknGecerli || unvan.empty() || no.empty()) return nullptr;
  return {{"documentType", std::stoi(tur)}, {"taxNumber", vkn}, {"title", unvan.substr(0, 100)}, {"serialNo", no.substr(0, 40)}};
}

Sepet sepetKur(const SepetGirdisi& g) {
  // Rows come from devices: amounts no register could take are refused
  // before any arithmetic can overflow.
  for (const auto& s : g.satirlar)
    if (!std::isfinite(s.miktar) || std::abs(s.miktar) > 1e6 || std::llabs(s.birimFiyat) > 100'000'000'000LL)
      throw SaglayiciHatasi("dogrulama", "\"" + s.ad + "\" satırının tutarı ya da miktarı geçersiz.");
  if (g.bahsis > 100'000'000'000LL) throw SaglayiciHatasi("dogrulama", "Bahşiş tutarı geçersiz.");
  std::vector<tahsilat::HesapKalemi> hesap;
  for (const auto& s : g.satirlar) hesap.push_back({s.id, s.gonderimId, s.birimFiyat, s.miktar, s.ikram, {}, s.kdvOrani});
  const auto d = tahsilat::hesapDurumu(hesap, g.iskontoTip, g.iskontoDeger, g.odemeler);
  std::map<std::string, const SepetSatiri*> satirlar;
  for (const auto& s : g.satirlar) satirlar[s.id] = &s;

  std::vector<Secim> secim;
  Sepet sepet;
  int64_t hedef = 0;
  const json& plan = g.plan;
  if (plan.contains("kalemler") && plan["kalemler"].is_array()) {
    double brut = 0;
    for (const auto& k : plan["kalemler"]) {
      if (!k.is_object()) continue;
      const std::string id = kirp(k, "id").empty() ? kirp(k, "kalem_id") : kirp(k, "id");
      const auto it = satirlar.find(id);
      const double m = k.contains("miktar") && k["miktar"].is_number() ? k["miktar"].get<double>() : 1;
      if (it == satirlar.end() || !(m > 0)) continue;
      const double miktar = std::min(m, it->second->miktar);
      secim.push_back({it->second, miktar});
      if (!it->second->ikram) brut += static_cast<double>(it->second->birimFiyat) * miktar;
      sepet.kapsanan.push_back(tahsilat::kapsamMiktar(id, miktar));
    }
    hedef = std::min(tahsilat::netOrani(brut, d.net, d.brut), d.kalan);
  } else {
    const auto kalan = tahsilat::kalanKalemler(hesap, g.odenmisKapsam);
    for (const auto& k : kalan) secim.push_back({satirlar.at(k.id), k.miktar});
    const bool tutarli = plan.contains("tutar") && plan["tutar"].is_number();
    hedef = tutarli ? yuvarla(std::clamp<double>(plan["tutar"].get<double>(), 0, static_cast<double>(d.kalan))) : d.kalan;
    if (tutarli) {
      // The amount is spread over the rows left, in proportion to their value.
      double toplam = 0;
      for (const auto& s : secim)
        if (!s.satir->ikram) toplam += static_cast<double>(s.satir->birimFiyat) * s.miktar;
      int64_t dagitilan = 0;
      for (size_t i = 0; i < secim.size(); ++i) {
        const auto& s = secim[i];
        if (s.satir->ikram || !(toplam > 0)) continue;
        const bool son = i + 1 == secim.size();
        const int64_t pay =
            son ? hedef - dagitilan
                : yuvarla(static_cast<double>(s.satir->birimFiyat) * s.miktar * static_cast<double>(hedef) / toplam);
        dagitilan += pay;
        if (pay > 0) sepet.kapsanan.push_back(tahsilat::kapsamTutar(s.satir->id, pay));
      }
    } else {
      for (const auto& s : secim)
        sepet.kapsanan.push_back(s.miktar >= s.satir->miktar ? tahsilat::kapsamKalem(s.satir->id)
                                                              : tahsilat::kapsamMiktar(s.satir->id, s.miktar));
    }
  }
  if (hedef <= 0) {
    sepet.kapsanan = json::array();
    return sepet;
  }

  // Equal rows go as one line: same name, price, department and rate.
  struct Anahtar {
    std::string ad;
    int64_t fiyat, kisim, puan;
    auto operator<=>(const Anahtar&) const = default;
  };
  std::map<Anahtar, int64_t> binde;
  std::vector<Anahtar> sira;
  for (const auto& s : secim) {
    if (s.satir->ikram || s.satir->birimFiyat <= 0) continue;
    const Kisim& k = kisimSec(*s.satir, g.kisimlar);
    const Anahtar a{s.satir->ad, s.satir->birimFiyat, k.no, k.kdvBazPuan};
    if (!binde.count(a)) sira.push_back(a);
    binde[a] += yuvarla(s.miktar * 1000);
  }
  json kalemler = json::array();
  int64_t satirToplami = 0;
  for (const auto& a : sira) {
    const int64_t q = binde[a];
    if (q <= 0) continue;
    kalemler.push_back({{"name", a.ad}, {"quantity", q}, {"price", a.fiyat}, {"sectionNo", a.kisim}, {"taxPercent", a.puan}});
    satirToplami += yuvarla(static_cast<double>(a.fiyat) * static_cast<double>(q) / 1000.0);
  }
  int64_t toplam = hedef;
  if (g.bahsis > 0 && !plan.contains("kalemler") && !plan.contains("tutar")) {
    // A tip is not a sale: it goes to a VAT-free department when the register has one.
    const Kisim* k = g.kisimlar.empty() ? nullptr : &g.kisimlar.front();
    for (const auto& x : g.kisimlar)
      if (x.kdvBazPuan == 0) k = &x;
    if (!k) throw SaglayiciHatasi("kisim_yok", "Bahşiş için kısım yok.");
    kalemler.push_back({{"name", "Bahşiş"}, {"quantity", 1000}, {"price", g.bahsis}, {"sectionNo", k->no}, {"taxPercent", k->kdvBazPuan}});
    satirToplami += g.bahsis;
    toplam += g.bahsis;
  }
  json govde = {{"title", g.baslik.empty() ? "Tabvela" : g.baslik}, {"filter", g.suzgec}, {"items", kalemler}};
  if (satirToplami != toplam)
    govde["adjust"] = {{"description", satirToplami > toplam ? "İndirim" : "Ek ücret"},
                       {"value", std::llabs(satirToplami - toplam)},
                       {"discountOrSurcharge", satirToplami > toplam ? 0 : 1}};
  if (plan.contains("tip") && plan["tip"].is_number_integer()) {
    json odeme = {{"type", plan["tip"]}, {"amount", toplam}};
    if (plan.contains("firma") && plan["firma"].is_number_integer()) odeme["companyCode"] = plan["firma"];
    govde["paymentItems"] = json::array({odeme});
  }
  if (auto f = faturaBilgisi(g.faturaTalebi); !f.is_null()) govde["invoice"] = f;
  sepet.toplam = toplam;
  sepet.ozet = base::onaltilik(base::sha256(govde.dump()));
  sepet.govde = std::move(govde);
  return sepet;
}

}  // namespace tabvela::sunucu::okc
