#include "app/data/mutfak/kds_pano.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/base/tarih.h"

namespace tabvela::data::mutfak {
namespace {

const base::ZamanMs SIMDI = *base::utcMetinDate("2026-12-16 12:00:00");

KdsKalemi kalem(const char* id, const char* tab, const char* ad, const char* durum = "yeni",
                const char* gonderildi = "2026-12-16 11:55:00") {
  KdsKalemi k;
  k.id = id;
  k.tabId = tab;
  k.tip = "masa";
  k.urunAd = ad;
  k.durum = durum;
  k.masaAd = std::string("Masa ") + tab;
  k.gonderildiAt = gonderildi;
  k.updatedAt = gonderildi;
  return k;
}

std::vector<std::string> tablar(const KdsPanosu& p) {
  std::vector<std::string> o;
  for (const auto& b : p.biletler) o.push_back(b.tabId);
  return o;
}

// The merged lines of a one-ticket, one-block board: ids, name, quantity.
std::vector<std::string> satirlar(const KdsPanosu& p) {
  std::vector<std::string> o;
  for (const auto& b : p.biletler)
    for (const auto& bl : b.bloklar)
      for (const auto& s : bl.satirlar) {
        std::string x;
        for (const auto& id : s.idler) x += id;
        o.push_back(x + ":" + s.ad);
      }
  return o;
}

TEST(KdsPanosu, MergesEqualLinesOnlyWhenEverythingShownIsEqual) {
  struct Vaka {
    const char* ne;
    std::function<void(KdsKalemi&)> ikinci;  // changes the second of two equal "Köfte"
    std::vector<std::string> beklenen;
  } vakalar[] = {
      {"equal", [](KdsKalemi&) {}, {"12:Köfte"}},
      {"choices in another order", [](KdsKalemi& k) { std::swap(k.secimler[0], k.secimler[1]); }, {"12:Köfte"}},
      {"another note", [](KdsKalemi& k) { k.not_ = "az pişmiş"; }, {"1:Köfte", "2:Köfte"}},
      {"another state", [](KdsKalemi& k) { k.durum = "hazir"; }, {"1:Köfte", "2:Köfte"}},
      {"another choice", [](KdsKalemi& k) { k.secimler[0].secenek = "Acılı"; }, {"1:Köfte", "2:Köfte"}},
      {"merge flag off", [](KdsKalemi& k) { k.uretimTekSatir = false; }, {"1:Köfte", "2:Köfte"}},
      {"a combo part", [](KdsKalemi& k) { k.comboParentId = "9"; }, {"1:Köfte", "2:Köfte"}},
      {"a discount printed on tickets",
       [](KdsKalemi& k) { k.iskontoKurus = 500, k.iskontoIndirimId = "personel"; },
       {"1:Köfte", "2:Köfte"}},
      {"a discount of 0 names nothing", [](KdsKalemi& k) { k.iskontoIndirimId = "personel"; }, {"12:Köfte"}},
      {"the same production name",
       [](KdsKalemi& k) { k.urunAd = "Köfte porsiyon", k.uretimAd = " Köfte "; },
       {"12:Köfte"}},
  };
  for (const auto& v : vakalar) {
    KdsGirdisi g;
    g.simdi = SIMDI;
    g.indirimAdlari = {{"personel", "Personel"}};
    for (const char* id : {"1", "2"}) {
      auto k = kalem(id, "A", "Köfte");
      k.secimler = {{"Pişme", "Orta"}, {"Sos", "Acısız"}};
      g.aktif.push_back(k);
    }
    v.ikinci(g.aktif[1]);
    EXPECT_EQ(satirlar(kdsPanosu(g)), v.beklenen) << v.ne;
  }
}

TEST(KdsPanosu, CourseBlocksFireAndWait) {
  KdsGirdisi g;
  g.simdi = SIMDI;
  auto corba = kalem("1", "A", "Çorba", "hazirlaniyor", "2026-12-16 11:30:00");
  corba.servisSira = 1;
  corba.hazirlaAt = "2026-12-16 11:50:00";
  corba.basladiAt = "2026-12-16 11:52:00";
  auto kebap = kalem("2", "A", "Kebap", "yeni", "2026-12-16 11:55:00");
  kebap.servisSira = 2;
  auto tatli = kalem("3", "B", "Tatlı", "yeni", "2026-12-16 11:58:00");
  tatli.servisSira = 3;
  g.aktif = {corba, kebap, tatli};
  g.devam = {{"A", "Pilav", 1, 2, std::nullopt, std::string("mutfak"), std::nullopt}};
  g.notlar = {{"n1", "A", "kurs", "Sıcak gelsin", 0, 2},
              {"n2", "A", "koltuk", "Alerjik", 2, 0},
              {"n3", "A", "tab", "Acele", 0, 0}};

  // Courses off: one block 0, always fired; the course note goes with the bill's.
  auto p = kdsPanosu(g);
  ASSERT_EQ(p.biletler.size(), 2u);
  const auto& a = p.biletler[0];
  ASSERT_EQ(a.tabId, "A");
  ASSERT_EQ(a.bloklar.size(), 1u);
  EXPECT_EQ(a.bloklar[0].sira, 0);
  EXPECT_TRUE(a.bloklar[0].ateslendi);
  EXPECT_FALSE(a.kursBekliyor);
  EXPECT_EQ(a.notlar, (std::vector<std::string>{"Sıcak gelsin", "K2 · Alerjik", "Acele"}));
  EXPECT_EQ(a.maxDk, 10);  // from the first course's fire time, not its send
  EXPECT_EQ(p.sayac.beklemede, 0);

  // Courses on: blocks by number; only a block whose every line was fired is.
  g.siraKullan = true;
  p = kdsPanosu(g);
  ASSERT_EQ(tablar(p), (std::vector<std::string>{"A", "B"}));
  const auto& b = p.biletler[0];
  ASSERT_EQ(b.bloklar.size(), 2u);
  EXPECT_EQ(b.bloklar[0].sira, 1);
  EXPECT_TRUE(b.bloklar[0].ateslendi);
  EXPECT_EQ(b.bloklar[0].basladi, base::utcMetinDate("2026-12-16 11:52:00"));
  EXPECT_FALSE(b.bloklar[1].ateslendi);
  EXPECT_EQ(b.bloklar[1].notlar, (std::vector<std::string>{"Sıcak gelsin"}));
  EXPECT_EQ(b.bloklar[1].devam, (std::vector<std::string>{"2 Pilav (devam)"}));
  EXPECT_EQ(b.notlar, (std::vector<std::string>{"K2 · Alerjik", "Acele"}));
  EXPECT_FALSE(b.kursBekliyor);
  EXPECT_TRUE(p.biletler[1].kursBekliyor);  // its only course is not fired
  EXPECT_EQ(p.sayac.beklemede, 1);
  EXPECT_EQ(p.sayac.hazirlaniyor, 1);

  // The state filters: a ticket waiting for its course shows only under "Beklemede".
  for (auto [durum, beklenen] : std::initializer_list<std::pair<const char*, std::vector<std::string>>>{
           {"hepsi", {"A", "B"}}, {"beklemede", {"B"}}, {"yeni", {}}, {"hazirlaniyor", {"A"}}, {"hazir", {}}}) {
    g.durum = durum;
    EXPECT_EQ(tablar(kdsPanosu(g)), beklenen) << durum;
  }
}

TEST(KdsPanosu, OptionRowsFoldIntoTheirParentOnlyAtTheSameCentre) {
  struct Vaka {
    const char* ne;
    std::optional<std::string> ebeveyn, ebeveynMerkez;
    bool teslimde;  // the parent was delivered already
    std::vector<std::string> beklenen;
  } vakalar[] = {
      {"same centre", "1", std::nullopt, false, {"1:Burger"}},
      {"parent delivered", "1", std::nullopt, true, {}},
      {"other centre", "1", std::string("bar"), false, {"1:Burger", "2:Ekstra peynir"}},
      {"parent not sent", "x", std::nullopt, false, {"1:Burger", "2:Ekstra peynir"}},
  };
  for (const auto& v : vakalar) {
    KdsGirdisi g;
    g.simdi = SIMDI;
    auto burger = kalem("1", "A", "Burger");
    burger.merkezId = v.ebeveynMerkez;
    auto peynir = kalem("2", "A", "Ekstra peynir");
    peynir.modifierParentId = v.ebeveyn;
    (v.teslimde ? g.teslim : g.aktif).push_back(burger);
    g.aktif.push_back(peynir);
    const auto p = kdsPanosu(g);
    EXPECT_EQ(satirlar(p), v.beklenen) << v.ne;
    if (v.beklenen.size() == 1)
      EXPECT_EQ(p.biletler[0].bloklar[0].satirlar[0].secimler, (std::vector<std::string>{"Ekstra peynir"})) << v.ne;
  }
}

TEST(KdsPanosu, FiltersAndCounters) {
  KdsGirdisi g;
  g.simdi = SIMDI;
  auto a = kalem("1", "A", "Köfte", "yeni", "2026-12-16 11:40:00");
  a.areaId = "teras";
  auto b = kalem("2", "B", "Çay", "hazir", "2026-12-16 11:50:00");
  b.merkezId = "bar";
  auto c = kalem("3", "C", "Pide", "hazirlaniyor", "2026-12-16 11:59:00");
  c.tip = "paket";
  c.masaAd.reset();
  c.siparisNo = "P-12";
  auto d = kalem("4", "D", "Lahmacun", "yeni");
  d.beklemedeAt = "2026-12-16 11:58:00";
  g.aktif = {a, b, c, d};
  g.teslim = {kalem("5", "E", "Su", "teslim"), kalem("6", "E", "Su", "teslim"), kalem("7", "F", "Ayran", "teslim")};
  g.merkezler.merkezler = {{"bar", "Bar"}, {"mutfak", "Mutfak"}};

  auto p = kdsPanosu(g);
  EXPECT_EQ(tablar(p), (std::vector<std::string>{"A", "B", "D", "C"}));
  EXPECT_EQ(p.biletler[3].ad, "P-12");
  EXPECT_EQ(p.biletler[3].etiket, "Teslim kodu");
  EXPECT_TRUE(p.biletler[2].beklemede);
  const auto& s = p.sayac;
  EXPECT_EQ((std::vector<int64_t>{s.hepsi, s.yeni, s.hazirlaniyor, s.hazir, s.beklemede, s.tamamlanan, s.aktifKalem}),
            (std::vector<int64_t>{4, 1, 1, 1, 1, 2, 4}));
  EXPECT_EQ(s.kanal, (std::map<std::string, int64_t>{{"masa", 3}, {"paket", 1}}));

  // Hidden areas and the channel narrow the tickets, not the counters.
  g.gizliBolgeler = {"teras"};
  EXPECT_EQ(tablar(kdsPanosu(g)), (std::vector<std::string>{"B", "D", "C"}));
  g.kanal = "paket";
  p = kdsPanosu(g);
  EXPECT_EQ(tablar(p), (std::vector<std::string>{"C"}));
  EXPECT_EQ(p.sayac.hepsi, 4);

  // The kitchen's display: not the bar's line; the completed view shows the delivered.
  g = KdsGirdisi{.aktif = {a, b}, .teslim = {kalem("5", "E", "Su", "teslim")}, .simdi = SIMDI};
  g.merkezler.merkezler = {{"bar", "Bar"}, {"mutfak", "Mutfak"}};
  g.secili = &g.merkezler.merkezler[1];
  EXPECT_EQ(tablar(kdsPanosu(g)), (std::vector<std::string>{"A"}));
  g.tamamlanan = true;
  g.durum = "hazir";  // state filters do not apply to the completed view
  EXPECT_EQ(tablar(kdsPanosu(g)), (std::vector<std::string>{"E"}));
}

TEST(KdsPanosu, TicketKeepsTheLatestChangeOfItsLines) {
  KdsGirdisi g;
  g.simdi = SIMDI;
  auto a = kalem("1", "A", "Köfte");
  auto b = kalem("2", "A", "Pilav");
  b.updatedAt = "2026-12-16T11:59:30.000Z";
  g.aktif = {a, b};
  EXPECT_EQ(kdsPanosu(g).biletler.at(0).sonGuncelleme, "2026-12-16T11:59:30.000Z");
}

}  // namespace
}  // namespace tabvela::data::mutfak
