#include "server/src/auth/posta.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "server/src/app/gunluk.h"
#include "server/src/auth/jeton.h"
#include "server/src/auth/smtp.h"

namespace tabvela::sunucu::auth {
namespace {

std::string kuyrugaYaz(const Ayarlar& a, const std::string& alici, const std::string& konu, const std::string& govde) {
  std::error_code ec;
  std::filesystem::create_directories(a.postaKlasoru, ec);
  const std::string yol =
      a.postaKlasoru + "/" + std::to_string(simdiSn()) + "-" + rastgeleJeton().substr(0, 12) + ".eml";
  const mode_t eski = umask(077);
  std::ofstream f(yol, std::ios::trunc);
  umask(eski);
  f << "To: " << alici << "\r\nSubject: " << konu << "\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n" << govde;
  f.close();
  if (!f) throw std::runtime_error("posta kuyruğa yazılamadı: " + a.postaKlasoru);
  gunluk("bilgi", "posta.kuyrukta", {{"alici", alici}, {"konu", konu}});
  return yol;
}

}  // namespace

std::string postaGonder(const Ayarlar& a, const std::string& alici, const std::string& konu, const std::string& govde) {
  if (a.smtpAdresi.empty()) return kuyrugaYaz(a, alici, konu, govde);
  SmtpRelay r{.kullanici = a.smtpKullanici, .parola = a.smtpParola, .gonderen = a.postaGonderen};
  smtpAdresiAyir(a.smtpAdresi, r.sunucu, r.port);  // checked when the settings were read
  try {
    smtpGonder(r, alici, konu, govde);
    gunluk("bilgi", "posta.iletildi", {{"alici", alici}, {"konu", konu}});
    return "";
  } catch (const std::exception& h) {
    gunluk("hata", "posta.iletilemedi", {{"alici", alici}, {"konu", konu}, {"hata", h.what()}});
  }
  return kuyrugaYaz(a, alici, konu, govde);
}

}  // namespace tabvela::sunucu::auth
