// Reactive reads of the catalogue and the button menus for the active
// business: menus, screens and buttons, products and groups, options, combos,
// price-list items, order profiles, instructions, tax links, discounts,
// reasons and sale limits. While the business is not known they give no rows.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/data/okuma/kapsam_kancasi.h"
#include "app/data/okuma/katalog_okuma.h"

namespace tabvela::data {

// Button menus, by order then name (`taslak_degisiklik` 1 when missing).
SorguSonucu usePosMenuler(ui::Ctx& c);
// Menu screens, by order then name; missing flags read 0.
SorguSonucu useMenuEkranlar(ui::Ctx& c);
// Menu buttons, by order; `tip` 'urun' and flags 0 when missing.
SorguSonucu useMenuButonlar(ui::Ctx& c);
// Published menu snapshots (menu_id, icerik, yayinlandi_at).
SorguSonucu useMenuYayinlari(ui::Ctx& c);
// Active sellable products (no option rows), by name, with their defaults.
SorguSonucu useProducts(ui::Ctx& c);
// Product groups, by order then name.
SorguSonucu useCategories(ui::Ctx& c);
// Ids of the products with the most lines, at most `adet`.
std::vector<std::string> useTopProductIds(ui::Ctx& c, int64_t adet = 12);
// Option groups, by order then name.
SorguSonucu useModifierGruplari(ui::Ctx& c);
// Options, by order then name.
SorguSonucu useModifierSecenekleri(ui::Ctx& c);
// Product ↔ option-group links, by order.
SorguSonucu useUrunModifierBaglari(ui::Ctx& c);
// Combo components, by order then name.
SorguSonucu useComboBilesenleri(ui::Ctx& c);
// Combo component choices, by order.
SorguSonucu useComboSecenekleri(ui::Ctx& c);
// Price-list items.
SorguSonucu useFiyatListeKalemleri(ui::Ctx& c);
// Order profiles, highest priority first then by name, with their defaults.
SorguSonucu useOrderProfilleri(ui::Ctx& c);
// Time windows of order profiles.
SorguSonucu useOrderProfiliZamanlari(ui::Ctx& c);
// Production instructions, by order then name.
SorguSonucu useUretimTalimatlari(ui::Ctx& c);
// Choices of production instructions, by order then name.
SorguSonucu useUretimTalimatSecenekleri(ui::Ctx& c);
// Product ↔ instruction links.
SorguSonucu useUrunTalimatBaglari(ui::Ctx& c);
// Products with a tax profile (id, vergi_profili_id).
SorguSonucu useUrunVergiBaglari(ui::Ctx& c);
// Defined discounts (only the active ones with `yalnizAktif`), by order
// then name.
SorguSonucu useTanimliIndirimler(ui::Ctx& c, bool yalnizAktif = false);
// The accounting groups (grup_id) of one discount; none without an id.
SorguSonucu useIndirimMuhasebeGruplari(ui::Ctx& c, const std::optional<std::string>& indirimId);
// Discount id → its accounting-group ids.
std::map<std::string, std::set<std::string>> useIndirimGrupHaritasi(ui::Ctx& c);
// Cancel and refund reasons, by order then name, with their defaults.
SorguSonucu useIptalSebepleri(ui::Ctx& c);
// Product id → the sale limit in force and what is left of it.
std::map<std::string, okuma::SatisSiniri> useSatisSinirlari(ui::Ctx& c);

}  // namespace tabvela::data
