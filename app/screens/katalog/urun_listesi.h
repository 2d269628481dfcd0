// The product list's rules over its rows: the five filter axes and the
// search (name, SKU, barcode, or the digits of the price), sorting with
// empty values last, the price cell, and the export in the column format the
// import reads back, as CSV in both dialects.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tabvela::screens::katalog {

// A list row: a product record of any kind, or an option group.
struct ListeSatiri {
  std::string id, ad;
  bool secenekGrubu = false;
  std::string tip;  // 'urun', 'combo', 'grup', 'sub_item', 'modifier', 'secenek_grubu'
  std::optional<std::string> sku, barkod, grupId;
  std::string grupAd;
  std::optional<int64_t> fiyat, maliyet;
  std::string fiyatTipi = "sabit";
  int listeFiyatSayisi = 0;
  std::set<std::string> etiketler;  // statistics tag ids
  std::optional<int> butonSayisi;   // none for options and sub-items
  std::set<std::string> menuler;    // menus its buttons lie on
  bool aktif = true;
  // What the other columns and the export show.
  std::optional<std::string> posAd, posRenk;
  std::string istatistikMetni;  // "{category}/{tag}" pairs joined by ", "
  std::string etiketAdlari;     // tag names joined by ", "
  std::optional<int64_t> servisSira;
  std::string birim;
  std::string talimatMetni;     // instruction names joined by ", "
  std::string minMax;           // choice products: "{min}-{max}", "*" for no upper limit
  std::optional<std::string> ustSku;
  int64_t ekFiyat = 0;
  std::string menuEkran;        // the first button's "{menu}/[{parent}/]{screen}"
  bool alkollu = false;
  bool secenekGrubuBagli = false;  // a product with option groups linked
};

// 'fiyatsiz' and 'acik' by price type, else 'coklu' with list prices, else 'tek'.
std::string fiyatYapisi(const ListeSatiri& s);

// Each axis a multiple choice; empty means all. `istatistik` may hold
// "yok": records without any tag.
struct Filtreler {
  std::set<std::string> tip, muhasebe, menu, istatistik, fiyatYapi;
  std::string arama;
};
inline constexpr const char* ISTATISTIK_YOK = "yok";

// Turkish lower case: the name or the SKU contains the query, the barcode
// text contains the trimmed query, or the digits and commas of the formatted
// price contain those of the query (a query with neither never matches by price).
bool aramaEslesir(const ListeSatiri& s, std::string_view sorgu);
bool satirEslesir(const ListeSatiri& s, const Filtreler& f);

enum class SiraKolonu { ad, muhasebe, fiyat, maliyet };
// Stable; rows without a value go last in either direction.
void sirala(std::vector<const ListeSatiri*>& satirlar, SiraKolonu kolon, bool artan);

// "Satışta girilir", "Fiyatsız", or the formatted price with "  +{n}" for list prices.
std::string fiyatHucresi(const ListeSatiri& s);
// "{first} - {last} / {total} kayıt" or "0 kayıt".
std::string sayfaMetni(size_t ilk, size_t son, size_t toplam);

// A membership that gives a record its parent SKU: a choice of a choice
// product or of a combo component, or a choice product used in a combo.
struct Uyelik {
  std::string id;
  std::string ustAd;
  std::optional<std::string> ustSku;
  int64_t sira = 0;
  int64_t ekFiyat = 0;
};
// The first membership, the same on every export: by the parent's name
// (Turkish order), then the membership's order, then its id.
const Uyelik* ilkUyelik(const std::vector<Uyelik>& uyelikler);

// An amount as the export writes it: two decimals, decimal comma, no grouping.
std::string aktarimTutari(int64_t kurus);

// The 17 columns of the export, in order: key and header.
struct AktarimKolonu {
  const char* anahtar;
  const char* baslik;
};
extern const AktarimKolonu AKTARIM_KOLONLARI[17];

// Rows of cells to text. Excel: UTF-8 BOM, ";" and CR LF; UTF-8: "," and LF,
// no mark. Every field quoted, inner quotes doubled, none after the last line.
std::string csvExcel(const std::vector<std::vector<std::string>>& satirlar);
std::string csvUtf8(const std::vector<std::vector<std::string>>& satirlar);

// "Ürün", "Kombo menü", "Seçimli ürün", "Alt ürün", "Seçenek", "Seçenek grubu".
std::string tipEtiketi(std::string_view tip);
// "Sarı", "Mavi", "Yeşil" or "".
std::string renkEtiketi(const std::optional<std::string>& renk);

// One row of the export in the given column keys (AKTARIM_KOLONLARI), and
// the header line of those keys.
std::vector<std::string> aktarimBasligi(const std::vector<std::string>& kolonlar);
std::vector<std::string> aktarimSatiri(const ListeSatiri& s, const std::vector<std::string>& kolonlar);

// The files of an .xlsx workbook with one sheet "Ürünler" holding the rows
// as text cells (the first row bold), path and content, for the zip container.
std::vector<std::pair<std::string, std::string>> xlsxParcalari(const std::vector<std::vector<std::string>>& satirlar);

// The bulk actions, in the order the menu offers them.
enum class TopluIslem {
  istatistik, muhasebe, talimat, servis, menuyeEkle, menuKaldir, altUrune, normale, alkollu, alkolsuz, aktifeAl, arsivle
};
struct TopluIslemTanimi {
  TopluIslem islem;
  const char* ad;
  const char* aciklama;
};
extern const TopluIslemTanimi TOPLU_ISLEMLER[12];
// Which of the selected records the action applies to, and what it skips.
struct TopluPlan {
  std::vector<std::string> uygun;
  int secenekVeGrup = 0;   // options and choice products skipped
  int secenekBagli = 0;    // products with option groups skipped
  int atlanan = 0;         // every other skip
  std::string bosMesaj;    // none eligible: what the "Uygun kayıt yok" notice says
};
TopluPlan topluPlan(TopluIslem islem, const std::vector<const ListeSatiri*>& secili);
// The report after an action that skipped some records: title and text.
std::pair<std::string, std::string> topluSonuc(TopluIslem islem, const TopluPlan& p, int yapilan);

// The archive warning: the subject (a quoted name or "{n} kayıt") and how
// many menu buttons go.
std::string arsivMetni(const std::string& konu, int butonSayisi);

// The stored quick filters (unknown keys dropped; the default when nothing
// usable is stored) and the column layout ({acik, sira} or a plain list of
// visible keys; keys missing from the order appended).
inline const std::vector<std::string> HIZLI_FILTRE_VARSAYILAN = {"muhasebe", "menu", "tip"};
std::vector<std::string> hizliFiltreleriOku(const std::optional<std::string>& depo);
struct KolonAyari {
  std::vector<std::string> sira;
  std::set<std::string> acik;
  bool operator==(const KolonAyari&) const = default;
};
struct KolonTanimi {
  const char* anahtar;
  const char* baslik;
  bool varsayilan;
};
extern const KolonTanimi LISTE_KOLONLARI[9];
KolonAyari kolonAyariVarsayilan();
KolonAyari kolonAyariOku(const std::optional<std::string>& depo);
std::string kolonAyariYaz(const KolonAyari& a);
std::string hizliFiltreleriYaz(const std::vector<std::string>& l);

}  // namespace tabvela::screens::katalog
