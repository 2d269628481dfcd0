// Test helper: small .xls workbooks assembled in memory (a compound
// document with one "Workbook" stream of BIFF8 records), so the reader's
// cases and faults need no binary fixtures. Streams under 4,096 bytes go into
// the mini stream, as real writers put them; larger ones into plain sectors.
//
// Layout, for tests that damage it: sector 0 is the FAT, sector 1 the
// directory; a mini workbook has the mini FAT in sector 2 and the mini stream
// from sector 3; a large one has the workbook from sector 2, chained in order.
#pragma once

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace tabvela::base::xls_ornek {

inline std::string u16(uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
inline std::string u32(uint32_t v) { return u16(static_cast<uint16_t>(v & 0xFFFF)) + u16(static_cast<uint16_t>(v >> 16)); }
inline std::string f64(double d) {
  std::string o(8, '\0');
  std::memcpy(o.data(), &d, 8);
  return o;
}
inline std::string kayit(uint16_t tur, const std::string& veri) { return u16(tur) + u16(static_cast<uint16_t>(veri.size())) + veri; }

// A string's header and characters: one byte each (Latin-1) or UTF-16.
inline std::string metin8(const std::string& latin1) { return u16(static_cast<uint16_t>(latin1.size())) + '\0' + latin1; }
inline std::string metin16(const std::u16string& s) {
  std::string o = u16(static_cast<uint16_t>(s.size())) + '\1';
  for (char16_t c : s) o += u16(c);
  return o;
}
// UTF-8 text as a string: compressed when every character fits a byte.
inline std::string metin(const std::string& utf8) {
  std::u16string k;
  for (size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t c = n == 1 ? b : b & (0x3F >> (n - 1));
    for (int j = 1; j < n; ++j) c = (c << 6) | (static_cast<unsigned char>(utf8[i + j]) & 0x3F);
    i += n;
    if (c >= 0x10000) {
      k += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      k += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      k += static_cast<char16_t>(c);
    }
  }
  bool dar = true;
  for (char16_t c : k) dar = dar && c < 0x100;
  if (!dar) return metin16(k);
  std::string l;
  for (char16_t c : k) l += static_cast<char>(c);
  return metin8(l);
}

inline std::string hucre(uint16_t r, uint16_t c) { return u16(r) + u16(c) + u16(0x0F); }
inline std::string bof(uint16_t tur = 0x0005) { return kayit(0x0809, u16(0x0600) + u16(tur) + std::string(12, '\0')); }
inline std::string eof() { return kayit(0x000A, ""); }
inline std::string sst(const std::vector<std::string>& metinler) {
  std::string v = u32(static_cast<uint32_t>(metinler.size())) + u32(static_cast<uint32_t>(metinler.size()));
  for (const auto& m : metinler) v += metin(m);
  return kayit(0x00FC, v);
}
inline std::string labelSst(uint16_t r, uint16_t c, uint32_t no) { return kayit(0x00FD, hucre(r, c) + u32(no)); }
inline std::string label(uint16_t r, uint16_t c, const std::string& m) { return kayit(0x0204, hucre(r, c) + metin(m)); }
inline std::string number(uint16_t r, uint16_t c, double d) { return kayit(0x0203, hucre(r, c) + f64(d)); }
inline std::string rk(uint16_t r, uint16_t c, uint32_t v) { return kayit(0x027E, hucre(r, c) + u32(v)); }

// The workbook stream: globals (BOF, extra records such as the SST, one
// BOUNDSHEET per sheet name, EOF), then each sheet's BOF, records and EOF.
inline std::string calismaKitabi(const std::string& genelKayitlar, const std::vector<std::string>& sayfalar,
                                 uint8_t sayfaTuru = 0) {
  const size_t sayfaKaydi = 4 + 8 + 1;  // BOUNDSHEET with a one-letter compressed name
  size_t yer = bof().size() + genelKayitlar.size() + sayfalar.size() * sayfaKaydi + eof().size();
  std::string genel = bof(0x0005) + genelKayitlar;
  for (size_t i = 0; i < sayfalar.size(); ++i) {
    genel += kayit(0x0085, u32(static_cast<uint32_t>(yer)) + '\0' + static_cast<char>(sayfaTuru) + '\1' + '\0' + static_cast<char>('A' + i));
    yer += bof(0x0010).size() + sayfalar[i].size() + eof().size();
  }
  genel += eof();
  for (const auto& s : sayfalar) genel += bof(0x0010) + s + eof();
  return genel;
}

// The compound document holding akis as its stream adi.
inline std::string bilesik(const std::string& akis, const std::u16string& adi = u"Workbook") {
  constexpr uint32_t SON = 0xFFFFFFFE, BOS = 0xFFFFFFFF;
  const bool mini = akis.size() < 4096;
  const auto sektorler = [](size_t n, size_t birim) { return (n + birim - 1) / birim; };
  std::vector<uint32_t> fat = {0xFFFFFFFD, SON};
  std::string miniFat;
  const auto zincir = [](std::vector<uint32_t>& t, size_t n) {
    const auto bas = static_cast<uint32_t>(t.size());
    for (size_t i = 0; i < n; ++i) t.push_back(i + 1 < n ? bas + static_cast<uint32_t>(i) + 1 : SON);
    return n ? bas : SON;
  };
  uint32_t kokBas = SON, kokBoyut = 0, akisBas, miniFatBas = SON;
  std::string veri = akis;
  if (mini) {
    std::vector<uint32_t> mf;
    akisBas = zincir(mf, sektorler(akis.size(), 64));
    for (uint32_t e : mf) miniFat += u32(e);
    miniFat.resize(512, '\xFF');
    miniFatBas = zincir(fat, 1);
    veri.resize(sektorler(akis.size(), 64) * 64, '\0');
    kokBoyut = static_cast<uint32_t>(veri.size());
    kokBas = zincir(fat, sektorler(veri.size(), 512));
  } else {
    akisBas = zincir(fat, sektorler(akis.size(), 512));
  }
  if (fat.size() > 128) throw std::runtime_error("ornek too large for one FAT sector");
  fat.resize(128, BOS);
  std::string fatSektoru;
  for (uint32_t e : fat) fatSektoru += u32(e);

  const auto girdi = [](const std::u16string& ad, uint8_t tur, uint32_t cocuk, uint32_t bas, uint32_t boyut) {
    std::string g;
    for (char16_t c : ad) g += u16(c);
    g.resize(64, '\0');
    g += u16(static_cast<uint16_t>((ad.size() + 1) * 2));
    g += static_cast<char>(tur);
    g += '\1';
    g += u32(0xFFFFFFFF) + u32(0xFFFFFFFF) + u32(cocuk);
    g.resize(0x74, '\0');
    g += u32(bas) + u32(boyut) + u32(0);
    return g;
  };
  std::string dizin = girdi(u"Root Entry", 5, 1, kokBas, kokBoyut) + girdi(adi, 2, 0xFFFFFFFF, akisBas, static_cast<uint32_t>(akis.size()));
  dizin.resize(512, '\0');

  std::string b = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
  b.resize(0x18, '\0');
  b += u16(0x3E) + u16(3) + u16(0xFFFE) + u16(9) + u16(6);
  b.resize(0x2C, '\0');
  b += u32(1) + u32(1) + u32(0) + u32(4096) + u32(miniFatBas) + u32(mini ? 1 : 0) + u32(SON) + u32(0) + u32(0);
  b.resize(512, '\xFF');
  b += fatSektoru + dizin;
  if (mini) b += miniFat;
  veri.resize(sektorler(veri.size(), 512) * 512, '\0');
  return b + veri;
}

}  // namespace tabvela::base::xls_ornek
