/*
 * Folds bill rows into receipt lines and maps a choice on those lines back to rows. grupla first
 * indexes the option rows by parent, then sends each remaining row down one of three paths: combo,
 * row with options, or plain row. Each path builds a text key, and the collector finds or opens
 * the line for it. Every line keeps parts that list its source rows, and secimKalemleri later
 * spends the chosen counts on those parts, so the keys must come from the same grouping.
 */
#include "app/base/tahsilat/grupla.h"

#include <algorithm>
#include <map>
#include <set>

#include "app/base/metin.h"

namespace tabvela::tahsilat {
namespace {

// A row without a product id is identified by its name.
std::string urunAnahtari(const FisGirdisi& k) { return k.productId.value_or(k.ad); }

struct Toplayici {
  std::vector<FisKalemi> cikti;
  // Holds positions, not pointers, because cikti may move its elements as it grows.
  std::map<std::string, size_t> yer;

  // The line of `anahtar`, created from `ilk` when new.
  FisKalemi& kalem(const std::string& anahtar, const FisKalemi& ilk) {
    // The returned reference holds only until the next new line is added, so callers finish with
    // it first.
    auto i = yer.find(anahtar);
    if (i != yer.end()) return cikti[i->second];
    yer[anahtar] = cikti.size();
    cikti.push_back(ilk);
    cikti.back().anahtar = anahtar;
    return cikti.back();
  }
};

}  // namespace

std::vector<FisKalemi> grupla(const std::vector<FisGirdisi>& kalemler) {
  std::set<std::string> idler;
  // Ids are gathered before any folding, so an option row may stand before its parent. An option
  // whose parent is not in the input is treated as a row of its own.
  for (const auto& k : kalemler) idler.insert(k.id);
  std::map<std::string, std::vector<const FisGirdisi*>> secenekSatirlari;  // parent id → its option rows
  for (const auto& k : kalemler)
    if (k.modifierParentId && idler.count(*k.modifierParentId)) secenekSatirlari[*k.modifierParentId].push_back(&k);

  Toplayici t;
  for (const auto& k : kalemler) {
    if (k.modifierParentId && idler.count(*k.modifierParentId)) continue;  // folded into its parent
    const auto so = secenekSatirlari.find(k.id);
    std::vector<const FisGirdisi*> secenekler = so == secenekSatirlari.end() ? std::vector<const FisGirdisi*>{} : so->second;

    if (k.comboAd) {
      // The head uses its own id and a component its head's id, so both reach the same line in
      // whichever order they come.
      const std::string basId = k.comboParentId.value_or(k.id);
      FisKalemi& f = t.kalem("combo|" + basId, FisKalemi{.adet = 1});
      // All rows of the combo go into one part, which makes secimKalemleri return them together.
      if (f.parcalar.empty()) f.parcalar.push_back({{}, 1});
      // Name, product and flag come from the head alone, even when a component opened the line.
      if (!k.comboParentId) {
        f.ad = k.ad;
        f.productId = k.productId;
        f.ikram = k.ikram;
      } else {
        std::vector<std::string> secilen;
        for (const auto& s : k.secimler) secilen.push_back(s.secenek);
        for (const auto* o : secenekler) secilen.push_back(o->ad);
        std::string metin = k.ad;
        if (!secilen.empty()) {
          metin += " (";
          for (size_t i = 0; i < secilen.size(); ++i) metin += (i ? ", " : "") + secilen[i];
          metin += ")";
        }
        f.bilesenler.push_back(std::move(metin));
      }
      // Unit prices are added up over head, components and options: 40000 + 0 + 500 gives 40500.
      f.birimFiyat += k.birimFiyat;
      f.parcalar.front().kalemler.push_back({k.id, k.miktar});
      for (const auto* o : secenekler) {
        f.birimFiyat += o->birimFiyat;
        f.parcalar.front().kalemler.push_back({o->id, o->miktar});
      }
      continue;
    }

    if (!secenekler.empty()) {
      // Sorting makes the key independent of the order in which options were entered; the name
      // decides when product ids are equal.
      std::stable_sort(secenekler.begin(), secenekler.end(), [](const FisGirdisi* a, const FisGirdisi* b) {
        const std::string pa = a->productId.value_or(""), pb = b->productId.value_or("");
        if (pa != pb) return pa < pb;
        return base::trKarsilastir(a->ad, b->ad) < 0;
      });
      std::string anahtar = "mod|" + urunAnahtari(k) + "|" + k.ad + "|" + std::to_string(k.birimFiyat);
      int64_t fiyat = k.birimFiyat;
      FisKalemi ilk{.productId = k.productId, .ad = k.ad, .ikram = k.ikram};
      FisParcasi parca{{{k.id, k.miktar}}, 1};
      for (const auto* o : secenekler) {
        anahtar += "|" + urunAnahtari(*o) + "=" + std::to_string(o->birimFiyat);
        fiyat += o->birimFiyat;
        ilk.secenekler.push_back({o->ad, o->birimFiyat});
        parca.kalemler.push_back({o->id, o->miktar});
      }
      anahtar += "|" + k.not_.value_or("") + "|" + (k.ikram ? "1" : "0") + "|k" +
                 (k.koltuk ? std::to_string(*k.koltuk) : std::string());
      ilk.birimFiyat = fiyat;
      FisKalemi& f = t.kalem(anahtar, ilk);
      f.adet += 1;
      f.parcalar.push_back(std::move(parca));
      continue;
    }

    std::vector<std::string> secimler;
    // Sorted for the same reason as the options above. Seat and note are not in this key, so equal
    // plain rows of different seats share a line.
    for (const auto& s : k.secimler) secimler.push_back(s.grup + "=" + s.secenek);
    std::sort(secimler.begin(), secimler.end());
    std::string anahtar = urunAnahtari(k) + "|" + std::to_string(k.birimFiyat) + "|" + (k.ikram ? "1" : "0") + "|";
    for (size_t i = 0; i < secimler.size(); ++i) anahtar += (i ? "|" : "") + secimler[i];
    FisKalemi ilk{.productId = k.productId, .ad = k.ad, .birimFiyat = k.birimFiyat, .ikram = k.ikram};
    for (const auto& s : k.secimler) ilk.secenekler.push_back({s.secenek, s.fiyat});
    FisKalemi& f = t.kalem(anahtar, ilk);
    f.adet += k.miktar;
    f.parcalar.push_back({{{k.id, k.miktar}}, k.miktar});
  }
  return t.cikti;
}

std::vector<Secilen> secimKalemleri(const std::vector<FisKalemi>& fis, const std::map<std::string, double>& adetler) {
  std::vector<Secilen> o;
  for (const auto& f : fis) {
    const auto a = adetler.find(f.anahtar);
    double kalan = a == adetler.end() ? 0 : a->second;
    for (const auto& p : f.parcalar) {
      if (kalan <= 0) break;
      // A single row can be split: with parts of 1 and 2 and a count of 2.5, the first gives 1 and
      // the second 1.5.
      if (p.kalemler.size() == 1) {
        const double m = std::min(kalan, p.adet);
        o.push_back({p.kalemler.front().kalemId, m});
        kalan -= m;
      } else {
        // A unit of several rows is not divided, so kalan may drop below 0, which ends the loop
        // like 0 does.
        for (const auto& k : p.kalemler) o.push_back(k);
        kalan -= p.adet;
      }
    }
  }
  return o;
}

}  // namespace tabvela::tahsilat
