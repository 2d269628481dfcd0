// Build switches: constants of the build, one code base for the till and the
// management panel. TABVELA_PANEL selects the panel build.
#pragma once

#include <string_view>

namespace tabvela {

#ifdef TABVELA_PANEL
inline constexpr bool MANAGER_MI = true;
#else
inline constexpr bool MANAGER_MI = false;
#endif
inline constexpr std::string_view HEDEF = MANAGER_MI ? "panel" : "pos";
inline constexpr bool POS_MU = !MANAGER_MI;
inline constexpr bool PLAN_GORUNUR = false;           // floor-plan view of the table overview
inline constexpr bool KURYE_GORUNUR = false;          // courier features
inline constexpr bool BAHSIS_BEYANI_GORUNUR = false;  // tip declaration at clock-out
inline constexpr bool GELISTIRME = false;             // development aids
inline constexpr bool MAKBUZ_YAZDIRILABILIR = true;

}  // namespace tabvela
