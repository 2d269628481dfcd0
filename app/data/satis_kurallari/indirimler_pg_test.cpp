// Defined discounts against a real backend: a code is unique per business
// among live discounts ignoring case and surrounding spaces, with a Turkish
// refusal; out-of-range values are refused for any writer; the scope is
// rewritten as a whole and a refused rewrite leaves the old scope.
#include <gtest/gtest.h>

#include "app/data/satis_kurallari/yazma_test_tabani.h"

#include <set>

#include "app/data/satis_kurallari/indirimler.h"

namespace tabvela::data::satis_kurallari {
namespace {

using ikiz::bitmis;

// Adds to the shared write fixture a way to read a discount's scope straight from the table, so
// the tests check what was stored and not what a call reported.
class IndirimYazma : public KuralYazmaTabani {
 protected:
  // The groups come back as one comma-separated text and are split here: "g1,g2" is cut at index 2
  // into "g1", then the search from index 3 finds no comma and the rest, "g2", ends the loop. A
  // discount without groups gives an empty text through coalesce, hence an empty set.
  std::set<std::string> kapsam(const std::string& indirim) {
    const std::string s = sql("SELECT coalesce(string_agg(grup_id, ',' ORDER BY grup_id), '') FROM "
                              "indirim_muhasebe_gruplari WHERE indirim_id = $1",
                              {indirim});
    std::set<std::string> o;
    size_t b = 0;
    while (b < s.size()) {
      const size_t v = s.find(',', b);
      o.insert(s.substr(b, v == std::string::npos ? std::string::npos : v - b));
      if (v == std::string::npos) break;
      b = v + 1;
    }
    return o;
  }
};

TEST_F(IndirimYazma, CodeIsUniqueAmongLiveDiscountsIgnoringCaseAndSpaces) {
  // This discount holds the code that the later writes collide with.
  bitmis(addTanimliIndirim("i1", isletme_, {.ad = "Yaz", .deger = 10, .kod = std::string("IND-YAZ2026")}));
  struct D {
    const char* ne;
    const char* kod;
    const char* hata;
  };
  // 23505 is PostgreSQL's unique violation. The refusal quotes the code trimmed but in the case it
  // was typed. An empty code is written as none, so it has nothing to collide with.
  const D durumlar[] = {
      {"lower case with spaces", "  ind-yaz2026 ", "23505 Bu indirim kodu başka bir indirimde kullanılıyor: ind-yaz2026"},
      {"another code", "IND-KIS", ""},
      {"no code", "", ""},
  };
  // Counting from 2 names the rows i2, i3 and i4; the checks below rely on i2 being the refused
  // one and i3 holding IND-KIS.
  int n = 2;
  for (const auto& d : durumlar) {
    const std::string id = "i" + std::to_string(n++);
    EXPECT_EQ(hataMetni(addTanimliIndirim(id, isletme_, {.ad = "Diğer", .deger = 5, .kod = std::string(d.kod)})),
              d.hata)
        << d.ne;
  }
  EXPECT_EQ(kacSatir("tanimli_indirimler", "i2"), "0");
  // An update onto a used code is refused too; its own code again is not.
  EXPECT_EQ(hataMetni(updateTanimliIndirim("i3", {.ad = "Kış", .deger = 5, .kod = std::string("ind-yaz2026")})),
            "23505 Bu indirim kodu başka bir indirimde kullanılıyor: ind-yaz2026");
  EXPECT_EQ(hataMetni(updateTanimliIndirim("i1", {.ad = "Yaz", .deger = 15, .kod = std::string("IND-YAZ2026")})), "");
  // A deleted discount frees its code; restoring it while another uses it is refused.
  bitmis(softDeleteTanimliIndirim("i1"));
  // Succeeds only because i1 is deleted by now; the same code was refused for i2 above.
  bitmis(addTanimliIndirim("i9", isletme_, {.ad = "Yeni yaz", .deger = 10, .kod = std::string("ind-yaz2026")}));
  EXPECT_EQ(hataMetni(restoreTanimliIndirim("i1")),
            "23505 Bu indirim kodu başka bir indirimde kullanılıyor: IND-YAZ2026");
}

// Rows go straight to the table, past indirimHatalari and kirpilmis. Through addTanimliIndirim the
// kind "hediye" would be rewritten to 'yuzde' and never reach the backend's own check.
TEST_F(IndirimYazma, ValuesOutOfRangeAreRefusedForAnyWriter) {
  struct D {
    const char* ne;
    json satir;
    const char* mesaj;
  };
  const D durumlar[] = {
      {"0 %", {{"tip", "yuzde"}, {"deger", 0}}, "1–100 arası bir oran gir."},
      {"101 %", {{"tip", "yuzde"}, {"deger", 101}}, "1–100 arası bir oran gir."},
      {"amount 0", {{"tip", "tutar"}, {"deger", 0}}, "Tutar 0 olamaz."},
      {"negative amount", {{"tip", "tutar"}, {"deger", -100}}, "Tutar 0 olamaz."},
      {"unknown kind", {{"tip", "hediye"}, {"deger", 10}}, "İndirim türü oran ya da tutar olmalı."},
      {"name too long", {{"tip", "yuzde"}, {"deger", 10}, {"ad", std::string(26, 'a')}},
       "İndirim adı en çok 25 karakter olabilir."},
  };
  int n = 0;
  for (const auto& d : durumlar) {
    // Each case gets its own id and a valid name, so only the field under test can cause the
    // refusal; update then lays the case's columns over these, replacing the name in the last case
    // alone.
    json s = {{"id", "x" + std::to_string(n++)}, {"business_id", isletme_}, {"ad", "Kötü"}, {"aktif", 1}};
    s.update(d.satir);
    const auto& c = bitmis(sunucu::backend().tablo("tanimli_indirimler").ekle(s.dump()).calistir());
    // Stops the test here when there is no error, since the next lines read through c.hata.
    ASSERT_TRUE(c.hata) << d.ne;
    // 22023 is PostgreSQL's code for an invalid parameter value.
    EXPECT_EQ(c.hata->code, "22023") << d.ne;
    EXPECT_EQ(c.hata->message, d.mesaj) << d.ne;
  }
  // A fractional amount is not kuruş: refused, nothing written.
  const auto& c = bitmis(sunucu::backend()
                             .tablo("tanimli_indirimler")
                             .ekle(json({{"id", "k1"}, {"business_id", isletme_}, {"ad", "Kesir"}, {"tip", "tutar"},
                                         {"deger", 10.5}})
                                       .dump())
                             .calistir());
  EXPECT_TRUE(c.hata);
  // The count takes in the whole table, so it also proves that none of the six refused rows above
  // was stored.
  EXPECT_EQ(sql("SELECT count(*) FROM tanimli_indirimler"), "0");
}

TEST_F(IndirimYazma, ScopeIsRewrittenWholeAndARefusedRewriteKeepsTheOld) {
  // The groups have to exist first, because a scope naming an unknown group is refused.
  yaz("muhasebe_gruplari", {{{"id", "g1"}, {"ad", "İçecek"}}, {{"id", "g2"}, {"ad", "Tatlı"}}, {{"id", "g3"}, {"ad", "Yemek"}}});
  bitmis(addTanimliIndirim("i1", isletme_, {.ad = "İçecek", .deger = 10}));
  bitmis(setIndirimMuhasebeGruplari(isletme_, "i1", {"g1", "g2"}));
  EXPECT_EQ(kapsam("i1"), (std::set<std::string>{"g1", "g2"}));
  struct D {
    const char* ne;
    std::string indirim;
    std::vector<std::string> gruplar;
    const char* hata;
  };
  // In the first case g3 is a real group, so a rewrite that stored groups one by one could leave
  // it behind. In the second the group is valid, so the refusal can only concern the discount.
  // P0001 is PostgreSQL's code for an exception raised by a procedure.
  const D durumlar[] = {
      {"an unknown group", "i1", {"g3", "baska-isletme"}, "P0001 Muhasebe grubu bulunamadı; sayfayı yenileyip tekrar deneyin."},
      {"an unknown discount", "yok", {"g1"}, "P0001 İndirim bulunamadı."},
  };
  for (const auto& d : durumlar) {
    EXPECT_EQ(hataMetni(setIndirimMuhasebeGruplari(isletme_, d.indirim, d.gruplar)), d.hata) << d.ne;
    EXPECT_EQ(kapsam("i1"), (std::set<std::string>{"g1", "g2"})) << d.ne;
  }
  // The list replaces the scope: g1 goes, g2 stays, g3 comes in, and naming g3 twice is not an
  // error.
  bitmis(setIndirimMuhasebeGruplari(isletme_, "i1", {"g3", "g2", "g3"}));
  EXPECT_EQ(kapsam("i1"), (std::set<std::string>{"g2", "g3"}));
  // An empty list clears the scope; it does not mean "leave it as it is".
  bitmis(setIndirimMuhasebeGruplari(isletme_, "i1", {}));
  EXPECT_TRUE(kapsam("i1").empty());
}

}  // namespace
}  // namespace tabvela::data::satis_kurallari
