// The catalogue's and the button menus' reads, each declared once (the local
// statement, the backend request and the hook all come from the
// declaration), and their hooks for the active business. While the business
// is not known the hooks give no rows. The reads with sums are pairs of a
// local statement (el_okumalari.h) and a backend procedure.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/katalog/el_okumalari.h"
#include "app/data/katalog/urun.h"
#include "app/data/tanim/el_okumasi.h"
#include "app/data/tanim/okuma_tanimi.h"

namespace tabvela::data::katalog {

// Button menus, by order then name (`taslak_degisiklik` 1 when missing).
extern const tanim::OkumaTanimi POS_MENULER;
// Menu screens, by order then name; missing flags read 0.
extern const tanim::OkumaTanimi MENU_EKRANLAR;
// Menu buttons, by order; `tip` 'urun' and flags 0 when missing.
extern const tanim::OkumaTanimi MENU_BUTONLAR;
// Published menu snapshots (menu_id, icerik, yayinlandi_at).
extern const tanim::OkumaTanimi MENU_YAYINLARI;
// Active sellable products (no option rows), by name, with their defaults.
extern const tanim::OkumaTanimi PRODUCTS;
// Product groups, by order then name.
extern const tanim::OkumaTanimi CATEGORIES;
// Option groups and options, by order then name.
extern const tanim::OkumaTanimi MODIFIER_GRUPLARI;
extern const tanim::OkumaTanimi MODIFIER_SECENEKLERI;
// Product ↔ option-group links, by order.
extern const tanim::OkumaTanimi URUN_MODIFIER_BAGLARI;
// Combo components (by order then name) and their choices (by order).
extern const tanim::OkumaTanimi COMBO_BILESENLERI;
extern const tanim::OkumaTanimi COMBO_SECENEKLERI;
// Price-list items.
extern const tanim::OkumaTanimi FIYAT_LISTE_KALEMLERI;
// Order profiles, highest priority first then by name, with their defaults.
extern const tanim::OkumaTanimi ORDER_PROFILLERI;
// The order-profile columns after `id`, in the order ORDER_PROFILLERI reads
// them; also the only fields the profile editor may update.
extern const std::array<std::string_view, 16> ORDER_PROFIL_ALANLARI;
// The time windows of the order profiles.
extern const tanim::OkumaTanimi ORDER_PROFILI_ZAMANLARI;
// Production instructions and their choices, by order then name.
extern const tanim::OkumaTanimi URETIM_TALIMATLARI;
extern const tanim::OkumaTanimi URETIM_TALIMAT_SECENEKLERI;
// Product ↔ instruction links.
extern const tanim::OkumaTanimi URUN_TALIMAT_BAGLARI;
// Products with a tax profile (id, vergi_profili_id).
extern const tanim::OkumaTanimi URUN_VERGI_BAGLARI;
// Defined discounts by order then name; argument 0 (1/0): only the active ones.
extern const tanim::OkumaTanimi TANIMLI_INDIRIMLER;
// Every (indirim_id, grup_id) pair of discounts and accounting groups.
extern const tanim::OkumaTanimi INDIRIM_GRUP_BAGLARI;
// The accounting groups (grup_id) of the discount of argument 0.
extern const tanim::OkumaTanimi INDIRIM_MUHASEBE_GRUPLARI;
// Cancel and refund reasons, by order then name, with their defaults.
extern const tanim::OkumaTanimi IPTAL_SEBEPLERI;
// Every live catalogue record: all kinds, options and archived ones included,
// by name, with the editor's columns (the backend-only ones aside).
extern const tanim::OkumaTanimi KATALOG_KAYITLARI;
// Accounting groups (by order then name), tax profiles, price lists.
extern const tanim::OkumaTanimi MUHASEBE_GRUPLARI;
extern const tanim::OkumaTanimi VERGI_PROFILLERI;
extern const tanim::OkumaTanimi FIYAT_LISTELERI;
// Recipe rows by order.
extern const tanim::OkumaTanimi URUN_RECETELERI;
// Statistics categories, their tags and the product links.
extern const tanim::OkumaTanimi ISTATISTIK_KATEGORILERI;
extern const tanim::OkumaTanimi ISTATISTIK_DEGERLERI;
extern const tanim::OkumaTanimi URUN_ISTATISTIK;

// The most sold products (web_top_product_ids): argument 0 is how many.
extern const tanim::ElOkumasi TOP_PRODUCT_IDS;

// Every declared read and every pair of the domain, the sale resolver's
// included (the twin-equality test walks them).
const std::vector<const tanim::OkumaTanimi*>& okumalar();
const std::vector<const tanim::ElOkumasi*>& elOkumalari();

SorguSonucu usePosMenuler(ui::Ctx& c);
SorguSonucu useMenuEkranlar(ui::Ctx& c);
SorguSonucu useMenuButonlar(ui::Ctx& c);
SorguSonucu useMenuYayinlari(ui::Ctx& c);
SorguSonucu useProducts(ui::Ctx& c);
SorguSonucu useCategories(ui::Ctx& c);
SorguSonucu useModifierGruplari(ui::Ctx& c);
SorguSonucu useModifierSecenekleri(ui::Ctx& c);
SorguSonucu useUrunModifierBaglari(ui::Ctx& c);
SorguSonucu useComboBilesenleri(ui::Ctx& c);
SorguSonucu useComboSecenekleri(ui::Ctx& c);
SorguSonucu useFiyatListeKalemleri(ui::Ctx& c);
SorguSonucu useOrderProfilleri(ui::Ctx& c);
SorguSonucu useOrderProfiliZamanlari(ui::Ctx& c);
SorguSonucu useUretimTalimatlari(ui::Ctx& c);
SorguSonucu useUretimTalimatSecenekleri(ui::Ctx& c);
SorguSonucu useUrunTalimatBaglari(ui::Ctx& c);
SorguSonucu useUrunVergiBaglari(ui::Ctx& c);
SorguSonucu useTanimliIndirimler(ui::Ctx& c, bool yalnizAktif = false);
// Discount id → its accounting-group ids.
std::map<std::string, std::set<std::string>> useIndirimGrupHaritasi(ui::Ctx& c);
std::map<std::string, std::set<std::string>> indirimGrupHaritasi(const Satirlar& satirlar);
// The accounting groups of one discount; without an id none, and nothing is asked.
SorguSonucu useIndirimMuhasebeGruplari(ui::Ctx& c, const std::optional<std::string>& indirimId);
// Ids of the products with the most lines, at most `adet`.
std::vector<std::string> useTopProductIds(ui::Ctx& c, int64_t adet = 12);
// Product id → the sale limit in force and what is left of it, from the
// local database only: it has no online twin.
std::map<std::string, SatisSiniri> useSatisSinirlari(ui::Ctx& c);
SorguSonucu useIptalSebepleri(ui::Ctx& c);
SorguSonucu useKatalogKayitlari(ui::Ctx& c);
SorguSonucu useMuhasebeGruplari(ui::Ctx& c);
SorguSonucu useVergiProfilleri(ui::Ctx& c);
// VAT rates by rate, then code; a profile's dated and undated rules by order.
SorguSonucu useVergiOranlari(ui::Ctx& c);
SorguSonucu useVergiKurallari(ui::Ctx& c);
// The accounting groups' production centres (grup_id, merkez_id, ikincil) and statistics tags.
SorguSonucu useGrupMerkezBaglari(ui::Ctx& c);
SorguSonucu useGrupIstatistik(ui::Ctx& c);
SorguSonucu useFiyatListeleri(ui::Ctx& c);
SorguSonucu useReceteler(ui::Ctx& c);
SorguSonucu useIstatistikKategorileri(ui::Ctx& c);
SorguSonucu useIstatistikDegerleri(ui::Ctx& c);
SorguSonucu useUrunIstatistik(ui::Ctx& c);

}  // namespace tabvela::data::katalog
