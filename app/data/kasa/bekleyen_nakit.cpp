/*
 * Picks cash payments out of the JSON kept in the upload queue and in the rejected-write inbox,
 * using one shared condition so that both agree on what cash is. The inbox goes through useQuery
 * and refreshes by itself, while the queue is read directly on each render. useKasaKuyrugu
 * therefore drives its own loop: mounting and an interval call the same `gonder`, its end changes
 * state, and the render that follows reads the queue again.
 */
#include "app/data/kasa/bekleyen_nakit.h"

#include "app/base/saat.h"
#include "app/base/tarih.h"
#include "app/data/kanca/sorgu_kancasi.h"
#include "app/data/kasa/kapanis_hesabi.h"
#include "app/data/senkron/senkron.h"
#include "app/data/yerel/yerel_db.h"
#include "app/ui/zaman_kancalari.h"

namespace tabvela::data::kasa {
namespace {

// A captured payment (its columns as JSON in `veri`) that moves the drawer's
// cash, as the backend's expected cash counts it.
constexpr const char* NAKIT_KOSULU =
    " AND json_valid(veri) AND json_extract(veri, '$.business_id') = ?"
    " AND (json_extract(veri, '$.yontem') = 'nakit' OR json_extract(veri, '$.yontem_id') IN"
    "  (SELECT id FROM payment_methods WHERE kasada_sayilir = 1))";

// Serves both queries. Queue rows carry no `mesaj`, which leaves it empty.
NakitTahsilat oku(const Satir& r) {
  return {r.metin("id").value_or(""), r.metin("tab_id").value_or(""), r.sayi("tutar").value_or(0),
          r.metin("mesaj").value_or("")};
}

}  // namespace

// Amounts are added with their sign: 6000, 1500 and a void of -6000 give a count of 3 and a total
// of 1500.
NakitOzeti ozetle(const std::vector<NakitTahsilat>& v) {
  NakitOzeti o;
  for (const auto& t : v) {
    ++o.adet;
    o.tutar += t.tutar;
  }
  return o;
}

// NAKIT_KOSULU starts with AND and holds the statement's only `?`, so it has to follow a WHERE and
// takes the business id.
std::vector<NakitTahsilat> bekleyenNakitTahsilatlar(Veritabani& db, const std::string& businessId) {
  std::vector<NakitTahsilat> o;
  for (const auto& r : db.getAll(std::string("SELECT kayit_id AS id, json_extract(veri, '$.tab_id') AS tab_id,"
                                             " json_extract(veri, '$.tutar') AS tutar FROM _yukleme_kuyrugu"
                                             " WHERE tablo = 'payments' AND op = 'PUT'") +
                                     NAKIT_KOSULU + " ORDER BY sira",
                                 {businessId}))
    o.push_back(oku(r));
  return o;
}

// Without the coalesce, a refusal with a null code would drop out, as null <> '23505' is not true
// in SQL.
Sorgu reddedilenNakitSorgusu(const std::string& businessId) {
  return {std::string("SELECT kayit_id AS id, json_extract(veri, '$.tab_id') AS tab_id,"
                      " json_extract(veri, '$.tutar') AS tutar, hata_mesaj AS mesaj, created_at FROM senkron_reddi"
                      " WHERE tablo = 'payments' AND op = 'PUT' AND coalesce(hata_kod, '') <> '23505'") +
              NAKIT_KOSULU + " ORDER BY created_at, id",
          {businessId}};
}

// The start is inclusive. If it cannot be parsed, every row stays; if only a row's own time cannot
// be parsed, that row is left out.
std::vector<NakitTahsilat> reddedilenNakit(const Satirlar& redler, const std::string& baslangic) {
  const auto bas = base::utcMetinDate(baslangic);
  std::vector<NakitTahsilat> o;
  for (const auto& r : redler) {
    const auto an = base::utcMetinDate(r.metin("created_at").value_or(""));
    if (bas && (!an || *an < *bas)) continue;
    o.push_back(oku(r));
  }
  return o;
}

// The window is applied after the query, so a new `baslangic` needs no new read.
std::vector<NakitTahsilat> useReddedilenNakit(ui::Ctx& c, const std::string& businessId, const std::string& baslangic) {
  const auto s = useQuery(c, reddedilenNakitSorgusu(businessId), !businessId.empty());
  return reddedilenNakit(s.data, baslangic);
}

KasaKuyrugu useKasaKuyrugu(ui::Ctx& c, const std::string& businessId) {
  // The queue is not a table reads are told about: each attempt re-renders.
  Veritabani* db = yerelDb();
  const NakitOzeti bekleyen =
      db && !businessId.empty() ? ozetle(bekleyenNakitTahsilatlar(*db, businessId)) : NakitOzeti{};
  auto gonderiliyor = c.useState(false);
  // Once they waited, only an attempt that ended after they left tells when
  // they had reached the backend (the sync client may have sent them first).
  auto bekledi = c.useState<bool>([&] { return bekleyen.adet > 0; });
  auto bosaldi = c.useState(std::string());
  auto deneme = c.useState(0);
  ui::Islev<void()> gonder = [businessId, gonderiliyor, bekledi, bosaldi, deneme] {
    Veritabani* v = yerelDb();
    if (!v || businessId.empty() || *gonderiliyor) return;
    // Also catches payments taken after mounting. It must come before the upload, which may empty
    // the queue.
    if (!bekleyenNakitTahsilatlar(*v, businessId).empty()) bekledi.set(true);
    gonderiliyor.set(true);
    simdiYukle().sonra([businessId, gonderiliyor, bekledi, bosaldi, deneme](const ui::Soz<int64_t>&) {
      gonderiliyor.set(false);
      deneme.guncelle([](int n) { return n + 1; });
      Veritabani* v = yerelDb();
      // An attempt that ended may still have left payments behind, so the queue is read again. The
      // time is taken after that, which puts it later than their arrival.
      if (*bekledi && v && bekleyenNakitTahsilatlar(*v, businessId).empty()) bosaldi.set(isoZaman(base::simdi()));
    });
  };
  // Nothing queued and nothing ever waited: ready at once. Waited and now gone: ready only when
  // `bosaldi` has its time.
  const bool hazir = bekleyen.adet == 0 && (!*bekledi || !bosaldi->empty());
  c.useEffect([gonder] { gonder(); });
  ui::useInterval(c, hazir ? 0 : KUYRUK_DENEME_MS, gonder);
  return {bekleyen, *gonderiliyor, hazir, *bosaldi, gonder};
}

}  // namespace tabvela::data::kasa
