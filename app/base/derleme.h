// Build switches: constants of the build, one code base for the till and the
// management panel. TABVELA_PANEL selects the panel build. The two builds
// share every compiled library but the root's object: code in a shared
// library takes the target as a value and never reads MANAGER_MI, HEDEF or
// POS_MU itself. The target's switches live in a namespace named after it,
// so the two builds' definitions are distinct entities, never one name with
// two values.
#pragma once

#include <string_view>

namespace tabvela {

#ifdef TABVELA_PANEL
inline namespace hedef_panel {
#else
inline namespace hedef_pos {
#endif
#ifdef TABVELA_PANEL
inline constexpr bool MANAGER_MI = true;
#else
inline constexpr bool MANAGER_MI = false;
#endif
inline constexpr std::string_view HEDEF = MANAGER_MI ? "panel" : "pos";
inline constexpr bool POS_MU = !MANAGER_MI;
}  // namespace hedef_*
inline constexpr bool PLAN_GORUNUR = false;           // floor-plan view of the table overview
inline constexpr bool KURYE_GORUNUR = false;          // courier features
inline constexpr bool BAHSIS_BEYANI_GORUNUR = false;  // tip declaration at clock-out
inline constexpr bool GELISTIRME = false;             // development aids
inline constexpr bool MAKBUZ_YAZDIRILABILIR = true;

}  // namespace tabvela
