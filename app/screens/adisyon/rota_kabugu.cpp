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

void tabvelaSatiriniAl(AcikTabvelaProps& p, const data::adisyon::Tab& t) {
  p.iskontoTip = t.iskontoTip;
  p.iskontoDeger = t.iskontoDeger.value_or(0);
  p.iskontoIndirimId = t.iskontoIndirimId;
  p.kisiSayisi = t.kisiSayisi.value_or(0);
  p.musteriAd = t.musteriAd;
  p.musteriTel = t.musteriTel;
  p.not_ = t.not_;
  p.tabProfilId = t.orderProfiliId;
  p.tabGrupId = t.grupId;
  if (p.tabGrupId) p.tabGrupMasaId = t.tableId;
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
