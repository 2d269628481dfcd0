// The simulated platform: seller accounts with their API key and secret,
// orders it makes up from the business's own products, and every command
// answered as a platform would. A test or a demo can cancel one of its
// orders or have the next commands of a kind fail.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "server/src/db/pg.h"
#include "server/src/platform/saglayici.h"

namespace tabvela::sunucu::platform::sanal {

struct Hesap {
  std::string magazaId, apiAnahtari, apiSirri;  // the secret is shown once, here
};
// A new seller account of the business.
Hesap hesapAc(db::Baglanti& b, const std::string& businessId);

// A new order of the account. `kapida`: paid at the door in cash, else paid
// online. Items come from the business's products (the first with an
// option), with a platform discount of 10 % of the first item. Returns the
// platform's order id.
std::string siparisUret(db::Baglanti& b, const std::string& magazaId, bool kapida);
// The order is cancelled on the platform.
void iptalEt(db::Baglanti& b, const std::string& magazaId, const std::string& disSiparisId);
// The next `kez` commands of kind `tur` fail with `mesaj`.
void hataAyarla(db::Baglanti& b, const std::string& magazaId, const std::string& tur, int kez, const std::string& mesaj);

Saglayici& saglayici();

}  // namespace tabvela::sunucu::platform::sanal
