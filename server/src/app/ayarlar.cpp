/*
 * Builds the settings in one go: a lookup object loads the config file into a map, and each field
 * is then asked of it by name, with a fallback for what neither source sets. Numbers, lists and
 * key files have helpers on top of the same text lookup, and unusable input ends the read with an
 * exception. The assignments must keep their order where a default is built from earlier fields:
 * the public URL needs the address and port, and the panel URL and mail link targets need the
 * public URL.
 */
#include "server/src/app/ayarlar.h"

#include "server/src/auth/smtp.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

namespace tabvela::sunucu {
namespace {

// An unset or empty TABVELA_CONFIG gives an empty map, but a named file that cannot be opened is
// an error, so a mistyped path does not pass unnoticed.
std::map<std::string, std::string> dosyaAyarlari() {
  std::map<std::string, std::string> m;
  const char* yol = std::getenv("TABVELA_CONFIG");
  if (!yol || !*yol) return m;
  std::ifstream f(yol);
  if (!f) throw std::invalid_argument(std::string("TABVELA_CONFIG okunamadı: ") + yol);
  std::string satir;
  int no = 0;
  while (std::getline(f, satir)) {
    ++no;
    const auto bas = satir.find_first_not_of(" \t");
    if (bas == std::string::npos || satir[bas] == '#') continue;
    // The first "=" splits the line, so a value may hold more of them:
    // "TABVELA_DATABASE_URL=host=/run dbname=x" keeps "host=/run dbname=x" whole.
    const auto esit = satir.find('=');
    if (esit == std::string::npos)
      throw std::invalid_argument(std::string(yol) + ":" + std::to_string(no) + ": AD=değer bekleniyordu");
    auto ad = satir.substr(bas, esit - bas);
    while (!ad.empty() && (ad.back() == ' ' || ad.back() == '\t')) ad.pop_back();
    // The value keeps its blanks, and a name given twice keeps the later line's value.
    m[ad] = satir.substr(esit + 1);
  }
  return m;
}

class Kaynak {
 public:
  Kaynak() : dosya_(dosyaAyarlari()) {}
  std::string metin(const char* ad, std::string varsayilan = {}) const {
    // An empty variable counts as unset and falls through to the file, then to the default.
    if (const char* d = std::getenv(ad); d && *d) return d;
    if (auto it = dosya_.find(ad); it != dosya_.end() && !it->second.empty()) return it->second;
    return varsayilan;
  }
  long sayi(const char* ad, long varsayilan, long enAz, long enCok) const {
    const std::string d = metin(ad);
    if (d.empty()) return varsayilan;
    char* son = nullptr;
    const long v = std::strtol(d.c_str(), &son, 10);
    // The whole text must be a number: "80a" stops at "a" and is refused. A number too large for
    // long comes back as its limit, which lies outside the ranges used below.
    if (*son != '\0' || v < enAz || v > enCok)
      throw std::invalid_argument(std::string(ad) + " geçersiz: \"" + d + "\" (" + std::to_string(enAz) + "–" +
                                  std::to_string(enCok) + " arası bir sayı olmalı)");
    return v;
  }
  std::vector<std::string> liste(const char* ad, const std::string& varsayilan) const {
    std::vector<std::string> l;
    std::stringstream ss(metin(ad, varsayilan));
    // Empty items are dropped, so "a,,b" gives two; blanks around an item stay part of it.
    for (std::string p; std::getline(ss, p, ',');)
      if (!p.empty()) l.push_back(p);
    return l;
  }
  // A key file's contents without trailing blanks; the key itself never enters a message.
  std::string anahtar(const char* ad, size_t enAz) const {
    const std::string yol = metin(ad);
    // An unset name gives an empty key without the length check; only a file that was named must
    // hold a long enough key.
    if (yol.empty()) return {};
    std::ifstream f(yol, std::ios::binary);
    if (!f) throw std::invalid_argument(std::string(ad) + ": anahtar dosyası okunamadı: " + yol);
    std::stringstream ss;
    ss << f.rdbuf();
    std::string k = ss.str();
    while (!k.empty() && std::isspace(static_cast<unsigned char>(k.back()))) k.pop_back();
    if (k.size() < enAz)
      throw std::invalid_argument(std::string(ad) + ": anahtar çok kısa (en az " + std::to_string(enAz) +
                                  " karakter): " + yol);
    return k;
  }

 private:
  std::map<std::string, std::string> dosya_;
};

}  // namespace

Ayarlar ayarlariOku() {
  const Kaynak k;
  Ayarlar a;
  a.dinlemeAdresi = k.metin("TABVELA_LISTEN", a.dinlemeAdresi);
  // The upper bound keeps the cast to 16 bits from cutting the number.
  a.port = static_cast<uint16_t>(k.sayi("TABVELA_PORT", a.port, 0, 65535));
  a.veritabaniUrl = k.metin("TABVELA_DATABASE_URL");
  a.webKok = k.metin("TABVELA_WEB_ROOT", TABVELA_VARSAYILAN_WEB_KOK);
  a.panelKok = k.metin("TABVELA_PANEL_ROOT", TABVELA_VARSAYILAN_WEB_KOK "-panel");
  a.panelSunucuAdi = k.metin("TABVELA_PANEL_HOST", a.panelSunucuAdi);
  a.gocKlasoru = k.metin("TABVELA_MIGRATIONS", TABVELA_VARSAYILAN_GOC_KLASORU);
  a.isParcacigi = static_cast<int>(k.sayi("TABVELA_THREADS", a.isParcacigi, 1, 256));
  a.havuzBoyu = static_cast<int>(k.sayi("TABVELA_DB_POOL", a.havuzBoyu, 1, 512));
  a.havuzBeklemeMs = static_cast<int>(k.sayi("TABVELA_DB_WAIT_MS", a.havuzBeklemeMs, 10, 600000));
  a.sorguSuresiMs = static_cast<int>(k.sayi("TABVELA_STATEMENT_TIMEOUT_MS", a.sorguSuresiMs, 100, 3600000));
  a.imzaAnahtari = k.anahtar("TABVELA_JWT_KEY_FILE", 32);
  a.istemciAnahtari = k.anahtar("TABVELA_CLIENT_KEY_FILE", 16);
  a.dogrulamaAnahtari = k.anahtar("TABVELA_CHALLENGE_KEY_FILE", 32);
  a.dogrulamaZorlugu = static_cast<int>(k.sayi("TABVELA_CHALLENGE_BITS", a.dogrulamaZorlugu, 8, 24));
  a.depoAnahtari = k.anahtar("TABVELA_STORAGE_KEY_FILE", 32);
  a.postaKlasoru = k.metin("TABVELA_MAIL_SPOOL", a.postaKlasoru);
  a.smtpAdresi = k.metin("TABVELA_SMTP_ADRES");
  if (!a.smtpAdresi.empty()) {
    std::string sunucu;
    uint16_t port = 0;
    // Parsed here only to refuse a bad address at start; the two parts are dropped and the text is
    // kept.
    if (!auth::smtpAdresiAyir(a.smtpAdresi, sunucu, port))
      throw std::invalid_argument("TABVELA_SMTP_ADRES geçersiz: \"" + a.smtpAdresi + "\" (sunucu:port olmalı)");
  }
  // An empty result means the setting is absent, because a named file that is blank already fails
  // the minimum length of 1.
  if (const std::string kimlik = k.anahtar("TABVELA_SMTP_CREDENTIALS_FILE", 1); !kimlik.empty()) {
    // The file's trailing blanks are gone by now: "user\r\npass\r\n" arrives as "user\r\npass" and
    // splits into "user\r" and "pass", hence the "\r" removal below. A file with one line leaves
    // the password empty and is refused.
    const auto n = kimlik.find('\n');
    a.smtpKullanici = kimlik.substr(0, n);
    a.smtpParola = n == std::string::npos ? "" : kimlik.substr(n + 1);
    if (!a.smtpKullanici.empty() && a.smtpKullanici.back() == '\r') a.smtpKullanici.pop_back();
    if (a.smtpKullanici.empty() || a.smtpParola.empty())
      throw std::invalid_argument("TABVELA_SMTP_CREDENTIALS_FILE: ilk satır kullanıcı, ikinci satır parola olmalı");
  }
  a.postaGonderen = k.metin("TABVELA_MAIL_FROM", a.postaGonderen);
  a.depoKlasoru = k.metin("TABVELA_STORAGE_DIR", a.depoKlasoru);
  a.genelAdres = k.metin("TABVELA_PUBLIC_URL", "http://" + a.dinlemeAdresi + ":" + std::to_string(a.port));
  a.panelAdresi = k.metin("TABVELA_PANEL_URL", a.genelAdres);
  a.corsKaynaklari = k.liste("TABVELA_CORS_ORIGINS", "tabvela://localhost");
  a.guvenilenVekiller = k.liste("TABVELA_TRUSTED_PROXIES", "");
  // These are compared as prefixes, so the slash matters: without it, a longer host or port that
  // begins the same way would match too.
  a.izinliBaglantilar = k.liste("TABVELA_REDIRECT_ALLOW", a.genelAdres + "/,tabvela://");
  a.erisimSuresiSn = static_cast<int>(k.sayi("TABVELA_ACCESS_TTL", a.erisimSuresiSn, 60, 86400));
  a.akisSiniri = static_cast<int>(k.sayi("TABVELA_STREAMS_PER_USER", a.akisSiniri, 1, 1000));
  a.grupAralikSn = static_cast<int>(k.sayi("TABVELA_GRUP_ARALIK_SN", a.grupAralikSn, 1, 3600));
  a.kayitAdresSiniri = static_cast<int>(k.sayi("TABVELA_SIGNUPS_PER_ADDRESS", a.kayitAdresSiniri, 1, 100000));
  // The setting is in megabytes, the field in bytes: the default goes down to 1024 for the lookup
  // and back up by 20 bits. The largest value, 2^24 MB, is 2^44 bytes and needs the 64-bit cast
  // before the shift.
  a.depoKotasi = static_cast<int64_t>(k.sayi("TABVELA_STORAGE_QUOTA_MB", a.depoKotasi >> 20, 1, 1 << 24)) << 20;
  if (a.veritabaniUrl.empty())
    throw std::invalid_argument("TABVELA_DATABASE_URL ayarlı değil (ör. \"host=/yol/run port=54320 dbname=tabvela\")");
  return a;
}

}  // namespace tabvela::sunucu
