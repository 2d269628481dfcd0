// The backend fetches behind the online twins of the local reads: each gives
// the rows its local statement gives (same filters, order and columns, local
// shape), read over REST tables or a remote procedure. A fetch throws the
// backend's error (hub::SunucuHatasi); without a business id it matches
// nothing and sends no request.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/data/cevrimici/sunucu_cagrisi.h"
#include "app/data/okuma/uretim_merkezi_okuma.h"
#include "app/data/yerel/deger.h"
#include "app/ui/soz.h"

namespace tabvela::data::ikiz {

// The twins are written with the online machinery's names.
using namespace cevrimici;

// Rows {product_id, n}: of the newest 500 lines, most lines first, cut to `adet`.
SatirSozu useTopProductIdsGetir(std::string isletmeId, int64_t adet);
SatirSozu useOrderProfiliZamanlariGetir(std::string isletmeId);
// Without a discount id: no rows and no request.
SatirSozu useIndirimMuhasebeGruplariGetir(std::string isletmeId, std::string indirimId);

// Receipt template text rows (by mode, region, order) and the business's identity.
struct FisSablonuSatirlari {
  Satirlar satirlar, kunye;
};
ui::Soz<FisSablonuSatirlari> useFisSablonuGetir(std::string isletmeId);

// Production centres and their routing rules, the rows the local
// statements give (both polled at the settings interval).
struct MerkezSatirlari {
  Satirlar merkezler, kurallar;
};
ui::Soz<MerkezSatirlari> useUretimMerkezleriGetir(std::string isletmeId);
// Every row set the sale resolver's source is built from; a tax rule whose
// rate is gone is dropped. One set at a time for the polled reads.
enum class CozumKumesi { vergiProfilleri, vergiKurallari, muhasebeGruplari, urunMerkezleri, grupMerkezleri, urunler, ruhsat, merkezler };
SatirSozu cozumKumesiGetir(std::string isletmeId, CozumKumesi k);
ui::Soz<okuma::SatisCozumleyiciSatirlari> useSatisCozumleyiciGetir(std::string isletmeId);

}  // namespace tabvela::data::ikiz
