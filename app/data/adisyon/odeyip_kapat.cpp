#include "app/data/adisyon/odeyip_kapat.h"

#include "app/data/adisyon/islem_parcalari.h"
#include "app/data/yerel/yerel_db.h"

namespace tabvela::data::adisyon {

std::string odeyipKapat(const OdeyipKapatGirdisi& g) {
  std::string id;
  std::optional<std::string> baski;
  yerelDbGerekli().writeTransaction([&](Islem& t) {
    baski = gonderimYaz(t, g.gonderilecekler, true);
    id = odeme::bahsisliOdemeYaz(t, g.businessId, g.tabId, g.tutar, g.yontem, g.userId, g.yontemId, g.kapsam, g.bahsis);
    if (g.kapat) adisyonuKapat(t, g.tabId, g.userId, std::nullopt);
  });
  // The kitchen's print plan runs once the lines it prints are durable.
  if (baski) baskiUzlastirCalistir(*baski);
  return id;
}

void musteriyleKapat(MusteriKapanisi tur, const std::string& businessId, const std::string& tabId, int64_t tutar,
                     const std::string& musteriId, const IslemBaglami& b) {
  yerelDbGerekli().writeTransaction([&](Islem& t) {
    musteriBaglaYaz(t, tabId, musteriId, b);
    IslemBaglami s = b;
    s.sebep = tur == MusteriKapanisi::veresiye ? "Veresiye" : "Bakiye";
    if (tur == MusteriKapanisi::veresiye) odeme::veresiyeYaz(t, businessId, tabId, tutar, musteriId, s);
    else odeme::bakiyeYaz(t, businessId, tabId, tutar, musteriId, s);
    adisyonuKapat(t, tabId, b.userId, std::nullopt);
  });
}

}  // namespace tabvela::data::adisyon
