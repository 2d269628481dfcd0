// A menu copied into another business: what the copy would carry, counted
// over the target's products as the backend matches them (SKU, else name,
// in Turkish lower case, among active products that may be sold alone), the
// texts of the sheet and of the result, and the backend procedure that
// copies (it checks the menu key in both businesses).
#pragma once

#include <string>
#include <vector>

#include "app/data/menu/menu_agaci.h"
#include "app/data/kanca/sorgu_kancasi.h"
#include "app/data/menu/menu_csv.h"
#include "app/ui/bilesen.h"
#include "app/ui/soz.h"

namespace tabvela::data::menu {

struct KopyaSayilari {
  int ekran = 0, urun = 0, atlanan = 0, islem = 0;
  bool operator==(const KopyaSayilari&) const = default;
};
// The screens of the menu (a sub-screen whose main screen is gone is not
// copied), its product buttons matched and not, and the buttons of other
// kinds than product and sub-screen.
KopyaSayilari kopyaOnizlemesi(const std::string& menuId, const std::vector<MenuEkrani>& ekranlar,
                              const std::vector<MenuButonu>& butonlar, const std::vector<CsvUrun>& kaynak,
                              const std::vector<CsvUrun>& hedef);
// "3 ekran · 5 ürün butonu eşleşti · 1 ürün hedefte YOK (atlanacak) · 2 işlem butonu taşınmayacak"
std::string kopyaOnizlemeMetni(const KopyaSayilari& k);
// The "Kopyalandı" message.
std::string kopyalandiMetni(const std::string& ad, const KopyaSayilari& k);

// Another business's undeleted products (id, name, SKU, active, not sold
// alone) over the backend; none without a business.
SorguSonucu useIsletmeUrunleri(ui::Ctx& c, const std::string& isletme);

struct KopyaSonucu {
  std::string menuId;
  KopyaSayilari sayilar;
};
// A repeat of `istekId` (ui::useIstekKimligi) answers with the first copy.
ui::Soz<KopyaSonucu> menuIsletmeyeKopyala(std::string istekId, std::string menuId, std::string hedefIsletme);

}  // namespace tabvela::data::menu
