// The catalogue's backend operations that act through procedures: copying a
// product from its stored record, archiving and taking back records, and the
// unit costs that only members with the cost right may read. Each throws
// the backend's error (hub::SunucuHatasi) and, after a write, re-runs the
// page's polled backend reads.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/ui/bilesen.h"
#include "app/ui/soz.h"

namespace tabvela::data::katalog {

// The new product's id. The form keeps `istekId` for every attempt of one
// copy (ui::useIstekKimligi): a repeat gets the first copy, not a second.
ui::Soz<std::string> kopyalaUrun(std::string istekId, std::string productId, std::string yeniAd);
// How many records changed; an empty list asks nothing and gives 0.
ui::Soz<int64_t> arsivleUrunler(std::vector<std::string> ids);
ui::Soz<int64_t> aktifeAlUrunler(std::vector<std::string> ids);

// Product id → cost in kuruş (none when unknown). An empty id list gives an
// empty map without a call; a member without the cost right (42501) gets an
// empty map too. Without ids (nullopt) every product of the business.
using MaliyetHaritasi = std::map<std::string, std::optional<int64_t>>;
ui::Soz<MaliyetHaritasi> maliyetHaritasi(std::string businessId, std::optional<std::vector<std::string>> ids);
// Every product's cost of the active business, polled; empty for members
// without the cost right. `yuklendi` once the first answer is in.
struct MaliyetDurumu {
  MaliyetHaritasi harita;
  bool yuklendi = false;
};
MaliyetDurumu useMaliyetler(ui::Ctx& c);

// A product's barcode list replaced on the backend (a scanned code bound to
// it at the till); fails when the backend changed no product.
ui::Soz<> importUrunPatch(std::string productId, std::optional<std::string> barkod);

}  // namespace tabvela::data::katalog
