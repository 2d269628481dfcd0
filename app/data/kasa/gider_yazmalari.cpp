/*
 * Writes expenses and expense types, and reads the cash-out that is to become an expense. Expense
 * writes go to the local database or to the backend depending on hub::yerelVeri(), while type
 * writes go straight to the backend. On the backend path the log entry follows the awaited write,
 * so a write that throws is not logged. Edits, deletes and restores pass through birSatirYaz,
 * which turns a write that matched no row into an error for the user.
 */
#include "app/data/kasa/gider_yazmalari.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/data/hub/kaynak.h"
#include "app/data/hub/sorgu.h"
#include "app/data/hub/sorgu_zaman.h"
#include "app/data/hub/yaz.h"
#include "app/data/hub/yerelde.h"
#include "app/data/sunucu/backend.h"
#include "app/data/yerel/json_deger.h"
#include "app/data/yerel/yerel_db.h"

namespace tabvela::data::kasa {

using json = nlohmann::json;

// Not a coroutine itself: it hands on the promise of the chosen path. The online function copies
// its arguments, so these references need not outlive the call.
ui::Soz<> addExpense(const std::string& id, const std::string& businessId, const Gider& g,
                     const std::optional<std::string>& userId) {
  if (!hub::yerelVeri()) return addExpenseCevrimici(id, businessId, g, userId);
  return hub::yerelde([&] { addExpenseYerel(id, businessId, g, userId); });
}

ui::Soz<> addExpenseCevrimici(std::string id, std::string businessId, Gider g, std::optional<std::string> userId) {
  if (id.empty()) throw std::invalid_argument("giderin kimliği boş");
  // `kasa_hareket_id` links the expense to the cash-out it came from. kasaCikisiOku looks for this
  // link to tell that a cash-out is already booked.
  const json satir = {{"id", id},
                      {"business_id", businessId},
                      {"tutar", g.tutar},
                      {"gider_tipi_id", jsonBelki(g.giderTipiId)},
                      {"tip_ad", jsonBelki(g.tipAd)},
                      {"odeme_tipi", jsonBelki(g.odemeTipi)},
                      {"aciklama", jsonBelki(g.aciklama)},
                      {"gider_at", g.giderAt ? json(hub::sunucuZamanMetni(*g.giderAt)) : json()},
                      {"kasa_hareket_id", jsonBelki(g.kasaHareketId)},
                      {"giren_user", jsonBelki(userId)},
                      {"created_at", hub::sunucuZamanMetni(simdiUtc())}};
  auto q = sunucu::backend().tablo("giderler");
  q.kayitEkle(satir.dump());
  co_await hub::yazVeYenile(q);
  auto denetim = hub::sunucuLogYaz("gider_ekle", {businessId, userId, std::nullopt, std::nullopt},
                                    {"gider", std::nullopt, g.tutar, std::nullopt, g.tipAd});
  co_await denetim;
}

namespace {

// A write that must touch exactly one row: the backend returns the rows it wrote.
ui::Soz<> birSatirYaz(sunucu::TabloSorgusu q, const char* yoksa) {
  // Without the rows in the answer, a filter that matched nothing would look like a success.
  q.sonucuDondur();
  auto soz = hub::sorguSonucu(q);
  const json r = co_await soz;
  // One row may arrive as an array of one or as a bare object. An empty array means the filters
  // matched nothing, and `yoksa` becomes the error.
  if (!(r.is_array() && r.size() == 1) && !r.is_object()) throw std::runtime_error(yoksa);
  // Comes last, so a write that matched no row throws before any change is announced.
  hub::veriDegisti();
}

}  // namespace

ui::Soz<> updateExpense(const std::string& id, const GiderDegisikligi& g, const std::string& businessId,
                        const std::optional<std::string>& userId, int64_t eskiTutar) {
  if (!hub::yerelVeri()) return updateExpenseCevrimici(id, g, businessId, userId, eskiTutar);
  return hub::yerelde([&] { updateExpenseYerel(id, g, businessId, userId, eskiTutar); });
}

// Deleting and restoring share one function per path; the flag is true to delete and false to
// restore.
ui::Soz<> deleteExpense(const std::string& id, const std::string& businessId, const std::optional<std::string>& userId,
                        int64_t tutar) {
  if (!hub::yerelVeri()) return expenseSilinmisCevrimici(id, true, businessId, userId, tutar);
  return hub::yerelde([&] { expenseSilinmisYerel(id, true, businessId, userId, tutar); });
}

ui::Soz<> restoreExpense(const std::string& id, const std::string& businessId, const std::optional<std::string>& userId,
                         int64_t tutar) {
  if (!hub::yerelVeri()) return expenseSilinmisCevrimici(id, false, businessId, userId, tutar);
  return hub::yerelde([&] { expenseSilinmisYerel(id, false, businessId, userId, tutar); });
}

ui::Soz<> updateExpenseCevrimici(std::string id, GiderDegisikligi g, std::string businessId,
                                 std::optional<std::string> userId, int64_t eskiTutar) {
  // Zero and negative amounts are refused before anything is sent.
  if (g.tutar <= 0) throw std::invalid_argument("Gider tutarı 0’dan büyük olmalı.");
  // A missing `giderAt` is sent as null, which clears the stored time instead of keeping it. The
  // user who entered the expense and its cash-out link are not among the fields, so an edit leaves
  // them alone.
  const json d = {{"tutar", g.tutar},
                  {"gider_tipi_id", jsonBelki(g.giderTipiId)},
                  {"tip_ad", jsonBelki(g.tipAd)},
                  {"odeme_tipi", jsonBelki(g.odemeTipi)},
                  {"aciklama", jsonBelki(g.aciklama)},
                  {"gider_at", g.giderAt ? json(hub::sunucuZamanMetni(*g.giderAt)) : json()}};
  auto q = sunucu::backend().tablo("giderler");
  // A deleted expense does not match, so it has to be restored before it can be edited.
  q.guncelle(d.dump()).esit("id", id).esit("business_id", businessId).bos("deleted_at");
  co_await birSatirYaz(q, "Bu gider bulunamadı — silinmiş olabilir.");
  // The log keeps the amounts before and after as text: a change from 500 to 750 is written with
  // "500" and "750".
  auto denetim = hub::sunucuLogYaz("gider_duzenle", {businessId, userId, std::nullopt, std::nullopt},
                                    {"gider", id, g.tutar, std::to_string(eskiTutar), std::to_string(g.tutar)});
  co_await denetim;
}

ui::Soz<> expenseSilinmisCevrimici(std::string id, bool sil, std::string businessId, std::optional<std::string> userId,
                                   int64_t tutar) {
  auto q = sunucu::backend().tablo("giderler");
  q.guncelle(json{{"deleted_at", sil ? json(hub::sunucuZamanMetni(simdiUtc())) : json()}}.dump())
      .esit("id", id)
      .esit("business_id", businessId);
  // Each direction requires the opposite state. A second delete matches no row and throws, so the
  // first deletion time is kept; restoring an expense that is not deleted throws too.
  if (sil) q.bos("deleted_at");
  else q.bosDegil("deleted_at");
  co_await birSatirYaz(q, "Bu gider bulunamadı.");
  auto denetim = hub::sunucuLogYaz(sil ? "gider_sil" : "gider_geri_al", {businessId, userId, std::nullopt, std::nullopt},
                                    {"gider", id, tutar, std::nullopt, std::nullopt});
  co_await denetim;
}

// The caller supplies the id and the write is an upsert, so a repeat with the same id does not
// fail as a duplicate.
ui::Soz<> addGiderTipi(std::string id, std::string businessId, std::string grupId, std::string ad, int64_t sira) {
  auto q = sunucu::backend().tablo("gider_tipleri");
  q.upsert(json{{"id", id}, {"business_id", businessId}, {"grup_id", grupId}, {"ad", ad}, {"sira", sira}}.dump(), true);
  co_await hub::yazVeYenile(q);
}

// Only the type's row is written. Expenses hold a `tip_ad` of their own, which this does not
// touch.
ui::Soz<> updateGiderTipi(std::string id, std::string ad) {
  auto q = sunucu::backend().tablo("gider_tipleri");
  q.guncelle(json{{"ad", ad}}.dump()).esit("id", id).bos("deleted_at");
  co_await birSatirYaz(q, "Bu kalem bulunamadı — silinmiş olabilir.");
}

// A type already deleted no longer matches, so a repeat reports it as not found and its deletion
// time stays.
ui::Soz<> softDeleteGiderTipi(std::string id) {
  auto q = sunucu::backend().tablo("gider_tipleri");
  q.guncelle(json{{"deleted_at", hub::sunucuZamanMetni(simdiUtc())}}.dump()).esit("id", id).bos("deleted_at");
  co_await birSatirYaz(q, "Bu kalem bulunamadı — silinmiş olabilir.");
}

// Returns the reason a cash-out cannot become an expense, or nothing if it can. The null check
// must come first, as the others read through `h`. A movement that itself cancels another carries
// `iptalOf` and is refused whatever its kind.
std::optional<std::string> kasaCikisiReddi(const std::optional<KasaCikisi>& h) {
  if (!h) return "Kasa hareketi bulunamadı.";
  if (h->tip != "cikar" || h->iptalOf) return "Yalnız kasadan nakit çıkışı gidere dönüştürülür.";
  if (h->iptalEdildi) return "Bu kasa çıkışı iptal edilmiş.";
  if (h->gidereIslendi) return "Bu kasa çıkışı zaten gidere işlendi.";
  return std::nullopt;
}

namespace {

// Reads a movement from either source. A missing or wrongly typed field becomes empty, or 0 for
// the amount, instead of throwing. `iptalEdildi` and `gidereIslendi` are not in the row; the
// callers set them from separate lookups.
KasaCikisi kasaCikisiSatiri(const json& r) {
  KasaCikisi h;
  const auto m = [&](const char* k) -> std::optional<std::string> {
    return r.contains(k) && r[k].is_string() ? std::optional(r[k].get<std::string>()) : std::nullopt;
  };
  h.id = m("id").value_or("");
  h.tip = m("tip").value_or("");
  h.tutar = r.contains("tutar") && r["tutar"].is_number_integer() ? r["tutar"].get<int64_t>() : 0;
  h.sebepKod = m("sebep_kod");
  h.aciklama = m("aciklama");
  h.iptalOf = m("iptal_of");
  h.createdAt = hub::yerelZamanMetni(m("created_at").value_or(""));
  return h;
}

}  // namespace

// Declared ahead because kasaCikisiOku falls back on it before its definition.
ui::Soz<std::optional<KasaCikisi>> kasaCikisiSunucudan(std::string businessId, std::string id);

ui::Soz<std::optional<KasaCikisi>> kasaCikisiOku(std::string businessId, std::string id) {
  if (hub::yerelVeri()) {
    auto& db = yerelDbGerekli();
    // Both flags come from other rows: the movement is cancelled if another one names it in
    // `iptal_of`, and booked if an expense that is not deleted links to it. Deleting that expense
    // makes the cash-out available again.
    const auto r = db.getAll(
        "SELECT h.id, h.tip, h.tutar, h.sebep_kod, h.aciklama, h.iptal_of, h.created_at,"
        " EXISTS (SELECT 1 FROM kasa_hareketleri x WHERE x.iptal_of = h.id AND x.business_id = h.business_id) AS iptal,"
        " EXISTS (SELECT 1 FROM giderler g WHERE g.kasa_hareket_id = h.id AND g.business_id = h.business_id"
        " AND g.deleted_at IS NULL) AS gider"
        " FROM kasa_hareketleri h WHERE h.id = ? AND h.business_id = ?",
        {id, businessId});
    // Not here yet (made on another device, sync still on its way): the backend may know it.
    if (r.empty()) {
      auto s = kasaCikisiSunucudan(businessId, id);
      co_return co_await s;
    }
    // The row is put into JSON so that kasaCikisiSatiri serves both sources. Null columns are left
    // out and read back as having no value.
    json j = json::object();
    for (const char* k : {"id", "tip", "sebep_kod", "aciklama", "iptal_of", "created_at"})
      if (const auto v = r[0].metin(k)) j[k] = *v;
    j["tutar"] = r[0].sayi("tutar").value_or(0);
    auto h = kasaCikisiSatiri(j);
    h.iptalEdildi = r[0].sayi("iptal").value_or(0) != 0;
    h.gidereIslendi = r[0].sayi("gider").value_or(0) != 0;
    co_return h;
  }
  auto s = kasaCikisiSunucudan(businessId, id);
  co_return co_await s;
}

// Sends up to three requests in turn: the movement, a cancellation of it, an expense linked to it.
// If the movement is not found, the other two are not sent.
ui::Soz<std::optional<KasaCikisi>> kasaCikisiSunucudan(std::string businessId, std::string id) {
  auto q = sunucu::backend().tablo("kasa_hareketleri");
  q.sec("id, tip, tutar, sebep_kod, aciklama, iptal_of, created_at").esit("id", id).esit("business_id", businessId);
  auto hs = hub::sorguSonucu(q);
  const json hr = co_await hs;
  if (!hr.is_array() || hr.empty()) co_return std::nullopt;
  auto h = kasaCikisiSatiri(hr[0]);
  auto iq = sunucu::backend().tablo("kasa_hareketleri");
  // One match is enough to know that it was cancelled, hence the limit of 1.
  iq.sec("id").esit("iptal_of", id).esit("business_id", businessId).sinir(1);
  auto is = hub::sorguSonucu(iq);
  const json ir = co_await is;
  h.iptalEdildi = ir.is_array() && !ir.empty();
  auto gq = sunucu::backend().tablo("giderler");
  // Skips deleted expenses, the same rule as in the local query, so both paths give the same
  // answer for the same rows.
  gq.sec("id").esit("kasa_hareket_id", id).esit("business_id", businessId).bos("deleted_at").sinir(1);
  auto gs = hub::sorguSonucu(gq);
  const json gr = co_await gs;
  h.gidereIslendi = gr.is_array() && !gr.empty();
  co_return h;
}

}  // namespace tabvela::data::kasa
