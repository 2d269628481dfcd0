// Writes of production centres, on the backend (the synced tables bring
// them back to every till), and the name rule the editor checks first.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/data/mutfak/uretim_merkezleri.h"
#include "app/ui/soz.h"

namespace tabvela::data::mutfak {

// Another centre (not `haricId`) already has the name, compared trimmed and in Turkish lower case.
bool merkezAdiKullaniliyor(const std::string& ad, const std::vector<UretimMerkezi>& merkezler,
                           const std::string& haricId);

// The warning of products that no centre prepares: the count and
// " ürün hiçbir merkeze atanmamış", and the first six names joined by " · "
// with " +" and the rest's count. None for no products.
struct MerkezsizUyari {
  std::string baslik, adlar;
};
std::optional<MerkezsizUyari> merkezsizUyarisi(const std::vector<std::string>& adlar);

// A new centre `id`, not taking all items, order 0 unless given; resolves
// with its id. The form keeps `id` for every attempt (ui::useIstekKimligi): a repeat adds nothing.
ui::Soz<std::string> addUretimMerkezi(std::string id, std::string businessId, std::string ad,
                                      std::optional<std::string> renk, int64_t sira = 0);
struct MerkezAlanlari {
  std::string ad;
  bool tumKalemler = false;
  std::optional<std::string> renk, yazdirmaProfiliId;
  std::optional<MerkezBiletAyar> bilet;  // written as a whole when given
};
ui::Soz<> updateUretimMerkezi(std::string id, MerkezAlanlari alanlar);
ui::Soz<> softDeleteUretimMerkezi(std::string id);
ui::Soz<> restoreUretimMerkezi(std::string id);
// Soft-deletes the centre's live 'istasyon' rules: from then on it takes
// lines only through linked groups.
ui::Soz<> removeMerkezIstasyonKurali(std::string merkezId);

}  // namespace tabvela::data::mutfak
