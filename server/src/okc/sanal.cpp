/*
 * Imitates a fiscal register on database tables: baskets, a receipt counter per register, Z
 * reports and a queue of notices. The provider methods serve the backend, while the free functions
 * play the cashier, who moves a basket from waiting (durum 0) to paid (1) and from paid to
 * cancelled (99). Paying or cancelling stores the new state, queues notices and tries to deliver
 * them, which hands the receipt to fisTamamlandi or fisIptalEdildi. Cashier actions on a basket,
 * and delivery, lock the bill before the basket row. The code opens no transaction of its own and
 * needs the caller's, since its row locks and savepoints live only inside one.
 */
#include "server/src/okc/sanal.h"

#include "server/src/okc/durum.h"
#include "server/src/okc/esitle.h"
#include "server/src/okc/kayit.h"

namespace tabvela::sunucu::okc {

using json = nlohmann::json;
using mali::maliJsonOku;

namespace {

// The departments of the imitated register, by VAT rate.
const json& varsayilanKisimlar() {
  // Rates are in hundredths of a percent: 100 is 1%, 2000 is 20%. The zero-rate department also
  // gives sepetKur a place for tips.
  static const json k = {{"kisimlar",
                          {{{"kisimNo", 1}, {"ad", "GIDA"}, {"kdvBazPuan", 100}},
                           {{"kisimNo", 2}, {"ad", "YEMEK"}, {"kdvBazPuan", 1000}},
                           {{"kisimNo", 3}, {"ad", "GENEL"}, {"kdvBazPuan", 2000}},
                           {{"kisimNo", 4}, {"ad", "ISTISNA"}, {"kdvBazPuan", 0}}}}};
  return k;
}

// One basket row as read under lock. durum is 0 while waiting, 1 once paid, 99 after the receipt
// is cancelled; silindi is set only on a waiting basket, and sonuc stays null until payment.
struct SanalSepet {
  std::string belgeId;
  int64_t surumNo = 0, durum = 0, toplam = 0;
  bool kilitli = false, silindi = false;
  json sonuc;
};

// FOR UPDATE holds the row until the caller's transaction ends, so a state checked here cannot
// change before the update that follows. The register's id is part of the condition: a basket of
// another register reads as missing.
std::optional<SanalSepet> sepetOku(db::Baglanti& b, const Cihaz& c, const std::string& sepetId) {
  auto r = b.calistir(
      "SELECT belge_id, surum_no, durum, toplam, kilitli, silindi, coalesce(sonuc::text, 'null') FROM okc_sanal_sepetler"
      " WHERE sepet_id = $1 AND okc_cihaz_id = $2 FOR UPDATE",
      {sepetId, c.id});
  if (!r.satirSayisi()) return std::nullopt;
  // Columns are taken by position and must follow the SELECT's order. A result that is absent or
  // does not parse becomes a null json, which fisOku reads as an empty receipt.
  return SanalSepet{r.metin(0, 0), kayitTamsayi(r.metinGorunum(0, 1), "surum_no"), kayitTamsayi(r.metinGorunum(0, 2), "durum"),
                    kayitTamsayi(r.metinGorunum(0, 3), "toplam"),
                    r.metin(0, 4) == "t", r.metin(0, 5) == "t", maliJsonOku(r.metinGorunum(0, 6)).value_or(json())};
}

// The basket's bill is locked before the basket (see belgeTabiniKilitle).
void sepetTabiniKilitle(db::Baglanti& b, const Cihaz& c, const std::string& sepetId) {
  // This read takes no row lock on purpose: locking the basket here would reverse the order, bill
  // first, that it exists to keep. A missing basket is passed over, and the caller's own sepetOku
  // then reports it.
  auto r = b.calistir("SELECT belge_id FROM okc_sanal_sepetler WHERE sepet_id = $1 AND okc_cihaz_id = $2", {sepetId, c.id});
  if (r.satirSayisi()) belgeTabiniKilitle(b, r.metin(0, 0));
}

// The common entry check of locking, giving up and paying: 404 for an unknown basket, 409 for one
// taken back, paid or cancelled. A basket locked for payment still passes, so callers look at
// kilitli themselves. The returned copy stays true for the rest of the transaction, as the row is
// locked.
SanalSepet bekleyenSepet(db::Baglanti& b, const Cihaz& c, const std::string& sepetId) {
  sepetTabiniKilitle(b, c, sepetId);
  auto s = sepetOku(b, c, sepetId);
  if (!s) throw KasiyerHatasi(404, "Sepet bulunamadı.");
  if (s->silindi || s->durum != 0) throw KasiyerHatasi(409, "Bu sepet artık cihazda beklemiyor.");
  return *s;
}

// Reads back the JSON that sanalOde stored. Absent fields fall back to "0", empty text or an empty
// list instead of throwing, and the is_object test is needed because value() throws on a null
// json. The version comes from the basket row, not from the stored result.
Fis fisOku(const SanalSepet& s) {
  Fis f;
  const json& d = s.sonuc.is_object() ? s.sonuc.value("data", json::object()) : json::object();
  f.fisNo = std::to_string(d.value("receiptNo", 0));
  f.zNo = std::to_string(d.value("zNo", 0));
  f.uuid = d.value("uuid", "");
  f.tarih = d.value("date", "");
  f.surumNo = s.surumNo;
  f.odemeler = d.value("paymentItems", json::array());
  return f;
}

// Makes sure the register has its counter row. It may be called any number of times, and callers
// rely on it: sanalSepetler reads row 0 unchecked, and the UPDATE in sanalOde must find a row to
// return numbers.
void sayacHazirla(db::Baglanti& b, const Cihaz& c) {
  b.calistir("INSERT INTO okc_sanal_sayaclar (okc_cihaz_id, business_id) VALUES ($1, $2) ON CONFLICT DO NOTHING",
             {c.id, c.businessId});
}

// The cashier's action delivers its basket's notices at once, as a register
// would; one that fails on the bill's own data is left for the worker, which
// parks it, and the action itself stands.
void hemenTeslimEt(db::Baglanti& b, const std::string& sepetId) {
  // The empty time means now(), which PostgreSQL fixes at the start of the transaction. A notice
  // queued in this transaction without delay is therefore due already, while a delayed one is not
  // picked up.
  for (const auto& id : sanalBekleyenBildirimler(b, "", sepetId)) {
    // A failed statement aborts the whole PostgreSQL transaction; the savepoint confines that to
    // this one delivery, so the payment or cancellation before it can still commit.
    b.calistir("SAVEPOINT bildirim");
    try {
      sanalBildirimTeslim(b, id);
      b.calistir("RELEASE SAVEPOINT bildirim");
    } catch (const std::exception& e) {
      if (!bozukVeri(e)) throw;
      b.calistir("ROLLBACK TO SAVEPOINT bildirim");
      // Stops instead of going on to the next id, so a later notice of the basket does not
      // overtake the one that failed.
      return;
    }
  }
}

// A basket's notices go in order: one parked keeps the later ones of its
// basket waiting with it, and no other basket.
const std::string ONCESI_BEKLEMEDE =
    " AND NOT EXISTS (SELECT 1 FROM okc_sanal_bildirimler o WHERE o.sepet_id = n.sepet_id AND o.id < n.id"
    "                  AND o.bekletildi_at IS NOT NULL AND o.teslim_edildi_at IS NULL)";

// A JSON float such as 5.0 is refused too, so amounts are never rounded silently.
bool tamsayi(const json& j) { return j.is_number_integer() || j.is_number_unsigned(); }

}  // namespace

// Updates the document's basket in place, under the same id, while it still waits. If the earlier
// one was paid, cancelled, taken back or is not found, a fresh row with a new id is inserted, so
// an issued receipt is never overwritten.
std::string SanalSaglayici::sepetGonder(db::Baglanti& b, const Cihaz& c, const GonderilecekSepet& s) {
  if (s.sepetId) {
    if (auto eski = sepetOku(b, c, *s.sepetId); eski && !eski->silindi && eski->durum == 0) {
      if (eski->kilitli) throw SaglayiciHatasi("kilitli", "Sepet cihazda ödemede.");
      // The version changes together with the contents, because fisOku reports the row's surum_no
      // as the version the receipt was issued for.
      b.calistir("UPDATE okc_sanal_sepetler SET govde = $2, toplam = $3, surum_no = $4, updated_at = now() WHERE sepet_id = $1",
                 {*s.sepetId, s.govde.dump(), std::to_string(s.toplam), std::to_string(s.surumNo)});
      return *s.sepetId;
    }
  }
  return b
      .calistir(
          "INSERT INTO okc_sanal_sepetler (sepet_id, business_id, okc_cihaz_id, belge_id, surum_no, toplam, govde)"
          " VALUES (gen_random_uuid()::text, $1, $2, $3, $4, $5, $6) RETURNING sepet_id",
          {c.businessId, c.id, s.belgeId, std::to_string(s.surumNo), std::to_string(s.toplam), s.govde.dump()})
      .metin(0, 0);
}

// True means that nothing is left waiting, which also covers a basket that is unknown, already
// taken back, paid or cancelled. A caller that must tell these apart needs sorgula.
bool SanalSaglayici::sepetSil(db::Baglanti& b, const Cihaz& c, const std::string& sepetId) {
  auto s = sepetOku(b, c, sepetId);
  if (!s || s->silindi || s->durum != 0) return true;
  if (s->kilitli) return false;
  // The row is only marked, after which sorgula answers "yok" for it and bekleyenSepet refuses it.
  b.calistir("UPDATE okc_sanal_sepetler SET silindi = true, updated_at = now() WHERE sepet_id = $1", {sepetId});
  return true;
}

// The answer comes from the basket row, not from the notices, so a payment whose notice was lost
// or is late still shows as "odendi" with its receipt. Cancelled baskets carry their receipt as
// well.
SepetHali SanalSaglayici::sorgula(db::Baglanti& b, const Cihaz& c, const std::string& sepetId, bool kilitAc) {
  auto s = sepetOku(b, c, sepetId);
  if (!s || s->silindi) return {"yok", std::nullopt};
  if (s->durum == 1) return {"odendi", fisOku(*s)};
  if (s->durum == 99) return {"iptal", fisOku(*s)};
  // Only a waiting basket gets this far, so kilitAc can never undo a payment that went through.
  if (s->kilitli && kilitAc) {
    b.calistir("UPDATE okc_sanal_sepetler SET kilitli = false, updated_at = now() WHERE sepet_id = $1", {sepetId});
    return {"acik", std::nullopt};
  }
  return {s->kilitli ? "kilitli" : "acik", std::nullopt};
}

json SanalSaglayici::parametreOku(db::Baglanti&, const Cihaz&) { return varsayilanKisimlar(); }

Cihaz sanalCihaz(db::Baglanti& b, const std::string& businessId) {
  auto r = b.calistir("SELECT coalesce(okc_kipi, '') FROM businesses WHERE id = $1", {businessId});
  if (!r.satirSayisi() || r.metin(0, 0) != "sanal") throw KasiyerHatasi(409, "Bu işletme sanal ÖKC kipinde değil.");
  // A register that cannot be selected and one that is not virtual end in the same 409 below;
  // errors of other types pass through.
  try {
    Cihaz c = cihazSec(b, businessId, "");
    if (c.saglayici == "sanal") return c;
  } catch (const SaglayiciHatasi&) {
  }
  throw KasiyerHatasi(409, "İşletmenin ÖKC cihazı sanal değil.");
}

// Lists the waiting baskets and, with hepsi, the 50 most recently changed paid or cancelled ones,
// along with the register's counters.
json sanalSepetler(db::Baglanti& b, const Cihaz& c, bool hepsi) {
  sayacHazirla(b, c);
  auto s = b.calistir("SELECT z_no, fis_no FROM okc_sanal_sayaclar WHERE okc_cihaz_id = $1", {c.id});
  json sonuc = {{"terminal", {{"terminal_id", c.terminalId}, {"z_no", kayitTamsayi(s.metinGorunum(0, 0), "z_no")},
                              {"fis_no", kayitTamsayi(s.metinGorunum(0, 1), "fis_no")}}},
                {"sepetler", json::array()}};
  // k keeps waiting baskets (0) ahead of issued ones (1). The inner ORDER BY only picks which 50
  // rows survive the LIMIT; the outer one then sorts both groups oldest first.
  auto r = b.calistir(
      "(SELECT sepet_id, durum, kilitli, toplam, govde::text, coalesce(sonuc::text, 'null'), 0 AS k, created_at AS t"
      "   FROM okc_sanal_sepetler WHERE okc_cihaz_id = $1 AND durum = 0 AND NOT silindi)"
      " UNION ALL"
      " (SELECT sepet_id, durum, kilitli, toplam, govde::text, coalesce(sonuc::text, 'null'), 1, updated_at"
      "   FROM okc_sanal_sepetler WHERE okc_cihaz_id = $1 AND durum <> 0 AND $2::boolean ORDER BY updated_at DESC LIMIT 50)"
      " ORDER BY k, t",
      {c.id, hepsi ? "true" : "false"});
  for (int i = 0; i < r.satirSayisi(); ++i)
    sonuc["sepetler"].push_back({{"sepet_id", r.metin(i, 0)}, {"durum", kayitTamsayi(r.metinGorunum(i, 1), "durum")},
                                 {"kilitli", r.metin(i, 2) == "t"}, {"toplam", kayitTamsayi(r.metinGorunum(i, 3), "toplam")},
                                 {"govde", maliJsonOku(r.metinGorunum(i, 4)).value_or(json())},
                                 {"sonuc", maliJsonOku(r.metinGorunum(i, 5)).value_or(json())}});
  // Issued receipts newest first, after the waiting baskets.
  auto& v = sonuc["sepetler"];
  auto ilkKesilen = std::find_if(v.begin(), v.end(), [](const json& j) { return j["durum"] != 0; });
  // Turns round the issued part alone: waiting A, B and issued at 10:00, 10:05 becomes A, B,
  // 10:05, 10:00. With nothing issued the range is empty and the list stays as it is.
  std::reverse(ilkKesilen, v.end());
  return sonuc;
}

void sanalKilitle(db::Baglanti& b, const Cihaz& c, const std::string& sepetId) {
  const auto s = bekleyenSepet(b, c, sepetId);
  // Locking twice succeeds without a second event in the bill's log.
  if (s.kilitli) return;
  b.calistir("UPDATE okc_sanal_sepetler SET kilitli = true, updated_at = now() WHERE sepet_id = $1", {sepetId});
  olayYaz(b, s.belgeId, "kilitlendi", json::object());
}

void sanalVazgec(db::Baglanti& b, const Cihaz& c, const std::string& sepetId) {
  const auto s = bekleyenSepet(b, c, sepetId);
  // Giving up on a basket that is not locked changes nothing and logs nothing.
  if (!s.kilitli) return;
  b.calistir("UPDATE okc_sanal_sepetler SET kilitli = false, updated_at = now() WHERE sepet_id = $1", {sepetId});
  olayYaz(b, s.belgeId, "vazgecildi", json::object());
}

// Checks the payments and the requested fault before taking any lock, then issues the receipt and
// queues its notices. The basket need not have been locked with sanalKilitle first; waiting is
// enough.
json sanalOde(db::Baglanti& b, const Cihaz& c, const std::string& sepetId, const json& odemeler, const json& hata) {
  if (!odemeler.is_array() || odemeler.empty() || odemeler.size() > 10)
    throw KasiyerHatasi(400, "odemeler en az bir ödeme içeren bir liste olmalı.");
  json kalemler = json::array();
  int64_t toplam = 0;
  for (const auto& o : odemeler) {
    if (!o.is_object() || !o.contains("tip") || !tamsayi(o["tip"]) || !o.contains("tutar") || !tamsayi(o["tutar"]))
      throw KasiyerHatasi(400, "Her ödemenin tamsayı tip ve tutar alanı olmalı.");
    const int64_t tip = o["tip"].get<int64_t>(), tutar = o["tutar"].get<int64_t>();
    // With at most ten payments of at most 100,000,000,000 each, the sum stays far inside int64_t.
    if (tip < 1 || tip > 99 || tutar <= 0 || tutar > 1'000'000'000'00)
      throw KasiyerHatasi(400, "Ödeme tipi ya da tutarı geçersiz.");
    toplam += tutar;
    kalemler.push_back({{"type", tip}, {"amount", tutar}});
  }
  // Without a fault, one notice is sent at once. The fields are read independently: tekrar and
  // gecikmeMs combine, while kayip overrides both.
  int tekrar = 1;
  bool kayip = false;
  int64_t gecikmeMs = 0;
  if (!hata.is_null()) {
    if (!hata.is_object()) throw KasiyerHatasi(400, "hata bir nesne olmalı.");
    if (hata.contains("tekrar")) {
      if (!tamsayi(hata["tekrar"]) || hata["tekrar"].get<int64_t>() < 1 || hata["tekrar"].get<int64_t>() > 10)
        throw KasiyerHatasi(400, "tekrar 1 ile 10 arasında olmalı.");
      tekrar = hata["tekrar"].get<int>();
    }
    if (hata.contains("kayip")) {
      if (!hata["kayip"].is_boolean()) throw KasiyerHatasi(400, "kayip true ya da false olmalı.");
      kayip = hata["kayip"].get<bool>();
    }
    if (hata.contains("gecikmeMs")) {
      if (!tamsayi(hata["gecikmeMs"]) || hata["gecikmeMs"].get<int64_t>() < 0 || hata["gecikmeMs"].get<int64_t>() > 600'000)
        throw KasiyerHatasi(400, "gecikmeMs 0 ile 600000 arasında olmalı.");
      gecikmeMs = hata["gecikmeMs"].get<int64_t>();
    }
  }
  const auto s = bekleyenSepet(b, c, sepetId);
  if (toplam != s.toplam) throw KasiyerHatasi(400, "Ödemelerin toplamı sepet tutarına eşit olmalı.");
  sayacHazirla(b, c);
  // The increment and the read are one statement, and the counter row stays locked until the
  // transaction ends, so two payments on a register cannot draw the same number. A rollback gives
  // the number back.
  auto n = b.calistir(
      "UPDATE okc_sanal_sayaclar SET fis_no = fis_no + 1 WHERE okc_cihaz_id = $1 RETURNING fis_no, z_no,"
      " gen_random_uuid()::text, to_char(now(), 'YYYY-MM-DD\"T\"HH24:MI:SS\"Z\"')",
      {c.id});
  const int64_t fisNo = kayitTamsayi(n.metinGorunum(0, 0), "fis_no"), zNo = kayitTamsayi(n.metinGorunum(0, 1), "z_no");
  // The key names here must match those fisOku looks up.
  const json sonuc = {{"data", {{"receiptNo", fisNo}, {"zNo", zNo}, {"uuid", n.metin(0, 2)}, {"date", n.metin(0, 3)},
                                {"paymentItems", kalemler}}}};
  // z_no ties the receipt to the open Z period; sanalZAl counts by it.
  b.calistir("UPDATE okc_sanal_sepetler SET durum = 1, kilitli = false, sonuc = $2, z_no = $3, updated_at = now()"
             " WHERE sepet_id = $1",
             {sepetId, sonuc.dump(), std::to_string(zNo)});
  std::string webhook = "gonderildi";
  if (kayip) {
    webhook = "kayip";
  } else {
    // tekrar 3 queues three equal notices, each delivered on its own. Dividing by 1000.0 keeps
    // fractions of a second: 1500 ms is 1.5 s.
    for (int i = 0; i < tekrar; ++i)
      b.calistir("INSERT INTO okc_sanal_bildirimler (business_id, sepet_id, tur, teslim_at)"
                 " VALUES ($1, $2, 'tamamlandi', now() + make_interval(secs => $3::bigint / 1000.0))",
                 {c.businessId, sepetId, std::to_string(gecikmeMs)});
    if (gecikmeMs > 0) webhook = "gecikmeli";
    hemenTeslimEt(b, sepetId);
  }
  return {{"fis_no", fisNo}, {"z_no", zNo}, {"webhook", webhook}};
}

// Only durum 1 is accepted, so a second cancellation gets 409. The stored result and z_no are left
// untouched: delivery still needs the receipt number, and the Z report counts the cancellation in
// the receipt's own period.
void sanalFisIptal(db::Baglanti& b, const Cihaz& c, const std::string& sepetId) {
  sepetTabiniKilitle(b, c, sepetId);
  auto s = sepetOku(b, c, sepetId);
  if (!s) throw KasiyerHatasi(404, "Sepet bulunamadı.");
  if (s->durum != 1) throw KasiyerHatasi(409, "Yalnız kesilmiş bir fiş iptal edilir.");
  b.calistir("UPDATE okc_sanal_sepetler SET durum = 99, updated_at = now() WHERE sepet_id = $1", {sepetId});
  b.calistir("INSERT INTO okc_sanal_bildirimler (business_id, sepet_id, tur) VALUES ($1, $2, 'iptal_edildi')",
             {c.businessId, sepetId});
  hemenTeslimEt(b, sepetId);
}

// Closes the open Z period: sums up its receipts, stores the report and moves the counter on.
json sanalZAl(db::Baglanti& b, const Cihaz& c, const std::string& userId) {
  sayacHazirla(b, c);
  // Cancelled receipts are counted but left out of the total: 1000 and 2500 paid plus 700
  // cancelled give fis 2, iptal 1, toplam 3500. Locking the counter row holds back payments that
  // would draw a number meanwhile, and coalesce makes the total of an empty period 0.
  auto r = b.calistir(
      "WITH s AS (SELECT z_no FROM okc_sanal_sayaclar WHERE okc_cihaz_id = $1 FOR UPDATE),"
      " f AS (SELECT count(*) FILTER (WHERE durum = 1) AS fis, count(*) FILTER (WHERE durum = 99) AS iptal,"
      "              coalesce(sum(toplam) FILTER (WHERE durum = 1), 0) AS toplam"
      "         FROM okc_sanal_sepetler WHERE okc_cihaz_id = $1 AND z_no = (SELECT z_no FROM s))"
      " INSERT INTO okc_sanal_z (business_id, okc_cihaz_id, z_no, fis_sayisi, iptal_sayisi, toplam, alan_user)"
      " SELECT $2, $1, s.z_no, f.fis, f.iptal, f.toplam, $3 FROM s, f RETURNING z_no, fis_sayisi, iptal_sayisi, toplam",
      {c.id, c.businessId, userId});
  // Must come after the report is written, which reads the old z_no. The next receipt then belongs
  // to the new period and is number 1.
  b.calistir("UPDATE okc_sanal_sayaclar SET z_no = z_no + 1, fis_no = 0 WHERE okc_cihaz_id = $1", {c.id});
  return {{"z_no", kayitTamsayi(r.metinGorunum(0, 0), "z_no")}, {"fis_sayisi", kayitTamsayi(r.metinGorunum(0, 1), "fis_sayisi")},
          {"iptal_sayisi", kayitTamsayi(r.metinGorunum(0, 2), "iptal_sayisi")},
          {"toplam", kayitTamsayi(r.metinGorunum(0, 3), "toplam")}};
}

std::vector<std::string> sanalBekleyenBildirimler(db::Baglanti& b, const std::string& simdi,
                                                  const std::optional<std::string>& sepetId) {
  // At most 100 ids come back; the rest need another call after these are delivered or parked.
  // Ascending id is the order in which a basket's notices must be handed over.
  auto r = b.calistir(
      "SELECT n.id FROM okc_sanal_bildirimler n"
      " WHERE n.teslim_edildi_at IS NULL AND n.bekletildi_at IS NULL"
      "   AND n.teslim_at <= coalesce(nullif($1, '')::timestamptz, now()) AND ($2::text IS NULL OR n.sepet_id = $2)"
      + ONCESI_BEKLEMEDE +
      " ORDER BY n.id LIMIT 100",
      {simdi, sepetId});
  std::vector<std::string> v;
  for (int i = 0; i < r.satirSayisi(); ++i) v.push_back(r.metin(i, 0));
  return v;
}

// Checks the notice again, since it may have been delivered or parked after it was listed. SKIP
// LOCKED makes a second worker get false at once instead of waiting and delivering it twice.
bool sanalBildirimTeslim(db::Baglanti& b, const std::string& id) {
  auto r = b.calistir(
      "SELECT n.sepet_id, n.tur, s.okc_cihaz_id, s.business_id, s.belge_id FROM okc_sanal_bildirimler n"
      "  JOIN okc_sanal_sepetler s ON s.sepet_id = n.sepet_id"
      " WHERE n.id = $1::bigint AND n.teslim_edildi_at IS NULL AND n.bekletildi_at IS NULL"
      + ONCESI_BEKLEMEDE +
      " FOR UPDATE OF n SKIP LOCKED",
      {id});
  if (!r.satirSayisi()) return false;
  const std::string sepetId = r.metin(0, 0);
  // sepetOku needs only the register's id, so the terminal id can stay empty.
  const Cihaz c{r.metin(0, 2), r.metin(0, 3), "sanal", ""};
  // The query above locks the notice row alone (OF n), which leaves the bill to be locked before
  // sepetOku locks the basket.
  belgeTabiniKilitle(b, r.metin(0, 4));
  if (auto s = sepetOku(b, c, sepetId)) {
    const Fis f = fisOku(*s);
    if (r.metin(0, 1) == "tamamlandi") fisTamamlandi(b, s->belgeId, sepetId, f);
    else fisIptalEdildi(b, s->belgeId, sepetId, f.fisNo);
  }
  // Written after the receiver has run: if that throws, the notice stays undelivered and can be
  // tried again.
  b.calistir("UPDATE okc_sanal_bildirimler SET teslim_edildi_at = now() WHERE id = $1::bigint", {id});
  return true;
}

// Setting bekletildi_at also holds back the basket's later notices, through ONCESI_BEKLEMEDE.
void sanalBildirimBeklet(db::Baglanti& b, const std::string& id, const std::string& hata) {
  b.calistir("UPDATE okc_sanal_bildirimler SET bekletildi_at = now(), hata = $2 WHERE id = $1::bigint", {id, hata});
}

}  // namespace tabvela::sunucu::okc
