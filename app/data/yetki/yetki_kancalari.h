// The permission reads of a screen: the acting staff member's membership of
// the active business and its permission group, read over REST every two
// minutes (and at once after any write through the hub), each with a copy
// stored per business and user so the last session's answer is there at
// once on the next start. The rules they apply are etkin.h's and grup.h's.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/data/yetki/etkin.h"
#include "app/data/yetki/grup.h"
#include "app/data/yetki/harita.h"
#include "app/ui/bilesen.h"

namespace tabvela::data::yetki {

// The till's answers: `can` (key), `rol`, `panelUyesi`, `grupTip`,
// `iskontoLimitYuzde`; hazir once a user and a business are known and both the
// membership and the group reads have answered. Until then the answers come
// from the stored copies (or refuse everything when there are none).
struct IzinDurumu : yetki::PosIzinleri {
  bool hazir = false;
};
IzinDurumu usePermissions(ui::Ctx& c, const std::optional<std::string>& userId);

// The panel's answers: `canBo` (key), `boUyesi` (any panel key set).
struct BoIzinDurumu : yetki::BoIzinleri {
  bool hazir = false;
};
BoIzinDurumu useBoPermissions(ui::Ctx& c, const std::optional<std::string>& userId);

// The member's role in the active business; none without a row, and for the
// role 'panel'.
std::optional<std::string> useMyRole(ui::Ctx& c, const std::optional<std::string>& userId);

// A permission group by id: no id → none, loaded; still reading (and no
// stored copy) → none, not loaded; missing or deleted → none, loaded.
yetki::KullaniciGrubuDurum useKullaniciGrubuDurum(ui::Ctx& c, const std::optional<std::string>& grupId);
std::optional<yetki::KullaniciGrubu> useKullaniciGrubu(ui::Ctx& c, const std::optional<std::string>& grupId);

// A permission map as the backend answers it: null → empty, JSON text →
// parsed (empty when it does not parse), an object → its entries.
yetki::YetkiHaritasi parseYetkiler(const nlohmann::json& deger);

}  // namespace tabvela::data::yetki
