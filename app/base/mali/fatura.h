// The invoice a bill may need: the threshold of the day above which the sale
// needs one, and the stored invoice request (`fatura_talebi`) read the one
// way the till shows it and the register prints it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tabvela::mali {

// The threshold in force on a local day "YYYY-MM-DD": the latest row valid
// on it, before the first row the first row's.
int64_t faturaSiniri(const std::string& gun);
// Strictly above the day's threshold.
bool faturaGerekir(int64_t tutar, const std::string& gun);
// The trimmed text is exactly 10 or 11 digits.
bool vknTcknGecerli(const std::string& metin);

struct FaturaTalebi {
  int64_t belgeTuru = 9007;  // 9007 e-Arşiv, 9006 e-Fatura, 9005 paper
  std::string vknTckn, unvan, seriNo;
  bool operator==(const FaturaTalebi&) const = default;
};
// A stored request (JSON text, possibly encoded twice) with a known document
// kind, a valid tax number and a non-empty title and number, all trimmed;
// the title cut to 100 characters, the number to 40. Else none.
std::optional<FaturaTalebi> faturaTalebiCoz(const std::string& metin);
// The request as stored.
std::string faturaTalebiYaz(const FaturaTalebi& t);
// FATURA_BELGE_AD: "e-Arşiv fatura", "e-Fatura", "Kâğıt fatura"; another code by its number.
std::string faturaBelgeAdi(int64_t tur);

}  // namespace tabvela::mali
