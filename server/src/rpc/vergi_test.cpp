// The tax data's and accounting groups' backend rules: a dated rate change
// ends after it starts, a VAT rate keeps its code and rate and is never
// removed, a group holding products (archived ones too) is not deleted, and
// profiles, rules and groups point only at rows of their own business.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "server/src/db/pg.h"
#include "server/src/rpc/test_uyelik.h"

namespace tabvela::sunucu::rpc {
namespace {
using json = nlohmann::json;
using namespace test;

// Owner `a` of business b_, also manager of `y`'s business.
class Vergi : public ::testing::Test {
 protected:
  // Two businesses with a rate and a profile each. `a_` is a manager in the second one too, so
  // when a row of `b_` points at the other's profile or rate, the refusal expected is the foreign
  // key code 23503 and not a lack of access.
  void SetUp() override {
    if (!t_.hazir()) GTEST_SKIP() << "TABVELA_TEST_DATABASE_URL ayarlı değil";
    a_ = t_.kaydol("a@ornek.co", "A");
    b_ = a_.isletme;
    y_ = t_.kaydol("y@ornek.co", "Y");
    grupEkle(t_, y_.isletme, "g-yon", "yonetici", "{}", "{}");
    uyeEkle(t_, y_.isletme, a_.id, "garson", "g-yon");
    v().calistir("INSERT INTO vergi_oranlari (id, business_id, kod, ad, oran, sira) VALUES"
                 " ('r10', $1, 'KDV10', 'KDV %10', 10, 10), ('r1', $1, 'KDV1', 'İndirimli', 1, 1),"
                 " ('y-r20', $2, 'KDV20', 'KDV %20', 20, 20)",
                 {b_, y_.isletme});
    v().calistir("INSERT INTO vergi_profilleri (id, business_id, ad, oran, sira) VALUES"
                 " ('p10', $1, 'KDV %10', 10, 10), ('y-p20', $2, 'KDV %20', 20, 20)",
                 {b_, y_.isletme});
    v().calistir("INSERT INTO muhasebe_gruplari (id, business_id, ad, sira, aktif) VALUES"
                 " ('g-dolu', $1, 'Tatlılar', 0, 1), ('g-arsiv', $1, 'Eski', 1, 1), ('g-bos', $1, 'Boş', 2, 1)",
                 {b_});
    // One product per group, each in another state: 'sufle' is active, 'arsiv' is archived
    // (`aktif` 0) but not deleted, 'silik' is soft-deleted. Only 'g-bos' therefore counts as empty
    // when groups are deleted.
    v().calistir("INSERT INTO products (id, business_id, ad, fiyat, tip, aktif, muhasebe_grup_id, deleted_at) VALUES"
                 " ('sufle', $1, 'Sufle', 100, 'urun', 1, 'g-dolu', NULL),"
                 " ('arsiv', $1, 'Arşivli', 100, 'urun', 0, 'g-arsiv', NULL),"
                 " ('silik', $1, 'Silik', 100, 'urun', 1, 'g-bos', now())",
                 {b_});
  }
  db::Baglanti& v() { return t_.yonetici(); }
  // Sends every request as `a_`. A null body goes out as an empty string, since `dump()` would
  // otherwise send the text "null"; the DELETE case relies on this.
  http::Yanit istek(const char* yontem, const std::string& yol, const json& govde) {
    return t_.istek(yontem, "/rest/v1/" + yol, govde.is_null() ? std::string() : govde.dump(), a_.erisim);
  }

  http::TestIstemci t_;
  http::TestKullanici a_, y_;
  std::string b_;
};

TEST_F(Vergi, ADatedChangeEndsAfterItStarts) {
  // The dates are json and not strings so that a case can send a real null for an open start or
  // end.
  struct D {
    const char* ne;
    json baslangic, bitis;
    const char* beklenen;
  };
  // The end must be strictly later than the start: the 17th to the 17th is refused, the 17th to
  // the 18th is the shortest range that passes. A null on either side leaves nothing to compare.
  const D durumlar[] = {
      {"ends on its start", "2026-12-17", "2026-12-17", "22023"},
      {"ends before its start", "2026-12-17", "2026-12-01", "22023"},
      {"ends the day after", "2026-12-17", "2026-12-18", ""},
      {"open-ended", "2026-12-17", nullptr, ""},
      {"undated", nullptr, nullptr, ""},
  };
  // Accepted rules stay in the table, and the one ending on 2026-12-18 is the row the PATCH below
  // looks for. No id is sent, so it is found by its end date.
  for (const auto& d : durumlar) {
    const json kural = {{"business_id", b_}, {"profil_id", "p10"}, {"oran_id", "r1"}, {"sira", 10},
                        {"baslangic", d.baslangic}, {"bitis", d.bitis}, {"kaynak", "RG 1"}};
    EXPECT_EQ(kod(istek("POST", "vergi_kurallari", kural)), d.beklenen) << d.ne;
  }
  // Only the end is sent, so it has to be judged against the stored start: the 10th lies before
  // the 17th.
  const auto y = istek("PATCH", "vergi_kurallari?bitis=eq.2026-12-18", {{"bitis", "2026-12-10"}});
  EXPECT_EQ(mesaj(y), "Bitiş başlangıçtan sonra olmalı.");
  // Another business's profile or rate cannot carry this business's rule.
  for (const auto& [profil, oran] : {std::pair{"y-p20", "r1"}, std::pair{"p10", "y-r20"}}) {
    // Each pair takes one side from the other business and keeps the other side valid, so each
    // reference is shown to be checked by itself.
    const json kural = {{"business_id", b_}, {"profil_id", profil}, {"oran_id", oran}, {"sira", 10}, {"kaynak", "RG 1"}};
    EXPECT_EQ(kod(istek("POST", "vergi_kurallari", kural)), "23503") << profil << "/" << oran;
  }
}

TEST_F(Vergi, ARateKeepsItsCodeAndRateAndStays) {
  struct D {
    const char* ne;
    const char* yontem;
    json govde;
    const char* beklenen;
  };
  // All cases work on 'r10' in turn. The first edit is accepted and must outlast the four refusals
  // after it, which the direct read below confirms.
  const D durumlar[] = {
      {"a new name and account code", "PATCH", {{"ad", "Yemek"}, {"muhasebe_hesap_kodu", "391.10"}}, ""},
      {"another code", "PATCH", {{"kod", "KDV11"}}, "P0001"},
      {"another rate", "PATCH", {{"oran", 8}}, "P0001"},
      {"a soft delete", "PATCH", {{"deleted_at", "2026-12-17T10:00:00Z"}}, "P0001"},
      {"a delete", "DELETE", nullptr, "P0001"},
  };
  for (const auto& d : durumlar) EXPECT_EQ(kod(istek(d.yontem, "vergi_oranlari?id=eq.r10", d.govde)), d.beklenen) << d.ne;
  // Read straight from the database, so that a soft-deleted or changed row would show as it is
  // stored: code and rate as set up, the new name, and no deletion time.
  const auto r = v().calistir("SELECT kod, oran, ad, deleted_at IS NULL FROM vergi_oranlari WHERE id = 'r10'");
  ASSERT_EQ(r.satirSayisi(), 1);
  EXPECT_EQ(r.metin(0, 0) + "/" + r.metin(0, 1) + "/" + r.metin(0, 2) + "/" + r.metin(0, 3), "KDV10/10/Yemek/t");

  // The rule guards existing rates only; a new one can still be added, and a rate of 0 is a valid
  // one.
  const json yeni = {{"business_id", b_}, {"kod", "KDV0"}, {"ad", "Muaf"}, {"oran", 0}};
  EXPECT_EQ(kod(istek("POST", "vergi_oranlari", yeni)), "");
}

TEST_F(Vergi, AGroupHoldingProductsIsNotDeleted) {
  const json sil = {{"deleted_at", "2026-12-17T10:00:00Z"}};
  // The message carries the number of products in the group, here 'sufle' alone.
  EXPECT_EQ(mesaj(istek("PATCH", "muhasebe_gruplari?id=eq.g-dolu", sil)), "Bu grup silinemez: grupta 1 ürün var.");
  EXPECT_EQ(kod(istek("PATCH", "muhasebe_gruplari?id=eq.g-arsiv", sil)), "P0001") << "archived products count";
  EXPECT_EQ(kod(istek("PATCH", "muhasebe_gruplari?id=eq.g-bos", sil)), "") << "only a deleted product left";
  // Of the three groups only 'g-bos' went, so the two refused deletions left no mark.
  EXPECT_EQ(v().calistir("SELECT count(*) FROM muhasebe_gruplari WHERE deleted_at IS NULL AND business_id = $1", {b_})
                .metin(0, 0),
            "2");
  // Restoring and editing a group with products stay possible.
  EXPECT_EQ(kod(istek("PATCH", "muhasebe_gruplari?id=eq.g-bos", {{"deleted_at", nullptr}})), "");
  EXPECT_EQ(kod(istek("PATCH", "muhasebe_gruplari?id=eq.g-dolu", {{"ad", "Tatlı"}, {"vergi_profili_id", "p10"}})), "");
  // The same field took 'p10' of this business one line above, so it is the owner of the profile
  // that makes the difference.
  EXPECT_EQ(kod(istek("PATCH", "muhasebe_gruplari?id=eq.g-dolu", {{"vergi_profili_id", "y-p20"}})), "23503")
      << "another business's profile";
}

TEST_F(Vergi, GroupNamesAndRateCodesAreUniqueInTheirBusiness) {
  struct D {
    const char* ne;
    const char* tablo;
    json govde;
    const char* beklenen;
  };
  // Names are compared trimmed and lowered the Turkish way: "TATLILAR" becomes "tatlılar", the
  // lowered form of the stored "Tatlılar", while "tatlilar" has a dotted i and remains a different
  // name. A null code and a blank one both count as no code, so the two rates without one do not
  // collide.
  const D durumlar[] = {
      {"a group name with a leading blank", "muhasebe_gruplari", {{"ad", " tatlılar"}}, "23505"},
      {"TATLILAR: I lowers to ı", "muhasebe_gruplari", {{"ad", "TATLILAR"}}, "23505"},
      {"tatlilar: i is another letter", "muhasebe_gruplari", {{"ad", "tatlilar"}}, ""},
      {"a name taken in another business only", "muhasebe_gruplari", {{"ad", "Kahveler"}}, ""},
      {"a rate code in lower case", "vergi_oranlari", {{"kod", "kdv10"}, {"ad", "Yine 10"}, {"oran", 10}}, "23505"},
      {"a code of another business", "vergi_oranlari", {{"kod", "KDV20"}, {"ad", "KDV %20"}, {"oran", 20}}, ""},
      {"a rate without a code", "vergi_oranlari", {{"kod", nullptr}, {"ad", "Kodsuz"}, {"oran", 8}}, ""},
      {"a second rate without a code", "vergi_oranlari", {{"kod", " "}, {"ad", "Kodsuz 2"}, {"oran", 8}}, ""},
  };
  // Has to be there before the loop, or the "Kahveler" case would pass without any other business
  // holding the name.
  v().calistir("INSERT INTO muhasebe_gruplari (id, business_id, ad, sira, aktif) VALUES ('y-g', $1, 'Kahveler', 0, 1)",
               {y_.isletme});
  for (const auto& d : durumlar) {
    json g = d.govde;
    g["business_id"] = b_;
    EXPECT_EQ(kod(istek("POST", d.tablo, g)), d.beklenen) << d.ne;
  }
  // Renaming onto a taken name is refused; a group keeps its own name in any spelling.
  EXPECT_EQ(kod(istek("PATCH", "muhasebe_gruplari?id=eq.g-bos", {{"ad", "Eski "}})), "23505");
  // This lowers to "tatlılar", the group's own present name, so the check must leave out the row
  // being changed.
  EXPECT_EQ(kod(istek("PATCH", "muhasebe_gruplari?id=eq.g-dolu", {{"ad", "TATLıLAR"}})), "");
  // A deleted group's name is free; restoring it while the name is taken is refused.
  EXPECT_EQ(kod(istek("PATCH", "muhasebe_gruplari?id=eq.g-bos", {{"deleted_at", "2026-12-17T10:00:00Z"}})), "");
  // "boş" is the lowered "Boş" of 'g-bos'. It passes only because that group was deleted one step
  // earlier, and it is what blocks the restore that follows.
  EXPECT_EQ(kod(istek("POST", "muhasebe_gruplari", {{"business_id", b_}, {"ad", "boş"}})), "");
  EXPECT_EQ(kod(istek("PATCH", "muhasebe_gruplari?id=eq.g-bos", {{"deleted_at", nullptr}})), "23505");
}

TEST_F(Vergi, RowsThatCollidedBeforeTheRuleStillEdit) {
  // Written past the rule, as rows stored before it were.
  v().calistir("ALTER TABLE muhasebe_gruplari DISABLE TRIGGER muhasebe_gruplari_ad");
  // Both triggers are off only for the two inserts and are switched on again before the first
  // request, so the edits below are judged with the rule in force.
  v().calistir("ALTER TABLE vergi_oranlari DISABLE TRIGGER vergi_oranlari_kod");
  // Collides with "Tatlılar" of 'g-dolu', as 'kdv10' in the next insert does with 'KDV10' of
  // 'r10'.
  v().calistir("INSERT INTO muhasebe_gruplari (id, business_id, ad, sira, aktif) VALUES ('g-ikiz', $1, 'tatlılar', 3, 1)", {b_});
  v().calistir("INSERT INTO vergi_oranlari (id, business_id, kod, ad, oran, sira) VALUES ('r10b', $1, 'kdv10', 'Eski 10', 10, 10)", {b_});
  v().calistir("ALTER TABLE muhasebe_gruplari ENABLE TRIGGER muhasebe_gruplari_ad");
  v().calistir("ALTER TABLE vergi_oranlari ENABLE TRIGGER vergi_oranlari_kod");
  // Neither edit touches the colliding value: the group changes its code and order, the rate its
  // name but not `kod`.
  EXPECT_EQ(kod(istek("PATCH", "muhasebe_gruplari?id=eq.g-ikiz", {{"muhasebe_kodu", "600.02"}, {"sira", 4}})), "");
  EXPECT_EQ(kod(istek("PATCH", "vergi_oranlari?id=eq.r10b", {{"ad", "Eski KDV 10"}})), "");
  // Unlike the edits above, the upload sends the colliding name again, unchanged. It must pass
  // because the stored row with this id already has that name.
  const json yukleme = {{"id", "g-ikiz"}, {"business_id", b_}, {"ad", "tatlılar"}, {"sira", 5}};
  // Goes through `t_` directly because the `istek` helper has no parameter for the duplicate
  // handling.
  EXPECT_EQ(kod(t_.istek("POST", "/rest/v1/muhasebe_gruplari", yukleme.dump(), a_.erisim, "resolution=merge-duplicates")), "")
      << "an upload's upsert of the stored row";
  // The three groups of the setup and 'g-ikiz'. A fifth would mean that the upsert added a row
  // instead of updating the stored one.
  EXPECT_EQ(v().calistir("SELECT count(*) FROM muhasebe_gruplari WHERE business_id = $1 AND deleted_at IS NULL", {b_}).metin(0, 0),
            "4");
}

}  // namespace
}  // namespace tabvela::sunucu::rpc
