// Serialises an element tree to HTML. Text and attribute values are escaped;
// handlers become data-h-<olay>="<id>" attributes with ids from the caller;
// component nodes are handed back to the caller, which renders them.
#pragma once

#include <string>
#include <string_view>

#include "app/ui/eleman.h"

namespace tabvela::ui {

// The id of a handler made to be pressed repeatedly (Isleyici::tekrar) ends
// in this mark.
inline constexpr char TEKRAR_ISARETI = 't';
inline bool tekrarliMi(std::string_view hid) { return !hid.empty() && hid.back() == TEKRAR_ISARETI; }

class YaziciHedefi {
 public:
  virtual ~YaziciHedefi() = default;
  virtual std::string isleyiciKaydet(const IsleyiciFn& fn) = 0;  // returns the id
  virtual void bilesenYaz(const Node& n, std::string& cikti) = 0;
};

void htmlYaz(const Node& n, std::string& cikti, YaziciHedefi& hedef);

// A tree without components or handlers (icons, print documents, tests).
std::string htmlYaz(const Node& n);

}  // namespace tabvela::ui
