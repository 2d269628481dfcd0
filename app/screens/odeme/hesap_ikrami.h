// "Hesap ikramı": what is left of a bill closed without money, as a
// complimentary bill (with one of the reasons) or as uncollected. Shared by
// the bill screen and the payment screen.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/ui/bilesen.h"

namespace tabvela::screens::odeme {

struct HesapIkramiProps {
  int64_t kalan = 0;
  bool genis = false;
  std::optional<std::string> ikramEngeli;  // why the complimentary part is blocked, or none
  bool tahsilEdilemediAcik = false;        // the member may close as uncollected
  ui::Islev<void(const std::string&)> onIkram;  // with the chosen reason
  ui::Islev<void()> onTahsilEdilemedi;
  ui::Islev<void()> onKapat;
};
ui::Node HesapIkramiSayfasi(ui::Ctx& c, const HesapIkramiProps& p);

// The complimentary part's blocking text: "İkram yetkin yok." without the
// right, "Ödeme alınmış hesapta kalan tutar ikram edilemez; …" once
// something was paid; none otherwise.
std::optional<std::string> ikramEngeli(bool ikramYetkisi, int64_t odenen);

}  // namespace tabvela::screens::odeme
