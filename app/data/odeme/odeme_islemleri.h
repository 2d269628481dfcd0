// Local money records: payments, tips and the item scopes that tie a payment
// to bill lines. Append-only: a correction is a new row, never an edit.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/base/tahsilat/kapsam.h"
#include "app/data/denetim/denetim.h"
#include "app/data/yerel/veritabani.h"

namespace tabvela::data::odeme {

inline constexpr std::string_view ODEME_YONTEMI_TIPLERI[] = {"nakit", "kart", "entegre", "diger"};

// Appends a payment; `kapsam` (item scope strings) is stored as JSON, none
// when empty. Returns the payment's id. No audit entry: it is its own record.
std::string recordPayment(const std::string& businessId, const std::string& tabId, int64_t tutar,
                          const std::string& yontem, const std::optional<std::string>& alanUser,
                          const std::optional<std::string>& yontemId, const std::vector<std::string>& kapsam = {});

// A tip taken with a payment: its amount, kind and the staff member who
// earned it.
struct BahsisEki {
  int64_t tutar = 0;
  std::string yontem;
  std::optional<std::string> garsonUser;
};
// The payment and its tip (when above 0) in one local transaction: a payment
// that cannot be written leaves no tip behind. Returns the payment's id.
std::string bahsisliOdemeKaydet(const std::string& businessId, const std::string& tabId, int64_t tutar,
                                const std::string& yontem, const std::optional<std::string>& alanUser,
                                const std::optional<std::string>& yontemId, const std::vector<std::string>& kapsam,
                                const std::optional<BahsisEki>& bahsis);

// The same inside a caller's transaction: an operation that also closes the
// bill commits the payment and the close together.
std::string bahsisliOdemeYaz(Islem& t, const std::string& businessId, const std::string& tabId, int64_t tutar,
                             const std::string& yontem, const std::optional<std::string>& alanUser,
                             const std::optional<std::string>& yontemId, const std::vector<std::string>& kapsam,
                             const std::optional<BahsisEki>& bahsis);

struct OdemeKaydi {
  std::string id;
  int64_t tutar;
  std::string yontem;
};
void voidPayment(const OdemeKaydi& odeme, const IslemBaglami& b);
// Inside a caller's transaction (a bill closed as uncollected): the amount
// as an 'odenmez' payment, with the audit entry.
void odenmezYaz(Islem& t, const std::string& businessId, const std::string& tabId, int64_t tutar,
                const IslemBaglami& b);
void markOdenmez(const std::string& businessId, const std::string& tabId, int64_t tutar, const IslemBaglami& b);
// Inside a caller's transaction: the amount on the customer's open account
// ('acik_hesap') or from its balance ('bakiye'), with the audit entry.
void veresiyeYaz(Islem& t, const std::string& businessId, const std::string& tabId, int64_t tutar,
                 const std::string& musteriId, const IslemBaglami& b);
void bakiyeYaz(Islem& t, const std::string& businessId, const std::string& tabId, int64_t tutar,
               const std::string& musteriId, const IslemBaglami& b);
void markVeresiye(const std::string& businessId, const std::string& tabId, int64_t tutar, const std::string& musteriId,
                  const IslemBaglami& b);
void markBakiye(const std::string& businessId, const std::string& tabId, int64_t tutar, const std::string& musteriId,
                const IslemBaglami& b);

void recordBahsis(const std::string& businessId, const std::string& tabId, int64_t tutar, const std::string& yontem,
                  const std::optional<std::string>& garsonUser, const std::optional<std::string>& alanUser);
struct BahsisKaydi {
  std::string id, tabId;
  int64_t tutar;
  std::string yontem;
  std::optional<std::string> garsonUser;
};
void voidBahsis(const std::string& businessId, const BahsisKaydi& bahsis, const std::optional<std::string>& alanUser);
// A tip corrected in one local transaction: every live tip voided, then the
// new one (kind `yontem`, earned by `garsonUser`) when above 0; either all of
// it is written or nothing.
void bahsisDegistir(const std::string& businessId, const std::string& tabId, const std::vector<BahsisKaydi>& canlilar,
                    int64_t yeniTutar, const std::string& yontem, const std::optional<std::string>& garsonUser,
                    const std::optional<std::string>& alanUser);

// Item scope strings (the shared money core's).
using tahsilat::kapsamKalem;
using tahsilat::kapsamMiktar;
using tahsilat::kapsamTutar;

struct KapsamOdemesi {
  std::optional<std::string> kalemKapsam;  // JSON text
  bool iptalMi;                            // a void, or a voided payment
};
struct KapsamKalemi {
  std::string id;
  std::optional<std::string> gonderimId;
  double miktar = 1;
};
struct KalemKapsamDurumu {
  bool kapandi = false;    // covered by a whole-line or batch string, or no quantity left
  double kalanMiktar = 0;  // rounded to three decimals
  int64_t odenenTutar = 0; // "kalemt:" amounts
};
// How far the payments' scopes cover each line (voids and voided ones left out).
std::map<std::string, KalemKapsamDurumu> kalemKapsamiOku(const std::vector<KapsamOdemesi>& odemeler,
                                                         const std::vector<KapsamKalemi>& kalemler);

}  // namespace tabvela::data::odeme
