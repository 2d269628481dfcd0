// tabvela-kasa: the till's desktop shell. Reads no arguments and no
// configuration file: everything is in the built-in context.
#include "shell/src/baslatma.h"
#include "shell/src/gtk_katmani.h"

int main() {
  tabvela::kasa::GtkKatmani katman;
  return tabvela::kasa::baslat(katman, tabvela::kasa::baglamOlustur, tabvela::kasa::gomuluVarliklar());
}
