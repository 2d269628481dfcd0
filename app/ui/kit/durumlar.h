// Whole-area states: nothing to show, still loading, no permission.
#pragma once

#include <string>

#include "app/ui/bilesen.h"

namespace tabvela::ui::kit {

// An empty state shows a blank area while the page's first data load runs
// (useIlkYuklemeSuruyor), so "nothing here" never flashes before the first
// results.
struct BosDurumProps {
  std::string baslik{};
  std::string alt{};
  Node aksiyon{};
  bool zeminsiz = false;
};
Node BosDurum(Ctx& c, const BosDurumProps& p);

// A centred spinner on the page background.
Node Yukleniyor(Ctx& c);

// The message and "Masalara dön", which replaces the route by "/masalar".
struct YetkiYokProps {
  std::string mesaj{};
  bool operator==(const YetkiYokProps&) const = default;
};
Node YetkiYok(Ctx& c, const YetkiYokProps& p);

}  // namespace tabvela::ui::kit
