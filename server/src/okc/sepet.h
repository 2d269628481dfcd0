// The register's basket of a bill, built from the bill's rows, payments and
// fiscal payment plan: which rows go, at what total, to which register
// department, and which item scopes the receipt will cover. Pure: the caller
// reads the rows; the same input always gives the same basket and digest, so
// an unchanged bill never makes a new version.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tabvela::sunucu::okc {

struct SepetSatiri {
  std::string id, ad;
  std::optional<std::string> gonderimId;
  int64_t birimFiyat = 0;
  double miktar = 1;
  bool ikram = false;
  int64_t kdvOrani = 10;
  std::optional<int64_t> kisimNo;  // the department its accounting group is mapped to
};

struct Kisim {
  int64_t no = 0;
  std::string ad;
  int64_t kdvBazPuan = 0;  // VAT rate × 100
};

struct SepetGirdisi {
  std::vector<SepetSatiri> satirlar;  // live rows (not cancelled, not deleted)
  std::string iskontoTip;
  double iskontoDeger = 0;
  std::vector<int64_t> odemeler;          // payment amounts (voids negative)
  std::vector<std::string> odenmisKapsam;  // scopes of the payments so far
  nlohmann::json plan;                     // okc_odeme_plani (an object)
  int64_t bahsis = 0;
  nlohmann::json faturaTalebi;  // fatura_talebi or null
  std::string baslik, suzgec;
  std::vector<Kisim> kisimlar;
};

struct Sepet {
  nlohmann::json govde;                       // title, filter, items, adjust?, paymentItems?, invoice?
  int64_t toplam = 0;                         // what the register collects, tip included
  int64_t hedef = 0;                          // the same without the tip
  int64_t satirBrut = 0, satirNet = 0;        // the rows' own value, and carried to the net
  nlohmann::json kapsanan = nlohmann::json::array();  // scope strings the receipt settles
  std::string ozet;                           // digest of the body
};

// Nothing to collect gives a total of 0. A row whose VAT rate has no
// department, or whose mapped department has another rate, throws
// SaglayiciHatasi("kisim_yok" / "kisim_gecersiz").
Sepet sepetKur(const SepetGirdisi& g);

// The invoice request as the register takes it, or null when it is not a
// valid one (document kind 9005–9007, a 10- or 11-digit tax number, a title
// and a number).
nlohmann::json faturaBilgisi(const nlohmann::json& talep);

}  // namespace tabvela::sunucu::okc
