#include "server/src/rest/uye_islemi.h"

namespace tabvela::sunucu::rest {

http::Yanit pgHataYaniti(const std::string& kod, const std::string& mesaj) {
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
