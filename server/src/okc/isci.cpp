/*
 * Works through three kinds of waiting fiscal work in a fixed order: queued bills, the virtual
 * register's notices, then open baskets not asked about lately. Rows are handled in separate
 * transactions, so a throw undoes one row's work and the loop goes on. The catch blocks then sort
 * the error: bozukVeri means the row is parked, anything else is logged and left for a later pass.
 * The thread at the end repeats this pass on its own connection until an atomic flag stops it.
 */
#include "server/src/okc/isci.h"

#include <atomic>
#include <thread>

#include "server/src/app/gunluk.h"
#include "server/src/db/havuz.h"
#include "server/src/okc/esitle.h"
#include "server/src/okc/kayit.h"
#include "server/src/okc/sanal.h"

namespace tabvela::sunucu::okc {

// Failure 1 gives 5 s, 2 gives 10 s and 7 gives 320 s; at 8 the loop reaches 640 and the min cuts
// it to 600. The s < 600 test also ends the doubling early, so a large count cannot overflow.
int beklemeSn(int deneme) {
  int s = 5;
  for (int i = 1; i < deneme && s < 600; ++i) s *= 2;
  return std::min(s, 600);
}

namespace {

std::string zaman(const std::string& simdi) { return simdi; }
// Reads the pass's time from $1, so a statement that splices this in must pass simdi as its first
// parameter. An empty text becomes null and falls back to now().
const char* SIMDI = "coalesce(nullif($1, '')::timestamptz, now())";

void ertele(db::Baglanti& b, const std::string& tabId, int deneme, const std::string& simdi, const std::string& hata) {
  b.calistir(std::string("UPDATE okc_esitleme_kuyrugu SET deneme = $3, son_hata = $4, sonraki_at = ") + SIMDI +
                 " + make_interval(secs => $5::int) WHERE tab_id = $2",
             {simdi, tabId, std::to_string(deneme), hata, std::to_string(beklemeSn(deneme))});
}

// A row that fails on its own data (bozukVeri) is parked in a transaction of
// its own and logged this once (ne: the row's kind, id: its key); a change of
// the bill takes it up again.
template <class F>
void kayitBeklet(db::Baglanti& b, const char* olay, const char* ne, const std::string& id, const std::exception& e,
                 F&& beklet) {
  // Logged before the parking is tried, so the reason is on record even when the parking itself
  // fails.
  gunluk("hata", olay, {{ne, id}, {"hata", e.what()}, {"durum", "bekletildi"}});
  try {
    db::islemde(b, beklet);
  } catch (const std::exception& h) {
    gunluk("hata", olay, {{ne, id}, {"hata", h.what()}});
  }
}

}  // namespace

void kuyrukBeklet(db::Baglanti& b, const std::string& tabId, const std::string& hata) {
  b.calistir("UPDATE okc_esitleme_kuyrugu SET bekletildi_at = now(), son_hata = $2 WHERE tab_id = $1", {tabId, hata});
}

// A bill already queued keeps its count and the later of the two due times, so repeated calls
// neither add failures nor shorten a long pause: with 3 failures and 20 s to go, it stays at 3 and
// 20 s.
void kuyrukErtele(db::Baglanti& b, const std::string& tabId, const std::string& businessId, const std::string& hata) {
  b.calistir(
      "INSERT INTO okc_esitleme_kuyrugu AS k (tab_id, business_id, deneme, son_hata, sonraki_at)"
      " VALUES ($1, $2, 1, $3, now() + make_interval(secs => $4::int))"
      " ON CONFLICT (tab_id) DO UPDATE SET deneme = greatest(k.deneme, 1), son_hata = $3,"
      " sonraki_at = greatest(k.sonraki_at, EXCLUDED.sonraki_at)",
      {tabId, businessId, hata, std::to_string(beklemeSn(1))});
}

AdimSonucu isciAdimi(db::Baglanti& b, const std::string& simdi) {
  AdimSonucu s;
  auto sira = b.calistir(std::string("SELECT tab_id FROM okc_esitleme_kuyrugu WHERE bekletildi_at IS NULL AND sonraki_at <= ") +
                             SIMDI + " ORDER BY sonraki_at LIMIT 50",
                         {zaman(simdi)});
  for (int i = 0; i < sira.satirSayisi(); ++i) {
    const std::string tab = sira.metin(i, 0);
    try {
      db::islemde(b, [&](db::Baglanti& t) {
        // Read, not locked: the bill's row is the lock (esitle takes it), and a
        // bill changed meanwhile shows as a new surum.
        auto k = t.calistir("SELECT surum, deneme FROM okc_esitleme_kuyrugu WHERE tab_id = $1", {tab});
        if (!k.satirSayisi()) return;
        const std::string surum = k.metin(0, 0);
        const int64_t deneme = kayitTamsayi(k.metinGorunum(0, 1), "deneme");
        const EsitlemeSonucu r = esitle(t, tab);
        if (r.tur == EsitlemeSonucu::Tur::tamam) {
          // A change made meanwhile (by this very pass too) keeps the bill queued.
          t.calistir("DELETE FROM okc_esitleme_kuyrugu WHERE tab_id = $1 AND surum = $2::bigint", {tab, surum});
          ++s.esitlenen;
        } else if (r.tur == EsitlemeSonucu::Tur::sonra) {
          // Being told to come back later is no failure: deneme stays as it is and the pause is a
          // flat 5 s instead of a growing one.
          t.calistir(std::string("UPDATE okc_esitleme_kuyrugu SET sonraki_at = ") + SIMDI +
                         " + make_interval(secs => 5) WHERE tab_id = $2",
                     {simdi, tab});
        } else {
          // A reported failure returns instead of throwing, so what esitle wrote is committed
          // together with the new count and pause.
          ertele(t, tab, static_cast<int>(deneme) + 1, simdi, r.sinif);
          ++s.hatali;
        }
      });
    } catch (const std::exception& e) {
      if (bozukVeri(e)) {
        kayitBeklet(b, "okc.esitleme", "tab", tab, e, [&](db::Baglanti& t) { kuyrukBeklet(t, tab, e.what()); });
        ++s.bekletilen;
        continue;
      }
      gunluk("hata", "okc.esitleme", {{"tab", tab}, {"hata", e.what()}});
      try {
        db::islemde(b, [&](db::Baglanti& t) {
          // The throw rolled the bill's transaction back, so the count is read again in a new one
          // before it is raised.
          auto k = t.calistir("SELECT deneme FROM okc_esitleme_kuyrugu WHERE tab_id = $1", {tab});
          if (k.satirSayisi()) ertele(t, tab, static_cast<int>(kayitTamsayi(k.metinGorunum(0, 0), "deneme")) + 1, simdi, "sunucu");
        });
      } catch (const std::exception&) {
      }
      ++s.hatali;
    }
  }

  // Each notice in its own transaction: one bill's bad rows never hold back
  // another's receipt.
  for (const auto& id : sanalBekleyenBildirimler(b, simdi)) {
    try {
      if (db::islemde(b, [&](db::Baglanti& t) { return sanalBildirimTeslim(t, id); })) ++s.bildirim;
    } catch (const std::exception& e) {
      if (bozukVeri(e)) {
        kayitBeklet(b, "okc.bildirim", "bildirim", id, e, [&](db::Baglanti& t) { sanalBildirimBeklet(t, id, e.what()); });
        ++s.bekletilen;
      } else {
        gunluk("uyari", "okc.bildirim", {{"bildirim", id}, {"hata", e.what()}});
      }
    }
  }

  auto sessiz = b.calistir(std::string("SELECT belge_id FROM okc_sepetler WHERE acik AND bekletildi_at IS NULL AND sorgu_at <= ") +
                               SIMDI + " - make_interval(secs => $2::int) ORDER BY sorgu_at LIMIT 20",
                           {zaman(simdi), std::to_string(SORGU_ARASI_SN)});
  for (int i = 0; i < sessiz.satirSayisi(); ++i) {
    const std::string belge = sessiz.metin(i, 0);
    try {
      db::islemde(b, [&](db::Baglanti& t) {
        // Called before the basket row is locked, as sorgulaEylemi also locks the bill first;
        // opposite orders could leave two transactions waiting on each other.
        belgeTabiniKilitle(t, belge);
        // Checks acik again, as the basket may have closed since the list was read, and passes
        // over one that another transaction holds.
        auto r = t.calistir(
            "SELECT s.okc_cihaz_id, s.sepet_id, coalesce(i.okc_kipi, '') FROM okc_sepetler s"
            " JOIN businesses i ON i.id = s.business_id WHERE s.belge_id = $1 AND s.acik FOR UPDATE OF s SKIP LOCKED",
            {belge});
        if (!r.satirSayisi()) return;
        t.calistir(std::string("UPDATE okc_sepetler SET sorgu_at = ") + SIMDI + " WHERE belge_id = $2", {simdi, belge});
        const Cihaz c = cihazOku(t, r.metin(0, 0));
        // The last argument is the unlock flag; with false the worker leaves a payment in progress
        // on the register alone.
        const SepetHali h = saglayiciBul(r.metin(0, 2), c).sorgula(t, c, r.metin(0, 1), false);
        if (h.durum == "odendi" && h.fis) fisTamamlandi(t, belge, r.metin(0, 1), *h.fis);
        else if (h.durum == "iptal" && h.fis) fisIptalEdildi(t, belge, r.metin(0, 1), h.fis->fisNo);
        ++s.sorgulanan;
      });
    } catch (const std::exception& e) {
      if (bozukVeri(e)) {
        kayitBeklet(b, "okc.sorgu", "belge", belge, e, [&](db::Baglanti& t) {
          t.calistir("UPDATE okc_sepetler SET bekletildi_at = now(), hata = $2 WHERE belge_id = $1", {belge, e.what()});
        });
        ++s.bekletilen;
        continue;
      }
      gunluk("uyari", "okc.sorgu", {{"belge", belge}, {"hata", e.what()}});
      // Asked again after the usual pause, not on every pass.
      try {
        db::islemde(b, [&](db::Baglanti& t) {
          t.calistir(std::string("UPDATE okc_sepetler SET sorgu_at = ") + SIMDI + " WHERE belge_id = $2", {simdi, belge});
        });
      } catch (const std::exception&) {
      }
    }
  }
  return s;
}

struct Isci::Ic {
  std::string conninfo;
  // Set by the destructor's thread and read by the worker's, hence atomic; conninfo is written
  // before the thread starts and needs no such care.
  std::atomic<bool> dur{false};
  std::thread t;

  void calis() {
    while (!dur) {
      try {
        db::Baglanti b(conninfo);
        // LISTEN belongs to the session, so it is repeated on each new connection. It comes before
        // the first pass, so a bill queued during that pass still wakes the wait below.
        b.calistir("LISTEN tabvela_okc");
        while (!dur) {
          isciAdimi(b);
          // Wakes on a queued bill or after 5 s, in short steps so a stop is quick.
          for (int i = 0; i < 10 && !dur; ++i)
            if (b.bildirimBekle(500)) break;
        }
      } catch (const std::exception& e) {
        gunluk("uyari", "okc.isci", {{"hata", e.what()}});
        for (int i = 0; i < 10 && !dur; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(500));
      }
    }
  }
};

Isci::Isci(std::string conninfo) : ic_(std::make_unique<Ic>()) {
  ic_->conninfo = std::move(conninfo);
  ic_->t = std::thread([this] { ic_->calis(); });
}

Isci::~Isci() {
  // The flag is checked between passes and wait steps, so the join lasts until the running pass or
  // 500 ms step ends.
  ic_->dur = true;
  if (ic_->t.joinable()) ic_->t.join();
}

}  // namespace tabvela::sunucu::okc
