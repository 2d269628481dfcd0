#include "app/data/odeme/odeme_islemleri.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <set>

#include "app/base/uuid.h"
#include "app/data/yerel/yerel_db.h"

namespace tabvela::data::odeme {
namespace {

Deger bosIseNull(const std::optional<std::string>& s) { return s && !s->empty() ? Deger(*s) : Deger(); }

const char* ODEME_EKLE =
    "INSERT INTO payments (id, business_id, tab_id, tutar, yontem, yontem_id, iptal_of, musteri_id, alan_user,"
    " kalem_kapsam, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

struct YeniOdeme {
  std::string businessId, tabId;
  int64_t tutar;
  std::string yontem;
  std::optional<std::string> yontemId, iptalOf, musteriId, alanUser, kapsam;
};

std::string odemeYaz(Islem& t, const YeniOdeme& o) {
  const std::string id = base::uuid();
  t.execute(ODEME_EKLE, {id, o.businessId, o.tabId, o.tutar, o.yontem, bosIseNull(o.yontemId), bosIseNull(o.iptalOf),
                         bosIseNull(o.musteriId), bosIseNull(o.alanUser), bosIseNull(o.kapsam), simdiUtc()});
  return id;
}

void kaydet(Islem& t, const IslemBaglami& b, const LogKaydi& k) { t.execute(LOG_SQL, logParams(b, k)); }

std::optional<std::string> odemeninAdisyonu(Islem& t, const std::string& odemeId) {
  const auto r = t.getAll("SELECT business_id, tab_id FROM payments WHERE id = ?", {odemeId});
  return r.empty() ? std::nullopt : r[0].metin("tab_id");
}

}  // namespace

std::string recordPayment(const std::string& businessId, const std::string& tabId, int64_t tutar,
                          const std::string& yontem, const std::optional<std::string>& alanUser,
                          const std::optional<std::string>& yontemId, const std::vector<std::string>& kapsam) {
  return bahsisliOdemeKaydet(businessId, tabId, tutar, yontem, alanUser, yontemId, kapsam, std::nullopt);
}

void voidPayment(const OdemeKaydi& o, const IslemBaglami& b) {
  yerelDbGerekli().writeTransaction([&](Islem& t) {
    const std::string tab = b.tabId ? *b.tabId : odemeninAdisyonu(t, o.id).value_or("");
    odemeYaz(t, {b.businessId, tab, -o.tutar, o.yontem, std::nullopt, o.id, std::nullopt, b.userId, std::nullopt});
    kaydet(t, b, {"odeme_iptal", "payment", o.id, o.tutar, std::nullopt, std::nullopt});
  });
}

void odenmezYaz(Islem& t, const std::string& businessId, const std::string& tabId, int64_t tutar,
                const IslemBaglami& b) {
  odemeYaz(t, {businessId, tabId, tutar, "odenmez", std::nullopt, std::nullopt, std::nullopt, b.userId, std::nullopt});
  kaydet(t, b, {"odenmez", "tab", tabId, tutar, std::nullopt, std::nullopt});
}

void markOdenmez(const std::string& businessId, const std::string& tabId, int64_t tutar, const IslemBaglami& b) {
  yerelDbGerekli().writeTransaction([&](Islem& t) { odenmezYaz(t, businessId, tabId, tutar, b); });
}

void veresiyeYaz(Islem& t, const std::string& businessId, const std::string& tabId, int64_t tutar,
                 const std::string& musteriId, const IslemBaglami& b) {
  odemeYaz(t, {businessId, tabId, tutar, "acik_hesap", std::nullopt, std::nullopt, musteriId, b.userId, std::nullopt});
  kaydet(t, b, {"acik_hesap_ac", "tab", tabId, tutar, std::nullopt, std::nullopt});
}

void markVeresiye(const std::string& businessId, const std::string& tabId, int64_t tutar, const std::string& musteriId,
                  const IslemBaglami& b) {
  yerelDbGerekli().writeTransaction([&](Islem& t) { veresiyeYaz(t, businessId, tabId, tutar, musteriId, b); });
}

void bakiyeYaz(Islem& t, const std::string& businessId, const std::string& tabId, int64_t tutar,
               const std::string& musteriId, const IslemBaglami& b) {
  odemeYaz(t, {businessId, tabId, tutar, "bakiye", std::nullopt, std::nullopt, musteriId, b.userId, std::nullopt});
  kaydet(t, b, {"odeme", "tab", tabId, tutar, std::nullopt, std::string("Bakiye")});
}

void markBakiye(const std::string& businessId, const std::string& tabId, int64_t tutar, const std::string& musteriId,
                const IslemBaglami& b) {
  yerelDbGerekli().writeTransaction([&](Islem& t) { bakiyeYaz(t, businessId, tabId, tutar, musteriId, b); });
}

namespace {
void bahsisYaz(Islem& t, const std::string& businessId, const std::string& tabId, int64_t tutar,
               const std::string& yontem, const std::optional<std::string>& garson,
               const std::optional<std::string>& alan, const std::optional<std::string>& iptalOf) {
  t.execute(
      "INSERT INTO bahsis (id, business_id, tab_id, tutar, yontem, garson_user, alan_user, iptal_of, created_at)"
      " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {base::uuid(), businessId, tabId, tutar, yontem, bosIseNull(garson), bosIseNull(alan), bosIseNull(iptalOf),
       simdiUtc()});
}
}  // namespace

std::string bahsisliOdemeKaydet(const std::string& businessId, const std::string& tabId, int64_t tutar,
                                const std::string& yontem, const std::optional<std::string>& alanUser,
                                const std::optional<std::string>& yontemId, const std::vector<std::string>& kapsam,
                                const std::optional<BahsisEki>& bahsis) {
  std::string id;
  yerelDbGerekli().writeTransaction(
      [&](Islem& t) { id = bahsisliOdemeYaz(t, businessId, tabId, tutar, yontem, alanUser, yontemId, kapsam, bahsis); });
  return id;
}

std::string bahsisliOdemeYaz(Islem& t, const std::string& businessId, const std::string& tabId, int64_t tutar,
                             const std::string& yontem, const std::optional<std::string>& alanUser,
                             const std::optional<std::string>& yontemId, const std::vector<std::string>& kapsam,
                             const std::optional<BahsisEki>& bahsis) {
  std::optional<std::string> k;
  if (!kapsam.empty()) k = nlohmann::json(kapsam).dump();
  if (bahsis && bahsis->tutar > 0)
    bahsisYaz(t, businessId, tabId, bahsis->tutar, bahsis->yontem, bahsis->garsonUser, alanUser, std::nullopt);
  return odemeYaz(t, {businessId, tabId, tutar, yontem, yontemId, std::nullopt, std::nullopt, alanUser, k});
}

void recordBahsis(const std::string& businessId, const std::string& tabId, int64_t tutar, const std::string& yontem,
                  const std::optional<std::string>& garsonUser, const std::optional<std::string>& alanUser) {
  yerelDbGerekli().writeTransaction(
      [&](Islem& t) { bahsisYaz(t, businessId, tabId, tutar, yontem, garsonUser, alanUser, std::nullopt); });
}

void voidBahsis(const std::string& businessId, const BahsisKaydi& b, const std::optional<std::string>& alanUser) {
  yerelDbGerekli().writeTransaction(
      [&](Islem& t) { bahsisYaz(t, businessId, b.tabId, -b.tutar, b.yontem, b.garsonUser, alanUser, b.id); });
}

void bahsisDegistir(const std::string& businessId, const std::string& tabId, const std::vector<BahsisKaydi>& canlilar,
                    int64_t yeniTutar, const std::string& yontem, const std::optional<std::string>& garsonUser,
                    const std::optional<std::string>& alanUser) {
  yerelDbGerekli().writeTransaction([&](Islem& t) {
    for (const auto& b : canlilar) bahsisYaz(t, businessId, tabId, -b.tutar, b.yontem, b.garsonUser, alanUser, b.id);
    if (yeniTutar > 0) bahsisYaz(t, businessId, tabId, yeniTutar, yontem, garsonUser, alanUser, std::nullopt);
  });
}

std::map<std::string, KalemKapsamDurumu> kalemKapsamiOku(const std::vector<KapsamOdemesi>& odemeler,
                                                         const std::vector<KapsamKalemi>& kalemler) {
  std::set<std::string> tumu;  // whole lines and send batches
  std::map<std::string, double> miktarlar;
  std::map<std::string, int64_t> tutarlar;
  for (const auto& o : odemeler) {
    if (o.iptalMi || !o.kalemKapsam) continue;
    const auto j = nlohmann::json::parse(*o.kalemKapsam, nullptr, false);
    if (!j.is_array()) continue;
    for (const auto& e : j) {
      if (!e.is_string()) continue;
      const std::string s = e.get<std::string>();
      auto parca = [&](size_t onek) -> std::pair<std::string, std::string> {
        const std::string kalan = s.substr(onek);
        const size_t i = kalan.rfind(':');
        if (i == std::string::npos) return {kalan, ""};
        return {kalan.substr(0, i), kalan.substr(i + 1)};
      };
      if (s.rfind("kalem:", 0) == 0) tumu.insert(s.substr(6));
      else if (s.rfind("kalemk:", 0) == 0) {
        auto [id, m] = parca(7);
        char* son = nullptr;
        const double v = std::strtod(m.c_str(), &son);
        if (son != m.c_str() && std::isfinite(v)) miktarlar[id] += v;
      } else if (s.rfind("kalemt:", 0) == 0) {
        auto [id, k] = parca(7);
        char* son = nullptr;
        const long long v = std::strtoll(k.c_str(), &son, 10);
        if (son != k.c_str()) tutarlar[id] += v;
      } else {
        tumu.insert(s);  // a send batch id
      }
    }
  }
  std::map<std::string, KalemKapsamDurumu> o;
  for (const auto& k : kalemler) {
    KalemKapsamDurumu d;
    const bool tam = tumu.count(k.id) || (k.gonderimId && tumu.count(*k.gonderimId));
    const double kalan = std::round((k.miktar - miktarlar[k.id]) * 1000) / 1000;
    d.kalanMiktar = tam ? 0 : std::max(0.0, kalan);
    d.kapandi = tam || kalan <= 0;
    d.odenenTutar = tutarlar[k.id];
    o[k.id] = d;
  }
  return o;
}

}  // namespace tabvela::data::odeme
