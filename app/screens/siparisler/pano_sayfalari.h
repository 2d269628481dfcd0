// The orders board's sheets: filters and columns, a row's detail with its
// delivery states, the platform reject, the hand-over and the customer.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/screens/siparisler/pano_kurallari.h"
#include "app/screens/siparisler/pano_satiri.h"
#include "app/ui/bilesen.h"
#include "app/ui/kit/eylem.h"
#include "app/ui/soz.h"

namespace tabvela::screens::siparisler {

struct FiltreSheetProps {
  PanoSuzgeci suzgec;
  std::vector<std::string> personeller, bolgeler;   // names, Turkish order
  std::vector<std::pair<std::string, std::string>> kolonlar;  // this tab's columns: id, header
  KolonDuzeni duzen;                                // this tab's stored layout
  ui::Islev<void(PanoSuzgeci)> onSuzgec;
  ui::Islev<void(KolonDuzeni)> onDuzen;
  ui::kit::Eylem onKapat;
};
ui::Node FiltreSheet(ui::Ctx& c, const FiltreSheetProps& p);

struct DetaySheetProps {
  PanoSatiri satir;
  ui::Islev<void(const std::string&)> onAdim;  // a state of the chain
  ui::kit::Eylem onReddet, onOde, onKapat;
};
ui::Node DetaySheet(ui::Ctx& c, const DetaySheetProps& p);

struct RedSheetProps {
  PanoSatiri satir;
  ui::Islev<ui::Soz<>(const RedNedeni&)> onReddet;
  ui::kit::Eylem onKapat;
};
ui::Node RedSheet(ui::Ctx& c, const RedSheetProps& p);

struct DevirSheetProps {
  PanoSatiri satir;
  std::vector<std::pair<std::string, std::string>> adaylar;  // user id, name
  ui::Islev<ui::Soz<>(const std::string&)> onDevret;
  ui::kit::Eylem onKapat;
};
ui::Node DevirSheet(ui::Ctx& c, const DevirSheetProps& p);

struct MusteriSheetProps {
  PanoSatiri satir;
  ui::Islev<ui::Soz<>()> onKopar;
  ui::kit::Eylem onKapat;
};
ui::Node MusteriSheet(ui::Ctx& c, const MusteriSheetProps& p);

}  // namespace tabvela::screens::siparisler
