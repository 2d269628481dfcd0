// "/login": sign-in, sign-up and the password-reset request in one screen.
// After a sign-in nothing is navigated here: the session change moves the
// route gate on.
#include <nlohmann/json.hpp>

#include "app/base/metin.h"
#include "app/data/sunucu/backend.h"
#include "app/screens/giris/captcha.h"
#include "app/screens/giris/giris_kurallari.h"
#include "app/screens/giris/sifre_input.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/alan.h"
#include "app/ui/ortam.h"
#include "app/ui/tema/logo.h"
#include "app/ui/tema/tema.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::giris {
namespace {

using namespace ui;
using namespace ui::kit;
namespace sunucu = data::sunucu;

// The one outcome box of the form. Sign-in, sign-up and reset fill it through the hata and tamam
// helpers below, and an empty optional means there is nothing to show.
struct Mesaj {
  bool hata = true;  // red box, else green
  std::string metin;
  bool operator==(const Mesaj&) const = default;
};

// An unset message becomes bos(), so the form can place this among its children without a test of
// its own.
Node MesajKutusu(const std::optional<Mesaj>& m) {
  if (!m) return bos();
  return div(cls(m->hata ? "giris-mesaj giris-mesaj-hata" : "giris-mesaj giris-mesaj-ok"),
             style(m->hata ? "background:#fee2e2;color:#991b1b;border-radius:8px;padding:10px 12px"
                           : "background:#dcfce7;color:#166534;border-radius:8px;padding:10px 12px"),
             m->metin);
}

// Mounted by the wide layout only. The white text and the ters logo belong with the accent colour
// used as the background here, whichever palette is active.
Node MarkaPaneli(Ctx& c) {
  const auto& r = tema::useRenkler(c);
  auto rozet = [](const char* t) { return span(cls("giris-rozet"), std::string("✓ ") + t); };
  return section(cls("giris-marka"),
                 style("flex:1;display:flex;flex-direction:column;justify-content:center;gap:16px;padding:48px;background:" +
                       std::string(r.aksan) + ";color:#fff"),
                 bilesen(tema::Logo, {.boyut = 48, .ters = true}), h2("Tüm siparişler tek ekranda"),
                 p("Kafe, bar, restoran ve tüm yiyecek-içecek işletmeleri için bulut tabanlı tabvela & masa yönetimi. "
                   "Garson siparişi girer, mutfak/bar'a düşer, hesap kapanır, patron raporu görür."),
                 div(cls("giris-rozetler"), style("display:flex;flex-wrap:wrap;gap:8px"), rozet("Masa & tabvela"),
                     rozet("Mutfak/Bar ekranı"), rozet("Personel & yetki"), rozet("Gün sonu rapor")));
}

// One component serves three modes held in mod: "giris", "kayit" and "unuttum". The field states
// live here and not per mode, so an e-mail typed for sign-in is still there after switching to
// sign-up or reset. The input closures write the states, gonder runs the action of the current
// mode, and mesaj and mesgul carry its outcome back into the next render.
Node GirisEkrani(Ctx& c) {
  const auto& rota = useRota(c);
  // The route parameter only chooses the starting mode: kayit equal to "1" opens sign-up, anything
  // else sign-in. Later changes go through kipDegis.
  auto mod = c.useState<std::string>([&] { return rota.param("kayit") == "1" ? std::string("kayit") : "giris"; });
  auto isletme = c.useState<std::string>("");
  auto adSoyad = c.useState<std::string>("");
  auto eposta = c.useState<std::string>("");
  auto telefon = c.useState<std::string>("");
  auto sifre = c.useState<std::string>("");
  auto sifre2 = c.useState<std::string>("");
  auto onay = c.useState(false);
  auto mesaj = c.useState<std::optional<Mesaj>>(std::nullopt);
  auto mesgul = c.useState(false);
  // Kept in a ref so that the same control object survives re-renders. The Captcha component and
  // sifirla both hold it, which is how the reset request gets a token from the widget on screen.
  auto& captcha = c.useRef(std::make_shared<CaptchaDenetimi>());
  const bool koyu = tema::useTema(c).koyuMu;
  // The mode as of this render. gonder copies it, so a submit runs the action that matches the
  // button and fields it was drawn with.
  const std::string m = *mod;

  // Builds a click handler for one target mode. The message is cleared along with the switch,
  // since an error from one mode would make no sense under another; the typed fields are left
  // alone.
  auto kipDegis = [mod, mesaj](std::string yeni) {
    return [mod, mesaj, yeni] {
      mesaj.set(std::nullopt);
      mod.set(yeni);
    };
  };
  auto hata = [mesaj](std::string t) { mesaj.set(Mesaj{true, std::move(t)}); };
  auto tamam = [mesaj](std::string t) { mesaj.set(Mesaj{false, std::move(t)}); };

  // The e-mail goes through base::kirp before it is tested and sent, while the password is sent
  // exactly as typed. A successful sign-in sets no message.
  auto girisYap = [=]() -> Soz<> {
    const std::string e(base::kirp(*eposta));
    if (e.empty() || sifre->empty()) co_return hata("E-posta ve şifre girmelisin.");
    mesgul.set(true);
    const sunucu::AuthSonucu r = co_await sunucu::backend().sifreyleGir(e, *sifre);
    // Lowered before the result is looked at, so the form is usable again after a failure as well
    // as a success.
    mesgul.set(false);
    if (r.hata) hata(authHatasiCevir(r.hata->message));
  };

  // Checks the input, creates the account, and tries a sign-in when the sign-up itself brought no
  // session. Each early return after mesgul is raised has to lower it first, otherwise gonder
  // would keep refusing to run.
  auto kayitOl = [=]() -> Soz<> {
    // kayitKontrol gives back an error text or nothing. It runs before mesgul is raised and before
    // any request, so a rejected form costs no network call.
    if (auto h = kayitKontrol({*isletme, *adSoyad, *eposta, *sifre, *sifre2, *onay})) co_return hata(*h);
    const std::string e(base::kirp(*eposta));
    const auto tel = telefonMetni(*telefon);
    // The profile data travels as JSON text next to the credentials. An absent phone is written as
    // an explicit null, so the key is there either way: "Kafe A" and "Ada" without a phone give
    // {"isim":"Ada","isletme_adi":"Kafe A","telefon":null}.
    const std::string meta = nlohmann::json{{"isletme_adi", base::kirp(*isletme)},
                                            {"isim", base::kirp(*adSoyad)},
                                            {"telefon", tel ? nlohmann::json(*tel) : nlohmann::json(nullptr)}}
                                 .dump();
    mesgul.set(true);
    const sunucu::AuthSonucu r = co_await sunucu::backend().kaydol(e, *sifre, meta);
    if (r.hata) {
      mesgul.set(false);
      co_return hata(authHatasiCevir(r.hata->message));
    }
    // A reply can carry no error and still mean that the address is taken: the user then has zero
    // identities. This test must come before the session check, or the code would go on to the
    // sign-in attempt and could tell the user that an account was created.
    if (r.kullanici && r.kullanici->kimlikSayisi == 0) {
      mesgul.set(false);
      co_return hata("Bu e-postayla zaten bir hesap var. Giriş yap ya da \"Şifremi unuttum\" ile şifreni sıfırla.");
    }
    bool oturumVar = r.oturum.has_value();
    if (!oturumVar) {
      // A second attempt with the same credentials. Its error is not shown, because the account
      // exists by now; the result only decides which of the two success texts appears.
      const sunucu::AuthSonucu g = co_await sunucu::backend().sifreyleGir(e, *sifre);
      oturumVar = g.oturum.has_value();
    }
    mesgul.set(false);
    if (oturumVar) tamam("Hesabın hazır, işletmen kuruluyor…");
    else tamam("Hesabın oluşturuldu. E-postana gelen onay linkine tıkla, sonra giriş yap — işletmen otomatik kurulacak.");
  };

  // The closure takes its own shared_ptr to the captcha control, the same object that the Captcha
  // component receives below.
  auto sifirla = [=, d = captcha.current]() -> Soz<> {
    const std::string e(base::kirp(*eposta));
    if (e.empty()) co_return hata("Önce e-posta adresini gir.");
    mesgul.set(true);
    // A token is awaited for each reset request, with mesgul already raised. Without one the
    // request is not sent.
    const std::optional<std::string> token = co_await d->tazeToken();
    if (!token) {
      mesgul.set(false);
      co_return hata("Güvenlik doğrulaması tamamlanamadı. Tekrar dene.");
    }
    auto& b = sunucu::backend();
    const std::string govde =
        nlohmann::json{{"email", e}, {"token", *token}, {"redirectTo", sifreYenileAdresi(b.ayarlar().sayfa)}}.dump();
    const sunucu::Cevap r = co_await b.islev("sifre-sifirla", govde, "POST");
    mesgul.set(false);
    // Any failure gives the same general text; unlike sign-in and sign-up, the backend's message
    // is not passed on.
    if (r.hata) hata("Link gönderilemedi. Biraz sonra tekrar dene.");
    else tamam("Şifre sıfırlama linki e-postana gönderildi. Linke tıklayıp yeni şifreni belirle.");
  };

  // The button and the Enter key in the text fields both end up here, so the mesgul test guards
  // the keyboard route too. The old message is cleared first, so it does not stand beside a
  // running request.
  auto gonder = [=]() -> Soz<> {
    if (*mesgul) co_return;
    mesaj.set(std::nullopt);
    if (m == "kayit") co_await kayitOl();
    else if (m == "unuttum") co_await sifirla();
    else co_await girisYap();
  };

  // The helper captures by reference because it is called only during this render. The change
  // handler inside it outlives the render and therefore holds its own copy of d.
  auto alan = [&](const std::string& etiket, Durum<std::string> d, std::string tip, std::string klavye) {
    return bilesen(Input, {.deger = *d, .onDegisim = [d](const std::string& v) { d.set(v); }, .placeholder = etiket,
                           .tip = std::move(tip), .klavye = std::move(klavye), .erisimEtiketi = etiket,
                           .onGonder = gonder});
  };
  auto sifreAlani = [&](const std::string& etiket, Durum<std::string> d) {
    return bilesen(SifreInput, {.deger = *d, .onDegisim = [d](const std::string& v) { d.set(v); },
                                .placeholder = etiket, .onGonder = gonder});
  };
  auto baglanti = [](std::string metin, ui::Islev<void()> f, std::string sinif) {
    return button(type("button"), cls("giris-baglanti " + sinif),
                  style("display:inline-flex;align-items:center;min-height:44px;vertical-align:middle;background:none;border:0;"
                        "padding:0;font-weight:600;cursor:pointer;color:inherit;text-decoration:underline"),
                  onClick(std::move(f)), std::move(metin));
  };

  const char* baslik = m == "kayit" ? "Hemen kaydol, ücretsiz dene" : m == "unuttum" ? "Şifreni sıfırla" : "Tekrar hoş geldin";
  const char* dugme = m == "kayit" ? "Kayıt Ol" : m == "unuttum" ? "Gönder" : "Giriş Yap";

  // The order of the pushes is the order on screen. Sign-in shows e-mail, password and the
  // forgotten-password link; sign-up shows business, name, e-mail, phone, password, repeat and
  // consent; reset shows e-mail and captcha.
  std::vector<Node> alanlar;
  if (m == "kayit") {
    alanlar.push_back(alan("İşletme Adı", isletme, "text", ""));
    alanlar.push_back(alan("Ad Soyad", adSoyad, "text", ""));
  }
  alanlar.push_back(alan("E-posta", eposta, "email", "email"));
  // The "+90" is only a label beside the input. It is not part of the telefon state, so
  // telefonMetni receives just what was typed.
  if (m == "kayit")
    alanlar.push_back(div(cls("giris-telefon"), style("display:flex;gap:8px;align-items:flex-end"),
                          span(cls("giris-telefon-on"), style("padding:10px 4px"), "+90"),
                          div(style("flex:1"), alan("Telefon (opsiyonel)", telefon, "tel", "tel"))));
  if (m != "unuttum") alanlar.push_back(sifreAlani(m == "kayit" ? "Şifre (en az 6 karakter)" : "Şifre", sifre));
  if (m == "giris") alanlar.push_back(div(style("text-align:right"), baglanti("Şifremi unuttum", kipDegis("unuttum"), "giris-unuttum")));
  if (m == "kayit") {
    alanlar.push_back(sifreAlani("Şifre (tekrar)", sifre2));
    alanlar.push_back(label(cls("giris-onay"), style("display:flex;gap:8px;align-items:center;min-height:44px"),
                            input(type("checkbox"), cls("giris-onay-kutu"), bayrak("checked", *onay),
                                  onChange([onay](const Olay& o) { onay.set(o.isaretli); })),
                            span("Kullanım koşullarını ve aydınlatma metnini kabul ediyorum.")));
  }
  // Mounted in reset mode only, which is also the only mode in which gonder calls sifirla and asks
  // the control for a token.
  if (m == "unuttum") alanlar.push_back(bilesen(Captcha, {.denetim = captcha.current, .koyu = koyu}));

  Node alt = m == "kayit"  ? p(cls("giris-alt"), "Zaten üye misin? ", baglanti("Giriş Yap", kipDegis("giris"), "giris-girise"))
             : m == "giris" ? p(cls("giris-alt"), "Hesabın yok mu? ", baglanti("Kayıt Ol", kipDegis("kayit"), "giris-kayda"))
                            : p(cls("giris-alt"), baglanti("‹ Girişe dön", kipDegis("giris"), "giris-girise"));

  Node formNode = section(
      cls("giris-form"), attr("data-kip", m), style("width:100%;max-width:400px;display:flex;flex-direction:column;gap:14px"),
      h1(baslik),
      m == "unuttum" ? p(cls("giris-aciklama"), "Hesabının e-posta adresini gir; yeni şifre belirleme linkini gönderelim.") : bos(),
      parca(std::move(alanlar)), MesajKutusu(*mesaj),
      bilesen(Buton, {.etiket = dugme, .onPress = gonder, .buyuk = true, .tamGenislik = true, .busy = *mesgul}), std::move(alt));

  // The switch is inclusive: a width of 860 puts the brand panel beside the form, 859 stacks a
  // small logo and slogan above it.
  const bool genis = useOrtam(c).genislik >= 860;
  if (genis)
    return main_(cls("giris"), attr("data-ekran", "login"), style("display:flex;min-height:100vh"), bilesen(MarkaPaneli),
                 div(style("flex:1;display:flex;align-items:center;justify-content:center;padding:32px"), std::move(formNode)));
  return main_(cls("giris giris-dar"), attr("data-ekran", "login"),
               style("display:flex;flex-direction:column;align-items:center;gap:16px;padding:24px"),
               // On the page's own background: drawn white in the dark palette, where the brand colour cannot be read.
               bilesen(tema::Logo, {.boyut = 40, .ters = koyu}), p(cls("giris-slogan"), "Kafe · Bar · Restoran · her işletme için bulut tabvela"),
               std::move(formNode));
}

}  // namespace
}  // namespace tabvela::screens::giris

TABVELA_EKRAN("login", tabvela::screens::giris::GirisEkrani);
