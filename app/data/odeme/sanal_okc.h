// The virtual register's cashier calls: the `okc` server function's
// `sanal/kasiyer` actions. A failure raises the answer's `hata` text (an
// object written out as JSON), else the client's own error.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ui/bilesen.h"
#include "app/ui/soz.h"

namespace tabvela::data::odeme {

ui::Soz<nlohmann::json> sanalSepetler(std::string businessId, bool hepsi = false);
ui::Soz<> sanalKilitle(std::string businessId, std::string sepetId);
ui::Soz<> sanalVazgec(std::string businessId, std::string sepetId);
// odemeler: [{tip, tutar}]; hata: the notice behaviour, or null.
ui::Soz<nlohmann::json> sanalOde(std::string businessId, std::string sepetId, nlohmann::json odemeler, nlohmann::json hata);
ui::Soz<> sanalFisIptal(std::string businessId, std::string sepetId);
ui::Soz<> sanalZAl(std::string businessId);

// A basket on the register; its body and the receipt's answer are the
// register's own documents, kept as their JSON text ("" when there is none).
struct SanalSepet {
  std::string id;
  int64_t durum = 0;  // 0 waiting, 1 receipt issued, 99 receipt cancelled
  bool kilitli = false;
  int64_t toplam = 0;
  std::string govde, sonuc;
  bool operator==(const SanalSepet&) const = default;
};
struct SanalOkcDurumu {
  std::string terminalId;
  int64_t zNo = 0, fisNo = 0;
  std::vector<SanalSepet> sepetler;  // waiting ones first, then the latest receipts
  bool yuklendi = false;
  std::exception_ptr error;
};
// Every basket of the business on the register (the cashier's list): the
// answer of `sanalSepetler(…, true)`, polled while `etkin`.
SanalOkcDurumu useSanalSepetler(ui::Ctx& c, const std::string& businessId, bool etkin);

}  // namespace tabvela::data::odeme
