// The button menu a till draws: the published snapshot of a menu read into
// flat lists of screens and buttons, and which menu (snapshot, draft rows or
// the category layout) is in force. The reader is tolerant: text that is not
// JSON, or has no screen list, gives empty lists; entries without a text id
// are skipped; every other field falls back to its default.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tabvela::data::menu {

struct MenuEkrani {
  std::string id;
  std::string menuId;  // set for draft rows; a snapshot is one menu's already
  std::optional<std::string> parentEkranId;  // null: a main screen
  std::string ad;
  std::optional<std::string> renk;
  double sira = 0;
  bool arkaPlan = false, yoneticiOnly = false, cokluSecim = false;
  bool operator==(const MenuEkrani&) const = default;
};

struct MenuButonu {
  std::string id;
  std::string ekranId;
  std::string tip = "urun";  // 'urun', 'alt_ekran', 'indirim', 'talimat', 'siparis_profili', 'transfer', 'web'
  double sira = 0;
  std::optional<std::string> ad, renk;
  bool arkaPlan = false, yoneticiOnly = false;
  std::optional<std::string> productId, altEkranId, indirimId, talimatId, profilId, transferId, webUrl;
  bool operator==(const MenuButonu&) const = default;
};

struct MenuAgaci {
  std::vector<MenuEkrani> ekranlar;  // by `sira`, ties in snapshot order
  std::vector<MenuButonu> butonlar;  // by `sira`, ties in snapshot order; each with its screen's id
};

// Reads a snapshot (`icerik` of `menu_yayin`): {"ekranlar": [{id, ad, renk,
// sira, parent, arka_plan, yonetici_only, coklu_secim, butonlar: [{id, tip,
// sira, ad, renk, arka_plan, yonetici_only, product_id, alt_ekran_id,
// indirim_id, talimat_id, profil_id, transfer_id, web_url}]}]}. Flags are
// true when truthy; a button without a kind sells a product.
MenuAgaci menuAgaciCoz(std::string_view icerik);

// A menu as the till's lists know it (undeleted rows only).
struct MenuKaydi {
  std::string id;
  bool aktif = true;
};

enum class MenuKaynagi {
  Kategori,  // no usable menu: the category layout
  Yayin,     // the published snapshot
  Taslak,    // never published (or an empty snapshot): the draft rows
};
struct GecerliMenu {
  MenuKaynagi kaynak = MenuKaynagi::Kategori;
  std::string menuId;
  MenuAgaci agac;
  std::vector<const MenuEkrani*> anaEkranlar() const;
};

// The menu in force: a timed event's menu wins over the profile's; it must be
// among the menus and active; its snapshot is used when it yields a screen,
// else its draft rows (screens of the menu and their buttons); a menu with no
// main screen gives the category layout too.
GecerliMenu gecerliMenu(const std::optional<std::string>& olayMenuId, const std::optional<std::string>& profilMenuId,
                        const std::vector<MenuKaydi>& menuler, const std::optional<std::string>& yayinIcerigi,
                        const std::vector<MenuEkrani>& taslakEkranlar, const std::vector<MenuButonu>& taslakButonlar);

// The screen shown after a product was tapped on `ekran`: a sub-screen that
// is not multi-select returns to its main screen.
std::string urunSonrasiEkran(const MenuEkrani& ekran);

}  // namespace tabvela::data::menu
