#include "server/src/app/gunluk.h"
#include "server/src/auth/kimlik.h"
#include "server/src/auth/parola.h"
#include "server/src/auth/posta.h"
#include "server/src/functions/islev_ortak.h"

namespace tabvela::sunucu::functions {

// {business_id, email, password, ad, grup_id}: a staff manager adds a person
// to the business in a group: a new account with the given temporary
// password, and the person is told by mail (never with the password). An
// e-mail that already has an account is refused, never attached: anyone may
// have signed that account up beforehand with a password of their own, and
// its owner has not agreed to join. The refusal names no account.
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
  std::string isletmeAdi;
  bool yeniHesap = false;
  auto y = cagiranAdina(c, [&](db::Baglanti& t) {
    t.calistir("SELECT pg_advisory_xact_lock(hashtext(lower($1)))", {eposta});
    // Who asks and into which group is settled before anything is said about the e-mail.
    t.calistir("SELECT tabvela_yetkisiz('Kullanıcı ekleme yetkiniz yok.') WHERE NOT tabvela_personel_yoneticisi($1)",
               {isletme});
    t.calistir("SELECT tabvela_atanacak_grup($1, $2)", {isletme, govdeMetni(*g, "grup_id")});
    auto r = t.calistir(
        "SELECT EXISTS (SELECT 1 FROM business_members m WHERE m.business_id = $2 AND m.user_id = u.id::text)"
        " FROM auth_users u WHERE lower(u.email) = lower($1)",
        {eposta, isletme});
    if (r.satirSayisi() > 0) {
      if (r.metin(0, 0) == "t") return islevHatasi(400, "Bu e-posta bu işletmede zaten kayıtlı.");
      return islevHatasi(409, "Bu e-posta ile açılmış bir hesap var; var olan hesaplar buradan eklenemez. "
                              "Kişiden başka bir e-posta adresi iste.");
    }
    yeniHesap = true;
    const std::string kullanici =
        t.calistir("INSERT INTO auth_users (email, parola_ozeti, metadata) VALUES ($1, $2, $3::jsonb) RETURNING id::text",
                   {eposta, auth::parolaOzeti(parola), nlohmann::json{{"isim", ad}}.dump()})
            .metin(0, 0);
    const std::string uye =
        t.calistir("SELECT tabvela_uye_ekle($1, $2, $3, $4)", {isletme, kullanici, ad, govdeMetni(*g, "grup_id")})
            .metin(0, 0);
    isletmeAdi = t.calistir("SELECT coalesce(ad, '') FROM businesses WHERE id = $1", {isletme}).metin(0, 0);
    gunluk("bilgi", "islev.kullanici_ekle", {{"isletme", isletme}, {"kullanici", kullanici}});
    return http::jsonYaniti(
        200, nlohmann::json{{"user_id", kullanici}, {"member_id", uye}, {"yeni_hesap", yeniHesap}}.dump());
  });
  // Told only once the membership is committed.
  if (y.durum == 200 && yeniHesap)
    auth::postaKuyrugaAl(c.b.ayarlar, eposta, "Tabvela: " + isletmeAdi + " seni ekledi",
                         "Merhaba " + ad + ",\r\n\r\n" + isletmeAdi +
                             " işletmesinde senin için bir Tabvela hesabı açıldı. Giriş e-postan: " + eposta +
                             ".\r\nGeçici şifreni yöneticin sana elden verecek.\r\n");
  return y;
}

}  // namespace tabvela::sunucu::functions
