// The drawer close on the backend (it needs a connection): the expected cash
// of a window, the latest closes of a drawer, storing a close and cancelling
// one. The backend computes the components again when a close is stored and
// refuses it when the expected cash changed meanwhile.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/data/kanca/sorgu_kancasi.h"
#include "app/data/kasa/kapanis_hesabi.h"
#include "app/ui/bilesen.h"
#include "app/ui/soz.h"

namespace tabvela::data::kasa {

struct KasaBeklenen {
  KasaBilesenleri data;
  bool yukleniyor = false;
  bool hazir = false;  // answered for the current inputs
  std::optional<std::string> hata;
};
// Asks once per change of its inputs (and of `deneme`, which a retry bumps),
// only when business, drawer and `etkin` are set. Times are ISO text.
KasaBeklenen useKasaBeklenen(ui::Ctx& c, const std::string& cekmeceId, const std::string& baslangic,
                             const std::string& bitis, bool etkin, int deneme = 0);

// The drawer's latest 30 closes, newest end first; re-read every 30 s and
// after every backend write. Columns: every column of the close record.
SorguSonucu useKasaKapanislar(ui::Ctx& c, const std::optional<std::string>& cekmeceId);

// The back office's list: every drawer's movements of the last 30 days (at
// most 1000, newest first) from the backend, each with the doer's name
// (`yapan_ad`), whether a reversal points at it (`iptal_edildi`) and whether
// an expense was made of it (`gider`); names and expense links that fail to
// load read as none. A change of `yenileme` reads again.
SorguSonucu useSonOtuzGunHareketleri(ui::Ctx& c, int yenileme);

struct KasaKapatGirdisi {
  std::string id;  // made on the device: a resend after a lost answer stores nothing twice
  std::string businessId;
  std::optional<std::string> cekmeceId, donemId;
  std::string baslangic;           // ISO text
  int64_t acilis = 0, beklenen = 0;
  std::optional<int64_t> sayilan;  // none: closed without counting
  std::optional<std::string> sayilanAt;
  std::optional<std::string> kupurlerJson, imzaJson;
  int64_t devir = 0;
  std::optional<std::string> farkSebep, not_;
};
// Throws the backend's message.
ui::Soz<std::string> kasaKapat(KasaKapatGirdisi g);
ui::Soz<> kasaKapanisIptal(std::string id, std::string sebep);

}  // namespace tabvela::data::kasa
