// A bill's money as the till, the slips and the server all count it: its
// lines, gross, net after the bill discount, paid and rest, and the VAT the
// net contains. Integer kuruş throughout; rounding is base::yuvarla.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tabvela::tahsilat {

// One bill row as the money rules see it.
struct HesapKalemi {
  std::string id;
  std::optional<std::string> gonderimId;  // send batch
  int64_t birimFiyat = 0;
  double miktar = 1;
  bool ikram = false;
  std::optional<int64_t> koltuk;
  int64_t kdvOrani = 10;  // percent
  bool operator==(const HesapKalemi&) const = default;
};

// The amount of one row: unit price × quantity, not rounded.
double kalemTutari(const HesapKalemi& k);
// round(Σ unit price × quantity) over the rows that are not complimentary.
int64_t brutKurus(const std::vector<HesapKalemi>& kalemler);

struct HesapDurumu {
  int64_t brut = 0, net = 0, odenen = 0, kalan = 0;
  bool operator==(const HesapDurumu&) const = default;
};
// `odemeler` are the payment rows' amounts (a void is negative, so a voided
// payment drops out); rest = max(0, net − paid).
HesapDurumu hesapDurumu(const std::vector<HesapKalemi>& kalemler, const std::string& iskontoTip, double iskontoDeger,
                        const std::vector<int64_t>& odemeler);

// An amount of the gross carried over to the net: round(tutar × net / brut),
// 0 when the gross is 0.
int64_t netOrani(double tutar, int64_t net, int64_t brut);

struct KdvPayi {
  int64_t oran = 0;  // percent
  int64_t kdv = 0;   // VAT contained in this rate's share of the net
  bool operator==(const KdvPayi&) const = default;
};
// The VAT the net contains, by rate ascending: the net is shared over the
// rates in proportion to their gross (the last rate takes what is left, so
// the shares add up to the net), and each share gives the VAT it contains.
// Complimentary rows and rows of no positive amount carry none; rates whose
// VAT is 0 are left out. Slips and pre-bills both use it.
std::vector<KdvPayi> kdvDokumu(const std::vector<HesapKalemi>& kalemler, int64_t net);

}  // namespace tabvela::tahsilat
