// A bill's customer and delivery fields and its named bar account, changed
// at the backend (the bill must already be there; the change reaches the
// local copy through sync).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/data/hub/yaz.h"
#include "app/ui/soz.h"

namespace tabvela::data::musteri {

// The fields to write; an unset member is left as it is, an empty inner
// value clears it.
struct TabMeta {
  std::optional<std::optional<int64_t>> kisiSayisi;
  std::optional<std::optional<std::string>> musteriAd, not_, musteriTel, adres;
};
ui::Soz<> updateTabMeta(std::string isletme, std::string tabId, TabMeta m);

// A stored direct sale becomes the bar account `ad`: channel 'bar', the name,
// no delivery state; audited as 'masa_tasi' from 'dogrudan' to "bar:{ad}"
// with the name as its reason.
ui::Soz<> barHesabiAc(std::string tabId, std::string ad, hub::LogBaglami denetim);

// A typed text as a stored value: trimmed, none when empty.
std::optional<std::string> bosIseYok(const std::string& s);

}  // namespace tabvela::data::musteri
