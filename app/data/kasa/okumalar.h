// The cash drawers' reads for the active business: a drawer's movements
// (local only), the drawers with the number of POS devices bound to each, and
// the drawer bound to this device, with the drawer record as the drawer close
// and the payment screen use it; and the expenses of a window with their type
// and group. These reads count or join, so each is a hand-written pair
// declared here: its local statement and the backend procedure that gives
// the same rows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/kanca/sorgu_kancasi.h"
#include "app/data/tanim/el_okumasi.h"
#include "app/data/tanim/okuma_tanimi.h"
#include "app/data/yerel/deger.h"
#include "app/data/yerel/sorgu.h"
#include "app/ui/bilesen.h"
#include "app/ui/soz.h"

namespace tabvela::data::kasa {

struct KasaCekmecesi {
  std::string id, ad;
  bool varsayilan = false;
  std::string sayim = "zorunlu";  // 'zorunlu', 'istege_bagli' or 'kapali'
  int64_t acilisTutari = 0;       // kuruş
  bool nakitDisiDahil = false;
  std::optional<std::string> yaziciId;
  std::string yaziciPortu = "birincil";  // or 'ikincil'
  bool nakitteAc = true, nakitDisindaAc = false, acmakYetkiGerekir = false;
  int64_t cihazSayisi = 0;
  bool operator==(const KasaCekmecesi&) const = default;
};
// A stored drawer row with its defaults; unknown values read as the default.
KasaCekmecesi kasaCekmecesiCoz(const Satir& satir);

struct KasaCekmeceleri {
  std::vector<KasaCekmecesi> data;  // default first, then by name
  bool isLoading = true;
  bool yuklendi = false;
};
KasaCekmeceleri useKasaCekmeceleriSonucu(const Satirlar& satirlar, bool isLoading);

struct CihazKasaCekmecesi {
  std::optional<KasaCekmecesi> cekmece;
  bool yukleniyor = true;
};
// Still loading while the device id is unknown.
CihazKasaCekmecesi useCihazKasaCekmecesiSonucu(const Satirlar& satirlar, bool isLoading, std::string_view cihazId);

// Movements from `baslangic` (UTC or ISO text) on, of one drawer when given,
// with the doer's name and whether each was reversed; newest first.
Sorgu useKasaHareketleriSorgusu(std::string_view isletmeId, std::string_view baslangic,
                                const std::optional<std::string>& cekmeceId = std::nullopt);
// Drawers, default first then by name in Turkish order, with the number of
// POS devices bound.
Sorgu useKasaCekmeceleriSorgusu(std::string_view isletmeId);
// The drawer this device's cash counts towards: the live drawer its row is
// bound to, the business's default drawer when that one was deleted, none
// for a device bound to none (a till is bound to the default when it
// registers; a manager may take it off).
Sorgu useCihazKasaCekmecesiSorgusu(std::string_view isletmeId, std::string_view cihazId);
// Expenses with `gider_at` in [baslangic, bitis) (stored UTC text, either
// form), compared as instants, with their type's group; newest first.
Sorgu useExpensesSorgusu(std::string_view isletmeId, std::string_view baslangic, std::string_view bitis);
// These paired with their backend procedures (argument 0 of the device's:
// the device id; of the expenses: the window's bounds in the local text form).
extern const tanim::ElOkumasi KASA_CEKMECELERI;
extern const tanim::ElOkumasi CIHAZ_KASA_CEKMECESI;
extern const tanim::ElOkumasi GIDERLER;
// The expense groups and types of the business, not deleted, by `sira` then name.
extern const tanim::OkumaTanimi GIDER_GRUPLARI;
extern const tanim::OkumaTanimi GIDER_TIPLERI;
const std::vector<const tanim::OkumaTanimi*>& okumalar();
// Every hand-written pair of the domain (the twin-equality test walks it).
const std::vector<const tanim::ElOkumasi*>& elOkumalari();

SorguSonucu useKasaHareketleri(ui::Ctx& c, const std::string& baslangic,
                               const std::optional<std::string>& cekmeceId = std::nullopt);
// Online: every 120 s.
KasaCekmeceleri useKasaCekmeceleri(ui::Ctx& c);
// Loading also while the device id is not known. Online: every 120 s.
CihazKasaCekmecesi useCihazKasaCekmecesi(ui::Ctx& c);
SorguSonucu useGiderGruplari(ui::Ctx& c);
SorguSonucu useGiderTipleri(ui::Ctx& c);
// Online: every 20 s.
SorguSonucu useExpenses(ui::Ctx& c, const std::string& baslangic, const std::string& bitis);

}  // namespace tabvela::data::kasa
