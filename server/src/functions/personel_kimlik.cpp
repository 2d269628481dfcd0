/*
 * Changes a member's login e-mail, password or both in a single transaction. Checks on the fields
 * alone come first and cost no database work. Inside the transaction tabvela_kimlik_degisecek runs
 * before the e-mail is looked up, so a refused caller does not learn whether an address is in use.
 * Each changed detail gets its own log entry, and open sessions are closed at the end.
 */
#include "server/src/app/gunluk.h"
#include "server/src/auth/kimlik.h"
#include "server/src/auth/parola.h"
#include "server/src/functions/islev_ortak.h"

namespace tabvela::sunucu::functions {

// {business_id, hedef_user_id, email?, password?}: a staff manager corrects a
// member's login e-mail or sets a new temporary password (blank: unchanged).
// The member's sessions end, so the new details take effect at once.
http::Yanit personelKimlik(const IslevCagrisi& c) {
  const auto g = govdeNesnesi(c.i);
  if (!g) return islevHatasi(400, "İstek gövdesi bir JSON nesnesi olmalı.");
  const std::string isletme = govdeMetni(*g, "business_id");
  const std::string hedef = govdeMetni(*g, "hedef_user_id");
  const std::string eposta = auth::kirp(govdeMetni(*g, "email"));
  const std::string parola = govdeMetni(*g, "password");
  if (isletme.empty() || hedef.empty()) return islevHatasi(400, "business_id ve hedef_user_id gerekli.");
  if (eposta.empty() && parola.empty()) return islevHatasi(400, "Yeni e-posta ya da yeni şifre gir.");
  if (!eposta.empty() && !auth::epostaGecerli(eposta)) return islevHatasi(400, "E-posta adresi geçersiz.");
  if (!parola.empty() && static_cast<int>(parola.size()) < auth::EN_KISA_PAROLA)
    return islevHatasi(400, "Şifre en az 6 karakter olmalı.");
  return cagiranAdina(c, [&](db::Baglanti& t) {
    t.calistir("SELECT tabvela_kimlik_degisecek($1, $2)", {isletme, hedef});
    if (!eposta.empty()) {
      // kullaniciEkle takes the same lock on the lower-cased address, so two requests for one
      // e-mail take turns between the check and the write. PostgreSQL releases it when the
      // transaction ends.
      t.calistir("SELECT pg_advisory_xact_lock(hashtext(lower($1)))", {eposta});
      if (t.calistir("SELECT 1 FROM auth_users WHERE lower(email) = lower($1) AND id::text <> $2", {eposta, hedef})
              .satirSayisi() > 0)
        return islevHatasi(409, "Bu e-posta başka bir hesapta kullanılıyor.");
      t.calistir("UPDATE auth_users SET email = $2, updated_at = now() WHERE id::text = $1", {hedef, eposta});
      t.calistir("SELECT tabvela_denetim_yaz($1, 'personel_eposta', 'personel', $2)", {isletme, hedef});
    }
    if (!parola.empty()) {
      t.calistir("UPDATE auth_users SET parola_ozeti = $2, updated_at = now() WHERE id::text = $1",
                 {hedef, auth::parolaOzeti(parola)});
      t.calistir("SELECT tabvela_denetim_yaz($1, 'personel_sifre', 'personel', $2)", {isletme, hedef});
    }
    // Sessions that had already ended keep their earlier end time.
    t.calistir("UPDATE auth_oturumlar SET bitti_at = now() WHERE user_id::text = $1 AND bitti_at IS NULL", {hedef});
    gunluk("bilgi", "islev.personel_kimlik", {{"isletme", isletme}, {"kullanici", hedef}});
    return http::jsonYaniti(200, "{\"ok\":true}");
  });
}

}  // namespace tabvela::sunucu::functions
