// "/odemeler": today's closed bills from the backend as a sortable table;
// the tip cell corrects the tip (a local write), the other cells open the
// receipt actions.
#include "app/base/para.h"
#include "app/base/saat.h"
#include "app/base/tarih.h"
#include "app/data/yetki/yetki_kancalari.h"
#include "app/data/kanca/isletme.h"
#include "app/data/odeme/kapali_listeler.h"
#include "app/screens/baslangic/oturum.h"
#include "app/screens/cerceve/app_shell.h"
#include "app/screens/odeme/arama_alani.h"
#include "app/screens/odeme/bahsis_degistir.h"
#include "app/screens/odeme/fis_islemleri.h"
#include "app/screens/odeme/kapali_kancalari.h"
#include "app/screens/odeme/kapali_satirlari.h"
#include "app/screens/odeme/parcalar.h"
#include "app/screens/odeme/yontem_formu.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kit/stil.h"
#include "app/ui/tema/tema.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::odemeler {
namespace {

using namespace ui;
using base::formatKurus;
using kit::Stil;
using odeme::OdemeKolonu;

enum class Acik { yok, bahsis, islem };

Node OdemelerEkrani(Ctx& c) {
  const std::string isletme = data::useIsletmeId(c);
  const auto personel = baslangic::useAktifPersonel(c).personelUserId;
  const auto izin = data::yetki::usePermissions(c, personel);
  const int genislik = cerceve::useIcerikGenislik(c);
  const auto& r = tema::useRenkler(c);
  auto* yon = &useYonlendirici(c);
  auto arama = c.useState(std::string());
  auto siralama = c.useState(odeme::OdemeSiralamasi{});
  auto acik = c.useState(Acik::yok);
  auto seciliId = c.useState(std::string());
  const auto bugun = odeme::useBugunKapananlar(c, isletme, izin.hazir && izin.can("odeme_al"));
  const auto& liste = bugun.liste;

  auto ekran = [&](Node icerik) { return odeme::KapaliSayfa(r, "odemeler", "Ödemeler", std::move(icerik)); };
  if (!izin.hazir) return bilesen(kit::Yukleniyor);
  if (!izin.can("odeme_al")) return ekran(p("Bahşiş düzeltmek için tahsilat yetkisi gerekiyor."));

  const bool kendi = !izin.can("ciro_gor");
  std::vector<odeme::OdemeListeSatiri> satirlar;
  for (const auto& s : bugun.satirlar)
    if (odeme::aramaEslesir(*arama, {s.baslik, s.yontemMetni, s.acan, formatKurus(s.tab.odenen)})) satirlar.push_back(s);
  odeme::odemeleriSirala(satirlar, *siralama);

  const bool genis = genislik >= 700;
  std::vector<std::pair<OdemeKolonu, const char*>> kolonlar = {
      {OdemeKolonu::odenen, "Ödenen"}, {OdemeKolonu::bahsis, "Bahşiş"}, {OdemeKolonu::tabvela, "Tabvela"},
      {OdemeKolonu::saat, "Saat"}};
  if (genis) {
    kolonlar.push_back({OdemeKolonu::yontem, "Yöntem"});
    kolonlar.push_back({OdemeKolonu::personel, "Personel"});
  }
  const std::string sablon = genis ? "minmax(0,1fr) minmax(0,1fr) minmax(0,1.4fr) minmax(0,0.8fr) minmax(0,1.2fr) minmax(0,1.2fr)"
                                   : "minmax(0,1fr) minmax(0,1fr) minmax(0,1.4fr) minmax(0,0.8fr)";
  const Stil izgara = Stil().ek("display", "grid").ek("grid-template-columns", sablon).ek("gap", 6).ek("align-items", "center");
  const Stil hucre = Stil().ek("all", "unset").ek("box-sizing", "border-box").ek("min-width", "0").ek("cursor", "pointer")
                         .ek("padding", "8px 4px").ek("overflow-wrap", "anywhere").ek("color", r.metin)
                         .ek("display", "flex").ek("align-items", "center").ek("min-height", tema::DOKUNMA_MIN);

  Node tablo = div(cls("odemeler-tablosu"), style(Stil().ek("display", "flex").ek("flex-direction", "column")));
  Node baslik = div(cls("odemeler-baslik"), style(Stil(izgara).ek("border-bottom", kit::kenarlik(r.kenarGuclu))));
  for (const auto& [k, ad] : kolonlar)
    baslik.cocukEkle(button(type("button"), attr("data-kolon", ad),
                            onClick([siralama, k = k] { siralama.set(odeme::basligaDokun(*siralama, k)); }),
                            style(Stil(hucre).ek("font-weight", "700").ek("color", r.metinSoluk)),
                            std::string(ad) + " " + odeme::siraIsareti(*siralama, k)));
  tablo.cocukEkle(std::move(baslik));
  const bool islemYetkisi = izin.can("tabvela_geri_ac") || izin.can("iade") || izin.can("odeme_iptal");
  for (const auto& s : satirlar) {
    const auto& t = s.tab;
    const bool iade = t.iadeOf.has_value();
    const bool islemli = islemYetkisi && !iade;
    auto islemAc = [acik, seciliId, id = t.id, islemli] {
      if (!islemli) return;
      seciliId.set(id);
      acik.set(Acik::islem);
    };
    auto metinHucre = [&](const std::string& m, bool kirmizi = false) {
      return button(type("button"), onClick(islemAc), bayrak("disabled", !islemli),
                    style(Stil(hucre).ekIf(!islemli, "cursor", "default").ekIf(kirmizi, "color", r.kirmiziYazi)), m);
    };
    Node satir = div(cls("odemeler-satir"), attr("data-tab", t.id),
                     style(Stil(izgara).ek("border-bottom", kit::kenarlik(r.kenar))));
    satir.cocukEkle(metinHucre(formatKurus(t.odenen), iade));
    if (iade)
      satir.cocukEkle(div(bilesen(kit::Rozet, kit::RozetProps{.metin = "İade", .ton = kit::RozetTon::kirmizi})));
    else
      satir.cocukEkle(button(type("button"), attr("data-bahsis", t.id),
                             onClick([acik, seciliId, id = t.id] {
                               seciliId.set(id);
                               acik.set(Acik::bahsis);
                             }),
                             style(Stil(hucre).ek("text-decoration", "underline").ek("color", r.aksanYazi)),
                             formatKurus(t.bahsis)));
    satir.cocukEkle(metinHucre(s.baslik));
    satir.cocukEkle(metinHucre(base::saatEtiketi(t.kapandiAt.value_or(""))));
    if (genis) {
      satir.cocukEkle(metinHucre(s.yontemMetni.empty() ? "—" : s.yontemMetni));
      satir.cocukEkle(metinHucre(s.acan));
    }
    tablo.cocukEkle(std::move(satir).anahtar(t.id));
  }
  if (liste.hata && liste.satirlar.empty()) tablo.cocukEkle(p("Okunamadı: " + *liste.hata));
  else if (!liste.hazir && liste.satirlar.empty()) tablo.cocukEkle(p("Yükleniyor…"));
  else if (satirlar.empty()) {
    const bool aranan = !liste.satirlar.empty();
    tablo.cocukEkle(strong(style(Stil().ek("margin-top", 10)), aranan ? "Aramayla eşleşen hesap yok" : "Bugün kapanan hesap yok"));
    tablo.cocukEkle(small(style(Stil().ek("color", r.metinSoluk)),
                          aranan ? "Masa adı, personel, yöntem ya da tutarla arayabilirsin."
                                 : "Bir hesap kapandığında burada görünür ve bahşişi buradan düzeltilir."));
  }

  Node sheet = bos();
  const odeme::OdemeListeSatiri* secili = nullptr;
  for (const auto& s : satirlar)
    if (s.tab.id == *seciliId) secili = &s;
  auto kapat = [acik] { acik.set(Acik::yok); };
  if (secili && *acik == Acik::bahsis) {
    sheet = bilesen(odeme::BahsisDegistirSheet,
                    odeme::BahsisDegistirProps{.tabId = secili->tab.id, .businessId = isletme, .odenen = secili->tab.odenen,
                                               .yontemler = secili->tab.yontemler, .acanUser = secili->tab.acanUser,
                                               .userId = personel, .baslik = secili->baslik, .genis = genis,
                                               .onKapat = kapat});
  } else if (secili && *acik == Acik::islem) {
    sheet = bilesen(odeme::FisIslemleriSheet,
                    odeme::FisIslemleriProps{.tabId = secili->tab.id, .baslik = secili->baslik, .tableId = secili->tab.tableId,
                                             .kanal = secili->tab.tip.value_or(""), .odenen = secili->tab.odenen,
                                             .bugun = true, .genis = genis, .userId = personel, .businessId = isletme,
                                             .iadeYetkisi = izin.can("iade"), .geriAcYetkisi = izin.can("tabvela_geri_ac"),
                                             .yontemYetkisi = izin.can("odeme_iptal"),
                                             .onAc = [yon](const std::string& rota) { yon->push(rota); },
                                             .onKapat = kapat});
  }
  return ekran(parca(
      bilesen(odeme::AramaAlani, odeme::AramaAlaniProps{.deger = *arama, .ipucu = "Ödeme ara",
                                                        .onDegis = [arama](const std::string& s) { arama.set(s); }}),
      small(style(Stil().ek("color", r.metinSoluk)),
            kendi ? "Yalnız bugün kapanan KENDİ hesapların. Bahşiş aynı iş günü içinde düzeltilir."
                  : "Yalnız bugün kapanan hesaplar. Bahşiş aynı iş günü içinde düzeltilir; önceki günler için tabvelayı "
                    "Kapalı Tabvelalar’dan geri aç."),
      std::move(tablo), std::move(sheet)));
}

}  // namespace
}  // namespace tabvela::screens::odemeler

TABVELA_EKRAN("odemeler", tabvela::screens::odemeler::OdemelerEkrani);
