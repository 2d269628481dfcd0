// The staff functions: adding a person (always a new account) and changing a
// person's login.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "server/src/rpc/test_uyelik.h"

namespace tabvela::sunucu::functions {
namespace {
using json = nlohmann::json;
using namespace rpc::test;

// Each test starts with one business, its owner a_ and a manager m_ who is not the owner. Requests
// go through the HTTP paths of the test client, while t_.yonetici() is used to prepare and inspect
// rows directly.
class Personel : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping here also keeps the test body from running, so no test touches the client without a
    // database.
    if (!t_.hazir()) GTEST_SKIP() << "TABVELA_TEST_DATABASE_URL ayarlı değil";
    a_ = t_.kaydol("a@ornek.co", "A Lokantası");
    m_ = isletmesiz(t_, "m@ornek.co");
    b_ = a_.isletme;
    grupEkle(t_, b_, "g-salon", "salon", "{}", "{}");
    grupEkle(t_, b_, "g-mutfak", "salon", "{}", "{}");
    // Sets the group's duty apart from the other groups, so the first test can see that a new
    // member's rol is taken from it.
    t_.yonetici().calistir("UPDATE kullanici_gruplari SET pos_rol = 'mutfak' WHERE id = 'g-mutfak'");
    grupEkle(t_, b_, "g-yonetici", "yonetici", "{}", "{}");
    // m_ is added as "garson", just like the waiters in the tests below; what differs is this
    // group's personel_yonet permission. That is why m_ may add people and they may not.
    grupEkle(t_, b_, "g-mudur", "salon", R"({"personel_yonet":true})", "{}");
    uyeEkle(t_, b_, m_.id, "garson", "g-mudur");
  }
  http::Yanit ekle(const json& govde, const std::string& erisim) {
    return t_.istek("POST", "/functions/v1/kullanici-ekle", govde.dump(), erisim);
  }
  http::Yanit kimlik(const json& govde, const std::string& erisim) {
    return t_.istek("POST", "/functions/v1/personel-kimlik", govde.dump(), erisim);
  }
  // Signs in with no session and returns just the status: 200 when the details are right, 400 when
  // they are refused.
  int giris(const std::string& eposta, const std::string& parola) {
    return t_.istek("POST", "/auth/v1/token?grant_type=password", json{{"email", eposta}, {"password", parola}}.dump())
        .durum;
  }
  std::vector<std::string> postalar() { return t_.postalar(); }
  // A body that passes every check, so a test can spoil one field at a time. The spaces around the
  // name are deliberate: the first test expects them to be trimmed before storing.
  json yeni(const std::string& eposta, const std::string& grup = "g-salon") {
    return {{"business_id", b_}, {"email", eposta}, {"password", "gecici-1"}, {"ad", " Can Yılmaz "}, {"grup_id", grup}};
  }
  http::TestIstemci t_;
  http::TestKullanici a_, m_;
  std::string b_;
};

TEST_F(Personel, AddingANewPersonMakesAnAccountThatSignsInToTheBusiness) {
  const auto y = ekle(yeni("can@ornek.co", "g-mutfak"), m_.erisim);
  ASSERT_EQ(y.durum, 200) << y.govde;
  const auto j = json::parse(y.govde);
  EXPECT_TRUE(j["yeni_hesap"].get<bool>());
  auto r = t_.yonetici().calistir("SELECT ad, rol, grup_id, aktif FROM business_members WHERE id = $1",
                                  {j["member_id"].get<std::string>()});
  EXPECT_EQ(r.metin(0, 0), "Can Yılmaz");
  EXPECT_EQ(r.metin(0, 1), "mutfak");  // the role follows the group's duty
  EXPECT_EQ(r.metin(0, 2), "g-mutfak");
  EXPECT_EQ(r.metin(0, 3), "1");
  EXPECT_EQ(giris("can@ornek.co", "gecici-1"), 200);
  const auto p = postalar();
  ASSERT_EQ(p.size(), 1u);
  EXPECT_NE(p[0].find("To: can@ornek.co"), std::string::npos);
  EXPECT_NE(p[0].find("A Lokantası"), std::string::npos);
  EXPECT_EQ(p[0].find("gecici-1"), std::string::npos) << "the password never goes by mail";
  // The capitals show that addresses are compared without regard to case. Since the account found
  // is already a member here, the answer is this text and not the one for a foreign account.
  EXPECT_EQ(json::parse(ekle(yeni("CAN@ornek.co"), m_.erisim).govde)["error"], "Bu e-posta bu işletmede zaten kayıtlı.");
}

// Anyone can sign up with a future employee's e-mail before the employer adds
// it: adding that e-mail must never hand the business to the early account.
TEST_F(Personel, AnAccountThatAlreadyExistsIsRefusedNeverAttached) {
  // The early account has a business of its own, which matters for the count of visible businesses
  // further down.
  auto onceden = t_.kaydol("can@ornek.co", "Saldırgan");
  const auto y = ekle(yeni("can@ornek.co"), m_.erisim);
  EXPECT_EQ(y.durum, 409) << y.govde;
  EXPECT_EQ(y.govde.find(onceden.id), std::string::npos) << "the answer names no account";
  EXPECT_FALSE(json::parse(y.govde).contains("user_id"));
  EXPECT_EQ(t_.yonetici().calistir("SELECT count(*) FROM business_members WHERE business_id = $1 AND user_id = $2",
                                   {b_, onceden.id}).metin(0, 0), "0");
  // Exactly one business is visible to the early account, its own; a second would mean the refused
  // request had attached it after all.
  EXPECT_EQ(json::parse(t_.istek("GET", "/rest/v1/businesses?select=id", "", onceden.erisim).govde).size(), 1u);
  EXPECT_TRUE(postalar().empty());
  // A caller who may not add people learns nothing about the e-mail either.
  auto garson = isletmesiz(t_, "garson2@ornek.co");
  uyeEkle(t_, b_, garson.id, "garson", "g-salon");
  // The account exists, yet the answer speaks of permission alone, because kullaniciEkle checks
  // the caller before it looks up the e-mail.
  EXPECT_EQ(json::parse(ekle(yeni("can@ornek.co"), garson.erisim).govde)["error"], "Kullanıcı ekleme yetkiniz yok.");
}

TEST_F(Personel, AddingIsRefusedWithAReason) {
  auto garson = isletmesiz(t_, "garson@ornek.co");
  uyeEkle(t_, b_, garson.id, "garson", "g-salon");
  // The body is taken by value, so each row of the table gets its own changed copy.
  auto degis = [&](json g, const char* alan, json deger) {
    g[alan] = deger;
    return g;
  };
  struct Durum {
    const char* ad;
    json govde;
    // Null stands for a request without a session; the loop then sends an empty token.
    const std::string* erisim;
    int durum;
    const char* hata;
  };
  // Each row departs from an accepted request in one respect and uses its own address. The rows
  // cover both kinds of refusal: bad fields are caught before the transaction, while group and
  // permission errors come from the database and pass through cagiranAdina. "12345" is one
  // character below the minimum of six.
  const Durum durumlar[] = {
      {"no name", degis(yeni("x1@ornek.co"), "ad", "  "), &m_.erisim, 400, "Ad gerekli."},
      {"no e-mail", degis(yeni(""), "email", ""), &m_.erisim, 400, "E-posta gerekli."},
      {"bad e-mail", yeni("x2@ornek"), &m_.erisim, 400, "E-posta adresi geçersiz."},
      {"short password", degis(yeni("x3@ornek.co"), "password", "12345"), &m_.erisim, 400, "En az 6 karakter."},
      {"no group", degis(yeni("x4@ornek.co"), "grup_id", ""), &m_.erisim, 400, "Grup seç — grubu olmayan kişi hiçbir şey yapamaz."},
      {"unknown group", yeni("x5@ornek.co", "g-kayip"), &m_.erisim, 400, "Grup bulunamadı"},
      {"strong group by a manager", yeni("x6@ornek.co", "g-yonetici"), &m_.erisim, 403,
       "Bu grup yönetici gücünde (tüm POS ya da kullanıcı yönetimi). Yalnız işletme sahibi değiştirebilir."},
      {"a waiter", yeni("x7@ornek.co"), &garson.erisim, 403, "Kullanıcı ekleme yetkiniz yok."},
      {"no session", yeni("x8@ornek.co"), nullptr, 401, "Oturum geçersiz ya da süresi dolmuş."},
  };
  const std::string bos;
  for (const auto& d : durumlar) {
    const auto y = ekle(d.govde, d.erisim ? *d.erisim : bos);
    EXPECT_EQ(y.durum, d.durum) << d.ad << ": " << y.govde;
    EXPECT_EQ(json::parse(y.govde).value("error", ""), d.hata) << d.ad;
  }
  // The addresses in the table that could have been stored start with x, so this one count shows
  // that no refusal left an account behind.
  EXPECT_EQ(t_.yonetici().calistir("SELECT count(*) FROM auth_users WHERE email LIKE 'x%'").metin(0, 0), "0");
  EXPECT_TRUE(postalar().empty());
  // The owner may use a strong group.
  EXPECT_EQ(ekle(yeni("x6@ornek.co", "g-yonetici"), a_.erisim).durum, 200);
}

TEST_F(Personel, ChangingLoginDetails) {
  auto w = isletmesiz(t_, "w@ornek.co");
  uyeEkle(t_, b_, w.id, "garson", "g-salon");
  // Both details are changed in one request, which is why two log entries are expected below.
  const auto y = kimlik({{"business_id", b_}, {"hedef_user_id", w.id}, {"email", "w2@ornek.co"}, {"password", "yeni-123"}},
                        m_.erisim);
  ASSERT_EQ(y.durum, 200) << y.govde;
  EXPECT_EQ(t_.istek("GET", "/auth/v1/user", "", w.erisim).durum, 401) << "the old session ends";
  // The old e-mail and old password no longer work together; the next line proves that the new
  // pair does.
  EXPECT_EQ(giris("w@ornek.co", "parola-123"), 400);
  EXPECT_EQ(giris("w2@ornek.co", "yeni-123"), 200);
  // Sorting by type fixes the order of the two entries: personel_eposta comes before
  // personel_sifre.
  auto log = t_.yonetici().calistir("SELECT islem_tipi FROM islem_log WHERE business_id = $1 AND hedef_id = $2 ORDER BY 1",
                                    {b_, w.id});
  ASSERT_EQ(log.satirSayisi(), 2);
  EXPECT_EQ(log.metin(0, 0), "personel_eposta");
  EXPECT_EQ(log.metin(1, 0), "personel_sifre");

  // This person owns a business and is also a member of b_, so a manager of b_ must not be able to
  // take over a login that opens the other business too.
  auto baskasinda = t_.kaydol("cift@ornek.co", "Kendi işletmesi");
  uyeEkle(t_, b_, baskasinda.id, "garson", "g-salon");
  auto s = isletmesiz(t_, "s@ornek.co");
  // Here the weak g-salon group is paired with the role "yonetici", so the expected refusal shows
  // that the role alone is enough to protect a member from a manager.
  uyeEkle(t_, b_, s.id, "yonetici", "g-salon");
  struct Durum {
    const char* ad;
    json govde;
    int durum;
    const char* hata;
  };
  const Durum durumlar[] = {
      {"nothing to change", {{"business_id", b_}, {"hedef_user_id", w.id}}, 400, "Yeni e-posta ya da yeni şifre gir."},
      {"short password", {{"business_id", b_}, {"hedef_user_id", w.id}, {"password", "12345"}}, 400, "Şifre en az 6 karakter olmalı."},
      {"e-mail in use", {{"business_id", b_}, {"hedef_user_id", w.id}, {"email", "A@ornek.co"}}, 409, "Bu e-posta başka bir hesapta kullanılıyor."},
      {"account of another business", {{"business_id", b_}, {"hedef_user_id", baskasinda.id}, {"password", "devral-1"}}, 403,
       "Bu kişinin başka bir işletmede de hesabı var; giriş bilgisini yalnız kendisi değiştirebilir."},
      {"strong member", {{"business_id", b_}, {"hedef_user_id", s.id}, {"password", "devral-1"}}, 403,
       "Yönetici hesabını yalnız işletme sahibi düzenleyebilir."},
      {"the owner", {{"business_id", b_}, {"hedef_user_id", a_.id}, {"password", "devral-1"}}, 403,
       "İşletme sahibi — her şeye erişir, bu ekrandan düzenlenemez."},
      {"oneself", {{"business_id", b_}, {"hedef_user_id", m_.id}, {"password", "devral-1"}}, 403,
       "Kendi hesabın — bu ekrandan düzenlenemez."},
      {"not a member", {{"business_id", b_}, {"hedef_user_id", "yok"}, {"password", "devral-1"}}, 400,
       "Bu kişi bu işletmede kayıtlı değil."},
  };
  for (const auto& d : durumlar) {
    const auto r = kimlik(d.govde, m_.erisim);
    EXPECT_EQ(r.durum, d.durum) << d.ad << ": " << r.govde;
    EXPECT_EQ(json::parse(r.govde).value("error", ""), d.hata) << d.ad;
  }
  // The old passwords still open both accounts, so the refused requests changed nothing.
  EXPECT_EQ(giris("cift@ornek.co", "parola-123"), 200);
  EXPECT_EQ(giris("s@ornek.co", "parola-123"), 200);
}

}  // namespace
}  // namespace tabvela::sunucu::functions
