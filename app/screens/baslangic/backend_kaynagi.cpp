#include "app/screens/baslangic/backend_kaynagi.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/data/isletme/hesap.h"
#include "app/data/senkron/senkron.h"
#include "app/data/sunucu/backend.h"
#include "app/data/sunucu/tasima.h"
#include "app/screens/cihaz/cihaz_bildir.h"
#include "app/screens/geri_bildirim/geri_bildirim_gonder.h"
#include "app/ui/konsol.h"

namespace tabvela::screens::baslangic {
namespace {

using data::sunucu::backend;
using json = nlohmann::json;

[[noreturn]] void hataAt(const data::sunucu::BackendHatasi& h) {
  throw std::runtime_error(h.message.empty() ? "HTTP " + std::to_string(h.durum) : h.message);
}

ui::Soz<> cikis() {
  // Sign-out waits for unsent changes to leave; a refusal keeps the session.
  co_await data::oturumuKapat([]() -> ui::Soz<void> {
    if (const auto h = co_await backend().cikisYap()) hataAt(*h);
  });
}

ui::Soz<std::optional<data::SenkronKimligi>> kimlik(bool tazele) {
  if (tazele) {
    const auto r = co_await backend().oturumYenile();
    // Unreachable is an error (retried later); a refusal ends the session.
    if (r.hata && r.hata->durum == 0) hataAt(*r.hata);
  }
  const std::optional<data::sunucu::Oturum> o = co_await backend().oturumAl();
  if (!o) co_return std::nullopt;
  co_return data::SenkronKimligi{o->kullanici.id, o->erisim};
}

// The stream over the client's transport. The status is known with the
// first chunk or at the end, whichever comes first.
class TasimaAkisi : public data::AcikAkis {
 public:
  TasimaAkisi(const std::string& adres, const std::string& jeton, data::AkisDinleyicisi d)
      : d_(std::make_shared<Ic>(Ic{std::move(d)})) {
    data::sunucu::HttpCagrisi c{"GET", adres, {{"authorization", "Bearer " + jeton}}, ""};
    if (!backend().ayarlar().anahtar.empty()) c.basliklar.emplace_back("apikey", backend().ayarlar().anahtar);
    auto ic = d_;
    a_ = data::sunucu::tasima().akisAc(c, [ic, this](std::string_view p) {
      if (ic->kapali) return;
      ic->basla(a_ ? a_->durum : 200);
      if (ic->d.parca) ic->d.parca(p);
    });
    a_->bitis.sonra([ic](const ui::Soz<data::HttpYaniti>& s) {
      if (ic->kapali) return;
      ic->basla(s.hataliMi() ? 0 : s.deger().durum);
      if (!ic->kapali && ic->d.bitti) ic->d.bitti();
    });
  }
  ~TasimaAkisi() override { kapat(); }
  void kapat() override {
    if (d_->kapali) return;
    d_->kapali = true;
    if (a_) a_->kes();
  }

 private:
  struct Ic {
    data::AkisDinleyicisi d;
    bool basladi = false, kapali = false;
    void basla(int durum) {
      if (basladi) return;
      basladi = true;
      if (d.basladi) d.basladi(durum);
    }
  };
  std::shared_ptr<Ic> d_;
  std::shared_ptr<data::sunucu::HttpAkisi> a_;
};

}  // namespace

const OturumKaynagi& backendKaynagi() {
  static const OturumKaynagi k{
      .yuklendi = [] { return backend().yuklendi(); },
      .kullanici = []() -> std::optional<std::string> {
        const auto& o = backend().oturum();
        if (!o) return std::nullopt;
        return o->kullanici.id;
      },
      .dinle = [](ui::Islev<void()> f) {
        return backend().oturumDegisince([f = std::move(f)](data::sunucu::OturumOlayi, const auto&) { f(); });
      },
      .birak = [](std::uint64_t no) { backend().aboneligiBirak(no); },
      .cikisYap = cikis,
      .isletmeler = data::isletme::isletmeleriOku,
      .pasifUyelikVar = data::isletme::pasifMi,
      .kapanis = data::isletme::kapanisOku,
      .isletmeGeriAl = data::isletme::geriAl,
      .bekleyenSiparisler = data::isletme::bekleyenSiparisler,
      .senkronBagla = []() -> ui::Soz<> {
        data::connectSync();
        return ui::Soz<>::hazir();
      },
      .senkronKes = []() -> ui::Soz<> {
        data::disconnectSync();
        return ui::Soz<>::hazir();
      },
  };
  return k;
}

void backendSenkronuKur() {
  data::SenkronOrtami o;
  o.akisAdresi = "/sync/v1/stream";
  o.akisAc = [](const std::string& yol, const std::string& jeton, data::AkisDinleyicisi d) -> std::unique_ptr<data::AcikAkis> {
    return std::make_unique<TasimaAkisi>(backend().url(yol), jeton, std::move(d));
  };
  // The client adds the session's own token; the connector's copy would
  // send the header twice.
  o.gonder = [](const data::HttpIstegi& i) {
    data::HttpIstegi y = i;
    std::erase_if(y.basliklar, [](const auto& b) { return b.first == "authorization"; });
    return backend().istek(std::move(y));
  };
  o.kimlik = kimlik;
  o.gunluk = ui::konsolaYaz;
  data::senkronOrtamiAyarla(std::move(o));
  screens::geri_bildirim::geriBildirimArkasiAyarla({
      .yukle = [](const std::string& kova, const std::string& yol, const std::string& bayt,
                  const std::string& tur) -> ui::Soz<void> {
        const auto c = co_await backend().dosyaYukle(kova, yol, bayt, tur, false);
        if (c.hata) hataAt(*c.hata);
      },
      .ekle = [](const std::string& tablo, const std::string& satir) -> ui::Soz<void> {
        auto sorgu = backend().tablo(tablo);
        sorgu.ekle(satir);
        const auto c = co_await sorgu.calistir();
        if (c.hata) hataAt(*c.hata);
      },
  });
  screens::cihaz::cihazBildiriciAyarla([](const screens::cihaz::CihazRaporu& r) -> ui::Soz<void> {
    std::string govde = screens::cihaz::rpcParametreleri(r);
  co_await backend().rpc("cihaz_bildir", std::move(govde));
  });
}

}  // namespace tabvela::screens::baslangic
