/*
 * Puts a process-wide map in front of the page's storage, so a key is read from storage at most
 * once until the map is cleared. A write updates the map, then the storage, then calls the
 * listeners, so a listener that reads back sees the new value even when storing it failed.
 * Components join the listeners through an effect whose cleanup takes them out again.
 */
#include "app/screens/adisyon/cihaz_degeri.h"

#include <functional>
#include <map>
#include <vector>

#include "app/base/hata_kuyusu.h"
#include "app/ui/hizmetler.h"

namespace tabvela::screens::adisyon {
namespace {

struct Durum {
  std::map<std::string, std::optional<std::string>, std::less<>> degerler;  // read or set in this process
  std::vector<std::pair<int, ui::Islev<void()>>> dinleyiciler;
  int sonNo = 0;
};
Durum& d() {
  static Durum s;
  return s;
}

}  // namespace

std::optional<std::string> cihazDegeri(const std::string& anahtar, std::string_view etiket) {
  auto& s = d();
  if (auto it = s.degerler.find(anahtar); it != s.degerler.end()) return it->second;
  std::optional<std::string> v;
  try {
    v = ui::depoOku(anahtar);
  } catch (...) {
    base::yut(std::string(etiket))(std::current_exception());
  }
  // A missing value and a failed read are both kept as none, so neither is tried again on the next
  // call.
  s.degerler.emplace(anahtar, v);
  return v;
}

void cihazDegeriAyarla(const std::string& anahtar, const std::optional<std::string>& deger, std::string_view etiket) {
  auto& s = d();
  s.degerler[anahtar] = deger;
  try {
    if (deger) ui::depoYaz(anahtar, *deger);
    else ui::depoSil(anahtar);
  } catch (...) {
    base::yut(std::string(etiket))(std::current_exception());
  }
  // Listeners may leave while they are told.
  const auto dinleyiciler = s.dinleyiciler;
  for (const auto& [_, f] : dinleyiciler) f();
}

void cihazDegerleriniUnut() { d().degerler.clear(); }

void useCihazDegerleri(ui::Ctx& c) {
  auto surum = c.useState<int>(0);
  c.useEffect([surum] {
    auto& s = d();
    // The number identifies this entry for the cleanup below.
    const int no = ++s.sonNo;
    s.dinleyiciler.emplace_back(no, [surum] { surum.set(*surum + 1); });
    return [no] { std::erase_if(d().dinleyiciler, [no](const auto& p) { return p.first == no; }); };
  });
}

}  // namespace tabvela::screens::adisyon
