#include "app/screens/adisyon/satir_kurallari.h"

#include <gtest/gtest.h>

#include "app/screens/adisyon/test_kalemleri.h"

namespace tabvela::screens::adisyon {
namespace {

using test::duz;

const GorunumSatiri& tek(const std::vector<GorunumSatiri>& v) {
  EXPECT_EQ(v.size(), 1u);
  return v.front();
}

TEST(SatirKurallari, WhoMayRemoveARow) {
  const std::string simdi = "2026-01-01 12:00:00";
  struct Durum {
    const char* ad;
    std::vector<data::adisyon::TabKalemi> kalemler;
    bool kapili;
    bool geriAl, iptal;
    bool izin;
  };
  const Durum durumlar[] = {
      {"gate, unsent: take-back suffices", {duz("a", "Çay", 3000)}, true, true, false, true},
      {"gate, sent though still 'yeni': take-back refused", {duz("a", "Çay", 3000, {{"gonderildi_at", simdi}})},
       true, true, false, false},
      {"no gate, sent at once but 'yeni': take-back suffices", {duz("a", "Çay", 3000, {{"gonderildi_at", simdi}})},
       false, true, false, true},
      {"no gate, kitchen started: take-back refused",
       {duz("a", "Çay", 3000, {{"gonderildi_at", simdi}, {"durum", "hazirlaniyor"}})}, false, true, false, false},
      // Without the kitchen display new lines start delivered: in production at once.
      {"no gate, no kitchen display ('teslim'): take-back refused", {duz("a", "Çay", 3000, {{"durum", "teslim"}})},
       false, true, false, false},
      {"no gate, 'teslim': cancel allowed", {duz("a", "Çay", 3000, {{"durum", "teslim"}})}, false, false, true, true},
      {"neither key on an unsent row", {duz("a", "Çay", 3000)}, true, false, false, false},
  };
  for (const auto& d : durumlar) {
    const auto& s = tek(gorunumSatirlari(d.kalemler));
    EXPECT_EQ(iptalEdebilir(gonderilmemis(s, d.kapili), d.geriAl, d.iptal), d.izin) << d.ad;
  }
}

TEST(SatirKurallari, LabelsAndTheLinesOfOneUnit) {
  const auto plain = gorunumSatirlari({duz("a", "Çay", 3000), duz("b", "Çay", 3000)});
  const auto& s = tek(plain);
  EXPECT_EQ(tumSatirIptalEtiketi(s, true), "2 adedin hepsini kaldır");
  EXPECT_EQ(tumSatirIptalEtiketi(s, false), "Satırı iptal et (2 adet)");
  EXPECT_EQ(iptalBasligi(s, false), "Satır iptal");
  EXPECT_EQ(iptalBasligi(s, true), "Kalem iptal");
  EXPECT_EQ(birimKalemleri(s), std::vector<std::string>{"b"});
  const auto one = gorunumSatirlari({duz("a", "Çay", 3000)});
  EXPECT_EQ(tumSatirIptalEtiketi(tek(one), true), "Tabveladan kaldır");
  EXPECT_EQ(tumSatirIptalEtiketi(tek(one), false), "Satırı iptal et");
  // An option row: its last unit with that unit's option rows.
  const auto secenekli = gorunumSatirlari({duz("u1", "Tost", 9000), duz("o1", "Kaşar", 1000, {{"modifier_parent_id", "u1"}}),
                                           duz("u2", "Tost", 9000), duz("o2", "Kaşar", 1000, {{"modifier_parent_id", "u2"}})});
  EXPECT_EQ(birimKalemleri(tek(secenekli)), (std::vector<std::string>{"u2", "o2"}));
  EXPECT_EQ(sonBirimler(tek(secenekli), 1), (std::vector<std::string>{"u2", "o2"}));
  EXPECT_EQ(satirBrutu(tek(secenekli)), 20000);
}

TEST(SatirKurallari, LinesADiscountReaches) {
  const std::vector<data::adisyon::TabKalemi> kalemler = {
      duz("a", "Çay", 3000),
      duz("b", "Şarap", 40000),                              // closed to discounts
      duz("c", "Su", 1000, {{"ikram", int64_t{1}}}),         // complimentary
      duz("d", "Tost", 9000),
      duz("e", "Kaşar", 1000, {{"modifier_parent_id", "d"}}),  // option row
      duz("h", "Menü", 0, {{"combo_ad", "Menü"}}),             // combo head
      duz("p", "Burger", 15000, {{"combo_parent_id", "h"}, {"combo_ad", "Menü"}}),
  };
  const UrunKuraliBul urun = [](const std::optional<std::string>& id) {
    UrunKurali k;
    if (id == "Şarap") k.indirimEdilebilir = false;
    k.muhasebeGrupId = id == "Çay" || id == "Su" ? "icecek" : "yemek";
    return k;
  };
  auto idler = [](const UygunKalemler& u) {
    std::vector<std::string> v;
    for (const auto& k : u.kalemler) v.push_back(k.id);
    return v;
  };
  const auto hepsi = indirimeUygun(kalemler, {}, urun, std::nullopt);
  EXPECT_EQ(idler(hepsi), (std::vector<std::string>{"a", "d", "p"}));
  EXPECT_EQ(hepsi.toplam, 27000);
  EXPECT_EQ(hepsi.kapali, 1);
  const auto icecek = indirimeUygun(kalemler, {}, urun, std::set<std::string>{"icecek"});
  EXPECT_EQ(idler(icecek), std::vector<std::string>{"a"});
  // A scope with no line of its groups: nothing to apply to, before any value is asked.
  EXPECT_TRUE(indirimeUygun(kalemler, {}, urun, std::set<std::string>{"tatli"}).kalemler.empty());
  // A combo part follows its combo's permission.
  const UrunKuraliBul menuKapali = [&](const std::optional<std::string>& id) {
    UrunKurali k = urun(id);
    if (id == "Menü") k.indirimEdilebilir = false;
    return k;
  };
  EXPECT_EQ(idler(indirimeUygun(kalemler, {"p", "a"}, menuKapali, std::nullopt)), std::vector<std::string>{"a"});
}

}  // namespace
}  // namespace tabvela::screens::adisyon
