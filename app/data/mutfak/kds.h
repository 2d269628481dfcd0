// The kitchen display's data: the sent, not yet delivered lines of open
// bills read from the backend (every kitchen screen sees one state), the
// line steps written there, the station kept on this device, and the tickets
// built from the lines. The ticket building is pure.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/base/saat.h"
#include "app/data/kanca/sorgu_kancasi.h"
#include "app/data/okuma/uretim_merkezi_okuma.h"
#include "app/ui/bilesen.h"
#include "app/ui/soz.h"

namespace tabvela::data::mutfak {

inline constexpr const char* KDS_ISTASYON_ANAHTARI = "tabvela.kds.istasyon";

struct KdsKalemi {
  std::string id, tabId, tip, urunAd, durum;
  double miktar = 1;
  std::optional<std::string> prepStation, merkezId, kategoriId, uretimAd, not_, masaAd, siparisNo;
  std::optional<std::string> gonderildiAt, createdAt, updatedAt, beklemedeAt;
  int64_t kisiSayisi = 0;
};
// One row of useKdsItems.
KdsKalemi kdsKalemiCevir(const Satir& s);

// Lines in 'yeni', 'hazirlaniyor' or 'hazir' of open bills, sent, undeleted,
// by sent time; polled every 5 s.
SorguSonucu useKdsItems(ui::Ctx& c);

// 'yeni' → 'hazirlaniyor' → 'hazir' → 'teslim' ('teslim' stays; unknown →
// 'hazirlaniyor'); the step back, none from 'yeni' or an unknown state.
std::string sonrakiDurum(const std::string& durum);
std::optional<std::string> oncekiDurum(const std::string& durum);
// Writes the next state of the lines (computed from `durum`, the state this
// screen saw) and the first start and ready times while they are empty.
// Throws the backend's error.
ui::Soz<> advanceItem(std::vector<std::string> ids, std::string durum);
ui::Soz<> retreatItem(std::vector<std::string> ids, std::string durum);

// The stored station choice ('hepsi' when none) and its setter.
struct KdsIstasyon {
  std::string istasyon;
  std::function<void(const std::string&)> ayarla;
};
KdsIstasyon useKdsIstasyon(ui::Ctx& c);

struct KdsSatiri {
  std::vector<std::string> idler;
  std::string ad, durum;
  std::optional<std::string> not_;
  double miktar = 0;
};
struct KdsBileti {
  std::string tabId, ad, etiket, tip, durum;  // durum 'yeni', 'hazirlaniyor' or 'hazir'
  int64_t kisiSayisi = 0;
  int64_t maxDk = 0;
  bool beklemede = false;
  std::vector<KdsSatiri> satirlar;
};
// The tickets of the lines that a display set to `secili` shows, one per
// bill in the order of its first line, longest wait first; equal lines of a
// bill (name, note, state) merged.
std::vector<KdsBileti> kdsBiletleri(const std::vector<KdsKalemi>& kalemler, const okuma::UretimMerkezi* secili,
                                    const okuma::UretimMerkezleri& merkezler, base::ZamanMs simdi);

}  // namespace tabvela::data::mutfak
