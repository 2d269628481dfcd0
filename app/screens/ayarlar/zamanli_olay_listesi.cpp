/*
 * Draws the timed events as a table and lets a row be opened or deleted. ZamanliOlayListesi copies
 * the events that pass the profile filter into a local vector, has aktifOlaySec pick the one in
 * force from that copy, and then builds one row per event. The row loop recognises the event in
 * force by its address, so the vector has to stay unchanged from the pick to the last row. A row
 * press goes to the editor's address, while the row menu calls olaySil, which asks first and
 * writes after.
 */
#include "app/screens/ayarlar/zamanli_olay_listesi.h"

#include "app/base/hata_kuyusu.h"
#include "app/data/menu/okumalar.h"
#include "app/data/menu/yazmalar.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kit/kart.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kkit/liste.h"
#include "app/ui/kkit/stil.h"
#include "app/ui/onay.h"
#include "app/ui/rota.h"
#include "app/ui/yonlendirici.h"
#include "app/ui/zaman_kancalari.h"

namespace tabvela::screens::ayarlar {

using namespace ui;
namespace kit = ui::kit;
namespace kkit = ui::kkit;
using data::menu::ZamanliOlay;

namespace {

// The id is copied because both callbacks run after this function has returned. A failed dialog
// and a "no" end the same way, without a message; only a failed delete is reported.
void olaySil(const ZamanliOlay& o) {
  const std::string id = o.id;
  onayla("Olayı sil", "\"" + o.ad + "\" silinsin mi? Menüler etkilenmez.", "Sil").sonra([id](const Soz<bool>& evet) {
    if (evet.hataliMi() || !evet.deger()) return;
    data::menu::deleteZamanliOlay(id).sonra([](const Soz<>& s) {
      if (s.hataliMi()) uyar("Hata", "Olay silinemedi.");
    });
  });
}

}  // namespace

Node ZamanliOlayListesi(Ctx& c, const ZamanliOlayListesiProps& p) {
  const auto olaylar = data::menu::useZamanliOlaylar(c);
  const auto menuler = data::menu::useMenuVerisi(c);
  const base::ZamanMs an = useDakikalikAn(c);
  const auto& k = kkit::useKStil(c);
  auto& nav = useYonlendirici(c);

  std::vector<ZamanliOlay> liste;
  for (const auto& o : olaylar.liste)
    if (!p.profil || data::menu::olayBuAyarda(o, *p.profil)) liste.push_back(o);
  // Picked from the filtered list, so an event of another profile can't take the badge here. The
  // result points into liste: adding to or sorting the vector below this line would break the
  // comparison in the loop.
  const ZamanliOlay* yururlukte = data::menu::aktifOlaySec(liste, an);

  // An event stores only its menu's id, so the name is looked up at each render. An id without a
  // match gets a text instead of a blank cell.
  auto menuAdi = [&](const std::string& id) -> std::string {
    for (const auto& m : menuler.menuler)
      if (m.id == id) return m.ad;
    return "(menü silinmiş)";
  };
  Node govde = bos();
  // Missing menus are reported before missing events, since an event can't be made without a menu.
  // The hazir flags hold both messages back until the data has arrived; until then the table head
  // shows.
  if (menuler.hazir && menuler.menuler.empty()) {
    govde = bilesen(kit::BosDurum, kit::BosDurumProps{.baslik = "Önce menü gerekiyor",
                                                      .alt = "Zamanlı olay bir menüyü işaret eder. Menü › Menü "
                                                             "Yönetimi'nden en az bir menü oluştur.",
                                                      .zeminsiz = true});
  } else if (olaylar.hazir && liste.empty()) {
    govde = bilesen(kit::BosDurum, kit::BosDurumProps{.baslik = "Henüz zamanlı olay yok",
                                                      .alt = "\"Olay ekle\" ile başla.",
                                                      .zeminsiz = true});
  } else {
    // The numbers are column widths and have to agree with the flex values of the cells below,
    // such as 1.5 for the menu and for the time.
    govde = parca(bilesen(kkit::KTabloBaslik,
                          kkit::KTabloBaslikProps{.kolonlar = {{"Olay", 2}, {"Menü", 1.5}, {"Başlangıç", 1}, {"Bitiş", 1},
                                                               {"Ne zaman", 1.5}},
                                                  .menuKolonu = true}));
    for (const auto& o : liste) {
      std::vector<Node> rozetler;
      // At most one badge, by rank: in force, then switched off, then finished today. An open
      // event that is still waiting gets none.
      if (&o == yururlukte)
        rozetler.push_back(bilesen(kit::Rozet, kit::RozetProps{.metin = "Şu an aktif", .ton = kit::RozetTon::yesil}));
      else if (!o.aktif)
        rozetler.push_back(bilesen(kit::Rozet, kit::RozetProps{.metin = "Kapalı", .ton = kit::RozetTon::sari}));
      else if (data::menu::olayDurumu(o, an) == data::menu::OlayDurumu::bitti)
        rozetler.push_back(bilesen(kit::Rozet, kit::RozetProps{.metin = "Bugün bitti"}));
      Node neZaman = div(cls("olay-ne-zaman"), style("flex:1.5;min-width:0;"),
                         div(style(k.hucre), data::menu::saatAraligiEtiketi(o)),
                         div(style(k.soluk + "font-size:12px;"), data::menu::gunSetiEtiketi(o)));
      // The delete action captures the whole event by value, as liste is gone by the time it is
      // pressed.
      Node hucreler =
          parca(bilesen(kkit::KAdHucresi, kkit::KAdHucresiProps{.ad = o.ad, .rozetler = std::move(rozetler)}),
                bilesen(kkit::KHucre, kkit::KHucreProps{.metin = menuAdi(o.menuId), .flex = 1.5}),
                bilesen(kkit::KHucre, kkit::KHucreProps{.metin = o.baslangicTarih}),
                bilesen(kkit::KHucre, kkit::KHucreProps{.metin = o.bitisTarih.value_or("—")}), std::move(neZaman),
                bilesen(kkit::KSatirMenu, kkit::KSatirMenuProps{.secenekler = {{"Sil", [o] { olaySil(o); }, true}}}));
      // The id is encoded so that it stays one path segment, whatever characters it holds.
      const std::string hedef = "/ayarlar/zamanli-olaylar/" + yuzdeKodla(o.id);
      govde.cocukEkle(bilesen(kkit::KSatir, kkit::KSatirProps{.onPress = [&nav, hedef] { nav.push(hedef); },
                                                              .pasif = !o.aktif,
                                                              .cocuk = std::move(hucreler)})
                          .anahtar(o.id));
    }
  }
  Node kap = div(cls("zamanli-olay-listesi"), std::move(govde));
  if (p.kartsiz) return kap;
  return bilesen(kit::Kart, kit::KartProps{.sifirPadding = true, .cocuk = std::move(kap)});
}

}  // namespace tabvela::screens::ayarlar
