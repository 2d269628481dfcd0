#include "app/data/senkron/tek_yazar.h"

namespace tabvela::data {

// One process, one writer: natively there is nothing to wait for.
void tekYazarOl(std::function<void()>, std::function<void()> sahip, std::function<void(const std::string&)>) { sahip(); }

}  // namespace tabvela::data
