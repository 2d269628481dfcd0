/*
 * Writes cash movements and expenses to the local database, one write transaction per call. A
 * movement and its reversal share one insert statement, while the expense functions add an audit
 * row in the same transaction as the change. Input checks run before the transaction opens; the
 * check that an expense row was really hit runs inside it and throws before the audit row is
 * written.
 */
#include "app/data/kasa/kasa_islemleri.h"

#include <stdexcept>

#include "app/base/metin.h"
#include "app/base/uuid.h"
#include "app/data/denetim/denetim.h"
#include "app/data/yerel/yerel_db.h"

namespace tabvela::data::kasa {
namespace {

std::string kirpS(const std::string& s) { return std::string(base::kirp(s)); }

// An absent optional becomes an empty Deger, bound as NULL; an empty string that is present stays
// an empty text.
Deger belki(const std::optional<std::string>& s) { return s ? Deger(*s) : Deger(); }

// The drawer bound to this device, if any.
Deger cihazCekmecesi(Islem& t) {
  const auto r = t.getAll("SELECT kasa_cekmecesi_id FROM cihazlar WHERE id = ?", {cihazKimligi()});
  return r.empty() ? Deger() : r[0]["kasa_cekmecesi_id"];
}

// Values bind by position, so both callers must pass all eleven in this order: a new movement
// leaves iptal_of and iptal_sebep empty, a reversal fills them.
const char* HAREKET_EKLE =
    "INSERT INTO kasa_hareketleri (id, business_id, tip, tutar, sebep_kod, aciklama, yapan_user, iptal_of,"
    " iptal_sebep, created_at, kasa_cekmecesi_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

}  // namespace

void kasaHareketiEkle(const KasaHareketi& h) {
  if (h.tutar <= 0) throw std::invalid_argument("Tutar sıfırdan büyük olmalı.");
  const std::string aciklama = kirpS(h.aciklama);
  // Tested on the trimmed text, so a few blanks count as missing; for other reasons it may be
  // empty.
  if (h.sebepKod == "diger" && aciklama.empty()) throw std::invalid_argument("\"Diğer\" için açıklama zorunlu.");
  yerelDbGerekli().writeTransaction([&](Islem& t) {
    t.execute(HAREKET_EKLE, {base::uuid(), h.businessId, h.tip, h.tutar, h.sebepKod,
                             aciklama.empty() ? Deger() : Deger(aciklama), belki(h.userId), Deger(), Deger(),
                             simdiUtc(), cihazCekmecesi(t)});
  });
}

// Copies kind and amount unchanged: reversing 'ekle' 5000 adds another 'ekle' row of 5000, and
// iptal_of is what marks it, so readers must take it off rather than add it.
void kasaHareketiIptal(const KasaHareketKaydi& h, const std::string& businessId, const std::string& sebep,
                       const std::optional<std::string>& userId) {
  const std::string s = kirpS(sebep);
  if (s.empty()) throw std::invalid_argument("İptal sebebi zorunlu.");
  yerelDbGerekli().writeTransaction([&](Islem& t) {
    // The drawer comes from the reversed row, not from this device, so a reversal entered on
    // another device still lands on the original drawer.
    const auto r = t.getAll("SELECT kasa_cekmecesi_id FROM kasa_hareketleri WHERE id = ?", {h.id});
    const Deger cekmece = r.empty() ? Deger() : r[0]["kasa_cekmecesi_id"];
    t.execute(HAREKET_EKLE, {base::uuid(), businessId, h.tip, h.tutar, belki(h.sebepKod), belki(h.aciklama),
                             belki(userId), h.id, s, simdiUtc(), cekmece});
  });
}

void addExpenseYerel(const std::string& id, const std::string& businessId, const Gider& g, const std::optional<std::string>& userId) {
  yerelDbGerekli().writeTransaction([&](Islem& t) {
    t.execute("INSERT INTO giderler (id, business_id, tutar, gider_tipi_id, tip_ad, odeme_tipi, aciklama, gider_at,"
              " kasa_hareket_id, giren_user, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
              {id, businessId, g.tutar, belki(g.giderTipiId), belki(g.tipAd), belki(g.odemeTipi),
               belki(g.aciklama), belki(g.giderAt), belki(g.kasaHareketId), belki(userId), simdiUtc()});
    t.execute(LOG_SQL, logParams({businessId, userId, std::nullopt, std::nullopt},
                                 {"gider_ekle", "gider", std::nullopt, g.tutar, std::nullopt, g.tipAd}));
  });
}

void updateExpenseYerel(const std::string& id, const GiderDegisikligi& g, const std::string& businessId,
                        const std::optional<std::string>& userId, int64_t eskiTutar) {
  if (g.tutar <= 0) throw std::invalid_argument("Gider tutarı 0’dan büyük olmalı.");
  yerelDbGerekli().writeTransaction([&](Islem& t) {
    t.execute("UPDATE giderler SET tutar = ?, gider_tipi_id = ?, tip_ad = ?, odeme_tipi = ?, aciklama = ?, gider_at = ?"
              " WHERE id = ? AND business_id = ? AND deleted_at IS NULL",
              {g.tutar, belki(g.giderTipiId), belki(g.tipAd), belki(g.odemeTipi), belki(g.aciklama), belki(g.giderAt),
               id, businessId});
    // changes() counts the rows of the latest insert, update or delete on the connection, so it
    // must be read before the log insert, which would count as one row and hide a missed update.
    if (t.getAll("SELECT changes() AS n")[0].sayi("n").value_or(0) != 1)
      throw std::runtime_error("Bu gider bulunamadı — silinmiş olabilir.");
    // The old amount is the caller's, not read back from the row: changing 1500 to 2500 logs
    // "1500" and "2500" as old and new values.
    t.execute(LOG_SQL, logParams({businessId, userId, std::nullopt, std::nullopt},
                                 {"gider_duzenle", "gider", id, g.tutar, std::to_string(eskiTutar),
                                  std::to_string(g.tutar)}));
  });
}

void expenseSilinmisYerel(const std::string& id, bool sil, const std::string& businessId,
                          const std::optional<std::string>& userId, int64_t tutar) {
  yerelDbGerekli().writeTransaction([&](Islem& t) {
    // The deleted_at condition in each WHERE lets only a real change of state count: deleting a
    // deleted expense or restoring a live one hits zero rows and throws below.
    if (sil)
      t.execute("UPDATE giderler SET deleted_at = ? WHERE id = ? AND business_id = ? AND deleted_at IS NULL",
                {simdiUtc(), id, businessId});
    else
      t.execute("UPDATE giderler SET deleted_at = NULL WHERE id = ? AND business_id = ? AND deleted_at IS NOT NULL",
                {id, businessId});
    if (t.getAll("SELECT changes() AS n")[0].sayi("n").value_or(0) != 1)
      throw std::runtime_error("Bu gider bulunamadı.");
    t.execute(LOG_SQL, logParams({businessId, userId, std::nullopt, std::nullopt},
                                 {sil ? "gider_sil" : "gider_geri_al", "gider", id, tutar, std::nullopt, std::nullopt}));
  });
}

}  // namespace tabvela::data::kasa
