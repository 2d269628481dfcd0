#include "app/data/senkron/backend_baglantisi.h"

#include <algorithm>

#include "app/data/senkron/senkron.h"
#include "app/data/sunucu/backend.h"
#include "app/data/sunucu/tasima.h"
#include "app/ui/konsol.h"

namespace tabvela::data {
namespace {

using namespace sunucu;

class TasimaAkisi : public AcikAkis {
 public:
  explicit TasimaAkisi(std::shared_ptr<HttpAkisi> a) : a_(std::move(a)) {}
  void kapat() override { a_->kes(); }

 private:
  std::shared_ptr<HttpAkisi> a_;
};

// The status is known to the transport once headers arrive; the connection
// hears it with the first chunk, or at the end for an answer without body.
std::unique_ptr<AcikAkis> akisAc(const std::string& adres, const std::string& jeton, AkisDinleyicisi d) {
  auto ortak = std::make_shared<AkisDinleyicisi>(std::move(d));
  auto basladi = std::make_shared<bool>(false);
  auto akisKutusu = std::make_shared<std::weak_ptr<HttpAkisi>>();
  HttpCagrisi c{"GET", adres, {{"authorization", "Bearer " + jeton}, {"apikey", backend().ayarlar().anahtar}}, ""};
  auto akis = tasima().akisAc(c, [ortak, basladi, akisKutusu](std::string_view p) {
    if (!*basladi) {
      *basladi = true;
      const auto a = akisKutusu->lock();
      ortak->basladi(a && a->durum ? a->durum : 200);
    }
    ortak->parca(p);
  });
  *akisKutusu = akis;
  akis->bitis.sonra([ortak, basladi](const ui::Soz<HttpYaniti>& s) {
    const int durum = s.hataliMi() ? 0 : s.deger().durum;
    if (!*basladi) {
      *basladi = true;
      ortak->basladi(durum);
    }
    ortak->bitti();
  });
  return std::make_unique<TasimaAkisi>(std::move(akis));
}

ui::Soz<std::optional<SenkronKimligi>> kimlik(bool tazele) {
  if (tazele) co_await backend().oturumYenile();
  const auto o = co_await backend().oturumAl();
  if (!o) co_return std::nullopt;
  co_return SenkronKimligi{o->kullanici.id, o->erisim};
}

}  // namespace

void senkronuBackendeBagla() {
  SenkronOrtami o;
  o.akisAdresi = backend().url("/sync/v1/stream");
  o.akisAc = akisAc;
  // The client adds the session's own token (and the device header).
  o.gonder = [](const HttpIstegi& i) {
    HttpIstegi y = i;
    std::erase_if(y.basliklar, [](const auto& b) { return b.first == "authorization"; });
    return backend().istek(std::move(y));
  };
  o.kimlik = kimlik;
  o.gunluk = [](const std::string& m) { ui::konsolaYaz(m); };
  senkronOrtamiAyarla(std::move(o));
}

}  // namespace tabvela::data
