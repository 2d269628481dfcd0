// The split panel's state and what it asks: by chosen lines, by persons or
// by seats, always a share of the rest. Pure, so the screen and the tests
// drive it alike.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/base/tahsilat/grupla.h"
#include "app/base/tahsilat/hesap.h"

namespace tabvela::screens::odeme {

enum class BolmeModu { kalemler, kisi, koltuk };

struct BolmeDurumu {
  BolmeModu mod = BolmeModu::kalemler;
  std::map<std::string, double> adetler;  // receipt line key → chosen count
  int64_t kisi = 2, kalanPay = 2;
  std::set<int64_t> odenenKoltuklar;
  std::optional<int64_t> koltuk;  // the chosen seat
  bool operator==(const BolmeDurumu&) const = default;
};
// "Kişi" when the screen was opened for an equal split, else "Kalemler";
// the person count is the bill's guests, else 2.
BolmeDurumu bolmeBaslangici(bool esit, std::optional<int64_t> kisiSayisi);
// A new person count (at least 1) resets the shares left to it.
BolmeDurumu kisiDegistir(BolmeDurumu d, int64_t kisi);

// What the panel works on: the receipt lines of the remaining lines, the
// remaining lines themselves and the bill's money.
struct BolmeGirdisi {
  std::vector<tahsilat::FisKalemi> fis;
  std::vector<tahsilat::HesapKalemi> kalanKalemler;
  int64_t net = 0, brut = 0, kalan = 0;
};
struct BolmeSonucu {
  int64_t tutar = 0;                    // 0: nothing chosen
  std::vector<tahsilat::Secilen> secim; // the chosen rows ("Kalemler" only)
  std::string etiket;                   // the share's name on its pre-bill
  bool operator==(const BolmeSonucu&) const = default;
};
BolmeSonucu bolmeSonucu(const BolmeDurumu& d, const BolmeGirdisi& g);

// A payment lowered the rest: one person's share is paid, the chosen lines
// are cleared, the chosen seat is marked paid.
BolmeDurumu odemeSonrasi(BolmeDurumu d);

// Whether "Koltuk" is offered: some remaining line has a seat.
bool koltukVar(const std::vector<tahsilat::HesapKalemi>& kalanKalemler);

// The amount to pay: a typed amount while its manual flag holds, else the
// panel's amount (never above the rest) when the panel is offered and asks
// something, else the rest.
int64_t odenecekTutari(int64_t elle, bool elleMi, std::optional<int64_t> bolmeTutari, int64_t kalan);

}  // namespace tabvela::screens::odeme
