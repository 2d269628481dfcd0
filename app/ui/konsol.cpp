/*
 * Sends each line to the writer set through konsolAyarla, kept in a function-local static, or to
 * stderr while that writer is empty.
 */
#include "app/ui/konsol.h"

#include <cstdio>

namespace tabvela::ui {
namespace {
ui::Islev<void(const std::string&)>& yazici() {
  static ui::Islev<void(const std::string&)> y;
  return y;
}
}  // namespace

void konsolaYaz(const std::string& satir) {
  if (yazici()) yazici()(satir);
  else std::fprintf(stderr, "%s\n", satir.c_str());
}
void konsolAyarla(ui::Islev<void(const std::string&)> y) { yazici() = std::move(y); }

}  // namespace tabvela::ui
