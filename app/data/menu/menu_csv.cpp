/*
 * Writes a menu's product buttons as CSV rows and turns such rows back into an import plan with
 * the matching messages. Export walks main screens, then their sub-screens, and joins the two
 * names with "##"; import splits the cell at the same mark. iceAktarmaPlani changes nothing
 * itself: it sorts rows into valid buttons and numbered errors, and the text functions below read
 * only that plan. Headers, SKUs and names are compared through one key function, so spacing and
 * letter case should not decide a match.
 */
#include "app/data/menu/menu_csv.h"

#include <algorithm>
#include <map>

#include "app/base/metin.h"

namespace tabvela::data::menu {
namespace {

// Both sides of a comparison must be in this form: map keys when stored, and cells when looked up.
std::string anahtar(std::string_view s) { return base::trKucuk(base::kirp(s)); }

// The result points into v, so v must outlive it and stay unchanged meanwhile.
template <class T>
std::vector<const T*> siraIleSec(const std::vector<T>& v, auto kosul) {
  std::vector<const T*> o;
  for (const auto& x : v)
    if (kosul(x)) o.push_back(&x);
  std::stable_sort(o.begin(), o.end(), [](const T* a, const T* b) { return a->sira < b->sira; });
  return o;
}

// The screen text split at "##", parts trimmed, empty parts dropped.
std::vector<std::string> ekranParcalari(std::string_view s) {
  std::vector<std::string> o;
  size_t bas = 0;
  // For "A##B" the first pass takes "A" and moves bas to 3; the second finds no mark, takes "B"
  // and stops. The part is stored before the break, or the last one would be lost.
  while (true) {
    const size_t k = s.find("##", bas);
    const auto parca = base::kirp(s.substr(bas, k == std::string_view::npos ? std::string_view::npos : k - bas));
    if (!parca.empty()) o.emplace_back(parca);
    if (k == std::string_view::npos) break;
    bas = k + 2;
  }
  return o;
}

// The leftmost matching column wins, whatever the order of adlar. Only the header cell is
// normalised, so the names passed in must already be trimmed and lower case.
int kolonBul(const base::CsvSatir& baslik, std::initializer_list<std::string_view> adlar) {
  for (size_t i = 0; i < baslik.size(); ++i)
    for (auto a : adlar)
      if (anahtar(baslik[i]) == a) return static_cast<int>(i);
  return -1;
}

// A missing column (-1) and a row shorter than the header both read as an empty cell.
std::string hucre(const base::CsvSatir& s, int k) {
  return k >= 0 && static_cast<size_t>(k) < s.size() ? std::string(base::kirp(s[k])) : std::string();
}
std::optional<std::string> belki(std::string s) { return s.empty() ? std::nullopt : std::optional(std::move(s)); }

}  // namespace

std::vector<base::CsvSatir> menuCsvSatirlari(const std::string& menuId, const std::vector<MenuEkrani>& ekranlar,
                                             const std::vector<MenuButonu>& butonlar,
                                             const std::vector<CsvUrun>& urunler) {
  std::vector<base::CsvSatir> o = {{"SKU", "Ekran", "Buton adı", "Renk", "Zemin"}};
  std::map<std::string, const CsvUrun*> urun;
  for (const auto& u : urunler) urun[u.id] = &u;
  // Appends one row for each product button of a screen; other kinds, and buttons whose product is
  // not in urunler, are left out.
  auto ekraninButonlari = [&](const MenuEkrani& e, const std::string& ekranMetni) {
    for (const MenuButonu* b : siraIleSec(butonlar, [&](const MenuButonu& x) { return x.ekranId == e.id; })) {
      if (b->tip != "urun" || !b->productId) continue;
      const auto u = urun.find(*b->productId);
      if (u == urun.end()) continue;
      // Without a SKU the product's name fills the column; the import looks names up as well,
      // after SKUs.
      const auto& sku = u->second->sku;
      o.push_back({sku && !sku->empty() ? *sku : u->second->ad, ekranMetni, b->ad.value_or(""), b->renk.value_or(""),
                   b->arkaPlan ? "evet" : ""});
    }
  };
  // Snapshot screens carry no menu id and all pass; draft screens must match menuId.
  const auto menuEkranlari = [&](const MenuEkrani& e) { return e.menuId.empty() || e.menuId == menuId; };
  for (const MenuEkrani* ana :
       siraIleSec(ekranlar, [&](const MenuEkrani& e) { return menuEkranlari(e) && !e.parentEkranId; })) {
    ekraninButonlari(*ana, ana->ad);
    // Sub-screens follow their own main screen, so its rows stay together in the file.
    for (const MenuEkrani* alt : siraIleSec(
             ekranlar, [&](const MenuEkrani& e) { return menuEkranlari(e) && e.parentEkranId == ana->id; }))
      ekraninButonlari(*alt, ana->ad + "##" + alt->ad);
  }
  return o;
}

IcePlani iceAktarmaPlani(const std::vector<base::CsvSatir>& satirlar, const std::vector<CsvUrun>& urunler) {
  IcePlani p;
  if (satirlar.empty()) return p;
  // The header is not a data row. The empty check above keeps this unsigned subtraction from
  // wrapping around.
  p.veriSatiri = satirlar.size() - 1;
  // Stops before any row is examined; the plan then holds just the count and the flag.
  if (p.veriSatiri > ICE_EN_FAZLA_SATIR) {
    p.cokFazla = true;
    return p;
  }
  const auto& b = satirlar.front();
  const int kSku = kolonBul(b, {"sku", "ürün", "urun", "buton"});
  const int kEkran = kolonBul(b, {"ekran", "screen", "screens", "ana ekran"});
  const int kAlt = kolonBul(b, {"alt ekran"});
  const int kAd = kolonBul(b, {"buton adı", "buton adi", "button name"});
  const int kRenk = kolonBul(b, {"renk", "color"});
  const int kZemin = kolonBul(b, {"zemin", "background"});

  // emplace keeps the first entry, so among products sharing a SKU or name the earliest in urunler
  // wins.
  std::map<std::string, const CsvUrun*> skuIle, adIle;
  for (const auto& u : urunler) {
    // Products skipped here cannot be matched, so rows naming them are reported as not found.
    if (!u.aktif || u.tekBasinaSatilmaz) continue;
    if (u.sku && !base::kirp(*u.sku).empty()) skuIle.emplace(anahtar(*u.sku), &u);
    adIle.emplace(anahtar(u.ad), &u);
  }
  for (size_t i = 1; i < satirlar.size(); ++i) {
    const auto& s = satirlar[i];
    // Counts the header as row 1, so the first data row, i = 1, is reported as 2.
    const int no = static_cast<int>(i) + 1;
    const std::string ekran = hucre(s, kEkran), sku = hucre(s, kSku);
    if (ekran.empty()) {
      p.hatalar.push_back({no, "Ekran boş"});
      continue;
    }
    if (sku.empty()) {
      p.hatalar.push_back({no, "SKU boş"});
      continue;
    }
    const auto parcalar = ekranParcalari(ekran);
    // A cell holding just "##" is not empty, yet leaves no part.
    if (parcalar.empty()) {
      p.hatalar.push_back({no, "Ana ekran çözülemedi"});
      continue;
    }
    const CsvUrun* urun = nullptr;
    // A SKU match beats a name match, even when the text is another product's name.
    if (const auto u = skuIle.find(anahtar(sku)); u != skuIle.end()) urun = u->second;
    else if (const auto a = adIle.find(anahtar(sku)); a != adIle.end()) urun = a->second;
    if (!urun) {
      p.hatalar.push_back({no, "Ürün bulunamadı: " + sku});
      continue;
    }
    const std::string zemin = anahtar(hucre(s, kZemin));
    // A second part in the screen cell beats the separate sub-screen column: "A##B" gives B
    // whatever that column says. Parts after the second are ignored.
    p.gecerli.push_back({.anaEkran = parcalar[0],
                         .altEkran = parcalar.size() > 1 ? std::optional(parcalar[1]) : belki(hucre(s, kAlt)),
                         .productId = urun->id,
                         .ad = belki(hucre(s, kAd)),
                         .renk = belki(hucre(s, kRenk)),
                         .zemin = zemin == "evet" || zemin == "yes" || zemin == "1" || zemin == "true"});
  }
  return p;
}

std::string iceOzeti(const IcePlani& p, bool degistir) {
  std::string s = std::to_string(p.gecerli.size()) + " buton eklenecek";
  if (!p.hatalar.empty()) s += " · " + std::to_string(p.hatalar.size()) + " satır hatalı";
  s += ".";
  s += degistir ? " Mevcut ekran ve butonlar ÖNCE SİLİNECEK." : " Var olan ekranlar ADIYLA eşlenir, yoksa oluşturulur.";
  return s;
}

std::vector<std::string> iceHataSatirlari(const IcePlani& p) {
  std::vector<std::string> o;
  // Shows at most 8 errors and sums up the rest: 11 errors give 8 lines and "… ve 3 satır daha".
  for (size_t i = 0; i < p.hatalar.size() && i < 8; ++i)
    o.push_back("Satır " + std::to_string(p.hatalar[i].satir) + ": " + p.hatalar[i].hata);
  if (p.hatalar.size() > 8) o.push_back("… ve " + std::to_string(p.hatalar.size() - 8) + " satır daha");
  return o;
}

// The limit in this text is fixed wording, not taken from ICE_EN_FAZLA_SATIR, so a new limit must
// be entered in both places.
std::string cokFazlaMetni(const IcePlani& p) {
  return "Dosyada " + std::to_string(p.veriSatiri) +
         " satır var; bir dosyada en fazla 10.000 satır işlenebilir. Dosyayı bölüp ayrı ayrı yükle.";
}

// Reports the same two counts as iceOzeti, but worded for a trial run.
std::string denemeSonucu(const IcePlani& p) {
  std::string s = std::to_string(p.gecerli.size()) + " buton eklenecekti";
  if (!p.hatalar.empty()) s += ", " + std::to_string(p.hatalar.size()) + " satır hatalıydı";
  return s + ". Hiçbir değişiklik yapılmadı.";
}

}  // namespace tabvela::data::menu
