// A customer's account at the backend: the movements behind the balance,
// the items of the bills behind them, the receipts still open, and its
// writes: collections and top-ups, their voids and the refund of a prepaid
// balance. Amounts are kuruş; a movement's raw sign is positive when it
// raises what the customer owes. Nothing here is written locally: the
// entries reach the local database through sync.
#pragma once

#include <cstdint>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/data/hub/yaz.h"
#include "app/data/yerel/deger.h"
#include "app/ui/bilesen.h"
#include "app/ui/soz.h"

namespace tabvela::data::musteri {

// One movement of the account (`web_customer_statement`): `kaynak` is
// 'veresiye', 'bakiye', 'kapora', 'iade' or anything else for a collection.
struct Hareket {
  std::string tarih;  // UTC text
  int64_t tutar = 0;
  std::string kaynak;
  std::optional<std::string> tabId, yontem;
  bool operator==(const Hareket&) const = default;
};
// A live line of a bill on the account (`web_musteri_hesap_kalemleri`).
struct HesapKalemi {
  std::string tabId, urunAd;
  double miktar = 0;
  int64_t tutar = 0;
  bool ikram = false;
  std::optional<std::string> masaAd, siparisNo, tip;
  bool operator==(const HesapKalemi&) const = default;
};
// A receipt still open on the account (`web_alacak_fisleri`).
struct AlacakFisi {
  std::string tabId;
  int64_t tutar = 0, bahsis = 0;
  std::optional<std::string> masaAd, siparisNo, tip;
  std::string tarih;
  bool operator==(const AlacakFisi&) const = default;
};

// The rows of each read with its columns; rows without the amount (a
// movement) or the bill (an item, a receipt) are dropped.
inline constexpr const char* HAREKET_KOLONLARI = "tarih, tutar, kaynak, tab_id, yontem";
inline constexpr const char* KALEM_KOLONLARI = "tab_id, urun_ad, miktar:ondalik, tutar, ikram, masa_ad, siparis_no, tip";
inline constexpr const char* ALACAK_FISI_KOLONLARI = "tab_id, tutar, bahsis, masa_ad, siparis_no, tip, tarih";
std::vector<Hareket> hareketlerOku(const Satirlar& satirlar);
std::vector<HesapKalemi> kalemlerOku(const Satirlar& satirlar);
std::vector<AlacakFisi> alacakFisleriOku(const Satirlar& satirlar);

template <class T>
struct CariOkuma {
  std::vector<T> satirlar;
  bool hazir = false;
  std::optional<std::string> hata;
};
// Nothing is read while `etkin` is off or the business or customer is unknown.
CariOkuma<Hareket> useCustomerStatement(ui::Ctx& c, const std::string& isletme, const std::string& musteri, bool etkin);
CariOkuma<HesapKalemi> useMusteriHesapKalemleri(ui::Ctx& c, const std::string& isletme, const std::string& musteri,
                                                bool etkin);
CariOkuma<AlacakFisi> useAlacakFisleri(ui::Ctx& c, const std::string& isletme, const std::string& musteri, bool etkin);

// The `n` newest movements, newest first.
std::vector<Hareket> sonHareketler(std::vector<Hareket> hareketler, size_t n);

// The items of each bill summed per product, as "{quantity} × {product}"
// joined " · ", by bill id.
std::map<std::string, std::string> fisKalemMetinleri(const std::vector<HesapKalemi>& kalemler);

struct CariSecenekleri {
  std::string amac = "tahsilat";  // 'tahsilat', 'kapora'
  std::optional<std::string> yontemId, tanimId, tanimAd, aciklama;
};
// A collection or top-up of `tutar` (> 0) with kind 'nakit', 'kart',
// 'diger' or 'havale', then its audit entry ('transfer' with a transfer
// definition, else 'cari_tahsilat'). `id` is the entry's, the same for every
// attempt of one collection (ui::useIstekKimligi): the backend books a repeat
// once. Resolves with the entry's id.
ui::Soz<std::string> addCariTahsilat(std::string id, std::string isletme, std::string musteri, int64_t tutar,
                                     std::string yontem,
                                     std::optional<std::string> tabId, hub::LogBaglami denetim,
                                     CariSecenekleri secenekler = {});

struct CariGirisi {
  std::string id;
  int64_t tutar = 0;
  std::string yontem, musteriId;
  std::optional<std::string> tabId;
};
// The reversing entry `id` of `g` (same customer, bill, kind, method and
// purpose, the amount negated), then the audit entry 'cari_tahsilat_iptal'.
// A repeat of the same `id` books nothing more.
ui::Soz<> voidCariTahsilat(std::string id, CariGirisi g, hub::LogBaglami denetim);

struct IadeSonucu {
  std::string id;
  int64_t makbuzNo = 0, tutar = 0, kalan = 0;
  std::string tarih;
  bool operator==(const IadeSonucu&) const = default;
};
// The first row of the refund's answer; throws "İade kaydı dönmedi" without one.
IadeSonucu iadeSonucuOku(const nlohmann::json& satirlar);
// Pays back `tutar` of the prepaid balance ('nakit' or 'havale'). The same
// `id` for every attempt of one refund: the backend answers a repeat with
// the refund it already made.
ui::Soz<IadeSonucu> bakiyeIade(std::string id, std::string isletme, std::string musteri, int64_t tutar,
                               std::string yontem, std::optional<std::string> not_);

// The failure of a refund in the words the form shows.
std::string iadeHataMetni(const std::string& hata);
std::string iadeHataMetni(std::exception_ptr hata);

// The totals of a collections list: collections (voids included, top-ups
// and refunds not) with their count, and top-ups apart.
struct TahsilatToplamlari {
  int64_t tahsilat = 0, tahsilatAdet = 0, bakiyeYukleme = 0;
  bool operator==(const TahsilatToplamlari&) const = default;
};
struct ToplamGirdisi {
  std::string amac;
  int64_t tutar = 0;
};
TahsilatToplamlari tahsilatToplamlari(const std::vector<ToplamGirdisi>& girisler);

}  // namespace tabvela::data::musteri
