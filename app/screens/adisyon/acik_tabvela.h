// The bill screen for every channel: a table ('masa'), a counter sale
// ('dogrudan'), a bar account ('bar'), take-away ('gelal') and delivery
// ('paket'). Products and bill side by side from a content width of 700,
// one pane at a time below. No bill row is written until the first product:
// a table opened and left stores nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/ui/bilesen.h"

namespace tabvela::screens::adisyon {

struct PaketMeta {
  std::string tip = "paket";  // 'bar', 'dogrudan', 'gelal' or 'paket'
  std::string siparisNo{}, musteriAd{}, musteriTel{}, adres{};
  bool operator==(const PaketMeta&) const = default;
};

struct AcikTabvelaProps {
  std::string tabId{};       // the bill, possibly not stored yet
  bool tabvelaYok = false;   // no bill row exists yet
  std::string businessId{}, businessAd{};
  std::string tableId{};     // "" for other channels
  std::optional<std::string> iskontoTip{};
  int64_t iskontoDeger = 0;
  std::optional<std::string> iskontoIndirimId{};
  int64_t kisiSayisi = 0;
  std::optional<std::string> musteriAd{}, musteriTel{}, not_{}, tabProfilId{};
  std::optional<std::string> tabGrupId{}, tabGrupMasaId{}, grupHedefMasaId{};
  std::optional<PaketMeta> paketMeta{};  // none for a table bill
  // A sheet to open once on arrival (route parameter `do` of a table bill):
  // "tasi" or "birlestir" the target chooser, "indirim" the actions sheet.
  std::string acilis{};
  bool operator==(const AcikTabvelaProps&) const = default;
};
ui::Node AcikTabvela(ui::Ctx& c, const AcikTabvelaProps& p);

}  // namespace tabvela::screens::adisyon
