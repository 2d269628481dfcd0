/*
 * Turns a bill into the basket a fiscal register accepts. sepetKur works out the bill's standing,
 * lets the payment plan select rows and the amount to settle, merges equal rows into register
 * lines and makes up any difference with a single adjustment. kisimSec finds each line's
 * department and refuses the basket when none fits. Nothing is stored or sent here: the result
 * carries the body, its total and a digest of it.
 */
#include "server/src/okc/sepet.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "app/base/para.h"
#include "app/base/sha256.h"
#include "app/base/tahsilat/hesap.h"
#include "app/base/tahsilat/kapsam.h"
#include "app/base/mali/fatura.h"
#include "app/base/mali/plan.h"
#include "server/src/okc/durum.h"
#include "server/src/okc/saglayici.h"

namespace tabvela::sunucu::okc {

using json = nlohmann::json;
using base::yuvarla;

namespace {

// kdvOrani is a whole percentage and departments use hundredths of it, so 10 is compared as 1000.
// A mapped row must find its own department with the same rate and never falls back to a search by
// rate. An unmapped row needs exactly one department of its rate. The returned reference points
// into kisimlar.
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

// A bill row with the quantity that goes on this receipt, which is the selection's and not
// necessarily the row's own.
struct Secim {
  const SepetSatiri* satir;
  double miktar;
};

}  // namespace

// Takes the request either as JSON text or as an object; null when it cannot be parsed, and
// sepetKur then leaves the invoice out.
json faturaBilgisi(const json& talep) {
  const auto t = mali::faturaTalebiCoz(talep.is_string() ? talep.get<std::string>() : talep.dump());
  if (!t) return nullptr;
  return {{"documentType", t->belgeTuru}, {"taxNumber", t->vknTckn}, {"title", t->unvan}, {"serialNo", t->seriNo}};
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

  // Which rows go and what the receipt settles are the till's rules too.
  const mali::OdemePlani plan = mali::planCoz(g.plan.dump()).value_or(mali::OdemePlani{});
  const mali::SepetSecimi ss = mali::sepetSecimi(hesap, d, g.odenmisKapsam, plan);
  std::vector<Secim> secim;
  for (const auto& k : ss.satirlar) secim.push_back({satirlar.at(k.kalemId), k.miktar});
  Sepet sepet;
  const int64_t hedef = ss.hedef;
  for (const auto& k : ss.kapsanan) sepet.kapsanan.push_back(k);
  double secilenBrut = 0;
  for (const auto& s : secim)
    if (!s.satir->ikram) secilenBrut += static_cast<double>(s.satir->birimFiyat) * s.miktar;
  sepet.satirBrut = base::yuvarla(secilenBrut);
  sepet.satirNet = tahsilat::netOrani(secilenBrut, d.net, d.brut);
  sepet.hedef = hedef;
  // Nothing to settle: the basket returns without body or digest, and covers no rows.
  if (hedef <= 0) {
    sepet.kapsanan = json::array();
    return sepet;
  }

  // Equal rows go as one line: same name, price, department and rate.
  struct Anahtar {
    // The defaulted comparison orders by all four fields, as std::map needs; rows differing in any
    // one of them stay separate lines.
    std::string ad;
    int64_t fiyat, kisim, puan;
    auto operator<=>(const Anahtar&) const = default;
  };
  std::map<Anahtar, int64_t> binde;
  // The map sorts by name, so this list keeps the order in which lines first appear on the bill.
  std::vector<Anahtar> sira;
  for (const auto& s : secim) {
    // Skipped before kisimSec, so a complimentary or unpriced row without a department does not
    // block the basket.
    if (s.satir->ikram || s.satir->birimFiyat <= 0) continue;
    const Kisim& k = kisimSec(*s.satir, g.kisimlar);
    const Anahtar a{s.satir->ad, s.satir->birimFiyat, k.no, k.kdvBazPuan};
    if (!binde.count(a)) sira.push_back(a);
    // Quantities are whole thousandths: rows of 1 and 0.5 add up to 1500.
    binde[a] += yuvarla(s.miktar * 1000);
  }
  json kalemler = json::array();
  int64_t satirToplami = 0;
  for (const auto& a : sira) {
    const int64_t q = binde[a];
    if (q <= 0) continue;
    kalemler.push_back({{"name", a.ad}, {"quantity", q}, {"price", a.fiyat}, {"sectionNo", a.kisim}, {"taxPercent", a.puan}});
    // Rounded line by line: price 4550 with quantity 1500 gives 6825.
    satirToplami += yuvarla(static_cast<double>(a.fiyat) * static_cast<double>(q) / 1000.0);
  }
  int64_t toplam = hedef;
  if (g.bahsis > 0 && plan.tumKalan()) {
    // A tip is not a sale: it goes to a VAT-free department when the register has one.
    const Kisim* k = g.kisimlar.empty() ? nullptr : &g.kisimlar.front();
    // The last VAT-free department wins; without one the tip goes to the first department.
    for (const auto& x : g.kisimlar)
      if (x.kdvBazPuan == 0) k = &x;
    if (!k) throw SaglayiciHatasi("kisim_yok", "Bahşiş için kısım yok.");
    kalemler.push_back({{"name", "Bahşiş"}, {"quantity", 1000}, {"price", g.bahsis}, {"sectionNo", k->no}, {"taxPercent", k->kdvBazPuan}});
    satirToplami += g.bahsis;
    // The tip is added to both sums, so it does not affect the adjustment below.
    toplam += g.bahsis;
  }
  json govde = {{"title", g.baslik.empty() ? "Tabvela" : g.baslik}, {"filter", g.suzgec}, {"items", kalemler}};
  // Lines of 6825 against a target of 6000 give a discount (0) of 825; lines below the target give
  // a surcharge (1).
  if (satirToplami != toplam)
    govde["adjust"] = {{"description", satirToplami > toplam ? "İndirim" : "Ek ücret"},
                       {"value", std::llabs(satirToplami - toplam)},
                       {"discountOrSurcharge", satirToplami > toplam ? 0 : 1}};
  if (plan.tip) {
    json odeme = {{"type", *plan.tip}, {"amount", toplam}};
    if (plan.firma) odeme["companyCode"] = *plan.firma;
    govde["paymentItems"] = json::array({odeme});
  }
  if (auto f = faturaBilgisi(g.faturaTalebi); !f.is_null()) govde["invoice"] = f;
  sepet.toplam = toplam;
  // Taken once the body is complete and before it is moved away. json objects keep their keys
  // sorted, so equal contents give an equal digest.
  sepet.ozet = base::onaltilik(base::sha256(govde.dump()));
  sepet.govde = std::move(govde);
  return sepet;
}

}  // namespace tabvela::sunucu::okc
