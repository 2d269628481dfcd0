/*
 * Gets the module matrix of a text and turns it into an SVG node or the bytes of a PNG. qrMatris
 * picks the source: a generator set through qrUreticiAyarla wins, otherwise the platform is asked,
 * which has an answer only under Emscripten. That generator is shared by the whole process, so a
 * test that sets one has to clear it again. qrPng builds the file by hand on be32, crc32 and
 * parca, while QrKodu draws straight from the matrix.
 */
#include "app/ui/kit/qr_kodu.h"

#include <array>
#include <cstdint>
#include <cstdlib>

#include "app/ui/eleman.h"
#include "app/ui/hizmetler.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
// The worker's tabvelaQrMatris (worker_pre.js): "" or n² characters '0'/'1'.
EM_JS(char*, tabvela_qr_js, (const char* metin), {
  var s = tabvelaQrMatris(UTF8ToString(metin));
  var n = lengthBytesUTF8(s) + 1;
  var p = _malloc(n);
  stringToUTF8(s, p, n);
  return p;
});
#endif

namespace tabvela::ui::kit {
namespace {

QrUretici& uretici() {
  static QrUretici u;
  return u;
}

std::optional<QrMatris> platformMatrisi([[maybe_unused]] const std::string& metin) {
#ifdef __EMSCRIPTEN__
  // The JavaScript side allocates this buffer with _malloc, so it is copied into s first and then
  // freed here.
  char* p = tabvela_qr_js(metin.c_str());
  std::string s(p);
  std::free(p);
  // Finds the smallest n whose square reaches the length: 441 characters give 21, while 440 also
  // give 21 and are refused because 21 * 21 is not 440. An empty string would pass as n = 0, hence
  // its own check.
  int n = 0;
  while (n * n < static_cast<int>(s.size())) ++n;
  if (s.empty() || n * n != static_cast<int>(s.size())) return std::nullopt;
  QrMatris m{n, std::vector<bool>(s.size())};
  for (size_t i = 0; i < s.size(); ++i) m.koyu[i] = s[i] == '1';
  return m;
#else
  return std::nullopt;
#endif
}

uint32_t crc32(const std::string& s, size_t bas, size_t uz) {
  static const std::array<uint32_t, 256> tablo = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = bas; i < bas + uz; ++i) c = tablo[(c ^ static_cast<unsigned char>(s[i])) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

void be32(std::string& o, uint32_t v) {
  for (int k = 3; k >= 0; --k) o += static_cast<char>((v >> (8 * k)) & 0xFF);
}

// Appends one PNG chunk: length, type, data, CRC. The length counts the data alone, but the CRC
// covers type and data, so bas is taken after the length is written; tur must be exactly four
// characters.
void parca(std::string& png, const char* tur, const std::string& veri) {
  be32(png, static_cast<uint32_t>(veri.size()));
  const size_t bas = png.size();
  png += tur;
  png += veri;
  be32(png, crc32(png, bas, 4 + veri.size()));
}

}  // namespace

void qrUreticiAyarla(QrUretici u) { uretici() = std::move(u); }

std::optional<QrMatris> qrMatris(const std::string& metin) {
  if (metin.empty()) return std::nullopt;
  if (uretici()) return uretici()(metin);
  return platformMatrisi(metin);
}

std::string qrPng(const QrMatris& m, int olcek) {
  const int kenar = 4;
  const int w = (m.n + 2 * kenar) * olcek;
  // Raw scanlines: filter byte 0, then one grey byte a pixel.
  std::string ham;
  ham.reserve(static_cast<size_t>(w + 1) * w);
  for (int y = 0; y < w; ++y) {
    ham += '\0';
    // Pixel to module, negative inside the margin: at 8 pixels a module, rows 0 to 31 give -4 to
    // -1 and row 32 gives 0.
    const int my = y / olcek - kenar;
    for (int x = 0; x < w; ++x) {
      const int mx = x / olcek - kenar;
      const bool k = my >= 0 && my < m.n && mx >= 0 && mx < m.n && m.koyu[static_cast<size_t>(my) * m.n + mx];
      ham += static_cast<char>(k ? 0x00 : 0xFF);
    }
  }
  // zlib stream of stored deflate blocks (at most 65535 bytes each).
  std::string z = "\x78\x01";
  // A 25-module code at scale 8 is 264 pixels wide, so ham has 265 * 264 = 69960 bytes and takes
  // two blocks, 65535 and 4425. The i == 0 case still writes a final block when ham is empty.
  for (size_t i = 0; i < ham.size() || i == 0; i += 65535) {
    const size_t uz = std::min<size_t>(65535, ham.size() - i);
    const bool son = i + uz >= ham.size();
    z += static_cast<char>(son ? 1 : 0);
    // Length and its complement go low byte first, unlike be32: 110 becomes 6E 00 91 FF.
    z += static_cast<char>(uz & 0xFF);
    z += static_cast<char>(uz >> 8);
    z += static_cast<char>(~uz & 0xFF);
    z += static_cast<char>((~uz >> 8) & 0xFF);
    z.append(ham, i, uz);
    if (son) break;
  }
  // Adler-32 of the uncompressed bytes, which closes the zlib stream. Both sums stay below 65521,
  // so b fits in the upper 16 bits.
  uint32_t a = 1, b = 0;
  for (unsigned char ch : ham) {
    a = (a + ch) % 65521;
    b = (b + a) % 65521;
  }
  be32(z, (b << 16) | a);

  std::string png = "\x89PNG\r\n\x1a\n";
  std::string ihdr;
  be32(ihdr, static_cast<uint32_t>(w));
  be32(ihdr, static_cast<uint32_t>(w));
  ihdr += '\x08';  // bit depth
  ihdr += '\x00';  // greyscale
  // Compression, filter and interlace method, all 0. The count constructor is needed because a
  // literal of zero bytes would end at the first one.
  ihdr += std::string(3, '\0');
  parca(png, "IHDR", ihdr);
  parca(png, "IDAT", z);
  parca(png, "IEND", "");
  return png;
}

Node QrKodu(Ctx&, const QrKoduProps& p) {
  const std::string boyut = std::to_string(p.boyut) + "px";
  const auto m = qrMatris(p.metin);
  if (!m) return div(cls("qr-kodu"), style("width:" + boyut + ";height:" + boyut + ";background:#ffffff"));
  // The margin here is 2 modules, not the 4 of the PNG: 21 modules make a 25-unit view box, scaled
  // to boyut pixels.
  const int kenar = 2;
  const int n = m->n + 2 * kenar;
  std::string d;
  for (int y = 0; y < m->n; ++y)
    for (int x = 0; x < m->n; ++x)
      if (m->koyu[static_cast<size_t>(y) * m->n + x])
        d += "M" + std::to_string(x + kenar) + " " + std::to_string(y + kenar) + "h1v1h-1z";
  return el("svg", cls("qr-kodu"), attr("role", "img"), attr("aria-label", p.metin), attr("data-qr", p.metin),
            attr("width", std::to_string(p.boyut)), attr("height", std::to_string(p.boyut)),
            attr("viewbox", "0 0 " + std::to_string(n) + " " + std::to_string(n)), attr("shape-rendering", "crispEdges"),
            el("rect", attr("width", std::to_string(n)), attr("height", std::to_string(n)), attr("fill", "#ffffff")),
            el("path", attr("d", d), attr("fill", "#000000")));
}

void qrPngIndir(const std::string& metin, const std::string& dosyaAdi) {
  const auto m = qrMatris(metin);
  if (!m) return;
  ui::indir(dosyaAdi, "image/png", qrPng(*m));
}

}  // namespace tabvela::ui::kit
