#include "app/screens/tasima/hedefler.h"

#include <gtest/gtest.h>

namespace tabvela::screens::tasima {
namespace {

// Hall: 3, 12, 13; garden: 12; the bill b1 sits on hall 3, b2 on garden 12,
// b3 (a customer's, no table) and b4 (no name at all).
HedefKaynagi kat() {
  HedefKaynagi k;
  k.alanlar = {{"a1", "Salon"}, {"a2", "Bahçe"}};
  k.masalar = {{"m3", "Masa 3", "a1", 4}, {"m12", "Masa 12", "a1", 2}, {"m13", "Masa 13", "a1", 8},
               {"b12", "Bahçe 12", "a2", 6}};
  k.acik = {
      {"b1", "m3", "Ali", std::nullopt, "2026-03-01 10:00:00", "2026-03-01 10:30:00", 2, std::nullopt, 0, 10000, 1},
      {"b2", "b12", "Ece", std::nullopt, "2026-03-01 11:00:00", std::nullopt, 3, "yuzde", 10, 10000, 0},
      {"b3", std::nullopt, std::nullopt, " Zeynep ", "2026-03-01 09:00:00", std::nullopt, std::nullopt, "tutar", 2500,
       2000, 2},
      {"b4", std::nullopt, std::nullopt, std::nullopt, "2026-03-01 12:00:00", std::nullopt, std::nullopt, std::nullopt,
       0, 500, 0},
  };
  return k;
}

std::vector<std::string> idler(const std::vector<Hedef>& h) {
  std::vector<std::string> o;
  for (const auto& x : h) o.push_back(x.id);
  return o;
}

TEST(Hedefler, FreeTablesAndOtherOpenBillsAreBuiltFromTheFloor) {
  const auto k = kat();
  EXPECT_EQ(idler(bosMasaHedefleri(k)), (std::vector<std::string>{"m12", "m13"}));
  const auto acik = acikTabvelaHedefleri(k, "b1");
  // By name in Turkish order: "Bahçe 12" < "Hesap" < "Zeynep".
  ASSERT_EQ(idler(acik), (std::vector<std::string>{"b2", "b4", "b3"}));
  EXPECT_EQ(acik[0].ad, "Bahçe 12");
  EXPECT_EQ(acik[0].bolge, "Bahçe");
  EXPECT_EQ(acik[0].net, 9000);                       // 10 % off
  EXPECT_EQ(acik[0].sonHareketAt, acik[0].acildiAt);  // no line yet: the opening
  EXPECT_EQ(acik[1].ad, "Hesap");
  EXPECT_EQ(acik[2].ad, "Zeynep");
  EXPECT_EQ(acik[2].net, 0);  // a discount above the gross leaves nothing, never less
  // A channel bill is offered free tables only.
  EXPECT_EQ(idler(tasimaHedefleri(k, "b3", false)), (std::vector<std::string>{"m12", "m13"}));
  EXPECT_EQ(tasimaHedefleri(k, "b1", true).size(), 5u);
}

TEST(Hedefler, ListOrderStartsNewestFirstAndColumnsSortTheirWay) {
  struct D {
    std::vector<ListeKolonu> basilan;
    ListeSirasi sonuc;
  };
  using K = ListeKolonu;
  const D durumlar[] = {
      {{}, {K::Acilis, true}},
      {{K::Acilis}, {K::Acilis, false}},
      {{K::Tabvela}, {K::Tabvela, false}},
      {{K::Tutar}, {K::Tutar, true}},
      {{K::SonIslem, K::SonIslem}, {K::SonIslem, false}},
      {{K::Kisi, K::Garson}, {K::Garson, false}},
  };
  for (const auto& d : durumlar) {
    ListeSirasi s;
    for (auto k : d.basilan) s = siraDegistir(s, k);
    EXPECT_EQ(s, d.sonuc);
  }
  auto h = acikTabvelaHedefleri(kat(), "");
  hedefleriSirala(h, {});
  EXPECT_EQ(idler(h), (std::vector<std::string>{"b4", "b2", "b1", "b3"}));
  // Guests: ascending, the bills without a count last.
  hedefleriSirala(h, {K::Kisi, false});
  EXPECT_EQ(idler(h), (std::vector<std::string>{"b1", "b2", "b4", "b3"}));
  EXPECT_EQ(kolonEtiketi(K::Kisi, {K::Kisi, false}), "Kişi ↑");
  EXPECT_EQ(kolonEtiketi(K::Tutar, {K::Kisi, false}), "Tutar");
  EXPECT_EQ(gorunenKolonlar(859).size(), 3u);
  EXPECT_EQ(gorunenKolonlar(860).size(), 8u);
}

TEST(Hedefler, CellsShowMissingValuesAsADash) {
  const auto h = acikTabvelaHedefleri(kat(), "");
  const Hedef& ali = h[2];   // Masa 3
  const Hedef& hesap = h[1];  // no table
  ASSERT_EQ(ali.id, "b1");
  const int64_t simdi = 29'539'410;  // 2026-03-01 11:30 UTC in minutes
  EXPECT_EQ(hucreMetni(ali, ListeKolonu::Kisi, simdi), "2/4");
  EXPECT_EQ(hucreMetni(ali, ListeKolonu::Sira, simdi), "1.");
  EXPECT_EQ(hucreMetni(ali, ListeKolonu::SonIslem, simdi), "1 sa");
  EXPECT_EQ(hucreMetni(hesap, ListeKolonu::Kisi, simdi), "—");
  EXPECT_EQ(hucreMetni(hesap, ListeKolonu::Bolge, simdi), "—");
  EXPECT_EQ(hucreMetni(hesap, ListeKolonu::Sira, simdi), "—");
}

TEST(Hedefler, ListShowsOnlyOpenBillsWhenThereAreAnyAndSearchesNameOrArea) {
  const auto k = kat();
  const auto hepsi = tasimaHedefleri(k, "b1", true);
  EXPECT_EQ(listeHedefleri(hepsi, {}).size(), 3u);
  EXPECT_EQ(idler(listeHedefleri(hepsi, {.arama = "BAHÇE"})), (std::vector<std::string>{"b2"}));
  EXPECT_EQ(idler(listeHedefleri(hepsi, {.arama = "zey"})), (std::vector<std::string>{"b3"}));
  EXPECT_EQ(idler(listeHedefleri(hepsi, {.bolge = std::string("Bahçe")})), (std::vector<std::string>{"b2"}));
  // Free tables only: they are listed.
  EXPECT_EQ(listeHedefleri(bosMasaHedefleri(k), {}).size(), 2u);
  auto paketli = hepsi;
  paketli.back().kanal = "paket";
  EXPECT_EQ(listeHedefleri(paketli, {.paket = true}).size(), 1u);
  EXPECT_EQ(listeHedefleri(paketli, {}).size(), 2u);
}

TEST(Hedefler, GridAreasFollowTheFloorWithUnknownOnesLast) {
  std::vector<Hedef> h(4);
  h[0].bolge = "Teras";
  h[1].bolge = "Bahçe";
  h[2].bolge = "Çatı";
  h[3].bolge = "Salon";
  EXPECT_EQ(izgaraAlanlari(h, kat().alanlar), (std::vector<std::string>{"Salon", "Bahçe", "Çatı", "Teras"}));
}

TEST(Hedefler, NumberViewMatchesTheLastNumber) {
  const auto h = tasimaHedefleri(kat(), "b1", true);
  struct D {
    const char* yazilan;
    std::optional<std::string> alan;
    const char* hedef;
    const char* mesaj;
  };
  const D durumlar[] = {
      {"3", std::nullopt, "", "“3” numaralı masa/hesap bulunamadı."},  // 13 does not match 3; m3 is this bill's
      {"13", std::nullopt, "m13", ""},
      {"12", std::nullopt, "",
       "“12” birden çok masayla eşleşiyor (Masa 12 · Bahçe 12) — “Masalara göz at” ile seç."},
      {"12", std::string("Bahçe"), "b2", ""},
      {"", std::nullopt, "", ""},
  };
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.yazilan);
    const auto e = numaraylaHedef(h, d.yazilan, d.alan, false);
    EXPECT_EQ(e.hedef ? e.hedef->id : "", d.hedef);
    EXPECT_EQ(e.mesaj, d.mesaj);
  }
}

TEST(Hedefler, KeypadShortcutMovesMergesOrExplains) {
  const auto k = kat();
  struct D {
    const char* ne;
    const char* tab;
    bool masa;
    const char* yazilan;
    std::optional<std::string> alan;
    KisayolSonucu sonuc;
    const char* hedef;
    bool liste;
  };
  const D durumlar[] = {
      {"12 in two areas, the current one decides", "b1", true, "12", std::string("a1"), KisayolSonucu::Tasi, "m12",
       false},
      {"12 with no area to narrow", "b3", false, "12", std::nullopt, KisayolSonucu::BirdenCok, "", true},
      {"occupied, a table bill merges", "b1", true, "12", std::string("a2"), KisayolSonucu::Birlestir, "b2", false},
      {"occupied, a channel bill is told", "b3", false, "12", std::string("a2"), KisayolSonucu::MasaDolu, "", false},
      {"its own table", "b1", true, "3", std::string("a1"), KisayolSonucu::MasaDolu, "", false},
      {"no such number", "b1", true, "44", std::nullopt, KisayolSonucu::Bulunamadi, "", true},
      {"no digits: the grid", "b1", true, "", std::nullopt, KisayolSonucu::Secici, "", false},
  };
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.ne);
    const auto r = masaKisayolu(k, d.yazilan, d.tab, d.alan, d.masa);
    EXPECT_EQ(r.sonuc, d.sonuc);
    EXPECT_EQ(r.hedef ? r.hedef->id : "", d.hedef);
    EXPECT_EQ(r.listeGorunumu, d.liste);
  }
  EXPECT_EQ(masaKisayolu(k, "44", "b1", std::nullopt, true).mesaj,
            "\"44\" numaralı masa yok. Listeden seçebilirsin.");
  EXPECT_EQ(masaKisayolu(k, "12", "b3", std::string("a2"), false).mesaj,
            "Bahçe 12 masasında açık bir tabvela var. Boş bir masa seçin.");
}

TEST(Hedefler, ConfirmationsAndTheTakenTableError) {
  EXPECT_EQ(tasimaOnayi(true, "Bar · Can", "Masa 4").mesaj,
            "Bar · Can Masa 4 masasına alınsın mı? Tabvela masa servisine geçer.");
  EXPECT_EQ(tasimaOnayi(false, "Masa 3", "Masa 4").mesaj, "Masa 3 → Masa 4 taşınsın mı?");
  EXPECT_EQ(birlestirmeOnayi("Masa 3", 12050, "Masa 4", false).mesaj,
            "Masa 3 hesabı (120,50 ₺) Masa 4 tabvelasına aktarılsın mı? Masa 3 boşalır.");
  EXPECT_NE(birlestirmeOnayi("Masa 3", 0, "Masa 4", true).mesaj.find("\n\nDikkat: Masa 3 tabvelasındaki indirim düşer."),
            std::string::npos);
  EXPECT_TRUE(masaDoluHatasi("23505", ""));
  EXPECT_TRUE(masaDoluHatasi("P0001", "duplicate key value violates unique constraint \"tabs_tek_acik_masa\""));
  EXPECT_FALSE(masaDoluHatasi("P0001", "Tabvela bulunamadı."));
}

}  // namespace
}  // namespace tabvela::screens::tasima
