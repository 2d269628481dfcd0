// The rules of the customer desk and its forms, pure over what they read:
// which customers a search lists, how a movement is labelled, what a
// collection of ticked receipts takes, which amounts each form accepts and
// the methods a collection or top-up offers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/data/musteri/cari.h"
#include "app/data/odeme/musteriler.h"
#include "app/data/yerel/deger.h"

namespace tabvela::screens::musteri {

using data::odeme::Musteri;

// Active customers only. An empty search gives the first 30 by name;
// otherwise (trimmed, Turkish lower case) the full name, the e-mail or the
// city contains it, a phone contains it as typed, or the member number
// equals it; at most 60.
std::vector<Musteri> musteriBul(const std::vector<Musteri>& musteriler, const std::string& arama);

// A movement's label by its source and raw sign (≥ 0 raises the debt).
std::string hareketEtiketi(const std::string& kaynak, int64_t tutar);
// "GG.AA SS:DD" in local time; "" when unreadable.
std::string hareketZamani(const std::string& tarih);

// The collection of ticked receipts: their sum, at most what is owed.
int64_t tahsilEdilecek(const std::vector<int64_t>& isaretliler, int64_t bakiye);

enum class Amac { tahsilat, kapora };
// What the form's amount starts at, as typed text ("" for a top-up).
std::string baslangicTutari(Amac amac, int64_t bakiye);
// A collection takes 0 < amount ≤ balance; a top-up any amount above 0.
bool tutarGecerli(Amac amac, int64_t tutar, int64_t bakiye);
// A refund takes 0 < amount ≤ the remaining prepaid balance.
bool iadeGecerli(int64_t tutar, int64_t kalan);

// A method a collection or top-up offers: a payment method (its id) or the
// fixed "Havale/EFT" (no id), with the entry's kind.
struct FormYontemi {
  std::optional<std::string> id;
  std::string ad, tur;  // 'nakit', 'kart', 'diger', 'havale'
  bool operator==(const FormYontemi&) const = default;
};
// The active methods except 'entegre' ('nakit' when counted in the drawer,
// else 'kart' for a card method, else 'diger'), then "Havale/EFT".
std::vector<FormYontemi> formYontemleri(const std::vector<data::Satir>& yontemler);
// The first cash method, else the first.
size_t varsayilanYontem(const std::vector<FormYontemi>& y);

// A receipt's place: the table name, else the order number, else "".
std::string fisYeri(const data::musteri::AlacakFisi& f);

}  // namespace tabvela::screens::musteri
