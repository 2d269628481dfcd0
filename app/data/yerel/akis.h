// The device side of the sync stream: splitting the streamed body into lines,
// reading each line and applying a batch to the local database in one
// transaction together with its resume token. (The wire format is the
// server's, see server/src/sync/akis_bicimi.h.)
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/data/yerel/kuyruk.h"

namespace tabvela::data {

// Cuts a streamed body into complete lines; a partial last line waits for
// the next chunk (and is dropped if the stream ends before it is complete).
class SatirBolucu {
 public:
  std::vector<std::string> ekle(std::string_view parca);

 private:
  std::string artik_;
};

struct AkisPartisi {
  std::string kontrol;
  bool hazir = false;
  std::optional<int64_t> sira;  // the change-log position the device holds after it
  std::vector<std::string> isletmeSil;
  std::vector<IndirilenSatir> satirlar;  // writes, then deletions, in stream order
};
struct AkisNabzi {};
struct AkisHatasi {
  std::string kod, mesaj;
};
using AkisSatiri = std::variant<AkisPartisi, AkisNabzi, AkisHatasi>;

// Reads one line; nullopt for a line that is not JSON or of an unknown kind.
std::optional<AkisSatiri> akisSatiriOku(std::string_view satir);

// Applies a batch: rows of the businesses left, then its writes and
// deletions (never over pending local changes), and stores its token, all in
// one transaction.
void partiyiUygula(Veritabani& db, const AkisPartisi& p);
// Consecutive batches in stream order as one transaction, with the last
// one's token: a chunk of the stream often holds several, and each commit
// costs a durable page write.
void partileriUygula(Veritabani& db, std::span<const AkisPartisi> partiler);

// Feeds one chunk of the stream: its complete lines in order, consecutive
// batches applied together (partileriUygula); every other line (heartbeat,
// error) goes to `diger` once the batches before it are applied, and stops
// the chunk when `diger` returns false. Returns what was applied; an apply
// that fails throws with nothing of its batches kept.
struct ParcaSonucu {
  int64_t parti = 0, satir = 0;
};
ParcaSonucu parcayiIsle(Veritabani& db, SatirBolucu& bolucu, std::string_view parca,
                    const std::function<bool(const AkisSatiri&)>& diger);

// The token to resume from, and whether a complete copy has arrived.
std::optional<std::string> sonKontrol(Veritabani& db);
bool senkronHazir(Veritabani& db);

}  // namespace tabvela::data
