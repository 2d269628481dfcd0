// A drop-down choice list: a box showing the chosen option that opens an
// anchored panel of options, grouped under headings, with a search box once
// the list is longer than eight.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/ui/bilesen.h"

namespace tabvela::ui::secici {

struct SeciciSecenek {
  std::string id{};
  std::string ad{};
  std::string grup{};  // heading; "" for none
  bool operator==(const SeciciSecenek&) const = default;
};

struct SeciciProps {
  std::vector<SeciciSecenek> secenekler{};
  std::string secili{};
  ui::Islev<void(const std::string&)> onSec;
  std::string placeholder = "Seç";
  std::string baslik{};    // accessibility label; the placeholder when empty
  std::string bosMesaj{};  // shown when no option is left; "Seçenek yok." when empty
  bool hata = false;
  bool pil = false;      // rounded pill form
  std::string ikon{};      // icon name shown before the label in pill form
  bool pasif = false;
};
Node Secici(Ctx& c, const SeciciProps& p);

// Options whose label contains the search text (Turkish lower case), in
// their order, as groups in order of first appearance.
struct SecenekGrubu {
  std::string grup{};
  std::vector<SeciciSecenek> secenekler{};
};
std::vector<SecenekGrubu> secenekleriSuz(const std::vector<SeciciSecenek>& secenekler, std::string_view arama);

}  // namespace tabvela::ui::secici
