// The account's entry forms, drawn inside the caller's sheet: the collection
// form ("Tahsilat al", up to what is owed), the top-up form ("Bakiye yükle",
// any amount) and the balance-refund form ("Bakiye iadesi", up to what is
// prepaid). Each runs one write at a time and stays open with its values
// on a failure.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/data/musteri/cari.h"
#include "app/screens/musteri/musteri_kurallari.h"
#include "app/ui/bilesen.h"

namespace tabvela::screens::musteri {

struct TahsilatFormProps {
  std::string isletme, musteriId;
  int64_t bakiye = 0;  // positive = owes
  Amac amac = Amac::tahsilat;
  std::optional<std::string> userId;  // the acting member
  ui::Islev<void()> onBitti{};
  ui::Islev<void()> onVazgec{};
};
ui::Node TahsilatForm(ui::Ctx& c, const TahsilatFormProps& p);
// The form's title: "Tahsilat al" or "Bakiye yükle".
std::string tahsilatBasligi(Amac amac);

struct IadeFormProps {
  std::string isletme, musteriId;
  int64_t kalan = 0;  // the prepaid balance left, positive
  ui::Islev<void(const data::musteri::IadeSonucu&)> onBitti{};
  ui::Islev<void()> onVazgec{};
};
ui::Node IadeForm(ui::Ctx& c, const IadeFormProps& p);

}  // namespace tabvela::screens::musteri
