// What the closed-bill screens read alike: table names by id, and today's
// closed bills from the backend with their titles, openers and kinds text.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/data/odeme/kapali_listeler.h"
#include "app/screens/odeme/kapali_satirlari.h"

namespace tabvela::screens::odeme {

std::map<std::string, std::string> useMasaAdlari(ui::Ctx& c);

struct BugunKapananlar {
  data::odeme::Liste<data::odeme::OdenmisTab> liste;
  std::vector<OdemeListeSatiri> satirlar;  // in the backend's order
};
// Nothing is read while `etkin` is off.
BugunKapananlar useBugunKapananlar(ui::Ctx& c, const std::string& isletmeId, bool etkin);

}  // namespace tabvela::screens::odeme
