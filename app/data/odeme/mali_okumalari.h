// The local statements of the fiscal side, read on the device only: payments
// waiting for a fiscal document and those of a document, the fiscal mode,
// registers, a bill's fiscal documents and the queue of documents that need
// attention, and the register-department mapping of accounting groups. (The
// device's register setting is a declared read, app/data/odeme/okumalar.h.)
#pragma once

#include <string>
#include <string_view>

#include "app/data/yerel/deger.h"
#include "app/data/yerel/sorgu.h"

namespace tabvela::data::odeme {

// Payments still waiting for a fiscal document: no void, not voided, not
// closed without collection; by creation.
Sorgu useBelgesizOdemelerSorgusu(std::string_view isletmeId, std::string_view tabId);
// Payments of a fiscal document that are no void and not voided.
Sorgu useBelgeOdemeleriSorgusu(std::string_view isletmeId, std::string_view belgeId);

Sorgu useOkcKipiSorgusu(std::string_view isletmeId);
std::string useOkcKipiSonucu(const Satirlar& satirlar);  // 'sanal', 'canli' or 'kapali'

Sorgu useAktifOkcCihazlariSorgusu(std::string_view isletmeId);
Sorgu useAktifOkcCihaziSorgusu(std::string_view isletmeId);  // at most one row

struct MaliBelgelerSorgulari {
  Sorgu belgeler, olaylar, surumler;
};
MaliBelgelerSorgulari useMaliBelgelerSorgulari(std::string_view isletmeId, std::string_view tabId);

// Documents created since seven days before `simdi` (UTC text), or with an
// open refund match, hand sale or cancel decision; and their events.
struct MaliFisKuyruguSorgulari {
  Sorgu belgeler, olaylar;
};
MaliFisKuyruguSorgulari useMaliFisKuyruguSorgulari(std::string_view isletmeId, std::string_view simdi);

Sorgu useOkcKisimEslemeSorgusu(std::string_view isletmeId);

}  // namespace tabvela::data::odeme
