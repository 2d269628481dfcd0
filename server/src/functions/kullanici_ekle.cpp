#include "server/src/app/gunluk.h"
#include "server/src/auth/kimlik.h"
#include "server/src/auth/parola.h"
#include "server/src/auth/posta.h"
#include "server/src/functions/islev_ortak.h"

namespace tabvela::sunucu::functions {

// {business_id, email, password, ad, grup_id}: a staff manager adds a person
// to the business in a group. A new e-mail gets an account with the given
// temporary password; an existing account keeps its own password and is only
// added (it is someone else's login, which a manager here must not reset).
// Either way the person is told by mail; the mail never holds the password.
http::Yanit kullaniciEkle(const IslevCagrisi& c) {
  const auto g = govdeNesnesi(c.i);
  if (!g) return islevHatasi(400, "İstek gövdesi bir JSON nesnesi olmalı.");
  const std::string isletme = govdeMetni(*g, "business_id");
  const std::string ad = auth::kirp(govdeMetni(*g, "ad"));
  const std::string eposta = auth::kirp(govdeMetni(*g, "email"));
  const std::string parola = govdeMetni(*g, "password");
  if (isletme.empty()) return islevHatasi(400, "business_id gerekli.");
  if (ad.empty()) return islevHatasi(400, "Ad gerekli.");
  if (eposta.empty()) return islevHatasi(400, "E-posta gerekli.");
  if (!auth::epostaGecerli(eposta)) return islevHatasi(400, "E-posta adresi geçersiz.");
  if (static_cast<int>(parola.size()) < auth::EN_KISA_PAROLA) return islevHatasi(400, "En az 6 karakter.");
  return cagiranAdina(c, [&](db::Baglanti& t) {
    t.calistir("SELECT pg_advisory_xact_lock(hashtext(lower($1)))", {eposta});
    auto r = t.calistir("SELECT id::text FROM auth_users WHERE lower(email) = lower($1)", {eposta});
    const bool yeniHesap = r.satirSayisi() == 0;
    std::string kullanici;
    if (yeniHesap) {
      kullanici = t.calistir("INSERT INTO auth_users (email, parola_ozeti, metadata) VALUES ($1, $2, $3::jsonb)"
                             " RETURNING id::text",
                             {eposta, auth::parolaOzeti(parola), nlohmann::json{{"isim", ad}}.dump()})
                      .metin(0, 0);
    } else {
      kullanici = r.metin(0, 0);
    }
    const std::string uye =
        t.calistir("SELECT tabvela_uye_ekle($1, $2, $3, $4)", {isletme, kullanici, ad, govdeMetni(*g, "grup_id")})
            .metin(0, 0);
    const auto isletmeAdi = t.calistir("SELECT coalesce(ad, '') FROM businesses WHERE id = $1", {isletme}).metin(0, 0);
    auth::postaGonder(c.b.ayarlar, eposta, "Tabvela: " + isletmeAdi + " seni ekledi",
                      yeniHesap ? "Merhaba " + ad + ",\r\n\r\n" + isletmeAdi +
                                      " işletmesinde senin için bir Tabvela hesabı açıldı. Giriş e-postan: " + eposta +
                                      ".\r\nGeçici şifreni yöneticin sana elden verecek.\r\n"
                                : "Merhaba " + ad + ",\r\n\r\n" + isletmeAdi +
                                      " işletmesine eklendin. Her zamanki e-posta ve şifrenle giriş yapabilirsin.\r\n");
    gunluk("bilgi", "islev.kullanici_ekle", {{"isletme", isletme}, {"kullanici", kullanici}});
    return http::jsonYaniti(
        200, nlohmann::json{{"user_id", kullanici}, {"member_id", uye}, {"yeni_hesap", yeniHesap}}.dump());
  });
}

}  // namespace tabvela::sunucu::functions
