#include "shell/src/erisim_tablosu.h"

#include <stdexcept>

namespace tabvela::kasa {
namespace {

constexpr Komut KOMUTLAR[] = {
    {"app", "bundle_type"},
    {"app", "identifier"},
    {"app", "name"},
    {"app", "register_listener"},
    {"app", "remove_listener"},
    {"app", "supports_multiple_windows"},
    {"app", "version"},
    {"app", "framework_version"},
    {"event", "emit"},
    {"event", "emit_to"},
    {"event", "listen"},
    {"event", "unlisten"},
    {"image", "from_bytes"},
    {"image", "from_path"},
    {"image", "new"},
    {"image", "rgba"},
    {"image", "size"},
    {"menu", "append"},
    {"menu", "create_default"},
    {"menu", "get"},
    {"menu", "insert"},
    {"menu", "is_checked"},
    {"menu", "is_enabled"},
    {"menu", "items"},
    {"menu", "new"},
    {"menu", "popup"},
    {"menu", "prepend"},
    {"menu", "remove"},
    {"menu", "remove_at"},
    {"menu", "set_accelerator"},
    {"menu", "set_as_app_menu"},
    {"menu", "set_as_help_menu_for_nsapp"},
    {"menu", "set_as_window_menu"},
    {"menu", "set_as_windows_menu_for_nsapp"},
    {"menu", "set_checked"},
    {"menu", "set_enabled"},
    {"menu", "set_icon"},
    {"menu", "set_text"},
    {"menu", "text"},
    {"path", "basename"},
    {"path", "dirname"},
    {"path", "extname"},
    {"path", "is_absolute"},
    {"path", "join"},
    {"path", "normalize"},
    {"path", "resolve"},
    {"path", "resolve_directory"},
    {"path", "resolve_external_bin"},
    {"resources", "close"},
    {"tray", "get_by_id"},
    {"tray", "new"},
    {"tray", "remove_by_id"},
    {"tray", "set_icon"},
    {"tray", "set_icon_as_template"},
    {"tray", "set_icon_templated"},
    {"tray", "set_icon_with_as_template"},
    {"tray", "set_menu"},
    {"tray", "set_native_icon"},
    {"tray", "set_show_menu_on_left_click"},
    {"tray", "set_show_menu_on_right_click"},
    {"tray", "set_temp_dir_path"},
    {"tray", "set_title"},
    {"tray", "set_tooltip"},
    {"tray", "set_visible"},
    {"tray", "show_menu"},
    {"webview", "get_all_webviews"},
    {"webview", "internal_toggle_devtools"},
    {"webview", "webview_position"},
    {"webview", "webview_size"},
    {"window", "activity_name"},
    {"window", "available_monitors"},
    {"window", "current_monitor"},
    {"window", "cursor_position"},
    {"window", "get_all_windows"},
    {"window", "inner_position"},
    {"window", "inner_size"},
    {"window", "internal_toggle_maximize"},
    {"window", "is_always_on_top"},
    {"window", "is_closable"},
    {"window", "is_decorated"},
    {"window", "is_enabled"},
    {"window", "is_focused"},
    {"window", "is_fullscreen"},
    {"window", "is_maximizable"},
    {"window", "is_maximized"},
    {"window", "is_minimizable"},
    {"window", "is_minimized"},
    {"window", "is_resizable"},
    {"window", "is_visible"},
    {"window", "monitor_from_point"},
    {"window", "outer_position"},
    {"window", "outer_size"},
    {"window", "primary_monitor"},
    {"window", "scale_factor"},
    {"window", "scene_identifier"},
    {"window", "theme"},
    {"window", "title"},
};

bool globEslesir(std::string_view d, std::string_view s) {
  // Greedy "*" with backtracking to the last star.
  size_t i = 0, j = 0, yildiz = std::string_view::npos, geri = 0;
  while (j < s.size()) {
    if (i < d.size() && d[i] == '*') {
      yildiz = i++;
      geri = j;
    } else if (i < d.size() && d[i] == s[j]) {
      ++i;
      ++j;
    } else if (yildiz != std::string_view::npos) {
      i = yildiz + 1;
      j = ++geri;
    } else {
      return false;
    }
  }
  while (i < d.size() && d[i] == '*') ++i;
  return i == d.size();
}

}  // namespace

std::span<const Komut> izinliKomutlar() { return KOMUTLAR; }

PencereDeseni PencereDeseni::derle(std::string_view desen) {
  if (desen.empty()) throw std::invalid_argument("boş pencere deseni");
  PencereDeseni p;
  p.desen_ = desen;
  return p;
}

bool PencereDeseni::eslesir(std::string_view etiket) const { return globEslesir(desen_, etiket); }

KopruYaniti kopruCagrisi(std::span<const Izin> izinler, std::string_view anahtar, std::string_view pencere,
                         bool yerel) {
  for (const Izin& i : izinler)
    if (i.anahtar == anahtar && (yerel || !i.yalnizYerel) && i.pencere.eslesir(pencere)) return KopruYaniti::komut_yok;
  return KopruYaniti::izin_yok;
}

}  // namespace tabvela::kasa
