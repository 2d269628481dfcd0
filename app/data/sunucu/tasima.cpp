#include "app/data/sunucu/tasima.h"

#include <stdexcept>

#include "app/ui/dongu.h"

namespace tabvela::data::sunucu {
namespace {

// No host transport: every request fails as if offline.
class AgYok : public Tasima {
  struct Akis : HttpAkisi {
    void kes() override {}
  };

 public:
  ui::Soz<HttpYaniti> gonder(const HttpCagrisi&) override { return ui::Soz<HttpYaniti>::hazir({0, ""}); }
  std::shared_ptr<HttpAkisi> akisAc(const HttpCagrisi&, ParcaAlici) override {
    auto a = std::make_shared<Akis>();
    a->bitis.coz({0, ""});
    return a;
  }
};

Tasima* gecerli = nullptr;

}  // namespace

ui::Soz<HttpYaniti> zamanAsimiyla(ui::Soz<HttpYaniti> istek, double ms) {
  if (istek.bitti()) return istek;
  ui::Soz<HttpYaniti> sonuc;
  ui::ZamanlayiciNo z = 0;
  try {
    z = ui::setTimeout(ms, [sonuc] { sonuc.coz({0, ""}); });
  } catch (const std::logic_error&) {
    return istek;  // no event loop (a tool without a host): nothing to time
  }
  istek.sonra([sonuc, z](const ui::Soz<HttpYaniti>& s) {
    ui::clearTimer(z);
    if (s.hataliMi()) sonuc.coz({0, ""});
    else sonuc.coz(s.deger());
  });
  return sonuc;
}

Tasima& tasima() {
  static AgYok yok;
  return gecerli ? *gecerli : yok;
}

void tasimaAyarla(Tasima* t) { gecerli = t; }

}  // namespace tabvela::data::sunucu
