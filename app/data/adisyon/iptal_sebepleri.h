// Cancel and refund reasons: their backend writes (over REST; the rows sync
// back) and the name rule. Name and kind are fixed once created and a reason
// is never deleted, only made inactive, so past reports keep their meaning.
// Each write throws the backend's error; a success re-runs the polled reads.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/ui/soz.h"

namespace tabvela::data::adisyon {

struct SebepBaskisi {
  bool fis = false;     // an internal receipt naming the reason
  bool uretim = true;   // a cancel ticket to the line's production centre
};
// Inserts an active reason `id` (order 0) with the trimmed name; resolves with
// its id. The form keeps `id` for every attempt (ui::useIstekKimligi): a
// repeat adds nothing.
ui::Soz<std::string> addIptalSebebi(std::string id, std::string businessId, std::string ad, bool stokGeriVer,
                                    std::string tur = "iptal", SebepBaskisi baski = {});
ui::Soz<> setIptalSebebiStok(std::string id, bool stokGeriVer);
ui::Soz<> setIptalSebebiBaski(std::string id, SebepBaskisi baski);
ui::Soz<> setIptalSebebiAktif(std::string id, bool aktif);

// Whether `ad` is taken among the names: trimmed and in Turkish lower case,
// inactive reasons included.
bool sebepAdiVar(const std::string& ad, const std::vector<std::string>& adlar);

}  // namespace tabvela::data::adisyon
