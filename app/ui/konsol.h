// The console of the page as the worker reaches it: the host forwards each
// line to the page's console (and the native test host keeps them).
#pragma once

#include <functional>
#include <string>

namespace tabvela::ui {

void konsolaYaz(const std::string& satir);
void konsolAyarla(ui::Islev<void(const std::string&)> yazici);

}  // namespace tabvela::ui
