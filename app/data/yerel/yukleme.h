// Upload of one queued local transaction to the backend's REST interface,
// as a step machine free of I/O: `siradaki` gives the next request, the
// caller sends it and hands the outcome to `sonuc`, until the transaction is
// done or a passing failure stops it. Sending is the connector's job.
//
// A PUT goes up as an insert that leaves an existing row alone, so a retry
// never puts an older state back over a newer change from another device
// (the till resetting a line the kitchen set ready). When it writes nothing
// the row exists: it is read back, and if it already holds this change (an
// earlier attempt went through but its answer was lost) the entry is done;
// otherwise it is a refusal (23505). Each write carries an idempotency key
// (this database's upload id, the entry's queue position and the request's
// kind) that the backend records with the write; a request whose key it has
// seen is answered as applied and not applied again.
//
// Rules: consecutive PUTs on one table with the same columns go up as one
// insert (one by one when that is refused or finds rows already there); a
// PATCH sets only its columns; a DELETE deletes by id; a PATCH or DELETE the
// backend applies to no row is refused (YOK_KODU). A refusal goes to the
// rejected-write inbox and the rest goes on: a permanent code (22P02, 23505,
// 23503, 23514, 23502, 23P01, 42501, P0001), or any other database code
// (SQLSTATE) that the backend answers with a 4xx other than 408 and 429,
// outside the classes of passing trouble (connection, rollback, resources,
// locks, operator). An entry whose body cannot be built (its data is not
// readable JSON, invalid UTF-8 among them) is refused on the device with the
// reason. Any other failure (network, 5xx, 408, 429, a time-out) stops the
// upload so the whole transaction is sent again later.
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
  Oku,            // read the row with `id` (columns in `kolonlar`; none: all)
};

struct RestIstegi {
  RestTuru tur;
  std::string tablo;
  std::string satirlarJson;  // JSON array of row objects (Upsert, EkleYoksay) or one object (Guncelle)
  std::string id;            // Guncelle, Sil, Oku
  std::vector<std::string> kolonlar;  // Oku
  std::string anahtar;       // idempotency key of a write; empty: none
};

struct RestSonucu {
  bool basarili = false;
  std::optional<std::string> kod;  // SQLSTATE or service code; none for a network failure
  std::string mesaj;
  int etkilenen = -1;              // rows written, when the backend says (-1: unknown)
  std::string govde;               // the rows returned, as JSON
  int durum = 0;                   // the HTTP status (0: unknown or no answer)
  bool tekrar = false;             // the backend had applied this request before (its key came back)
  std::optional<int64_t> sira;     // the write's position in the backend's change log, when it says
};

// A row as the backend stored it after one of our writes, with the write's
// change-log position: kept if it is newer than what the stream brought.
struct SunucuKopyasi {
  std::string tablo, id, satirJson;
  int64_t sira;
};

// The code of a PATCH or DELETE that the backend applied to no row (SQLSTATE
// "no data"): a refusal like any other.
inline constexpr const char* YOK_KODU = "02000";

bool kaliciHataMi(const std::optional<std::string>& kod);
// The backend refused the change for good (see above): it goes to the inbox.
bool reddedildiMi(const RestSonucu& s);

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
  // `anahtarOneki` makes every write's idempotency key (this database's
  // upload id); empty: writes go without keys.
  YuklemeOturumu(YuklemeIslemi islem, Gunluk gunluk = {}, std::string anahtarOneki = {});

  std::optional<RestIstegi> siradaki();
  void sonuc(const RestSonucu& s);

  bool bitti() const { return bitti_; }         // every entry handled: complete the transaction
  bool durdu() const { return durdu_; }         // a passing failure: keep it queued, try later
  const std::vector<RedKaydi>& redler() const { return redler_; }
  // The rows the backend answered our inserts and updates with.
  const std::vector<SunucuKopyasi>& kopyalar() const { return kopyalar_; }

 private:
  void reddet(const std::string& kod, const std::string& mesaj);
  std::string anahtar(const std::string& tur) const;
  void kurulamayanlariReddet();

  YuklemeIslemi islem_;
  Gunluk gunluk_;
  size_t i_ = 0;           // first entry not yet done
  size_t kosuSonu_ = 0;    // end of the batched run being sent
  bool topluDene_ = false;
  bool dogrula_ = false;       // reading back the row that insert-only left alone
  std::string anahtarOneki_;
  bool bitti_ = false, durdu_ = false;
  std::optional<RestIstegi> bekleyen_;
  std::vector<RedKaydi> redler_;
  std::vector<SunucuKopyasi> kopyalar_;
  void kopyalariAl(const RestIstegi& istek, const RestSonucu& s);
};

// JSON text of a change's columns as the backend takes them: the JSON columns
// stored as text are sent as JSON values (unreadable text as null).
std::string yuklemeSatiri(const std::string& tablo, const std::string& id, const std::optional<std::string>& veri);

// The business a queued change belongs to: its JSON's "business_id".
std::optional<std::string> isletmesi(const std::optional<std::string>& veri);

// Writes the inbox rows of an upload, and for each one with a business a
// counter row that is itself uploaded; both idempotent. The counter table's
// own refusals get no inbox row. `t` is a captured write transaction (the
// counter rows must join the queue).
void redleriYaz(Islem& t, const std::vector<RedKaydi>& redler, const std::optional<std::string>& oturumKullanici);
// The same as a transaction of its own.
void redleriYaz(Veritabani& db, const std::vector<RedKaydi>& redler, const std::optional<std::string>& oturumKullanici);

}  // namespace tabvela::data
