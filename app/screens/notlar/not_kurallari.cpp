/*
 * Holds the rules for notes and allergens as plain functions that work only on the values passed
 * in. notSayfasi turns the presets and stored notes into rows, ozelSatir makes a row from typed
 * text, and kayitPlani compares the edited rows with what was stored and lists what to add and
 * delete. Nothing is written here: the caller has to carry out the plan. Text gets its allergen
 * prefix in saklanacakMetin and loses it again in gorunenMetin.
 */
#include "app/screens/notlar/not_kurallari.h"

#include <algorithm>

#include "app/base/metin.h"
#include "app/base/utf8.h"

namespace tabvela::screens::notlar {
namespace {

// An empty kapsam counts as "tabvela". Notes with another scope are not counted and go to the
// yerlesik list.
bool tabvelaKapsami(const TabvelaNotu& n) { return n.kapsam.empty() || n.kapsam == "tabvela"; }
std::string_view tipAdi(NotTuru t) { return t == NotTuru::Alerjen ? "alerjen" : "not"; }

std::string_view basindanAt(std::string_view s, std::string_view on) {
  if (s.substr(0, on.size()) == on) s.remove_prefix(on.size());
  return s;
}

}  // namespace

// Everything that is not "alerjen" belongs to Not, even an empty or unknown tip, so each note
// falls under exactly one kind.
bool turunden(NotTuru t, std::string_view tip) { return (tip == "alerjen") == (t == NotTuru::Alerjen); }

NotSayilari notSayilari(const std::vector<TabvelaNotu>& notlar, bool tabvelaNotuVar) {
  NotSayilari s;
  for (const auto& n : notlar) {
    if (!tabvelaKapsami(n)) continue;
    (n.tip == "alerjen" ? s.alerjen : s.not_)++;
  }
  // The single free-text note has no entry in notlar, so it is added to the count by hand.
  if (tabvelaNotuVar) ++s.not_;
  return s;
}

std::vector<NotCipi> notCipleri(const NotSayilari& s) {
  NotCipi a{NotTuru::Alerjen, s.alerjen > 0 ? "Alerjenler" : "Alerjen ekle", s.alerjen};
  NotCipi n{NotTuru::Not, s.not_ > 0 ? "Notlar" : "Not ekle", s.not_};
  // Allergens come first unless there are only notes. With 0 allergens and 2 notes the order is
  // "Notlar", "Alerjen ekle".
  if (s.not_ > 0 && s.alerjen == 0) return {n, a};
  return {a, n};
}

std::string eylemAltMetni(int sayi) { return sayi > 0 ? "Görüntüle · " + std::to_string(sayi) : "Ekle"; }

const NotMetinleri& notMetinleri(NotTuru t) {
  static const NotMetinleri ALERJEN{
      "Alerjenleri yönet",
      "Alerjenler bu tabvelanın tüm fişlerinde görünür.",
      "Özel alerjenler",
      "Alerjenler",
      "Alerjen oluştur",
      "Örn. Laktoz",
      "Yalnız bu tabvelaya eklenir, alerjen listesine kaydedilmez.",
      "Tanımlı alerjen yok. Yönetici Ayarlar → Üretim talimatları → Alerjenler'den ekler."};
  static const NotMetinleri NOT{"Notları yönet",
                                "Notlar bu tabvelanın tüm fişlerinde görünür.",
                                "Özel notlar",
                                "Notlar",
                                "Not oluştur",
                                "Örn. Az buzlu",
                                "Yalnız bu tabvelaya eklenir, not listesine kaydedilmez.",
                                "Tanımlı not yok. Yönetici Ayarlar → Üretim talimatları → Notlar'dan ekler."};
  return t == NotTuru::Alerjen ? ALERJEN : NOT;
}

std::string gorunenMetin(std::string_view metin) {
  std::string_view s = base::kirp(metin);
  // The longer form of the sign must be tried first. The bare sign is its beginning, so the other
  // order would leave the invisible variation selector in the text. "⚠️ Alerjen: Laktoz" ends up
  // as "Laktoz".
  s = base::kirp(basindanAt(s, "⚠️"));
  s = base::kirp(basindanAt(s, "⚠"));
  s = base::kirp(basindanAt(s, "Alerjen:"));
  return std::string(s);
}

std::string saklanacakMetin(NotTuru t, std::string_view ad) {
  const std::string a(base::kirp(ad));
  return t == NotTuru::Alerjen ? ALERJEN_ONEKI + a : a;
}

NotSayfasi notSayfasi(NotTuru t, const std::vector<HazirNot>& hazirlar, const std::vector<TabvelaNotu>& notlar) {
  NotSayfasi s;
  for (const auto& h : hazirlar) {
    if (!h.aktif || !turunden(t, h.tip)) continue;
    // The prefixes "h:", "n:" and "y:" keep the keys of preset, stored and typed rows from
    // clashing when their ids are equal.
    NotSatiri r{"h:" + h.id, h.id, h.ad, h.fiseYaz, false, std::nullopt};
    for (const auto& n : notlar)
      if (tabvelaKapsami(n) && turunden(t, n.tip) && n.hazirNotId == h.id) {
        r.secili = true;
        r.mevcutNotId = n.id;
      }
    s.hazir.push_back(std::move(r));
  }
  for (const auto& n : notlar) {
    if (!turunden(t, n.tip)) continue;
    if (!tabvelaKapsami(n)) {
      s.yerlesik.push_back(n);
      continue;
    }
    // A note made from a preset is represented by the preset's row, so it is not listed among the
    // custom ones.
    if (n.hazirNotId) continue;
    s.ozel.push_back({"n:" + n.id, std::nullopt, gorunenMetin(n.metin), n.fiseYaz, true, n.id});
  }
  return s;
}

// The row is ticked and has no mevcutNotId, which is what makes kayitPlani add it. Blank input
// gives no row.
std::optional<NotSatiri> ozelSatir(std::string_view yazilan, int sira) {
  const auto a = base::kirp(yazilan);
  if (a.empty()) return std::nullopt;
  return NotSatiri{"y:" + std::to_string(sira), std::nullopt, std::string(a), true, true, std::nullopt};
}

std::string seciliMetni(const std::vector<NotSatiri>& satirlar) {
  const auto n = std::count_if(satirlar.begin(), satirlar.end(), [](const NotSatiri& r) { return r.secili; });
  return "(" + std::to_string(n) + " seçili)";
}

// A stored row that is no longer ticked is deleted and a ticked row not yet stored is added; the
// other two combinations need no write.
KayitPlani kayitPlani(NotTuru t, const NotSayfasi& sayfa, const std::vector<std::string>& kaldirilanYerlesik,
                      const std::optional<std::string>& eskiTabvelaNotu, std::string_view yeniTabvelaNotu) {
  KayitPlani p;
  auto isle = [&](const std::vector<NotSatiri>& satirlar) {
    for (const auto& r : satirlar) {
      if (r.mevcutNotId && !r.secili) p.silinecek.push_back(*r.mevcutNotId);
      if (!r.mevcutNotId && r.secili)
        p.eklenecek.push_back({r.hazirNotId, saklanacakMetin(t, r.ad), r.fiseYaz, std::string(tipAdi(t))});
    }
  };
  isle(sayfa.hazir);
  isle(sayfa.ozel);
  for (const auto& id : kaldirilanYerlesik) p.silinecek.push_back(id);
  if (t == NotTuru::Not) {
    const std::string yeni(base::kirp(yeniTabvelaNotu));
    const std::string eski(base::kirp(eskiTabvelaNotu.value_or("")));
    // Both sides are trimmed first, so a change in outer blanks alone is no change. Clearing an
    // existing note assigns an empty string.
    if (yeni != eski) p.tabvelaNotu = yeni;
  }
  return p;
}

const std::vector<std::string>& HAZIR_KALEM_NOTLARI() {
  static const std::vector<std::string> L = {"Az pişmiş", "Çok pişmiş", "Buzsuz",  "Az şekerli",
                                             "Şekersiz",  "Acısız",     "Soğansız", "Servis en son"};
  return L;
}

// Counts code points and not bytes, so "ş" uses up one place although it takes two bytes, and the
// cut does not fall inside a character.
std::string kalemNotuKirp(std::string_view metin) {
  std::string o;
  size_t i = 0, n = 0;
  while (i < metin.size() && n < KALEM_NOTU_EN_COK) {
    base::utf8Yaz(o, base::utf8Oku(metin, i));
    ++n;
  }
  return o;
}

}  // namespace tabvela::screens::notlar
