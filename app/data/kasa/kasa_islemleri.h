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
// The editable fields of an expense (its movement, creator and creation stay).
struct GiderDegisikligi {
  int64_t tutar = 0;
  std::optional<std::string> giderTipiId, tipAd, odemeTipi, aciklama, giderAt;
};
// Local edit with audit 'gider_duzenle' (old and new amounts as digit
// texts); throws std::runtime_error when the expense is not there (deleted
// or another business's), so an edit never silently changes nothing.
void updateExpenseYerel(const std::string& id, const GiderDegisikligi& g, const std::string& businessId,
                        const std::optional<std::string>& userId, int64_t eskiTutar);
// Sets (sil) or clears `deleted_at`, with audit 'gider_sil' or 'gider_geri_al'; throws like the edit.
void expenseSilinmisYerel(const std::string& id, bool sil, const std::string& businessId,
                          const std::optional<std::string>& userId, int64_t tutar);

}  // namespace tabvela::data::kasa
