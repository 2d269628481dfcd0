#include "app/data/mutfak/baski_plani.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace tabvela::data::mutfak {
namespace {

constexpr base::ZamanMs S = 1000;  // one second
constexpr base::ZamanMs T0 = 1'000'000'000'000;

GonderimPartisi parti(const std::string& id, base::ZamanMs t, const std::string& tab = "t1",
                      std::optional<std::string> merkez = std::string("mutfak"),
                      std::optional<std::string> profil = std::nullopt) {
  return {id, tab, std::move(merkez), T0 + t, std::move(profil)};
}

// Kitchen prints through profile P (one active printer), bar through Q.
struct Kurulum {
  std::vector<PlanMerkezi> merkezler = {{"mutfak", false, true, {}, std::string("P")},
                                        {"bar", false, true, {}, std::string("Q")}};
  BaskiKutuphanesi kutuphane = {{{"P", true}, {"Q", true}}, {{"P", "y1", 0}, {"Q", "y2", 0}}, {{"y1", true}, {"y2", true}}};
};

// Batches per new job in the plan, with each job's ready time since T0.
struct Is {
  std::vector<std::string> partiler;
  base::ZamanMs hazir;
  bool operator==(const Is&) const = default;
};
std::vector<Is> yeniIsler(const std::vector<PlanAdimi>& adimlar) {
  std::vector<Is> o;
  for (const auto& a : adimlar)
    if (a.tur == PlanAdimi::Tur::Yeni) o.push_back({a.bilet.partiler, a.bilet.hazir - T0});
  return o;
}

TEST(BaskiPlani, SendsJoinATicketUntilItsReadyTime) {
  struct Vaka {
    const char* ad;
    PlanAyari ayar;
    std::vector<base::ZamanMs> gonderimler;  // seconds after T0
    std::vector<Is> beklenen;
  } vakalar[] = {
      {"quick service: 0, 10, 20 s join; 40 s starts anew", ANINDA_AYAR, {0, 10, 20, 40},
       {{{"g0", "g10", "g20"}, 35 * S}, {{"g40"}, 55 * S}}},
      {"quick service: the ready time never passes first send + 90 s", ANINDA_AYAR,
       {0, 10, 20, 30, 40, 50, 60, 70, 80, 89, 95},
       {{{"g0", "g10", "g20", "g30", "g40", "g50", "g60", "g70", "g80", "g89"}, 90 * S}, {{"g95"}, 110 * S}}},
      {"send gate: every send its own job, ready at once", KAPILI_AYAR, {0, 5}, {{{"g0"}, 0}, {{"g5"}, 5 * S}}},
  };
  for (const auto& v : vakalar) {
    Kurulum k;
    std::vector<GonderimPartisi> p;
    for (auto t : v.gonderimler) p.push_back(parti("g" + std::to_string(t), t * S));
    const auto adimlar = baskiPlani(p, k.merkezler, k.kutuphane, {}, v.ayar, T0 + 100 * S);
    EXPECT_EQ(yeniIsler(adimlar), v.beklenen) << v.ad;
  }
}

TEST(BaskiPlani, CentresThatMakeNoJob) {
  struct Vaka {
    const char* ad;
    std::function<void(Kurulum&)> degistir;
    GonderimPartisi p;
    size_t beklenen;
  } vakalar[] = {
      {"a normal send", [](Kurulum&) {}, parti("g", 0), 1},
      {"order tickets off", [](Kurulum& k) { k.merkezler[0].biletSiparis = false; }, parti("g", 0), 0},
      {"profile inactive", [](Kurulum& k) { k.kutuphane.profiller[0].aktif = false; }, parti("g", 0), 0},
      {"profile deleted", [](Kurulum& k) { k.kutuphane.profiller.erase(k.kutuphane.profiller.begin()); },
       parti("g", 0), 0},
      {"its only printer inactive", [](Kurulum& k) { k.kutuphane.yazicilar[0].aktif = false; }, parti("g", 0), 0},
      {"its only printer deleted", [](Kurulum& k) { k.kutuphane.yazicilar.erase(k.kutuphane.yazicilar.begin()); },
       parti("g", 0), 0},
      {"no profile on the centre", [](Kurulum& k) { k.merkezler[0].yazdirmaProfiliId.reset(); }, parti("g", 0), 0},
      {"the bill's order profile hidden here", [](Kurulum& k) { k.merkezler[0].kapaliProfiller = {"paket"}; },
       parti("g", 0, "t1", std::string("mutfak"), std::string("paket")), 0},
      {"another order profile hidden", [](Kurulum& k) { k.merkezler[0].kapaliProfiller = {"paket"}; },
       parti("g", 0, "t1", std::string("mutfak"), std::string("masa")), 1},
      {"deleted centre", [](Kurulum&) {}, parti("g", 0, "t1", std::string("silinmis")), 0},
      {"line without centre", [](Kurulum&) {}, parti("g", 0, "t1", std::nullopt), 0},
      {"older than 30 minutes", [](Kurulum&) {}, parti("g", -1'800'001), 0},
      {"exactly 30 minutes old", [](Kurulum&) {}, parti("g", -1'800'000), 1},
  };
  for (const auto& v : vakalar) {
    Kurulum k;
    v.degistir(k);
    EXPECT_EQ(baskiPlani({v.p}, k.merkezler, k.kutuphane, {}, ANINDA_AYAR, T0).size(), v.beklenen) << v.ad;
  }
}

TEST(BaskiPlani, AllItemsCentreGetsAJobForEverySendOfAnyBill) {
  Kurulum k;
  k.merkezler.push_back({"kontrol", true, true, {}, std::string("K")});
  k.kutuphane.profiller.push_back({"K", true});
  k.kutuphane.baglar.push_back({"K", "y1", 0});
  const auto adimlar = baskiPlani({parti("g1", 0, "t1", std::string("bar")), parti("g2", 0, "t2")}, k.merkezler,
                                  k.kutuphane, {}, KAPILI_AYAR, T0);
  std::multiset<std::string> merkezler;
  for (const auto& a : adimlar) merkezler.insert(a.tabId + ":" + a.merkezId.value_or("-"));
  EXPECT_EQ(merkezler, (std::multiset<std::string>{"t1:bar", "t1:kontrol", "t2:mutfak", "t2:kontrol"}));
}

TEST(BaskiPlani, AllItemsCopiesAreNotDoubled) {
  const std::vector<PlanMerkezi> m = {{"hepsi", true, true, {}, std::string("P")}, {"bar", false, true, {}, {}}};
  const auto o = tumKalemlereYay({parti("g", 5, "t1", std::string("bar")), parti("g", 3, "t1", std::string("hepsi")),
                                  parti("g", 1, "t1", std::nullopt), parti("h", 2, "t2", std::string("bar"))},
                                 m);
  ASSERT_EQ(o.size(), 5u);  // t2's send gets one copy; t1's send already had one
  EXPECT_EQ(o.back().gonderimId, "h");
  EXPECT_EQ(o.back().merkezId, "hepsi");
}

TEST(BaskiPlani, ExistingJobsAreNotPlannedAgainAndOpenOnesTakeLaterSends) {
  Kurulum k;
  MevcutIs acik{"is1", "t1", std::string("mutfak"), "P", "g0", "bekliyor", T0, T0 + 15 * S, {"g0"}};
  // A repeated run over the same send adds nothing.
  EXPECT_TRUE(baskiPlani({parti("g0", 0)}, k.merkezler, k.kutuphane, {acik}, ANINDA_AYAR, T0 + S).empty());

  // A later send before the job's ready time joins it, and a third joins through this run's ticket.
  auto adimlar = baskiPlani({parti("g0", 0), parti("g10", 10 * S), parti("g20", 20 * S)}, k.merkezler, k.kutuphane,
                            {acik}, ANINDA_AYAR, T0 + 12 * S);
  ASSERT_EQ(adimlar.size(), 2u);
  EXPECT_EQ(adimlar[0].tur, PlanAdimi::Tur::Ekle);
  EXPECT_EQ(adimlar[0].isId, "is1");
  EXPECT_EQ(adimlar[0].yeniHazir, T0 + 25 * S);
  EXPECT_EQ(adimlar[1].isId, "is1");
  EXPECT_EQ(adimlar[1].partiId, "g20");
  EXPECT_EQ(adimlar[1].yeniHazir, T0 + 35 * S);

  // A job that is no longer waiting, or whose ready time passed, takes nothing: a new one starts.
  for (auto [durum, simdi] : {std::pair{"basildi", T0 + 12 * S}, std::pair{"bekliyor", T0 + 16 * S}}) {
    MevcutIs is = acik;
    is.durum = durum;
    adimlar = baskiPlani({parti("g10", 10 * S)}, k.merkezler, k.kutuphane, {is}, ANINDA_AYAR, simdi);
    ASSERT_EQ(adimlar.size(), 1u) << durum;
    EXPECT_EQ(adimlar[0].tur, PlanAdimi::Tur::Yeni) << durum;
  }
}

TEST(BaskiPlani, TwoCentresOfOneSendThroughOneProfileShareTheJob) {
  Kurulum k;
  k.merkezler[1].yazdirmaProfiliId = "P";
  const auto adimlar = baskiPlani({parti("g", 0), parti("g", 0, "t1", std::string("bar"))}, k.merkezler,
                                  k.kutuphane, {}, ANINDA_AYAR, T0);
  ASSERT_EQ(adimlar.size(), 1u);
  EXPECT_EQ(adimlar[0].merkezId, "mutfak");
}

TEST(BaskiPlani, TicketRules) {
  const GonderimPartisi a = parti("a", 0), b = parti("b", 10 * S), baska = parti("c", 10 * S, "t2");
  const Bilet ilk = partiEkle(std::nullopt, a, ANINDA_AYAR);
  EXPECT_EQ(ilk, (Bilet{"a", "t1|mutfak", T0, T0 + 15 * S, {"a"}}));
  EXPECT_EQ(partiEkle(ilk, a, ANINDA_AYAR), ilk);
  EXPECT_EQ(partiEkle(ilk, b, ANINDA_AYAR).partiler, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(partiEkle(ilk, baska, ANINDA_AYAR).id, "c");
  EXPECT_EQ(partiEkle(ilk, parti("d", 15 * S), ANINDA_AYAR).id, "d");
  EXPECT_EQ(biletAnahtari(parti("x", 0, "t9", std::nullopt)), "t9|-");
  EXPECT_TRUE(hazirMi(ilk, T0 + 15 * S));
  EXPECT_FALSE(hazirMi(ilk, T0 + 15 * S - 1));
  EXPECT_EQ(ayarSec("gonder"), KAPILI_AYAR);
  EXPECT_EQ(ayarSec("aninda").sessizMs, ANINDA_AYAR.sessizMs);
  EXPECT_EQ(ayarSec("").tavanMs, ANINDA_AYAR.tavanMs);
}

TEST(BaskiPlani, PrintersOfAProfileInOrderWithoutDeletedOrInactiveOnes) {
  BaskiKutuphanesi k{{{"P", true}},
                     {{"P", "y3", 1}, {"P", "y2", 1}, {"P", "y1", 0}, {"P", "yok", 2}, {"P", "kapali", 3}, {"Q", "y9", 0}},
                     {{"y1", true}, {"y2", true}, {"y3", true}, {"kapali", false}, {"y9", true}}};
  const auto c = biletiCoz({"m", false, true, {}, std::string("P")}, k);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->yazicilar, (std::vector<std::string>{"y1", "y2", "y3"}));
}

}  // namespace
}  // namespace tabvela::data::mutfak
