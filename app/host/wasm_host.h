// The wasm host: the browser's timers as the runtime's loop, and page
// requests posted to the glue as protocol messages.
#pragma once

#include "app/ui/dongu.h"
#include "app/ui/kok.h"
#include "app/ui/sayfa.h"

namespace tabvela::host {

class WasmDongu : public ui::Dongu {
 public:
  explicit WasmDongu(ui::Kok& kok) : kok_(kok) {}
  ui::ZamanlayiciNo zamanla(double ms, bool tekrar, ui::Islev<void()> f) override;
  void iptal(ui::ZamanlayiciNo no) override;
  double simdi() const override;
  ui::Kok& kok() { return kok_; }

 private:
  ui::Kok& kok_;
};

class WasmKopru : public ui::SayfaKoprusu {
 public:
  void gonder(const ui::SayfaIstegi& i) override;
};

// Posts a rendered page or a console line to the glue.
void htmlGonder(const std::string& html);
void konsolGonder(const std::string& satir);

}  // namespace tabvela::host
