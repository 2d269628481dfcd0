#include "app/data/odeme/mali_islemleri.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cmath>
#include <stdexcept>

#include "app/base/saat.h"
#include "app/base/tarih.h"
#include "app/base/metin.h"
#include "app/base/para.h"
#include "app/base/uuid.h"
#include "app/data/yerel/yerel_db.h"

namespace tabvela::data::odeme {
namespace {

std::string kirpS(const std::string& s) { return std::string(base::kirp(s)); }

using json = nlohmann::json;

json kirpVeyaNull(const std::optional<std::string>& s) {
  if (!s) return nullptr;
  const std::string k = kirpS(*s);
  return k.empty() ? json(nullptr) : json(k);
}
Deger belki(const std::optional<std::string>& s) { return s ? Deger(*s) : Deger(); }

void olayYaz(Islem& t, const std::string& businessId, const std::string& belgeId, const std::string& tur,
             const std::optional<std::string>& userId, const json& veri) {
  const std::string simdi = simdiUtc();
  t.execute("INSERT INTO mali_belge_olaylari (id, business_id, belge_id, tur, kaynak, user_id, veri, sanal, created_at,"
            " updated_at) VALUES (?, ?, ?, ?, 'kullanici', ?, ?, 0, ?, ?)",
            {base::uuid(), businessId, belgeId, tur, belki(userId), veri.dump(), simdi, simdi});
}

void kaydet(Islem& t, const IslemBaglami& b, const LogKaydi& k) { t.execute(LOG_SQL, logParams(b, k)); }

void odemeIptali(Islem& t, const IslemBaglami& b, const OdemeKaydi& o) {
  t.execute("INSERT INTO payments (id, business_id, tab_id, tutar, yontem, iptal_of, alan_user, created_at)"
            " VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {base::uuid(), b.businessId, belki(b.tabId), -o.tutar, o.yontem, o.id, belki(b.userId), simdiUtc()});
  kaydet(t, b, {"odeme_iptal", "payment", o.id, o.tutar, std::nullopt, std::nullopt});
}

// "2026-12-15T12:00:00.000Z": the form the fiscal hand-off stores.
std::string isoSimdi() {
  const base::ZamanMs t = base::simdi();
  std::string s = base::dateUtcMetin(t);
  s[10] = 'T';
  char ms[8];
  std::snprintf(ms, sizeof ms, ".%03lldZ", static_cast<long long>(((t % 1000) + 1000) % 1000));
  return s + ms;
}

}  // namespace

void recordFiscalManual(const ElleFis& f) {
  const std::string no = kirpS(f.fisNo);
  if (no.empty()) throw std::invalid_argument("Mali fiş numarası boş olamaz.");
  const std::string cihaz = kirpS(f.cihazId);
  yerelDbGerekli().execute(
      "INSERT INTO fiscal_receipts (id, business_id, tab_id, mali_durum, fiscal_provider, tutar, okc_fis_no,"
      " okc_fis_tarih, okc_cihaz_id, kesen_user, created_at) VALUES (?, ?, ?, 'manuel', 'manual', ?, ?, ?, ?, ?, ?)",
      {base::uuid(), f.businessId, f.tabId, f.tutar, no, belki(f.fisTarih), cihaz.empty() ? Deger() : Deger(cihaz),
       belki(f.userId), simdiUtc()});
}

void okcElleSattim(const ElleSatis& s) {
  yerelDbGerekli().writeTransaction([&](Islem& t) {
    const std::string simdi = simdiUtc();
    t.execute("INSERT INTO payments (id, business_id, tab_id, tutar, yontem, yontem_id, alan_user, created_at)"
              " VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
              {base::uuid(), s.businessId, s.tabId, s.tutar, s.yontem, belki(s.yontemId), belki(s.userId), simdi});
    t.execute("UPDATE tabs SET durum = 'kapali', kapatan_user = ?, kapandi_at = ? WHERE id = ?",
              {belki(s.userId), simdi, s.tabId});
    t.execute("UPDATE order_items SET durum = 'teslim', updated_at = ? WHERE tab_id = ? AND deleted_at IS NULL"
              " AND durum IN ('yeni', 'hazirlaniyor', 'hazir')",
              {simdi, s.tabId});
    olayYaz(t, s.businessId, s.belgeId.value_or(base::uuid()), "elle_satildi", s.userId,
            {{"tab_id", s.tabId}, {"nesil", s.nesil}, {"tutar", s.tutar}, {"yontem", s.yontem}});
  });
}

void okcFisEsle(const std::string& businessId, const std::string& belgeId, const std::string& fisNo,
                const std::optional<std::string>& zNo) {
  yerelDbGerekli().writeTransaction([&](Islem& t) {
    olayYaz(t, businessId, belgeId, "manuel_eslendi", std::nullopt, {{"fis_no", kirpS(fisNo)}, {"z_no", kirpVeyaNull(zNo)}});
  });
}

void okcIadeEsle(const std::string& businessId, const std::string& belgeId, const std::string& belgeNo,
                 const std::optional<std::string>& belgeTuru, const std::optional<std::string>& belgeTarihi) {
  yerelDbGerekli().writeTransaction([&](Islem& t) {
    olayYaz(t, businessId, belgeId, "manuel_eslendi", std::nullopt,
            {{"fis_no", kirpS(belgeNo)}, {"z_no", nullptr},
             {"belge_turu", belgeTuru ? json(*belgeTuru) : json(nullptr)},
             {"belge_tarihi", belgeTarihi ? json(*belgeTarihi) : json(nullptr)}});
  });
}

void okcIptalKarari(const IptalKarari& k) {
  yerelDbGerekli().writeTransaction([&](Islem& t) {
    olayYaz(t, k.businessId, k.belgeId, "iptal_karari", k.userId,
            {{"secim", k.secim}, {"sebep", k.sebep ? json(k.sebep->ad) : json(nullptr)},
             {"nusha_geri_alindi", k.nushaGeriAlindi}});
    if (k.secim == "elle_yeniden") {
      olayYaz(t, k.businessId, k.belgeId, "manuel_eslendi", k.userId,
              {{"fis_no", kirpS(k.fisNo.value_or(""))}, {"z_no", kirpVeyaNull(k.zNo)}});
      return;
    }
    IslemBaglami b{k.businessId, k.userId, k.tabId, std::string("ÖKC fişi iptal edildi")};
    t.execute("UPDATE tabs SET durum = 'acik', kapandi_at = NULL, kapatan_user = NULL WHERE id = ?", {k.tabId});
    kaydet(t, b, {"tabvela_geri_ac", "tab", k.tabId, std::nullopt, std::nullopt, std::nullopt});
    for (const auto& o : k.odemeler) odemeIptali(t, b, o);
    if (k.secim == "satis_olmadi") {
      const Deger sebepId = k.sebep ? Deger(k.sebep->id) : Deger();
      const std::string simdi = simdiUtc();
      t.execute("UPDATE tabs SET durum = 'iptal', iptal_sebep_id = ?, kapatan_user = ?, kapandi_at = ? WHERE id = ?",
                {sebepId, belki(k.userId), simdi, k.tabId});
      t.execute("UPDATE order_items SET durum = 'iptal', iptal_sebep_id = ? WHERE tab_id = ? AND deleted_at IS NULL"
                " AND COALESCE(durum, '') <> 'iptal'",
                {sebepId, k.tabId});
      IslemBaglami v = b;
      v.sebep = k.sebep ? std::optional<std::string>(k.sebep->ad) : std::nullopt;
      kaydet(t, v, {"tabvela_iptal", "tab", k.tabId, std::nullopt, std::nullopt, std::nullopt});
    }
  });
}

void okcFaturaTalebiKaydet(const std::string& tabId, const std::optional<mali::FaturaTalebi>& talep) {
  // The kind goes with the details: without it no register reads the
  // request as an invoice.
  Deger v;
  if (talep) v = mali::faturaTalebiYaz(*talep);
  yerelDbGerekli().execute("UPDATE tabs SET fatura_talebi = ? WHERE id = ?", {v, tabId});
}

void okcIstendiIsaretle(const std::string& tabId, const std::string& planJson) {
  Veritabani& db = yerelDbGerekli();
  std::optional<std::string> okc;
  try {
    const auto r = db.getAll("SELECT okc_cihaz_id FROM cihazlar WHERE id = ?", {cihazKimligi()});
    if (!r.empty()) okc = r[0].metin("okc_cihaz_id");
  } catch (...) {
  }
  json plan = json::parse(planJson, nullptr, false);
  if (!plan.is_object()) throw std::invalid_argument("ödeme planı bir JSON nesnesi olmalı");
  if (okc) plan["okc_cihaz_id"] = *okc;
  db.execute("UPDATE tabs SET okc_istendi_at = COALESCE(NULLIF(okc_istendi_at, ''), ?), okc_odeme_plani = ? WHERE id = ?",
             {isoSimdi(), plan.dump(), tabId});
}

void okcBahsisYaz(const std::string& tabId, double tutar) {
  const int64_t v = std::max<int64_t>(0, base::yuvarla(tutar));
  yerelDbGerekli().execute("UPDATE tabs SET okc_bahsis = ? WHERE id = ?", {v, tabId});
}

void okcGeriCek(const std::string& tabId) {
  yerelDbGerekli().execute("UPDATE tabs SET okc_istendi_at = NULL, okc_odeme_plani = NULL WHERE id = ?", {tabId});
}

void okcKisimAta(const std::string& grupId, std::optional<int64_t> kisimNo) {
  yerelDbGerekli().execute("UPDATE muhasebe_gruplari SET okc_kisim_no = ?, updated_at = ? WHERE id = ?",
                           {kisimNo ? Deger(*kisimNo) : Deger(), simdiUtc(), grupId});
}

void okcSanalCihazKur(const std::string& businessId) {
  std::string ilk8 = businessId.substr(0, 8);
  for (auto& c : ilk8) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::string simdi = simdiUtc();
  yerelDbGerekli().execute(
      "INSERT INTO okc_cihazlari (id, business_id, ad, saglayici, baglanti, terminal_id, marka_model, aktif,"
      " created_at, updated_at) VALUES (?, ?, 'Sanal ÖKC', 'sanal', 'bulut', ?, 'Sanal (Beko X30TR taklidi)', 1, ?, ?)",
      {base::uuid(), businessId, "SANAL-" + ilk8, simdi, simdi});
}

}  // namespace tabvela::data::odeme
