#include "app/data/veri/veri.h"

#include <exception>

#include "app/data/ikiz/yazmalar.h"
#include "app/data/islemler/adisyon.h"
#include "app/data/yerel/yerel_db.h"

namespace tabvela::data::hub {
namespace {

// A local write as a settled promise: done, or its error.
template <class F>
auto yerelde(F f) -> ui::Soz<std::invoke_result_t<F&>> {
  using T = std::invoke_result_t<F&>;
  try {
    if constexpr (std::is_void_v<T>) {
      f();
      return ui::Soz<>::hazir();
    } else {
      return ui::Soz<T>::hazir(f());
    }
  } catch (...) {
    return ui::Soz<T>::hatali(std::current_exception());
  }
}

}  // namespace

ui::Soz<> transferTab(const std::string& tabId, const std::string& userId, const IslemBaglami& b) {
  if (!yerelVeri()) return ikiz::transferTab(tabId, userId, b);
  return yerelde([&] { data::transferTab(tabId, userId, b); });
}

ui::Soz<> tabMusteriBagla(const std::string& tabId, const std::string& musteriId, const IslemBaglami& b) {
  if (!yerelVeri()) return ikiz::tabMusteriBagla(tabId, musteriId, b);
  return yerelde([&] { data::tabMusteriBagla(tabId, musteriId, b); });
}

ui::Soz<> tabMusteriKopar(const std::string& tabId, const IslemBaglami& b) {
  if (!yerelVeri()) return ikiz::tabMusteriKopar(tabId, b);
  return yerelde([&] { data::tabMusteriKopar(tabId, b); });
}

ui::Soz<> addExpense(const std::string& businessId, const Gider& g, const std::optional<std::string>& userId) {
  if (!yerelVeri()) return ikiz::addExpense(businessId, g, userId);
  return yerelde([&] { data::addExpense(businessId, g, userId); });
}

ui::Soz<int> platformKalemleriniYaz(const Satir& platformSiparisi, const SatisCozumKaynagi& kaynak, bool kdsKullan) {
  if (!yerelVeri()) return ikiz::platformKalemleriniYaz(platformSiparisi, kaynak, kdsKullan);
  return yerelde([&] { return data::platformKalemleriniYaz(platformSiparisi, kaynak, kdsKullan); });
}

ui::Soz<> platformKomutYaz(const PlatformKomutu& k) {
  if (!yerelVeri()) return ikiz::platformKomutYaz(k);
  return yerelde([&] { data::platformKomutYaz(k); });
}

}  // namespace tabvela::data::hub
