// Reactive local reads of the fiscal side for the active business: payments
// waiting for a fiscal document and those of a document, the fiscal mode,
// registers, a bill's fiscal documents, the queue of documents that need
// attention and the register departments. They have no online twin.
#pragma once

#include <optional>
#include <string>

#include "app/base/mali/panel.h"
#include "app/data/tanim/kapsam_kancasi.h"
#include "app/data/odeme/mali_okumalari.h"

namespace tabvela::data::odeme {

// The bill's payments still waiting for a fiscal document, by creation.
SorguSonucu useBelgesizOdemeler(ui::Ctx& c, const std::string& tabId);
// Payments of a fiscal document that are no void and not voided.
SorguSonucu useBelgeOdemeleri(ui::Ctx& c, const std::string& belgeId);

// 'sanal' or 'canli' as stored, anything else 'kapali'.
std::string useOkcKipi(ui::Ctx& c);
// Active fiscal registers, by creation.
SorguSonucu useAktifOkcCihazlari(ui::Ctx& c);
// The first active fiscal register, or none.
std::optional<Satir> useAktifOkcCihazi(ui::Ctx& c);

struct MaliBelgeler {
  Satirlar belgeler;  // highest generation first
  Satirlar olaylar;   // by time
  Satirlar surumler;  // highest number first
  bool isLoading = false;
  std::optional<std::string> error;
};
// The bill's fiscal documents with their events and versions.
MaliBelgeler useMaliBelgeler(ui::Ctx& c, const std::string& tabId);

// The rows as the fiscal rules read them.
std::vector<mali::Belge> maliBelgeListesi(const Satirlar& belgeler);
std::vector<mali::Olay> maliOlayListesi(const Satirlar& olaylar);
std::vector<mali::Surum> maliSurumListesi(const Satirlar& surumler);

struct MaliFisKuyrugu {
  Satirlar belgeler;  // newest first
  Satirlar olaylar;   // by time
  bool isLoading = false;
  std::optional<std::string> error;
};
// Documents of the last seven days or with an open refund match, hand sale
// or cancel decision, with their events.
MaliFisKuyrugu useMaliFisKuyrugu(ui::Ctx& c);

// Active accounting groups with their register department, rate and the
// number of their products taxed at another rate; by order then name.
SorguSonucu useOkcKisimEsleme(ui::Ctx& c);

}  // namespace tabvela::data::odeme
