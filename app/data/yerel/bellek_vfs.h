// The local database file kept in memory, made durable commit by commit.
//
// SQLite runs on the pages of "tabvela.db" in memory (synchronously, as the
// worker needs). At every commit the blocks the transaction changed are
// handed to a page store (IndexedDB in the browser) as one write, which the
// store applies atomically. Writes reach the store strictly in commit order,
// one at a time; commits made while a write is in flight are merged into the
// next one. A commit counts as durable only once the store confirms a write
// that contains it, so the UI can wait for exactly that. A failed write keeps
// its blocks pending and is retried with the next commit or `yeniden`.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tabvela::data {

inline constexpr size_t BLOK_BOYU = 4096;

struct SayfaYazimi {
  uint64_t taahhutNo;  // the newest commit this write contains
  int64_t dosyaBoyu;   // the file's size after it; blocks beyond are dropped
  std::vector<std::pair<uint32_t, std::string>> bloklar;  // block number → BLOK_BOYU bytes (the last may be short)
};

// Where the blocks live between runs. `yaz` applies one write atomically (all
// or nothing) and calls `bitti` once, later or at once, with the outcome.
class SayfaDeposu {
 public:
  virtual ~SayfaDeposu() = default;
  virtual void yaz(SayfaYazimi yazim, std::function<void(bool basarili)> bitti) = 0;
};

// Registers the VFS "tabvela-bellek" once; `dosyaAdi` is the one file it keeps
// durable (others, such as temporary files, live in memory only).
void bellekVfsKur(std::unique_ptr<SayfaDeposu> depo, std::string dosyaAdi = "tabvela.db");
inline constexpr const char* BELLEK_VFS = "tabvela-bellek";

// Loads the stored file before the database is opened.
void bellekVfsYukle(int64_t dosyaBoyu, const std::vector<std::pair<uint32_t, std::string>>& bloklar);

uint64_t sonTaahhut();  // number of the newest commit
uint64_t sonKalici();   // number of the newest durable commit
// Calls `f` once commit `no` is durable (at once when it already is).
void kaliciOlunca(uint64_t no, std::function<void()> f);
// Sends pending blocks again after a failed write.
void yeniden();

// The store has failed this many writes in a row: it is failing for good
// (quota, a broken disk) until a write goes through again. Meanwhile nothing
// becomes durable, so every kaliciOlunca waiter is released at once (the
// screen and the upload go on from memory; the caller can ask depoArizali),
// and `arizaDegisince` listeners hear of the start and of the end.
inline constexpr int DEPO_ARIZA_ESIGI = 3;
bool depoArizali();
int arizaDegisince(std::function<void()> f);
void arizaDinlemeyiBirak(int no);
// Forgets the in-memory file and the store (tests and sign-out start clean).
void bellekVfsSifirla();

}  // namespace tabvela::data
