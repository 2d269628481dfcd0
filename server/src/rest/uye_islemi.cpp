/*
 * Wraps a caller's statements into one batch that opens a transaction, takes on the member role
 * and commits, and turns database errors into HTTP answers. On the error side istemciMesaji
 * chooses the text, the PgHatasi overload of pgHataYaniti logs the original when that text
 * differs, and the two-argument overload picks the status. That last one passes its message on
 * unfiltered, so a raw database error has to come in through the PgHatasi overload.
 */
#include "server/src/rest/uye_islemi.h"

#include "server/src/app/gunluk.h"

namespace tabvela::sunucu::rest {

std::vector<db::Sonuc> uyeOlarakToplu(db::Baglanti& b, const auth::JetonIcerigi& kim, const std::string& cihaz,
                                      int sureMs, std::vector<db::Komut> komutlar) {
  std::vector<db::Komut> hepsi;
  hepsi.push_back({"BEGIN", {}});
  // The third argument true makes each setting local to the transaction, so role, user id and
  // time-out end with COMMIT and don't leak to the connection's next user.
  hepsi.push_back({"SELECT tabvela_oturum_denetle($1::uuid, $2::uuid), set_config('tabvela.uid', $3::text, true),"
                   " set_config('tabvela.cihaz', $4::text, true), set_config('role', 'tabvela_uye', true),"
                   " set_config('statement_timeout', $5::text, true)",
                   {kim.oturum, kim.kullanici, kim.kullanici, cihaz, std::to_string(sureMs)}});
  for (auto& k : komutlar) hepsi.push_back(std::move(k));
  hepsi.push_back({"COMMIT", {}});
  auto r = b.topluCalistir(hepsi);
  // Drops the results of BEGIN, the set-up SELECT and COMMIT: three statements give six results,
  // and indexes 2 to 4 are returned.
  return std::vector<db::Sonuc>(r.begin() + 2, r.end() - 1);
}

http::Yanit pgHataYaniti(const std::string& kod, const std::string& mesaj) {
  if (kod == "28000") return http::hataYaniti(401, "bad_jwt", "Oturum geçersiz ya da süresi dolmuş.");
  int durum = 500;
  // Exact codes go before their class prefix: 42501 gives 403 and 42P01 gives 404, while 42601
  // falls through to the 42 class and gives 400.
  if (kod == "42501") durum = 403;
  else if (kod == "42P01" || kod == "42883" || kod == "P0002") durum = 404;
  else if (kod.rfind("23", 0) == 0 || kod == "TVIST") durum = 409;
  else if (kod.rfind("22", 0) == 0 || kod.rfind("42", 0) == 0 || kod == "P0001" || kod == "21000") durum = 400;
  else if (kod == "57014") durum = 504;
  else if (kod.rfind("08", 0) == 0 || kod.rfind("53", 0) == 0) durum = 503;
  return http::hataYaniti(durum, kod, mesaj);
}

std::string istemciMesaji(const db::PgHatasi& e) {
  const std::string& k = e.kod();
  const std::string m = e.what();
  if (k == "P0001" || k == "P0002" || k == "22023" || k == "28000" || k == "TVIST") return m;
  if (k == "42501") {
    // 42501 is raised by PostgreSQL and by our own checks alike, so the wording decides whose
    // message it is.
    const bool pgninki = m.rfind("permission denied", 0) == 0 || m.rfind("new row violates", 0) == 0 ||
                         m.find("row-level security") != std::string::npos;
    return pgninki ? "Bu işlem için yetkin yok." : m;
  }
  // A uniqueness rule of our own SQL is worded for the user ("Bu bölgede aynı
  // adla bir masa var.") and names no constraint; the database's own message
  // names its index, and stays inside.
  if (k == "23505") {
    const bool pgninki = !e.kisit().empty() || m.rfind("duplicate key", 0) == 0;
    return pgninki ? "Bu kimlikle bir kayıt zaten var." : m;
  }
  if (k == "23503") return "Bağlı olduğu kayıt bulunamadı.";
  if (k == "23502") return "Zorunlu bir alan boş.";
  if (k == "23514") return "Bir değer kurallara uymuyor.";
  if (k == "23P01") return "Kayıt başka bir kayıtla çakışıyor.";
  if (k.rfind("22", 0) == 0) return "Bir değer geçersiz.";
  if (k == "57014") return "İşlem çok uzun sürdü ve durduruldu.";
  if (k.rfind("08", 0) == 0 || k.rfind("53", 0) == 0) return "Veritabanına şu an ulaşılamıyor; biraz sonra tekrar dene.";
  if (k.rfind("42", 0) == 0) return "İstek veritabanında çalıştırılamadı.";
  return "Sunucu hatası.";
}

http::Yanit pgHataYaniti(const db::PgHatasi& e) {
  const std::string mesaj = istemciMesaji(e);
  if (mesaj != e.what()) gunluk("uyari", "veritabani.hata", {{"kod", e.kod()}, {"hata", e.what()}});
  return pgHataYaniti(e.kod(), mesaj);
}

}  // namespace tabvela::sunucu::rest
