/*
 * Table-driven checks of the decisions made while the app starts: what to do on a route change,
 * what to draw in place of the frame, how long a closed business can still be restored, and which
 * screen comes first. Almost all of them call a plain function with a filled-in state and compare
 * the returned value, so no router, backend or clock is set up. The exception is the deep link, an
 * object that changes as it is asked, so its calls have to stay in the written order.
 */
#include "app/screens/baslangic/kapi.h"

#include <gtest/gtest.h>

namespace tabvela::screens::baslangic {
namespace {

// Signed out, a path off the public list asks for both the redirect and the sync disconnect.
// Signed in, every row asks for a sync connect, and only /login redirects as well. /t/5 stays
// where it is in both states, but connects once there is a session.
TEST(RotaKapisi, ActionsOnEveryRouteChange) {
  struct D {
    bool yukleniyor, oturum;
    std::string_view yol;
    // An empty {} means no redirect and neither sync flag.
    KapiEylemi beklenen;
  };
  const D durumlar[] = {
      {true, false, "/kasa-cekmecesi", {}},  // still reading the stored session: nothing yet
      {false, false, "/kasa-cekmecesi", {.yonlendir = "/login", .senkronKes = true}},
      {false, false, "/", {.yonlendir = "/login", .senkronKes = true}},
      {false, false, "/login", {}},
      {false, false, "/sifre-yenile", {}},
      {false, false, "/m/abc", {}},
      {false, false, "/k/1", {}},
      {false, false, "/t/5", {}},
      {false, false, "/yasal/gizlilik", {}},
      {false, false, "/masalar", {.yonlendir = "/login", .senkronKes = true}},
      {false, false, "/mesai", {.yonlendir = "/login", .senkronKes = true}},  // "m" only as a whole segment
      {false, false, "/tum-raporlar", {.yonlendir = "/login", .senkronKes = true}},
      {false, true, "/login", {.yonlendir = "/", .senkronBaglan = true}},
      {false, true, "/masalar", {.senkronBaglan = true}},
      {false, true, "/t/5", {.senkronBaglan = true}},
  };
  for (const auto& d : durumlar)
    EXPECT_EQ(kapiEylemi(d.yukleniyor, d.oturum, d.yol), d.beklenen) << d.yol << " oturum=" << d.oturum;
}

TEST(RotaKapisi, WhatItRendersInPlaceOfTheFrame) {
  using G = KapiGorunumu;
  struct D {
    const char* ad;
    KapiDurumu d;
    G beklenen;
    // True when the backend should be asked about a deactivated membership. It is expected for a
    // ready business state without a business, and it stays true after a positive answer, so the
    // question does not switch itself off.
    bool pasifSor;
  };
  // Positional rows fill the state in this order: session loading, signed in, path, business state
  // ready, has a business, deactivated, closed. Values left off the end keep their defaults. A
  // public path wins over everything after it, and having a business wins over a deactivated
  // answer.
  const D durumlar[] = {
      {"public page", {.oturumYukleniyor = false, .yol = "/login"}, G::yalin, false},
      {"public while signed in", {false, true, "/yasal/gizlilik", true, true}, G::yalin, false},
      {"session loading", {.oturumYukleniyor = true, .yol = "/masalar"}, G::gosterge, false},
      {"business not ready", {false, true, "/masalar", false, false}, G::gosterge, false},
      {"no business, not passive", {false, true, "/masalar", true, false, false}, G::cerceve, true},
      {"no business, deactivated", {false, true, "/masalar", true, false, true}, G::pasif, true},
      {"a business, stale passive answer", {false, true, "/masalar", true, true, true}, G::cerceve, false},
      {"closed business", {false, true, "/masalar", true, true, false, true}, G::kapali, false},
      {"open business", {false, true, "/", true, true}, G::cerceve, false},
  };
  for (const auto& d : durumlar) {
    EXPECT_EQ(kapiGorunumu(d.d), d.beklenen) << d.ad;
    EXPECT_EQ(pasifSorulur(d.d), d.pasifSor) << d.ad;
  }
}

// Days left are 30 days minus the elapsed time, rounded up and never below zero. After 29 days and
// one hour 23 hours remain, which counts as 1; at exactly 30 days it is 0. A clock one day behind
// the closing time gives 31, so there is no upper limit.
TEST(KapaliIsletme, DaysLeftToUndo) {
  constexpr int64_t SAAT = 3'600'000, GUN = 24 * SAAT;
  const int64_t t0 = 1'760'000'000'000;
  struct D {
    // gecen is the milliseconds since closing, gun the expected days left.
    int64_t gecen, gun;
  };
  const D durumlar[] = {{0, 30}, {1, 30}, {GUN, 29}, {29 * GUN + SAAT, 1}, {30 * GUN - 1, 1},
                        {30 * GUN, 0}, {45 * GUN, 0}, {-GUN, 31}};
  for (const auto& d : durumlar) EXPECT_EQ(kalanGun(t0, t0 + d.gecen), d.gun) << d.gecen;
}

TEST(DerinLink, OfferedUntilReachedOnceAndNeverForTheShellPages) {
  // A shell page stays a shell page with a query string attached, so none of these leaves a link
  // to offer.
  for (const char* yok : {"/", "/index.html", "/app.html", "/login", "/login?x=1", "/?a=b"})
    EXPECT_EQ(DerinLink(yok).al("/"), std::nullopt) << yok;

  // One object goes through all four calls. Asking from another path leaves the link pending, and
  // asking from the link's own path, query included, uses it up for good.
  DerinLink d("/kasa-cekmecesi?sekme=2");
  EXPECT_EQ(d.al("/"), "/kasa-cekmecesi?sekme=2");
  EXPECT_EQ(d.al("/login"), "/kasa-cekmecesi?sekme=2") << "still pending after the sign-in detour";
  EXPECT_EQ(d.al("/kasa-cekmecesi?sekme=2"), std::nullopt);
  EXPECT_EQ(d.al("/"), std::nullopt) << "consumed once per page load";
}

TEST(BaslangicEkrani, FirstScreenOrder) {
  using T = BaslangicKarari::Tur;
  // Waiting is expressed as the indicator with an empty path.
  const BaslangicKarari BEKLE{T::gosterge, {}};
  auto git = [](std::string y) { return BaslangicKarari{T::git, std::move(y)}; };
  // A waiter of a ready business with the default start screen.
  const BaslangicDurumu G{.rol = "garson", .aktifIsletmeVar = true, .izinlerHazir = true, .girisEkraniHazir = true};
  // Copies the ready waiter state and applies one row's change to it, so a row shows only what
  // differs from G and no row affects another.
  auto ile = [&G](auto f) {
    BaslangicDurumu d = G;
    f(d);
    return d;
  };
  struct D {
    const char* ad;
    BaslangicDurumu d;
    BaslangicKarari beklenen;
  };
  // Several rows set two conditions to fix which wins: the deep link beats the kitchen role, and
  // an owner in a time-clock group still goes to /satis. An unknown role waits at 799 ms and is
  // decided at 800. The panel build sends an owner to /panel even before the start screen is read,
  // while a waiter there still follows the profile.
  const D durumlar[] = {
      {"session loading", ile([](auto& d) { d.oturumYukleniyor = true; }), BEKLE},
      {"signed out", ile([](auto& d) { d.oturumVar = false; }), git("/login")},
      {"deep link first", ile([](auto& d) { d.derinLink = "/kasa-cekmecesi"; d.rol = "mutfak"; }),
       git("/kasa-cekmecesi")},
      {"role unknown, 799 ms", ile([](auto& d) { d.rol.reset(); d.gecenMs = 799; }), BEKLE},
      {"role unknown after 800 ms, offline", ile([](auto& d) { d.rol.reset(); d.gecenMs = 800; d.aktifIsletmeVar = false; }),
       git("/masalar")},
      {"no role, permissions loading", ile([](auto& d) { d.rol.reset(); d.gecenMs = 900; d.izinlerHazir = false; }),
       BEKLE},
      {"panel-only member on the till", ile([](auto& d) { d.rol.reset(); d.gecenMs = 900; d.panelUyesi = true; }),
       {T::panelUyarisi, {}}},
      {"panel-only member in the panel build",
       ile([](auto& d) { d.rol.reset(); d.gecenMs = 900; d.panelUyesi = true; d.boUyesi = true; d.panelHedefi = true; }),
       git("/panel")},
      {"time-clock member", ile([](auto& d) { d.grupTip = "mesai"; }), git("/mesai")},
      {"owner in a time-clock group", ile([](auto& d) { d.grupTip = "mesai"; d.rol = "sahip"; }), git("/satis")},
      {"time-clock group before permissions", ile([](auto& d) { d.grupTip = "mesai"; d.izinlerHazir = false; }),
       git("/satis")},
      {"kitchen", ile([](auto& d) { d.rol = "mutfak"; }), git("/kds")},
      {"start screen not read yet", ile([](auto& d) { d.girisEkraniHazir = false; }), BEKLE},
      {"profile start screen", ile([](auto& d) { d.girisEkraniYolu = "/siparisler"; }), git("/siparisler")},
      {"default start screen", G, git("/satis")},
      {"panel build owner", ile([](auto& d) { d.panelHedefi = true; d.rol = "sahip"; d.girisEkraniHazir = false; }),
       git("/panel")},
      {"panel build manager", ile([](auto& d) { d.panelHedefi = true; d.rol = "yonetici"; }), git("/panel")},
      {"panel build waiter", ile([](auto& d) { d.panelHedefi = true; d.girisEkraniYolu = "/masalar"; }),
       git("/masalar")},
  };
  for (const auto& d : durumlar) EXPECT_EQ(baslangicKarari(d.d), d.beklenen) << d.ad;
}

}  // namespace
}  // namespace tabvela::screens::baslangic
