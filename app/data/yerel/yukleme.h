// Upload of one queued local transaction to the backend's REST interface,
// as a step machine free of I/O: `siradaki` gives the next request, the
// caller sends it and hands the outcome to `sonuc`, until the transaction is
// done or a passing failure stops it. Sending is the connector's job.
//
// An insert-only retry that writes nothing means the row exists: it is read
// back, and if it already holds this change (an earlier attempt went through
// but its answer was lost) the entry is done; otherwise it is a refusal.
//
// Rules: consecutive PUTs on one table with the same columns go up as one
// upsert (one by one when that is refused); a PUT refused with 42501 is tried
// once more as an insert that leaves an existing row alone; a PATCH sets only
// its columns; a DELETE deletes by id. A permanent refusal (22P02, 23505,
// 23503, 23514, 23502, 23P01, 42501, P0001) goes to the rejected-write inbox
// and the rest goes on; any other failure stops the upload so the whole
// transaction is sent again later (upserts by id make that harmless).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/data/yerel/kuyruk.h"

namespace tabvela::data {

enum class RestTuru {
  Upsert,         // insert or merge by id
  EkleYoksay,     // insert, leaving an existing row with that id untouched
  Guncelle,       // update the row with `id`
  Sil,            // delete the row with `id`
  Oku,            // read the row with `id` (columns in `kolonlar`)
};

struct RestIstegi {
  RestTuru tur;
  std::string tablo;
  std::string satirlarJson;  // JSON array of row objects (Upsert, EkleYoksay) or one object (Guncelle)
  std::string id;            // Guncelle, Sil, Oku
  std::vector<std::string> kolonlar;  // Oku
};

struct RestSonucu {
  bool basarili = false;
  std::optional<std::string> kod;  // SQLSTATE or service code; none for a network failure
  std::string mesaj;
  int etkilenen = -1;              // rows written, when the backend says (-1: unknown)
  std::string govde;               // the rows returned, as JSON
};

bool kaliciHataMi(const std::optional<std::string>& kod);

// A refused change as it is kept in the inbox.
struct RedKaydi {
  std::string kimlik;  // stable per (transaction, entry): a retry never writes it twice
  GirdiTuru op;
  std::string tablo, kayitId;
  std::optional<std::string> veri, businessId;
  std::string kod, mesaj;
};

class YuklemeOturumu {
 public:
  using Gunluk = std::function<void(const std::string&)>;
  YuklemeOturumu(YuklemeIslemi islem, Gunluk gunluk = {});

  std::optional<RestIstegi> siradaki();
  void sonuc(const RestSonucu& s);

  bool bitti() const { return bitti_; }         // every entry handled: complete the transaction
  bool durdu() const { return durdu_; }         // a passing failure: keep it queued, try later
  const std::vector<RedKaydi>& redler() const { return redler_; }

 private:
  struct Adim;
  void ilerle();
  std::string satirJson(const YuklemeGirdisi& g) const;

  YuklemeIslemi islem_;
  Gunluk gunluk_;
  size_t i_ = 0;           // first entry not yet done
  size_t kosuSonu_ = 0;    // end of the batched run being sent
  bool topluDene_ = false;
  bool ikinciDeneme_ = false;  // the 42501 insert-only retry of entry i_
  bool dogrula_ = false;       // reading back the row that insert-only left alone
  bool bitti_ = false, durdu_ = false;
  std::optional<RestIstegi> bekleyen_;
  std::vector<RedKaydi> redler_;
};

// JSON text of a change's columns as the backend takes them: the JSON columns
// stored as text are sent as JSON values (unreadable text as null).
std::string yuklemeSatiri(const std::string& tablo, const std::string& id, const std::optional<std::string>& veri);

// Writes the inbox rows of a finished upload, and for each one with a
// business a counter row that is itself uploaded; both idempotent. The
// counter table's own refusals get no inbox row.
void redleriYaz(Veritabani& db, const std::vector<RedKaydi>& redler, const std::optional<std::string>& oturumKullanici);

}  // namespace tabvela::data
