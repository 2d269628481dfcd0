/*
 * Takes a function name from the request to the handler that answers it. islevIstegi first checks
 * the name's characters, then tries the okc/ and platform/ prefixes, and looks up the rest in a
 * fixed table. The caller's session is resolved just before the handler runs and passed on as a
 * pointer. An exception thrown on the way is logged and answered with a general 500, so its text
 * stays out of the answer.
 */
#include "server/src/functions/islevler.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "server/src/app/gunluk.h"
#include "server/src/auth/kimlik.h"
#include "server/src/functions/dogrulama.h"
#include "server/src/okc/islev.h"
#include "server/src/platform/islev.h"

namespace tabvela::sunucu::functions {

http::Yanit islevHatasi(int durum, const std::string& metin) {
  return http::jsonYaniti(durum, nlohmann::json{{"error", metin}}.dump());
}

namespace {

// The fiscal register's family answers every failure with both "error" and
// "hata" (the tills read the latter).
http::Yanit okcIstegi(const Baglam& b, const http::Istek& i, const std::string& eylem) {
  http::Yanit y;
  if (i.yontem != "POST") {
    y = islevHatasi(405, "Bu sunucu işlevi POST ile çağrılır.");
  } else {
    try {
      const auto kim = auth::cagiran(b, *b.vt, i);
      y = okc::okcIslevi({b, i, kim ? &*kim : nullptr}, eylem);
    } catch (const std::exception& e) {
      gunluk("hata", "islev.hata", {{"islev", "okc/" + eylem}, {"hata", e.what()}});
      y = islevHatasi(500, "Sunucu hatası. Biraz sonra tekrar dene.");
    }
  }
  if (y.durum >= 400) {
    // With exceptions turned off, a body that is not JSON parses to a discarded value, fails
    // is_object and is sent unchanged.
    auto g = nlohmann::json::parse(y.govde, nullptr, false);
    // A "hata" already set by the handler is kept; only a missing one is copied from "error".
    if (g.is_object() && !g.contains("hata") && g.contains("error")) {
      g["hata"] = g["error"];
      y.govde = g.dump();
    }
  }
  return y;
}

}  // namespace

http::Yanit islevIstegi(const Baglam& b, const http::Istek& i, const std::string& ad) {
  struct Kayit {
    Islev islev;
    const char* yontem;
  };
  static const std::map<std::string, Kayit> ISLEVLER = {
      {"sifre-sifirla", {sifreSifirla, "POST"}},
      {"dogrulama", {dogrulamaVer, "GET"}},
      {"kullanici-ekle", {kullaniciEkle, "POST"}},
      {"personel-kimlik", {personelKimlik, "POST"}},
  };
  // The slash is allowed for the two prefixed families. Capitals, dots and spaces are refused, so
  // the name later put in the log and the 404 text has 1 to 64 plain characters.
  const bool adGecerli = !ad.empty() && ad.size() <= 64 && std::all_of(ad.begin(), ad.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '/';
  });
  if (!adGecerli) return islevHatasi(400, "Geçersiz sunucu işlevi adı.");
  // The 4 is the length of "okc/": "okc/abc" is passed on as "abc". The 9 below does the same for
  // "platform/".
  if (ad.rfind("okc/", 0) == 0) return okcIstegi(b, i, ad.substr(4));
  if (ad.rfind("platform/", 0) == 0) {
    try {
      const auto kim = auth::cagiran(b, *b.vt, i);
      return platform::platformIslevi({b, i, kim ? &*kim : nullptr}, ad.substr(9));
    } catch (const std::exception& e) {
      gunluk("hata", "islev.hata", {{"islev", ad}, {"hata", e.what()}});
      return islevHatasi(500, "Sunucu hatası. Biraz sonra tekrar dene.");
    }
  }
  const auto it = ISLEVLER.find(ad);
  if (it == ISLEVLER.end()) return islevHatasi(404, "Bilinmeyen sunucu işlevi: " + ad);
  if (i.yontem != it->second.yontem)
    return islevHatasi(405, std::string("Bu sunucu işlevi ") + it->second.yontem + " ile çağrılır.");
  try {
    auto& c = b.vt;
    const auto kim = auth::cagiran(b, *c, i);
    // The pointer leads into the local kim, so a handler must not keep it after returning.
    return it->second.islev({b, i, kim ? &*kim : nullptr});
  } catch (const std::exception& e) {
    gunluk("hata", "islev.hata", {{"islev", ad}, {"hata", e.what()}});
    return islevHatasi(500, "Sunucu hatası. Biraz sonra tekrar dene.");
  }
}

}  // namespace tabvela::sunucu::functions
