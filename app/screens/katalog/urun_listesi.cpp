/*
 * Decides what a product list shows, exports and allows in bulk, working only on values passed in
 * and on constant tables. satirEslesir narrows rows and finishes with aramaEslesir, then sirala
 * orders pointers to the rows that remain. For export, aktarimBasligi and aktarimSatiri turn the
 * same key list into header and cells, which csvUtf8, csvExcel or xlsxParcalari serialise. A bulk
 * action goes through topluPlan first, because topluSonuc words its message from the skip counts
 * in that plan. Column and quick filter choices are read from and written to JSON text, with
 * unknown keys dropped on reading.
 */
#include "app/screens/katalog/urun_listesi.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <tuple>

#include "app/base/csv.h"
#include "app/base/html.h"
#include "app/base/metin.h"
#include "app/base/para.h"

namespace tabvela::screens::katalog {
namespace {

// Bytes of multi-byte UTF-8 characters fall outside both tests, so currency signs vanish along
// with letters, dots and spaces: "1.250,50 ₺" becomes "1250,50".
std::string rakamVeVirgul(std::string_view s) {
  std::string o;
  for (char c : s)
    if ((c >= '0' && c <= '9') || c == ',') o += c;
  return o;
}

// An empty parca is found in any text, so callers must rule out an empty search term first.
bool icerir(std::string_view metin, std::string_view parca) { return metin.find(parca) != std::string_view::npos; }

// False when either set is empty.
bool kesisir(const std::set<std::string>& a, const std::set<std::string>& b) {
  for (const auto& x : a)
    if (b.count(x)) return true;
  return false;
}

}  // namespace

// The two types without a fixed price serve as their own filter keys. For the rest only the number
// of list prices counts, so a row whose fiyat is missing still reports "tek" or "coklu".
std::string fiyatYapisi(const ListeSatiri& s) {
  if (s.fiyatTipi == "fiyatsiz" || s.fiyatTipi == "acik") return s.fiyatTipi;
  return s.listeFiyatSayisi > 0 ? "coklu" : "tek";
}

// Tries name, SKU, barcode and price in turn and stops at the first hit. A blank query accepts
// each row. Name and SKU are compared after Turkish lower-casing on both sides, the barcode as
// stored against the trimmed query.
bool aramaEslesir(const ListeSatiri& s, std::string_view sorgu) {
  const std::string q = base::trKucuk(sorgu);
  if (base::kirp(q).empty()) return true;
  if (icerir(base::trKucuk(s.ad), q)) return true;
  if (s.sku && icerir(base::trKucuk(*s.sku), q)) return true;
  if (s.barkod && icerir(*s.barkod, base::kirp(sorgu))) return true;
  // Both sides are cut down to digits and commas, so a typed "1.250" is searched as "1250"
  // whatever separators formatKurus prints. The empty check matters: a query of letters alone
  // leaves nothing, and an empty term would match every priced row.
  const std::string qr = rakamVeVirgul(sorgu);
  return !qr.empty() && s.fiyat && icerir(rakamVeVirgul(base::formatKurus(*s.fiyat)), qr);
}

// Filters combine with AND, the values inside one filter with OR, and an empty set places no
// limit. Option group rows drop out as soon as the muhasebe, istatistik or fiyatYapi filter is in
// use.
bool satirEslesir(const ListeSatiri& s, const Filtreler& f) {
  if (!f.tip.empty() && !f.tip.count(s.tip)) return false;
  if (!f.muhasebe.empty() && (s.secenekGrubu || !s.grupId || !f.muhasebe.count(*s.grupId))) return false;
  if (!f.menu.empty() && (!s.butonSayisi || !kesisir(s.menuler, f.menu))) return false;
  if (!f.istatistik.empty()) {
    if (s.secenekGrubu) return false;
    // ISTATISTIK_YOK is a marker inside the filter set that stands for rows without tags. Chosen
    // together with real tags it widens the result: the marker plus tag A accepts untagged rows
    // and rows tagged A.
    const bool yok = f.istatistik.count(ISTATISTIK_YOK) && s.etiketler.empty();
    if (!yok && !kesisir(s.etiketler, f.istatistik)) return false;
  }
  if (!f.fiyatYapi.empty() && (s.secenekGrubu || !f.fiyatYapi.count(fiyatYapisi(s)))) return false;
  return aramaEslesir(s, f.arama);
}

// Reorders the pointers only, so none may be null and the rows must outlive the call. Rows that
// compare equal keep their incoming order in both directions.
void sirala(std::vector<const ListeSatiri*>& satirlar, SiraKolonu kolon, bool artan) {
  const auto once = [&](const ListeSatiri* a, const ListeSatiri* b) {
    const auto karsilastir = [&](auto degerA, auto degerB, auto fark) {
      // This test ignores artan, which keeps rows without a value at the end: descending over 500,
      // none, 900 gives 900, 500, none.
      if (!degerA != !degerB) return static_cast<bool>(degerA);  // a value before none, either way
      // Here both are empty, which counts as equal. The return must come before the dereferences
      // below.
      if (!degerA) return false;
      const int f = fark(*degerA, *degerB);
      // Descending tests the opposite sign instead of negating the ascending result. Equal values
      // thus give false both ways, as std::stable_sort requires of its comparator.
      return artan ? f < 0 : f > 0;
    };
    // Compares instead of subtracting, since a difference of two int64_t values may not fit the
    // int that fark returns.
    const auto sayi = [](int64_t x, int64_t y) { return x < y ? -1 : x > y ? 1 : 0; };
    switch (kolon) {
      case SiraKolonu::fiyat: return karsilastir(a->fiyat, b->fiyat, sayi);
      case SiraKolonu::maliyet: return karsilastir(a->maliyet, b->maliyet, sayi);
      case SiraKolonu::muhasebe: {
        // An empty group name is turned into "no value", so ungrouped rows go last instead of
        // sorting ahead of all names.
        const auto ad = [](const ListeSatiri* s) { return s->grupAd.empty() ? std::nullopt : std::optional(s->grupAd); };
        return karsilastir(ad(a), ad(b), [](const std::string& x, const std::string& y) { return base::trKarsilastir(x, y); });
      }
      // Any column without its own case sorts by name.
      default: {
        const int f = base::trKarsilastir(a->ad, b->ad);
        return artan ? f < 0 : f > 0;
      }
    }
  };
  std::stable_sort(satirlar.begin(), satirlar.end(), once);
}

// The two types without a fixed price win over any stored amount. Otherwise the price comes first
// and the number of further list prices follows, so two of them append "  +2". Without a main
// price the cell stays empty even if list prices exist.
std::string fiyatHucresi(const ListeSatiri& s) {
  if (s.fiyatTipi == "acik") return "Satışta girilir";
  if (s.fiyatTipi == "fiyatsiz") return "Fiyatsız";
  if (!s.fiyat) return "";
  std::string o = base::formatKurus(*s.fiyat);
  if (s.listeFiyatSayisi > 0) o += "  +" + std::to_string(s.listeFiyatSayisi);
  return o;
}

// Prints the bounds as given, so the caller supplies numbers that already count from 1: 26, 50 and
// 120 give "26 - 50 / 120 kayıt". With a zero total the bounds are ignored.
std::string sayfaMetni(size_t ilk, size_t son, size_t toplam) {
  if (!toplam) return "0 kayıt";
  return std::to_string(ilk) + " - " + std::to_string(son) + " / " + std::to_string(toplam) + " kayıt";
}

// Picks the smallest membership by parent name in Turkish order, then sira, then id, so the choice
// does not hang on the order of the input. The result points into the caller's vector and is valid
// only while that vector is unchanged; it is null for an empty one.
const Uyelik* ilkUyelik(const std::vector<Uyelik>& u) {
  const Uyelik* o = nullptr;
  for (const auto& x : u) {
    if (!o) {
      o = &x;
      continue;
    }
    const int f = base::trKarsilastir(x.ustAd, o->ustAd);
    if (f < 0 || (f == 0 && std::tie(x.sira, x.id) < std::tie(o->sira, o->id))) o = &x;
  }
  return o;
}

std::string aktarimTutari(int64_t kurus) { return base::tlMetin(kurus); }

// Each anahtar here needs a matching branch in aktarimSatiri. A key known to only one of the two
// would shift the cells against their headings.
const AktarimKolonu AKTARIM_KOLONLARI[17] = {
    {"sku", "SKU"},
    {"ad", "Ürün adı"},
    {"tip", "Tip"},
    {"grup", "Muhasebe grubu"},
    {"fiyat", "Fiyat"},
    {"maliyet", "Maliyet"},
    {"minmax", "Min - Max"},
    {"ustSku", "Üst SKU"},
    {"ekFiyat", "Ek fiyat"},
    {"servis", "Servis sırası"},
    {"istatistik", "İstatistik kategorisi"},
    {"menuEkran", "Menü / Ekran"},
    {"posAd", "POS buton adı"},
    {"posRenk", "Buton rengi"},
    {"barkod", "Barkod"},
    {"birim", "Birim"},
    {"talimat", "Üretim talimatı"},
};

std::string csvExcel(const std::vector<std::vector<std::string>>& satirlar) { return base::csvMetni(satirlar); }

// Separators are written before each item except the first, so the text has no trailing comma or
// newline, and no rows give an empty string. Quoting of single cells is left to base::kacir.
std::string csvUtf8(const std::vector<std::vector<std::string>>& satirlar) {
  std::string o;
  for (size_t i = 0; i < satirlar.size(); ++i) {
    if (i) o += '\n';
    for (size_t j = 0; j < satirlar[i].size(); ++j) {
      if (j) o += ',';
      o += base::kacir(satirlar[i][j]);
    }
  }
  return o;
}

// Plain products and any unknown type share the final label.
std::string tipEtiketi(std::string_view tip) {
  if (tip == "combo") return "Kombo menü";
  if (tip == "grup") return "Seçimli ürün";
  if (tip == "sub_item") return "Alt ürün";
  if (tip == "modifier") return "Seçenek";
  if (tip == "secenek_grubu") return "Seçenek grubu";
  return "Ürün";
}

// A missing colour and an unknown code both give an empty cell.
std::string renkEtiketi(const std::optional<std::string>& r) {
  if (!r) return "";
  if (*r == "sari") return "Sarı";
  if (*r == "mavi") return "Mavi";
  if (*r == "yesil") return "Yeşil";
  return "";
}

// Headings follow the order of kolonlar, not of the table. Unknown keys are dropped, just as
// aktarimSatiri drops them, which keeps both the same length.
std::vector<std::string> aktarimBasligi(const std::vector<std::string>& kolonlar) {
  std::vector<std::string> o;
  for (const auto& k : kolonlar)
    for (const auto& a : AKTARIM_KOLONLARI)
      if (k == a.anahtar) o.emplace_back(a.baslik);
  return o;
}

// Produces one cell per known key in the order of kolonlar. A missing value must still push an
// empty string, or later cells would slide under the wrong heading.
std::vector<std::string> aktarimSatiri(const ListeSatiri& s, const std::vector<std::string>& kolonlar) {
  std::vector<std::string> o;
  // maliyet is optional, so a stored cost of 0 is still printed, while ekFiyat is a plain amount
  // whose 0 gives an empty cell. The fiyat cell may hold words instead of an amount, depending on
  // fiyatTipi.
  for (const auto& k : kolonlar) {
    if (k == "sku") o.push_back(s.sku.value_or(""));
    else if (k == "ad") o.push_back(s.ad);
    else if (k == "tip") o.push_back(tipEtiketi(s.tip));
    else if (k == "grup") o.push_back(s.grupAd);
    else if (k == "fiyat")
      o.push_back(s.fiyatTipi == "acik"       ? "Satışta girilir"
                  : s.fiyatTipi == "fiyatsiz" ? "Fiyatsız"
                                              : (s.fiyat ? aktarimTutari(*s.fiyat) : std::string()));
    else if (k == "maliyet") o.push_back(s.maliyet ? aktarimTutari(*s.maliyet) : "");
    else if (k == "minmax") o.push_back(s.minMax);
    else if (k == "ustSku") o.push_back(s.ustSku.value_or(""));
    else if (k == "ekFiyat") o.push_back(s.ekFiyat ? aktarimTutari(s.ekFiyat) : "");
    else if (k == "servis") o.push_back(s.servisSira ? std::to_string(*s.servisSira) : "");
    else if (k == "istatistik") o.push_back(s.istatistikMetni);
    else if (k == "menuEkran") o.push_back(s.menuEkran);
    else if (k == "posAd") o.push_back(s.posAd.value_or(""));
    else if (k == "posRenk") o.push_back(renkEtiketi(s.posRenk));
    else if (k == "barkod") o.push_back(s.barkod.value_or(""));
    else if (k == "birim") o.push_back(s.birim);
    else if (k == "talimat") o.push_back(s.talimatMetni);
  }
  return o;
}

namespace {

// Text as XML character data: the specials escaped, and the control
// characters XML 1.0 cannot hold dropped (tab, line feed and return stay).
std::string xmlMetni(std::string_view s) {
  std::string temiz;
  // The cast is needed because UTF-8 bytes from 0x80 up are negative where char is signed; without
  // it Turkish letters would be dropped as control characters.
  for (char ch : s)
    if (static_cast<unsigned char>(ch) >= 0x20 || ch == '\t' || ch == '\n' || ch == '\r') temiz += ch;
  return base::htmlKacis(temiz);
}

// Column letters have no zero digit, hence the n - 1 in each step. Index 0 gives A, 25 gives Z,
// and 27 starts with n = 28, yields B, goes on with n = 1, yields A, and so ends as AB.
std::string kolonHarfi(size_t i) {
  std::string o;
  for (size_t n = i + 1; n > 0; n = (n - 1) / 26) o.insert(o.begin(), static_cast<char>('A' + (n - 1) % 26));
  return o;
}

}  // namespace

// Returns path and content pairs for a minimal workbook with one sheet. An xlsx file is a ZIP
// archive of such parts, and the packing is left to the caller. Row 0 is taken to be the header.
std::vector<std::pair<std::string, std::string>> xlsxParcalari(const std::vector<std::vector<std::string>>& satirlar) {
  const std::string bas = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
  std::string sayfa = bas +
                      "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
  for (size_t i = 0; i < satirlar.size(); ++i) {
    // Sheet rows count from 1, so the second cell of the first row is addressed as B1.
    const std::string no = std::to_string(i + 1);
    sayfa += "<row r=\"" + no + "\">";
    for (size_t j = 0; j < satirlar[i].size(); ++j) {
      // Every cell is inline text, amounts included, so no shared string table is needed. s="1"
      // selects the second entry of cellXfs in styles.xml, whose font is bold. The preserve
      // attribute keeps leading and trailing spaces.
      sayfa += "<c r=\"" + kolonHarfi(j) + no + "\" t=\"inlineStr\"" + (i == 0 ? " s=\"1\"" : "") +
               "><is><t xml:space=\"preserve\">" + xmlMetni(satirlar[i][j]) + "</t></is></c>";
    }
    sayfa += "</row>";
  }
  sayfa += "</sheetData></worksheet>";
  // The parts refer to each other by path and id: the content types list each part, and rId1 in
  // the workbook resolves through workbook.xml.rels to the sheet. Renaming or adding a part means
  // changing all these places together.
  return {
      {"[Content_Types].xml",
       bas + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
             "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
             "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
             "<Override PartName=\"/xl/workbook.xml\" "
             "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
             "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
             "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
             "<Override PartName=\"/xl/styles.xml\" "
             "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
             "</Types>"},
      {"_rels/.rels",
       bas + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
             "<Relationship Id=\"rId1\" "
             "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
             "Target=\"xl/workbook.xml\"/></Relationships>"},
      {"xl/workbook.xml",
       bas + "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
             "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
             "<sheets><sheet name=\"Ürünler\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
      {"xl/_rels/workbook.xml.rels",
       bas + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
             "<Relationship Id=\"rId1\" "
             "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
             "Target=\"worksheets/sheet1.xml\"/>"
             "<Relationship Id=\"rId2\" "
             "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
             "Target=\"styles.xml\"/></Relationships>"},
      {"xl/styles.xml",
       bas + "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
             "<fonts count=\"2\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font>"
             "<font><b/><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
             "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
             "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
             "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
             "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
             "<cellXfs count=\"2\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
             "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyFont=\"1\"/></cellXfs>"
             "</styleSheet>"},
      {"xl/worksheets/sheet1.xml", sayfa},
  };
}

// Holds only the texts for each action. Which rows an action accepts is decided in topluPlan, so a
// new action needs an entry here and a case there; without the case all its rows count as skipped.
const TopluIslemTanimi TOPLU_ISLEMLER[12] = {
    {TopluIslem::istatistik, "İstatistik kategorisi ata",
     "Seçilen eksendeki mevcut bağın yerine geçer; diğer eksenler korunur."},
    {TopluIslem::muhasebe, "Muhasebe grubu ata", "Seçili ürünlerin vergi ve üretim merkezi kimliği bu gruptan gelir."},
    {TopluIslem::talimat, "Üretim talimatı ekle", "Talimat, ürünün mevcut talimatlarının yanına eklenir."},
    {TopluIslem::servis, "Servis sırası ata", "Kap/kurs sırası ürün düzeyinde kaydedilir; boş bırakılan kategoriden gelir."},
    {TopluIslem::menuyeEkle, "Menü ekranına ekle", "Seçilen POS menü ekranında buton açılır; ekranda olan ürün atlanır."},
    {TopluIslem::menuKaldir, "Menü bağlarını kaldır", "Seçili kayıtların tüm menü butonları silinir; ürünler katalogda kalır."},
    {TopluIslem::altUrune, "Alt ürüne çevir", "Ürün POS ızgarasından kalkar; yalnız seçenek grubu/combo içinden satılır."},
    {TopluIslem::normale, "Normal ürüne çevir", "Alt ürün bayrağı kalkar; ürün POS ızgarasında yeniden görünür."},
    {TopluIslem::alkollu, "Alkollü işaretle", "QR self-siparişte bu ürünler garson onayından geçer (yaş kontrolü)."},
    {TopluIslem::alkolsuz, "Alkolsüz işaretle", "Alkollü bayrağı kalkar; QR siparişte doğrudan geçer."},
    {TopluIslem::aktifeAl, "Aktife al",
     "Seçili arşiv kayıtları katalogda ve satışta yeniden görünür; menü bağları geri gelmez."},
    {TopluIslem::arsivle, "Arşivle", "Seçili aktif kayıtlar satıştan kalkar ve menü/combo/grup bağları silinir."},
};

namespace {
// Accepts sub-items too, but leaves out "grup" and "modifier" rows.
bool siradanVeyaCombo(const ListeSatiri& s) { return s.tip == "urun" || s.tip == "sub_item" || s.tip == "combo"; }
}  // namespace

// Sorts the selection into ids the action applies to, kept in selection order, and counts of
// skipped rows. It changes nothing itself. Pointers must not be null.
TopluPlan topluPlan(TopluIslem islem, const std::vector<const ListeSatiri*>& secili) {
  TopluPlan p;
  for (const auto* s : secili) {
    // These rows are left out of the skip counts as well, so the numbers topluSonuc reports do not
    // include them.
    if (s->secenekGrubu) continue;  // never selectable; never touched
    bool uygun = false;
    switch (islem) {
      case TopluIslem::istatistik:
      case TopluIslem::muhasebe:
      case TopluIslem::menuKaldir: uygun = true; break;
      // Instructions have two separate reasons for refusal, each with its own counter. The
      // continue jumps past the shared tail, so atlanan stays untouched for this action.
      case TopluIslem::talimat:
        if (!siradanVeyaCombo(*s)) ++p.secenekVeGrup;
        else if (s->secenekGrubuBagli) ++p.secenekBagli;
        else p.uygun.push_back(s->id);
        continue;
      case TopluIslem::servis: uygun = siradanVeyaCombo(*s); break;
      case TopluIslem::menuyeEkle: uygun = s->tip != "modifier" && s->tip != "sub_item"; break;
      case TopluIslem::altUrune: uygun = s->tip == "urun"; break;
      case TopluIslem::normale: uygun = s->tip == "sub_item"; break;
      // Rows already carrying the flag count as skipped: of three products with one already
      // marked, two ids go into uygun and atlanan is 1.
      case TopluIslem::alkollu: uygun = siradanVeyaCombo(*s) && !s->alkollu; break;
      case TopluIslem::alkolsuz: uygun = siradanVeyaCombo(*s) && s->alkollu; break;
      case TopluIslem::aktifeAl: uygun = !s->aktif; break;
      case TopluIslem::arsivle: uygun = s->aktif; break;
    }
    if (uygun) p.uygun.push_back(s->id);
    else ++p.atlanan;
  }
  // bosMesaj is filled only if no row qualifies. It can stay empty beside an empty uygun: the
  // actions that accept every row have no message, which happens when nothing or only option
  // groups were selected.
  if (!p.uygun.empty()) return p;
  switch (islem) {
    case TopluIslem::talimat:
      // The specific message appears only when bound option groups are the sole reason. A mix of
      // reasons, or an empty selection, gets the general one.
      p.bosMesaj = p.secenekBagli && !p.secenekVeGrup
                       ? "Seçilen ürünlerde seçenek grubu bağlı — talimat, seçeneklerle birlikte kullanılamaz."
                       : "Üretim talimatı yalnız ürün ve kombo menü kayıtlarına bağlanır.";
      break;
    case TopluIslem::servis: p.bosMesaj = "Servis sırası yalnız ürün ve kombo menü kayıtlarına atanır."; break;
    case TopluIslem::menuyeEkle: p.bosMesaj = "Seçenek ve alt ürün kayıtlarının menüde butonu olmaz."; break;
    case TopluIslem::altUrune: p.bosMesaj = "Seçimde alt ürüne çevrilecek normal ürün yok."; break;
    case TopluIslem::normale: p.bosMesaj = "Seçimde normale çevrilecek alt ürün yok."; break;
    case TopluIslem::alkollu: p.bosMesaj = "Seçimde alkollü işaretlenecek ürün yok."; break;
    case TopluIslem::alkolsuz: p.bosMesaj = "Seçimde alkolsüz işaretlenecek ürün yok."; break;
    case TopluIslem::aktifeAl: p.bosMesaj = "Seçimde arşivden çıkarılacak kayıt yok."; break;
    case TopluIslem::arsivle: p.bosMesaj = "Seçimde arşivlenecek aktif kayıt yok."; break;
    default: break;
  }
  return p;
}

// Returns title and text. yapilan comes from the caller, while the skip counts come from the plan,
// so p must be the plan made for the same action. Actions without a case give two empty strings.
std::pair<std::string, std::string> topluSonuc(TopluIslem islem, const TopluPlan& p, int yapilan) {
  const std::string k = std::to_string(yapilan);
  switch (islem) {
    case TopluIslem::talimat: {
      std::string m = k + " kayda eklendi";
      std::vector<std::string> parcalar;
      if (p.secenekVeGrup) parcalar.push_back(std::to_string(p.secenekVeGrup) + " seçenek/grup");
      if (p.secenekBagli) parcalar.push_back(std::to_string(p.secenekBagli) + " seçenek grubu bağlı ürün");
      // Joins only the reasons that occurred. With 5 done, 2 options or groups and 1 bound product
      // the text is "5 kayda eklendi; 2 seçenek/grup ve 1 seçenek grubu bağlı ürün atlandı."
      if (!parcalar.empty()) {
        m += "; " + parcalar[0];
        if (parcalar.size() > 1) m += " ve " + parcalar[1];
        m += " atlandı";
      }
      return {"Talimat eklendi", m + "."};
    }
    case TopluIslem::servis:
      return {"Servis sırası atandı", k + " kayda uygulandı; " + std::to_string(p.atlanan) + " kayıt atlandı."};
    case TopluIslem::menuyeEkle:
      return {"Menüye eklendi", k + " ürün eklendi; " + std::to_string(p.atlanan) + " kayıt (seçenek/alt ürün) atlandı."};
    case TopluIslem::alkollu:
    case TopluIslem::alkolsuz:
      return {"Güncellendi", k + " ürün işaretlendi; " + std::to_string(p.atlanan) +
                                 " kayıt atlandı (zaten öyle ya da uygun tip değil)."};
    default: return {"", ""};
  }
}

// konu opens the sentence, so it must read as its subject. A count of zero or below switches to
// wording without a number.
std::string arsivMetni(const std::string& konu, int butonSayisi) {
  const std::string butonlar = butonSayisi > 0 ? std::to_string(butonSayisi) + " menü butonu" : "menü butonları";
  return konu + " arşivlenecek: satışta görünmez, " + butonlar +
         " ile kombo menü/seçimli ürün/seçenek üyelikleri SİLİNİR. Aktife alındığında bu bağlar geri gelmez — ürün "
         "menüye yeniden eklenir. Geçmiş satışlar etkilenmez.";
}

// The order here is the default column order, and the flag says whether a column starts visible.
// The keys also end up in saved settings, so renaming one makes kolonAyariOku ignore the old
// choice.
const KolonTanimi LISTE_KOLONLARI[9] = {
    {"muhasebe", "Muhasebe grubu", true}, {"fiyat", "Fiyat", true},
    {"maliyet", "Maliyet", true},         {"menuler", "Menü bağı", true},
    {"tip", "Tip", true},                 {"istatistik", "İstatistik kategorisi", false},
    {"sku", "SKU (ayrı kolon)", false},   {"posAd", "POS buton adı", false},
    {"posRenk", "POS buton rengi", false},
};

namespace {
bool kolonVar(const std::string& k) {
  return std::any_of(std::begin(LISTE_KOLONLARI), std::end(LISTE_KOLONLARI), [&](const KolonTanimi& t) { return k == t.anahtar; });
}
// The only keys hizliFiltreleriOku lets through.
const char* const FILTRE_ANAHTARLARI[] = {"muhasebe", "menu", "tip", "istatistik", "fiyatYapi"};
}  // namespace

// Falls back to the defaults only when the text is absent, malformed or not an array. An empty
// array, or one with nothing usable, stays an empty list. For example ["tip","x",3,"tip"] gives
// just "tip".
std::vector<std::string> hizliFiltreleriOku(const std::optional<std::string>& depo) {
  if (!depo) return HIZLI_FILTRE_VARSAYILAN;
  // With false as the last argument a syntax error throws nothing and yields a discarded value,
  // which the array check then rejects.
  const auto j = nlohmann::json::parse(*depo, nullptr, false);
  if (!j.is_array()) return HIZLI_FILTRE_VARSAYILAN;
  std::vector<std::string> o;
  for (const auto& x : j) {
    if (!x.is_string()) continue;
    const std::string k = x.get<std::string>();
    const bool bilinen = std::any_of(std::begin(FILTRE_ANAHTARLARI), std::end(FILTRE_ANAHTARLARI), [&](const char* a) { return k == a; });
    if (bilinen && std::find(o.begin(), o.end(), k) == o.end()) o.push_back(k);
  }
  return o;
}

std::string hizliFiltreleriYaz(const std::vector<std::string>& l) { return nlohmann::json(l).dump(); }

// Every column gets a place in sira, hidden ones included, while acik holds only those flagged as
// visible.
KolonAyari kolonAyariVarsayilan() {
  KolonAyari a;
  for (const auto& t : LISTE_KOLONLARI) {
    a.sira.emplace_back(t.anahtar);
    if (t.varsayilan) a.acik.insert(t.anahtar);
  }
  return a;
}

// Accepts two shapes: a bare array that lists the visible columns, or an object with acik and
// sira. Anything else gives the defaults. After a successful read sira holds each column of the
// table exactly once.
KolonAyari kolonAyariOku(const std::optional<std::string>& depo) {
  if (!depo) return kolonAyariVarsayilan();
  const auto j = nlohmann::json::parse(*depo, nullptr, false);
  // Keeps known keys at their first occurrence, in stored order. A value that is not an array
  // gives an empty list instead of an error.
  const auto anahtarlar = [](const nlohmann::json& l) {
    std::vector<std::string> o;
    if (!l.is_array()) return o;
    for (const auto& x : l)
      if (x.is_string() && kolonVar(x.get<std::string>()) &&
          std::find(o.begin(), o.end(), x.get<std::string>()) == o.end())
        o.push_back(x.get<std::string>());
    return o;
  };
  KolonAyari a;
  // This shape carries no order, so sira stays empty here and the loop at the end fills it in
  // table order: ["sku","tip"] shows two columns, with tip ahead of sku.
  if (j.is_array()) {
    const auto l = anahtarlar(j);
    a.acik.insert(l.begin(), l.end());
  } else if (j.is_object()) {
    // value() may only be called on an object, which the branch guarantees. A missing acik means
    // no visible columns, not the default ones.
    const auto l = anahtarlar(j.value("acik", nlohmann::json::array()));
    a.acik.insert(l.begin(), l.end());
    a.sira = anahtarlar(j.value("sira", nlohmann::json::array()));
  } else {
    return kolonAyariVarsayilan();
  }
  // Columns the stored order lacks are appended in table order and stay hidden unless acik names
  // them. A stored sira of just "sku" becomes sku, muhasebe, fiyat and so on.
  for (const auto& t : LISTE_KOLONLARI)
    if (std::find(a.sira.begin(), a.sira.end(), t.anahtar) == a.sira.end()) a.sira.emplace_back(t.anahtar);
  return a;
}

// Writes the object shape that kolonAyariOku reads. Visible keys go out in sira order, and a key
// in acik that sira does not contain is lost, so sira should be complete beforehand.
std::string kolonAyariYaz(const KolonAyari& a) {
  nlohmann::json j = nlohmann::json::object();
  std::vector<std::string> acik;
  for (const auto& k : a.sira)
    if (a.acik.count(k)) acik.push_back(k);
  j["acik"] = acik;
  j["sira"] = a.sira;
  return j.dump();
}

}  // namespace tabvela::screens::katalog
