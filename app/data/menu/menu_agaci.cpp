/*
 * Reads a menu snapshot into flat lists and decides which menu applies. menuAgaciCoz pulls fields
 * through metin, sayi and dogru, which answer a missing or mistyped value with a default, and then
 * sorts both lists. gecerliMenu picks the menu id, tries the snapshot, and otherwise filters the
 * draft rows and sorts them the same way. Both paths end in one check for a main screen, without
 * which the result is the category default.
 */
#include "app/data/menu/menu_agaci.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace tabvela::data::menu {
namespace {
using json = nlohmann::json;

// A null, number or other non-text value counts as absent, so "parent": null makes a main screen.
std::optional<std::string> metin(const json& o, const char* ad) {
  const auto it = o.find(ad);
  if (it == o.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

double sayi(const json& o, const char* ad) {
  const auto it = o.find(ad);
  if (it == o.end() || !it->is_number()) return 0;
  const double d = it->get<double>();
  // A NaN reaching the comparison in siraIle would break the strict ordering that sorting
  // requires.
  return std::isfinite(d) ? d : 0;
}

// The snapshot's writer may store flags as booleans, 0/1 or texts.
bool dogru(const json& o, const char* ad) {
  const auto it = o.find(ad);
  if (it == o.end()) return false;
  const json& v = *it;
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number()) {
    const double d = v.get<double>();
    return d != 0 && !std::isnan(d);
  }
  // Only emptiness counts for text, so "0" is true as well.
  if (v.is_string()) return !v.get_ref<const std::string&>().empty();
  // Null ends up here and is false; an object or array is true even when empty.
  return v.is_object() || v.is_array();
}

// Stable, so entries with equal sira keep their input order.
template <class T>
void siraIle(std::vector<T>& v) {
  std::stable_sort(v.begin(), v.end(), [](const T& a, const T& b) { return a.sira < b.sira; });
}

}  // namespace

MenuAgaci menuAgaciCoz(std::string_view icerik) {
  MenuAgaci a;
  // The final false turns parse exceptions off; malformed text gives a discarded value, tested
  // next.
  const json kok = json::parse(icerik.begin(), icerik.end(), nullptr, false);
  if (kok.is_discarded() || !kok.is_object()) return a;
  const auto ekranlar = kok.find("ekranlar");
  if (ekranlar == kok.end() || !ekranlar->is_array()) return a;
  for (const json& e : *ekranlar) {
    if (!e.is_object()) continue;
    auto id = metin(e, "id");
    if (!id) continue;
    MenuEkrani ekran{.id = *id,
                     .menuId = {},
                     .parentEkranId = metin(e, "parent"),
                     .ad = metin(e, "ad").value_or(""),
                     .renk = metin(e, "renk"),
                     .sira = sayi(e, "sira"),
                     .arkaPlan = dogru(e, "arka_plan"),
                     .yoneticiOnly = dogru(e, "yonetici_only"),
                     .cokluSecim = dogru(e, "coklu_secim")};
    const auto butonlar = e.find("butonlar");
    if (butonlar != e.end() && butonlar->is_array())
      for (const json& b : *butonlar) {
        if (!b.is_object()) continue;
        auto bid = metin(b, "id");
        if (!bid) continue;
        auto tip = metin(b, "tip");
        // Buttons leave their screen's nesting for one shared list, so the copied ekran.id is
        // their only link back to it.
        a.butonlar.push_back({.id = *bid,
                              .ekranId = ekran.id,
                              .tip = tip && !tip->empty() ? *tip : "urun",
                              .sira = sayi(b, "sira"),
                              .ad = metin(b, "ad"),
                              .renk = metin(b, "renk"),
                              .arkaPlan = dogru(b, "arka_plan"),
                              .yoneticiOnly = dogru(b, "yonetici_only"),
                              .productId = metin(b, "product_id"),
                              .altEkranId = metin(b, "alt_ekran_id"),
                              .indirimId = metin(b, "indirim_id"),
                              .talimatId = metin(b, "talimat_id"),
                              .profilId = metin(b, "profil_id"),
                              .transferId = metin(b, "transfer_id"),
                              .webUrl = metin(b, "web_url")});
      }
    // Moved only after the button loop, which still reads ekran.id.
    a.ekranlar.push_back(std::move(ekran));
  }
  siraIle(a.ekranlar);
  // Sorts across all screens, so buttons of different screens may interleave; within one screen
  // the order still holds.
  siraIle(a.butonlar);
  return a;
}

// The pointers lead into this object's own agac.ekranlar: they end with the object or when that
// list is changed.
std::vector<const MenuEkrani*> GecerliMenu::anaEkranlar() const {
  std::vector<const MenuEkrani*> o;
  for (const auto& e : agac.ekranlar)
    if (!e.parentEkranId) o.push_back(&e);
  return o;
}

GecerliMenu gecerliMenu(const std::optional<std::string>& olayMenuId, const std::optional<std::string>& profilMenuId,
                        const std::vector<MenuKaydi>& menuler, const std::optional<std::string>& yayinIcerigi,
                        const std::vector<MenuEkrani>& taslakEkranlar, const std::vector<MenuButonu>& taslakButonlar) {
  GecerliMenu g;
  // The choice is final: if the event's menu turns out to be inactive or unknown, the profile's
  // menu is not tried.
  const auto& id = olayMenuId ? olayMenuId : profilMenuId;
  if (!id) return g;
  const auto menu = std::find_if(menuler.begin(), menuler.end(), [&](const MenuKaydi& m) { return m.id == *id; });
  // g is still untouched here, so the caller gets Kategori with an empty menuId.
  if (menu == menuler.end() || !menu->aktif) return g;
  g.menuId = *id;
  if (yayinIcerigi) g.agac = menuAgaciCoz(*yayinIcerigi);
  // One test covers three cases: no snapshot, an unreadable one, and one without any usable
  // screen.
  if (!g.agac.ekranlar.empty()) {
    g.kaynak = MenuKaynagi::Yayin;
  } else {
    g.kaynak = MenuKaynagi::Taslak;
    g.agac = {};
    for (const auto& e : taslakEkranlar)
      if (e.menuId == *id) g.agac.ekranlar.push_back(e);
    // Draft buttons carry no menu id; they belong through their screen, so the screens must be
    // copied first.
    for (const auto& b : taslakButonlar)
      if (std::any_of(g.agac.ekranlar.begin(), g.agac.ekranlar.end(),
                      [&](const MenuEkrani& e) { return e.id == b.ekranId; }))
        g.agac.butonlar.push_back(b);
    siraIle(g.agac.ekranlar);
    siraIle(g.agac.butonlar);
  }
  // Returns a fresh value so that menuId, source and lists are dropped together. A snapshot
  // holding only sub-screens ends here too and does not turn to the draft.
  if (g.anaEkranlar().empty()) return {};
  return g;
}

std::string urunSonrasiEkran(const MenuEkrani& ekran) {
  return ekran.parentEkranId && !ekran.cokluSecim ? *ekran.parentEkranId : ekran.id;
}

}  // namespace tabvela::data::menu
