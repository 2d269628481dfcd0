/*
 * Turns typed or stored product values into labels, numbers, messages and write plans without
 * calling the backend or keeping state between calls. One comma splitter serves both allergens and
 * barcodes, and one decimal reader serves stock, alcohol degree and recipe quantities, so a change
 * to either reaches all of them. The recipe and list-price planners turn the screen rows, and what
 * is stored or removed, into rows to write and ids to delete, leaving the writes to the caller.
 */
#include "app/data/katalog/urun_kurallari.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

#include "app/base/metin.h"
#include "app/base/para.h"

namespace tabvela::data::katalog {
namespace {

// The code points of UTF-8 text; a broken sequence reads as its first byte.
std::vector<char32_t> kodNoktalari(std::string_view s) {
  std::vector<char32_t> o;
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length. "Ç" is C3 87: C3 >> 5 is 6, so two bytes, and the mask and
    // shift below give 3 × 64 + 7 = 199.
    const int n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
    // A stray or cut-off lead byte advances by one, so the loop always ends and never reads past
    // the text.
    if (n == 1 || i + n > s.size()) {
      o.push_back(b);
      ++i;
      continue;
    }
    char32_t c = b & (0xFF >> (n + 1));
    for (int k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    o.push_back(c);
    i += n;
  }
  return o;
}

// Length in bytes, not characters, by the same lead-byte test as kodNoktalari. A sequence cut off
// at the end is limited to what is there.
size_t ilkKarakterBoyu(std::string_view s) {
  if (s.empty()) return 0;
  const auto b = static_cast<unsigned char>(s[0]);
  const size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
  return std::min(n, s.size());
}

// A comma list's entries, trimmed (empty ones kept).
std::vector<std::string_view> virgulleAyir(std::string_view metin) {
  std::vector<std::string_view> o;
  size_t i = 0;
  // "<=" lets a trailing comma or an empty text yield a last empty entry: "a," gives "a" and "".
  // The returned views point into the caller's text and must not outlive it.
  while (i <= metin.size()) {
    const size_t j = std::min(metin.find(',', i), metin.size());
    o.push_back(base::kirp(metin.substr(i, j - i)));
    i = j + 1;
  }
  return o;
}

}  // namespace

// An unknown type reads as the fixed price here, and as "" in fiyatTipiKolon.
std::string fiyatTipiEtiket(std::string_view tip) {
  if (tip == "acik") return "Satışta sorulur";
  if (tip == "fiyatsiz") return "Fiyatsız";
  return "Sabit";
}

std::string fiyatTipiKolon(std::string_view tip) {
  if (tip == "acik") return "Satışta girilir";
  if (tip == "fiyatsiz") return "Fiyatsız";
  return "";
}

const Alerjen ALERJENLER[14] = {
    {"gluten", "Glutenli tahıllar", "buğday, arpa, çavdar, yulaf"},
    {"kabuklu", "Kabuklu deniz hayvanları", "karides, yengeç, ıstakoz"},
    {"yumurta", "Yumurta", ""},
    {"balik", "Balık", ""},
    {"yerfistigi", "Yer fıstığı", ""},
    {"soya", "Soya", ""},
    {"sut", "Süt", "laktoz dahil"},
    {"sert_kabuklu", "Sert kabuklu meyveler", "fındık, ceviz, badem, antep fıstığı"},
    {"kereviz", "Kereviz", ""},
    {"hardal", "Hardal", ""},
    {"susam", "Susam", ""},
    {"sulfit", "Kükürt dioksit ve sülfitler", ">10 mg/kg"},
    {"lupen", "Acı bakla (lupen)", ""},
    {"yumusakca", "Yumuşakçalar", "midye, kalamar, ahtapot"},
};

namespace {
const Alerjen* alerjenBul(std::string_view kod) {
  for (const auto& a : ALERJENLER)
    if (kod == a.kod) return &a;
  return nullptr;
}
}  // namespace

// Keeps the typed order and any repeats. Empty entries fall away because no table code is empty.
std::vector<std::string> alerjenCoz(std::string_view metin) {
  std::vector<std::string> o;
  for (const auto k : virgulleAyir(metin))
    if (alerjenBul(k)) o.emplace_back(k);
  return o;
}

// The first occurrence sets a code's place. Codes are not checked against the table here.
std::optional<std::string> alerjenBirlestir(const std::vector<std::string>& kodlar) {
  std::string o;
  std::set<std::string> gorulen;
  for (const auto& k : kodlar) {
    if (k.empty() || !gorulen.insert(k).second) continue;
    if (!o.empty()) o += ',';
    o += k;
  }
  if (o.empty()) return std::nullopt;
  return o;
}

// A code outside the table is shown as it is.
std::string alerjenAd(std::string_view kod) {
  const auto* a = alerjenBul(kod);
  return a ? a->ad : std::string(kod);
}

std::string alerjenOzet(std::string_view metin) {
  std::string o;
  for (const auto& k : alerjenCoz(metin)) {
    if (!o.empty()) o += " · ";
    o += alerjenAd(k);
  }
  return o;
}

// The remainder is taken at each step, so the hue stays within 0..359 and a long name can't
// overflow.
std::string rozetRengi(std::string_view ad) {
  int64_t h = 0;
  for (char32_t c : kodNoktalari(ad)) {
    if (c > 0xFFFF) {  // a surrogate pair, as the page's strings count it
      const char32_t v = c - 0x10000;
      h = (h + 37 * static_cast<int64_t>(0xD800 + (v >> 10))) % 360;
      h = (h + 37 * static_cast<int64_t>(0xDC00 + (v & 0x3FF))) % 360;
    } else {
      h = (h + 37 * static_cast<int64_t>(c)) % 360;
    }
  }
  return "hsl(" + std::to_string(h) + ", 55%, 52%)";
}

std::string basHarf(std::string_view ad) {
  const auto k = base::kirp(ad);
  if (k.empty()) return "?";
  // Cuts by whole character, since half a UTF-8 sequence could not be upper-cased.
  return base::trBuyuk(k.substr(0, ilkKarakterBoyu(k)));
}

std::optional<std::string> urunGorselUrl(std::string_view adres, const std::optional<std::string>& yol,
                                         std::string_view surum) {
  // An empty path counts as no image, just like a missing one.
  if (!yol || yol->empty()) return std::nullopt;
  std::string o(adres);
  while (!o.empty() && o.back() == '/') o.pop_back();
  o += "/storage/v1/object/public/urun-gorsel/" + *yol;
  if (!surum.empty()) o += "?v=" + std::string(surum);
  return o;
}

// 0 counts as "no rate" in both optional inputs, so the result is never 0 from them. The licence
// class outranks the product's own rate.
int64_t kaydedilecekKdv(std::optional<int64_t> profilOrani, std::string_view ruhsatTuru, std::optional<int64_t> mevcut) {
  if (profilOrani && *profilOrani != 0) return *profilOrani;
  if (ruhsatTuru == "genel") return 20;
  if (mevcut && *mevcut != 0) return *mevcut;
  return 10;
}

std::optional<double> ondalikOku(std::string_view metin) {
  std::string s(base::kirp(metin));
  std::replace(s.begin(), s.end(), ',', '.');
  if (s.empty()) return std::nullopt;
  char* son = nullptr;
  const double v = std::strtod(s.c_str(), &son);
  // The whole text has to be used up: "1.234,5" becomes "1.234.5", strtod stops at the second
  // point and the text is refused. The finite check turns away "inf" and "nan", which strtod
  // accepts.
  if (son != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<double> kritikStokDegeri(bool stokTakip, std::string_view metin) {
  // Blank text is tested first because ondalikOku gives none for blank and unreadable alike, while
  // only the unreadable one becomes 0.
  if (!stokTakip || base::kirp(metin).empty()) return std::nullopt;
  return std::max(0.0, ondalikOku(metin).value_or(0));
}

std::optional<double> alkolDerecesi(bool alkollu, std::string_view metin) {
  if (!alkollu) return std::nullopt;
  const auto v = ondalikOku(metin);
  if (!v) return std::nullopt;
  return std::clamp(*v, 0.0, 100.0);
}

std::string hazirlikAcilisi(const std::optional<std::string>& p) {
  if (p && (*p == "yok" || *p == "bar")) return *p;
  return "mutfak";
}

std::optional<std::string> barkodCakismasi(const std::vector<std::string>& barkodlar,
                                           const std::vector<BarkodSahibi>& kayitlar, std::string_view kendiId,
                                           std::string_view sahibinde) {
  // Records form the outer loop, so the message names the first record in list order that holds
  // any entered code.
  for (const auto& k : kayitlar) {
    // Skipping its own record lets a product be saved again with the barcode it already has.
    if (k.id == kendiId || !k.barkod) continue;
    const auto onun = virgulleAyir(*k.barkod);
    for (const auto& aranan : barkodlar) {
      const auto a = base::kirp(aranan);
      if (a.empty()) continue;
      // Whole entries are compared, so "86900" does not match "869001".
      if (std::find(onun.begin(), onun.end(), a) != onun.end())
        return "“" + std::string(a) + "” barkodu zaten “" + k.ad + "” " + std::string(sahibinde) +
               ". Barkod tek bir üründe olabilir.";
    }
  }
  return std::nullopt;
}

RecetePlani recetePlani(const std::vector<ReceteGirdisi>& satirlar, const std::vector<std::string>& kaldirilanlar) {
  RecetePlani o;
  o.sil = kaldirilanlar;
  int64_t sira = 0;
  for (const auto& s : satirlar) {
    const auto m = ondalikOku(s.miktar);
    if (!m || *m <= 0) {
      // Only a stored row needs deleting. A new one without an id simply goes unwritten.
      if (s.id) o.sil.push_back(*s.id);
      continue;
    }
    // The number advances for kept rows only, so dropped rows leave no gaps.
    o.yaz.push_back({s.id, s.malzemeId, *m, sira++});
  }
  return o;
}

ListeFiyatPlani listeFiyatPlani(bool sabit, const std::vector<ListeFiyatGirdisi>& satirlar,
                                const std::vector<KayitliListeFiyati>& kayitli, bool sifirKalir) {
  // Stays empty when the price is not fixed, which sends every stored row to deletion below. For a
  // list entered twice, emplace keeps the first amount.
  std::map<std::string, int64_t> istenen;
  if (sabit)
    for (const auto& s : satirlar) {
      if (s.listeId.empty() || base::kirp(s.tutar).empty() || !base::paraGecerli(s.tutar)) continue;
      const int64_t k = base::parseTLtoKurus(s.tutar);
      if (k > 0 || (k == 0 && sifirKalir)) istenen.emplace(s.listeId, k);
    }
  ListeFiyatPlani o;
  std::set<std::string> var;
  for (const auto& k : kayitli) {
    const auto it = istenen.find(k.listeId);
    // A second stored row for a list already matched is deleted too, leaving one row per list.
    if (it == istenen.end() || var.count(k.listeId)) {
      o.sil.push_back(k.id);
      continue;
    }
    var.insert(k.listeId);
    if (it->second != k.fiyat) o.guncelle.emplace_back(k.id, it->second);
  }
  // Walks the screen rows, not the map, so inserts keep screen order. `var` holds back lists
  // already stored or already added.
  for (const auto& s : satirlar) {
    const auto it = istenen.find(s.listeId);
    if (it != istenen.end() && !var.count(s.listeId)) {
      o.ekle.emplace_back(s.listeId, it->second);
      var.insert(s.listeId);
    }
  }
  return o;
}

ReceteMaliyeti receteMaliyeti(const std::vector<ReceteMaliyetGirdisi>& satirlar) {
  ReceteMaliyeti o;
  double t = 0;
  for (const auto& s : satirlar) {
    // Written as a negation so that NaN is skipped as well.
    if (!(s.miktar > 0)) continue;
    if (!s.maliyet) {
      ++o.eksik;
      continue;
    }
    t += static_cast<double>(*s.maliyet) * s.miktar;
  }
  // Rounded once at the end, so fractions add up first: 0.25 × 2000 + 1.333 × 100 = 633.3 gives
  // 633.
  o.toplam = base::yuvarla(t);
  return o;
}

std::string secenekFiyatNotu(const std::vector<int64_t>& farklar) {
  if (farklar.empty()) return "";
  // minmax_element returns end iterators for an empty list, so the empty check has to come first.
  const auto [en_az, en_cok] = std::minmax_element(farklar.begin(), farklar.end());
  if (*en_az == 0 && *en_cok == 0) return "";
  if (*en_az == *en_cok) return "+" + base::formatKurus(*en_az);
  if (*en_az == 0) return "en çok +" + base::formatKurus(*en_cok);
  return "+" + base::formatKurus(*en_az) + " – " + base::formatKurus(*en_cok);
}

}  // namespace tabvela::data::katalog
