// Transfer operations' definitions: predefined ways of taking money into a
// customer's account that are not sales (a debt paid off, a deposit). Their
// backend writes and the editor's rules; the POS sheet that uses them lives
// with the bill screen. The backend holds the same rules for every writer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/ui/soz.h"

namespace tabvela::data::satis_kurallari {

// Method names (YONTEM_AD): 'nakit' "Nakit", 'kart' "Kart", 'havale'
// "Havale / EFT", 'acik_hesap' "Cari hesap"; "Soruluyor" for none.
std::string yontemAdi(const std::optional<std::string>& yontem);

struct TransferAlanlari {
  std::string ad;
  std::optional<std::string> aciklama;
  std::optional<int64_t> tutar;  // kuruş above 0; none: asked on the POS
  std::optional<std::string> kaynakYontem = std::string("acik_hesap");
  std::optional<std::string> hedefYontem;  // 'nakit', 'kart'; none: asked
  bool fisBas = true, aktif = true;
  bool operator==(const TransferAlanlari&) const = default;
};
struct TransferHatalari {
  std::string ad, tutar;
  bool bos() const { return ad.empty() && tutar.empty(); }
};
// `tutarMetni` as typed: empty is none; anything else must be kuruş above 0.
TransferHatalari transferHatalari(const std::string& ad, const std::string& tutarMetni);

// Backend writes; each throws the backend's error and re-runs the polled
// reads. `id`: the form's, the same for every retry of one attempt.
ui::Soz<std::string> addTransferIslem(std::string id, std::string businessId, TransferAlanlari a);
ui::Soz<> updateTransferIslem(std::string id, TransferAlanlari a);
ui::Soz<> deleteTransferIslem(std::string id);  // the deletion mark; collections made with it stay

}  // namespace tabvela::data::satis_kurallari
