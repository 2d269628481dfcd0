// The print inputs of a bill, pure over the rows the screens read: the body
// the customer copy, the sales slip at a payment and the bill screen's
// pre-bill share (lines, totals, VAT breakdown), and the pre-bill of one
// share of the split. The screens add the template and the device's view.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/data/mutfak/fis_metni.h"
#include "app/data/adisyon/el_okumalari.h"
#include "app/data/adisyon/tipli_satirlar.h"
#include "app/data/katalog/urun.h"
#include "app/data/yerel/deger.h"
#include "app/screens/odeme/bolme_durumu.h"

namespace tabvela::screens::odeme {

struct FisKaynagi {
  std::string kip;  // 'satis' or 'on-hesap'
  std::string isletme, masa, tarih;
  const data::adisyon::Tab* tab = nullptr;             // none: no document
  const std::vector<data::adisyon::TabKalemi>* kalemler = nullptr;  // the live lines
  const std::vector<data::katalog::Urun>* urunler = nullptr;  // for `onceAraToplam`, `hesapComboTekSatir`
  int64_t odenen = 0;                                   // Σ payment rows
  std::string teslimKodu;                               // the order number, when the profile prints it
};
// The document of the whole bill: the receipt lines of `grupla` (a combo's
// components at price 0 unless its product prints combos on one line),
// subtotal = gross, discount = max(0, gross − net), the VAT the net
// contains per rate, paid, and remaining = max(0, net − paid).
data::mutfak::FisGirdisi fisGovdesi(const FisKaynagi& k);

// The sales slip of a payment of `tutar`: paid and remaining as they stand
// once it is recorded.
data::mutfak::FisGirdisi odemeFisi(data::mutfak::FisGirdisi govde, int64_t tutar);

// The pre-bill of the split panel's share: the share's lines (a seat's own
// lines and "Ortak pay (1/{seats})", or the chosen lines with their options;
// none for a person's share), subtotal and net = the share amount, no
// discount, and the bill's net as the table's total.
struct PayKaynagi {
  std::string isletme, masa, tarih, musteri, not_;
  int64_t kisiSayisi = 0;
  BolmeDurumu durum;
  BolmeGirdisi girdi;
  BolmeSonucu sonuc;
  // The remaining lines as the grouping sees them (with their seats).
  std::vector<tahsilat::FisGirdisi> kalanSatirlar;
};
data::mutfak::FisGirdisi payOnHesabi(const PayKaynagi& k);

}  // namespace tabvela::screens::odeme
