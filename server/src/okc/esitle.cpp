/*
 * Keeps a bill's waiting basket on its fiscal register equal to what the bill still owes, and
 * books receipts and cancellations that come back. esitle locks the bill, folds the newest
 * document's events into a state, then takes the basket back, leaves it, or sends a new version.
 * fisTamamlandi turns a receipt into payments and may close the bill; fisIptalEdildi reverses
 * those payments. The two directions meet in the database: the version row written at sending is
 * read again when its receipt arrives, and hesapOku recomputes the bill from rows and payments for
 * both.
 */
#include "server/src/okc/esitle.h"

#include <algorithm>

#include "app/base/tahsilat/hesap.h"
#include "app/base/tahsilat/kapsam.h"
#include "app/base/mali/panel.h"
#include "app/base/mali/plan.h"
#include "server/src/app/gunluk.h"
#include "server/src/okc/durum.h"
#include "server/src/okc/kayit.h"
#include "server/src/okc/sepet.h"

namespace tabvela::sunucu::okc {

using json = nlohmann::json;

namespace {

// One fiscal document of a bill. The documents of a bill are numbered by nesil, and the highest
// number is the current one.
struct Belge {
  std::string id;
  int64_t nesil = 0;
  bool sanal = false;
};

// Only the newest generation is returned, since older ones are finished history. nullopt means the
// bill has no document yet, and the caller then starts at generation 1.
std::optional<Belge> guncelBelge(db::Baglanti& b, const std::string& tabId) {
  auto r = b.calistir(
      "SELECT id, nesil, coalesce(sanal, 0) FROM mali_belgeler WHERE tab_id = $1 AND kapsam = 'tabvela'"
      " ORDER BY nesil DESC LIMIT 1",
      {tabId});
  if (r.satirSayisi() == 0) return std::nullopt;
  return Belge{r.metin(0, 0), kayitTamsayi(r.metinGorunum(0, 1), "nesil"), r.metin(0, 2) != "0"};
}

// The query sets no order. The creation time is carried as year-first text down to the
// microsecond, so comparing the texts compares the times. NULL columns become empty text, and
// missing data becomes an empty object.
std::vector<Olay> olaylar(db::Baglanti& b, const std::string& belgeId) {
  auto r = b.calistir(
      "SELECT id, tur, to_char(created_at, 'YYYY-MM-DD HH24:MI:SS.US'), coalesce(veri::text, '{}')"
      " FROM mali_belge_olaylari WHERE belge_id = $1",
      {belgeId});
  std::vector<Olay> v;
  for (int i = 0; i < r.satirSayisi(); ++i)
    v.push_back({r.metin(i, 0), r.deger(i, 1).value_or(""), r.deger(i, 2).value_or(""), r.metin(i, 3), belgeId, ""});
  return v;
}

// A hand sale written before its document reached the device names the bill
// and generation in its data: the document is made for it, so the queue and
// the bill's card find it.
void elleBelgeleriniBagla(db::Baglanti& b, const std::string& tabId, const std::string& businessId) {
  // The new document takes the id the events already carry, so they belong to it without being
  // rewritten. Nothing is inserted when that id exists or the bill already has a document of that
  // generation. A generation of 0 is stored as 1, and text that is not one to nine digits is
  // passed over.
  b.calistir(
      "INSERT INTO mali_belgeler (id, business_id, tab_id, kapsam, tur, baslik, nesil, sanal, created_at, updated_at)"
      " SELECT DISTINCT ON (e.belge_id) e.belge_id, e.business_id, $1, 'tabvela', 'satis', 'Tabvela',"
      "        greatest(1, coalesce((e.veri ->> 'nesil')::bigint, 1)), 0, e.created_at, now()"
      "   FROM mali_belge_olaylari e"
      "  WHERE e.business_id = $2 AND e.kaynak = 'kullanici' AND jsonb_typeof(e.veri) = 'object'"
      "    AND e.veri ->> 'tab_id' = $1 AND (e.veri ->> 'nesil') ~ '^[0-9]{1,9}$'"
      "    AND NOT EXISTS (SELECT 1 FROM mali_belgeler d WHERE d.id = e.belge_id)"
      "    AND NOT EXISTS (SELECT 1 FROM mali_belgeler d WHERE d.tab_id = $1 AND d.kapsam = 'tabvela'"
      "                     AND d.nesil = greatest(1, (e.veri ->> 'nesil')::bigint))"
      " ON CONFLICT DO NOTHING",
      {tabId, businessId});
}

// A stored plan or invoice request: null when absent or no object; a text
// over the JSON limits makes the bill a bad row.
json saklananNesne(const std::optional<std::string>& metin, const char* alan) {
  // Absent text, malformed text that reports no limit, and JSON that is no object all come back as
  // null JSON. Callers therefore test is_object() to learn whether there is a plan.
  if (!metin) return json();
  std::string asim;
  auto j = mali::maliJsonOku(*metin, &asim);
  if (!asim.empty()) throw BozukKayit(std::string("Hesabın ") + alan + " kaydı okunamıyor: " + asim);
  return j && j->is_object() ? std::move(*j) : json();
}

// Entries without an integer department number and an integer VAT rate are dropped one by one, so
// a single bad entry does not lose the rest. Null or non-object input gives an empty list.
std::vector<Kisim> kisimlar(const json& p) {
  std::vector<Kisim> v;
  if (!p.is_object() || !p.contains("kisimlar") || !p["kisimlar"].is_array()) return v;
  for (const auto& k : p["kisimlar"])
    if (k.is_object() && k.contains("kisimNo") && k["kisimNo"].is_number_integer() && k.contains("kdvBazPuan") &&
        k["kdvBazPuan"].is_number_integer())
      v.push_back({k["kisimNo"].get<int64_t>(), k.value("ad", ""), k["kdvBazPuan"].get<int64_t>()});
  return v;
}

// The register's departments; read from the register the first time.
std::vector<Kisim> cihazKisimlari(db::Baglanti& b, Saglayici& s, const Cihaz& c) {
  auto r = b.calistir("SELECT mali_parametreler FROM okc_cihazlari WHERE id = $1", {c.id});
  if (r.satirSayisi() && r.deger(0, 0)) {
    auto k = kisimlar(jsonCoz(*r.deger(0, 0)).value_or(json()));
    // A stored value that yields no usable department counts as not read yet, so the register is
    // asked again instead of keeping an empty list for good.
    if (!k.empty()) return k;
  }
  const json p = s.parametreOku(b, c);
  // The whole answer is stored, not just the departments, so later calls can parse it without
  // contacting the register.
  b.calistir("UPDATE okc_cihazlari SET mali_parametreler = $2, mali_parametreler_at = now(), updated_at = now() WHERE id = $1",
             {c.id, p.dump()});
  return kisimlar(p);
}

// A snapshot of one bill: its live rows, the amount of each payment, and the ids already settled.
// esitle builds the basket from it, and fisTamamlandi works out from it what is still owed.
struct Hesap {
  std::vector<SepetSatiri> satirlar;
  std::vector<int64_t> odemeler;
  std::vector<std::string> kapsam;
};

// Reads rows, documents with their events and versions, and payments, then combines the settled
// scope from two sources. It must run after any payment or document written in the same
// transaction that should count.
Hesap hesapOku(db::Baglanti& b, const std::string& tabId) {
  Hesap h;
  // Deleted and cancelled rows are left out. A missing quantity counts as 1 and a missing VAT rate
  // as 10, and the accounting group must belong to the same business. Sorting by time and then id
  // gives the same bill the same row order on every read.
  auto r = b.calistir(
      "SELECT i.id, coalesce(i.urun_ad, ''), i.gonderim_id, coalesce(i.birim_fiyat, 0), coalesce(i.miktar, 1),"
      "       coalesce(i.ikram, 0), coalesce(i.kdv_orani, 10), g.okc_kisim_no"
      "  FROM order_items i LEFT JOIN muhasebe_gruplari g ON g.id = i.muhasebe_grup_id AND g.business_id = i.business_id"
      " WHERE i.tab_id = $1 AND i.deleted_at IS NULL AND coalesce(i.durum, '') <> 'iptal'"
      " ORDER BY i.created_at NULLS FIRST, i.id",
      {tabId});
  for (int i = 0; i < r.satirSayisi(); ++i) {
    SepetSatiri s;
    s.id = r.metin(i, 0);
    s.ad = r.metin(i, 1);
    s.gonderimId = r.deger(i, 2);
    s.birimFiyat = kayitTamsayi(r.metinGorunum(i, 3), "birim_fiyat");
    s.miktar = kayitOndalik(r.metinGorunum(i, 4), "miktar");
    s.ikram = r.metin(i, 5) != "0";
    s.kdvOrani = kayitTamsayi(r.metinGorunum(i, 6), "kdv_orani");
    // The department stays unset when the row has no accounting group or the group names none.
    if (auto k = r.deger(i, 7)) s.kisimNo = kayitTamsayi(*k, "okc_kisim_no");
    h.satirlar.push_back(std::move(s));
  }
  // The rows a receipt settled are its version's scope, as every till counts
  // them; a payment's own scope counts only when no register took it.
  auto d = b.calistir("SELECT id, nesil, coalesce(sanal, 0) <> 0 FROM mali_belgeler WHERE tab_id = $1 AND kapsam = 'tabvela'",
                      {tabId});
  // These three lists cover every generation of the bill, not just the current one, because an
  // earlier receipt may have settled rows that the next basket must not sell again.
  std::vector<mali::Belge> belgeler;
  std::vector<Olay> tumOlaylar;
  std::vector<mali::Surum> surumler;
  for (int i = 0; i < d.satirSayisi(); ++i) {
    belgeler.push_back({d.metin(i, 0), kayitTamsayi(d.metinGorunum(i, 1), "nesil"), d.metin(i, 2) == "t"});
    for (auto& e : olaylar(b, d.metin(i, 0))) tumOlaylar.push_back(std::move(e));
  }
  auto v = b.calistir(
      "SELECT s.belge_id, s.surum_no, coalesce(s.toplam, 0), coalesce(s.kapsanan_gonderimler::text, '[]')"
      "  FROM mali_belge_surumleri s JOIN mali_belgeler d ON d.id = s.belge_id WHERE d.tab_id = $1",
      {tabId});
  for (int i = 0; i < v.satirSayisi(); ++i)
    surumler.push_back({v.metin(i, 0), kayitTamsayi(v.metinGorunum(i, 1), "surum_no"),
                        kayitTamsayi(v.metinGorunum(i, 2), "toplam"), v.metin(i, 3)});
  // This is the scope settled by receipts. The scope of payments taken outside the register is
  // appended further down.
  h.kapsam = mali::fislenmisKapsam(belgeler, tumOlaylar, surumler);
  auto p = b.calistir(
      "SELECT id, iptal_of, CASE WHEN mali_belge_id IS NULL THEN kalem_kapsam END, coalesce(tutar, 0) FROM payments"
      " WHERE tab_id = $1 ORDER BY created_at, id",
      {tabId});
  std::vector<tahsilat::KapsamliOdeme> ko;
  // Reversals are read like other payments. Since a reversal is stored with the negated amount, a
  // payment of 5000 and its reversal of -5000 add up to 0 in odemeler.
  for (int i = 0; i < p.satirSayisi(); ++i) {
    h.odemeler.push_back(kayitTamsayi(p.metinGorunum(i, 3), "tutar"));
    ko.push_back({p.metin(i, 0), p.deger(i, 1), p.deger(i, 2)});
  }
  for (auto& k : tahsilat::odemeKapsami(ko)) h.kapsam.push_back(std::move(k));
  return h;
}

// Records a failed basket on its document, so that the failure can be seen there and not only in
// the returned result.
void sepetHatasiYaz(db::Baglanti& b, const std::string& belgeId, const SaglayiciHatasi& e) {
  // Retries of the same failure add no new event.
  auto son = b.calistir(
      "SELECT tur, veri ->> 'sinif' FROM mali_belge_olaylari WHERE belge_id = $1 ORDER BY created_at DESC, id DESC LIMIT 1",
      {belgeId});
  // Only the newest event is compared, and only by class, not by message. Failures of class A, A,
  // B, A leave three events: A, B, A. Any other event in between, such as a basket sent, also lets
  // the same class be written again.
  if (son.satirSayisi() && son.deger(0, 0) == std::optional<std::string>("sepet_hata") && son.deger(0, 1) == e.sinif())
    return;
  olayYaz(b, belgeId, "sepet_hata", {{"sinif", e.sinif()}, {"mesaj", e.what()}});
}

// Creates the document of a new generation and returns its id. onceki links it to the generation
// before it, or stays NULL for the first. Whether it is virtual follows the provider of the
// register, not the mode of the business.
std::string yeniBelge(db::Baglanti& b, const std::string& businessId, const std::string& tabId, int64_t nesil,
                      const Cihaz& c, const std::string& baslik, const std::string& suzgec,
                      const std::optional<Belge>& onceki) {
  return b
      .calistir(
          "INSERT INTO mali_belgeler (id, business_id, tab_id, okc_cihaz_id, tur, kapsam, onceki_belge_id, baslik, suzgec,"
          " nesil, sanal, created_at, updated_at) VALUES (gen_random_uuid()::text, $1, $2, $3, 'satis', 'tabvela', $4, $5,"
          " $6, $7, $8, clock_timestamp(), clock_timestamp()) RETURNING id",
          {businessId, tabId, c.id, onceki ? std::optional<std::string>(onceki->id) : std::nullopt, baslik, suzgec,
           std::to_string(nesil), c.saglayici == "sanal" ? "1" : "0"})
      .metin(0, 0);
}

}  // namespace

// Only the tabs row is locked; the document row is merely read to find it. If the document or its
// bill does not exist, nothing is locked and no error is raised.
void belgeTabiniKilitle(db::Baglanti& b, const std::string& belgeId) {
  b.calistir("SELECT t.id FROM tabs t JOIN mali_belgeler d ON d.tab_id = t.id WHERE d.id = $1 FOR UPDATE OF t", {belgeId});
}

// The business and the virtual flag are copied from the document, so an unknown document id writes
// no event at all. clock_timestamp() moves on within a transaction while now() stands still, so
// two events of one reconcile keep the order in which they were written.
void olayYaz(db::Baglanti& b, const std::string& belgeId, const std::string& tur, const json& veri) {
  b.calistir(
      "INSERT INTO mali_belge_olaylari (id, business_id, belge_id, tur, kaynak, veri, sanal, created_at, updated_at)"
      " SELECT gen_random_uuid()::text, d.business_id, d.id, $2, 'okc', $3::jsonb, coalesce(d.sanal, 0), clock_timestamp(),"
      "        clock_timestamp() FROM mali_belgeler d WHERE d.id = $1",
      {belgeId, tur, veri.dump()});
}

// Looks a register up by id alone, active or not. A basket that is already waiting must be handled
// on the register that holds it, even if that one has since been switched off.
Cihaz cihazOku(db::Baglanti& b, const std::string& cihazId) {
  auto r = b.calistir("SELECT id, business_id, coalesce(saglayici, ''), coalesce(terminal_id, '') FROM okc_cihazlari WHERE id = $1",
                      {cihazId});
  if (!r.satirSayisi()) throw SaglayiciHatasi("cihaz_bulunamadi", "ÖKC cihazı bulunamadı.");
  return {r.metin(0, 0), r.metin(0, 1), r.metin(0, 2), r.metin(0, 3)};
}

// The wanted register sorts first, but only among the active, undeleted ones of this business. If
// it is not among them, the oldest active register is taken without an error; ties in age are
// settled by id.
Cihaz cihazSec(db::Baglanti& b, const std::string& businessId, const std::string& istenen) {
  auto r = b.calistir(
      "SELECT id, business_id, coalesce(saglayici, ''), coalesce(terminal_id, '') FROM okc_cihazlari"
      " WHERE business_id = $1 AND aktif = 1 AND deleted_at IS NULL ORDER BY (id = $2) DESC, created_at NULLS LAST, id LIMIT 1",
      {businessId, istenen});
  if (!r.satirSayisi()) throw SaglayiciHatasi("cihaz_bulunamadi", "İşletmede etkin ÖKC cihazı yok.");
  return {r.metin(0, 0), r.metin(0, 1), r.metin(0, 2), r.metin(0, 3)};
}

// Runs in stages: lock and read the bill, handle refunds, find the current document and its state,
// take back a basket no longer wanted, then build and send the new one. Provider failures are
// returned as hata and not thrown, so events written so far stay in the caller's transaction.
// Results are tamam when nothing is left to do, and sonra when the basket is locked and the call
// must be repeated.
EsitlemeSonucu esitle(db::Baglanti& b, const std::string& tabId) {
  auto t = b.calistir(
      "SELECT t.business_id, coalesce(t.durum, ''), t.okc_odeme_plani::text, coalesce(t.okc_bahsis, 0),"
      "       t.fatura_talebi::text, t.deleted_at IS NOT NULL, coalesce(t.iskonto_tip, ''), coalesce(t.iskonto_deger, 0),"
      "       coalesce(i.okc_kipi, ''), coalesce(m.ad, ''), coalesce(t.siparis_no, ''), t.iade_of"
      "  FROM tabs t JOIN businesses i ON i.id = t.business_id LEFT JOIN tables_ m ON m.id = t.table_id"
      " WHERE t.id = $1 FOR UPDATE OF t",
      {tabId});
  // An unknown bill gives the default result, which is success.
  if (!t.satirSayisi()) return {};
  const std::string isletme = t.metin(0, 0), durum = t.metin(0, 1), kip = t.metin(0, 8);
  // Any other mode, including an unset one, means this business has no register to keep in line.
  if (kip != "sanal" && kip != "canli") return {};
  const std::string baslik = !t.metin(0, 9).empty() ? t.metin(0, 9)
                             : !t.metin(0, 10).empty() ? "Sipariş " + t.metin(0, 10)
                                                       : "Tabvela";
  if (t.deger(0, 11)) {
    // The register documents no refund: it waits for its expense slip or
    // refund invoice to be matched, as a document of its own.
    if (durum == "kapali" && t.metin(0, 5) == "f")
      b.calistir(
          "INSERT INTO mali_belgeler (id, business_id, tab_id, tur, kapsam, onceki_belge_id, baslik, nesil, sanal, created_at,"
          " updated_at) SELECT gen_random_uuid()::text, $1, $2, 'iade_eslemesi', 'tabvela',"
          " (SELECT d.id FROM mali_belgeler d WHERE d.tab_id = $3 AND d.kapsam = 'tabvela' ORDER BY d.nesil DESC LIMIT 1),"
          " $4, 1, CASE WHEN $5 = 'sanal' THEN 1 ELSE 0 END, clock_timestamp(), clock_timestamp()"
          " WHERE NOT EXISTS (SELECT 1 FROM mali_belgeler d WHERE d.tab_id = $2 AND d.kapsam = 'tabvela')",
          {isletme, tabId, *t.deger(0, 11), baslik, kip});
    return {};
  }
  // Both stored texts are read before the first write and outside the try below, so an unreadable
  // one leaves this function as BozukKayit and is not logged as a basket failure.
  const json plan = saklananNesne(t.deger(0, 2), "ÖKC ödeme planı");
  const json faturaTalebi = saklananNesne(t.deger(0, 4), "fatura talebi");
  // This has to come before guncelBelge. Otherwise a hand sale whose document is not made yet
  // would go unseen, and the bill would look as if nothing had been sold.
  elleBelgeleriniBagla(b, tabId, isletme);
  auto belge = guncelBelge(b, tabId);
  const BelgeDurumu bd = belge ? maliDurum(olaylar(b, belge->id)) : BelgeDurumu{};
  // Looks for the basket still waiting on a register for the current document. Without a document
  // the second query supplies an empty result, so the columns may be read only while sepetAcik is
  // true.
  auto sepetSatiri = belge ? b.calistir("SELECT okc_cihaz_id, sepet_id, surum_no FROM okc_sepetler WHERE belge_id = $1 AND acik",
                                        {belge->id})
                           : b.calistir("SELECT 1 WHERE false");
  // geriAl clears this flag once the basket is gone, and the code after it relies on the new value
  // to choose the register and to decide whether a basket id is passed on.
  bool sepetAcik = sepetSatiri.satirSayisi() > 0;
  // Money taken outside the register while a basket waits: the register must
  // not ask for it again, so the basket goes back and nothing is sent until
  // that money is voided (the till then asks again) or the bill is closed.
  // After a receipt or a hand sale the tills show the rest as usual, and so
  // the rest goes (the rule the waiting panel applies).
  const bool disaridaOdeme =
      bd.durum != "tamamlandi" && bd.durum != "elle" &&
      b.calistir("SELECT 1 FROM payments p WHERE p.tab_id = $1 AND p.mali_belge_id IS NULL AND p.iptal_of IS NULL"
                 "   AND coalesce(p.yontem, '') <> 'odenmez' AND coalesce(p.tutar, 0) > 0"
                 "   AND NOT EXISTS (SELECT 1 FROM payments v WHERE v.iptal_of = p.id) LIMIT 1",
                 {tabId})
          .satirSayisi() > 0;
  // A basket is wanted only for an open, undeleted bill with a plan, while no outside payment is
  // in the way. A plan that was absent or unreadable as an object is null here and counts as no
  // plan.
  const bool istenir = durum == "acik" && t.metin(0, 5) == "f" && plan.is_object() && !disaridaOdeme;

  // Takes the waiting basket back (false while it is being paid); a document
  // that never reached its register ends the same way.
  auto geriAl = [&]() -> bool {
    if (sepetAcik) {
      const Cihaz c = cihazOku(b, sepetSatiri.metin(0, 0));
      // The register is asked first. When it refuses, nothing has been written, so the database
      // still shows the basket as open and a later reconcile can try again.
      if (!saglayiciBul(kip, c).sepetSil(b, c, sepetSatiri.metin(0, 1))) return false;
      b.calistir("UPDATE okc_sepetler SET acik = false WHERE belge_id = $1", {belge->id});
      sepetAcik = false;
    } else if (bittiMi(bd)) {
      // A finished document without an open basket needs no event; adding one would put a deletion
      // after its real end.
      return true;
    }
    // Reached after a basket was taken back, and also for an unfinished document that has no
    // basket, for example one whose sending failed. The event records that it ended.
    olayYaz(b, belge->id, "sepet_silindi", json::object());
    return true;
  };

  // A bill sold by hand at the till leaves its basket behind on the register;
  // a bill that wants no basket (plan withdrawn, closed, cancelled) too.
  if (belge && (!istenir || (bd.durum == "elle" && sepetAcik)) && (sepetAcik || !bittiMi(bd))) {
    // While the basket is locked for payment it is left alone without asking the provider. The
    // receipt or the release of the lock will settle what to do.
    if (bd.kilitli && sepetAcik) return {EsitlemeSonucu::Tur::sonra, "", ""};
    try {
      if (!geriAl()) return {EsitlemeSonucu::Tur::sonra, "", ""};
    } catch (const SaglayiciHatasi& e) {
      // This failure goes back to the caller without an event on the document, unlike the failures
      // of sending further down.
      return {EsitlemeSonucu::Tur::hata, e.sinif(), e.what()};
    }
  }
  if (!istenir) return {};

  // Declared outside the try so that the handler knows which register was chosen, if the failure
  // came after that.
  std::optional<Cihaz> cihaz;
  // The document a failure is recorded on. It is empty when the bill needs a new generation that
  // does not exist yet; it is then filled after yeniBelge, or by the handler.
  std::optional<std::string> hataBelgesi = belge && !bittiMi(bd) ? std::optional<std::string>(belge->id) : std::nullopt;
  try {
    // An open basket stays on the register that holds it, even if the plan now names another. Only
    // without one is a register chosen. The plan's value is checked to be text first, because
    // reading a number as a string would throw a JSON error that the handler below does not catch.
    cihaz = sepetAcik ? cihazOku(b, sepetSatiri.metin(0, 0))
                      : cihazSec(b, isletme, plan.value("okc_cihaz_id", json("")).is_string()
                                                 ? plan.value("okc_cihaz_id", std::string())
                                                 : std::string());
    Saglayici& s = saglayiciBul(kip, *cihaz);
    const Hesap h = hesapOku(b, tabId);
    SepetGirdisi g;
    g.satirlar = h.satirlar;
    g.iskontoTip = t.metin(0, 6);
    g.iskontoDeger = kayitOndalik(t.metinGorunum(0, 7), "iskonto_deger");
    g.odemeler = h.odemeler;
    g.odenmisKapsam = h.kapsam;
    g.plan = plan;
    g.bahsis = kayitTamsayi(t.metinGorunum(0, 3), "okc_bahsis");
    g.faturaTalebi = faturaTalebi;
    g.baslik = baslik;
    // This may have to contact the register, so it belongs inside the try, where a provider error
    // is recorded like a failed sending.
    g.kisimlar = cihazKisimlari(b, s, *cihaz);
    // toplam is what the register is asked to collect, while hedef is what the version is worth to
    // the bill. After a new generation is sent for the rest, satirNet and satirBrut are held
    // against hedef with a tolerance of 1: for a hedef of 5000, 5001 passes, but an anomaly needs
    // both to be further off.
    const Sepet sepet = sepetKur(g);
    if (sepet.toplam <= 0) {
      // Nothing left to collect: a waiting basket is no longer wanted.
      if (belge && !bittiMi(bd) && (bd.kilitli || !geriAl())) return {EsitlemeSonucu::Tur::sonra, "", ""};
      return {};
    }
    std::string belgeId;
    // Stays 0 when the document has no version, so its first basket is version 1.
    int64_t surum = 0;
    std::optional<std::string> sepetId;
    // A finished document never gets another basket. If generation 2 is done, the rest goes on
    // generation 3, which points back to generation 2.
    if (!belge || bittiMi(bd)) {
      belgeId = yeniBelge(b, isletme, tabId, belge ? belge->nesil + 1 : 1, *cihaz, baslik, "", belge);
    } else {
      belgeId = belge->id;
      auto v = b.calistir(
          "SELECT surum_no, icerik_ozeti FROM mali_belge_surumleri WHERE belge_id = $1 ORDER BY surum_no DESC LIMIT 1",
          {belgeId});
      if (v.satirSayisi()) {
        surum = kayitTamsayi(v.metinGorunum(0, 0), "surum_no");
        // An equal digest alone is not enough to skip sending. The document must also be open and
        // its basket still waiting; after a failed sending or a withdrawal the same content has to
        // go out again.
        if (v.deger(0, 1) == std::optional<std::string>(sepet.ozet) && bd.durum == "acik" && sepetAcik) return {};
      }
      // Comes after the check for unchanged content, so a locked basket that is already right
      // counts as done, and only a changed one has to wait.
      if (bd.kilitli) return {EsitlemeSonucu::Tur::sonra, "", ""};
      // The id of the waiting basket goes along with the new content, so the provider knows which
      // basket this version belongs to.
      if (sepetAcik) sepetId = sepetSatiri.metin(0, 1);
    }
    // Set before sending, so that a failure lands on this document. Otherwise the handler would
    // create a second one for the same generation.
    hataBelgesi = belgeId;
    std::string yeniSepet;
    try {
      // The version number is only used up by the insert below, after the provider accepted the
      // basket. If version 3 is the last stored, 4 is sent, and a failed attempt leaves 4 free for
      // the next try.
      yeniSepet = s.sepetGonder(b, *cihaz, {belgeId, surum + 1, sepet.toplam, sepet.govde, sepetId});
    } catch (const SaglayiciHatasi& e) {
      // A lock found only while sending is no failure: the caller is told to come back later and
      // no error event is written. Other errors go on to the outer handler.
      if (e.sinif() == "kilitli") return {EsitlemeSonucu::Tur::sonra, "", ""};
      throw;
    }
    // What is stored here is needed later: the basket for finding the tip when the receipt
    // arrives, the covered ids for the settled scope in hesapOku, and the digest for noticing
    // unchanged content.
    b.calistir(
        "INSERT INTO mali_belge_surumleri (id, business_id, belge_id, sepet, icerik_ozeti, kapsanan_gonderimler, surum_no,"
        " toplam, created_at, updated_at) VALUES (gen_random_uuid()::text, $1, $2, $3, $4, $5, $6, $7, clock_timestamp(),"
        " clock_timestamp())",
        {isletme, belgeId, sepet.govde.dump(), sepet.ozet, sepet.kapsanan.dump(), std::to_string(surum + 1),
         std::to_string(sepet.hedef)});
    // There is one row per document, so a later version updates it. Setting acik again reopens a
    // row that was closed by a withdrawal, and the old error is cleared.
    b.calistir(
        "INSERT INTO okc_sepetler (belge_id, business_id, tab_id, okc_cihaz_id, saglayici, sepet_id, surum_no)"
        " VALUES ($1, $2, $3, $4, $5, $6, $7) ON CONFLICT (belge_id) DO UPDATE SET sepet_id = EXCLUDED.sepet_id,"
        " surum_no = EXCLUDED.surum_no, acik = true, gonderildi_at = now(), sorgu_at = now(),"
        " bekletildi_at = NULL, hata = NULL",
        {belgeId, isletme, tabId, cihaz->id, cihaz->saglayici, yeniSepet, std::to_string(surum + 1)});
    // A version is worth what the bill owes: the tip the register adds is
    // booked as a tip, so the tills compare the version with the bill's rest.
    olayYaz(b, belgeId, "sepet_gonderildi", {{"surum_no", surum + 1}, {"toplam", sepet.hedef}});
    // The rest after a receipt goes on a new basket of the rows left; when
    // those rows are not worth the rest (the register took another amount
    // than its basket), people must judge what the new receipt stands for.
    if (belge && bd.durum == "tamamlandi" && belgeId != belge->id &&
        mali::planCoz(plan.dump()).value_or(mali::OdemePlani{}).tumKalan() && std::llabs(sepet.satirNet - sepet.hedef) > 1 &&
        std::llabs(sepet.satirBrut - sepet.hedef) > 1)
      olayYaz(b, belgeId, "anomali", {{"alt_tur", "kalan_eslesmiyor"}, {"kalan", sepet.hedef}, {"satirlar", sepet.satirNet}});
    return {};
  } catch (const SaglayiciHatasi& e) {
    // The failure came before any document could carry it, for instance because the business has
    // no active register. One is made so that the failure has a place, and later reconciles reuse
    // it for as long as it is not finished.
    if (!hataBelgesi) {
      Cihaz yok{"", isletme, "", ""};
      hataBelgesi = yeniBelge(b, isletme, tabId, belge ? belge->nesil + 1 : 1, cihaz.value_or(yok), baslik, "", belge);
    }
    sepetHatasiYaz(b, *hataBelgesi, e);
    return {EsitlemeSonucu::Tur::hata, e.sinif(), e.what()};
  }
}

namespace {

// The method a register payment type books as: the plan's method when its
// type matches, else the business's first active method of that type (or of
// the kind the type stands for).
std::pair<std::string, std::optional<std::string>> yontemBul(db::Baglanti& b, const std::string& isletme,
                                                              const json& plan, int64_t tip) {
  // A plan that is null or has no text in yontem_id leaves the choice to the sort order of the
  // query below.
  const std::string planYontemi = plan.is_object() && plan.contains("yontem_id") && plan["yontem_id"].is_string()
                                      ? plan["yontem_id"].get<std::string>()
                                      : std::string();
  // A method's own register type wins; without one, nakit stands for 1 and kart for 3. Other kinds
  // without a type compare as NULL and never match. The plan's method sorts first only if it
  // passes these filters, so a card receipt is not booked on a cash method just because the plan
  // named it.
  auto r = b.calistir(
      "SELECT id, coalesce(tip, 'diger') FROM payment_methods WHERE business_id = $1 AND coalesce(aktif, 1) <> 0"
      "   AND coalesce(okc_odeme_tipi, CASE tip WHEN 'nakit' THEN 1 WHEN 'kart' THEN 3 END) = $2::bigint"
      " ORDER BY (id = $3) DESC, sira NULLS LAST, ad LIMIT 1",
      {isletme, std::to_string(tip), planYontemi});
  if (r.satirSayisi()) return {r.metin(0, 1), r.metin(0, 0)};
  // Without a matching method the money is still booked, only with no method id: type 1 as nakit,
  // 3 as kart, and 7, for example, as okc_7.
  return {tip == 1 ? "nakit" : tip == 3 ? "kart" : "okc_" + std::to_string(tip), std::nullopt};
}

}  // namespace

// Writes the receipt event first and books money only if that event is new. After that come the
// tip, the payments, and a fresh reading of the bill that decides whether it closes, waits for a
// new plan, or gets an anomaly.
void fisTamamlandi(db::Baglanti& b, const std::string& belgeId, const std::string& sepetId, const Fis& f) {
  auto d = b.calistir("SELECT business_id, tab_id FROM mali_belgeler WHERE id = $1", {belgeId});
  if (!d.satirSayisi()) return;
  const std::string isletme = d.metin(0, 0), tabId = d.metin(0, 1);
  // The lock keeps a reconcile of the same bill from running in between. The discount is read here
  // too, because the remaining amount is computed from it at the end.
  auto t = b.calistir("SELECT okc_odeme_plani::text, coalesce(iskonto_tip, ''), coalesce(iskonto_deger, 0) FROM tabs"
                      " WHERE id = $1 FOR UPDATE",
                      {tabId});
  // The state must be folded before the insert below. Afterwards the new event would be part of
  // it, and a first receipt could no longer be told from a second one.
  const BelgeDurumu once = maliDurum(olaylar(b, belgeId));
  const json veri = {{"fis_no", f.fisNo}, {"z_no", f.zNo}, {"okc_uuid", f.uuid}, {"tarih", f.tarih},
                     {"surum_no", f.surumNo}, {"odemeler", f.odemeler}};
  // The key joins basket id and receipt number, so receipt 42 of basket S1 gives fis:S1:42. A
  // second report of it hits the unique key and returns no row, which ends the function before any
  // money is booked.
  auto yeni = b.calistir(
      "INSERT INTO mali_belge_olaylari (id, business_id, belge_id, tur, kaynak, veri, idem_anahtar, sanal, created_at, updated_at)"
      " SELECT gen_random_uuid()::text, d.business_id, d.id, 'tamamlandi', 'okc', $2::jsonb, $3, coalesce(d.sanal, 0),"
      "        clock_timestamp(), clock_timestamp() FROM mali_belgeler d WHERE d.id = $1"
      " ON CONFLICT (belge_id, idem_anahtar) WHERE idem_anahtar IS NOT NULL DO NOTHING RETURNING id",
      {belgeId, veri.dump(), "fis:" + sepetId + ":" + f.fisNo});
  if (!yeni.satirSayisi()) return;  // this receipt was booked already
  // Done before the anomaly check, because the basket is used up on the register even when its
  // money is not booked here.
  b.calistir("UPDATE okc_sepetler SET acik = false WHERE belge_id = $1", {belgeId});
  // A receipt after a hand sale, a deleted basket or another receipt is an
  // anomaly for people to judge: its money is not booked a second time.
  if (once.durum == "tamamlandi" || once.durum == "elle" || once.durum == "eslendi" || once.durum == "silindi" ||
      !t.satirSayisi())
    return;
  const json plan = saklananNesne(t.deger(0, 0), "ÖKC ödeme planı");
  // The rows the receipt settled are its version's scope; its payments
  // carry none of their own, so no till counts them twice.
  auto v = b.calistir("SELECT coalesce(sepet, '{}') FROM mali_belge_surumleri WHERE belge_id = $1 AND surum_no = $2::bigint",
                      {belgeId, std::to_string(f.surumNo)});
  // The tip was sent to the register as a basket row, so the receipt's payments include it. It is
  // added up from the rows with that exact name and then taken out of the payments again, or it
  // would count towards the bill.
  int64_t bahsis = 0;
  if (v.satirSayisi())
    if (auto g = jsonCoz(v.metin(0, 0)); g && g->contains("items") && (*g)["items"].is_array())
      for (const auto& k : (*g)["items"])
        if (k.value("name", "") == "Bahşiş" && k.contains("price") && k["price"].is_number_integer())
          bahsis += k["price"].get<int64_t>();
  // The tip leaves the largest payment and is booked as a tip.
  std::vector<std::pair<int64_t, int64_t>> odemeler;  // type, amount
  // Entries without an integer type and a positive integer amount are skipped, so malformed items
  // and zero amounts book nothing.
  for (const auto& o : f.odemeler)
    if (o.is_object() && o.contains("type") && o["type"].is_number_integer() && o.contains("amount") &&
        o["amount"].is_number_integer() && o["amount"].get<int64_t>() > 0)
      odemeler.push_back({o["type"].get<int64_t>(), o["amount"].get<int64_t>()});
  std::optional<std::string> bahsisYontemi;
  if (bahsis > 0 && !odemeler.empty()) {
    auto en = std::max_element(odemeler.begin(), odemeler.end(), [](auto& a, auto& c) { return a.second < c.second; });
    // With card 3000, cash 2000 and a tip of 500, the card payment becomes 2500 and the tip is
    // booked on the card's method. The tip is capped by that payment: a tip of 500 against a
    // largest payment of 300 books 300.
    const int64_t pay = std::min(bahsis, en->second);
    en->second -= pay;
    bahsis = pay;
    bahsisYontemi = yontemBul(b, isletme, plan, en->first).first;
  }
  for (const auto& [tip, tutar] : odemeler) {
    // A payment that went entirely into the tip is now 0 and gets no row of its own.
    if (tutar <= 0) continue;
    const auto [yontem, yontemId] = yontemBul(b, isletme, plan, tip);
    // The document id marks this money as taken by the register. It keeps the payment out of the
    // outside payment check in esitle, makes hesapOku ignore the payment's own scope, and lets
    // fisIptalEdildi find it again.
    b.calistir(
        "INSERT INTO payments (id, business_id, tab_id, tutar, yontem, yontem_id, mali_belge_id, okc_islem, created_at)"
        " VALUES (gen_random_uuid()::text, $1, $2, $3, $4, $5, $6, $7, now())",
        {isletme, tabId, std::to_string(tutar), yontem, yontemId, belgeId, f.uuid.empty() ? f.fisNo : f.uuid});
  }
  if (bahsis > 0)
    b.calistir("INSERT INTO bahsis (id, business_id, tab_id, yontem, tutar, created_at) VALUES"
               " (gen_random_uuid()::text, $1, $2, $3, $4, now())",
               {isletme, tabId, bahsisYontemi, std::to_string(bahsis)});

  // Read again only now, so that the payments just inserted are included in what the bill has
  // received.
  const Hesap h = hesapOku(b, tabId);
  std::vector<tahsilat::HesapKalemi> kalemler;
  for (const auto& s : h.satirlar) kalemler.push_back({s.id, s.gonderimId, s.birimFiyat, s.miktar, s.ikram, {}, s.kdvOrani});
  const auto hd = tahsilat::hesapDurumu(kalemler, t.metin(0, 1), kayitOndalik(t.metinGorunum(0, 2), "iskonto_deger"), h.odemeler);
  // An overpaid bill closes too, not only one paid exactly.
  if (hd.kalan <= 0) {
    // The condition on the state keeps the closing time of a bill that was closed earlier.
    b.calistir("UPDATE tabs SET durum = 'kapali', kapandi_at = now() WHERE id = $1 AND durum = 'acik'", {tabId});
    // Rows still on their way through the kitchen are marked delivered along with the closing;
    // rows in other states, such as cancelled ones, stay as they are.
    b.calistir("UPDATE order_items SET durum = 'teslim', updated_at = now() WHERE tab_id = $1 AND deleted_at IS NULL"
               " AND durum IN ('yeni', 'hazirlaniyor', 'hazir')",
               {tabId});
  } else if (const auto p = mali::planCoz(plan.dump()); p && !p->tumKalan()) {
    // The chosen part is paid: the plan is done; the rest waits for a new choice.
    b.calistir("UPDATE tabs SET okc_odeme_plani = NULL, okc_istendi_at = NULL WHERE id = $1", {tabId});
  } else {
    // The plan asked for the whole rest, or cannot be read, and yet money is missing. On a bill of
    // 10000 with 8000 received, kalan is 2000. The bill stays open and people are told.
    olayYaz(b, belgeId, "anomali", {{"alt_tur", "eksik_sepet"}, {"kalan", hd.kalan}});
  }
}

// Records the cancellation once, then looks at the bill. For an open bill, each positive payment
// of the document that has no reversal yet gets a row with the negated amount pointing to it. The
// original payments are kept, and the reversals carry no document id.
void fisIptalEdildi(db::Baglanti& b, const std::string& belgeId, const std::string& sepetId, const std::string& fisNo) {
  // The key starts with iptal where a completed receipt starts with fis, so the cancellation of a
  // receipt does not collide with its own completion event.
  auto yeni = b.calistir(
      "INSERT INTO mali_belge_olaylari (id, business_id, belge_id, tur, kaynak, veri, idem_anahtar, sanal, created_at, updated_at)"
      " SELECT gen_random_uuid()::text, d.business_id, d.id, 'iptal_edildi', 'okc', jsonb_build_object('fis_no', $2::text),"
      "        $3, coalesce(d.sanal, 0), clock_timestamp(), clock_timestamp() FROM mali_belgeler d WHERE d.id = $1"
      " ON CONFLICT (belge_id, idem_anahtar) WHERE idem_anahtar IS NOT NULL DO NOTHING RETURNING business_id",
      {belgeId, fisNo, "iptal:" + sepetId + ":" + fisNo});
  // No row means either that this cancellation was recorded before or that the document is
  // unknown. In both cases no payment may be touched.
  if (!yeni.satirSayisi()) return;
  auto t = b.calistir("SELECT t.id, coalesce(t.durum, '') FROM tabs t JOIN mali_belgeler d ON d.tab_id = t.id"
                      " WHERE d.id = $1 FOR UPDATE OF t",
                      {belgeId});
  if (!t.satirSayisi()) return;
  // A bill that is no longer open keeps its payments. Reversing them would make it owe money again
  // without anyone having decided so.
  if (t.metin(0, 1) != "acik") {
    olayYaz(b, belgeId, "anomali", {{"alt_tur", "iptal_karar_bekliyor"}, {"fis_no", fisNo}});
    return;
  }
  // The bill is still open: the cancelled receipt's money is no longer taken.
  b.calistir(
      "INSERT INTO payments (id, business_id, tab_id, tutar, yontem, yontem_id, iptal_of, created_at)"
      " SELECT gen_random_uuid()::text, p.business_id, p.tab_id, -p.tutar, p.yontem, p.yontem_id, p.id, now()"
      "   FROM payments p WHERE p.mali_belge_id = $1 AND p.iptal_of IS NULL AND coalesce(p.tutar, 0) > 0"
      "    AND NOT EXISTS (SELECT 1 FROM payments v WHERE v.iptal_of = p.id)",
      {belgeId});
}

}  // namespace tabvela::sunucu::okc
