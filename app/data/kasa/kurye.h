// Courier reconciliation and courier accounts: backend only (they need a
// connection). Reads poll every 20 s; writes throw the backend's message.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/data/kanca/sorgu_kancasi.h"
#include "app/ui/bilesen.h"
#include "app/ui/soz.h"

namespace tabvela::data::kasa {

// Times are UTC texts the backend reads ("YYYY-MM-DDTHH:MM:SSZ"); an empty
// business or window reads nothing.
SorguSonucu useKuryeMutabakat(ui::Ctx& c, const std::string& baslangic, const std::string& bitis);
SorguSonucu useKuryePaketDokum(ui::Ctx& c, const std::string& baslangic, const std::string& bitis,
                               const std::optional<std::string>& kuryeUser, const std::string& kuryeAd, bool etkin);
// Closes whose window starts in [baslangic, bitis), newest first, at most 200.
SorguSonucu useMutabakatlar(ui::Ctx& c, const std::string& baslangic, const std::string& bitis);
SorguSonucu useKuryeCari(ui::Ctx& c);
SorguSonucu useKuryeCariEkstre(ui::Ctx& c, const std::optional<std::string>& kuryeUser, const std::string& kuryeAd,
                               bool etkin);

struct MutabakatGirdisi {
  std::string id;  // made once per attempt
  std::string businessId;
  std::optional<std::string> kuryeUser;
  std::string kuryeAd;
  std::string baslangic, bitis;
  int64_t teslim = 0;  // kuruş handed in; the backend sums the expected cash itself
  std::optional<std::string> imzaJson, farkSebep, not_;
  std::optional<std::string> eskiId;  // a re-close: cancelled in the same transaction
  std::string kapatanUser;            // the acting user
};
// Refuses the courier closing his own reconciliation before asking.
ui::Soz<> mutabakatKapat(MutabakatGirdisi g);
ui::Soz<> mutabakatIptal(std::string id, std::string sebep);

ui::Soz<> kuryeCariTahsilatEkle(std::string id, std::string businessId, std::optional<std::string> kuryeUser,
                                std::string kuryeAd, int64_t tutar, std::string yontem, std::optional<std::string> aciklama);
ui::Soz<> kuryeCariTahsilatIptal(std::string id, std::string sebep);

}  // namespace tabvela::data::kasa
