// Sale limits: how many units of a product may still be sold. A limit row
// counts from its start; the newest row of a product (latest start, the
// larger id on equal starts) is the one in force, and a newest row without a
// limit means the limit was removed, so the older limits no longer apply.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tabvela::screens::adisyon {

struct SatisSiniriKaydi {
  std::string id, urunId;
  std::string baslangic;         // UTC or ISO text
  std::optional<int64_t> sinir;  // none: the limit was removed at that moment
};

struct GecerliSinir {
  int64_t sinir = 0;
  std::string baslangic;  // lines created from here on count against it
  std::string kayitId;
};

// Per product the limit in force; a product whose newest row has no limit
// (or that has no row) has none.
std::map<std::string, GecerliSinir> gecerliSinirlar(const std::vector<SatisSiniriKaydi>& kayitlar);

// A live line of the business (not deleted) as the limit counts it.
struct SatilanKalem {
  std::string urunId;
  double miktar = 1;
  std::string durum;
  std::string createdAt;
};
// What is left of the product's limit: the limit less the quantities of its
// lines that are not cancelled and were created at or after the start;
// negative when oversold.
double kalanSinir(const GecerliSinir& s, std::string_view urunId, const std::vector<SatilanKalem>& kalemler);

// The add pipeline's check: nullopt when `adet` units fit in what is left,
// else the sheet's message (what is left shown as at least 0).
inline constexpr std::string_view SATIS_SINIRI_BASLIK = "Satış sınırı";
std::optional<std::string> satisSiniriUyarisi(std::string_view urunAd, double kalan, double adet);

// The limit sheet: its explanation, the field's filter (digits only) and the
// typed limit (0 to 9999; nullopt when empty or out of range).
std::string sinirAciklamasi(const std::optional<GecerliSinir>& sinir, double kalan);
std::string sinirMetni(std::string_view yazilan);
std::optional<int64_t> sinirGirdisi(std::string_view metin);
// The notice after saving: a new limit, or none (nullopt) for a removal.
std::string sinirBildirimi(std::string_view urunAd, std::optional<int64_t> sinir);

// A quantity as the till writes it: 3, 2,5.
std::string miktarMetni(double miktar);

}  // namespace tabvela::screens::adisyon
