// The bill screen's geometry: side by side from a content width of 700
// (bill column and product grid), one pane at a time below; and the product
// grid's buttons for a column count.
#pragma once

namespace tabvela::screens::adisyon {

inline constexpr int GENIS_ESIK = 700;

struct AdisyonYerlesimi {
  bool genis = false;
  int adisyonGenisligi = 0;  // the bill column (wide only)
  int izgaraGenisligi = 0;   // the product grid (wide only)
};
AdisyonYerlesimi adisyonYerlesimi(int icerikGenisligi);

// Columns: the device's setting for tablets (2, 3 or 4; default 3) when
// wide, for phones (2 or 3; default 2) otherwise; other values fall back.
int urunSutunu(bool genis, int tabletAyari, int telefonAyari);

struct UrunIzgarasi {
  int sutun = 3;
  int yukseklik = 112, yaziBoyu = 17, yanBosluk = 12, aralik = 8;
  int butonGenisligi = 0;
};
UrunIzgarasi urunIzgarasi(int izgaraGenisligi, int sutun);

}  // namespace tabvela::screens::adisyon
