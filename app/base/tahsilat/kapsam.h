// Item scopes: which bill rows a payment settled. A scope string is
// "kalem:<row>" (the whole row), "kalemk:<row>:<quantity>" (part of its
// quantity), "kalemt:<row>:<kuruş>" (an amount of it) or a send batch id.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/base/tahsilat/hesap.h"

namespace tabvela::tahsilat {

std::string kapsamKalem(const std::string& kalemId);
std::string kapsamMiktar(const std::string& kalemId, double miktar);
std::string kapsamTutar(const std::string& kalemId, int64_t kurus);

struct KapsamliOdeme {
  std::string id;
  std::optional<std::string> iptalOf;      // set on a void
  std::optional<std::string> kalemKapsam;  // JSON array of scope strings
};
// The scope strings of the payments that are neither a void nor voided, in
// order; an unreadable `kalem_kapsam` is skipped.
std::vector<std::string> odemeKapsami(const std::vector<KapsamliOdeme>& odemeler);

struct Secilen {
  std::string kalemId;
  double miktar = 0;
  bool operator==(const Secilen&) const = default;
};
// One "kalemk:" string per chosen row with a quantity above 0.
std::vector<std::string> secimKapsami(const std::vector<Secilen>& secim);

// The rows still to pay: a row goes when its whole-row string or its send
// batch is in the scopes; its "kalemk:" quantities are subtracted (rounded to
// 1/1000) and a row left with ≤ 0 goes; a partly covered row comes back with
// the quantity left.
std::vector<HesapKalemi> kalanKalemler(const std::vector<HesapKalemi>& kalemler, const std::vector<std::string>& kapsam);

// The rows with a covered quantity above 0, carrying that quantity (their
// quantity less what is left, rounded to 1/1000).
std::vector<HesapKalemi> odenmisKalemler(const std::vector<HesapKalemi>& kalemler, const std::vector<HesapKalemi>& kalan);

}  // namespace tabvela::tahsilat
