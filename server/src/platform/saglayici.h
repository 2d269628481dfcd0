// A delivery platform as the backend reaches it, one adapter per platform:
// pull the orders changed since the last pull, list the seller's stores, push
// a queued command, push a menu. Only the simulated platform ('sanal') runs
// here; a live platform has no adapter in this build and its connections
// report that instead of reaching anywhere.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/src/db/pg.h"

namespace tabvela::sunucu::platform {

// A send that failed or timed out: the command is retried after a pause.
class GeciciHata : public std::runtime_error {
  using std::runtime_error::runtime_error;
};
// The platform refused the command for good; the text is the platform's.
class Reddedildi : public std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The platform refused the connection's credentials.
class KimlikHatasi : public Reddedildi {
  using Reddedildi::Reddedildi;
};

struct Baglanti {
  std::string id, businessId, platform;
  nlohmann::json anahtarlar;  // never logged
};

// An order as the platform hands it over.
struct DisSiparis {
  std::string id, kod, durum, degisimAt;
  nlohmann::json veri;  // the platform's own fields (items, customer, payment, discounts)
};

struct Magaza {
  std::string id, ad;
};

struct DisKomut {
  std::string tur;
  std::optional<std::string> disSiparisId;
  nlohmann::json parametre = nlohmann::json::object();
};

class Saglayici {
 public:
  virtual ~Saglayici() = default;
  // The orders created or changed since `sonra` (a timestamptz text; empty: all).
  virtual std::vector<DisSiparis> siparisleriCek(db::Baglanti& b, const Baglanti& k, const std::string& sonra) = 0;
  virtual std::vector<Magaza> magazalar(db::Baglanti& b, const Baglanti& k) = 0;
  // Throws GeciciHata or Reddedildi.
  virtual void komutGonder(db::Baglanti& b, const Baglanti& k, const DisKomut& komut) = 0;
  virtual void menuGonder(db::Baglanti& b, const Baglanti& k, const nlohmann::json& menu) = 0;
};

// The adapter of a platform code; GeciciHata for a platform without one here.
Saglayici& saglayiciBul(const std::string& platform);

}  // namespace tabvela::sunucu::platform
