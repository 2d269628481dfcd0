/*
 * Checks the menu choice at fixed local times against one shared set of events, menus, snapshots
 * and draft screens. Each table row names a profile, its own menu and a moment, and expects both
 * the source drawn from and the menu id. The rows differ only in those inputs, so a change to the
 * shared data can shift several cases at once.
 */
#include "app/data/menu/gecerli_menu.h"

#include <gtest/gtest.h>

#include "app/base/tarih.h"

namespace tabvela::data::menu {
namespace {

using base::yerelZaman;

// 2026-08-01 is a Saturday. The default profile runs "ana" (published); the
// bar's profile has no menu of its own.
TEST(GecerliMenu, TheMenuInForceForThisDevicesProfileAtAMoment) {
  const std::vector<ZamanliOlay> olaylar = {
      // The default profile's weekend nights, crossing midnight; drawn from its draft.
      {.id = "o1", .ad = "Gece", .menuId = "gece", .baslangicTarih = "2026-08-01", .baslangicSaat = "22:00:00",
       .bitisSaat = "02:00:00", .gunler = "haftasonu"},
      // The bar's lunch every day, and an all-day weekday event on a menu that was switched off.
      {.id = "o2", .ad = "Öğle", .menuId = "ogle", .baslangicTarih = "2026-01-01", .baslangicSaat = "11:00:00",
       .bitisSaat = "15:00:00", .yapilandirmaId = "bar"},
      {.id = "o3", .ad = "Hafta içi", .menuId = "pasif", .baslangicTarih = "2026-01-01", .tumGun = true,
       .gunler = "haftaici", .yapilandirmaId = "bar"},
      // An event that is off never switches anything.
      {.id = "o4", .ad = "Kapalı", .menuId = "ogle", .baslangicTarih = "2026-01-01", .tumGun = true, .aktif = false},
  };
  // "pasif" is switched off although it has a snapshot, and "bos" is active with neither snapshot
  // nor screens. "silinmis", used below, is left out on purpose to stand for a deleted menu.
  const std::vector<MenuKaydi> menuler = {{"ana", true}, {"gece", true}, {"ogle", true}, {"pasif", false}, {"bos", true}};
  const std::map<std::string, std::string> yayinlar = {
      {"ana", R"({"ekranlar":[{"id":"a1","ad":"Ana"}]})"},
      {"ogle", R"({"ekranlar":[{"id":"g1","ad":"Öğle"}]})"},
      {"gece", R"({"ekranlar":[]})"},  // published empty: its draft rows are drawn
      {"pasif", R"({"ekranlar":[{"id":"p1"}]})"},
  };
  // The only draft screen belongs to "gece", so a Taslak result can come from that menu alone.
  const std::vector<MenuEkrani> ekranlar = {{.id = "t1", .menuId = "gece", .ad = "Gece taslağı"}};
  const std::vector<MenuButonu> butonlar;
  // The flag marks the default profile, which takes the events that carry no yapilandirmaId, such
  // as o1; the bar takes those marked "bar".
  const ProfilKimligi varsayilan{"ana-profil", true}, bar{"bar", false};
  struct D {
    const char* ne;
    ProfilKimligi profil;
    std::optional<std::string> profilMenu;
    base::ZamanMs an;
    MenuKaynagi kaynak;
    const char* menu;
  };
  // 3 August is a Monday. At 01:30 the night that began on Sunday at 22:00 still runs, and at
  // 02:00 it is over, so the end time is exclusive. For the bar at 12:00 both o2 (11:00 to 15:00)
  // and the all-day o3 apply and o2 wins; at 10:00 only o3 applies, and its inactive menu leads to
  // the categories even though the profile has "ana".
  const D durumlar[] = {
      {"no event: the profile's menu, published", varsayilan, "ana", yerelZaman(2026, 8, 3, 12, 0), MenuKaynagi::Yayin, "ana"},
      {"Saturday 23:30: the night event's menu, from its draft", varsayilan, "ana", yerelZaman(2026, 8, 1, 23, 30),
       MenuKaynagi::Taslak, "gece"},
      {"Monday 01:30 still belongs to Sunday night", varsayilan, "ana", yerelZaman(2026, 8, 3, 1, 30),
       MenuKaynagi::Taslak, "gece"},
      {"Monday 02:00: the night has ended", varsayilan, "ana", yerelZaman(2026, 8, 3, 2, 0), MenuKaynagi::Yayin, "ana"},
      {"Friday 23:30 is no weekend night", varsayilan, "ana", yerelZaman(2026, 8, 7, 23, 30), MenuKaynagi::Yayin, "ana"},
      {"Saturday 01:00 of the first day belongs to Friday, before the event", varsayilan, "ana",
       yerelZaman(2026, 8, 1, 1, 0), MenuKaynagi::Yayin, "ana"},
      {"an event without a profile is the default profile's only", bar, std::nullopt, yerelZaman(2026, 8, 1, 23, 30),
       MenuKaynagi::Kategori, ""},
      {"another profile's event leaves the default profile alone", varsayilan, "ana", yerelZaman(2026, 8, 3, 12, 0),
       MenuKaynagi::Yayin, "ana"},
      {"the bar at Monday noon: the timed event beats the all-day one", bar, std::nullopt,
       yerelZaman(2026, 8, 3, 12, 0), MenuKaynagi::Yayin, "ogle"},
      {"the bar at Monday 10:00: an event on an inactive menu gives the categories, not the profile's menu", bar,
       "ana", yerelZaman(2026, 8, 3, 10, 0), MenuKaynagi::Kategori, ""},
      {"the bar on Saturday morning: no event and no menu of its own", bar, std::nullopt,
       yerelZaman(2026, 8, 1, 10, 0), MenuKaynagi::Kategori, ""},
      {"a profile menu never published and without screens", varsayilan, "bos", yerelZaman(2026, 8, 3, 12, 0),
       MenuKaynagi::Kategori, ""},
      {"a profile menu that was deleted", varsayilan, "silinmis", yerelZaman(2026, 8, 3, 12, 0), MenuKaynagi::Kategori,
       ""},
  };
  for (const auto& d : durumlar) {
    // The input borrows the shared lists, which outlive the loop; only the profile and its menu
    // change from row to row.
    const CihazMenuGirdisi g{.olaylar = olaylar, .profil = d.profil, .profilMenuId = d.profilMenu, .menuler = menuler,
                             .yayinlar = yayinlar, .ekranlar = ekranlar, .butonlar = butonlar};
    const GecerliMenu m = cihazinMenusu(g, d.an);
    EXPECT_EQ(m.kaynak, d.kaynak) << d.ne;
    // When the categories are drawn the menu id is expected to be empty, not that of the rejected
    // menu.
    EXPECT_EQ(m.menuId, d.menu) << d.ne;
  }
}

}  // namespace
}  // namespace tabvela::data::menu
