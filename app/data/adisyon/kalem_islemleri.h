// Local operations on bill lines: one row per unit. Adding writes the lines
// and, when they are sent at once, runs print planning after the commit
// (never undoing it); corrections carry their audit entry.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/data/adisyon/tab_islemleri.h"
#include "app/data/denetim/denetim.h"

namespace tabvela::data::adisyon {

struct SatisUrunu {
  std::optional<std::string> id;
  std::string ad;
  int64_t fiyat = 0;  // kuruş
  std::optional<std::string> prepStation;
  std::optional<int64_t> kdvOrani;
  std::optional<std::string> merkezId;
  std::optional<std::string> not_;
};

// A chosen option folded into the line's price.
struct KatliSecim {
  std::string grup, secenek;
  int64_t fiyat = 0;  // difference per unit
  bool diyez = false;  // a flagged production instruction (stored only when set)
};

// Folded choices as a line stores them (JSON text in `secimler`); none when
// there are none.
std::optional<std::string> katliSecimMetni(const std::vector<KatliSecim>& secimler);

// An option written as a row of its own under its unit.
struct CocukSatir {
  std::optional<std::string> productId;
  std::string urunAd;
  int64_t birimFiyat = 0;
  std::optional<std::string> prepStation;
  std::optional<std::string> merkezId;
  std::optional<int64_t> kdvOrani;
};

// How lines are added: the bill's send gate, a group order, the course.
struct KalemBaglami {
  bool gonderimKapisi = false;
  std::optional<std::string> grupId;
  std::optional<std::string> tabTip;
  int64_t sira = 0;
};

// Returns the ids of the units written. Refuses folded options together with
// child rows, and options that take the price below 0.
std::vector<std::string> addItem(const std::string& businessId, const std::string& tabId, const SatisUrunu& urun,
                                 const std::optional<std::string>& userId, bool kdsKullan = true,
                                 const std::vector<KatliSecim>& secimler = {},
                                 std::optional<int64_t> koltuk = std::nullopt, const KalemBaglami& baglam = {},
                                 const std::vector<CocukSatir>& cocuklar = {}, int adet = 1);

struct KomboBasi {
  std::optional<std::string> productId;
  std::string komboAd;
  std::optional<int64_t> kdvOrani;
  int64_t birimFiyat = 0;  // the combo's price
};
struct KomboParcasi {
  std::optional<std::string> productId;
  std::string urunAd;
  std::optional<std::string> prepStation;
  std::optional<int64_t> kdvOrani;
  std::optional<std::string> merkezId;
  std::optional<std::string> secimler;  // JSON text or none
  int64_t ekFiyat = 0;                  // surcharge
  int64_t listeFiyat = 0;               // the part's own list price
};
// The combo price shared over the parts; returns the head line's id.
std::string addCombo(const std::string& businessId, const std::string& tabId, const KomboBasi& kombo,
                     const std::vector<KomboParcasi>& parcalar, const std::optional<std::string>& userId,
                     bool kdsKullan = true, const KalemBaglami& baglam = {});
// The part prices of a combo: they always add up to the combo price.
std::vector<int64_t> komboPaylari(int64_t komboFiyat, const std::vector<KomboParcasi>& parcalar);

void sendItems(const std::vector<std::string>& ids, bool servisSirasi = true);

struct KalemOzeti {
  std::string ad;
  double miktar = 1;
  int64_t tutar = 0;
};
void cancelItem(const std::string& kalemId, const IslemBaglami& b, const std::optional<Sebep>& sebep = std::nullopt,
                const std::optional<KalemOzeti>& ozet = std::nullopt);
void cancelItems(const std::vector<std::string>& ids, const IslemBaglami& b,
                 const std::optional<Sebep>& sebep = std::nullopt, const std::optional<KalemOzeti>& ozet = std::nullopt);
void setItemsIkram(const std::vector<std::string>& ids, bool ikram, const IslemBaglami& b);

// One display row of a multi-row cancel: its lines and its audit summary.
struct IptalSatiri {
  std::vector<std::string> ids;
  KalemOzeti ozet;
};
// Several rows cancelled at once (the bill screen's selection): every row's
// lines and its own audit entry in one transaction, so a failure leaves all
// of them as they were.
void cancelRows(const std::vector<IptalSatiri>& satirlar, const IslemBaglami& b,
                const std::optional<Sebep>& sebep = std::nullopt);
// Makes the lines complimentary; a line is complimentary or discounted,
// never both, so their line discounts are cleared (and the bill's discount
// recomputed) in the same transaction.
void ikramYapIndirimsiz(const std::vector<std::string>& ids, const IslemBaglami& b);

struct KomboCevirme {
  int64_t komboFiyat = 0;
  std::string ayriToplam;  // the separate lines' total as shown
  std::string komboAd;
};
// Cancels the listed lines that are unsent and live; returns how many.
int komboyaCevirKalemleri(const std::vector<std::string>& ids, const IslemBaglami& b, const KomboCevirme& k);

// Accepting a combo suggestion: writes the combo and cancels the listed
// lines in one transaction, so the guest is never charged for both. Throws,
// writing nothing, when a listed line was sent, cancelled or removed
// meanwhile. Returns the head line's id.
std::string komboyaCevir(const std::string& businessId, const std::string& tabId, const KomboBasi& kombo,
                         const std::vector<KomboParcasi>& parcalar, const std::optional<std::string>& userId,
                         bool kdsKullan, const KalemBaglami& baglam, const std::vector<std::string>& ids,
                         const IslemBaglami& b, const KomboCevirme& k);

// Changing a combo's components: cancels the old combo's lines (the reason
// text in `b.sebep`) and writes the new combo in one transaction, so a
// refused new combo never drops the sale. Throws, writing nothing, when an
// old line is no longer live. Returns the new head line's id.
std::string komboBilesenDegistir(const std::string& businessId, const std::string& tabId, const KomboBasi& kombo,
                                 const std::vector<KomboParcasi>& parcalar, const std::optional<std::string>& userId,
                                 bool kdsKullan, const KalemBaglami& baglam, const std::vector<std::string>& eskiIds,
                                 const IslemBaglami& b);

}  // namespace tabvela::data::adisyon
