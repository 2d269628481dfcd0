#include "server/src/okc/saglayici.h"

#include "server/src/okc/sanal.h"

namespace tabvela::sunucu::okc {

Saglayici& saglayiciBul(const std::string& kip, const Cihaz& c) {
  static SanalSaglayici sanal;
  if (kip == "sanal") {
    if (c.saglayici != "sanal")
      throw SaglayiciHatasi("cihaz_bulunamadi", "Sanal kipte yalnız sanal ÖKC kullanılır.");
    return sanal;
  }
  // A live register is reached through its vendor's cloud service; none is
  // configured on this server, so the basket waits and is retried.
  throw SaglayiciHatasi("cihaz_bulunamadi", "Bu ÖKC'nin hizmeti bu sunucuda tanımlı değil.");
}

}  // namespace tabvela::sunucu::okc
