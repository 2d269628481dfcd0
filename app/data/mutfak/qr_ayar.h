// The business's QR ordering settings on its own row, read and written over
// the backend (the device page's "Online siparişler" and the QR screen).
// Empty columns read as the defaults: ordering and waiter calls on.
#pragma once

#include <optional>
#include <string>

#include "app/data/yerel/deger.h"
#include "app/ui/soz.h"

namespace tabvela::data::mutfak {

struct QrAyar {
  bool siparisAcik = true, cagriAcik = true;
  std::string karsilama;
  bool onayGerekli = false, waAcik = false;
  std::optional<std::string> menuId;
  bool operator==(const QrAyar&) const = default;
};
// The business row's columns as settings.
QrAyar qrAyarCoz(const Satir& isletme);

// Throws the backend's error.
ui::Soz<QrAyar> getQrAyar(std::string businessId);

// Only the given fields are written (the business row keeps no change
// time); nothing is sent without a change. A write that reaches no row throws "Kaydetme yetkiniz yok.".
struct QrAyarDegisikligi {
  std::optional<bool> siparisAcik, cagriAcik;
  bool bosMu() const { return !siparisAcik && !cagriAcik; }
};
ui::Soz<> setQrAyar(std::string businessId, QrAyarDegisikligi d);

}  // namespace tabvela::data::mutfak
