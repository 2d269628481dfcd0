/*
 * Runs a table of addresses through webAdresi, pairing each with the text expected back or
 * nullopt, then checks the refusal message once.
 */
#include "app/screens/adisyon/web_baglantisi.h"

#include <gtest/gtest.h>

namespace tabvela::screens::adisyon {
namespace {

TEST(WebBaglantisi, OnlyHttpAndHttpsAddressesOpen) {
  struct D {
    const char* url;
    std::optional<std::string> acilan;
  };
  // The first four open: query and fragment kept, outer blanks trimmed, the scheme's case left as
  // typed, user info and port allowed. The rest are refused for a missing or other scheme, no
  // host, a backslash, or a blank or line break inside.
  const D durumlar[] = {
      {"https://ornek.co/menu?dil=tr#tatli", "https://ornek.co/menu?dil=tr#tatli"},
      {"  http://ornek.co ", "http://ornek.co"},
      {"HTTPS://ORNEK.CO", "HTTPS://ORNEK.CO"},
      {"https://kisi@ornek.co:8443/x", "https://kisi@ornek.co:8443/x"},
      {"javascript:alert(1)", std::nullopt},
      {"JavaScript://ornek.co/%0Aalert(1)", std::nullopt},
      {"file:///etc/passwd", std::nullopt},
      {"data:text/html,<b>x</b>", std::nullopt},
      {"tabvela://localhost/ayarlar", std::nullopt},
      {"ftp://ornek.co", std::nullopt},
      {"ornek.co", std::nullopt},
      {"//ornek.co", std::nullopt},
      {"https://", std::nullopt},
      {"https:///yol", std::nullopt},
      {"https://kisi@/yol", std::nullopt},
      {"https://:80", std::nullopt},
      {"https:\\\\ornek.co", std::nullopt},
      {"https://ornek.co\\@baska.co", std::nullopt},
      {"https://orn ek.co", std::nullopt},
      {"https://ornek.co/\nx", std::nullopt},
      {"", std::nullopt},
  };
  // The streamed address names the failing row, since one line checks them all.
  for (const auto& d : durumlar) EXPECT_EQ(webAdresi(d.url), d.acilan) << d.url;
  EXPECT_EQ(webAcilamadiMesaji("javascript:alert(1)"), "Bağlantı açılamadı: javascript:alert(1)");
}

}  // namespace
}  // namespace tabvela::screens::adisyon
