// "/kasa-hareketleri": the last 30 days of cash put into and taken out of
// every drawer, read from the backend; a cash-out not yet booked as an
// expense leads to the expense form.

#include "app/base/para.h"
#include "app/base/saat.h"
#include "app/base/tarih.h"
#include "app/data/yetki/yetki_kancalari.h"
#include "app/data/kanca/isletme.h"
#include "app/data/kasa/kapanis.h"
#include "app/screens/baslangic/oturum.h"
#include "app/screens/cerceve/app_shell.h"
#include "app/screens/kasa/kasa_metinleri.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/gorunurluk.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kkit/liste.h"
#include "app/ui/kkit/sayfalama.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::kasa {
namespace {

using namespace ui;
using base::formatKurus;

// Draws the screen in one pass: hooks first, then the permission gate, then one row for each
// movement on the current page. The hooks all stand above the early returns, so each render calls
// the same ones in the same order; a new hook belongs up there too.
Node KasaHareketleriEkrani(Ctx& c) {
  const std::string isletme = data::useIsletmeId(c);
  const auto personel = baslangic::useAktifPersonel(c).personelUserId;
  const auto izin = data::yetki::usePermissions(c, personel);
  const auto bo = data::yetki::useBoPermissions(c, personel);
  const int genislik = cerceve::useIcerikGenislik(c);
  auto& nav = useYonlendirici(c);
  // Read on mount and again whenever the screen regains focus.
  auto odak = c.useState(0);
  useGorunurAralik(c, 3'600'000, [odak] { odak.set(*odak + 1); });
  // The value of odak means nothing by itself. It is passed in so that a raised count makes the
  // hook read the movements again.
  const auto s = data::kasa::useSonOtuzGunHareketleri(c, *odak);
  // Paging works on positions, not on records: siralar holds 0 to n-1 and the page slice picks
  // some of them, so the row loop can index s.data directly. With 3 movements the list is 0, 1, 2;
  // with none it is empty and the loop draws nothing.
  std::vector<size_t> siralar(s.data.size());
  for (size_t i = 0; i < siralar.size(); ++i) siralar[i] = i;
  const auto sayfa = kkit::useKSayfalama(c, siralar);

  // Both permission sets have to arrive before the test below, or a user who holds the right could
  // be shown the refusal while they load.
  if (!izin.hazir || !bo.hazir) return bilesen(kit::Yukleniyor);
  // One of the two rights is enough; the refusal appears only when both are missing.
  if (!izin.can("ciro_gor") && !bo.canBo("satis_rapor"))
    return bilesen(kit::YetkiYok, kit::YetkiYokProps{.mesaj = "Kasa hareketlerini görme yetkiniz yok."});

  const bool genis = genislik >= 700;
  // The row loop adds its cells in this same order and under the same genis test, so a column
  // added or moved here has to change there as well. Narrow widths drop Sebep, Yapan and Gider.
  std::vector<std::pair<std::string, double>> kolonlar =
      genis ? std::vector<std::pair<std::string, double>>{{"Hareket", 2}, {"Sebep", 2}, {"Yapan", 1}, {"Tarih", 1.5},
                                                          {"Gider", 1}, {"Tutar", 1}}
            : std::vector<std::pair<std::string, double>>{{"Hareket", 2}, {"Tarih", 1.5}, {"Tutar", 1}};
  Node satirlar = div(cls("kasa-hareketleri-satirlari"));
  // All three messages need an empty list. When rows are already held, a failed or running reload
  // leaves them on screen instead.
  if (s.error && s.data.empty()) {
    satirlar.cocukEkle(bilesen(kkit::KBosSatir, kkit::KBosSatirProps{.metin = "Okunamadı: " + *s.error}));
  } else if (s.isLoading && s.data.empty()) {
    satirlar.cocukEkle(bilesen(kkit::KBosSatir, kkit::KBosSatirProps{.metin = "Yükleniyor…"}));
  } else if (s.data.empty()) {
    satirlar.cocukEkle(bilesen(kkit::KBosSatir, kkit::KBosSatirProps{.metin = "Son 30 günde kasa hareketi yok."}));
  }
  for (const size_t i : sayfa.dilim) {
    const auto& h = s.data[i];
    const std::string id = h.metin("id").value_or(""), tip = h.metin("tip").value_or("");
    // The two sides of a cancellation: iptal_of marks the row that cancels another, iptal_edildi
    // the row that was cancelled.
    const bool iptalSatiri = h.metin("iptal_of").has_value(), iptalEdildi = h.sayi("iptal_edildi").value_or(0) == 1;
    const bool gider = h.sayi("gider").value_or(0) == 1;
    const auto g = hareketGorunumu(tip, iptalSatiri, h.metin("sebep_kod").value_or(""), h.metin("aciklama"));
    std::string sebep = g.sebep;
    if (iptalSatiri && h.metin("iptal_sebep")) sebep += " · iptal: " + *h.metin("iptal_sebep");
    // Only a cash-out that neither cancels nor was cancelled can become an expense. The link look,
    // the Gider cell and the press handler all depend on this flag, so they stay in step.
    const bool cikis = tip == "cikar" && !iptalSatiri && !iptalEdildi;
    std::vector<Node> rozetler;
    if (iptalEdildi) rozetler.push_back(bilesen(kit::Rozet, kit::RozetProps{.metin = "İptal edildi"}));
    Node hucreler = parca(bilesen(kkit::KAdHucresi, kkit::KAdHucresiProps{.ad = g.baslik, .rozetler = std::move(rozetler),
                                                                           .link = cikis && !gider}));
    if (genis) {
      hucreler.cocukEkle(bilesen(kkit::KHucre, kkit::KHucreProps{.metin = sebep, .flex = 2}));
      hucreler.cocukEkle(bilesen(kkit::KHucre, kkit::KHucreProps{.metin = h.metin("yapan_ad").value_or("—")}));
    }
    hucreler.cocukEkle(bilesen(kkit::KHucre, kkit::KHucreProps{.metin = base::tarihSaatTam(h.metin("created_at").value_or("")),
                                                               .flex = 1.5}));
    if (genis)
      hucreler.cocukEkle(bilesen(kkit::KHucre, kkit::KHucreProps{.metin = !cikis ? "—" : gider ? "İşlendi" : "İşlenmedi",
                                                                 .ton = cikis && !gider ? "uyari" : ""}));
    // The sign comes from g.arti, not from the amount: a cancelling row of type cikar shows "+",
    // because that cash counts as back in the drawer.
    hucreler.cocukEkle(bilesen(kkit::KHucre, kkit::KHucreProps{
                                                 .metin = (g.arti ? "+" : "−") + formatKurus(h.sayi("tutar").value_or(0)),
                                                 .hiza = "sag"}));
    // Stays empty when there is no expense left to book. The handler keeps its own copy of id,
    // since it runs after this loop turn has ended.
    ui::Islev<void()> bas_;
    if (cikis && !gider) bas_ = [&nav, id] { nav.push("/gider/yeni?kasaHareket=" + id); };
    satirlar.cocukEkle(bilesen(kkit::KSatir, kkit::KSatirProps{.onPress = bas_, .pasif = iptalEdildi,
                                                                .cocuk = std::move(hucreler)})
                           .anahtar(id));
  }
  Node sayfalama = bilesen(kkit::KSayfalama, kkit::KSayfalamaProps{.toplam = sayfa.toplam, .sayfa = sayfa.sayfa,
                                                                   .onSayfa = sayfa.setSayfa});
  return div(attr("data-ekran", "kasa-hareketleri"),
             bilesen(kkit::KListeSayfa,
                     kkit::KListeSayfaProps{
                         .baslik = "Kasa Hareketleri",
                         .altBaslik = "Son 30 günde kasaya eklenen ve kasadan çıkarılan nakit. Gidere işlenmemiş çıkışa "
                                      "dokunup gidere dönüştür.",
                         .cocuk = parca(bilesen(kkit::KTabloBaslik, kkit::KTabloBaslikProps{
                                                                        .kolonlar = kolonlar, .hizalar = {{"Tutar", "sag"}}}),
                                        std::move(satirlar), std::move(sayfalama))}));
}

}  // namespace
}  // namespace tabvela::screens::kasa

// The screen function has internal linkage, so it is registered here, in the same source file.
TABVELA_EKRAN("kasa-hareketleri", tabvela::screens::kasa::KasaHareketleriEkrani);
