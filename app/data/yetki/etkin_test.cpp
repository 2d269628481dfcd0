/*
 * Runs the shared permission fixture through the real row readers and compares the answers with
 * its tables. For each case `oku` builds the member's row and group row, parses them, and hands
 * the result to posIzinleri or boIzinleri. Further tests check that the fixture is fully used,
 * what the till read reports besides keys, and inputs the fixture does not hold.
 */
#include "app/data/yetki/etkin.h"

#include <gtest/gtest.h>

#include "app/data/yetki/durumlar.h"

namespace tabvela::data::yetki {
namespace {

namespace d = yetki_durum;

// An absent fixture field becomes a default Deger, not empty text, so the readers meet a column
// without a value.
Deger secimli(const std::optional<std::string_view>& s) { return s ? Deger(std::string(*s)) : Deger(); }

// Names and values pair up by position, so both lists must keep the same order.
Satir satir(std::vector<std::string> kolonlar, std::vector<Deger> degerler) {
  return Satir(std::make_shared<const std::vector<std::string>>(std::move(kolonlar)), std::move(degerler));
}

// The stored rows of the shared fixture, read the way the permission reads
// read them: membership row → `uyeOku`, its group by id → `kullaniciGrubuDurum`.
struct Okunan {
  std::optional<Uye> uye;
  std::optional<KullaniciGrubu> grup;
};

// An id without a fixture row, such as "u-kayitsiz", comes back with both fields empty; callers
// turn that into null pointers.
Okunan oku(std::string_view uyeId) {
  Okunan o;
  for (const auto& u : d::UYELER) {
    if (u.id != uyeId) continue;
    o.uye = uyeOku(satir({"user_id", "rol", "grup_id", "yetkiler", "aktif"},
                         {std::string(u.id), secimli(u.rol), secimli(u.grup), secimli(u.yetkiler),
                          u.aktif ? Deger(int64_t{*u.aktif}) : Deger()}));
  }
  if (!o.uye) return o;
  // Stays null when no group matches: "u-grubu-kayip" points at "g-kayip", which the fixture
  // lacks, and so ends up without a group.
  const Satir* bulunan = nullptr;
  std::optional<Satir> g;
  for (const auto& gr : d::GRUPLAR) {
    if (!o.uye->grupId || gr.id != *o.uye->grupId) continue;
    // `g` is declared outside the loop because `bulunan` points into it and is read after the loop
    // ends. A deleted group is still handed over as a row; only its `deleted_at` value marks it,
    // which leaves the refusal to kullaniciGrubuDurum.
    g = satir({"id", "ad", "tip", "yetkiler", "bo_yetkiler", "deleted_at"},
              {std::string(gr.id), std::string(gr.id), std::string(gr.tip), secimli(gr.yetkiler),
               secimli(gr.boYetkiler), gr.silinmis ? Deger(std::string("2026-01-01T00:00:00Z")) : Deger()});
    bulunan = &*g;
  }
  // The read is passed as finished, so the answer must count as loaded even when no group is
  // found.
  auto durum = kullaniciGrubuDurum(o.uye->grupId, true, bulunan);
  EXPECT_TRUE(durum.yuklendi);
  o.grup = std::move(durum.grup);
  return o;
}

TEST(YetkiDurumlari, PosKeysOfTheSharedTable) {
  for (const auto& c : d::POS_DURUMLARI) {
    const auto o = oku(c.uye);
    const auto p = posIzinleri(o.uye ? &*o.uye : nullptr, o.grup ? &*o.grup : nullptr);
    // For example, "u-salon-istisna" with "ikram" expects false: the group's map sets it true, but
    // the personal override is met first.
    EXPECT_EQ(p.can(c.anahtar), c.izin) << c.uye << " / " << c.anahtar;
  }
}

TEST(YetkiDurumlari, PanelKeysOfTheSharedTable) {
  for (const auto& c : d::BO_DURUMLARI) {
    const auto o = oku(c.uye);
    const auto b = boIzinleri(o.uye ? &*o.uye : nullptr, o.grup ? &*o.grup : nullptr);
    EXPECT_EQ(b.canBo(c.anahtar), c.izin) << c.uye << " / " << c.anahtar;
  }
  for (const auto& c : d::BO_UYELIKLERI) {
    const auto o = oku(c.uye);
    EXPECT_EQ(boIzinleri(o.uye ? &*o.uye : nullptr, o.grup ? &*o.grup : nullptr).boUyesi(), c.boUyesi) << c.uye;
  }
}

TEST(YetkiDurumlari, EveryMemberIsAskedAndEveryGroupIsUsed) {
  // A fixture row no case reaches tests nothing; a case naming a typo'd member
  // would silently test the missing-row rule.
  for (const auto& u : d::UYELER) {
    // Only the two key tables count here; being listed in BO_UYELIKLERI alone does not make a
    // member asked.
    bool soruldu = false;
    for (const auto& c : d::POS_DURUMLARI) soruldu |= c.uye == u.id;
    for (const auto& c : d::BO_DURUMLARI) soruldu |= c.uye == u.id;
    EXPECT_TRUE(soruldu) << u.id;
  }
  for (const auto& c : d::POS_DURUMLARI)
    if (c.uye != "u-kayitsiz") EXPECT_TRUE(oku(c.uye).uye.has_value()) << c.uye;
  for (const auto& g : d::GRUPLAR) {
    bool kullanildi = false;
    // A member without a group compares unequal to every id, so it marks nothing as used.
    for (const auto& u : d::UYELER) kullanildi |= u.grup == g.id;
    EXPECT_TRUE(kullanildi) << g.id;
  }
}

TEST(PosIzinleri, WhatTheTillReadReports) {
  struct C {
    std::string_view uye;
    std::optional<std::string> rol, grupTip, uyeRolu;
    bool panelUyesi;
  };
  const C durumlar[] = {
      {"u-salon", "garson", "salon", "garson", false},
      {"u-yonetici", "yonetici", "yonetici", "yonetici", false},
      {"u-salon-kapali", std::nullopt, std::nullopt, "garson", false},  // shut out: no role, no group
      {"u-panel-rol", std::nullopt, std::nullopt, std::nullopt, true},
      {"u-grubu-silinmis", "garson", std::nullopt, "garson", false},
      {"u-sahip", "sahip", std::nullopt, "sahip", false},
      {"u-kayitsiz", std::nullopt, std::nullopt, std::nullopt, false},
  };
  for (const auto& c : durumlar) {
    const auto o = oku(c.uye);
    const Uye* u = o.uye ? &*o.uye : nullptr;
    const auto p = posIzinleri(u, o.grup ? &*o.grup : nullptr);
    EXPECT_EQ(p.rol, c.rol) << c.uye;
    EXPECT_EQ(p.grupTip, c.grupTip) << c.uye;
    EXPECT_EQ(p.panelUyesi, c.panelUyesi) << c.uye;
    // uyeRolu looks at the row's role and not at `aktif`, so "u-salon-kapali" still gives "garson"
    // here while `p.rol` above is none.
    EXPECT_EQ(uyeRolu(u), c.uyeRolu) << c.uye;
  }
}

// The limit is copied before the checks for a closed membership and needs no group, hence the null
// group. A row without the column leaves it unset, which differs from a limit of 0.
TEST(PosIzinleri, DiscountLimitComesFromTheRow) {
  const auto u = uyeOku(satir({"rol", "iskonto_limit_yuzde"}, {std::string("garson"), int64_t{15}}));
  EXPECT_EQ(posIzinleri(&u, nullptr).iskontoLimitYuzde, 15);
  const auto limitsiz = uyeOku(satir({"rol"}, {std::string("garson")}));
  EXPECT_EQ(posIzinleri(&limitsiz, nullptr).iskontoLimitYuzde, std::nullopt);
}

// The member has no group id, so the group passed beside it must not count, although its type
// would grant "odeme_al" to a real member such as "u-yonetici".
TEST(PosIzinleri, AGroupHandedInForAMemberWithoutOneGrantsNothing) {
  KullaniciGrubu yonetici{.id = "g", .ad = "g", .tip = "yonetici"};
  Uye u{.rol = "garson"};
  EXPECT_FALSE(posIzinleri(&u, &yonetici).can("odeme_al"));
  EXPECT_FALSE(boIzinleri(&u, &yonetici).boUyesi());
}

}  // namespace
}  // namespace tabvela::data::yetki
