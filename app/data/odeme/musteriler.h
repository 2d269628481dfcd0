// The customers the payment screen's account and balance closes choose from,
// read from the backend: the business's live customers and, for members who
// may take payments or see the turnover, their balances (positive = owes,
// negative = prepaid). A customer added there is written to the backend.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/ui/bilesen.h"
#include "app/ui/soz.h"

namespace tabvela::data::odeme {

struct Musteri {
  std::string id, ad;
  std::optional<std::string> soyad, tel, uyeNo;
  bool operator==(const Musteri&) const = default;
};
// The rows of the customers' read; rows without an id are dropped.
std::vector<Musteri> musterilerOku(const nlohmann::json& satirlar);
// Customer id → balance, from the balances' procedure.
std::map<std::string, int64_t> bakiyelerOku(const nlohmann::json& satirlar);

struct MusteriListesi {
  std::vector<Musteri> musteriler;
  std::map<std::string, int64_t> bakiyeler;
  bool hazir = false;
};
// Nothing is read while `etkin` is off (the sheet is closed) or the business
// is unknown; balances only with `bakiyeli`.
MusteriListesi useMusteriler(ui::Ctx& c, const std::string& isletmeId, bool bakiyeli, bool etkin);

// A new customer of the business; resolves with its id.
ui::Soz<std::string> addMusteri(std::string isletmeId, std::string ad, std::optional<std::string> soyad);

}  // namespace tabvela::data::odeme
