#include "app/data/sunucu/tasima.h"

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

Tasima& tasima() {
  static AgYok yok;
  return gecerli ? *gecerli : yok;
}

void tasimaAyarla(Tasima* t) { gecerli = t; }

}  // namespace tabvela::data::sunucu
