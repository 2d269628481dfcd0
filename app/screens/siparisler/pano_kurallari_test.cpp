/*
 * Checks the board rules through their public functions, with no database or screen. Delivery
 * moves are flattened into one line of text, so a single comparison covers the steps, their order
 * and their parameters. The other tests compare texts, reason ids and column lists directly,
 * mostly at the points where a rule changes its answer.
 */
#include "app/screens/siparisler/pano_kurallari.h"

#include <gtest/gtest.h>

namespace tabvela::screens::siparisler {
namespace {

// Steps are joined by spaces, and a parameter is appended only when it differs from the default
// "{}", so "aktar hazir" means two steps without parameters.
std::string adimlar(const PlatformAdimGirdisi& g) {
  std::string o;
  for (const auto& a : platformAdimlari(g)) o += (o.empty() ? "" : " ") + a.tur + (a.parametre == "{}" ? "" : a.parametre);
  return o;
}

TEST(PanoKurallari, AStepSendsThePlatformWhatTheMoveNeedsInOrder) {
  // The inputs are filled by position, so their values must follow the field order of
  // PlatformAdimGirdisi: accepted, current state, target, lines missing, own courier, gelal,
  // minutes, register plan.
  const struct {
    const char* ad;
    PlatformAdimGirdisi g;
    const char* beklenen;
  } durumlar[] = {
      {"waiting order straight to ready", {false, "bekliyor", "hazir", true, false, false, 25},
       "kabul{\"hazirlik_dk\":25} aktar hazir"},
      {"no preparation minutes: 20", {false, std::nullopt, "hazirlaniyor", false, false, false, std::nullopt},
       "kabul{\"hazirlik_dk\":20}"},
      {"own courier delivery, ready to delivered", {true, "hazir", "teslim", false, true, false, 20}, "yolda teslim"},
      {"own courier take-away, ready to delivered", {true, "hazir", "teslim", false, true, true, 20}, "teslim"},
      {"platform courier, ready to delivered", {true, "hazir", "teslim", false, false, false, 20}, ""},
      {"back from delivered to ready", {true, "teslim", "hazir", false, true, false, 20}, ""},
      {"accepted but lines missing", {true, "hazirlaniyor", "hazir", true, false, false, 20}, "aktar hazir"},
      {"waiting a state the platform has no step for", {false, "hazirlaniyor", "bekliyor", true, false, false, 20}, ""},
      {"own courier on the way to delivered", {true, "yolda", "teslim", false, true, false, 20}, "teslim"},
      {"paid online: the register is asked at ready",
       {true, "hazirlaniyor", "teslim", false, false, false, 20, std::pair<int64_t, std::string>{3, "y-kart"}},
       "hazir okc{\"firma\":null,\"tip\":3,\"yontem_id\":\"y-kart\"}"},
  };
  // The case name is printed on failure, since all cases share this one line.
  for (const auto& d : durumlar) EXPECT_EQ(adimlar(d.g), d.beklenen) << d.ad;
}

TEST(PanoKurallari, TextsOfARow) {
  // Values sit on both sides of the hour limit and at the day limit; -1441 also shows that the
  // sign goes in front once and the odd minute is dropped.
  const std::pair<int64_t, const char*> sureler[] = {{0, "0 dk"},      {59, "59 dk"},   {60, "1 sa"},  {61, "1 sa 1 dk"},
                                                     {-5, "-5 dk"},    {1440, "1 g"},   {1500, "1 g 1 sa"},
                                                     {-1441, "-1 g"}};
  for (const auto& [m, metin] : sureler) EXPECT_EQ(sureMetni(m), metin) << m;
  EXPECT_EQ(odemeMetni("PAY_WITH_CARD", "CASH"), "Online ödendi");
  EXPECT_EQ(odemeMetni("PAY_WITH_ON_DELIVERY", "CASH"), "Kapıda nakit");
  EXPECT_EQ(odemeMetni("PAY_WITH_ON_DELIVERY", "CARD"), "Kapıda kart");
  EXPECT_EQ(odemeMetni("PAY_WITH_ON_DELIVERY", "YEMEK_KARTI"), "Kapıda yemek kartı");
  EXPECT_EQ(odemeMetni("PAY_WITH_ON_DELIVERY", std::nullopt), "Kapıda ödeme");
}

TEST(PanoKurallari, RejectReasonsFollowThePlatformAndTheCourier) {
  // Joining the ids checks both which reasons remain and their order.
  const auto idler = [](const std::vector<RedNedeni>& l) {
    std::string o;
    for (const auto& n : l) o += (o.empty() ? "" : ",") + n.id;
    return o;
  };
  EXPECT_EQ(idler(redNedenleri("tgo", false)), "621,622,623,627");
  // "sanal" has no list of its own and gets the numeric one, here with 624 and 626 because the
  // courier is the restaurant's.
  EXPECT_EQ(idler(redNedenleri("sanal", true)), "621,622,623,624,626,627");
  // Three of the nine reasons need an own courier, which leaves six.
  EXPECT_EQ(redNedenleri("yemeksepeti", false).size(), 6u);
  EXPECT_EQ(redNedenleri("yemeksepeti", true).size(), 9u);
  EXPECT_TRUE(redNedenleri("tgo", false)[0].sayi);
  EXPECT_FALSE(redNedenleri("yemeksepeti", false)[0].sayi);
}

TEST(PanoKurallari, TheColumnLayoutIsReadForgivinglyAndKeepsTheLockedColumn) {
  // "salon" is valid, "paket" has two unusable lists and "bar" is not an object, so two tabs
  // survive and "paket" equals an empty layout.
  const auto d = kolonDuzeniOku(
      R"({"salon":{"gizli":["kisi","kaynak"],"duzen":["tutar","yok","zaman"]},"paket":{"gizli":[1],"duzen":"x"},"bar":3})");
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d.at("paket"), KolonDuzeni{});
  // "yok" is no current column, "kisi" is hidden, and "kaynak" stays although it is listed as
  // hidden.
  EXPECT_EQ(gosterilenKolonlar({"kaynak", "kisi", "zaman", "tutar"}, d.at("salon")),
            (std::vector<std::string>{"tutar", "zaman", "kaynak"}));
  EXPECT_EQ(kolonDuzeniOku(kolonDuzeniYaz(d)), d);
  for (const char* bozuk : {"", "{", "[]", "null"}) EXPECT_TRUE(kolonDuzeniOku(std::string(bozuk)).empty()) << bozuk;
}

}  // namespace
}  // namespace tabvela::screens::siparisler
