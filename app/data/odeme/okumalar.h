// The payments domain's table reads, each declared once (the local
// statement, the backend request and the hook all come from the
// declaration): a bill's payments and tips and the business's payment
// methods, and this device's register setting. While the business is not
// known the hooks give no rows.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/data/tanim/okuma_tanimi.h"

namespace tabvela::data::odeme {

// Argument 0, the bill id: its payments by creation, voids included.
extern const tanim::OkumaTanimi PAYMENTS;
// Argument 0, the bill id: its tips by creation, voids included.
extern const tanim::OkumaTanimi TAB_BAHSIS;
// Argument 0, the bill id: the receipt numbers recorded for it by hand that
// were not cancelled, by creation.
extern const tanim::OkumaTanimi TAB_MALI_FISLERI;
// Payment methods by order, name, then id; argument 0 (1/0): only the active ones.
extern const tanim::OkumaTanimi ODEME_YONTEMLERI;
// Argument 0, the device id: its register setting (at most one row).
extern const tanim::OkumaTanimi CIHAZ_OKC;

// Every declared read of the domain (the twin-equality test walks it).
const std::vector<const tanim::OkumaTanimi*>& okumalar();

SorguSonucu usePayments(ui::Ctx& c, const std::string& tabId);
SorguSonucu useTabBahsis(ui::Ctx& c, const std::string& tabId);
SorguSonucu useTabMaliFisleri(ui::Ctx& c, const std::string& tabId);
SorguSonucu useOdemeYontemleri(ui::Ctx& c, bool yalnizAktif = false);

struct CihazOkc {
  bool kullan = true;  // also while the device row is missing
  std::optional<std::string> cihazId;
  bool yuklendi = false;
};
CihazOkc useCihazOkcSonucu(const Satirlar& satirlar, bool yuklendi);
// Whether this device uses the register (also while its row is missing) and
// which one. Online: every 5 s.
CihazOkc useCihazOkc(ui::Ctx& c);

}  // namespace tabvela::data::odeme
