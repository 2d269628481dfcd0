// The invoice request of a bill (FaturaTalebiSayfasi): the invoice already
// cut elsewhere, whose details the register prints on an invoice
// information slip instead of a sales receipt.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/base/mali/fatura.h"
#include "app/ui/bilesen.h"

namespace tabvela::screens::odeme {

struct FaturaTalebiSayfasiProps {
  std::string tabId;
  int64_t net = 0;
  std::optional<mali::FaturaTalebi> mevcut{};
  bool genis = false;
  ui::Islev<void()> onKapat{};
};
ui::Node FaturaTalebiSayfasi(ui::Ctx& c, const FaturaTalebiSayfasiProps& p);

// The first failing check of the sheet, or none.
std::optional<std::string> faturaTalebiEngeli(const mali::FaturaTalebi& t);

}  // namespace tabvela::screens::odeme
