#include "server/src/rest/uye_islemi.h"

namespace tabvela::sunucu::rest {

std::vector<db::Sonuc> uyeOlarakToplu(db::Baglanti& b, const auth::JetonIcerigi& kim, const std::string& cihaz,
                                      std::vector<db::Komut> komutlar) {
  std::vector<db::Komut> hepsi;
  hepsi.push_back({"BEGIN", {}});
  hepsi.push_back({"SELECT tabvela_oturum_denetle($1::uuid, $2::uuid), set_config('tabvela.uid', $3::text, true),"
                   " set_config('tabvela.cihaz', $4::text, true), set_config('role', 'tabvela_uye', true)",
                   {kim.oturum, kim.kullanici, kim.kullanici, cihaz}});
  for (auto& k : komutlar) hepsi.push_back(std::move(k));
  hepsi.push_back({"COMMIT", {}});
  auto r = b.topluCalistir(hepsi);
  return std::vector<db::Sonuc>(r.begin() + 2, r.end() - 1);
}

http::Yanit pgHataYaniti(const std::string& kod, const std::string& mesaj) {
  if (kod == "28000") return http::hataYaniti(401, "bad_jwt", "Oturum geçersiz ya da süresi dolmuş.");
  int durum = 500;
  if (kod == "42501") durum = 403;
  else if (kod == "42P01" || kod == "42883") durum = 404;
  else if (kod.rfind("23", 0) == 0) durum = 409;
  else if (kod.rfind("22", 0) == 0 || kod.rfind("42", 0) == 0 || kod == "P0001" || kod == "21000") durum = 400;
  else if (kod == "57014") durum = 504;
  else if (kod.rfind("08", 0) == 0 || kod.rfind("53", 0) == 0) durum = 503;
  return http::hataYaniti(durum, kod, mesaj);
}

}  // namespace tabvela::sunucu::rest
