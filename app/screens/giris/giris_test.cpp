// The sign-in forms: their wording and checks as tables, the bot-check token
// hand-over and its work on the simulated clock, and the forms driven against a real
// tabvela-sunucu (sign-up, an existing e-mail, a wrong password, the reset
// request behind the check box, a new password without a recovery session).
#include <gtest/gtest.h>

#include "app/base/is_kaniti.h"
#include "app/base/saat.h"
#include "app/data/sunucu/test_sunucu.h"
#include "app/host/test_host.h"
#include "app/screens/giris/captcha.h"
#include "app/screens/giris/giris_kurallari.h"
#include "app/screens/kok.h"

namespace tabvela::screens::giris {
namespace {

using host::TestHost;

// Covers each row of the table, a message in capitals, and one that matches nothing and must come
// back unchanged.
TEST(GirisKurallari, AuthErrorsAreWordedByTheFirstMatch) {
  const std::vector<std::pair<std::string, std::string>> durumlar = {
      {"Invalid login credentials", "E-posta veya şifre hatalı."},
      {"Unable to validate email address: invalid format", "Geçersiz e-posta adresi."},
      {"User already registered", "Bu e-posta zaten kayıtlı. Giriş yapmayı dene."},
      {"A user with this email address already exists", "Bu e-posta zaten kayıtlı. Giriş yapmayı dene."},
      {"Password should be at least 6 characters.", "Şifre çok kısa (en az 6 karakter)."},
      {"Email not confirmed", "E-posta henüz onaylanmadı. Gelen kutunu kontrol et."},
      {"Too many failed sign-in attempts: rate limit exceeded, try again in 15 minutes.",
       "Çok fazla deneme. Biraz sonra tekrar dene."},
      {"Anonymous sign-ins are disabled", "E-posta ve şifre girmelisin."},
      {"INVALID LOGIN CREDENTIALS", "E-posta veya şifre hatalı."},
      {"Sunucu hatası", "Sunucu hatası"},
  };
  for (const auto& [mesaj, beklenen] : durumlar) EXPECT_EQ(authHatasiCevir(mesaj), beklenen) << mesaj;
  // Both rows could match: the table's order decides.
  EXPECT_EQ(authHatasiCevir("invalid email address: already registered"), "Geçersiz e-posta adresi.");
}

// Starts from a form that passes every check and breaks it row by row. Some rows break two fields
// at once, so the message returned shows which check runs first.
TEST(GirisKurallari, SignUpChecksStopAtTheFirstFailureInOrder) {
  const KayitFormu tam{"Çınar", "Ayşe Yılmaz", "a@b.co", "şifre1", "şifre1", true};
  struct Durum {
    KayitFormu f;
    std::optional<std::string> beklenen;
  };
  // Returns a changed copy, so tam stays valid for the next row.
  auto ile = [&](auto degistir) {
    KayitFormu f = tam;
    degistir(f);
    return f;
  };
  // "şifre" is five characters but six bytes in UTF-8, so this row would get past the length check
  // if bytes were counted. Its repeat differs as well, which shows that length is judged before
  // equality.
  const std::vector<Durum> durumlar = {
      {tam, std::nullopt},
      {KayitFormu{}, "İşletme adını gir."},
      {ile([](KayitFormu& f) { f.isletmeAdi = "   "; }), "İşletme adını gir."},
      {ile([](KayitFormu& f) { f.adSoyad = " "; f.eposta = ""; }), "Ad soyad gir."},
      {ile([](KayitFormu& f) { f.eposta = " "; f.sifre = "1"; }), "E-posta gir."},
      {ile([](KayitFormu& f) { f.sifre = "şifre"; f.sifreTekrar = "x"; }), "Şifre en az 6 karakter olmalı."},
      {ile([](KayitFormu& f) { f.sifreTekrar = "şifre2"; f.onay = false; }), "Şifreler aynı değil."},
      {ile([](KayitFormu& f) { f.onay = false; }), "Kullanım koşullarını kabul etmelisin."},
  };
  for (size_t i = 0; i < durumlar.size(); ++i) EXPECT_EQ(kayitKontrol(durumlar[i].f), durumlar[i].beklenen) << i;
}

// Spaces and dashes are dropped, and "0532..." and "532..." give the same number. "00532" loses
// only one zero.
TEST(GirisKurallari, PhoneAndResetLink) {
  const std::vector<std::pair<std::string, std::optional<std::string>>> telefonlar = {
      {"0532 123 45 67", "+905321234567"}, {"532-123-4567", "+905321234567"}, {"", std::nullopt}, {"00532", "+900532"}};
  for (const auto& [yazilan, beklenen] : telefonlar) EXPECT_EQ(telefonMetni(yazilan), beklenen) << yazilan;
  EXPECT_EQ(sifreYenileAdresi("https://pos.ornek.co"), "https://pos.ornek.co/sifre-yenile");
  EXPECT_EQ(sifreYenileAdresi("tabvela://localhost"), "tabvela://sifre-yenile");
}

// ---- the token hand-over ----------------------------------------------------

class CaptchaTest : public ::testing::Test {
 protected:
  // Must stay declared before d_: members are destroyed in reverse order, so d_ can still clear
  // its timers on the loop while the host exists.
  TestHost h_{ui::p("test")};
  CaptchaDenetimi d_;
  int sifirlama_ = 0;
  void SetUp() override {
    // Stands in for the widget and counts how often it is told to start over.
    d_.sifirla = [this] { ++sifirlama_; };
  }
};

// Follows three calls: the first takes the held t1, the second waits and gets t2 when it arrives,
// the third finds nothing left.
TEST_F(CaptchaTest, AHeldTokenIsHandedOutOnceAndTheWidgetStartsOver) {
  // No call is waiting yet, so this token is held.
  d_.tokenGeldi("t1", 120);
  auto a = d_.tazeToken();
  ASSERT_TRUE(a.bitti());
  EXPECT_EQ(a.deger(), "t1");
  // The reset comes from tazeToken itself, even though a token was ready to hand out.
  EXPECT_EQ(sifirlama_, 1);
  auto b = d_.tazeToken();  // t1 is spent: this one waits for the next check
  EXPECT_FALSE(b.bitti());
  // Well inside the 20000 ms wait, so the call is still open when t2 comes.
  h_.ilerlet(5000);
  d_.tokenGeldi("t2", 120);
  ASSERT_TRUE(b.bitti());
  EXPECT_EQ(b.deger(), "t2");
  auto c = d_.tazeToken();  // t2 went to the waiting call, so it is not held
  EXPECT_FALSE(c.bitti());
}

TEST_F(CaptchaTest, AWaitingCallGivesUpAfterTwentySeconds) {
  auto a = d_.tazeToken();
  // One millisecond short of the limit; the single one added below fires the timer.
  h_.ilerlet(TOKEN_BEKLEME_MS - 1);
  EXPECT_FALSE(a.bitti());
  h_.ilerlet(1);
  ASSERT_TRUE(a.bitti());
  EXPECT_EQ(a.deger(), std::nullopt);
  d_.tokenGeldi("gec", 120);  // a late check is held for the next request
  EXPECT_EQ(d_.tazeToken().deger(), "gec");
}

// An error is tried both with a token held and with a call waiting; expiry is tried with a token
// held.
TEST_F(CaptchaTest, AnErrorOrExpiryForgetsTheTokenAndEndsAWait) {
  // Held at first, then dropped by the error, so the next call has to wait.
  d_.tokenGeldi("t1", 120);
  d_.hataOldu();
  auto a = d_.tazeToken();
  EXPECT_FALSE(a.bitti());
  d_.hataOldu();
  ASSERT_TRUE(a.bitti());
  EXPECT_EQ(a.deger(), std::nullopt);

  d_.tokenGeldi("t2", 120);
  // The validity is given in seconds and the clock moves in milliseconds: 120 s are 120'000 ms,
  // just enough for the expiry timer to fire.
  h_.ilerlet(120'000);  // expired while held
  auto b = d_.tazeToken();
  EXPECT_FALSE(b.bitti());
}

// Runs the solver three ways: to a result, stopped from outside, and refused for its difficulty.
TEST_F(CaptchaTest, TheWorkIsDoneBetweenTurnsAndStopsWhenTold) {
  const std::string soru = "kimlik.1800000000.16.imza";
  // At difficulty 16 about 65536 tries are expected, which is four slices of 16384, so the work
  // spans several turns of the loop.
  auto a = isKanitiCoz(soru, 16);
  EXPECT_FALSE(a.bitti()) << "never done in the turn that asked";
  h_.calis();
  ASSERT_TRUE(a.bitti());
  ASSERT_TRUE(a.deger());
  // The token starts with the whole challenge and a dot.
  EXPECT_EQ(a.deger()->rfind(soru + ".", 0), 0u) << *a.deger();
  EXPECT_TRUE(base::isKanitiTutar(*a.deger(), 16));

  int sorulan = 0;
  // The callback is asked once before each slice: three answers are true and the fourth stops the
  // work, hence the count of 4 below. Three slices are 49152 tries, against some 16.7 million
  // expected at difficulty 24, and the fixed challenge makes the outcome the same on each run.
  auto b = isKanitiCoz(soru, 24, [&] { return ++sorulan <= 3; });  // reset after three slices
  h_.calis();
  ASSERT_TRUE(b.bitti());
  EXPECT_EQ(b.deger(), std::nullopt);
  EXPECT_EQ(sorulan, 4);
  // 40 is above the limit of 24, so the solver returns null before its first slice.
  auto c = isKanitiCoz(soru, 40);  // beyond what a phone can do: no endless work
  h_.calis();
  ASSERT_TRUE(c.bitti());
  EXPECT_EQ(c.deger(), std::nullopt);
}

// ---- the forms against the real server ---------------------------------------

class GirisFormu : public ::testing::Test {
 protected:
  // Skipping in SetUp keeps the test body from running without a database.
  void SetUp() override {
    if (!s_.hazir()) GTEST_SKIP() << "TABVELA_TEST_DATABASE_URL ayarlı değil";
  }
  // Opens the app at an address and lets the first render settle, so the caller can read the HTML
  // at once. The width picks the layout.
  std::unique_ptr<TestHost> ac(const std::string& adres, int genislik = 1280) {
    auto h = std::make_unique<TestHost>(ui::bilesen(UygulamaKoku, {.adres = adres}), ui::Ortam{.genislik = genislik});
    h->calis();
    return h;
  }
  // Finds the field by its placeholder. The closing quote is part of the search, so "Şifre" does
  // not match "Şifre (tekrar)".
  static void yaz(TestHost& h, const std::string& yer, const std::string& deger) {
    h.olay(h.hid("input", "placeholder=\"" + yer + "\""), {.tur = "input", .deger = deger});
  }
  // Sends the ticked state explicitly; the box is found by its class.
  static void isaretle(TestHost& h, const std::string& sinif) {
    h.olay(h.hid("change", "class=\"" + sinif + "\""), {.tur = "change", .isaretli = true});
  }
  // Fills in a form that passes all checks. The spaces around the business name and the leading 0
  // of the phone are there to be removed, as the stored row later shows.
  static void kayitDoldur(TestHost& h, const std::string& eposta) {
    yaz(h, "İşletme Adı", " Çınar Kafe ");
    yaz(h, "Ad Soyad", "Ayşe Yılmaz");
    yaz(h, "E-posta", eposta);
    yaz(h, "Telefon (opsiyonel)", "0532 123 45 67");
    yaz(h, "Şifre (en az 6 karakter)", "gizli-parola");
    yaz(h, "Şifre (tekrar)", "gizli-parola");
    isaretle(h, "giris-onay-kutu");
  }
  // Runs a query on the server's admin connection and returns the first column of the first row,
  // so tests can look at what was really stored.
  std::string sql(const std::string& q, std::vector<std::optional<std::string>> p = {}) {
    return s_.t().yonetici().calistir(q, p).metin(0, 0);
  }
  // Each test has its own. The TestHost objects are locals of the test bodies, so they are gone
  // before this is destroyed.
  data::sunucu::TestSunucusu s_;
};

// Signs up twice with one address: the first time must leave a session and stored rows, the second
// only a message.
TEST_F(GirisFormu, SignUpSetsUpTheBusinessAndAnExistingEMailIsNotSignedIn) {
  auto h = ac("/login?kayit=1");
  EXPECT_NE(h->html().find("Hemen kaydol, ücretsiz dene"), std::string::npos);
  kayitDoldur(*h, "  yeni@ornek.co ");
  h->tikla(">Kayıt Ol<");
  EXPECT_NE(h->html().find("Hesabın hazır, işletmen kuruluyor…"), std::string::npos) << h->html();
  ASSERT_TRUE(data::sunucu::backend().oturum());
  // Name and phone are checked in their stored form: trimmed, and with +90 in place of the 0.
  EXPECT_EQ(sql("SELECT ad || ' ' || telefon FROM businesses"), "Çınar Kafe +905321234567");
  EXPECT_EQ(sql("SELECT email FROM auth_users"), "yeni@ornek.co");

  // Without this, the session of the first sign-up would still be there and the last check could
  // not tell whether the second one signed in.
  data::sunucu::backend().cikisYap();
  // At width 600 the page shows a different slogan from the one at 1280.
  auto h2 = ac("/login?kayit=1", 600);
  EXPECT_NE(h2->html().find("Kafe · Bar · Restoran · her işletme için bulut tabvela"), std::string::npos);
  kayitDoldur(*h2, "yeni@ornek.co");
  h2->tikla(">Kayıt Ol<");
  EXPECT_NE(h2->html().find("Bu e-postayla zaten bir hesap var. Giriş yap ya da &quot;Şifremi unuttum&quot; ile şifreni sıfırla."),
            std::string::npos)
      << h2->html();
  EXPECT_FALSE(data::sunucu::backend().oturum());
}

// Tries an empty form first, then a wrong password for an account that exists.
TEST_F(GirisFormu, SignInWordsTheBackendsRefusal) {
  s_.t().kaydol("var@ornek.co");  // password "parola-123" of the test client
  auto h = ac("/login");
  EXPECT_NE(h->html().find("Tekrar hoş geldin"), std::string::npos);
  h->tikla(">Giriş Yap<");
  EXPECT_NE(h->html().find("E-posta ve şifre girmelisin."), std::string::npos);
  yaz(*h, "E-posta", "var@ornek.co");
  yaz(*h, "Şifre", "yanlis");
  // Enter in the password field must submit just as the button does.
  h->olay(h->hid("keydown", "placeholder=\"Şifre\""), {.tur = "keydown", .tus = "Enter"});
  EXPECT_NE(h->html().find("E-posta veya şifre hatalı."), std::string::npos) << h->html();
  EXPECT_FALSE(data::sunucu::backend().oturum());
  // The password field shows its text only on request.
  EXPECT_NE(h->html().find("type=\"password\""), std::string::npos);
  h->tikla("aria-label=\"Şifreyi göster\"");
  EXPECT_NE(h->html().find("aria-label=\"Şifreyi gizle\""), std::string::npos);
}

TEST_F(GirisFormu, TheResetRequestTakesAFreshCheckEachTime) {
  s_.t().kaydol("unut@ornek.co");
  auto h = ac("/login");
  h->tikla("Şifremi unuttum");
  EXPECT_NE(h->html().find("Şifreni sıfırla"), std::string::npos);
  // Sent with no e-mail and no tick: the message is about the e-mail, so that is checked before a
  // token is asked for.
  h->tikla(">Gönder<");
  EXPECT_NE(h->html().find("Önce e-posta adresini gir."), std::string::npos);
  yaz(*h, "E-posta", "unut@ornek.co");
  // The tick fetches a challenge from the server and solves it; the box reads as checked only once
  // a token has been made.
  isaretle(*h, "captcha-isaret");
  EXPECT_NE(h->html().find("checked"), std::string::npos) << h->html();
  h->tikla(">Gönder<");
  EXPECT_NE(h->html().find("Şifre sıfırlama linki e-postana gönderildi. Linke tıklayıp yeni şifreni belirle."),
            std::string::npos)
      << h->html();
  // The spent token is not reused: the box is clear and the next request waits for a new tick.
  h->tikla(">Gönder<");
  // Lets the waiting tazeToken call run into its limit and end with null, which the form reports
  // as a failed check.
  h->ilerlet(TOKEN_BEKLEME_MS);
  EXPECT_NE(h->html().find("Güvenlik doğrulaması tamamlanamadı. Tekrar dene."), std::string::npos) << h->html();
  // Still one row after two presses: the second request did not create another recovery token.
  EXPECT_EQ(sql("SELECT count(*) FROM auth_kurtarma_jetonlari"), "1");
}

// Goes through the refusals in turn, a short password, no session and a plain password session,
// before the one case that succeeds.
TEST_F(GirisFormu, ANewPasswordNeedsTheRecoverySession) {
  auto h = ac("/sifre-yenile");
  // Four characters and no repeat: the length message comes first.
  yaz(*h, "Yeni şifre (en az 6 karakter)", "kisa");
  h->tikla(">Şifreyi Güncelle<");
  EXPECT_NE(h->html().find("Şifre en az 6 karakter olmalı."), std::string::npos);
  yaz(*h, "Yeni şifre (en az 6 karakter)", "yeni-parola");
  yaz(*h, "Yeni şifre (tekrar)", "yeni-parola");
  h->tikla(">Şifreyi Güncelle<");
  EXPECT_NE(h->html().find("Sıfırlama linki geçersiz ya da süresi dolmuş. Girişten yeni link iste."), std::string::npos)
      << h->html();

  const auto k = s_.t().kaydol("yenile@ornek.co");
  data::sunucu::backend().sifreyleGir("yenile@ornek.co", "parola-123");
  // A password session alone is not enough: the server wants the old password.
  h->tikla(">Şifreyi Güncelle<");
  EXPECT_EQ(h->html().find("Şifren güncellendi."), std::string::npos) << h->html();
  // The session as the reset link opens it (the link's own path is tested with the backend client).
  s_.t().yonetici().calistir("UPDATE auth_oturumlar SET kurtarma_at = now() WHERE user_id = $1::uuid", {k.id});
  // The same form is sent again unchanged; only the session's kurtarma_at differs, so that alone
  // turns the refusal into success.
  h->tikla(">Şifreyi Güncelle<");
  EXPECT_NE(h->html().find("Şifren güncellendi. Uygulamaya yönlendiriliyorsun…"), std::string::npos) << h->html();
  h->ilerlet(1200);
  // Signing in again proves the change on the server: the old password gives no session, the new
  // one does.
  EXPECT_FALSE(data::sunucu::backend().sifreyleGir("yenile@ornek.co", "parola-123").deger().oturum);
  EXPECT_TRUE(data::sunucu::backend().sifreyleGir("yenile@ornek.co", "yeni-parola").deger().oturum);
}

}  // namespace
}  // namespace tabvela::screens::giris
