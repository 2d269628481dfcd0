// The kitchen's and the printers' rules on the backend: one centre name per
// business, a print profile in use is not deleted, a store open or close
// command needs the rights of the business's settings; one drawer name per
// business, the default drawer stays and takes the devices of deleted
// drawers, and a device's settings need the settings rights.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "server/src/rpc/test_uyelik.h"

namespace tabvela::sunucu::rpc {
namespace {
using json = nlohmann::json;
using namespace test;

// Business of owner `a`; waiter `n` belongs to a group with no keys.
class Mutfak : public ::testing::Test {
 protected:
  // `n` is a real member whose group grants nothing, so a refusal for `n` tests the missing right
  // and not a missing membership. The skip ends SetUp early, and gtest then leaves out the test
  // body.
  void SetUp() override {
    if (!t_.hazir()) GTEST_SKIP() << "TABVELA_TEST_DATABASE_URL ayarlı değil";
    a_ = t_.kaydol("a@ornek.co", "A");
    b_ = a_.isletme;
    n_ = isletmesiz(t_, "n@ornek.co");
    grupEkle(t_, b_, "g-bos", "salon", "{}", "{}");
    uyeEkle(t_, b_, n_.id, "garson", "g-bos");
  }
  // The token is a parameter so that the same row can be sent by the owner or by the waiter.
  http::Yanit ekle(const std::string& tablo, const json& satir, const std::string& erisim) {
    return t_.istek("POST", "/rest/v1/" + tablo, satir.dump(), erisim);
  }
  // Sends the change as the owner every time, so a refusal seen through this helper comes from a
  // rule on the data and not from missing rights.
  http::Yanit guncelle(const std::string& tablo, const std::string& id, const json& alanlar) {
    return t_.istek("PATCH", "/rest/v1/" + tablo + "?id=eq." + id, alanlar.dump(), a_.erisim);
  }
  http::TestIstemci t_;
  http::TestKullanici a_, n_;
  std::string b_;
};

TEST_F(Mutfak, ACentreNameIsUniqueTrimmedAndInTurkishLowerCase) {
  ASSERT_EQ(kod(ekle("uretim_merkezleri", {{"id", "m1"}, {"business_id", b_}, {"ad", "Mutfak"}}, a_.erisim)), "");
  ASSERT_EQ(kod(ekle("uretim_merkezleri", {{"id", "m2"}, {"business_id", b_}, {"ad", "Izgara"}}, a_.erisim)), "");
  struct Vaka {
    const char* ad;
    const char* kod;
  } vakalar[] = {{" mutfak ", "23505"}, {"MUTFAK", "23505"}, {"ızgara", "23505"}, {"Bar", ""}, {"Mutfak 2", ""}};
  // Starts at 10 so that the new ids, m10 onwards, cannot collide with m1 and m2; a 23505 then
  // speaks of the name and not of the id.
  int i = 10;
  for (const auto& v : vakalar) {
    const auto y = ekle("uretim_merkezleri", {{"id", "m" + std::to_string(i++)}, {"business_id", b_}, {"ad", v.ad}},
                        a_.erisim);
    EXPECT_EQ(kod(y), v.kod) << v.ad;
    if (std::string(v.kod) == "23505") EXPECT_NE(mesaj(y).find("adında bir üretim merkezi zaten var"), std::string::npos);
  }
  // Renaming onto another centre's name is refused; a deleted centre frees its name.
  EXPECT_EQ(kod(guncelle("uretim_merkezleri", "m2", {{"ad", "mutfak"}})), "23505");
  // Deleting here means setting deleted_at. The row stays in the table, which is why it can be
  // restored below and clash again.
  EXPECT_EQ(kod(guncelle("uretim_merkezleri", "m1", {{"deleted_at", "2026-12-16T10:00:00Z"}})), "");
  EXPECT_EQ(kod(guncelle("uretim_merkezleri", "m2", {{"ad", "mutfak"}})), "");
  // Restoring the deleted one now would make two of one name.
  EXPECT_EQ(kod(guncelle("uretim_merkezleri", "m1", {{"deleted_at", nullptr}})), "23505");
}

TEST_F(Mutfak, APrintProfileInUseIsNotDeleted) {
  auto& y = t_.yonetici();
  // Uses the id as the name too, so each profile gets a distinct name without another argument.
  const auto profil = [&](const char* id) {
    y.calistir("INSERT INTO yazdirma_profilleri (id, business_id, ad, aktif) VALUES ($1, $2, $1, 1)", {std::string(id), b_});
  };
  const char* SIL = "2026-12-16T10:00:00Z";
  // Every statement takes the business as $1 and the profile as $2, so one loop can run them all.
  // The last one is an UPDATE and relies on the business already having its row in
  // pos_yapilandirmalari; without it the profile would stay unused and the expected refusal would
  // not come.
  struct Vaka {
    const char* kullanan;
    const char* sql;
  } vakalar[] = {
      {"centre", "INSERT INTO uretim_merkezleri (id, business_id, ad, yazdirma_profili_id) VALUES ('u1', $1, 'Bar', $2)"},
      {"area", "INSERT INTO areas (id, business_id, ad, yazdirma_profili_id) VALUES ('a1', $1, 'Bahçe', $2)"},
      {"device", "INSERT INTO cihazlar (id, business_id, yazdirma_profili_id) VALUES ('c1', $1, $2)"},
      {"POS setting", "UPDATE pos_yapilandirmalari SET fis_yazdirma_profili_id = $2 WHERE business_id = $1"},
  };
  // Each case gets its own profile, p0 to p3, so a refusal can only be due to the one user that
  // was just linked.
  int i = 0;
  for (const auto& v : vakalar) {
    const std::string id = "p" + std::to_string(i++);
    profil(id.c_str());
    y.calistir(v.sql, {b_, id});
    const auto r = guncelle("yazdirma_profilleri", id, {{"deleted_at", SIL}});
    EXPECT_EQ(kod(r), "P0001") << v.kullanan;
    // The same wording is expected for all four kinds of user, not only for the POS setting.
    EXPECT_NE(mesaj(r).find("POS ayarına bağlı"), std::string::npos) << mesaj(r);
    // A real DELETE must be refused just like the PATCH that marks the row, or the rule could be
    // passed by the other route.
    EXPECT_EQ(kod(t_.istek("DELETE", "/rest/v1/yazdirma_profilleri?id=eq." + id, "", a_.erisim)), "P0001")
        << v.kullanan;
  }
  // Unused, or used only by deleted rows: deleted.
  profil("bos");
  // The device names the profile but is itself marked deleted, so it must not hold the profile
  // back.
  y.calistir("INSERT INTO cihazlar (id, business_id, yazdirma_profili_id, deleted_at) VALUES ('c9', $1, 'bos', now())",
             {b_});
  EXPECT_EQ(kod(guncelle("yazdirma_profilleri", "bos", {{"deleted_at", SIL}})), "");
  // p0 is still used by the centre u1, so this shows that the rule stops deletion alone and not
  // every change to a used profile.
  EXPECT_EQ(kod(guncelle("yazdirma_profilleri", "p0", {{"ad", "Yeni ad"}})), "");  // other edits stay free
}

TEST_F(Mutfak, StoreCommandsNeedTheSettingsRightsAndNameTheCaller) {
  t_.yonetici().calistir("INSERT INTO platform_baglantilari (id, business_id, ad) VALUES ('pb', $1, 'Yemek')", {b_});
  // Always claims "baskasi" as the one who asked, so the check on k2 can show that the stored name
  // comes from the caller's token and not from the row sent.
  const auto komut = [&](const char* id, const char* tur, const std::string& erisim) {
    return ekle("platform_komutlari",
                {{"id", id}, {"business_id", b_}, {"baglanti_id", "pb"}, {"tur", tur}, {"durum", "bekliyor"},
                 {"isteyen_user", "baskasi"}},
                erisim);
  };
  EXPECT_EQ(kod(komut("k1", "magaza_kapat", n_.erisim)), "42501");
  EXPECT_EQ(kod(komut("k2", "magaza_kapat", a_.erisim)), "");
  EXPECT_EQ(t_.yonetici().calistir("SELECT isteyen_user FROM platform_komutlari WHERE id = 'k2'").metin(0, 0), a_.id);
  // Only k2 was stored; the waiter's refused k1 left no row.
  EXPECT_EQ(std::stoi(t_.yonetici().calistir("SELECT count(*) FROM platform_komutlari").metin(0, 0)), 1);
}

TEST_F(Mutfak, DrawersKeepOneNameAndTheDefaultTakesTheDevicesOfDeletedOnes) {
  auto& y = t_.yonetici();
  y.calistir("INSERT INTO kasa_cekmeceleri (id, business_id, ad, varsayilan, created_at) VALUES"
             " ('k0', $1, 'Ana kasa', 1, now()), ('k1', $1, 'Bar kasası', 0, now())", {b_});
  // Two devices use the drawer that will be deleted and c3 uses none, so the test can tell moving
  // the affected devices from filling in every device.
  y.calistir("INSERT INTO cihazlar (id, business_id, tip, kasa_cekmecesi_id) VALUES"
             " ('c1', $1, 'pos', 'k1'), ('c2', $1, 'pos', 'k1'), ('c3', $1, 'pos', NULL)", {b_});
  const auto r = ekle("kasa_cekmeceleri", {{"id", "k2"}, {"business_id", b_}, {"ad", " bar KASASI "}}, a_.erisim);
  EXPECT_EQ(kod(r), "23505");
  EXPECT_NE(mesaj(r).find("adında bir kasa çekmecesi zaten var"), std::string::npos) << mesaj(r);

  // The default drawer is refused on both routes, first by marking it and then by a real DELETE.
  // It must still be there for the next step, where the devices of k1 move to it.
  const auto sil = guncelle("kasa_cekmeceleri", "k0", {{"deleted_at", "2026-12-16T10:00:00Z"}});
  EXPECT_EQ(kod(sil), "P0001");
  EXPECT_EQ(mesaj(sil), "Varsayılan kasa çekmecesi silinemez.");
  EXPECT_EQ(kod(t_.istek("DELETE", "/rest/v1/kasa_cekmeceleri?id=eq.k0", "", a_.erisim)), "P0001");

  EXPECT_EQ(kod(guncelle("kasa_cekmeceleri", "k1", {{"deleted_at", "2026-12-16T10:00:00Z"}})), "");
  const auto baglar = y.calistir("SELECT id, COALESCE(kasa_cekmecesi_id, '-') FROM cihazlar ORDER BY id");
  std::vector<std::string> o;
  for (int i = 0; i < baglar.satirSayisi(); ++i) o.push_back(baglar.metin(i, 0) + ":" + baglar.metin(i, 1));
  // c1 and c2 went from k1 to the default k0, while c3, which had no drawer, still has none.
  EXPECT_EQ(o, (std::vector<std::string>{"c1:k0", "c2:k0", "c3:-"}));
  // The deleted drawer's name is free again.
  EXPECT_EQ(kod(ekle("kasa_cekmeceleri", {{"id", "k3"}, {"business_id", b_}, {"ad", "Bar kasası"}}, a_.erisim)), "");
}

TEST_F(Mutfak, ADevicesSettingsNeedTheSettingsRights) {
  t_.yonetici().calistir("INSERT INTO cihazlar (id, business_id, ad, tip, aktif) VALUES ('c1', $1, 'Kasa', 'pos', 1)",
                         {b_});
  // One field per case, so each setting is shown to be guarded by itself. The deletion stands last
  // because the owner's loop below runs the same list, and the other edits should meet a device
  // that is still there.
  struct Vaka {
    const char* ne;
    json alanlar;
  } vakalar[] = {{"name", {{"ad", "Teras"}}},
                 {"receipt profile", {{"yazdirma_profili_id", "p1"}}},
                 {"drawer", {{"kasa_cekmecesi_id", "k1"}}},
                 {"switched off", {{"aktif", 0}}},
                 {"deleted", {{"deleted_at", "2026-12-16T10:00:00Z"}}}};
  for (const auto& v : vakalar) {
    EXPECT_EQ(kod(t_.istek("PATCH", "/rest/v1/cihazlar?id=eq.c1", v.alanlar.dump(), n_.erisim)), "42501") << v.ne;
  }
  // Has to be read before the owner's loop, whose first case renames the device to Teras.
  EXPECT_EQ(t_.yonetici().calistir("SELECT ad FROM cihazlar WHERE id = 'c1'").metin(0, 0), "Kasa");
  // The same five changes succeed for the owner, so the refusals above were about rights and not
  // about the values. That includes the profile p1 and the drawer k1, which this test never
  // inserts.
  for (const auto& v : vakalar) EXPECT_EQ(kod(guncelle("cihazlar", "c1", v.alanlar)), "") << v.ne;
}

}  // namespace
}  // namespace tabvela::sunucu::rpc
