// "/zamanli-olaylar": today's timed events of this device's POS profile, the
// one in force highlighted, and which menu the order screen uses now.
#include "app/data/menu/okumalar.h"
#include "app/data/yapilandirma/yapilandirma_kancalari.h"
#include "app/screens/ayarlar/zamanli_olay_listesi.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kit/ikon.h"
#include "app/ui/kit/kart.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kkit/stil.h"
#include "app/ui/tema/tema.h"

namespace tabvela::screens::zamanli_olaylar {
namespace {

using namespace ui;
namespace kit = ui::kit;
namespace kkit = ui::kkit;
using data::menu::OlayDurumu;

Node BugunkuOlaylarEkrani(Ctx& c) {
  const auto profil = data::useCihazPosAyari(c);
  const auto profilMenu = data::useVarsayilanMenuId(c);
  const auto olaylar = data::menu::useZamanliOlaylar(c);
  const auto menuler = data::menu::useMenuVerisi(c);
  const base::ZamanMs an = ayarlar::useDakikalikAn(c);
  const auto& k = kkit::useKStil(c);
  const auto& r = tema::useRenkler(c);

  std::vector<data::menu::ZamanliOlay> benim;
  const data::menu::ProfilKimligi kimlik{profil.id.value_or(""), profil.varsayilan};
  for (const auto& o : olaylar.liste)
    if (data::menu::olayBuAyarda(o, kimlik)) benim.push_back(o);
  const auto bugun = data::menu::bugunkuOlaylar(benim, an);
  auto menuAdi = [&](const std::optional<std::string>& id) -> std::optional<std::string> {
    if (!id) return std::nullopt;
    for (const auto& m : menuler.menuler)
      if (m.id == *id) return m.ad;
    return std::nullopt;
  };
  const auto profilMenuAdi = menuAdi(profilMenu);

  Node govde = div(cls("bugunku-olaylar"), style("display:flex;flex-direction:column;gap:12px;"));
  bool yururlukte = false;
  if (bugun.empty()) {
    govde.cocukEkle(bilesen(
        kit::BosDurum,
        kit::BosDurumProps{.baslik = "Bugün için zamanlı olay yok",
                           .alt = profilMenuAdi ? "Bu cihazın POS ayarındaki menü geçerli: " + *profilMenuAdi + "."
                                                : "Bu cihazın POS ayarına menü bağlı değil; sipariş ekranı ürün "
                                                  "gruplarından besleniyor."}));
  }
  for (const auto& b : bugun) {
    const bool aktif = b.durum == OlayDurumu::aktif;
    yururlukte = yururlukte || aktif;
    const std::string kenar = aktif ? std::string(r.yesil) : std::string(r.kenar);
    govde.cocukEkle(
        div(cls(aktif ? "olay-karti olay-karti-aktif" : "olay-karti"),
            style("border:1.5px solid " + kenar + ";border-radius:12px;padding:14px;background:" + std::string(r.kartGovde) +
                  ";display:flex;flex-direction:column;gap:6px;" +
                  (b.durum == OlayDurumu::bitti ? "opacity:0.55;" : "")),
            div(style("display:flex;justify-content:space-between;gap:8px;align-items:center;"),
                strong(b.olay->ad),
                bilesen(kit::Rozet, kit::RozetProps{.metin = std::string(data::menu::olayDurumEtiketi(b.durum)),
                                                    .ton = aktif ? kit::RozetTon::yesil : kit::RozetTon::notr})),
            div(style(k.soluk), kit::metinIkonu("SaatIkon", 14), data::menu::saatAraligiEtiketi(*b.olay)),
            div("Menü: " + menuAdi(b.olay->menuId).value_or("(menü silinmiş)")))
            .anahtar(b.olay->id));
  }
  std::string not_;
  if (yururlukte)
    not_ = "Yürürlükteki olay, bu POS ayarına bağlı cihazların sipariş menüsünü belirler.";
  else if (profilMenuAdi)
    not_ = "Şu an yürürlükte olay yok — POS ayarındaki menü geçerli: " + *profilMenuAdi + ".";
  else
    not_ = "Şu an yürürlükte olay yok — POS ayarındaki menü geçerli.";
  return div(cls("zamanli-olaylar-bugun"), attr("data-ekran", "zamanli-olaylar-bugun"), style(k.sayfa),
             h1(style(k.sayfaBaslik), "Bugünün zamanlı olayları"), std::move(govde),
             div(cls("olay-dipnot"), style(k.soluk + "margin-top:12px;"), not_));
}

}  // namespace
}  // namespace tabvela::screens::zamanli_olaylar

TABVELA_EKRAN("zamanli-olaylar", tabvela::screens::zamanli_olaylar::BugunkuOlaylarEkrani);
