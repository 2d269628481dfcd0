// The orders board's decisions, apart from drawing: what a delivery step of
// a platform order sends to the platform and in which order, the texts of a
// row (duration, platform warning, payment), the reject reasons of a
// platform and the stored column layout.
#pragma once

#include <cstdint>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/data/yerel/deger.h"

namespace tabvela::screens::siparisler {

// One thing a step does before the bill's state is written: queue a command
// (`tur` with its JSON `parametre`), import the order's lines ("aktar"),
// mark the bill for the fiscal register ("okc", the plan as `parametre`).
struct PlatformAdimi {
  std::string tur;
  std::string parametre = "{}";
  bool operator==(const PlatformAdimi&) const = default;
};
struct PlatformAdimGirdisi {
  bool kabulEdildi = false;             // the order has `kabul_at`
  std::optional<std::string> mevcut;    // the bill's `paket_durum`
  std::string hedef;                    // the state the bill moves to
  bool kalemYok = false;                // the bill has no line rows
  bool kendiKurye = false;              // delivered by the restaurant ('kendi')
  bool gelal = false;                   // the bill's channel is 'gelal'
  std::optional<int64_t> hazirlikDk;    // the connection's preparation minutes
  // Paid online with a method that has a fiscal type, while the register is
  // in use: that type and the method.
  std::optional<std::pair<int64_t, std::string>> okc;
};
// In order: 'kabul', "aktar", 'hazir' (with "okc"), 'yolda', 'teslim' as the move needs;
// nothing for a state outside 'hazirlaniyor' … 'teslim' or a move backwards.
std::vector<PlatformAdimi> platformAdimlari(const PlatformAdimGirdisi& g);

// "-" when negative; "m dk", "h sa m dk", "g d sa h".
std::string sureMetni(int64_t dakika);
// The warning of a platform-order row (usePlatformSiparisleri), "" for none.
std::string platformUyarisi(const data::Satir& siparis);
// "Online ödendi", "Kapıda nakit", "Kapıda kart", "Kapıda <kod>", "Kapıda ödeme".
std::string odemeMetni(const std::optional<std::string>& tur, const std::optional<std::string>& altTur);

struct RedNedeni {
  std::string id;          // as the command's `neden_id` (a number's digits or a code)
  bool sayi = false;       // `neden_id` is sent as a number
  std::string metin;
};
// The platform's reasons; own-courier-only ones only for own-courier orders.
std::vector<RedNedeni> redNedenleri(const std::optional<std::string>& platform, bool kendiKurye);

// Column layout of one tab: hidden column ids and the chosen order.
struct KolonDuzeni {
  std::vector<std::string> gizli, duzen;
  bool operator==(const KolonDuzeni&) const = default;
};
inline constexpr const char* KOLON_ANAHTARI = "tabvela.siparisler.kolonlar";
// The stored value; anything unreadable is dropped (a tab, or a list that is
// not all text).
std::map<std::string, KolonDuzeni> kolonDuzeniOku(const std::optional<std::string>& metin);
std::string kolonDuzeniYaz(const std::map<std::string, KolonDuzeni>& d);
// The shown columns: the stored order's columns that exist now, then the
// rest in the default order, without the hidden ones ('kaynak' always).
std::vector<std::string> gosterilenKolonlar(const std::vector<std::string>& varsayilan, const KolonDuzeni& d);

// The message of a failure, as the error dialog shows it.
std::string istisnaMetni(std::exception_ptr e);

}  // namespace tabvela::screens::siparisler
