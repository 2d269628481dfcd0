// The first screen the app renders once its module has booted.
#pragma once

#include <string>

namespace tabvela::screens {

struct AcilisBilgisi {
  std::string surum;       // app version
  std::string motorSurumu;  // local database engine version
};

// Returns the screen's HTML; every value is escaped.
std::string acilisEkrani(const AcilisBilgisi& bilgi);

}  // namespace tabvela::screens
