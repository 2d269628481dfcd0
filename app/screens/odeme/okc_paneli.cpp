/*
 * Shows the panel a cashier sees while a bill is being paid on the fiscal register, and runs the
 * actions offered there. Each render derives one state, pd, from the documents, their events and
 * the bill's sums, and sets it against payments taken outside the register. Cards, texts and
 * buttons follow from those two. Two effects send and query silently, once each, while the buttons
 * run the same operations with a busy flag and error dialogs. The hand sale, for when the register
 * can't be reached, opens in a sheet beside the panel.
 */
#include "app/screens/odeme/okc_paneli.h"

#include <exception>

#include "app/base/hata_kuyusu.h"
#include "app/base/mali/panel.h"
#include "app/base/para.h"
#include "app/base/tarih.h"
#include "app/data/odeme/mali_islemleri.h"
#include "app/data/odeme/odeme_islemleri.h"
#include "app/data/odeme/okc_istemci.h"
#include "app/data/odeme/mali_kancalari.h"
#include "app/screens/odeme/parcalar.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/modal_sheet.h"
#include "app/ui/kit/stil.h"
#include "app/ui/onay.h"
#include "app/ui/tema/tema.h"

namespace tabvela::screens::odeme {

using namespace ui;
using base::formatKurus;
using kit::Stil;

// Joins the payments as method and amount, so 5000 in cash and 2500 by card give "nakit 50,00 ₺,
// kart 25,00 ₺". An empty list gives an empty string, and a missing amount counts as 0.
std::string belgesizListe(const data::Satirlar& odemeler) {
  std::string s;
  for (const auto& o : odemeler) {
    const std::string y = o.metin("yontem").value_or("");
    s += (s.empty() ? "" : ", ") + (y == "nakit" ? std::string("nakit") : y == "kart" ? std::string("kart") : y) + " " +
         formatKurus(o.sayi("tutar").value_or(0));
  }
  return s;
}

namespace {

std::string kucukHarf(std::string s) {
  // Only the ASCII letters and the Turkish capitals the method names use.
  std::string o;
  // The Turkish capitals take two bytes in UTF-8, so their branches advance i once more. Without
  // that the second byte would be copied as a stray character. Bytes that match no branch pass
  // through unchanged.
  for (size_t i = 0; i < s.size(); ++i) {
    const unsigned char ch = static_cast<unsigned char>(s[i]);
    if (ch >= 'A' && ch <= 'Z' && ch != 'I') o += static_cast<char>(ch + 32);
    else if (ch == 'I') o += "ı";
    else if (s.compare(i, 2, "İ") == 0) o += "i", ++i;
    else if (s.compare(i, 2, "Ö") == 0) o += "ö", ++i;
    else if (s.compare(i, 2, "Ü") == 0) o += "ü", ++i;
    else if (s.compare(i, 2, "Ç") == 0) o += "ç", ++i;
    else if (s.compare(i, 2, "Ş") == 0) o += "ş", ++i;
    else if (s.compare(i, 2, "Ğ") == 0) o += "ğ", ++i;
    else o += s[i];
  }
  return o;
}

// Does nothing on success, so it can be handed the result as it is. ek is the advice shown below
// the error.
void gonderHatasi(const Soz<>& s, const char* ek) {
  if (s.hataliMi()) uyar("ÖKC'ye gönderilemedi", hamHataCevir(base::hataMetni(s.hata())) + "\n\n" + ek);
}

}  // namespace

// The hooks are called outside any branch, so their order stays the same from render to render.
// Keep new ones above the conditional parts.
Node OkcOdemePaneli(Ctx& c, const OkcOdemePaneliProps& p) {
  const auto& r = tema::useRenkler(c);
  const auto mb = data::odeme::useMaliBelgeler(c, p.tabId);
  const auto belgesiz = data::odeme::useBelgesizOdemeler(c, p.tabId);
  auto gonderiliyor = c.useState(false);
  // Shared by the plain query and by marking a payment as failed, so the two can't run at the same
  // time.
  auto sorgulaniyor = c.useState(false);
  auto geriCekiliyor = c.useState(false);
  auto elleAcik = c.useState(false);
  auto elleYontem = c.useState<std::string>(std::string());
  // Refs rather than state: the marks survive a new render without causing one, which limits each
  // silent call to one per mounted panel.
  auto& sessizGonderildi = c.useRef(false);
  auto& sessizSoruldu = c.useRef(false);

  const auto belgeler = data::odeme::maliBelgeListesi(mb.belgeler);
  const auto olaylar = data::odeme::maliOlayListesi(mb.olaylar);
  const auto pd = mali::odemePaneliDurumu(belgeler, olaylar, data::odeme::maliSurumListesi(mb.surumler), p.net, p.odenen,
                                          p.kalemPlani);
  // Sums the payments that have no register document behind them. A single payment that is not
  // cash, or has no method, clears hepsiNakit, because only an all-cash set may be taken back
  // here.
  int64_t disari = 0;
  bool hepsiNakit = true;
  for (const auto& o : belgesiz.data) {
    disari += o.sayi("tutar").value_or(0);
    if (o.metin("yontem").value_or("") != "nakit") hepsiNakit = false;
  }
  const bool bitti = pd.bitti();
  // Until both queries are in, empty lists would look like a bill with nothing sent and nothing
  // paid, and the silent send would start too early.
  const bool yuklendi = !mb.isLoading && !belgesiz.isLoading;
  // Copied because the callbacks below can run after this call has returned, when the reference p
  // may no longer be valid.
  const std::string tabId = p.tabId;

  // One silent send when nothing was sent yet, one silent query of an open
  // or locked basket; the send's plan is on the bill either way.
  c.useEffect(
      [&sessizGonderildi, tabId, yap = yuklendi && !pd.belge && !pd.durum && pd.beklenen > 0 && disari == 0] {
        if (!yap || sessizGonderildi.current) return;
        // Marked before the call, so a failed silent send is not repeated by later renders. Its
        // result is dropped without a dialog, and a further try is left to the buttons.
        sessizGonderildi.current = true;
        data::odeme::okcSimdiGonder(tabId).sonra([](const Soz<>&) {});
      },
      yuklendi && !pd.belge && !pd.durum && pd.beklenen > 0 && disari == 0);
  // Only an open or locked basket can still change on the device, so other states are not asked
  // about. The tests on pd.belge and pd.durum come first because the rest reads through them.
  const bool sorulmali = yuklendi && pd.belge && pd.durum && (pd.durum->durum == "acik" || pd.durum->kilitli);
  c.useEffect(
      [&sessizSoruldu, tabId, sorulmali] {
        if (!sorulmali || sessizSoruldu.current) return;
        sessizSoruldu.current = true;
        data::odeme::okcCihazSorgula(tabId).sonra([](const Soz<data::odeme::OkcSorguSonucu>& s) {
          // The cashier did not ask for this query, so its error goes to the error sink and not
          // into a dialog.
          if (s.hataliMi()) base::yut("okc")(s.hata());
        });
      },
      sorulmali);

  // The send behind the button. Unlike the silent one it can be repeated, and it reports its
  // failure.
  auto gonder = [tabId, gonderiliyor] {
    if (*gonderiliyor) return;
    gonderiliyor.set(true);
    data::odeme::okcSimdiGonder(tabId).sonra([gonderiliyor](const Soz<>& s) {
      // Cleared before the error is shown, so the button works again whether the send succeeded or
      // not.
      gonderiliyor.set(false);
      gonderHatasi(s, "İnternet yoksa \"ÖKC'de elle sattım\" yolunu kullanın.");
    });
  };
  // Asks the device about the basket. With kilitAc set, the same call also asks for an unfinished
  // payment to be marked as failed, and the error title changes to match.
  auto sorgula = [tabId, sorgulaniyor](bool kilitAc) {
    if (*sorgulaniyor) return;
    sorgulaniyor.set(true);
    data::odeme::okcCihazSorgula(tabId, kilitAc).sonra([sorgulaniyor, kilitAc](const Soz<data::odeme::OkcSorguSonucu>& s) {
      sorgulaniyor.set(false);
      if (s.hataliMi())
        return uyar(kilitAc ? "Başarısız işaretlenemedi" : "Sorgulanamadı",
                    hamHataCevir(base::hataMetni(s.hata())) +
                        "\n\nCihaza ulaşılamıyorsa ve ödeme cihazda alındıysa \"ÖKC'de elle sattım\" yolunu kullanın.");
      // Read only here, after the error path has returned.
      const auto& v = s.deger();
      // The marked case must stand before the plain "acik" one, which would otherwise catch it and
      // say only that nothing was paid. Results other than "acik" and "kilitli" open no dialog.
      if (v.sonuc == "acik" && v.basarisizIsaretlendi)
        uyar("Başarısız işaretlendi", "Cihazdaki yarım işlem kaldırıldı. Sepet cihazda yeniden ödenebilir ya da geri çekilebilir.");
      else if (v.sonuc == "acik")
        uyar("Ödeme alınmamış", "Cihazda bu sepet için ödeme yok; sepet cihazda bekliyor.");
      else if (v.sonuc == "kilitli")
        uyar("Cihazda ödeme sürüyor",
             "Ödeme bitince bu ekran kendiliğinden kapanır. Ödeme yarıda kaldıysa \"Başarısız işaretle\" ile kilidi kaldırın.");
    });
  };
  // Unlocking goes through sorgula, so the busy flag and the result dialogs are the same as for a
  // plain query.
  auto basarisiz = [sorgula] {
    onayla("Ödeme başarısız işaretlensin mi?",
           "Cihazda ödeme ALINMADIYSA kullanın. Önce cihaza sorulur: ödeme alınmışsa hesaba işlenir; alınmamışsa cihazdaki "
           "yarım işlem kaldırılır, sepet yeniden ödenebilir ya da geri çekilebilir.",
           "Başarısız işaretle")
        .sonra([sorgula](const Soz<bool>& s) {
          // A dialog that fails counts as a refusal, so nothing is unlocked without a clear yes.
          if (!s.hataliMi() && s.deger()) sorgula(true);
        });
  };
  // Hands the withdrawal to the owner's callback and does nothing if there is none. The callback
  // runs synchronously, and its exceptions are caught here so that the busy flag is cleared on
  // both paths.
  auto geriCek = [onGeriCek = p.onGeriCek, geriCekiliyor] {
    if (*geriCekiliyor || !onGeriCek) return;
    geriCekiliyor.set(true);
    try {
      onGeriCek();
    } catch (const std::exception& e) {
      uyar("Geri çekilemedi", e.what());
    }
    geriCekiliyor.set(false);
  };

  Node govde = div(cls("okc-paneli"), attr("data-okc-ton", pd.ton),
                   style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 10).ek("color", r.metin)));

  // While outside payments stand on an unfinished bill, this card takes the place of the waiting
  // card, so the cashier is not told to collect the full sum a second time.
  const bool disariGoster = disari > 0 && !bitti;
  if (disariGoster) {
    Node kart = div(cls("okc-disari"), attr("data-okc", "disari"), h3(style(Stil().ek("margin", "0").ek("color", r.sariYazi)), "ÖKC dışında alınmış ödeme var"),
                    ui::p(style(Stil().ek("margin", "0")),
                      "Bu tabvelada ÖKC'ye bağlı olmayan " + formatKurus(disari) + " tahsilat var (" +
                          belgesizListe(belgesiz.data) +
                          "). ÖKC'deki sepet durduruldu; aynı para cihazda ikinci kez istenmesin."));
    if (hepsiNakit && p.odemeIptal) {
      // The list and the sum are captured by value, so the payments voided are the ones named in
      // the question, even if the data changes while the dialog is open.
      auto geriAl = [odemeler = belgesiz.data, disari, businessId = p.businessId, userId = p.userId, tabId] {
        onayla("Ödemeyi geri al",
               "ÖKC dışında alınan " + formatKurus(disari) +
                   " nakit geri alınsın mı? Parayı müşteriye iade edin ya da kasada tutun; tamamı ÖKC'de tek fişle tahsil "
                   "edilir.",
               "Geri al")
            .sonra([odemeler, businessId, userId, tabId](const Soz<bool>& s) {
              if (s.hataliMi() || !s.deger()) return;
              try {
                for (const auto& o : odemeler)
                  data::odeme::voidPayment({o.metin("id").value_or(""), o.sayi("tutar").value_or(0), o.metin("yontem").value_or("")},
                                    {businessId, userId, tabId,
                                     std::string("ÖKC dışında alınmıştı — tamamı ÖKC'de tahsil edilecek")});
              } catch (const std::exception& e) {
                // Returns before the send, so the full amount is not sent to the register after a
                // void has failed.
                return uyar("Geri alınamadı", e.what());
              }
              // Runs after the loop because the basket should cover the whole bill, which holds
              // only once the outside payments are gone.
              data::odeme::okcSimdiGonder(tabId).sonra([](const Soz<>&) {});
            });
      };
      kart.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "Ödemeyi geri al · tamamını ÖKC'de tahsil et",
                                                        .onPress = geriAl, .tamGenislik = true}));
    } else if (hepsiNakit) {
      // All cash, but without the right to void payments: the card explains this instead of
      // offering the button.
      kart.cocukEkle(small("Ödemeyi geri almak için \"Ödeme iptal\" yetkisi gerekir."));
    } else {
      // One card payment is enough to land here. Cash of 5000 with 2500 by card can't be taken
      // back, not even the cash part.
      kart.cocukEkle(small("Kartla alınmış ödeme geri alınamaz. Kalanı ve önceki tahsilatı ÖKC'de elle fişleyip \"ÖKC'de elle "
                           "sattım\" ile kapatın; fiş numaralarını Mali Fişler'den eşleyin. Mali müşavire danışın."));
    }
    govde.cocukEkle(Kutu(r, std::move(kart)));
  } else {
    // In the "hazir" state the title and text are replaced by wording that fits the plan. Other
    // states keep what pd supplies.
    const bool hazir = pd.ton == "hazir";
    const std::string_view renk = pd.ton == "hata" ? r.kirmizi : pd.ton == "uyari" ? r.sariYazi : r.metin;
    std::string metin = pd.metin;
    if (hazir) {
      // The row plan is tested first because it ends differently: after its receipt the cashier
      // returns to the payment screen for the remaining rows, while in the other two cases the
      // screen closes.
      if (p.kalemPlani)
        metin = "Seçili kalemler" +
                (p.planOdemeAdi ? " " + kucukHarf(*p.planOdemeAdi) + " ödemesi olarak" : std::string()) +
                " cihaza gönderildi. Fiş kesilince kalanlar için ödeme ekranına dönülür.";
      else if (p.planOdemeAdi)
        metin = *p.planOdemeAdi + " ödemesi olarak cihaza gönderildi. Fiş kesilince bu ekran kendiliğinden kapanır.";
      else
        metin = "Nakit, kart ve bölünmüş ödeme cihazda. Fiş kesilince bu ekran kendiliğinden kapanır.";
    }
    Node kart = div(cls("okc-bekleme"), attr("data-okc", "bekleme"),
                    style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 8).ek("align-items", "center")
                              .ek("text-align", "center")));
    // The spinner means something is still expected, so it is left out once the bill is finished
    // or in error.
    if (!bitti && pd.ton != "hata")
      kart.cocukEkle(div(cls("kit-donen"), style(Stil().ek("width", 28).ek("height", 28).ek("border-radius", "50%")
                                                      .ek("border", kit::kenarlik(r.kenar, 3)).ek("border-top-color", r.aksan))));
    kart.cocukEkle(h3(attr("data-okc-baslik", ""), style(Stil().ek("margin", "0").ek("color", renk)),
                      hazir ? std::string("Ödemeyi ÖKC cihazında alın") : pd.baslik));
    kart.cocukEkle(strong(attr("data-okc-tutar", ""), style(Stil().ek("font-size", 28)), formatKurus(pd.beklenen)));
    kart.cocukEkle(ui::p(style(Stil().ek("margin", "0").ek("color", r.metinAcik)), metin));
    // When the basket on the device is out of date, the sum last sent is shown as well, since it
    // can differ from the expected amount above it.
    if (pd.gonderildi)
      kart.cocukEkle(pd.guncel ? small(attr("data-okc-sepet", "guncel"), "Sepet cihazda")
                               : small(attr("data-okc-sepet", "eski"), style(Stil().ek("color", r.sariYazi)),
                                       "Cihazdaki sepet " + formatKurus(pd.sonToplam) + " · güncel değil"));
    if (pd.sanal) kart.cocukEkle(small(style(Stil().ek("color", r.metinSoluk)), "Sanal ÖKC"));
    govde.cocukEkle(Kutu(r, std::move(kart)));
  }

  // Actions.
  if (!bitti) {
    Node eylem = div(style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 8)));
    // pd.durum can be empty, so it is tested before its lock is read. No state counts as not
    // locked.
    const bool kilitli = pd.durum && pd.durum->kilitli;
    // When locked, the button stays in place but disabled, and its label gives the reason. The
    // lock wins over the busy label.
    eylem.cocukEkle(bilesen(kit::Buton, kit::ButonProps{
                                            .etiket = kilitli ? "Cihazda ödeme başladı — geri çekilemez"
                                                      : *geriCekiliyor ? "Geri çekiliyor…"
                                                                       : "ÖKC'den geri çek",
                                            .onPress = geriCek, .tur = kit::ButonTur::ikincil, .tamGenislik = true,
                                            .disabled = kilitli || *geriCekiliyor}));
    if (kilitli) {
      eylem.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = *sorgulaniyor ? "Sorgulanıyor…" : "Cihazdan sorgula",
                                                          .onPress = [sorgula] { sorgula(false); },
                                                          .tur = kit::ButonTur::ikincil, .tamGenislik = true,
                                                          .disabled = *sorgulaniyor}));
      // Marking as failed uses the same permission as the hand sale, and is offered only while the
      // basket is locked.
      if (p.elleSatis)
        eylem.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "Başarısız işaretle", .onPress = basarisiz,
                                                            .tur = kit::ButonTur::tehlike, .tamGenislik = true,
                                                            .disabled = *sorgulaniyor}));
    }
    const bool hata = pd.ton == "hata";
    // An error, or an open basket that no longer matches the bill, calls for action, so sending
    // and the hand sale appear as full buttons. In other states they would only distract.
    if (hata || (pd.durum && pd.durum->durum == "acik" && !pd.guncel)) {
      // Sending again is withheld while outside payments stand, because the device would ask for
      // the same money twice.
      if (!disariGoster)
        eylem.cocukEkle(bilesen(kit::Buton, kit::ButonProps{
                                                .etiket = *gonderiliyor ? "Gönderiliyor…" : hata ? "Tekrar gönder" : "Şimdi gönder",
                                                .onPress = gonder, .tamGenislik = true, .disabled = *gonderiliyor}));
      // With nothing left to collect there is no sale to enter by hand.
      if (p.elleSatis && pd.beklenen > 0)
        eylem.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "ÖKC'de elle sattım",
                                                            .onPress = [elleAcik] { elleAcik.set(true); },
                                                            .tur = hata ? kit::ButonTur::tehlike : kit::ButonTur::ikincil,
                                                            .tamGenislik = true}));
    } else if (p.elleSatis && pd.beklenen > 0) {
      Node baglar = div(style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 4)));
      // A locked basket already has its query button above, and without a document there is
      // nothing to ask the device about.
      if (!kilitli && pd.belge)
        baglar.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "Cihazda ödendi mi? Cihazdan sorgula",
                                                             .onPress = [sorgula] { sorgula(false); },
                                                             .tur = kit::ButonTur::sessiz,
                                                             .disabled = *sorgulaniyor}));
      baglar.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "Cihazda sorun mu var? ÖKC'de elle sattım",
                                                           .onPress = [elleAcik] { elleAcik.set(true); },
                                                           .tur = kit::ButonTur::sessiz}));
      eylem.cocukEkle(std::move(baglar));
    }
    govde.cocukEkle(std::move(eylem));
  }

  // The invoice card.
  if (p.fatura) {
    // The invoice details stay visible after the bill is finished, but they can be changed only
    // before that and only if the owner passed a callback.
    Node kart = div(attr("data-okc", "fatura"), strong("Fatura bilgi fişi"),
                    ui::p(style(Stil().ek("margin", "4px 0")),
                      mali::faturaBelgeAdi(p.fatura->belgeTuru) + " " + p.fatura->seriNo + " · " + p.fatura->unvan + " (" +
                          p.fatura->vknTckn + "). ÖKC satış fişi yerine bilgi fişi basar."));
    if (!bitti && p.onFatura)
      kart.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "Fatura bilgilerini değiştir", .onPress = p.onFatura,
                                                         .tur = kit::ButonTur::ikincil}));
    govde.cocukEkle(Kutu(r, std::move(kart)));
  } else if (mali::faturaGerekir(p.net, base::yerelGun())) {
    // Reached only when no invoice details were entered and mali::faturaGerekir asks for an
    // invoice, judged by the net sum and the local day. It warns but blocks nothing.
    Node kart = div(attr("data-okc", "fatura-gerekli"), strong(style(Stil().ek("color", r.sariYazi)), "Fatura düzenlenmeli"),
                    ui::p(style(Stil().ek("margin", "4px 0")),
                      "Tutar fatura sınırını aşıyor. Faturayı kesip bilgilerini girin; ÖKC satış fişi yerine bilgi fişi basar. "
                      "Girmezseniz bu sepet NORMAL fiş olarak gider — ayrıca fatura kesmek satışı iki kez beyan eder."));
    if (!bitti && p.onFatura)
      kart.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "Fatura bilgilerini gir ›", .onPress = p.onFatura,
                                                         .tur = kit::ButonTur::ikincil}));
    govde.cocukEkle(Kutu(r, std::move(kart)));
  }

  // The hand sale.
  Node sayfa = bos();
  // The sheet is built only while it is open. Otherwise sayfa stays the empty node, so the return
  // below needs no second case.
  if (*elleAcik) {
    Node secenekler = div(style(Stil().ek("display", "flex").ek("flex-wrap", "wrap").ek("gap", 6)));
    // Looked up anew on each render from the stored id. If that method disappears from the list,
    // nothing is selected and the confirm button is disabled.
    std::optional<data::Satir> secili;
    for (const auto& y : p.yontemler) {
      const std::string tip = y.metin("tip").value_or("");
      // These two are skipped before the id is compared, so they can be neither shown nor
      // selected, even if their id was stored.
      if (tip == "odenmez" || tip == "acik_hesap") continue;
      const std::string id = y.metin("id").value_or("");
      if (id == *elleYontem) secili = y;
      secenekler.cocukEkle(Cip(r, y.metin("ad").value_or(""), id == *elleYontem, [elleYontem, id] { elleYontem.set(id); },
                               "elle-" + id));
    }
    // Amount, document id and generation are copied at render time, so the sale is recorded for
    // the values the cashier saw in the sheet and not for later ones.
    auto sat = [=, beklenen = pd.beklenen, hedef = pd.elleBelgeId, nesil = pd.elleNesil, onKapandi = p.onKapandi,
                businessId = p.businessId, userId = p.userId] {
      // The button is disabled in this case too. The test here protects the reads of secili that
      // follow.
      if (!secili) return;
      const std::string ad = secili->metin("ad").value_or("");
      onayla("ÖKC'de elle satıldı mı?",
             formatKurus(beklenen) + " " + ad +
                 " ile ÖKC cihazında ELLE satıldıysa onaylayın. Hesap kapanır; fiş numarasını sonra eşlersiniz.",
             "Elle satıldı", OnaySecenekleri{.tehlike = false})
          .sonra([=, y = *secili](const Soz<bool>& s) {
            // The sale is recorded only after an explicit yes. A dialog that fails or is dismissed
            // leaves the sheet open with the choice kept.
            if (s.hataliMi() || !s.deger()) return;
            try {
              data::odeme::okcElleSattim({businessId, tabId, beklenen, y.metin("tip").value_or(""), y.metin("id"), userId, hedef, nesil});
            } catch (const std::exception& e) {
              // On failure the sheet stays open and onKapandi is not called, so the bill does not
              // look closed when nothing was recorded.
              return uyar("Kaydedilemedi", e.what());
            }
            // The sheet is closed before the owner is told, so the state change comes ahead of
            // whatever onKapandi does with the screen.
            elleAcik.set(false);
            if (onKapandi) onKapandi();
          });
    };
    // Closing the sheet resets only elleAcik. The chosen method stays in elleYontem and is
    // selected again when the sheet is reopened.
    sayfa = bilesen(kit::ModalSheet,
                    kit::ModalSheetProps{
                        .baslik = "ÖKC'de elle satış", .alt = formatKurus(pd.beklenen), .genis = p.genis,
                        .onKapat = [elleAcik] { elleAcik.set(false); },
                        .altAksiyon = bilesen(kit::Buton, kit::ButonProps{.etiket = "Elle satıldı · hesabı kapat", .onPress = sat,
                                                                          .tamGenislik = true, .disabled = !secili}),
                        .cocuk = div(attr("data-sayfa", "okc-elle"),
                                     style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 8)),
                                     strong("Yalnız ÖKC'ye ulaşılamadığında kullanın."),
                                     ui::p(style(Stil().ek("margin", "0")),
                                       "Satışı ÖKC cihazında elle girin, ödemeyi cihazda alın ve burada nasıl ödendiğini seçin. "
                                       "İnternet dönünce ÖKC'deki bekleyen sepet silinir; fiş numarasını kapalı tabveladan "
                                       "eşlersiniz."),
                                     std::move(secenekler))});
  }
  // The sheet is returned beside the panel and not inside it, so it is not laid out as one more
  // item in the panel's column.
  return parca(std::move(govde), std::move(sayfa));
}

}  // namespace tabvela::screens::odeme
