// Refunds of a closed bill: what a row may still give back, the most that may
// still be refunded, and how a refund amount is shared over the payments it
// goes back through.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tabvela::tahsilat {

// Unit price less the row's discount per unit: birim − round(iskonto /
// miktar); no deduction for a quantity of 0.
int64_t netBirim(int64_t birimFiyat, int64_t iskontoKurus, double miktar);

// max(0, paid − given back so far)
int64_t iadeEdilebilir(int64_t odenen, int64_t geriVerilen);

// A payment a refund may go back through, and a refund share of it. The
// customer travels with the share, so an on-account or balance refund
// corrects that customer's account.
struct IadeOdemesi {
  std::string yontem;
  int64_t tutar = 0;
  std::optional<std::string> musteriId;
  std::optional<std::string> yontemId;
  bool operator==(const IadeOdemesi&) const = default;
};
// The amount over the payments in their order: with their total T (1 when
// 0) each but the last gets min(left, round(amount × its amount / T)), the
// last what is left; zero shares are dropped. Without payments the whole
// amount is one 'nakit' share. Shares are positive; nothing for amount ≤ 0.
std::vector<IadeOdemesi> iadePaylari(int64_t tutar, const std::vector<IadeOdemesi>& odemeler);

}  // namespace tabvela::tahsilat
