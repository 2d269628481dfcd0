// Group orders at a table and the guest's order-ready message: backend-only
// changes of a bill, each one remote procedure (the backend decides group
// membership and sends a group's lines; the device only holds them).
#pragma once

#include <string>

#include "app/ui/bilesen.h"
#include "app/ui/soz.h"

namespace tabvela::data::adisyon {

// Joins the direct sale to the table's newest unsent group, or to a new one;
// resolves with the group id. Throws the backend's error.
ui::Soz<std::string> grupaKatil(std::string businessId, std::string tabId, std::string tableId);
// Takes the sale out of its group (it keeps the table).
ui::Soz<> gruptanCik(std::string tabId);
// Sends the bill's held lines (live, not yet sent) as one batch, on this
// device; for a sale that is no longer held for a group.
void tutulanlariGonder(const std::string& tabId);

// The order-ready message to the bill's stored phone: the backend's answer
// ('kuyruga_alindi', 'zaten_gonderildi', 'wa_kapali', 'telefon_yok'), or
// 'bilinmiyor' when it gave none.
ui::Soz<std::string> siparisHazirBildir(std::string businessId, std::string tabId);
// The words shown for that answer.
std::string siparisHazirMetni(const std::string& sonuc);

// Whether guest messages are on for the business (a polled backend read;
// off until it answers). Disabled: off, and nothing is read.
bool useMisafirMesajlariAcik(ui::Ctx& c, const std::string& businessId, bool etkin);

}  // namespace tabvela::data::adisyon
