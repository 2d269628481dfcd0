#include "app/data/personel/kullanici_kancalari.h"

#include <tuple>

#include "app/base/hata_kuyusu.h"
#include "app/data/cevrimici/sunucu_satirlari.h"
#include "app/data/personel/kullanici_satirlari.h"

namespace tabvela::data::personel {
namespace {

namespace hub = data::hub;

// A polled read of the hub, its rows read once per answer.
template <class T, class Oku>
Okuma<T> useSatirlar(ui::Ctx& c, const std::string& isletme, hub::SorguGetirici getir, const char* kolonlar,
                     double aralik, Oku oku) {
  const auto q = cevrimici::useSunucuSatirlari(c, std::move(getir), kolonlar, std::make_tuple(isletme), aralik,
                                               !isletme.empty());
  const T& satirlar = cevrimici::satirlariOku(c, q, oku);
  return Okuma<T>{satirlar, q.yuklendi, q.error ? std::optional(base::hataMetni(q.error)) : std::nullopt};
}

}  // namespace

Okuma<std::vector<KullaniciSatiri>> useKullanicilar(ui::Ctx& c, const std::string& isletme) {
  return useSatirlar<std::vector<KullaniciSatiri>>(
      c, isletme, [isletme] { return kullaniciListesiGetir(isletme); }, KULLANICI_KOLONLARI, hub::ARALIK_AYAR, kullaniciSatirlari);
}
Okuma<std::vector<data::yetki::KullaniciGrubu>> useKullaniciGruplari(ui::Ctx& c, const std::string& isletme) {
  return useSatirlar<std::vector<data::yetki::KullaniciGrubu>>(
      c, isletme, [isletme] { return kullaniciGruplariGetir(isletme); }, GRUP_KOLONLARI, hub::ARALIK_AYAR, grupSatirlari);
}
Okuma<std::vector<PersonelSatiri>> useStaff(ui::Ctx& c, const std::string& isletme) {
  return useSatirlar<std::vector<PersonelSatiri>>(c, isletme, [isletme] { return personelGetir(isletme); },
                                                  PERSONEL_KOLONLARI, hub::ARALIK_NORMAL, personelSatirlari);
}
Okuma<IsletmeBilgisi> useIsletmeBilgi(ui::Ctx& c, const std::string& isletme) {
  return useOkuma<IsletmeBilgisi>(c, [isletme] { return isletmeBilgiOku(isletme); }, "bilgi." + isletme,
                                  !isletme.empty());
}
Okuma<IsletmeKapanisi> useIsletmeKapanis(ui::Ctx& c, const std::string& isletme) {
  return useOkuma<IsletmeKapanisi>(c, [isletme] { return isletmeKapanisOku(isletme); }, "kapanis." + isletme,
                                   !isletme.empty());
}

}  // namespace tabvela::data::personel
