// A bill's notes and the business's ready notes: their declared reads and the
// backend writes that change them. Notes are backend writes: each needs the
// network, throws the backend's error and changes nothing locally on failure;
// a success re-runs the page's polled reads (veriDegisti).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/data/kanca/sorgu_kancasi.h"
#include "app/data/tanim/okuma_tanimi.h"
#include "app/ui/bilesen.h"
#include "app/ui/soz.h"

namespace tabvela::data::adisyon {

// Argument 0, the bill id: its live notes in creation order (`tip` 'not' and
// `fise_yaz` 1 when missing).
extern const tanim::OkumaTanimi TABVELA_NOTLARI;
// Ready notes, by order then name (`aktif` and `fise_yaz` 1 when missing).
extern const tanim::OkumaTanimi HAZIR_NOTLAR;

// The bill's notes from the backend, polled (a write through the hub re-runs
// it at once).
SorguSonucu useTabvelaNotlari(ui::Ctx& c, const std::string& tabId);
SorguSonucu useHazirNotlar(ui::Ctx& c);

struct YeniTabvelaNotu {
  std::string id;  // the same for every attempt of one note (ui::useIstekKimligi)
  std::string tabId, metin;
  std::string kapsam = "tabvela";  // 'tabvela', 'koltuk', 'kurs'
  std::optional<int64_t> koltuk;       // kept only for seat scope
  std::optional<int64_t> servisSira;   // kept only for course scope
  std::optional<std::string> hazirNotId;
  bool fiseYaz = true;
  std::string tip = "not";  // 'not' or 'alerjen'
  std::optional<std::string> ekleyenUser;
};
// Inserts the note `n.id`; a repeat of that id adds nothing. Resolves with the id.
ui::Soz<std::string> addTabvelaNotu(std::string businessId, YeniTabvelaNotu n);
// Marks the note deleted.
ui::Soz<> deleteTabvelaNotu(std::string businessId, std::string notId);
// The note of every listed line of the bill: trimmed, an empty text clears
// it. Waits for the bill and the lines to reach the backend (a line added a
// moment ago may still be on its way up) and fails when none was changed.
ui::Soz<> setItemNot(std::string tabId, std::vector<std::string> kalemIdleri, std::string metin);
// The bill's own note (printed on the pre-bill): trimmed, empty clears it;
// fails when the backend has no such bill.
ui::Soz<> updateTabNot(std::string businessId, std::string tabId, std::string metin);

// A note text as stored: trimmed, none when empty.
std::optional<std::string> notMetni(std::string_view metin);

}  // namespace tabvela::data::adisyon
