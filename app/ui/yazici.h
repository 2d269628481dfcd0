// Serialises an element tree to HTML. Text and attribute values are escaped;
// handlers become data-h-<olay>="<id>" attributes with ids from the caller;
// component nodes are handed back to the caller, which renders them.
#pragma once

#include <string>

#include "app/ui/eleman.h"

namespace tabvela::ui {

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
