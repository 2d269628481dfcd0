/*
 * Turns what the editors hold into what a save stores, without any I/O: the SKU, a selection
 * range, and plans of rows to write and stored ids to delete. The plan builders walk the rows in
 * screen order, number them from 0 and collect the stored ids they meet; stored ids that were not
 * met become the deletions. comboHatalari and comboYapiPlani read the same component input but do
 * not call each other, so a plan is built even for input that has messages, with fallback names
 * where one is empty.
 */
#include "app/data/katalog/yapi_kurallari.h"

#include <algorithm>
#include <set>

#include "app/base/metin.h"
#include "app/base/para.h"

namespace tabvela::data::katalog {
namespace {

// The empty check is needed because std::all_of is true for an empty range.
bool rakamlarMi(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Empty or unreadable amounts are 0.
int64_t tutar(const std::string& metin) {
  // Validity is checked before parsing, so only text that paraGecerli accepts reaches the parser.
  // "12,50" becomes 1250 kuruş.
  const std::string t(base::kirp(metin));
  if (t.empty() || !base::paraGecerli(t)) return 0;
  return base::parseTLtoKurus(t);
}

// Keeps the order of `kayitli`. An id that is kept but not among the stored ones has no effect.
std::vector<std::string> silinenler(const std::vector<std::string>& kayitli, const std::set<std::string>& kalan) {
  std::vector<std::string> o;
  for (const auto& id : kayitli)
    if (!kalan.count(id)) o.push_back(id);
  return o;
}

}  // namespace

std::string otomatikSku(const std::vector<std::string>& skular) {
  std::set<int64_t> var;
  // The increment below runs at least once, so the first number given out is 1001.
  int64_t n = 1000;
  for (const auto& ham : skular) {
    const std::string s(base::kirp(ham));
    // Longer runs of digits than a SKU counter reaches are not counters.
    if (!rakamlarMi(s) || s.size() > 15) continue;
    const int64_t v = std::stoll(s);
    var.insert(v);
    n = std::max(n, v);
  }
  // Starts one above the largest counter: 1200 and 1201 leave `n` at 1201 and give "1202".
  do ++n;
  while (var.count(n));
  return std::to_string(n);
}

std::optional<std::string> kaydedilecekSku(const std::string& yazilan, const std::optional<std::string>& kayitli,
                                           const std::optional<std::vector<std::string>>& skular) {
  if (std::string y(base::kirp(yazilan)); !y.empty()) return y;
  // A stored SKU of blanks counts as none and falls through to the automatic one.
  if (kayitli)
    if (std::string k(base::kirp(*kayitli)); !k.empty()) return k;
  // An empty list and no list differ: the first gives "1001", the second no SKU.
  if (skular) return otomatikSku(*skular);
  return std::nullopt;
}

SecimAraligi secimAraligi(bool zorunlu, int64_t enAz, int64_t enFazla) {
  SecimAraligi o;
  o.min = zorunlu ? std::clamp<int64_t>(enAz, 1, 99) : 0;
  // The minimum is at most 99, so capping the maximum at 99 cannot push it below the minimum. A
  // required range typed as 3 to 2 becomes 3 to 3, and 120 to 150 becomes 99 to 99.
  if (enFazla >= 1) o.max = std::clamp<int64_t>(std::max({enFazla, o.min, int64_t{1}}), 1, 99);
  return o;
}

UyePlani uyePlani(const std::vector<UyeGirdisi>& satirlar, const std::vector<std::string>& kayitliIdler,
                  bool fiyatYazilir) {
  UyePlani o;
  std::set<std::string> kalan;
  int64_t sira = 0;
  for (const auto& s : satirlar) {
    // Only rows that already have an id can protect a stored row from deletion; new rows are
    // written without one.
    if (s.id) kalan.insert(*s.id);
    o.yaz.push_back({s.id, s.productId, s.ad, fiyatYazilir && !s.altUrun ? tutar(s.tutar) : 0, s.varsayilan, sira++});
  }
  o.sil = silinenler(kayitliIdler, kalan);
  return o;
}

// `bilesenAdi` has an entry for each component even when all is well, so its texts are looked at
// and not its size.
bool ComboHatalari::var() const {
  return !ad.empty() || !fiyat.empty() || !grup.empty() || !yapi.empty() ||
         std::any_of(bilesenAdi.begin(), bilesenAdi.end(), [](const std::string& s) { return !s.empty(); });
}

ComboHatalari comboHatalari(const std::string& ad, const std::string& fiyatTipi, const std::string& fiyat,
                            const std::string& muhasebeGrupId, const std::vector<BilesenGirdisi>& bilesenler) {
  ComboHatalari h;
  if (base::kirp(ad).empty()) h.ad = "Kombo menü adı gerekli";
  // Only the "sabit" price type needs an amount. Unreadable text counts as 0 in tutar and so gets
  // the same message.
  if (fiyatTipi == "sabit" && tutar(fiyat) <= 0) h.fiyat = "Fiyat 0 olamaz";
  if (muhasebeGrupId.empty()) h.grup = "Muhasebe grubu gerekli";
  if (bilesenler.empty()) h.yapi = "En az bir bileşen ekle.";
  for (const auto& b : bilesenler) {
    const bool urunlu = std::any_of(b.secimler.begin(), b.secimler.end(),
                                    [](const ComboSecimGirdisi& s) { return !s.productId.empty(); });
    const bool tamam = b.tur == BilesenTuru::grup ? b.grupProductId.has_value() : urunlu;
    // The first incomplete component sets the message and later ones leave it, while the loop goes
    // on to check the names.
    if (!tamam && h.yapi.empty()) h.yapi = "Her bileşende en az bir ürün seç.";
    // An entry is pushed for fine components too, so that index i stays the i-th component of the
    // form.
    h.bilesenAdi.push_back(b.tur == BilesenTuru::secim && base::kirp(b.ad).empty()
                               ? "Bileşen adına isim ver (ör. İçecek)"
                               : "");
  }
  return h;
}

ComboYapiPlani comboYapiPlani(const std::vector<BilesenGirdisi>& bilesenler,
                              const std::vector<std::string>& kayitliBilesenler,
                              const std::vector<std::pair<std::string, std::string>>& kayitliSecimler) {
  ComboYapiPlani o;
  std::set<std::string> kalanBilesen;
  int64_t sira = 0;
  for (const auto& b : bilesenler) {
    BilesenYazimi y;
    y.id = b.id;
    y.sira = sira++;
    const std::string ad(base::kirp(b.ad));
    // The pointers refer to rows of `bilesenler`, which outlives the plan being built; the rows
    // are copied only when written below.
    std::vector<const ComboSecimGirdisi*> secilen;
    for (const auto& s : b.secimler)
      if (!s.productId.empty()) secilen.push_back(&s);
    switch (b.tur) {
      case BilesenTuru::grup:
        y.ad = ad.empty() ? "Grup" : ad;
        y.tip = "secimli";
        y.grupProductId = b.grupProductId;
        // With its choices cleared, a component that was stored with choices of its own gets all
        // of them listed for deletion further down.
        secilen.clear();
        break;
      case BilesenTuru::sabit:
        y.ad = !ad.empty() ? ad : !b.urunAd.empty() ? b.urunAd : "Ürün";
        y.tip = "sabit";
        // Rows without a product are already gone, so the one kept is the first with a product,
        // not the first on the screen.
        if (secilen.size() > 1) secilen.resize(1);
        break;
      case BilesenTuru::secim:
        y.ad = ad.empty() ? "Seçenek" : ad;
        y.tip = "secimli";
        y.minSecim = b.zorunlu ? 1 : 0;
        break;
    }
    std::set<std::string> kalanSecim;
    int64_t ssira = 0;
    for (const auto* s : secilen) {
      if (s->id) kalanSecim.insert(*s->id);
      const bool varsayilan = b.tur == BilesenTuru::sabit ? true : s->varsayilan;
      // `ssira` counts the kept rows only, so dropped rows leave no gaps in the numbering.
      y.secimler.push_back({s->id, s->productId, tutar(s->tutar), varsayilan, ssira++});
    }
    // A new component has no stored rows to compare with. For a stored one, its choices that were
    // not kept are listed; the choices of a component that is itself removed are not, only the
    // component's id is.
    if (b.id) {
      kalanBilesen.insert(*b.id);
      for (const auto& [bid, sid] : kayitliSecimler)
        if (bid == *b.id && !kalanSecim.count(sid)) y.silinecekSecimler.push_back(sid);
    }
    o.bilesenler.push_back(std::move(y));
  }
  o.silinecekBilesenler = silinenler(kayitliBilesenler, kalanBilesen);
  return o;
}

}  // namespace tabvela::data::katalog
