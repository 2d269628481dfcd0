// Reads of production centres with their ticket settings and routing rules,
// and of everything the sale resolver's source is built from.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/satis_cozum.h"
#include "app/data/yerel/deger.h"
#include "app/data/yerel/sorgu.h"

namespace tabvela::data::okuma {

// Ticket settings of a centre; a stored empty value reads as the default.
struct MerkezBiletAyar {
  std::vector<std::string> kapaliProfiller;  // order profiles not printed here
  bool biletSiparis = true, biletKurs = true, biletTransfer = true;
  int64_t ustBosluk = 0;          // 0–10 blank lines
  std::string yaziBoyu = "orta";  // 'kucuk', 'orta' or 'buyuk'
  bool kursaGoreSirala = false, skuBas = false, kalemBasinaBilet = false, kalinCizgi = false, cekmeceAc = false;
  bool teslimatBilgisi = true;
  bool operator==(const MerkezBiletAyar&) const = default;
};
inline const MerkezBiletAyar MERKEZ_BILET_VARSAYILAN{};
MerkezBiletAyar merkezBiletAyarCoz(const Satir& merkez);

struct UretimMerkezi {
  std::string id, ad;
  int64_t sira = 0;
  std::optional<std::string> renk, yazdirmaProfiliId;
  bool tumKalemler = false;
  MerkezBiletAyar bilet;
};
struct MerkezKurali {
  std::string id, merkezId, kapsam;  // kapsam 'kategori' or 'istasyon'
  std::optional<std::string> hedefId, hedefKod;
};
struct UretimMerkezleri {
  std::vector<UretimMerkezi> merkezler;  // by order, name
  std::vector<MerkezKurali> kurallar;
  bool yukleniyor = true;
};

struct UretimMerkezleriSorgulari {
  Sorgu merkezler, kurallar;
};
UretimMerkezleriSorgulari useUretimMerkezleriSorgulari(std::string_view isletmeId);
UretimMerkezleri useUretimMerkezleriSonucu(const Satirlar& merkezler, const Satirlar& kurallar, bool yukleniyor);

// The statements behind the resolver source; the centres are those of
// useUretimMerkezleri.
struct SatisCozumleyiciSorgulari {
  Sorgu vergiProfilleri, vergiKurallari, muhasebeGruplari, urunMerkezleri, grupMerkezleri, urunler, ruhsat;
};
SatisCozumleyiciSorgulari useSatisCozumleyiciSorgulari(std::string_view isletmeId);

struct SatisCozumleyiciSatirlari {
  Satirlar vergiProfilleri, vergiKurallari, muhasebeGruplari, urunMerkezleri, grupMerkezleri, urunler, ruhsat;
  Satirlar merkezler;  // rows of useUretimMerkezleri's centre statement
};
// The resolver source for day `gun` (YYYY-MM-DD, see bugunGun).
SatisCozumKaynagi useSatisCozumleyiciSonucu(const SatisCozumleyiciSatirlari& s, const std::string& gun);

}  // namespace tabvela::data::okuma
