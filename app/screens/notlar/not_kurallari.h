// The rules of a bill's notes and allergens: the counts behind the chip bar
// and the actions sheet, the texts of the notes sheet per kind, its rows
// (ready notes and the bill's own), and what pressing "Kaydet" deletes and
// adds. Allergens are stored with the prefix "⚠️ Alerjen: " and shown
// without it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tabvela::screens::notlar {

enum class NotTuru { Alerjen, Not };

inline constexpr const char* ALERJEN_ONEKI = "⚠️ Alerjen: ";

struct TabvelaNotu {
  std::string id;
  std::string kapsam = "tabvela";  // 'tabvela', 'koltuk', 'kurs'
  std::optional<int64_t> koltuk, servisSira;
  std::optional<std::string> hazirNotId;
  std::string metin;
  std::string tip = "not";
  bool fiseYaz = true;
};
struct HazirNot {
  std::string id, ad;
  std::string tip;  // 'alerjen' or a note kind
  bool aktif = true, fiseYaz = true;
};

bool turunden(NotTuru t, std::string_view tip);  // 'alerjen' for allergens, every other kind for notes

// Bill-scope allergens; bill-scope notes of other kinds plus the bill's own note.
struct NotSayilari {
  int alerjen = 0, not_ = 0;
};
NotSayilari notSayilari(const std::vector<TabvelaNotu>& notlar, bool tabvelaNotuVar);
// The chip bar's two chips in order: "Alerjenler"/"Alerjen ekle" and
// "Notlar"/"Not ekle" (the count after the label when above 0); the notes
// chip first when there are notes and no allergens.
struct NotCipi {
  NotTuru tur;
  std::string etiket;
  int sayi = 0;
};
std::vector<NotCipi> notCipleri(const NotSayilari& s);
// The actions sheet's entry line: "Görüntüle · {n}" or "Ekle".
std::string eylemAltMetni(int sayi);

struct NotMetinleri {
  const char *baslik, *aciklama, *ozelBolum, *hazirBolum, *olustur, *ornek, *ipucu, *bos;
};
const NotMetinleri& notMetinleri(NotTuru t);

// A note as shown: a leading "⚠️" and "Alerjen:" stripped.
std::string gorunenMetin(std::string_view metin);
// A typed or ready name as stored for the kind.
std::string saklanacakMetin(NotTuru t, std::string_view ad);

// A row of the sheet: a ready note (checked when a bill-scope note of the
// kind refers to it) or an own note (checked when kept or newly typed).
struct NotSatiri {
  std::string anahtar;
  std::optional<std::string> hazirNotId;
  std::string ad;  // as shown
  bool fiseYaz = true;
  bool secili = false;
  std::optional<std::string> mevcutNotId;  // the bill-scope note behind it
  bool operator==(const NotSatiri&) const = default;
};
struct NotSayfasi {
  std::vector<NotSatiri> hazir, ozel;
  std::vector<TabvelaNotu> yerlesik;  // seat- and course-scope notes of the kind
};
NotSayfasi notSayfasi(NotTuru t, const std::vector<HazirNot>& hazirlar, const std::vector<TabvelaNotu>& notlar);
// A new own row from typed text: checked and printed; none for an empty text.
std::optional<NotSatiri> ozelSatir(std::string_view yazilan, int sira);
// "({n} seçili)".
std::string seciliMetni(const std::vector<NotSatiri>& satirlar);

// What "Kaydet" does: delete the notes of unchecked rows and the removed seat
// or course notes, add every checked row that has no note yet, and set the
// bill's own note when it changed (notes only).
struct EklenecekNot {
  std::optional<std::string> hazirNotId;
  std::string metin;
  bool fiseYaz = true;
  std::string tip;
};
struct KayitPlani {
  std::vector<std::string> silinecek;
  std::vector<EklenecekNot> eklenecek;
  std::optional<std::string> tabvelaNotu;  // set when it changed: the trimmed text ("" clears)
  bool bosMu() const { return silinecek.empty() && eklenecek.empty() && !tabvelaNotu; }
};
KayitPlani kayitPlani(NotTuru t, const NotSayfasi& sayfa, const std::vector<std::string>& kaldirilanYerlesik,
                      const std::optional<std::string>& eskiTabvelaNotu, std::string_view yeniTabvelaNotu);

// The line note sheet's fixed choices and its limit.
const std::vector<std::string>& HAZIR_KALEM_NOTLARI();
inline constexpr size_t KALEM_NOTU_EN_COK = 120;
// Typed text cut to 120 characters (not bytes).
std::string kalemNotuKirp(std::string_view metin);

}  // namespace tabvela::screens::notlar
