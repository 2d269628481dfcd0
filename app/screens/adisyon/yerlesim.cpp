/*
 * Works out the bill screen's sizes by plain arithmetic without stored state, so equal inputs give
 * equal layouts.
 */
#include "app/screens/adisyon/yerlesim.h"

#include <cmath>

namespace tabvela::screens::adisyon {

AdisyonYerlesimi adisyonYerlesimi(int w) {
  if (w < GENIS_ESIK) return {};
  // At the narrowest wide width, 700, the two share 664: 249 for the bill, 415 - 194 = 221 for the
  // grid.
  return {true, static_cast<int>(std::floor(0.375 * (w - 36))), static_cast<int>(std::floor(0.625 * (w - 36))) - 194};
}

int urunSutunu(bool genis, int tabletAyari, int telefonAyari) {
  if (genis) return tabletAyari >= 2 && tabletAyari <= 4 ? tabletAyari : 3;
  return telefonAyari >= 2 && telefonAyari <= 3 ? telefonAyari : 2;
}

UrunIzgarasi urunIzgarasi(int izgaraGenisligi, int sutun) {
  UrunIzgarasi o;
  // At least one column, since the width is divided by it below.
  o.sutun = sutun < 1 ? 1 : sutun;
  if (o.sutun >= 4) {
    o.yukseklik = 92, o.yaziBoyu = 14, o.yanBosluk = 6;
  } else if (o.sutun == 3) {
    o.yukseklik = 112, o.yaziBoyu = 17, o.yanBosluk = 12;
  } else {
    o.yukseklik = 150, o.yaziBoyu = 19, o.yanBosluk = 12;
  }
  // Gaps lie only between buttons: 583 in 4 columns gives (583 - 24) / 4 = 139, the remainder left
  // unused.
  o.butonGenisligi = (izgaraGenisligi - o.aralik * (o.sutun - 1)) / o.sutun;
  if (o.butonGenisligi < 0) o.butonGenisligi = 0;
  return o;
}

}  // namespace tabvela::screens::adisyon
