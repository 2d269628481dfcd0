// The fiscal register's server function (`okc/<action>`): every call of the
// till to it, and the fiscal register choice of this device. A failure
// raises the answer's `hata` (a text, or an object written out as JSON),
// else the client's own error.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/data/yerel/deger.h"
#include "app/ui/bilesen.h"
#include "app/ui/soz.h"

namespace tabvela::data::odeme {

// One call: `eylem` after "okc/", the body a JSON object; the answer's body.
ui::Soz<nlohmann::json> okcCagir(std::string eylem, nlohmann::json govde);

// Uploads what this device has not sent yet (the plan and the lines it
// stands on), then asks the backend to bring the bill's basket in line.
ui::Soz<> okcSimdiGonder(std::string tabId);

struct OkcSorguSonucu {
  std::string sonuc;  // 'acik', 'kilitli'; anything else shows nothing
  bool basarisizIsaretlendi = false;
};
// Asks the register about the bill's basket; `kilitAc` drops a half payment.
ui::Soz<OkcSorguSonucu> okcCihazSorgula(std::string tabId, bool kilitAc = false);

// This device's register use (`cihaz_okc_ayarla`).
ui::Soz<> cihazOkcAyarla(std::string cihazId, bool kullan, std::optional<std::string> okcCihazId);

// The backend's open fiscal jobs of a business since `bas` (none: all),
// for the drawer close and the Z reconciliation; read while `etkin`. A
// failure keeps the rows it had and gives its text.
struct OkcAcikIs {
  std::string tur, tabId, ref;
  std::string baslik;  // the bill as the tills name it: table, account or order number, else its channel
  int64_t tutar = 0;
};
struct OkcAcikIsler {
  std::vector<OkcAcikIs> data;
  std::optional<std::string> hata;
  std::function<void()> yenile;
};
// The procedure's rows.
std::vector<OkcAcikIs> okcAcikIsleriniCoz(const Satirlar& satirlar);
OkcAcikIsler useOkcAcikIsler(ui::Ctx& c, const std::string& businessId, const std::optional<std::string>& bas, bool etkin);
// The bills whose fiscal rows the backend parked because it could not read
// them (tur 'bekletildi', ref the parking time in UTC), newest first.
OkcAcikIsler useOkcBekletilenler(ui::Ctx& c, const std::string& businessId, bool etkin);
// OKC_ACIK_IS_AD, else the code.
std::string okcAcikIsAdi(const std::string& tur);

}  // namespace tabvela::data::odeme
