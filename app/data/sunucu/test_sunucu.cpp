#include "app/data/sunucu/test_sunucu.h"

#include <thread>

#include "server/src/http/sunucu.h"

namespace tabvela::data::sunucu {

ui::Soz<HttpYaniti> KayitliTasima::gonder(const HttpCagrisi& c) {
  gidenler.push_back(c);
  if (kopuk) return ui::Soz<HttpYaniti>::hazir({0, ""});
  if (askida && askida(c)) return ui::Soz<HttpYaniti>();
  if (araya)
    if (auto y = araya(c)) return ui::Soz<HttpYaniti>::hazir(std::move(*y));
  if (cevabiKaybet && cevabiKaybet(c)) {
    ui::Soz<HttpYaniti> kayip;
    ic_.gonder(c).sonra([kayip](const ui::Soz<HttpYaniti>&) { kayip.coz({0, ""}); });
    return kayip;
  }
  return ic_.gonder(c);
}

namespace {
struct KopukAkis : HttpAkisi {
  void kes() override {}
};
}  // namespace

std::shared_ptr<HttpAkisi> KayitliTasima::akisAc(const HttpCagrisi& c, ParcaAlici parca) {
  gidenler.push_back(c);
  if (!kopuk) return ic_.akisAc(c, std::move(parca));
  auto a = std::make_shared<KopukAkis>();
  a->bitis.coz({0, ""});
  return a;
}

struct TestSunucusu::Ic {
  std::unique_ptr<::tabvela::sunucu::http::Sunucu> s;
  std::thread is;
};

TestSunucusu::TestSunucusu() : ic_(std::make_unique<Ic>()) {
  if (!t_.hazir()) return;
  auto a = t_.ayarlar();
  a.port = 0;
  a.isParcacigi = 2;
  a.istemciAnahtari = ANAHTAR;
  ic_->s = std::make_unique<::tabvela::sunucu::http::Sunucu>(a);
  ic_->is = std::thread([this] { ic_->s->calistir(); });
  tasimaAyarla(&ag_);
  backendKur({adres(), ANAHTAR, SAYFA});
}

TestSunucusu::~TestSunucusu() {
  backendKaldir();
  tasimaAyarla(nullptr);
  if (ic_->s) {
    ic_->s->durdur();
    ic_->is.join();
  }
}

std::string TestSunucusu::adres() const {
  return ic_->s ? "http://127.0.0.1:" + std::to_string(ic_->s->port()) : std::string();
}

}  // namespace tabvela::data::sunucu
