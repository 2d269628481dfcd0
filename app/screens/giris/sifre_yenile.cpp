// "/sifre-yenile": choosing a new password after following the e-mailed
// link; the backend client took the recovery session from the address.
#include "app/data/sunucu/backend.h"
#include "app/screens/giris/giris_kurallari.h"
#include "app/screens/giris/sifre_input.h"
#include "app/ui/dongu.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/kit/buton.h"
#include "app/ui/tema/logo.h"
#include "app/ui/tema/tema.h"
#include "app/ui/yonlendirici.h"

#include <nlohmann/json.hpp>

namespace tabvela::screens::giris {
namespace {

using namespace ui;
using namespace ui::kit;
namespace sunucu = data::sunucu;

// How long the success message stays up before the screen is replaced.
inline constexpr double YONLENDIRME_MS = 1200;

// The two passwords are local state, and guncelle takes them through check, session lookup and
// update. Its outcome comes back through mesaj, where a first value of true means an error.
Node SifreYenileEkrani(Ctx& c) {
  auto sifre = c.useState<std::string>("");
  auto tekrar = c.useState<std::string>("");
  auto mesaj = c.useState<std::optional<std::pair<bool, std::string>>>(std::nullopt);  // {hata, metin}
  auto mesgul = c.useState(false);
  // Held as a pointer so that closures capturing by value copy the pointer and not the router.
  auto* y = &useYonlendirici(c);

  // Runs from the button and from Enter in either field, hence the mesgul test at the top.
  auto guncelle = [=]() -> Soz<> {
    if (*mesgul) co_return;
    mesaj.set(std::nullopt);
    // Checked before mesgul is raised, so a rejected pair needs no cleanup and sends no request.
    if (auto h = sifreKontrol(*sifre, *tekrar)) co_return mesaj.set(std::pair{true, *h});
    mesgul.set(true);
    // The update depends on the session that the link brought. If there is none, the user is told
    // to ask for a new link and the password is not sent.
    const std::optional<sunucu::Oturum> o = co_await sunucu::backend().oturumAl();
    if (!o) {
      mesgul.set(false);
      co_return mesaj.set(std::pair{true, std::string("Sıfırlama linki geçersiz ya da süresi dolmuş. Girişten yeni link iste.")});
    }
    const std::string govde = nlohmann::json{{"password", *sifre}}.dump();
    const sunucu::AuthSonucu r = co_await sunucu::backend().kullaniciGuncelle(govde);
    mesgul.set(false);
    // The backend's message is shown as it came; the login screen, by contrast, passes such texts
    // through authHatasiCevir.
    if (r.hata) co_return mesaj.set(std::pair{true, r.hata->message});
    mesaj.set(std::pair{false, std::string("Şifren güncellendi. Uygulamaya yönlendiriliyorsun…")});
    // Only a successful update gets this far; each failure has returned above and leaves the user
    // on the form.
    setTimeout(YONLENDIRME_MS, [y] { y->replace("/masalar"); });
  };

  auto alan = [&](const char* etiket, Durum<std::string> d) {
    return bilesen(SifreInput, {.deger = *d, .onDegisim = [d](const std::string& v) { d.set(v); },
                                .placeholder = etiket, .onGonder = guncelle});
  };
  // bos() holds the place of the message box until there is a message, so the layout below can
  // move kutu in unconditionally.
  Node kutu = bos();
  if (*mesaj) {
    const bool hata = (*mesaj)->first;
    kutu = div(cls(hata ? "giris-mesaj giris-mesaj-hata" : "giris-mesaj giris-mesaj-ok"),
               style(hata ? "background:#fee2e2;color:#991b1b;border-radius:8px;padding:10px 12px"
                          : "background:#dcfce7;color:#166534;border-radius:8px;padding:10px 12px"),
               (*mesaj)->second);
  }
  return main_(cls("sifre-yenile"), attr("data-ekran", "sifre-yenile"),
               style("display:flex;flex-direction:column;align-items:center;gap:16px;padding:24px"),
               section(style("width:100%;max-width:400px;display:flex;flex-direction:column;gap:14px"),
                       bilesen(tema::Logo, {.boyut = 40, .ters = tema::useTema(c).koyuMu}), h1("Yeni şifreni belirle"),
                       alan("Yeni şifre (en az 6 karakter)", sifre), alan("Yeni şifre (tekrar)", tekrar), std::move(kutu),
                       bilesen(Buton, {.etiket = "Şifreyi Güncelle", .onPress = guncelle, .buyuk = true,
                                       .tamGenislik = true, .busy = *mesgul}),
                       button(type("button"), cls("giris-baglanti giris-girise"),
                              style("min-height:44px;background:none;border:0;padding:0;font-weight:600;cursor:pointer;color:inherit"),
                              onClick([y] { y->replace("/login"); }), "‹ Girişe dön")));
}

}  // namespace
}  // namespace tabvela::screens::giris

TABVELA_EKRAN("sifre-yenile", tabvela::screens::giris::SifreYenileEkrani);
