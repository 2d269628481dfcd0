#include "app/screens/adisyon/tus_takimi.h"

#include <algorithm>
#include <map>
#include <vector>

#include "app/base/hata_kuyusu.h"
#include "app/ui/hizmetler.h"

namespace tabvela::screens::adisyon {
namespace {

struct Durum {
  std::map<std::string, bool, std::less<>> degerler;  // read or set in this process
  std::vector<std::pair<int, std::function<void()>>> dinleyiciler;
  int sonNo = 0;
};
Durum& d() {
  static Durum s;
  return s;
}

std::string anahtar(std::string_view tur) { return "tabvela.tus-takimi-kapali." + std::string(tur); }

}  // namespace

std::string tusRakam(const std::string& rakamlar, std::string_view tus) {
  std::string o = rakamlar;
  for (char r : tus) {
    if (r < '0' || r > '9') return rakamlar;
    if (o.size() < 2 && !(r == '0' && o.empty())) o += r;
  }
  return o;
}

int tusMiktari(const std::string& rakamlar) {
  int n = 0;
  for (char r : rakamlar)
    if (r >= '0' && r <= '9') n = std::min(99, n * 10 + (r - '0'));
  return n;
}

std::string tusBasligi(bool kapali, const std::string& rakamlar) {
  if (kapali) return "Tuş takımı kapalı";
  if (tusMiktari(rakamlar) > 0) return std::to_string(tusMiktari(rakamlar)) + "× sonraki ürün — C ile iptal";
  return "Miktar gir, ürüne dokun";
}

bool tusTakimiKapali(std::string_view tur) {
  auto& s = d();
  if (auto it = s.degerler.find(tur); it != s.degerler.end()) return it->second;
  bool kapali = tur != "dogrudan";
  try {
    if (const auto v = ui::depoOku(anahtar(tur))) kapali = *v == "1";
  } catch (...) {
    base::yut("tus-takimi")(std::current_exception());
  }
  s.degerler.emplace(std::string(tur), kapali);
  return kapali;
}

void tusTakimiKapaliAyarla(std::string_view tur, bool kapali) {
  auto& s = d();
  s.degerler[std::string(tur)] = kapali;
  try {
    ui::depoYaz(anahtar(tur), kapali ? "1" : "0");
  } catch (...) {
    base::yut("tus-takimi")(std::current_exception());
  }
  // Listeners may leave while they are told.
  const auto dinleyiciler = s.dinleyiciler;
  for (const auto& [_, f] : dinleyiciler) f();
}

void tusTakimiUnut() { d().degerler.clear(); }

TusTakimiDurumu useTusTakimiKapali(ui::Ctx& c, const std::string& tur) {
  auto surum = c.useState<int>(0);
  c.useEffect(
      [surum] {
        auto& s = d();
        const int no = ++s.sonNo;
        s.dinleyiciler.emplace_back(no, [surum] { surum.set(*surum + 1); });
        return [no] { std::erase_if(d().dinleyiciler, [no](const auto& p) { return p.first == no; }); };
      });
  return {tusTakimiKapali(tur), [tur](bool k) { tusTakimiKapaliAyarla(tur, k); }};
}

}  // namespace tabvela::screens::adisyon
