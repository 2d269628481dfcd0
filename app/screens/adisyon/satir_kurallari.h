// The rules of the row operations on the bill screen, pure over the display
// rows and the bill's live lines: whether a row may still be taken back, who
// may cancel it, which lines an operation touches, and which lines a discount
// may reach.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/data/adisyon/satir_yazimlari.h"
#include "app/data/adisyon/el_okumalari.h"
#include "app/screens/adisyon/satirlar.h"

namespace tabvela::screens::adisyon {

// Unsent: under the send gate the row is not sent; without it, its last
// line is still 'yeni'.
bool gonderilmemis(const GorunumSatiri& s, bool kapili);
// The row sheet's state line: fired, sent, else unsaved (gate) or on the bill.
std::string satirDurumMetni(const GorunumSatiri& s, bool kapili);
// (unsent and take-back) or cancel.
bool iptalEdebilir(bool gonderilmemis, bool kalemGeriAl, bool kalemIptal);
// The refusal without the right: title and message.
struct Ret {
  std::string baslik, mesaj;
};
Ret iptalYetkisiYok(const GorunumSatiri& s);

// The whole-row action's label.
std::string tumSatirIptalEtiketi(const GorunumSatiri& s, bool gonderilmemis);
// The reason sheet's title: a combo, one unit, or a row of several.
std::string iptalBasligi(const GorunumSatiri& s, bool birim);
// The lines "−" cancels: a combo all of them, an option row its last unit
// with its option rows, a plain row its last line.
std::vector<std::string> birimKalemleri(const GorunumSatiri& s);
// The last n units of a row with their option rows (a combo: all its lines).
std::vector<std::string> sonBirimler(const GorunumSatiri& s, int64_t n);
// The row's amount before its discount: unit price × quantity.
int64_t satirBrutu(const GorunumSatiri& s);

// What the discount rules read of a product.
struct UrunKurali {
  bool indirimEdilebilir = true;
  bool ikramEdilebilir = true;
  std::optional<std::string> muhasebeGrupId;
};
using UrunKuraliBul = ui::Islev<UrunKurali(const std::optional<std::string>& urunId)>;

// Lines a discount may reach among `kalemIdleri` (all live lines when
// empty): not option rows, not complimentary, not combo heads, of a product
// (the combo head's for combo parts) that allows discounts and, with a
// scope, whose accounting group is in it. `kapali` counts the lines left out
// for their product alone. With ikramDahil complimentary lines count too
// (a discount makes them chargeable).
struct UygunKalemler {
  std::vector<data::adisyon::IndirimliKalem> kalemler;
  int64_t toplam = 0;
  int64_t kapali = 0;
  int64_t kapsamDisi = 0;
};
UygunKalemler indirimeUygun(const std::vector<data::adisyon::TabKalemi>& kalemler,
                            const std::vector<std::string>& kalemIdleri, const UrunKuraliBul& urun,
                            const std::optional<std::set<std::string>>& kapsam, bool ikramDahil = false);

}  // namespace tabvela::screens::adisyon
