#include "app/screens/adisyon/tus_takimi.h"

#include <algorithm>

#include "app/screens/adisyon/cihaz_degeri.h"

namespace tabvela::screens::adisyon {
namespace {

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
  const auto v = cihazDegeri(anahtar(tur), "tus-takimi");
  return v ? *v == "1" : tur != "dogrudan";
}

void tusTakimiKapaliAyarla(std::string_view tur, bool kapali) {
  cihazDegeriAyarla(anahtar(tur), kapali ? "1" : "0", "tus-takimi");
}

void tusTakimiUnut() { cihazDegerleriniUnut(); }

TusTakimiDurumu useTusTakimiKapali(ui::Ctx& c, const std::string& tur) {
  useCihazDegerleri(c);
  return {tusTakimiKapali(tur), [tur](bool k) { tusTakimiKapaliAyarla(tur, k); }};
}

}  // namespace tabvela::screens::adisyon
