// Production centres with their ticket settings and routing rules: the two
// declared reads (centres by order then name, rules), the typed value built
// from their rows and its hook for the active business (polled at the
// settings interval on a page without a local database).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/data/tanim/okuma_tanimi.h"
#include "app/data/yerel/deger.h"

namespace tabvela::data::mutfak {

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

// Centres by order then name, with every ticket setting as stored.
extern const tanim::OkumaTanimi URETIM_MERKEZLERI;
// Routing rules of the centres.
extern const tanim::OkumaTanimi MERKEZ_KURALLARI;

UretimMerkezleri useUretimMerkezleriSonucu(const Satirlar& merkezler, const Satirlar& kurallar, bool yukleniyor);

// Centres (ticket settings resolved) and routing rules, loading while
// either read is.
UretimMerkezleri useUretimMerkezleri(ui::Ctx& c);

}  // namespace tabvela::data::mutfak
