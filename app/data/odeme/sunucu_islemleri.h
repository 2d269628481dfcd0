// The payments domain's backend writes: refunds (also refund and reopen),
// reopening, the method change of a payment, and the payment-method editor's
// insert and update. Each refund and reopen is one backend transaction, so a
// failure leaves no trace; every one throws the backend's error and re-runs
// the page's polled queries after success.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/base/tahsilat/iade.h"
#include "app/ui/soz.h"

namespace tabvela::data::odeme {

struct IadeKalemi {
  std::string kalemId;
  double miktar = 0;
  bool ikram = false;  // for the lines of a reopened bill
};
struct IadeSonucu {
  std::string iadeId;
  std::optional<std::string> yeniId;  // the reopened bill
};
// The refund bill of `tabId` with its lines and payment shares (positive
// amounts; an on-account or balance share is booked to the customer of that
// payment by the backend); with `yeniKalemler` also the new open bill.
// `istekId` is the attempt's client id, made once on the form and sent again
// by its retries: the backend books one refund per id and answers a repeat
// with the first result.
ui::Soz<IadeSonucu> iadeEt(std::string tabId, std::vector<IadeKalemi> kalemler,
                           std::vector<tahsilat::IadeOdemesi> odemeler, std::string sebepId, std::string istekId,
                           std::optional<std::vector<IadeKalemi>> yeniKalemler = std::nullopt);
// A closed bill open again with its payments (refused while its table holds
// another open bill).
ui::Soz<> reopenTab(std::string tabId);
// The payment closed by a reversing row and written again with the new kind
// ('nakit' or 'kart').
ui::Soz<> odemeYontemDegistir(std::string paymentId, std::string yontem);
// A new method `id` (active, at order `sira`; a repeat of the id adds none)
// and an update of the given fields.
ui::Soz<std::string> addOdemeYontemi(std::string id, std::string businessId, nlohmann::json alanlar, int64_t sira);
ui::Soz<> updateOdemeYontemi(std::string id, nlohmann::json alanlar);

}  // namespace tabvela::data::odeme
