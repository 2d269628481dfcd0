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
    v().calistir("INSERT INTO products (id, business_id, ad, fiyat, tip, aktif, muhasebe_grup_id, deleted_at) VALUES"
                 " ('sufle', $1, 'Sufle', 100, 'urun', 1, 'g-dolu', NULL),"
                 " ('arsiv', $1, 'Arşivli', 100, 'urun', 0, 'g-arsiv', NULL),"
                 " ('silik', $1, 'Silik', 100, 'urun', 1, 'g-bos', now())",
                 {b_});
  }
  db::Baglanti& v() { return t_.yonetici(); }
  http::Yanit istek(const char* yontem, const std::string& yol, const json& govde) {
    return t_.istek(yontem, "/rest/v1/" + yol, govde.is_null() ? std::string() : govde.dump(), a_.erisim);
  }

  http::TestIstemci t_;
  http::TestKullanici a_, y_;
  std::string b_;
};

TEST_F(Vergi, ADatedChangeEndsAfterItStarts) {
  struct D {
    const char* ne;
    json baslangic, bitis;
    const char* beklenen;
  };
  const D durumlar[] = {
      {"ends on its start", "2026-12-17", "2026-12-17", "22023"},
      {"ends before its start", "2026-12-17", "2026-12-01", "22023"},
      {"ends the day after", "2026-12-17", "2026-12-18", ""},
      {"open-ended", "2026-12-17", nullptr, ""},
      {"undated", nullptr, nullptr, ""},
  };
  for (const auto& d : durumlar) {
    const json kural = {{"business_id", b_}, {"profil_id", "p10"}, {"oran_id", "r1"}, {"sira", 10},
                        {"baslangic", d.baslangic}, {"bitis", d.bitis}, {"kaynak", "RG 1"}};
    EXPECT_EQ(kod(istek("POST", "vergi_kurallari", kural)), d.beklenen) << d.ne;
  }
  const auto y = istek("PATCH", "vergi_kurallari?bitis=eq.2026-12-18", {{"bitis", "2026-12-10"}});
  EXPECT_EQ(mesaj(y), "Bitiş başlangıçtan sonra olmalı.");
  // Another business's profile or rate cannot carry this business's rule.
  for (const auto& [profil, oran] : {std::pair{"y-p20", "r1"}, std::pair{"p10", "y-r20"}}) {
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
  const D durumlar[] = {
      {"a new name and account code", "PATCH", {{"ad", "Yemek"}, {"muhasebe_hesap_kodu", "391.10"}}, ""},
      {"another code", "PATCH", {{"kod", "KDV11"}}, "P0001"},
      {"another rate", "PATCH", {{"oran", 8}}, "P0001"},
      {"a soft delete", "PATCH", {{"deleted_at", "2026-12-17T10:00:00Z"}}, "P0001"},
      {"a delete", "DELETE", nullptr, "P0001"},
  };
  for (const auto& d : durumlar) EXPECT_EQ(kod(istek(d.yontem, "vergi_oranlari?id=eq.r10", d.govde)), d.beklenen) << d.ne;
  const auto r = v().calistir("SELECT kod, oran, ad, deleted_at IS NULL FROM vergi_oranlari WHERE id = 'r10'");
  ASSERT_EQ(r.satirSayisi(), 1);
  EXPECT_EQ(r.metin(0, 0) + "/" + r.metin(0, 1) + "/" + r.metin(0, 2) + "/" + r.metin(0, 3), "KDV10/10/Yemek/t");

  const json yeni = {{"business_id", b_}, {"kod", "KDV0"}, {"ad", "Muaf"}, {"oran", 0}};
  EXPECT_EQ(kod(istek("POST", "vergi_oranlari", yeni)), "");
}

TEST_F(Vergi, AGroupHoldingProductsIsNotDeleted) {
  const json sil = {{"deleted_at", "2026-12-17T10:00:00Z"}};
  EXPECT_EQ(mesaj(istek("PATCH", "muhasebe_gruplari?id=eq.g-dolu", sil)), "Bu grup silinemez: grupta 1 ürün var.");
  EXPECT_EQ(kod(istek("PATCH", "muhasebe_gruplari?id=eq.g-arsiv", sil)), "P0001") << "archived products count";
  EXPECT_EQ(kod(istek("PATCH", "muhasebe_gruplari?id=eq.g-bos", sil)), "") << "only a deleted product left";
  EXPECT_EQ(v().calistir("SELECT count(*) FROM muhasebe_gruplari WHERE deleted_at IS NULL AND business_id = $1", {b_})
                .metin(0, 0),
            "2");
  // Restoring and editing a group with products stay possible.
  EXPECT_EQ(kod(istek("PATCH", "muhasebe_gruplari?id=eq.g-bos", {{"deleted_at", nullptr}})), "");
  EXPECT_EQ(kod(istek("PATCH", "muhasebe_gruplari?id=eq.g-dolu", {{"ad", "Tatlı"}, {"vergi_profili_id", "p10"}})), "");
  EXPECT_EQ(kod(istek("PATCH", "muhasebe_gruplari?id=eq.g-dolu", {{"vergi_profili_id", "y-p20"}})), "23503")
      << "another business's profile";
}

}  // namespace
}  // namespace tabvela::sunucu::rpc
