#include "app/data/yerel/bellek_vfs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "app/base/hata_kuyusu.h"

namespace tabvela::data {
namespace {

// The file in blocks of BLOK_BOYU: growing it never moves what is already
// there (one growing buffer would be copied again and again as the sync
// stream fills the database, and in the browser each copy may grow the heap).
class BellekDosya {
 public:
  size_t boy() const { return boy_; }
  bool bos() const { return boy_ == 0; }

  void oku(char* hedef, size_t n, size_t k) const {
    while (n) {
      const size_t b = k / BLOK_BOYU, o = k % BLOK_BOYU, parca = std::min(n, BLOK_BOYU - o);
      if (b < bloklar_.size() && bloklar_[b]) std::memcpy(hedef, bloklar_[b].get() + o, parca);
      else std::memset(hedef, 0, parca);
      hedef += parca, k += parca, n -= parca;
    }
  }

  void yaz(const char* kaynak, size_t n, size_t k) {
    boy_ = std::max(boy_, k + n);
    if (bloklar_.size() < (boy_ + BLOK_BOYU - 1) / BLOK_BOYU) bloklar_.resize((boy_ + BLOK_BOYU - 1) / BLOK_BOYU);
    while (n) {
      const size_t b = k / BLOK_BOYU, o = k % BLOK_BOYU, parca = std::min(n, BLOK_BOYU - o);
      auto& blok = bloklar_[b];
      if (!blok) blok = std::make_unique<char[]>(BLOK_BOYU);  // zeroed
      std::memcpy(blok.get() + o, kaynak, parca);
      kaynak += parca, k += parca, n -= parca;
    }
  }

  void kes(size_t yeni) {
    if (yeni >= boy_) return;
    boy_ = yeni;
    bloklar_.resize((yeni + BLOK_BOYU - 1) / BLOK_BOYU);
    // What lies past the end reads as zeros if the file grows again.
    if (yeni % BLOK_BOYU && bloklar_.back())
      std::memset(bloklar_.back().get() + yeni % BLOK_BOYU, 0, BLOK_BOYU - yeni % BLOK_BOYU);
  }

  // Block `no` up to the end of the file.
  std::string blok(uint32_t no) const {
    const size_t bas = static_cast<size_t>(no) * BLOK_BOYU;
    std::string b(std::min(BLOK_BOYU, boy_ - bas), '\0');
    oku(b.data(), b.size(), bas);
    return b;
  }

  // Chunk `no` up to the end of the file.
  std::string parca(uint32_t no) const {
    const size_t bas = static_cast<size_t>(no) * PARCA_BOYU;
    std::string p(std::min(PARCA_BOYU, boy_ - bas), '\0');
    oku(p.data(), p.size(), bas);
    return p;
  }

  // Grows the file to `yeni` bytes of zeros past its end.
  void uzat(size_t yeni) {
    if (yeni <= boy_) return;
    boy_ = yeni;
    bloklar_.resize((yeni + BLOK_BOYU - 1) / BLOK_BOYU);
  }

  // The memory of block `no` inside the file (zeroed when new), or nullptr
  // past its end.
  char* yer(size_t no) {
    if (no >= bloklar_.size()) return nullptr;
    auto& blok = bloklar_[no];
    if (!blok) blok = std::make_unique<char[]>(BLOK_BOYU);
    return blok.get();
  }

  // Zeros what the last block holds past the end (a store's record may be
  // longer than the file).
  void sonuTemizle() {
    if (boy_ % BLOK_BOYU && !bloklar_.empty() && bloklar_.back())
      std::memset(bloklar_.back().get() + boy_ % BLOK_BOYU, 0, BLOK_BOYU - boy_ % BLOK_BOYU);
  }

  void temizle() {
    bloklar_.clear();
    boy_ = 0;
  }

 private:
  std::vector<std::unique_ptr<char[]>> bloklar_;
  size_t boy_ = 0;
};

struct Durum {
  std::unique_ptr<SayfaDeposu> depo;
  std::string dosyaAdi;
  std::shared_ptr<BellekDosya> ana = std::make_shared<BellekDosya>();
  std::set<uint32_t> kirli;          // blocks changed since the last handed-over write
  std::set<uint32_t> yolda;          // blocks of the write in flight
  std::vector<uint32_t> yoldaParcalar;  // chunks of the write in flight
  // Blocks the store keeps apart from their chunk, by chunk.
  std::map<uint32_t, std::set<uint32_t>> ayri;
  bool bostaIstendi = false;
  bool yazimVar = false;             // a write is in flight
  bool bekleyenVar = false;          // commits waiting for the next write
  uint64_t taahhut = 0, kalici = 0, yoldakiNo = 0;
  std::multimap<uint64_t, std::function<void()>> bekleyenler;
  bool kayitli = false;
  int ardisikHata = 0;
  bool ariza = false;
  std::map<int, std::function<void()>> arizaDinleyicileri;
  int sonDinleyici = 0;
};

Durum& d() {
  static Durum s;
  return s;
}

void gonder();

void arizaDuyur() {
  auto kopya = d().arizaDinleyicileri;  // a listener may unsubscribe while called
  for (auto& [_, f] : kopya) f();
}

// Asks the store for an idle moment once some chunk has enough blocks apart.
void bostaIsteGerekirse() {
  auto& s = d();
  if (s.bostaIstendi || !s.depo) return;
  for (const auto& [_, b] : s.ayri)
    if (b.size() >= PARCA_ESIGI) {
      s.bostaIstendi = true;
      s.depo->bostaIste([] {
        d().bostaIstendi = false;
        parcaYaz();
      });
      return;
    }
}

void bitti(uint64_t no, bool basarili) {
  auto& s = d();
  s.yazimVar = false;
  if (basarili) {
    const auto parcalar = std::move(s.yoldaParcalar);
    s.yoldaParcalar.clear();
    for (uint32_t p : parcalar) s.ayri.erase(p);
    for (uint32_t b : s.yolda)
      if (static_cast<size_t>(b) * BLOK_BOYU < s.ana->boy()) s.ayri[b / PARCA_BLOGU].insert(b);
    // The store dropped what lies past the end.
    const size_t blokSayisi = (s.ana->boy() + BLOK_BOYU - 1) / BLOK_BOYU;
    for (auto it = s.ayri.lower_bound(static_cast<uint32_t>(blokSayisi / PARCA_BLOGU)); it != s.ayri.end();) {
      it->second.erase(it->second.lower_bound(static_cast<uint32_t>(blokSayisi)), it->second.end());
      it = it->second.empty() ? s.ayri.erase(it) : std::next(it);
    }
    s.ardisikHata = 0;
    if (s.ariza) {
      s.ariza = false;
      base::hataBildir("yerel-db", "kalıcı depo yeniden yazılabiliyor");
      arizaDuyur();
    }
    s.kalici = std::max(s.kalici, no);
    s.yolda.clear();
    // Callbacks may commit again; take the ready ones out first.
    std::vector<std::function<void()>> hazir;
    for (auto it = s.bekleyenler.begin(); it != s.bekleyenler.end() && it->first <= s.kalici;) {
      hazir.push_back(std::move(it->second));
      it = s.bekleyenler.erase(it);
    }
    // Chunks follow each other at once (a commit made meanwhile waits for
    // one chunk at most); after a commit the store waits for an idle moment.
    if (s.bekleyenVar) gonder();
    else if (parcalar.empty() || !parcaYaz()) bostaIsteGerekirse();
    for (auto& f : hazir) f();
  } else {
    s.yoldaParcalar.clear();
    // The store kept nothing of this write: its blocks are pending again.
    s.kirli.insert(s.yolda.begin(), s.yolda.end());
    s.yolda.clear();
    s.bekleyenVar = true;
    base::hataBildir("yerel-db", "sayfalar kalıcı depoya yazılamadı; sonraki yazımda yeniden denenecek");
    if (++s.ardisikHata >= DEPO_ARIZA_ESIGI && !s.ariza) {
      s.ariza = true;
      auto hepsi = std::move(s.bekleyenler);
      s.bekleyenler.clear();
      for (auto& [_, f] : hepsi) f();
      arizaDuyur();
    }
  }
}

void gonder() {
  auto& s = d();
  if (s.yazimVar || !s.bekleyenVar || !s.depo) return;
  SayfaYazimi y;
  y.taahhutNo = s.taahhut;
  y.dosyaBoyu = static_cast<int64_t>(s.ana->boy());
  for (uint32_t b : s.kirli) {
    const size_t bas = static_cast<size_t>(b) * BLOK_BOYU;
    if (bas >= s.ana->boy()) continue;  // truncated away
    y.bloklar.emplace_back(b, s.ana->blok(b));
  }
  s.yolda = std::move(s.kirli);
  s.kirli.clear();
  s.bekleyenVar = false;
  s.yazimVar = true;
  s.yoldakiNo = y.taahhutNo;
  const uint64_t no = y.taahhutNo;
  s.depo->yaz(std::move(y), [no](bool ok) { bitti(no, ok); });
}

struct Dosya {
  sqlite3_file temel;
  std::shared_ptr<BellekDosya>* icerik;
  bool kalici;
};

BellekDosya& icerik(sqlite3_file* f) { return **reinterpret_cast<Dosya*>(f)->icerik; }

int kapat(sqlite3_file* f) {
  delete reinterpret_cast<Dosya*>(f)->icerik;
  return SQLITE_OK;
}

int oku(sqlite3_file* f, void* tampon, int n, sqlite3_int64 konum) {
  const auto& v = icerik(f);
  const auto k = static_cast<size_t>(konum);
  const size_t var = k < v.boy() ? std::min(v.boy() - k, static_cast<size_t>(n)) : 0;
  if (var) v.oku(static_cast<char*>(tampon), var, k);
  if (var < static_cast<size_t>(n)) {
    std::memset(static_cast<char*>(tampon) + var, 0, static_cast<size_t>(n) - var);
    return SQLITE_IOERR_SHORT_READ;
  }
  return SQLITE_OK;
}

void kirlet(size_t bas, size_t son) {
  // A file that shrinks keeps its last chunk's stored bytes past the new end;
  // the end is read from the store's size, and SQLite writes every page it
  // grows into, so they are never read as the file's again.
  for (size_t b = bas / BLOK_BOYU; b * BLOK_BOYU < son; ++b) d().kirli.insert(static_cast<uint32_t>(b));
}

int yaz(sqlite3_file* f, const void* tampon, int n, sqlite3_int64 konum) {
  const auto k = static_cast<size_t>(konum);
  icerik(f).yaz(static_cast<const char*>(tampon), static_cast<size_t>(n), k);
  if (reinterpret_cast<Dosya*>(f)->kalici) kirlet(k, k + static_cast<size_t>(n));
  return SQLITE_OK;
}

int kes(sqlite3_file* f, sqlite3_int64 boy) {
  auto& v = icerik(f);
  if (static_cast<size_t>(boy) < v.boy()) {
    v.kes(static_cast<size_t>(boy));
    // The block holding the new end changed too.
    if (reinterpret_cast<Dosya*>(f)->kalici && boy % BLOK_BOYU) kirlet(static_cast<size_t>(boy), static_cast<size_t>(boy) + 1);
  }
  return SQLITE_OK;
}

int esitle(sqlite3_file* f, int) {
  if (!reinterpret_cast<Dosya*>(f)->kalici) return SQLITE_OK;
  auto& s = d();
  ++s.taahhut;
  s.bekleyenVar = true;
  gonder();
  return SQLITE_OK;
}

int boyut(sqlite3_file* f, sqlite3_int64* b) {
  *b = static_cast<sqlite3_int64>(icerik(f).boy());
  return SQLITE_OK;
}

// One connection in one worker: locks always succeed.
int kilit(sqlite3_file*, int) { return SQLITE_OK; }
int kilitVarMi(sqlite3_file*, int* v) {
  *v = 0;
  return SQLITE_OK;
}
int denetim(sqlite3_file*, int, void*) { return SQLITE_NOTFOUND; }
int sektor(sqlite3_file*) { return static_cast<int>(BLOK_BOYU); }
int ozellik(sqlite3_file*) { return SQLITE_IOCAP_SAFE_APPEND | SQLITE_IOCAP_SEQUENTIAL | SQLITE_IOCAP_POWERSAFE_OVERWRITE; }

const sqlite3_io_methods YONTEMLER = {1,       kapat,   oku,     yaz,     kes,     esitle,  boyut,
                                      kilit,   kilit,   kilitVarMi, denetim, sektor, ozellik, nullptr,
                                      nullptr, nullptr, nullptr, nullptr, nullptr};

int ac(sqlite3_vfs*, const char* ad, sqlite3_file* f, int bayrak, int* cikis) {
  auto* dosya = reinterpret_cast<Dosya*>(f);
  const bool ana = ad && d().dosyaAdi == ad && (bayrak & SQLITE_OPEN_MAIN_DB);
  dosya->icerik = new std::shared_ptr<BellekDosya>(ana ? d().ana : std::make_shared<BellekDosya>());
  dosya->kalici = ana;
  dosya->temel.pMethods = &YONTEMLER;
  if (cikis) *cikis = bayrak;
  return SQLITE_OK;
}

int sil(sqlite3_vfs*, const char*, int) { return SQLITE_OK; }
int erisim(sqlite3_vfs*, const char* ad, int, int* sonuc) {
  *sonuc = ad && d().dosyaAdi == ad && !d().ana->bos();
  return SQLITE_OK;
}
int tamYol(sqlite3_vfs*, const char* ad, int n, char* cikis) {
  sqlite3_snprintf(n, cikis, "%s", ad);
  return SQLITE_OK;
}

sqlite3_vfs VFS = {};

}  // namespace

void bellekVfsKur(std::unique_ptr<SayfaDeposu> depo, std::string dosyaAdi) {
  auto& s = d();
  s.depo = std::move(depo);
  s.dosyaAdi = std::move(dosyaAdi);
  s.bostaIstendi = false;
  bostaIsteGerekirse();
  if (s.kayitli) return;
  sqlite3_initialize();
  sqlite3_vfs* varsayilan = sqlite3_vfs_find(nullptr);
  VFS = *varsayilan;  // randomness, sleep and time come from the platform's VFS
  // Version 2 keeps the platform's xCurrentTimeInt64: SQLite's clock for
  // datetime('now'), which some platform VFSes offer in no other form.
  VFS.iVersion = 2;
  VFS.szOsFile = sizeof(Dosya);
  VFS.mxPathname = 512;
  VFS.pNext = nullptr;
  VFS.zName = BELLEK_VFS;
  VFS.xOpen = ac;
  VFS.xDelete = sil;
  VFS.xAccess = erisim;
  VFS.xFullPathname = tamYol;
  VFS.xDlOpen = nullptr;
  VFS.xDlError = nullptr;
  VFS.xDlSym = nullptr;
  VFS.xDlClose = nullptr;
  sqlite3_vfs_register(&VFS, 0);
  s.kayitli = true;
}

void bellekVfsYuklemeyeBasla(int64_t dosyaBoyu) {
  auto& s = d();
  s.ana->temizle();
  s.ana->uzat(static_cast<size_t>(std::max<int64_t>(0, dosyaBoyu)));
  s.ayri.clear();
}

void bellekVfsKaydiKoy(uint32_t ilkBlok, const char* bayt, size_t n, bool ayri) {
  auto& s = d();
  for (size_t o = 0; o < n; o += BLOK_BOYU) {
    const auto no = ilkBlok + static_cast<uint32_t>(o / BLOK_BOYU);
    char* p = s.ana->yer(no);
    if (!p) return;
    if (ayri) s.ayri[no / PARCA_BLOGU].insert(no);
    std::memcpy(p, bayt + o, std::min(BLOK_BOYU, n - o));
  }
}

void bellekVfsYuklemeyiBitir() {
  d().ana->sonuTemizle();
  bostaIsteGerekirse();
}

void bellekVfsYukle(int64_t dosyaBoyu, const std::vector<std::pair<uint32_t, std::string>>& bloklar,
                    const std::vector<std::pair<uint32_t, std::string>>& parcalar) {
  bellekVfsYuklemeyeBasla(dosyaBoyu);
  for (const auto& [no, bayt] : parcalar)
    bellekVfsKaydiKoy(no * static_cast<uint32_t>(PARCA_BLOGU), bayt.data(), std::min(bayt.size(), PARCA_BOYU), false);
  for (const auto& [no, bayt] : bloklar) bellekVfsKaydiKoy(no, bayt.data(), std::min(bayt.size(), BLOK_BOYU), true);
  bellekVfsYuklemeyiBitir();
}

bool parcaBekliyor() {
  auto& s = d();
  if (s.yazimVar) return true;
  for (const auto& [_, b] : s.ayri)
    if (b.size() >= PARCA_ESIGI) return true;
  return false;
}

bool parcaYaz() {
  auto& s = d();
  // Only a file whose every change is durable: a block changed since (even
  // one a transaction has not committed yet) must not reach the store.
  if (s.yazimVar || s.bekleyenVar || !s.kirli.empty() || !s.depo) return false;
  auto secilen = s.ayri.end();
  for (auto it = s.ayri.begin(); it != s.ayri.end(); ++it)
    if (it->second.size() >= PARCA_ESIGI && (secilen == s.ayri.end() || it->second.size() > secilen->second.size()))
      secilen = it;
  if (secilen == s.ayri.end()) return false;
  SayfaYazimi y;
  y.taahhutNo = s.taahhut;
  y.dosyaBoyu = static_cast<int64_t>(s.ana->boy());
  y.parcalar.emplace_back(secilen->first, s.ana->parca(secilen->first));
  s.yoldaParcalar = {secilen->first};
  s.yolda.clear();
  s.yazimVar = true;
  s.yoldakiNo = y.taahhutNo;
  const uint64_t no = y.taahhutNo;
  s.depo->yaz(std::move(y), [no](bool ok) { bitti(no, ok); });
  return true;
}

uint64_t sonTaahhut() { return d().taahhut; }
uint64_t sonKalici() { return d().kalici; }

void kaliciOlunca(uint64_t no, std::function<void()> f) {
  if (no <= d().kalici || d().ariza) return f();
  d().bekleyenler.emplace(no, std::move(f));
}

void yeniden() { gonder(); }

bool depoArizali() { return d().ariza; }

int arizaDegisince(std::function<void()> f) {
  d().arizaDinleyicileri.emplace(++d().sonDinleyici, std::move(f));
  return d().sonDinleyici;
}

void arizaDinlemeyiBirak(int no) { d().arizaDinleyicileri.erase(no); }

void bellekVfsSifirla() {
  auto& s = d();
  s.ana->temizle();
  s.kirli.clear();
  s.yolda.clear();
  s.yoldaParcalar.clear();
  s.ayri.clear();
  s.bostaIstendi = false;
  s.yazimVar = s.bekleyenVar = false;
  s.taahhut = s.kalici = s.yoldakiNo = 0;
  s.bekleyenler.clear();
  s.ardisikHata = 0;
  s.ariza = false;
  s.depo.reset();
}

}  // namespace tabvela::data
