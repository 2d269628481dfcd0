// "/fisler": today's closed bills from the backend with a preview of the
// chosen one's receipt, read from the local database, and its receipt
// actions.
#include "app/base/para.h"
#include "app/base/saat.h"
#include "app/base/tarih.h"
#include "app/data/adisyon/okumalar.h"
#include "app/data/yetki/yetki_kancalari.h"
#include "app/data/kanal.h"
#include "app/data/kanca/isletme.h"
#include "app/data/odeme/kapali_listeler.h"
#include "app/data/odeme/okumalar.h"
#include "app/screens/baslangic/oturum.h"
#include "app/screens/cerceve/app_shell.h"
#include "app/screens/odeme/arama_alani.h"
#include "app/screens/odeme/fis_islemleri.h"
#include "app/screens/odeme/kapali_kancalari.h"
#include "app/screens/odeme/kapali_satirlari.h"
#include "app/screens/odeme/odeme_hesabi.h"
#include "app/screens/odeme/parcalar.h"
#include "app/screens/odeme/yontem_formu.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kit/ikon.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kit/stil.h"
#include "app/ui/tema/tema.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::fisler {
namespace {

using namespace ui;
using base::formatKurus;
using kit::Stil;
using odeme::Satir;

struct OnizlemeProps {
  std::string tabId, isletmeAd, ustSatir, baslik;
  bool iade = false;
  bool operator==(const OnizlemeProps&) const = default;
};

Node FisOnizleme(Ctx& c, const OnizlemeProps& pr) {
  const auto& r = tema::useRenkler(c);
  const auto tab = data::adisyon::useTabSonucu(data::adisyon::useTab(c, pr.tabId).data);
  const auto kalemler = data::adisyon::useTabItems(c, pr.tabId);
  const auto odemeler = data::odeme::usePayments(c, pr.tabId);
  Node o = div(cls("fis-onizleme"), attr("data-fis", pr.tabId),
               style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 4)));
  if (!tab) {
    o.cocukEkle(p(style(Stil().ek("color", r.metinSoluk)), "Fiş yükleniyor…"));
    return o;
  }
  const auto on = odeme::fisOnizlemesi(kalemler.data);
  const int64_t toplam = base::netKurus(static_cast<double>(on.araToplam), tab->iskontoTip.value_or(""),
                                        static_cast<double>(tab->iskontoDeger.value_or(0)));
  o.cocukEkle(strong(style(Stil().ek("text-align", "center")), pr.isletmeAd));
  o.cocukEkle(small(style(Stil().ek("text-align", "center").ek("color", r.metinSoluk)), pr.ustSatir));
  o.cocukEkle(strong(pr.baslik));
  if (pr.iade)
    o.cocukEkle(small(style(Stil().ek("color", r.kirmiziYazi)), "İADE KAYDI — bu fiş bir satışın geri dönüşüdür"));
  for (const auto& s : on.satirlar) o.cocukEkle(Satir(r, s.metin, s.tutar ? formatKurus(*s.tutar) : "—"));
  o.cocukEkle(Satir(r, "Ara toplam", formatKurus(on.araToplam)));
  if (toplam < on.araToplam) o.cocukEkle(Satir(r, "İndirim", "−" + formatKurus(on.araToplam - toplam)));
  o.cocukEkle(Satir(r, "Toplam", formatKurus(toplam), true));
  for (const auto& a : odeme::alinanOdemeler(odemeler.data))
    if (!a.iptalEdildi) o.cocukEkle(Satir(r, odeme::yontemAdi(a.yontem), formatKurus(a.tutar)));
  o.cocukEkle(small(style(Stil().ek("color", r.metinSoluk)), "Mali fiş değildir — mali fiş ÖKC cihazından kesilir."));
  return o;
}

Node FislerEkrani(Ctx& c) {
  const std::string isletme = data::useIsletmeId(c);
  const auto& aktif = data::useAktifIsletme(c);
  const auto personel = baslangic::useAktifPersonel(c).personelUserId;
  const auto izin = data::yetki::usePermissions(c, personel);
  const int genislik = cerceve::useIcerikGenislik(c);
  const auto& r = tema::useRenkler(c);
  auto* yon = &useYonlendirici(c);
  auto arama = c.useState(std::string());
  auto seciliId = c.useState(std::string());
  auto sheetAcik = c.useState(false);
  const auto bugun = odeme::useBugunKapananlar(c, isletme, izin.hazir && izin.can("odeme_al"));
  const auto& liste = bugun.liste;

  auto ekran = [&](Node icerik) { return odeme::KapaliSayfa(r, "fisler", "Fişler", std::move(icerik)); };
  if (!izin.hazir) return bilesen(kit::Yukleniyor);
  if (!izin.can("odeme_al")) return ekran(p("Fişleri görmek için tahsilat yetkisi gerekiyor."));

  const bool kendi = !izin.can("ciro_gor");
  std::vector<odeme::OdemeListeSatiri> satirlar;
  for (const auto& s : bugun.satirlar)
    if (odeme::aramaEslesir(*arama, {s.baslik, s.acan, formatKurus(s.tab.odenen)})) satirlar.push_back(s);
  const odeme::OdemeListeSatiri* secili = satirlar.empty() ? nullptr : &satirlar.front();
  for (const auto& s : satirlar)
    if (s.tab.id == *seciliId) secili = &s;

  Node liste_ = div(cls("fis-listesi"), style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 6)
                                                  .ek("min-width", "0")));
  liste_.cocukEkle(bilesen(odeme::AramaAlani, odeme::AramaAlaniProps{.deger = *arama,
                                                                     .ipucu = "Masa adı, personel ya da tutar ile ara",
                                                                     .onDegis = [arama](const std::string& s) { arama.set(s); }}));
  liste_.cocukEkle(small(style(Stil().ek("color", r.metinSoluk)),
                         std::to_string(satirlar.size()) +
                             (kendi ? " fiş · yalnız bugün kapanan KENDİ fişlerin. Önceki günler için Kapalı Tabvelalar."
                                    : " fiş · yalnız bugün kapananlar. Önceki günler için Kapalı Tabvelalar.")));
  if (liste.hata && liste.satirlar.empty()) liste_.cocukEkle(p("Okunamadı: " + *liste.hata));
  else if (!liste.hazir && liste.satirlar.empty()) liste_.cocukEkle(p("Yükleniyor…"));
  else if (satirlar.empty()) {
    const bool aranan = !liste.satirlar.empty();
    liste_.cocukEkle(strong(aranan ? "Aramayla eşleşen fiş yok" : "Bugün kapanan fiş yok"));
    liste_.cocukEkle(small(style(Stil().ek("color", r.metinSoluk)),
                           aranan ? "Masa adı, personel ya da tutarla arayabilirsin."
                                  : "Bir hesap kapandığında fişi burada görünür."));
  }
  for (const auto& s : satirlar) {
    const auto& t = s.tab;
    const bool iade = t.iadeOf.has_value();
    const bool paket = t.tip && data::teslimatEkseni(*t.tip);
    const std::string y = "," + t.yontemler + ",";
    const char* odemeIkonu = y.find(",kart,") != std::string::npos    ? "KartIkon"
                             : y.find(",nakit,") != std::string::npos ? "NakitIkon"
                                                                      : "KasaIkon";
    const bool sec = secili && secili->tab.id == t.id;
    liste_.cocukEkle(
        button(type("button"), attr("data-fis-satir", t.id), onClick([seciliId, id = t.id] { seciliId.set(id); }),
               style(Stil().ek("all", "unset").ek("box-sizing", "border-box").ek("width", "100%").ek("cursor", "pointer")
                         .ek("display", "flex").ek("align-items", "center").ek("gap", 10).ek("padding", "8px 10px")
                         .ek("border-radius", 10).ek("border", kit::kenarlik(sec ? r.aksan : r.kenar, sec ? 2 : 1))
                         .ek("background", r.yuzey).ek("color", r.metin)),
               kit::ikon(paket ? "PaketIkon" : "MasaIkon", r.metinSoluk, 20),
               span(style(Stil().ek("flex", "1").ek("min-width", "0").ek("display", "flex").ek("flex-direction", "column")),
                    span(style(Stil().ek("display", "flex").ek("gap", 6).ek("align-items", "center").ek("flex-wrap", "wrap")),
                         strong(style(Stil().ek("overflow-wrap", "anywhere")), s.baslik),
                         small(style(Stil().ek("color", r.metinSoluk)), base::saatEtiketi(t.kapandiAt.value_or(""))),
                         iade ? bilesen(kit::Rozet, kit::RozetProps{.metin = "İade", .ton = kit::RozetTon::kirmizi}) : bos()),
                    small(style(Stil().ek("color", r.metinSoluk).ek("overflow-wrap", "anywhere")), s.acan)),
               iade ? bos() : kit::ikon(odemeIkonu, r.metinSoluk, 18),
               strong(style(Stil().ek("white-space", "nowrap").ekIf(iade, "color", r.kirmiziYazi)), formatKurus(t.odenen)))
            .anahtar(t.id));
  }

  Node onizleme = bos();
  Node sheet = bos();
  if (secili) {
    const auto& t = secili->tab;
    const bool iade = t.iadeOf.has_value();
    std::string ust = secili->acan;
    if (t.kapandiAt) ust += " · " + base::saatEtiketi(*t.kapandiAt);
    onizleme = odeme::Kutu(
        r, parca(bilesen(FisOnizleme, OnizlemeProps{t.id, aktif.isletmeAd, ust, secili->baslik, iade}).anahtar(t.id),
                 bilesen(kit::Buton, kit::ButonProps{.etiket = iade ? "İade kaydı — işlem yapılamaz" : "Fiş işlemleri",
                                                    .onPress = [sheetAcik] { sheetAcik.set(true); },
                                                    .tamGenislik = true, .disabled = iade})),
        "fis-onizleme-kutusu");
    if (*sheetAcik && !iade) {
      sheet = bilesen(odeme::FisIslemleriSheet,
                      odeme::FisIslemleriProps{.tabId = t.id, .baslik = secili->baslik, .tableId = t.tableId,
                                               .kanal = t.tip.value_or(""), .odenen = t.odenen, .bugun = true,
                                               .genis = genislik >= 700, .userId = personel, .businessId = isletme,
                                               .iadeYetkisi = izin.can("iade"),
                                               .geriAcYetkisi = izin.can("tabvela_geri_ac"),
                                               .yontemYetkisi = izin.can("odeme_iptal"),
                                               .onAc = [yon](const std::string& rota) { yon->push(rota); },
                                               .onKapat = [sheetAcik] { sheetAcik.set(false); }});
    }
  }
  const bool yanYana = genislik >= 860;
  return ekran(parca(div(cls("fisler-govde"),
                         style(Stil().ek("display", "grid").ek("gap", 12)
                                   .ek("grid-template-columns", yanYana ? "minmax(0,1fr) minmax(0,1fr)" : "minmax(0,1fr)")),
                         std::move(liste_), std::move(onizleme)),
                     std::move(sheet)));
}

}  // namespace
}  // namespace tabvela::screens::fisler

TABVELA_EKRAN("fisler", tabvela::screens::fisler::FislerEkrani);
