// Transfer operations and the account entries they write: money taken into a
// customer's account that is not a sale (a debt paid off or a deposit).
// Entries are backend writes: each needs the network, throws the backend's
// error and changes nothing locally on failure; the entry reaches the local
// database through sync.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/data/kanca/sorgu_kancasi.h"
#include "app/data/tanim/okuma_tanimi.h"
#include "app/ui/bilesen.h"
#include "app/ui/soz.h"

namespace tabvela::data::adisyon {

// Live transfer operations by name (`fis_bas` and `aktif` 1 when missing).
extern const tanim::OkumaTanimi TRANSFER_ISLEMLERI;
SorguSonucu useTransferIslemleri(ui::Ctx& c);

struct CariTahsilat {
  std::string id;  // the entry's, the same for every attempt (ui::useIstekKimligi)
  std::string musteriId;
  int64_t tutar = 0;                   // kuruş, above 0
  std::string yontem;                  // 'nakit' or 'kart'
  std::string amac = "tahsilat";       // 'tahsilat' or 'kapora'
  std::optional<std::string> tabId{};    // the bill, none from a transfer
  std::optional<std::string> tanimId{};  // the transfer definition
  std::optional<std::string> tanimAd{};
  std::optional<std::string> aciklama{};
  std::optional<std::string> alanUser{};  // the acting member
  std::string sebep{};                    // the audit reason (the operation's name)
};
// Inserts the entry, then the audit entry 'transfer' (from a stored
// definition) or 'cari_tahsilat', with the customer and the amount. A repeat
// of the same id books nothing more. Resolves with the entry's id.
ui::Soz<std::string> addCariTahsilat(std::string businessId, CariTahsilat t);

}  // namespace tabvela::data::adisyon
