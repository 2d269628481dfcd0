// The product record's rules, pure: price-type labels, the allergen table,
// the placeholder badge, the VAT rate a save stores, the target stock and
// alcohol degree as typed, the barcode that another record already holds,
// and what a save writes of the recipe and the list prices.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tabvela::data::katalog {

// "Sabit", "Satışta sorulur", "Fiyatsız"; the list column's short labels only
// for the non-fixed types ("" for 'sabit').
std::string fiyatTipiEtiket(std::string_view tip);
std::string fiyatTipiKolon(std::string_view tip);

struct Alerjen {
  const char* kod;
  const char* ad;
  const char* ornek;
};
// The 14 allergens of food labelling, in their fixed order.
extern const Alerjen ALERJENLER[14];
// A comma list: trimmed, known codes only.
std::vector<std::string> alerjenCoz(std::string_view metin);
// Distinct codes joined by ","; nullopt when empty.
std::optional<std::string> alerjenBirlestir(const std::vector<std::string>& kodlar);
std::string alerjenAd(std::string_view kod);
// Names of the known codes joined by " · ".
std::string alerjenOzet(std::string_view metin);

// The one-line explanation of choice products.
inline constexpr const char* SECIMLI_URUN_KISA =
    "Müşterinin içinden seçim yaptığı ürünler — ör. “Garnitür”: patates kızartması, pilav, salata. Çoğunlukla kombo "
    "menünün içinde kullanılır.";

// "hsl({h}, 55%, 52%)" from the name's UTF-16 units; the first character of
// the trimmed name in Turkish upper case, "?" when empty.
std::string rozetRengi(std::string_view ad);
std::string basHarf(std::string_view ad);

// The public address of a stored product image under the backend's base
// address, with "?v=" and the version when one is given; none without a path.
std::optional<std::string> urunGorselUrl(std::string_view adres, const std::optional<std::string>& yol,
                                         std::string_view surum = {});

// The rate a save stores: the group's profile rate unless 0; else 20 for the
// licence class 'genel'; else the product's own rate unless 0; else 10.
int64_t kaydedilecekKdv(std::optional<int64_t> profilOrani, std::string_view ruhsatTuru, std::optional<int64_t> mevcut);

// A decimal typed with "," or "."; none when it is not a number.
std::optional<double> ondalikOku(std::string_view metin);
// With stock tracking and a non-empty text: the number, not below 0 (0 when
// unreadable); otherwise none.
std::optional<double> kritikStokDegeri(bool stokTakip, std::string_view metin);
// Clamped to 0..100; none when not alcoholic or not a number.
std::optional<double> alkolDerecesi(bool alkollu, std::string_view metin);

// On opening the editor: 'yok' and 'bar' stay, anything else is 'mutfak'.
std::string hazirlikAcilisi(const std::optional<std::string>& prepStation);

// A record as the barcode check sees it.
struct BarkodSahibi {
  std::string id, ad;
  std::optional<std::string> barkod;
};
// The first of the entered barcodes that another record (any kind, archived
// ones included) holds, worded for the editor; none when all are free.
// `sahibinde` says where it is held: the product editor's "ürününde
// kayıtlı", the combo editor's "kaydında var".
std::optional<std::string> barkodCakismasi(const std::vector<std::string>& barkodlar,
                                           const std::vector<BarkodSahibi>& kayitlar, std::string_view kendiId,
                                           std::string_view sahibinde = "ürününde kayıtlı");

// Recipe rows in screen order. A row whose quantity is not a positive number
// is dropped (deleted when stored); rows are numbered from 0.
struct ReceteGirdisi {
  std::optional<std::string> id;  // stored row
  std::string malzemeId;
  std::string miktar;  // as typed
};
struct ReceteYazimi {
  std::optional<std::string> id;  // update, else insert
  std::string malzemeId;
  double miktar = 0;
  int64_t sira = 0;
};
struct RecetePlani {
  std::vector<ReceteYazimi> yaz;
  std::vector<std::string> sil;  // removed by the user or dropped
};
RecetePlani recetePlani(const std::vector<ReceteGirdisi>& satirlar, const std::vector<std::string>& kaldirilanlar);

// List prices: only for 'sabit'. Rows with a list and an amount of at least 0
// are wanted (0 is a valid list price); a stored row with another amount is
// updated, a missing one inserted, a stored one whose list is not wanted deleted.
// A combo keeps no list price of 0 (`sifirKalir` false): its row goes.
struct ListeFiyatGirdisi {
  std::string listeId;
  std::string tutar;  // as typed
};
struct KayitliListeFiyati {
  std::string id, listeId;
  int64_t fiyat = 0;
};
struct ListeFiyatPlani {
  std::vector<std::pair<std::string, int64_t>> guncelle;  // row id, kuruş
  std::vector<std::pair<std::string, int64_t>> ekle;      // list id, kuruş
  std::vector<std::string> sil;                           // row ids
};
ListeFiyatPlani listeFiyatPlani(bool sabit, const std::vector<ListeFiyatGirdisi>& satirlar,
                                const std::vector<KayitliListeFiyati>& kayitli, bool sifirKalir = true);

// The cost a recipe adds up to: rows with a positive quantity, ingredient
// cost × quantity, rounded to whole kuruş; eksik counts ingredients without a cost.
struct ReceteMaliyeti {
  int64_t toplam = 0;
  int eksik = 0;
};
struct ReceteMaliyetGirdisi {
  double miktar = 0;
  std::optional<int64_t> maliyet;
};
ReceteMaliyeti receteMaliyeti(const std::vector<ReceteMaliyetGirdisi>& satirlar);

// The price note of linked option groups from their options' surcharges:
// "" when all are 0, "+{x}" when lowest = highest, "en çok +{highest}" when
// the lowest is 0, else "+{lowest} – {highest}".
std::string secenekFiyatNotu(const std::vector<int64_t>& farklar);

}  // namespace tabvela::data::katalog
