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
//
// The store keeps the file in two layers: chunks of PARCA_BOYU (a few large
// records, quick to read back at start) and the blocks written since their
// chunk was (one small record each, quick to write at a commit). A block
// overrides its chunk. When the store is idle it asks for a chunk whose
// blocks have piled up to be written whole in their place, one at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tabvela::data {

inline constexpr size_t BLOK_BOYU = 4096;
inline constexpr size_t PARCA_BLOGU = 64;  // blocks in a chunk
inline constexpr size_t PARCA_BOYU = BLOK_BOYU * PARCA_BLOGU;
// A chunk is written whole once this many of its blocks are stored apart.
inline constexpr size_t PARCA_ESIGI = 8;

struct SayfaYazimi {
  uint64_t taahhutNo;  // the newest commit this write contains
  int64_t dosyaBoyu;   // the file's size after it; blocks and chunks beyond are dropped
  std::vector<std::pair<uint32_t, std::string>> bloklar;  // block number → BLOK_BOYU bytes (the last may be short)
  // Chunk number → up to PARCA_BOYU bytes: the chunk as it now is, which
  // replaces the stored chunk and every stored block inside it.
  std::vector<std::pair<uint32_t, std::string>> parcalar;
};

// Where the blocks live between runs. `yaz` applies one write atomically (all
// or nothing) and calls `bitti` once, later or at once, with the outcome.
// `bostaIste` asks for `f` to be called once the store has been idle a while
// (a store that never calls it keeps every block apart).
class SayfaDeposu {
 public:
  virtual ~SayfaDeposu() = default;
  virtual void yaz(SayfaYazimi yazim, std::function<void(bool basarili)> bitti) = 0;
  virtual void bostaIste(std::function<void()>) {}
};

// Registers the VFS "tabvela-bellek" once; `dosyaAdi` is the one file it keeps
// durable (others, such as temporary files, live in memory only).
void bellekVfsKur(std::unique_ptr<SayfaDeposu> depo, std::string dosyaAdi = "tabvela.db");
inline constexpr const char* BELLEK_VFS = "tabvela-bellek";

// Loads the stored file before the database is opened: its chunks, then the
// blocks stored apart over them.
void bellekVfsYukle(int64_t dosyaBoyu, const std::vector<std::pair<uint32_t, std::string>>& bloklar,
                    const std::vector<std::pair<uint32_t, std::string>>& parcalar = {});
// The same load in steps, for a store that hands its records over one by
// one: start with the file's size; put each record (`n` bytes from block
// `ilkBlok` on: chunks first, then the blocks stored apart, marked `ayri`;
// what lies past the end is dropped); finish.
void bellekVfsYuklemeyeBasla(int64_t dosyaBoyu);
void bellekVfsKaydiKoy(uint32_t ilkBlok, const char* bayt, size_t n, bool ayri);
void bellekVfsYuklemeyiBitir();

// Writes the chunk with the most blocks stored apart (at least PARCA_ESIGI)
// whole, when nothing else is pending; false when there was none to write.
bool parcaYaz();
// A write is in flight or some chunk is due.
bool parcaBekliyor();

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
