// Marks on the worker's performance timeline ("tv:<ad>") along the start-up
// path, so a profile (bench/acilis) can say where the time to the first
// screen goes. Costs a call in the browser; nothing in the native build.
#pragma once

namespace tabvela::ui {

void acilisIzi(const char* ad);

}  // namespace tabvela::ui
