// The POS profiles with their device and event counts as a polled backend
// read, for the screens that list or link profiles.
#pragma once

#include <exception>
#include <string>
#include <vector>

#include "app/data/yapilandirma/sunucu_islemleri.h"
#include "app/ui/bilesen.h"

namespace tabvela::data {

struct YapilandirmaListesi {
  std::vector<YapilandirmaOzeti> liste;  // empty after a load error
  bool yuklendi = false;
  std::exception_ptr hata;
};
// Every profile write re-runs it at once; otherwise a settings list's pace.
YapilandirmaListesi useYapilandirmaListesi(ui::Ctx& c, const std::string& isletmeId, bool etkin = true);

}  // namespace tabvela::data
