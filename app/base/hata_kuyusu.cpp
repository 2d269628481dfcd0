#include "app/base/hata_kuyusu.h"

#include <deque>

namespace tabvela::base {
namespace {

struct Kuyu {
  std::deque<ArkaPlanHatasi> kayitlar;
  std::function<void(const std::string&, const std::string&)> alici;
};

Kuyu& kuyu() {
  static Kuyu k;
  return k;
}

}  // namespace

void hataBildir(const std::string& kaynak, const std::string& mesaj) {
  try {
    auto& k = kuyu();
    k.kayitlar.push_back({kaynak, mesaj, simdi()});
    while (k.kayitlar.size() > 50) k.kayitlar.pop_front();
    if (k.alici) k.alici(kaynak, mesaj);
  } catch (...) {
  }
}

std::string hataMetni(std::exception_ptr hata) {
  std::string mesaj = "bilinmeyen hata";
  try {
    if (hata) std::rethrow_exception(hata);
  } catch (const std::exception& e) {
    mesaj = e.what();
  } catch (const std::string& e) {  // a text is kept as it is
    mesaj = e;
  } catch (const char* e) {
    if (e) mesaj = e;
  } catch (...) {
  }
  return mesaj;
}

void hataBildir(const std::string& kaynak, std::exception_ptr hata) { hataBildir(kaynak, hataMetni(hata)); }

std::function<void(std::exception_ptr)> yut(std::string kaynak) {
  return [kaynak = std::move(kaynak)](std::exception_ptr e) { hataBildir(kaynak, e); };
}

std::vector<ArkaPlanHatasi> sonHatalariAl() {
  const auto& k = kuyu().kayitlar;
  return {k.begin(), k.end()};
}

void hataAlicisiAyarla(std::function<void(const std::string&, const std::string&)> alici) {
  kuyu().alici = std::move(alici);
}

void hatalariTemizle() { kuyu().kayitlar.clear(); }

}  // namespace tabvela::base
