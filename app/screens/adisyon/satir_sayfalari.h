// The sheets the row operations open: a cancel reason, a complimentary
// reason, the list of defined discounts, a discount's value typed at sale,
// and a number chooser for seats and courses.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/ui/bilesen.h"

namespace tabvela::screens::adisyon {

struct IptalSebebi {
  std::string id, ad;
  bool stokGeriVer = false;
};
// One of the active cancel reasons must be chosen; "Onayla" stays disabled
// until then. With none: the text that sends the user to the reasons screen.
struct SebepSayfasiProps {
  std::string baslik;
  std::vector<IptalSebebi> sebepler;
  ui::Islev<void(const IptalSebebi&)> onOnayla;
  ui::Islev<void()> onKapat;
};
ui::Node SebepSayfasi(ui::Ctx& c, const SebepSayfasiProps& p);

// The complimentary reason of one row: fixed reasons and a free text. A
// delivery order's cancel asks the same under its own title and button.
struct IkramSayfasiProps {
  std::string urunAd;
  ui::Islev<void(const std::string& sebep)> onIkram;
  ui::Islev<void()> onKapat;
  std::string baslik = "İkram", dugme = "İkram et";
};
ui::Node IkramSayfasi(ui::Ctx& c, const IkramSayfasiProps& p);
// The free-text reason field of the complimentary sheets.
ui::Node serbestSebepAlani(const std::string& etiket, ui::Durum<std::string> metin);
// The fixed reasons the sheet offers, and the free one.
const std::vector<std::string>& ikramSebepleri();

struct IndirimSecenegi {
  std::string id, ad, tip;  // 'yuzde' or an amount
  int64_t deger = 0;
  std::string grup;
  bool uygulandi = false;
};
// Definitions grouped by heading (none first, then Turkish order); a tap
// chooses one (an applied one: removes it).
struct IndirimSayfasiProps {
  std::string baslik, alt;
  std::vector<IndirimSecenegi> indirimler;
  std::string kaldirEtiketi{};  // a removal action under the list, when set
  ui::Islev<void(const IndirimSecenegi&)> onSec;
  ui::Islev<void()> onKaldir{};
  ui::Islev<void()> onKapat;
};
ui::Node IndirimSayfasi(ui::Ctx& c, const IndirimSayfasiProps& p);
// "%10" or "25 ₺".
std::string indirimEtiketi(const std::string& tip, int64_t deger);

// A discount whose value is typed at sale; `taban` the base its worth and
// the ceiling are measured on.
struct OzelIndirimSayfasiProps {
  IndirimSecenegi indirim;
  int64_t taban = 0;
  std::optional<int64_t> tavan;  // the member's ceiling in percent
  ui::Islev<void(int64_t deger)> onUygula;
  ui::Islev<void()> onKapat;
};
ui::Node OzelIndirimSayfasi(ui::Ctx& c, const OzelIndirimSayfasiProps& p);
// The typed value: valid, or the sheet's error.
struct OzelDeger {
  std::optional<int64_t> deger;
  std::optional<std::string> hata;
};
OzelDeger ozelDeger(const std::string& tip, const std::string& metin, int64_t taban, std::optional<int64_t> tavan);

// Choosing a seat or a course: "Ortak"/"Sırasız" (none), the numbers and "+".
struct NumaraSayfasiProps {
  std::string baslik, alt, bosEtiket, not_;
  std::vector<int64_t> numaralar;
  ui::Islev<std::string(int64_t)> etiket;
  std::optional<int64_t> secili;  // none: nothing marked
  bool seciliBos = false;         // the none choice is marked
  bool artiVar = false;
  ui::Islev<void(std::optional<int64_t>)> onSec;
  ui::Islev<void()> onKapat;
};
ui::Node NumaraSayfasi(ui::Ctx& c, const NumaraSayfasiProps& p);

}  // namespace tabvela::screens::adisyon
