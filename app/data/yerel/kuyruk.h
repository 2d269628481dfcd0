// The device side of sync: the upload queue that change capture fills, and
// the applying of rows that arrive from the backend.
//
// Capture: triggers on every synced table record each local change in the
// queue, in the same transaction as the change, grouped by the local
// transaction that made it: an insert as PUT with the columns set (non-null),
// an update as PATCH with the changed columns only, a delete as DELETE.
// Local-only tables and writes made through Veritabani::yakalamadan are never
// queued.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/data/yerel/veritabani.h"

namespace tabvela::data {

enum class GirdiTuru { PUT, PATCH, DELETE };
const char* girdiTuruAdi(GirdiTuru t);  // "PUT", "PATCH", "DELETE"
GirdiTuru girdiTuruOku(const std::string& s);  // its inverse; anything else reads as DELETE

struct YuklemeGirdisi {
  int64_t sira;  // position in the queue; never reused
  GirdiTuru op;
  std::string tablo;
  std::string kayitId;
  std::optional<std::string> veri;  // JSON object of columns; none for DELETE
};

struct YuklemeIslemi {
  int64_t no;
  std::vector<YuklemeGirdisi> girdiler;
};

// Schema statements of the queue, the deferred downloads and the triggers.
std::vector<std::string> yakalamaSemasi();

// The oldest queued transaction, if any; it stays queued until completed.
std::optional<YuklemeIslemi> siradakiIslem(Veritabani& db);
// Removes a transaction from the queue and applies deferred downloads whose
// rows no longer have pending changes.
void islemiTamamla(Veritabani& db, int64_t no);
// The same inside a transaction the caller opened (its writes uncaptured).
void islemiTamamla(Islem& t, int64_t no);
int64_t bekleyenIslemSayisi(Veritabani& db);
// The row as the backend stored it after an upload (its JSON), written at
// change-log position `sira`: it replaces the copy held back while the change
// was pending when the stream has not yet reached that position (the held
// copy is older then, and would put the change back on screen); otherwise
// the held copy is as new and stays. Applied with the deferred downloads.
void sunucuKopyasiniBirak(Islem& t, const std::string& tablo, const std::string& id, const std::string& satirJson,
                          int64_t sira);
// The backend's state of a row whose change it refused (its JSON, or none
// when it has no such row): held like a download, so the row returns to it
// (or leaves the device) once no change of it is pending. A copy the stream
// already held back stays: it is the stream's latest and newer ones follow.
void sunucuHalineDondur(Islem& t, const std::string& tablo, const std::string& id,
                        const std::optional<std::string>& satirJson);
// The change-log position the sync stream has brought the device to.
std::optional<int64_t> akisSirasi(Islem& t);
// This database's upload id, made once and kept through every clear: with a
// queued entry's position it makes the idempotency key of its upload, unique
// even when the file is made anew on a device that keeps its id.
std::string yuklemeKimligi(Veritabani& db);

// Deletes every row of every synced table, the deferred downloads and the
// stream's state except its key `korunan`; keeps the upload queue and the
// rejected-write inbox (and the upload id): a cleared device never drops
// what was not sent or not yet seen.
void kuyrukHaricSil(Veritabani& db, const std::string& korunan);

// A row from the backend: the full row as a JSON object, or a deletion.
// The stream's reader hands the row already read instead: `degerler` holds
// the id and then one value per column of the table, in its declared order,
// as the column stores it, and `satirJson` stays empty.
struct IndirilenSatir {
  std::string tablo;
  std::string id;
  std::optional<std::string> satirJson;  // nullopt (and no degerler): the row was deleted
  std::vector<Deger> degerler = {};
};

// Applies downloaded rows in one transaction without capturing them. A row
// with pending local changes is not overwritten: it is kept and applied once
// its changes have left the queue, so afterwards the backend's state wins.
// Unknown tables and columns are ignored; JSON values of columns are stored
// as their JSON text, booleans as 0/1.
void indirilenleriUygula(Veritabani& db, const std::vector<IndirilenSatir>& satirlar);
// The same inside a transaction the caller opened with yakalamadan.
void indirilenleriUygula(Islem& t, const std::vector<IndirilenSatir>& satirlar);

}  // namespace tabvela::data
