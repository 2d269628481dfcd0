// tabvela-kasa: the till's desktop shell. Reads no arguments and no
// configuration file: everything is in the built-in context. Test builds
// alone take "--automation", with which WebKitWebDriver starts them.
#include <string_view>

#include "shell/src/baslatma.h"
#include "shell/src/gtk_katmani.h"

int main([[maybe_unused]] int argc, [[maybe_unused]] char** argv) {
  tabvela::kasa::GtkKatmani katman;
#ifdef TABVELA_KASA_OTOMASYON
  if (argc == 2 && std::string_view(argv[1]) == "--automation") katman.otomasyonAc();
#endif
  return tabvela::kasa::baslat(katman, tabvela::kasa::baglamOlustur, tabvela::kasa::gomuluVarliklar());
}
