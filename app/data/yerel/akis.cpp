/*
 * Applies batches of the sync stream to the local database and records in `_senkron_durumu` how
 * far the device has got. A chunk is cut into lines, consecutive batches are gathered, and their
 * rows and last token are written in one transaction, so the token cannot run ahead of its rows.
 * Resuming relies on that state, which the two readers at the end return.
 */
#include "app/data/yerel/akis.h"

#include "app/data/sema.h"

namespace tabvela::data {
namespace {

std::optional<std::string> durumOku(Veritabani& db, const char* anahtar) {
  const auto r = db.getAll("SELECT deger FROM _senkron_durumu WHERE anahtar = ?", {std::string(anahtar)});
  return r.empty() ? std::nullopt : r[0].metin("deger");
}

// The rows of a business this user left. A row with changes not yet sent
// stays until they are sent (its deletion waits among the deferred
// downloads, as a row that arrived meanwhile would): the staff still see
// what they entered, and what the backend refuses reaches the inbox whole.
void isletmeyiBirak(Islem& t, const std::string& b) {
  // The order matters: once the delete has run, the rows still matching are those with a queue
  // entry, so the insert defers just these. A NULL `satir` stands for a deletion and replaces a
  // download deferred earlier for the same row.
  for (const auto& tablo : AppSchema()) {
    if (tablo.yerelMi) continue;
    const std::string ad(tablo.ad), q = "\"" + ad + "\"";
    const std::string kosul = std::string(ad == "businesses" ? "id" : "business_id") + " = ?";
    t.execute("DELETE FROM " + q + " WHERE " + kosul +
                  " AND id NOT IN (SELECT kayit_id FROM _yukleme_kuyrugu WHERE tablo = ?)",
              {b, ad});
    t.execute("INSERT INTO _ertelenen_indirme (tablo, kayit_id, satir) SELECT ?, id, NULL FROM " + q + " WHERE " + kosul +
                  " ON CONFLICT (tablo, kayit_id) DO UPDATE SET satir = NULL",
              {ad, b});
  }
}

}  // namespace

std::vector<std::string> SatirBolucu::ekle(std::string_view parca) {
  artik_.append(parca);
  std::vector<std::string> satirlar;
  size_t bas = 0;
  // Empty lines are skipped and the text after the last newline is kept: "a\n\nb" returns "a" and
  // leaves "b" for the next call.
  for (size_t i; (i = artik_.find('\n', bas)) != std::string::npos; bas = i + 1)
    if (i > bas) satirlar.push_back(artik_.substr(bas, i - bas));
  artik_.erase(0, bas);
  return satirlar;
}

void partiyiUygula(Veritabani& db, const AkisPartisi& p) { partileriUygula(db, {&p, 1}); }

void partileriUygula(Veritabani& db, std::span<const AkisPartisi> partiler) {
  // `parcayiIsle` also calls this with nothing gathered, and `back()` below needs at least one
  // batch.
  if (partiler.empty()) return;
  db.yakalamadan([&](Islem& t) {
    bool hazir = false;
    std::optional<int64_t> sira;
    for (const auto& p : partiler) {
      // A batch without a position leaves the one from an earlier batch standing.
      if (p.sira) sira = p.sira;
      // Businesses are dropped before the batch's rows are applied, so rows of the same business
      // sent in this batch are not wiped by it.
      for (const auto& b : p.isletmeSil) isletmeyiBirak(t, b);
      indirilenleriUygula(t, p.satirlar);
      hazir = hazir || p.hazir;
    }
    t.execute("INSERT INTO _senkron_durumu (anahtar, deger) VALUES ('kontrol', ?)"
              " ON CONFLICT (anahtar) DO UPDATE SET deger = excluded.deger",
              {partiler.back().kontrol});
    if (sira)
      t.execute("INSERT INTO _senkron_durumu (anahtar, deger) VALUES ('sira', ?)"
                " ON CONFLICT (anahtar) DO UPDATE SET deger = excluded.deger",
                {std::to_string(*sira)});
    // The flag is only ever set here; a later batch without it does not take it back.
    if (hazir)
      t.execute("INSERT INTO _senkron_durumu (anahtar, deger) VALUES ('hazir', '1')"
                " ON CONFLICT (anahtar) DO UPDATE SET deger = excluded.deger");
  });
}

ParcaSonucu parcayiIsle(Veritabani& db, SatirBolucu& bolucu, std::string_view parca,
                        const std::function<bool(const AkisSatiri&)>& diger) {
  std::vector<AkisPartisi> partiler;
  ParcaSonucu r;
  const auto uygula = [&] {
    partileriUygula(db, partiler);
    r.parti += static_cast<int64_t>(partiler.size());
    for (const auto& p : partiler) r.satir += static_cast<int64_t>(p.satirlar.size());
    partiler.clear();
  };
  // `ekle` takes the complete lines out of the buffer at once, so those after a stop are not
  // returned by the next call.
  for (const auto& metin : bolucu.ekle(parca)) {
    auto s = akisSatiriOku(metin);
    if (!s) continue;
    if (auto* p = std::get_if<AkisPartisi>(&*s)) {
      partiler.push_back(std::move(*p));
      continue;
    }
    // The gathered batches are committed first, so `diger` sees their rows in the database.
    uygula();
    if (!diger(*s)) return r;
  }
  uygula();
  return r;
}

std::optional<std::string> sonKontrol(Veritabani& db) { return durumOku(db, "kontrol"); }
bool senkronHazir(Veritabani& db) { return durumOku(db, "hazir") == std::optional<std::string>("1"); }

}  // namespace tabvela::data
