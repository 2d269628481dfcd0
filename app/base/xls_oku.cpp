/*
 * Turns the bytes of an old Excel workbook into rows of trimmed text cells. Bilesik follows the
 * container's sector chains and returns the workbook stream as one string; Kayitlar cuts that
 * string into records, and Okuyucu reads strings that run over several pieces of a record. oku
 * takes the globals first, since the sheet's cells refer to the shared strings and the sheet's
 * position is found there. Cells gather in Hucreler and become rows only at the end. Records are
 * views into the stream string, so it must outlive them. Damage is thrown as Bozuk and becomes
 * hata in xlsSatirlariOku.
 */
#include "app/base/xls_oku.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>

#include "app/base/metin.h"
#include "app/base/utf8.h"

namespace tabvela::base {
namespace {

// Thrown wherever the bytes contradict the format; answered as XLS_OKUNAMADI.
struct Bozuk {};
[[noreturn]] void bozuk() { throw Bozuk{}; }

// The free u16 and u32 build on this check, so a fixed-offset read past the end throws Bozuk
// instead of reaching outside the view.
uint8_t u8(std::string_view b, size_t o) {
  if (o >= b.size()) bozuk();
  return static_cast<uint8_t>(b[o]);
}
uint16_t u16(std::string_view b, size_t o) { return static_cast<uint16_t>(u8(b, o) | (u8(b, o + 1) << 8)); }
uint32_t u32(std::string_view b, size_t o) { return u16(b, o) | (static_cast<uint32_t>(u16(b, o + 2)) << 16); }

constexpr uint32_t ZINCIR_SONU = 0xFFFFFFFE;
constexpr uint32_t BOS_SEKTOR = 0xFFFFFFFF;
constexpr uint32_t EN_BUYUK_SEKTOR = 0xFFFFFFFA;  // numbers from here on are markers, not sectors

// ---- the compound-document container ---------------------------------------

class Bilesik {
 public:
  // The sector size and count are set first because sektorAl needs them, and fatOku must run
  // before dizinOku, which follows the directory's chain through fat_. Only a view is kept, so the
  // caller's bytes must outlive the object.
  explicit Bilesik(std::string_view b) : b_(b) {
    static constexpr unsigned char IMZA[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    if (b.size() < 512 || std::memcmp(b.data(), IMZA, sizeof IMZA) != 0) bozuk();
    const uint16_t kaydirma = u16(b, 0x1E), miniKaydirma = u16(b, 0x20);
    // The shifts are powers of two: 9 gives 512-byte sectors, 12 gives 4,096. Insisting on 6 for
    // the mini sectors is what allows the fixed 64 in calismaKitabi.
    if ((kaydirma != 9 && kaydirma != 12) || miniKaydirma != 6) bozuk();
    sektor_ = size_t{1} << kaydirma;
    if (b.size() < sektor_) bozuk();
    // The header's block is not counted: 1,300 bytes in 512-byte sectors give (788 + 511) / 512 =
    // 2 sectors, the second holding only 276 bytes.
    toplam_ = (b.size() - sektor_ + sektor_ - 1) / sektor_;  // a short last sector still counts
    miniKesim_ = u32(b, 0x38);
    fatOku();
    dizinOku();
  }

  // The workbook stream: "Workbook", or "Book" as older writers name it.
  std::string calismaKitabi() const {
    const Girdi* g = nullptr;
    // A "workbook" entry replaces a "book" found earlier, while "book" counts only if nothing was
    // found yet, so the newer name wins in either order. dizinOku has already lower-cased the
    // names.
    for (const auto& d : dizin_)
      if (d.tur == 2 && (d.ad == "workbook" || (d.ad == "book" && !g))) g = &d;
    if (!g) bozuk();
    if (g->boyut > b_.size()) bozuk();
    if (g->boyut >= miniKesim_) return akis(g->bas, g->boyut, fat_, sektor_, [this](uint32_t s) { return sektorAl(s); });
    // Small streams live in the mini stream, which is the root entry's own stream.
    const Girdi& kok = dizin_.front();
    if (kok.tur != 5 || kok.boyut > b_.size()) bozuk();
    const std::string mini = akis(kok.bas, kok.boyut, fat_, sektor_, [this](uint32_t s) { return sektorAl(s); });
    std::vector<uint32_t> miniFat;
    // The mini FAT is read as a whole chain, with no length to stop at. Its entries then link
    // 64-byte blocks of mini the way fat_ links sectors of the file.
    const std::string mf = akis(u32(b_, 0x3C), SIZE_MAX, fat_, sektor_, [this](uint32_t s) { return sektorAl(s); });
    for (size_t o = 0; o + 4 <= mf.size(); o += 4) miniFat.push_back(u32(mf, o));
    return akis(g->bas, g->boyut, miniFat, 64, [&mini](uint32_t s) {
      const size_t o = size_t{s} * 64;
      if (o >= mini.size()) bozuk();
      return std::string_view(mini).substr(o, 64);
    });
  }

 private:
  struct Girdi {
    std::string ad;  // lower-case ASCII; other characters become '?'
    uint8_t tur = 0;  // 1 storage, 2 stream, 5 root
    uint32_t bas = 0, boyut = 0;
  };

  // Sector 0 starts after the header's block, hence s + 1. The check keeps the start inside b_, so
  // substr cannot throw; the file's last sector may come back short.
  std::string_view sektorAl(uint32_t s) const {
    if (s >= toplam_) bozuk();
    return b_.substr(sektor_ * (size_t{s} + 1), sektor_);
  }

  // The bytes of a sector chain through tablo, uzunluk of them (SIZE_MAX:
  // the whole chain). A chain that loops, leaves the table or ends early is damage.
  static std::string akis(uint32_t bas, size_t uzunluk, const std::vector<uint32_t>& tablo, size_t birim,
                          const std::function<std::string_view(uint32_t)>& al) {
    std::string o;
    std::vector<bool> gorulen(tablo.size());
    uint32_t s = bas;
    // The end marker is tested before the lookup because it is no index into tablo. Marking
    // visited sectors limits the walk to tablo.size() steps. With a known length, reading stops
    // once it is reached, even if the chain goes on.
    while (o.size() < uzunluk && s != ZINCIR_SONU) {
      if (s >= tablo.size() || gorulen[s]) bozuk();
      gorulen[s] = true;
      const std::string_view p = al(s);
      // A whole-chain read has no length to compare with at the end, so a short sector has to be
      // caught here.
      if (p.size() < birim && uzunluk == SIZE_MAX) bozuk();
      o.append(p.substr(0, std::min(p.size(), uzunluk - o.size())));
      s = tablo[s];
    }
    if (uzunluk != SIZE_MAX && o.size() < uzunluk) bozuk();
    return o;
  }

  void fatOku() {
    const uint32_t fatSayisi = u32(b_, 0x2C);
    if (fatSayisi > toplam_) bozuk();
    std::vector<uint32_t> fatSektorleri;
    for (size_t i = 0; i < 109 && fatSektorleri.size() < fatSayisi; ++i) fatSektorleri.push_back(u32(b_, 0x4C + 4 * i));
    // The rest of the list is in DIFAT sectors, each ending with the next one's number.
    uint32_t d = u32(b_, 0x44);
    // The header lists up to 109 FAT sectors. With 512-byte sectors a DIFAT sector adds up to 127
    // more, its last slot being the link, so 200 FAT sectors need one DIFAT sector for the
    // remaining 91. adim caps the walk at the file's sector count.
    for (size_t adim = 0; fatSektorleri.size() < fatSayisi; ++adim) {
      if (d >= EN_BUYUK_SEKTOR || adim >= toplam_) bozuk();
      const std::string_view p = sektorAl(d);
      const size_t n = sektor_ / 4 - 1;
      for (size_t i = 0; i < n && fatSektorleri.size() < fatSayisi; ++i) fatSektorleri.push_back(u32(p, 4 * i));
      d = u32(p, 4 * n);
    }
    // The list's order matters, because a position in fat_ is a sector number: with 512-byte
    // sectors, the entry for sector 130 is the third one in the second FAT sector.
    for (uint32_t f : fatSektorleri) {
      const std::string_view p = sektorAl(f);
      for (size_t o = 0; o + 4 <= p.size(); o += 4) fat_.push_back(u32(p, o));
    }
  }

  void dizinOku() {
    const std::string d = akis(u32(b_, 0x30), SIZE_MAX, fat_, sektor_, [this](uint32_t s) { return sektorAl(s); });
    for (size_t o = 0; o + 128 <= d.size(); o += 128) {
      Girdi g;
      // The length is in bytes and includes the closing null, so "Book" has 10. The cap of 64
      // keeps a false length from running into the entry's other fields.
      const size_t adUzunlugu = std::min<size_t>(u16(d, o + 0x40), 64);
      for (size_t i = 0; i + 1 < adUzunlugu; i += 2) {
        const uint16_t k = u16(d, o + i);
        if (k == 0) break;
        g.ad += k < 128 ? static_cast<char>(k >= 'A' && k <= 'Z' ? k - 'A' + 'a' : k) : '?';
      }
      g.tur = u8(d, o + 0x42);
      g.bas = u32(d, o + 0x74);
      g.boyut = u32(d, o + 0x78);
      dizin_.push_back(std::move(g));
    }
    if (dizin_.empty()) bozuk();
  }

  std::string_view b_;
  size_t sektor_ = 512, toplam_ = 0;
  uint32_t miniKesim_ = 4096;
  std::vector<uint32_t> fat_;
  std::vector<Girdi> dizin_;
};

// ---- BIFF8 records ----------------------------------------------------------

enum : uint16_t {
  BOF = 0x0809, KAYIT_SONU = 0x000A, SIFRE = 0x002F, DEVAM = 0x003C, SAYFA = 0x0085, ORTAK_METINLER = 0x00FC,
  ETIKET_SST = 0x00FD, ETIKET = 0x0204, SAYI = 0x0203, RK = 0x027E, COKLU_RK = 0x00BD, MANTIK_HATA = 0x0205,
  FORMUL = 0x0006, FORMUL_METNI = 0x0207,
};

// A record with the CONTINUE records after it: its data in pieces.
struct Kayit {
  uint16_t tur = 0;
  std::vector<std::string_view> parcalar;
};

class Kayitlar {
 public:
  Kayitlar(std::string_view akis, size_t bas) : a_(akis), o_(bas) {
    if (bas > akis.size()) bozuk();
  }
  bool bitti() const { return o_ >= a_.size(); }
  // Call only while bitti() is false. The result has at least one piece, the record's own data, so
  // front() is valid on it, though that piece may be empty.
  Kayit sonraki() {
    Kayit k;
    k.tur = u16(a_, o_);
    k.parcalar.push_back(parca());
    while (o_ + 4 <= a_.size() && u16(a_, o_) == DEVAM) k.parcalar.push_back(parca());
    return k;
  }

 private:
  std::string_view parca() {
    const size_t n = u16(a_, o_ + 2);
    // The subtraction cannot wrap: reading the length at o_ + 2 has already shown that the four
    // header bytes are there.
    if (a_.size() - o_ - 4 < n) bozuk();  // a record running past the stream's end
    const std::string_view p = a_.substr(o_ + 4, n);
    o_ += 4 + n;
    return p;
  }
  std::string_view a_;
  size_t o_;
};

// Reads across a record's pieces; strings follow the rule that character
// data cut at a piece's end goes on with a fresh option byte.
class Okuyucu {
 public:
  // Keeps a reference to the vector, not a copy, so the pieces must outlive the reader.
  explicit Okuyucu(const std::vector<std::string_view>& p) : p_(p) {}
  bool sonda() {
    ilerle();
    return i_ >= p_.size();
  }
  uint8_t bayt() {
    ilerle();
    if (i_ >= p_.size()) bozuk();
    return static_cast<uint8_t>(p_[i_][o_++]);
  }
  uint16_t u16() { return static_cast<uint16_t>(bayt() | (bayt() << 8)); }
  uint32_t u32() { return u16() | (static_cast<uint32_t>(u16()) << 16); }
  void atla(size_t n) {
    while (n > 0) {
      ilerle();
      if (i_ >= p_.size()) bozuk();
      const size_t k = std::min(n, p_[i_].size() - o_);
      o_ += k;
      n -= k;
    }
  }
  std::string metin() {
    const uint16_t uzunluk = u16();
    const uint8_t secenek = bayt();
    const size_t zengin = (secenek & 0x08) ? u16() : 0;
    const size_t ek = (secenek & 0x04) ? u32() : 0;
    bool genis = secenek & 0x01;
    std::u16string k;
    for (size_t kalan = uzunluk; kalan > 0; --kalan) {
      // The piece's end is tested here rather than through ilerle(), which would step over it
      // unnoticed and let the next piece's option byte pass for a character. The width can change
      // midway, from one byte per character to two or back.
      if (i_ >= p_.size() || o_ >= p_[i_].size()) {
        ++i_;
        o_ = 0;
        if (i_ >= p_.size() || p_[i_].empty()) bozuk();  // the rest of the string is missing
        genis = bayt() & 0x01;
      }
      if (genis) {
        if (p_[i_].size() - o_ < 2) bozuk();
        k += static_cast<char16_t>(static_cast<uint8_t>(p_[i_][o_]) | (static_cast<uint8_t>(p_[i_][o_ + 1]) << 8));
        o_ += 2;
      } else {
        k += static_cast<char16_t>(static_cast<uint8_t>(p_[i_][o_++]));
      }
    }
    // Formatting runs, four bytes each, and the extra block come after the characters; unless they
    // are passed over, the next shared string would be read from the wrong place. They cross a
    // piece's end without an option byte.
    atla(zengin * 4 + ek);
    return utf16den(k);
  }

 private:
  void ilerle() {
    while (i_ < p_.size() && o_ >= p_[i_].size()) {
      ++i_;
      o_ = 0;
    }
  }
  static std::string utf16den(const std::u16string& k) {
    std::string o;
    for (size_t i = 0; i < k.size(); ++i) {
      char32_t c = k[i];
      // A surrogate pair becomes one character: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
      // U+1F600. A half without its partner becomes U+FFFD, so the UTF-8 never carries a lone
      // surrogate.
      if (c >= 0xD800 && c < 0xDC00 && i + 1 < k.size() && k[i + 1] >= 0xDC00 && k[i + 1] < 0xE000) {
        c = 0x10000 + ((c - 0xD800) << 10) + (k[++i] - 0xDC00);
      } else if (c >= 0xD800 && c < 0xE000) {
        c = 0xFFFD;
      }
      utf8Yaz(o, c);
    }
    return o;
  }
  const std::vector<std::string_view>& p_;
  size_t i_ = 0, o_ = 0;
};

// Bit 1 marks a signed 30-bit integer; without it the upper 30 bits are the top of a double whose
// remaining bits are zero. Bit 0 divides by 100. So 4939, which is 1234 << 2 | 3, gives 12.34.
double rkSayisi(uint32_t rk) {
  double d;
  if (rk & 0x02) {
    d = static_cast<double>(static_cast<int32_t>(rk) >> 2);
  } else {
    const uint64_t bitler = static_cast<uint64_t>(rk & 0xFFFFFFFCu) << 32;
    std::memcpy(&d, &bitler, sizeof d);
  }
  return (rk & 0x01) ? d / 100 : d;
}

std::string hataKodu(uint8_t kod) {
  switch (kod) {
    case 0x00: return "#NULL!";
    case 0x07: return "#DIV/0!";
    case 0x0F: return "#VALUE!";
    case 0x17: return "#REF!";
    case 0x1D: return "#NAME?";
    case 0x24: return "#NUM!";
    case 0x2A: return "#N/A";
    default: return "#N/A";
  }
}

// The ordered maps put cells in place whatever order the records come in, and make rbegin() a
// row's last column. A row appears only when koy gives it a cell, so it is never empty. A repeated
// cell keeps the later text.
struct Hucreler {
  std::map<uint16_t, std::map<uint16_t, std::string>> satir;
  void koy(uint16_t r, uint16_t c, std::string m) {
    if (c > 255) bozuk();  // a BIFF8 sheet has 256 columns
    satir[r][c] = std::move(m);
  }
};

XlsOkumasi oku(std::string_view bayt) {
  XlsOkumasi o;
  const std::string akis = Bilesik(bayt).calismaKitabi();
  Kayitlar genel(akis, 0);
  const Kayit ilk = genel.sonraki();
  const std::string_view bof = ilk.parcalar.front();
  if (ilk.tur != BOF || u16(bof, 0) != 0x0600) {
    if (ilk.tur == BOF || ilk.tur == 0x0009 || ilk.tur == 0x0209 || ilk.tur == 0x0409) {
      o.hata = "Bu Excel dosyası çok eski bir sürümde; dosyayı .xlsx ya da CSV olarak kaydedip yükle.";
      return o;
    }
    bozuk();
  }
  std::vector<std::string> ortak;
  std::optional<uint32_t> sayfa;
  for (;;) {
    if (genel.bitti()) bozuk();
    const Kayit k = genel.sonraki();
    if (k.tur == KAYIT_SONU) break;
    if (k.tur == SIFRE) {
      o.hata = "Dosya okunamadı: Excel dosyası parolalı. Parolasını kaldırıp yeniden yükle.";
      return o;
    }
    // Byte 5 is the sheet's type, 0 for a worksheet, so chart sheets are passed over. The first
    // four bytes are the sheet's position counted from the start of the stream.
    if (k.tur == SAYFA && !sayfa && u8(k.parcalar.front(), 5) == 0) sayfa = u32(k.parcalar.front(), 0);
    if (k.tur == ORTAK_METINLER) {
      Okuyucu r(k.parcalar);
      r.atla(4);
      // The second count is the number of strings stored. If the record ends before that many, the
      // lack shows only when a cell names a missing one.
      const uint32_t adet = r.u32();
      // Each string takes at least three bytes, so the count cannot outrun the record.
      for (uint32_t i = 0; i < adet && !r.sonda(); ++i) ortak.push_back(r.metin());
    }
  }
  if (!sayfa) {
    o.hata = "Excel dosyasında sayfa bulunamadı.";
    return o;
  }

  Hucreler h;
  Kayitlar s(akis, *sayfa);
  if (s.bitti() || s.sonraki().tur != BOF) bozuk();
  std::optional<std::pair<uint16_t, uint16_t>> bekleyenMetin;  // a string formula's cell, its STRING record to come
  // The sheet's own BOF is already read, so the depth starts at 1 and the matching end record
  // brings it to 0. A BOF inside raises it to 2, and records are skipped until its end record.
  for (int derinlik = 1; derinlik > 0;) {
    if (s.bitti()) bozuk();
    const Kayit k = s.sonraki();
    const std::string_view v = k.parcalar.front();
    if (k.tur == BOF) ++derinlik;  // an embedded chart's records are not the sheet's cells
    if (k.tur == KAYIT_SONU) --derinlik;
    if (derinlik != 1) continue;
    switch (k.tur) {
      case ETIKET_SST: {
        const uint32_t no = u32(v, 6);
        if (no >= ortak.size()) bozuk();
        h.koy(u16(v, 0), u16(v, 2), ortak[no]);
        break;
      }
      case ETIKET: {
        std::vector<std::string_view> p = k.parcalar;
        // Without this check substr would throw std::out_of_range, which xlsSatirlariOku does not
        // catch.
        if (p.front().size() < 6) bozuk();
        p.front() = p.front().substr(6);
        h.koy(u16(v, 0), u16(v, 2), Okuyucu(p).metin());
        break;
      }
      case SAYI: {
        const uint64_t bitler = u32(v, 6) | (static_cast<uint64_t>(u32(v, 10)) << 32);
        double d;
        std::memcpy(&d, &bitler, sizeof d);
        h.koy(u16(v, 0), u16(v, 2), xlsSayiMetni(d));
        break;
      }
      case RK: h.koy(u16(v, 0), u16(v, 2), xlsSayiMetni(rkSayisi(u32(v, 6)))); break;
      case COKLU_RK: {
        // Row, first column and last column take six bytes, and each cell six more for format and
        // value. An 18-byte record thus holds two cells, and one starting at column 1 must name 2
        // as its last.
        if (v.size() < 12 || (v.size() - 6) % 6 != 0) bozuk();
        const size_t n = (v.size() - 6) / 6;
        const uint16_t ilkSutun = u16(v, 2);
        if (u16(v, v.size() - 2) != ilkSutun + n - 1) bozuk();
        for (size_t i = 0; i < n; ++i)
          h.koy(u16(v, 0), static_cast<uint16_t>(ilkSutun + i), xlsSayiMetni(rkSayisi(u32(v, 6 + 6 * i))));
        break;
      }
      case MANTIK_HATA:
        h.koy(u16(v, 0), u16(v, 2), u8(v, 7) ? hataKodu(u8(v, 6)) : (u8(v, 6) ? "TRUE" : "FALSE"));
        break;
      case FORMUL: {
        const uint16_t r = u16(v, 0), c = u16(v, 2);
        // The cached result fills bytes 6 to 13. 0xFFFF in its top two bytes would make a double
        // NaN, so that pattern is free to mark text, booleans, errors and empty results.
        if (u16(v, 12) != 0xFFFF) {
          const uint64_t bitler = u32(v, 6) | (static_cast<uint64_t>(u32(v, 10)) << 32);
          double d;
          std::memcpy(&d, &bitler, sizeof d);
          h.koy(r, c, xlsSayiMetni(d));
          break;
        }
        switch (u8(v, 6)) {
          case 0: bekleyenMetin = {{r, c}}; break;
          case 1: h.koy(r, c, u8(v, 8) ? "TRUE" : "FALSE"); break;
          case 2: h.koy(r, c, hataKodu(u8(v, 8))); break;
          default: h.koy(r, c, ""); break;
        }
        break;
      }
      case FORMUL_METNI:
        if (bekleyenMetin) h.koy(bekleyenMetin->first, bekleyenMetin->second, Okuyucu(k.parcalar).metin());
        bekleyenMetin.reset();
        break;
      default: break;
    }
  }

  size_t hucre = 0;
  // Rows are counted at their full width before one is built, so the limit holds ahead of the
  // large allocation.
  for (const auto& [r, sutunlar] : h.satir) hucre += static_cast<size_t>(sutunlar.rbegin()->first) + 1;
  if (hucre > XLS_HUCRE_SINIRI) {
    o.hata = XLS_COK_BUYUK;
    return o;
  }
  for (const auto& [r, sutunlar] : h.satir) {
    CsvSatir satir(static_cast<size_t>(sutunlar.rbegin()->first) + 1);
    bool dolu = false;
    for (const auto& [c, m] : sutunlar) {
      satir[c] = std::string(kirp(m));
      dolu = dolu || !satir[c].empty();
    }
    if (dolu) o.satirlar.push_back(std::move(satir));
  }
  return o;
}

}  // namespace

std::string xlsSayiMetni(double d) {
  if (!std::isfinite(d)) return "#NUM!";
  // Negative zero compares equal too, and so does not come out as "-0".
  if (d == 0) return "0";
  char b[32];
  // Below 1e15 a whole number prints in full, with at most 15 digits; 1e15 itself takes the other
  // branch and becomes "1e+15". There, 0.1 + 0.2 comes out as "0.3".
  if (d == std::floor(d) && std::fabs(d) < 1e15)
    std::snprintf(b, sizeof b, "%.0f", d);
  else
    std::snprintf(b, sizeof b, "%.15g", d);
  return b;
}

XlsOkumasi xlsSatirlariOku(std::string_view bayt) {
  try {
    return oku(bayt);
  } catch (const Bozuk&) {
    XlsOkumasi o;
    o.hata = XLS_OKUNAMADI;
    return o;
  } catch (const std::bad_alloc&) {
    XlsOkumasi o;
    o.hata = XLS_OKUNAMADI;
    return o;
  }
}

}  // namespace tabvela::base
