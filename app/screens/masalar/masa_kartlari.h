// The overview's cards: one per table, coloured by its state, full size or
// compact on narrow screens. A tap on a locked card explains why it does not
// open; any other opens the table.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/screens/adisyon/masa_karti.h"
#include "app/screens/masalar/masalar_kurallari.h"
#include "app/ui/bilesen.h"

namespace tabvela::screens::masalar {

struct KartGirdisi {
  std::string masaId, ad;
  std::optional<int64_t> kapasite;
  std::optional<adisyon::AcikMasa> acik;
  std::optional<std::string> acanAd;
  adisyon::MasaDurumu durum = adisyon::MasaDurumu::Bos;
  std::string sure;
  std::optional<SahipIsareti> isaret;
};

struct MasaKartlariProps {
  std::vector<KartGirdisi> kartlar;
  adisyon::KartOlcusu olcu;
  bool kompakt = false;
  ui::Islev<void(const std::string&)> ac;  // the table id
};
ui::Node MasaKartlari(ui::Ctx& c, const MasaKartlariProps& p);

}  // namespace tabvela::screens::masalar
