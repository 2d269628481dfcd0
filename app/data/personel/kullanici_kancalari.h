// The staff and business-account screens' backend reads as hooks. The lists
// poll through the hub (users and groups every two minutes, members every
// five seconds, all at once after a write through the hub); the business
// account reads once, and again after a write of these screens. Every read
// keeps its last good rows when it fails.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/base/hata_kuyusu.h"
#include "app/data/yetki/grup.h"
#include "app/data/personel/isletme_hesabi_islemleri.h"
#include "app/data/personel/kullanici_islemleri.h"
#include "app/data/personel/kullanici_sunucu.h"
#include "app/ui/bilesen.h"

namespace tabvela::data::personel {

template <class T>
struct Okuma {
  T data{};
  bool yuklendi = false;
  std::optional<std::string> error;
};

// A read that does not poll: getir (as given in the latest render) runs on
// mount, when `anahtar` changes and after kullaniciVerisiDegisti.
template <class T>
Okuma<T> useOkuma(ui::Ctx& c, std::function<ui::Soz<T>()> getir, const std::string& anahtar, bool etkin = true) {
  auto durum = c.useState<std::shared_ptr<const Okuma<T>>>(std::make_shared<const Okuma<T>>());
  auto& son = c.useRef<std::function<ui::Soz<T>()>>();
  son.current = std::move(getir);
  auto* r = &son;
  c.useEffect(
      [r, durum, etkin]() -> std::function<void()> {
        auto canli = std::make_shared<bool>(true);
        durum.set(std::make_shared<const Okuma<T>>(Okuma<T>{(*durum)->data, false, std::nullopt}));
        if (!etkin) return [canli] { *canli = false; };
        auto calistir = [r, durum, canli] {
          r->current().sonra([durum, canli](const ui::Soz<T>& s) {
            if (!*canli) return;
            Okuma<T> o = **durum;
            o.yuklendi = true;
            if (s.hataliMi()) {
              o.error = base::hataMetni(s.hata());
            } else {
              o.data = s.deger();
              o.error.reset();
            }
            durum.set(std::make_shared<const Okuma<T>>(std::move(o)));
          });
        };
        calistir();
        const auto no = veriDinle(calistir);
        return [canli, no] {
          *canli = false;
          veriDinlemeBirak(no);
        };
      },
      anahtar, etkin);
  return **durum;
}

Okuma<std::vector<KullaniciSatiri>> useKullanicilar(ui::Ctx& c, const std::string& isletme);
Okuma<std::vector<data::yetki::KullaniciGrubu>> useKullaniciGruplari(ui::Ctx& c, const std::string& isletme);
Okuma<std::vector<PersonelSatiri>> useStaff(ui::Ctx& c, const std::string& isletme);
Okuma<IsletmeBilgisi> useIsletmeBilgi(ui::Ctx& c, const std::string& isletme);
Okuma<IsletmeKapanisi> useIsletmeKapanis(ui::Ctx& c, const std::string& isletme);

}  // namespace tabvela::data::personel
