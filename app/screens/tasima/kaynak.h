// The chooser's data from the page's reads: the floor and the open table
// bills as HedefKaynagi, and a bill's lines as the line mover offers them.
#pragma once

#include <string>
#include <vector>

#include "app/data/adisyon/el_okumalari.h"
#include "app/data/adisyon/tipli_satirlar.h"
#include "app/data/yerel/deger.h"
#include "app/screens/tasima/hedefler.h"
#include "app/ui/bilesen.h"

namespace tabvela::screens::tasima {

// From the rows of the table, area and open-bill reads; tables in the shared
// table order.
HedefKaynagi hedefKaynagi(const std::vector<data::adisyon::Masa>& masalar, const data::Satirlar& alanlar,
                          const data::Satirlar& acikTabvelalar);
// The active business's floor and open bills, kept current by the reads.
struct HedefKaynagiDurumu {
  HedefKaynagi kaynak;
  bool hazir = false;
};
HedefKaynagiDurumu useHedefKaynagi(ui::Ctx& c);

// One entry of the line mover: a main line with its option rows' prices.
struct TasinacakSatir {
  std::string id, ad;
  int64_t miktar = 1;
  int64_t tutar = 0;  // unit price with its options × quantity
  bool ikram = false;
  std::string durum;
  bool gonderildi = false, kombo = false;
  std::optional<std::string> istasyon;
};
// The bill's lines without option rows, in their order.
std::vector<TasinacakSatir> tasinacakSatirlar(const std::vector<data::adisyon::TabKalemi>& kalemler);
// The chosen lines' amount, complimentary ones left out.
int64_t secilenTutar(const std::vector<TasinacakSatir>& satirlar, const std::vector<std::string>& secili);

}  // namespace tabvela::screens::tasima
