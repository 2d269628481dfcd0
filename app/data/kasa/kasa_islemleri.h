// Local cash-drawer movements and expenses. Movements are append-only: a
// reversal is a new row pointing at the one it reverses.
#pragma once

#include <optional>
#include <string>

namespace tabvela::data::kasa {

struct KasaHareketi {
  std::string businessId;
  std::string tip;  // 'ekle' (cash in) or 'cikar' (cash out)
  int64_t tutar = 0;
  std::string sebepKod;
  std::string aciklama;
  std::optional<std::string> userId;
};
// Refuses a non-positive amount and a 'diger' movement without a text.
void kasaHareketiEkle(const KasaHareketi& h);

struct KasaHareketKaydi {
  std::string id, tip;
  int64_t tutar = 0;
  std::optional<std::string> sebepKod, aciklama;
};
void kasaHareketiIptal(const KasaHareketKaydi& h, const std::string& businessId, const std::string& sebep,
                       const std::optional<std::string>& userId);

struct Gider {
  int64_t tutar = 0;
  std::optional<std::string> giderTipiId, tipAd, odemeTipi, aciklama, giderAt, kasaHareketId;
};
// The local form; screens call the choice in gider_yazmalari.h.
void addExpenseYerel(const std::string& id, const std::string& businessId, const Gider& g, const std::optional<std::string>& userId);

}  // namespace tabvela::data::kasa
