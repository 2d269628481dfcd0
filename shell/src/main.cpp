// tabvela-kasa: the till's desktop shell.
#include <cstdio>

#include "shell/src/pencere.h"

int main(int argc, char** argv) {
  if (!gtk_init_check(&argc, &argv)) {
    std::fprintf(stderr, "tabvela-kasa: ekran açılamadı (DISPLAY ayarlı mı?)\n");
    return 101;
  }
  auto p = tabvela::kasa::pencereAc();
  g_signal_connect(p.pencere, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  gtk_main();
  return 0;
}
