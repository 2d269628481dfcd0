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

}  // namespace tabvela::screens::katalog
