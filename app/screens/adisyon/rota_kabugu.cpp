#include "app/screens/adisyon/rota_kabugu.h"

#include "app/screens/cerceve/app_shell.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/stil.h"
#include "app/ui/tema/tema.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::adisyon {

using namespace ui;
using kit::Stil;

void tabvelaSatiriniAl(AcikTabvelaProps& p, const data::Satir& t) {
  p.iskontoTip = t.metin("iskonto_tip");
  p.iskontoDeger = t.sayi("iskonto_deger").value_or(0);
  p.iskontoIndirimId = t.metin("iskonto_indirim_id");
  p.kisiSayisi = t.sayi("kisi_sayisi").value_or(0);
  p.musteriAd = t.metin("musteri_ad");
  p.musteriTel = t.metin("musteri_tel");
  p.not_ = t.metin("not_");
  p.tabProfilId = t.metin("order_profili_id");
  p.tabGrupId = t.metin("grup_id");
  if (p.tabGrupId) p.tabGrupMasaId = t.metin("table_id");
}

Node IsletmeYukleniyor(Ctx& c) {
  const auto& r = tema::useRenkler(c);
  return div(attr("data-ekran", "adisyon-yukleniyor"), attr("role", "status"),
             style(Stil().ek("padding", 24).ek("color", r.metinSoluk).ek("text-align", "center")), "İşletme yükleniyor…");
}

Node TabvelaBulunamadi(Ctx& c, const BulunamadiProps& p) {
  const auto& r = tema::useRenkler(c);
  auto* yon = &useYonlendirici(c);
  Node n = div(attr("data-ekran", "adisyon-yok"),
               style(Stil().ek("padding", 24).ek("display", "flex").ek("flex-direction", "column").ek("gap", 12)
                         .ek("align-items", "center").ek("color", r.metin)),
               el("p", style(Stil().ek("margin", 0)), p.mesaj));
  if (!p.dugme.empty()) {
    const std::string hedef = p.hedef;
    n.cocukEkle(bilesen(kit::Buton, {.etiket = p.dugme, .onPress = [yon, hedef] { yon->replace(hedef); }}));
  }
  return n;
}

void useTabvelaUstBari(Ctx& c, const std::string& yedekRota) {
  auto* yon = &useYonlendirici(c);
  cerceve::useUstBarOzel(c, cerceve::UstBarOzel{.solEtiket = "Kapat",
                                                .baslik = "Tabvela",
                                                .onSol = [yon, yedekRota] {
                                                  if (yon->canGoBack()) yon->back();
                                                  else yon->replace(yedekRota);
                                                },
                                                .sagLink = std::nullopt});
}

}  // namespace tabvela::screens::adisyon
