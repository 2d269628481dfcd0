#include "server/src/app/ayarlar.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace tabvela::sunucu {
namespace {

std::string ortam(const char* ad, std::string varsayilan = {}) {
  const char* d = std::getenv(ad);
  return d && *d ? std::string(d) : varsayilan;
}

long sayi(const char* ad, long varsayilan, long enAz, long enCok) {
  const std::string d = ortam(ad);
  if (d.empty()) return varsayilan;
  char* son = nullptr;
  const long v = std::strtol(d.c_str(), &son, 10);
  if (*son != '\0' || v < enAz || v > enCok)
    throw std::invalid_argument(std::string(ad) + " geçersiz: \"" + d + "\" (" + std::to_string(enAz) + "–" +
                                std::to_string(enCok) + " arası bir sayı olmalı)");
  return v;
}

}  // namespace

Ayarlar ayarlariOku() {
  Ayarlar a;
  a.dinlemeAdresi = ortam("TABVELA_LISTEN", a.dinlemeAdresi);
  a.port = static_cast<uint16_t>(sayi("TABVELA_PORT", a.port, 0, 65535));
  a.veritabaniUrl = ortam("TABVELA_DATABASE_URL");
  a.webKok = ortam("TABVELA_WEB_ROOT", TABVELA_VARSAYILAN_WEB_KOK);
  a.gocKlasoru = ortam("TABVELA_MIGRATIONS", TABVELA_VARSAYILAN_GOC_KLASORU);
  a.isParcacigi = static_cast<int>(sayi("TABVELA_THREADS", a.isParcacigi, 1, 256));
  if (a.veritabaniUrl.empty())
    throw std::invalid_argument("TABVELA_DATABASE_URL ayarlı değil (ör. \"host=/yol/run port=54320 dbname=tabvela\")");
  return a;
}

}  // namespace tabvela::sunucu
