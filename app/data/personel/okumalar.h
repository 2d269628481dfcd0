// The staff domain's declared reads (the local statement, the backend
// request and the hook all come from the declaration): a user's newest clock
// event, and what it says about being at work. While the business is not
// known they give no rows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/base/saat.h"
#include "app/data/tanim/okuma_tanimi.h"

namespace tabvela::data::personel {

// Argument 0, the user id: the user's newest clock event (at most one row).
extern const tanim::OkumaTanimi MESAIDE_MI;

// Every declared read of the domain (the twin-equality test walks it).
const std::vector<const tanim::OkumaTanimi*>& okumalar();

inline constexpr int64_t MESAI_SINIRI_DK = 960;  // a longer open clock-in is a forgotten clock-out
// Whether the newest clock event `olay` (tip, at) means the user is at work.
bool mesaideMi(const Satir& olay, base::ZamanMs simdi = base::simdi());
struct MesaiDurumu {
  bool mesaide = false;
  bool hazir = false;
};
MesaiDurumu useMesaideMiSonucu(const Satirlar& satirlar, bool yuklendi, std::string_view userId,
                               base::ZamanMs simdi = base::simdi());
// Whether the user's newest clock event is a clock-in of the last 16 hours;
// ready once read and a user given. Online: every 5 s.
MesaiDurumu useMesaideMi(ui::Ctx& c, const std::optional<std::string>& userId);

}  // namespace tabvela::data::personel
