// The payment screen's figures and lists, pure over the rows it reads: the
// bill's title, money and lines, the payment-method groups, the payment list
// and what a tap on "Öde" records. The screen only draws them.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/base/tahsilat/grupla.h"
#include "app/base/tahsilat/hesap.h"
#include "app/data/adisyon/el_okumalari.h"
#include "app/data/adisyon/tipli_satirlar.h"
#include "app/data/yerel/deger.h"

namespace tabvela::screens::odeme {

// The bill's title: the table's name for a table bill (the channel's name
// when the table is unknown); a bar bill's trimmed customer name, else the
// channel's; otherwise the trimmed order number, else the channel's.
std::string odemeBasligi(const data::adisyon::Tab& tab, const std::optional<std::string>& masaAd);

// The bill's live lines as the money rules see them.
std::vector<tahsilat::HesapKalemi> hesapKalemleri(const std::vector<data::adisyon::TabKalemi>& kalemler);

// The bill's live lines as the receipt-line grouping sees them; `miktarlar`
// (line id → quantity), when given, keeps only those lines with that
// quantity (the lines still to pay).
std::vector<tahsilat::FisGirdisi> fisGirdileri(const std::vector<data::adisyon::TabKalemi>& kalemler,
                                               const std::map<std::string, double>* miktarlar = nullptr);

struct Yontem {
  std::string id, ad, tip;
  bool nakitBenzeri = false;
  bool operator==(const Yontem&) const = default;
};
struct YontemGrubu {
  std::string baslik;
  std::vector<Yontem> yontemler;
  bool operator==(const YontemGrubu&) const = default;
};
// "Nakit" (kind 'nakit'), "Kart" ('kart', 'entegre'), "Diğer" ('diger',
// 'yemek_karti'), each only with members, methods in their read order.
std::vector<YontemGrubu> yontemGruplari(const data::Satirlar& yontemler);

// The icon of a method kind in the method list: cash, card ('kart',
// 'entegre'), else the till.
const char* yontemIkonu(const std::string& tip);

// A payment row's label in the payments sheet: "Nakit", "Ödenmez",
// "Veresiye", "Bakiye", else "Kart".
std::string odemeEtiketi(const std::string& yontem);

struct OdemeSatiri {
  std::string id, yontem;
  int64_t tutar = 0;
  bool iptalEdildi = false;
};
// The payments that are no voids, in order, with whether one was voided.
std::vector<OdemeSatiri> alinanOdemeler(const data::Satirlar& odemeler);

// What "Öde" records: min(requested, rest), nothing (0) while the amount or
// the rest is 0; whether it closes the bill (it reaches the rest and the
// member may close bills).
struct Kayit {
  int64_t tutar = 0;
  bool kapatir = false;
  bool operator==(const Kayit&) const = default;
};
Kayit odemeKaydi(int64_t istenen, int64_t kalan, bool hesapKapatabilir);

// The amount to pay as it follows the rest: 0 or above the rest becomes the
// rest (and the manual flag goes).
struct OdenecekTutar {
  int64_t tutar = 0;
  bool elle = false;
  bool operator==(const OdenecekTutar&) const = default;
};
OdenecekTutar kalanaUy(OdenecekTutar o, int64_t kalan);

// A typed tendered amount: between 0 and the amount to pay (exclusive) it
// turns the payment into a partial one of that amount; anything else is
// tendered as max(amount to pay, typed).
struct AlinanSonucu {
  int64_t alinan = 0;
  std::optional<int64_t> kismi;  // the new amount to pay
  bool operator==(const AlinanSonucu&) const = default;
};
AlinanSonucu alinanGirildi(int64_t yazilan, int64_t odenecek, int64_t kalan);

}  // namespace tabvela::screens::odeme
