/*
 * Exercises varlikSun and istekYolu on a small asset set made in memory, then varlikSun on the
 * embedded one. DenemeKumesi compresses sample files and lays them out in the slot order of a real
 * hash table, so lookup, decompression and type choice run through the production code. Lambdas
 * passed as loggers count or record the fallbacks, which shows which candidate key answered.
 */
#include "shell/src/varlik_sunumu.h"

#include <brotli/encode.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace tabvela::kasa {
namespace {

// Gives one complete Brotli stream. n goes in as the buffer's capacity and comes out as the bytes
// written, hence the final resize.
std::string sikistir(const std::string& s) {
  std::string o(BrotliEncoderMaxCompressedSize(s.size()) + 16, '\0');
  size_t n = o.size();
  EXPECT_TRUE(BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, s.size(),
                                    reinterpret_cast<const uint8_t*>(s.data()), &n,
                                    reinterpret_cast<uint8_t*>(o.data())));
  o.resize(n);
  return o;
}

// An asset set built at run time the way the build step builds the real one;
// `ham` entries are stored as given (for a damaged stream).
class DenemeKumesi {
 public:
  // Fills yollar_ and akislar_ completely before an entry is made: the entries point into those
  // strings, and a later push_back could move them.
  DenemeKumesi(const std::map<std::string, std::string>& dosyalar, const std::map<std::string, std::string>& ham = {}) {
    for (const auto& [yol, icerik] : dosyalar) ekle(yol, sikistir(icerik));
    for (const auto& [yol, icerik] : ham) ekle(yol, icerik);
    // The dereference needs distinct keys, so the two maps must not share a path; kusursuzTabloKur
    // returns nullopt on a repeat.
    tablo_ = *kusursuzTabloKur(yollar_);
    // sira lists key indices by slot, and the same index picks a path and its stream, so girdiler_
    // ends up in the order bul expects.
    for (size_t i : tablo_.sira)
      girdiler_.push_back({yollar_[i], reinterpret_cast<const unsigned char*>(akislar_[i].data()), akislar_[i].size()});
  }
  // Holds only views into this object, which must outlive the returned set.
  VarlikKumesi kume() const { return {tablo_.tohum, tablo_.kaydirmalar, girdiler_, {}, {}}; }

 private:
  void ekle(const std::string& yol, std::string akis) {
    yollar_.push_back(yol);
    akislar_.push_back(std::move(akis));
  }
  std::vector<std::string> yollar_, akislar_;
  KusursuzTablo tablo_;
  std::vector<VarlikGirdisi> girdiler_;
};

const std::string SAYFA = "<!doctype html><html lang=\"tr\"><body><div id=\"root\"></div></body></html>";
using namespace std::string_literals;
// The s suffix keeps the zero bytes; a plain literal would be cut at the first one, here leaving
// nothing.
const std::string WASM = "\0asm\1\0\0\0"s;
const std::string WOFF2 = "wOF2\0\1\0\0gövde"s;
const std::string TTF = "\0\1\0\0\0\x10\0\x80"s;
const std::string JPEG = "\xFF\xD8\xFF\xE0\0\x10JFIF"s;
const std::string ICO = "\0\0\1\0\1\0\x20\x20"s;

const DenemeKumesi& ornek() {
  // Built on the first call and kept for the whole run, so sets taken from it stay valid in each
  // test.
  static const DenemeKumesi k({{"/index.html", SAYFA},
                               {"/sw.js", "self.addEventListener('fetch', () => {});"},
                               {"/manifest.json", "{\"name\":\"VuzoruDER\"}"},
                               {"/tabvela-app.wasm", WASM},
                               {"/favicon.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>"},
                               {"/favicon.ico", ICO},
                               {"/fonts/Lato-400-latin.woff2", WOFF2},
                               {"/fonts/Roboto-Regular.ttf", TTF},
                               {"/fonts/LICENSE.txt", "SIL Open Font License"},
                               {"/yemek.jpg", JPEG},
                               {"/tabvela-app.js.map", "{\"version\":3}"},
                               {"/yardim/index.html", "<!doctype html><p>yardım</p>"},
                               {"/bozuk-sayfa.html", "<p>\xC3(\xFF</p>"}},
                              {{"/kirik.html", "bu bir Brotli akışı değil"}});
  return k;
}

// One request and what it must give. iskalama equals the index of the candidate that answers:
// "/yardim" misses as "/yardim" and "/yardim.html", then hits "/yardim/index.html", so 2.
struct Durum {
  std::string_view istek;
  std::string beklenen;  // served bytes
  std::string_view tur;
  size_t iskalama;  // debug-logged misses before the hit
};

// The serving rules end to end: path clean-up, the four lookups, decompression
// and the content type from the requested path.
TEST(VarlikSunumu, EdgeCases) {
  const Durum durumlar[] = {
      {"/", SAYFA, "text/html", 0},
      {"", SAYFA, "text/html", 0},
      {"/index.html", SAYFA, "text/html", 0},
      {"/masalar/", SAYFA, "text/html", 3},  // no extension: the page's signature decides
      {"/masalar", SAYFA, "text/html", 3},
      {"/masa/12/adisyon", SAYFA, "text/html", 3},
      {"/app.html", SAYFA, "text/html", 3},
      {"/yardim", "<!doctype html><p>yardım</p>", "text/html", 2},
      {"/sw.js", "self.addEventListener('fetch', () => {});", "text/javascript", 0},
      {"/manifest.json", "{\"name\":\"VuzoruDER\"}", "application/json", 0},
      {"/tabvela-app.wasm", WASM, "application/wasm", 0},
      {"/favicon.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>", "image/svg+xml", 0},
      {"/favicon.ico", ICO, "image/vnd.microsoft.icon", 0},
      {"/fonts/Lato-400-latin.woff2", WOFF2, "application/font-woff", 0},
      {"/fonts/Lato%2D400-latin.woff2", WOFF2, "application/font-woff", 0},
      {"/fonts/Roboto-Regular.ttf", TTF, "application/font-sfnt", 0},
      {"/fonts/LICENSE.txt", "SIL Open Font License", "text/plain", 0},
      {"/yemek.jpg", JPEG, "image/jpeg", 0},  // "jpg" is in no list: only the signature saves it from "text/html"
      {"/tabvela-app.js.map", "{\"version\":3}", "text/html", 0},  // unknown extension, no signature
      {"/eksik-3f9a.js", SAYFA, "text/javascript", 3},             // the type follows the request
      {"/SW.JS", SAYFA, "text/javascript", 3},                     // keys are exact, extensions are not
      {"/eksik.bin", SAYFA, "text/html", 3},                       // the page's signature wins over "bin"
      {"/kirik", SAYFA, "text/html", 3},                           // a damaged stream counts as a miss
      {"/bozuk-sayfa.html", "<p>\xEF\xBF\xBD(\xEF\xBF\xBD</p>", "text/html", 0},
  };
  const VarlikKumesi kume = ornek().kume();
  for (const Durum& d : durumlar) {
    SCOPED_TRACE(d.istek);
    size_t iskalama = 0, hata = 0;
    const auto s = varlikSun(
        kume, d.istek, [&](GunlukDuzeyi dz, const std::string&) { ++(dz == GunlukDuzeyi::hata ? hata : iskalama); });
    ASSERT_TRUE(s);
    EXPECT_EQ(s->icerik, d.beklenen);
    EXPECT_EQ(s->tur, d.tur);
    EXPECT_EQ(iskalama, d.iskalama);
    // The page shell is in the set, so even an unknown path must not reach the error log.
    EXPECT_EQ(hata, 0u);
  }
}

TEST(VarlikSunumu, LogsEachFallbackAndFailsWithoutPageShell) {
  std::vector<std::string> gunluk;
  const auto kaydet = [&](GunlukDuzeyi d, const std::string& m) {
    gunluk.push_back((d == GunlukDuzeyi::hata ? "E " : "D ") + m);
  };
  const VarlikKumesi kume = ornek().kume();
  // The trailing slash is cut before the first lookup, so the log starts with "/masalar"; three
  // misses give three lines, and the hit on "/index.html" gives none.
  ASSERT_TRUE(varlikSun(kume, "/masalar/", kaydet));
  EXPECT_EQ(gunluk, (std::vector<std::string>{"D varlık yok: /masalar; /masalar.html deneniyor",
                                              "D varlık yok: /masalar.html; /masalar/index.html deneniyor",
                                              "D varlık yok: /masalar/index.html; /index.html deneniyor"}));

  gunluk.clear();
  const DenemeKumesi sayfasiz(std::map<std::string, std::string>{{"/sw.js", "x"}});
  EXPECT_FALSE(varlikSun(sayfasiz.kume(), "/masalar", kaydet));
  // Without "/index.html" the fourth candidate misses too: three debug lines for the moves to a
  // next candidate, plus the error.
  ASSERT_EQ(gunluk.size(), 4u);
  EXPECT_EQ(gunluk.back(), "E varlık bulunamadı: /masalar (index.html dahil)");
}

// An address with no slash after the host yields an empty path, which varlikSun treats as the
// root.
TEST(VarlikSunumu, RequestPathFromAddress) {
  const std::pair<std::string_view, std::string_view> durumlar[] = {
      {"tabvela://localhost/index.html", "/index.html"},
      {"tabvela://localhost/", "/"},
      {"tabvela://localhost", ""},
      {"tabvela://localhost/fonts/Lato%2D400.woff2?v=2#x", "/fonts/Lato%2D400.woff2"},
      {"tabvela://localhost/masalar#12", "/masalar"},
  };
  for (const auto& [adres, yol] : durumlar) EXPECT_EQ(istekYolu(adres), yol) << adres;
}

// Binary mode leaves line endings alone, as the comparison is byte for byte. A file that cannot be
// opened reads as an empty string.
std::string dosyaOku(const std::string& yol) {
  std::ifstream f(yol, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

// Every file of the real web build comes back byte for byte from the
// embedded set under its own path; only the page shell differs, in the
// worker's address, which carries the backend settings of the build.
TEST(VarlikSunumu, EmbeddedSetServesTheWebBuild) {
  const VarlikKumesi kume = gomuluVarliklar();
  const auto sessiz = [](GunlukDuzeyi, const std::string&) {};
  for (const VarlikGirdisi& g : kume.girdiler) {
    std::string dosya = dosyaOku(std::string(TABVELA_WEB_DIST) + std::string(g.yol));
    if (g.yol == "/index.html") {
      const size_t bas = dosya.find("data-isci=\"");
      ASSERT_NE(bas, std::string::npos);
      // The searched text is 11 characters long, so bas + 11 is the start of the attribute's value
      // and this finds its closing quote. The query goes in just before that quote: "/w.js"
      // becomes "/w.js?sunucu=" and so on.
      const size_t son = dosya.find('"', bas + 11);
      dosya.insert(son, std::string("?sunucu=") + TABVELA_KASA_SUNUCU + "&amp;anahtar=" + TABVELA_KASA_ISTEMCI_ANAHTARI);
    }
    // The key passes through as a request path, so it is percent-decoded, and ".html" files are
    // repaired as UTF-8; equality needs names without escapes and pages that are already valid.
    const auto s = varlikSun(kume, g.yol, sessiz);
    ASSERT_TRUE(s) << g.yol;
    // Comparing inside EXPECT_TRUE keeps binary contents out of the failure message; only the page
    // shell is printed.
    EXPECT_TRUE(s->icerik == dosya) << g.yol << (g.yol == "/index.html" ? "\n" + s->icerik : "");
  }
  const auto kok = varlikSun(kume, "/", sessiz);
  ASSERT_TRUE(kok);
  EXPECT_NE(kok->icerik.find("<html"), std::string::npos);
  // Expects one hash per script file; the count is checked, not the hash values.
  EXPECT_EQ(kume.betikOzetleri.size(),
            static_cast<size_t>(std::count_if(kume.girdiler.begin(), kume.girdiler.end(), [](const VarlikGirdisi& g) {
              return g.yol.ends_with(".js") || g.yol.ends_with(".mjs");
            })));
}

}  // namespace
}  // namespace tabvela::kasa
