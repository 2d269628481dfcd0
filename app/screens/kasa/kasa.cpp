// "/kasa": the close of the drawer this device is bound to, and the drawer's
// close history with its cancellation (storno). The close lives on the
// backend only, so the screen needs a connection.
#include <exception>

#include "app/base/para.h"
#include "app/base/saat.h"
#include "app/base/tarih.h"
#include "app/data/donem/okumalar.h"
#include "app/data/yetki/yetki_kancalari.h"
#include "app/data/kanca/isletme.h"
#include "app/data/kasa/kapanis.h"
#include "app/data/kasa/okumalar.h"
#include "app/screens/baslangic/oturum.h"
#include "app/screens/cerceve/app_shell.h"
#include "app/screens/kasa/kasa_kapanis_modal.h"
#include "app/screens/kasa/kasa_metinleri.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kit/imza.h"
#include "app/ui/kit/modal_sheet.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kit/sayfa_basligi.h"
#include "app/ui/kit/stil.h"
#include "app/ui/onay.h"
#include "app/ui/tema/tema.h"

namespace tabvela::screens::kasa {
namespace {

using namespace ui;
using base::formatKurus;
using kit::Stil;
namespace dk = data::kasa;

// A missing timestamp becomes a dash, so the row still appears and the reader sees that no time
// was recorded.
std::string tarihSaat(const std::optional<std::string>& t) { return t ? base::tarihSaatTam(*t) : "—"; }

// One label and value line of the detail sheet. The value may break anywhere, because notes and
// reasons are free text and a long unbroken word would otherwise push the sheet wider.
Node Satir(const std::string& a, const std::string& b, bool kalin = false) {
  return div(style(Stil().ek("display", "flex").ek("justify-content", "space-between").ek("gap", 12).ek("padding", "5px 0")
                       .ek("border-bottom", "1px solid var(--t-kenar)").ekIf(kalin, "font-weight", "700")),
             span(style(Stil().ek("color", "var(--t-metinAcik)")), a),
             span(style(Stil().ek("text-align", "right").ek("overflow-wrap", "anywhere")), b));
}

// The sheet gets the whole close row and derives every figure from it, so it runs no query of its
// own.
struct DetayProps {
  data::Satir k;
  bool genis = false;
  ui::Islev<void()> onKapat;
};
// Shows one stored close and, while it is not cancelled, offers its cancellation. The amounts come
// from the row as saved; only the difference and the cash taken out are worked out here.
Node KapanisDetayi(Ctx& c, const DetayProps& p) {
  auto calisiyor = c.useState(false);
  const auto& r = tema::useRenkler(c);
  const auto& k = p.k;
  // A filled deleted_at is the only mark of a cancelled close. The row itself stays in the list,
  // so each place that shows a close has to test this.
  const bool iptal = k.metin("deleted_at").has_value();
  // Tells an uncounted close from one counted at zero. sayilan_nakit falls back to 0 when it is
  // absent, so the amount alone cannot show the difference.
  const bool sayildi = k.metin("sayilan_at").has_value();
  const int64_t beklenen = k.sayi("beklenen_nakit").value_or(0), sayilan = k.sayi("sayilan_nakit").value_or(0);
  // Counted minus expected, in kuruş: expected 150000 and counted 148500 give -1500, a shortage; a
  // positive result is a surplus.
  const int64_t devir = k.sayi("devir_nakit").value_or(0), fark = sayilan - beklenen;
  Node g = div(style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 4)));
  // The uncounted case is tested first, because fark means nothing without a count. After that
  // zero is green, a shortage red and a surplus yellow. The badge text is asked for with false in
  // place of iptal, as the cancellation is told by the sheet's subtitle and the storno rows.
  g.cocukEkle(div(style(Stil().ek("padding", "10px 12px").ek("border-radius", 10)
                            .ek("background", !sayildi ? r.yuzey2 : fark == 0 ? r.yesilZemin
                                                         : fark < 0 ? r.kirmiziZemin : r.sariZemin)),
                  strong(kapanisRozeti(false, sayildi, fark))));
  g.cocukEkle(Satir("Fark sebebi", dk::farkSebepAd(k.metin("fark_sebep"))));
  g.cocukEkle(Satir("Dönem başlangıcı", tarihSaat(k.metin("donem_baslangic"))));
  g.cocukEkle(Satir("Sayım anı", tarihSaat(k.metin("sayilan_at"))));
  g.cocukEkle(Satir("Kayda geçti", tarihSaat(k.metin("created_at"))));
  // Lists how the expected amount came about, from the opening cash and the components stored in
  // the row. A part flagged eksi gets a minus sign in front of its formatted amount.
  for (const auto& d : dk::beklenenDokumu(k.sayi("acilis_nakit").value_or(0), dk::bilesenlerOku(k)))
    g.cocukEkle(Satir(d.etiket, (d.eksi ? "−" : "") + formatKurus(d.tutar)));
  g.cocukEkle(Satir("Beklenen nakit", formatKurus(beklenen), true));
  g.cocukEkle(Satir("Sayılan nakit", formatKurus(sayilan), true));
  g.cocukEkle(Satir("Yarına bırakılan", formatKurus(devir)));
  // Derived rather than read from the row: with 148500 counted and 50000 left for tomorrow, 98500
  // was taken out.
  g.cocukEkle(Satir("Kasadan çıkarılan", formatKurus(sayilan - devir)));
  // The denomination count is stored as text and exists only on some closes; without it the whole
  // block is left out.
  if (const auto kj = k.metin("kupurler")) {
    const auto ku = dk::kupurOku(*kj);
    Node b = div(strong("Kupür sayımı"));
    // d is the face value in kuruş and a the number of pieces, so 20000 with 3 pieces reads as a
    // total of 60000. Loose coins have no pieces, just one sum, and get their own row when it is
    // above zero.
    for (const auto& [d, a] : ku.adet)
      b.cocukEkle(Satir(formatKurus(d, {.kurussuz = true}), std::to_string(a) + " × = " + formatKurus(d * a, {.kurussuz = true})));
    if (ku.bozuk > 0) b.cocukEkle(Satir("Bozuk para", formatKurus(ku.bozuk)));
    g.cocukEkle(std::move(b));
  }
  if (const auto n = k.metin("not_")) g.cocukEkle(Satir("Açıklama", *n));
  // Both steps can come up empty: no signature on the row, or text that imzaOku cannot read.
  // Either way the sheet simply shows no signature.
  if (const auto ij = k.metin("imza"))
    if (const auto im = kit::imzaOku(*ij))
      g.cocukEkle(div(strong("İmza"), bilesen(kit::ImzaGoster, kit::ImzaGosterProps{.imza = *im, .genislik = 240})));
  // A cancelled close shows when and why it was cancelled and has no button, so it cannot be
  // cancelled a second time from here.
  if (iptal) {
    g.cocukEkle(Satir("İptal edildi (storno)", tarihSaat(k.metin("deleted_at"))));
    if (const auto s = k.metin("iptal_sebep")) g.cocukEkle(Satir("İptal sebebi", *s));
  } else {
    // Asks for confirmation, calls the backend, then closes the sheet. It copies the id and
    // onKapat, since k and p are references that belong to the current render.
    auto iptalEt = [id = k.metin("id").value_or(""), calisiyor, kapat = p.onKapat]() -> Soz<> {
      // A press that arrives while a cancellation is running is dropped. The flag is raised only
      // after the confirmation, so answering no leaves nothing to reset.
      if (*calisiyor) co_return;
      auto onay = onayla("Kapanışı iptal et",
                         "Kayıt silinmez, iptal (storno) olarak işaretlenir ve görünür kalır. Doğru rakamla yeniden "
                         "kapatabilirsin. Devam edilsin mi?",
                         "İptal et", OnaySecenekleri{.tehlike = true});
      if (!co_await onay) co_return;
      calisiyor.set(true);
      // The await has to be inside the try, so that a failure reported by the call ends in the
      // catch. There the button is released, the reason is shown and the sheet stays open for
      // another attempt.
      try {
        auto soz = dk::kasaKapanisIptal(id, "Yanlış kapanış (storno)");
        co_await soz;
      } catch (const std::exception& e) {
        calisiyor.set(false);
        uyar("İptal edilemedi", e.what());
        co_return;
      }
      // The busy flag is not lowered on success, because onKapat empties acik in KasaEkrani and
      // the sheet disappears with its state.
      kapat();
    };
    g.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "Kapanışı iptal et", .onPress = iptalEt,
                                                   .tur = kit::ButonTur::tehlike, .tamGenislik = true, .busy = *calisiyor}));
  }
  return bilesen(kit::ModalSheet, kit::ModalSheetProps{.baslik = "Kapanış · " + tarihSaat(k.metin("donem_bitis")),
                                                       .alt = iptal ? "Bu kapanış iptal edildi (storno)" : "",
                                                       .genis = p.genis, .onKapat = p.onKapat, .cocuk = std::move(g)});
}

// One line of the history, itself a button that opens the detail sheet. It derives cancelled,
// counted and difference just as KapanisDetayi does; change both together or the list and the
// sheet will disagree.
Node GecmisSatiri(const data::Satir& k, kit::Eylem ac) {
  const bool iptal = k.metin("deleted_at").has_value();
  const bool sayildi = k.metin("sayilan_at").has_value();
  const int64_t beklenen = k.sayi("beklenen_nakit").value_or(0), sayilan = k.sayi("sayilan_nakit").value_or(0);
  const int64_t fark = sayilan - beklenen;
  // The order of the tests matters. Cancelled wins over everything, then uncounted, and only then
  // the sign of the difference. Without the uncounted test, a close with 150000 expected and no
  // count would read as a shortage of 150000 and turn red.
  const kit::RozetTon ton = iptal ? kit::RozetTon::notr : !sayildi ? kit::RozetTon::mavi
                            : fark == 0 ? kit::RozetTon::yesil : fark > 0 ? kit::RozetTon::sari : kit::RozetTon::kirmizi;
  return button(type("button"), attr("data-kapanis", k.metin("id").value_or("")), onClick(ac.fn()),
                style(Stil().ek("all", "unset").ek("box-sizing", "border-box").ek("cursor", "pointer").ek("width", "100%")
                          .ek("display", "flex").ek("align-items", "center").ek("gap", 10).ek("padding", "10px 12px")
                          .ek("border-bottom", "1px solid var(--t-kenar)").ek("color", "var(--t-metin)")
                          .ekIf(iptal, "opacity", "0.55")),
                span(style(Stil().ek("flex", "1 1 auto").ek("min-width", 0).ek("display", "flex").ek("flex-direction", "column")),
                     strong(tarihSaat(k.metin("donem_bitis"))),
                     small(style(Stil().ek("color", "var(--t-metinAcik)").ek("overflow-wrap", "anywhere")),
                           sayildi ? "Sayılan " + formatKurus(sayilan) + " · Beklenen " + formatKurus(beklenen)
                                   : "Beklenen " + formatKurus(beklenen) + " · sayılmadan kapandı")),
                bilesen(kit::Rozet, kit::RozetProps{.metin = kapanisRozeti(iptal, sayildi, fark), .ton = ton}));
}

// The use calls all stand above the first return, so every render makes them in the same order.
// Put a new one there too, not below the early returns.
Node KasaEkrani(Ctx& c) {
  const std::string isletme = data::useIsletmeId(c);
  const auto personel = baslangic::useAktifPersonel(c).personelUserId;
  const auto izin = data::yetki::usePermissions(c, personel);
  const auto cekmece = data::kasa::useCihazKasaCekmecesi(c);
  const auto donem = data::donem::useAcikDonem(c);
  const int genislik = cerceve::useIcerikGenislik(c);
  const bool bagli = cekmece.cekmece.has_value();
  // The hook runs even on a device without a drawer; it then gets no drawer id instead of being
  // skipped.
  const auto liste = dk::useKasaKapanislar(c, bagli ? std::optional<std::string>(cekmece.cekmece->id) : std::nullopt);
  // This one string decides which sheet is open, so two can never be open together. Empty means
  // none.
  auto acik = c.useState(std::string());  // "kapat" or a close's id

  // Loading is tested before the permission, otherwise a user who may close the drawer would first
  // see the refusal while permissions are still being read.
  if (!izin.hazir || cekmece.yukleniyor || donem.isLoading) return bilesen(kit::Yukleniyor);
  if (!izin.can("kasa_kapat")) return bilesen(kit::YetkiYok, kit::YetkiYokProps{.mesaj = "Kasa kapanışı yetkiniz yok."});
  const Stil sayfa = Stil().ek("padding", 16).ek("display", "flex").ek("flex-direction", "column").ek("gap", 16)
                         .ek("max-width", 900).ek("margin", "0 auto").ek("box-sizing", "border-box").ek("width", "100%")
                         .ek("color", "var(--t-metin)");
  if (!bagli)
    return main_(attr("data-ekran", "kasa"), style(sayfa),
                 bilesen(kit::BosDurum, kit::BosDurumProps{
                     .baslik = "Bu cihaz bir kasa çekmecesine bağlı değil",
                     .alt = "Kapanış, cihazın bağlı olduğu çekmece için yapılır. Yönetim panelinde Donanım › Kasa "
                            "Çekmeceleri ya da POS › Cihazlar ekranından bir çekmece seçin."}));
  // Waits only when there is nothing to show. Rows already present stay visible during a reload,
  // and an error goes on to the history section, which prints it.
  if (liste.isLoading && !liste.error && liste.data.empty()) return bilesen(kit::Yukleniyor);
  // The unbound case has returned above, so the optional holds a drawer from here on.
  const auto& ck = *cekmece.cekmece;

  // May be null when no close counts as active, which is why each use of son below tests it first.
  const data::Satir* son = dk::sonAktifKapanis(liste.data);
  const std::optional<std::string> sonBitis = son ? son->metin("donem_bitis") : std::nullopt;
  std::optional<std::string> donemAcildi, donemId;
  std::optional<int64_t> donemNo;
  // Without an open period these three stay empty: the card then drops the period number, and the
  // window start rests on the last close or midnight.
  if (!donem.data.empty()) {
    donemAcildi = donem.data.front().metin("acildi_at");
    donemId = donem.data.front().metin("id");
    donemNo = donem.data.front().sayi("sira_no");
  }
  // The window start is chosen from three candidates: the start of the open period, the end of the
  // last active close and today's midnight.
  const std::string gece = dk::isoZaman(base::gunBasi(base::simdi()));
  const std::string baslangic = dk::pencereBaslangici(donemAcildi, sonBitis, gece);
  // Cash the drawer starts with: what the last active close left in it, for example 50000, or the
  // drawer's own opening amount when there is no such close.
  const int64_t devir = son ? son->sayi("devir_nakit").value_or(0) : ck.acilisTutari;
  // True when the window begins exactly where the last close ended. This compares text, so it
  // holds only while pencereBaslangici hands that value back unchanged.
  const bool sondan = sonBitis && baslangic == *sonBitis;

  std::string satir;
  // From the most specific case to the least: an open period already closed once within it, an
  // open period, an earlier close without an open period, and a drawer with no active close.
  // Swapping the first two would hide the first.
  if (donemAcildi && sondan)
    satir = "Bu vardiyada son kapanış " + base::saatEtiketi(*sonBitis) + " · sayım oradan itibaren hesaplanır.";
  else if (donemAcildi)
    satir = "Satış dönemi açık — sayım dönemin başlangıcından itibaren hesaplanır.";
  else if (son)
    satir = "Son kapanış " + tarihSaat(sonBitis) + " · yarına bırakılan " + formatKurus(devir);
  else
    satir = "Henüz kapanış yapılmadı — ilk sayım bugünün başından, " + formatKurus(ck.acilisTutari) +
            " açılış tutarıyla hesaplanır.";
  // Only two count rules are matched by name; every other value gets the blind count text. A new
  // rule needs its own branch here.
  const std::string notMetni = ck.sayim == "kapali" ? "Bu çekmecede sayım kapalı: çekmece beklenen tutarla kapanır."
                               : ck.sayim == "istege_bagli"
                                   ? "Sayım isteğe bağlı: sayabilir ya da saymadan beklenen tutarla kapatabilirsin."
                                   : "Sayım kör yapılır: önce çekmecedeki para girilir, olması gereken tutar sonra açılır.";
  Node kart = div(cls("kasa-pencere"),
                  style(Stil().ek("padding", 14).ek("border", "1px solid var(--t-kenar)").ek("border-radius", 12)
                            .ek("background", "var(--t-yuzey)").ek("display", "flex").ek("flex-direction", "column").ek("gap", 8)),
                  small(style(Stil().ek("color", "var(--t-metinAcik)")),
                        donemNo ? "Açık satış dönemi #" + std::to_string(*donemNo) : std::string("Açık dönem")),
                  strong(base::tarihSaatTam(baslangic) + " → şimdi"), span(satir),
                  bilesen(kit::Buton, kit::ButonProps{.etiket = ck.sayim == "kapali" ? "Çekmeceyi kapat" : "Çekmeceyi say ve kapat",
                                                     .onPress = [acik] { acik.set("kapat"); }, .buyuk = true,
                                                     .tamGenislik = true}),
                  small(style(Stil().ek("color", "var(--t-metinAcik)")), notMetni));

  // This framed box is kept only when there are rows to fill it. The error, loading and empty
  // cases replace it with their own node, and the error comes first, so it hides rows that may
  // still be present.
  Node gecmis = div(cls("kasa-gecmis"), style(Stil().ek("border", "1px solid var(--t-kenar)").ek("border-radius", 12)
                                                  .ek("background", "var(--t-yuzey)").ek("overflow", "hidden")));
  if (liste.error)
    gecmis = p(style(Stil().ek("color", "var(--t-kirmiziYazi)")), "Okunamadı: " + *liste.error);
  else if (liste.isLoading && liste.data.empty())
    gecmis = p("Yükleniyor…");
  else if (liste.data.empty())
    gecmis = bilesen(kit::BosDurum, kit::BosDurumProps{
        .baslik = "Henüz kapanış yok", .alt = "Gün sonunda çekmeceyi sayıp kapattığında kayıtlar burada birikir."});
  else
    for (const auto& k : liste.data)
      gecmis.cocukEkle(GecmisSatiri(k, [acik, id = k.metin("id").value_or("")] { acik.set(id); }).anahtar(k.metin("id").value_or("")));

  Node sheet = bos();
  auto kapat = [acik] { acik.set(std::string()); };
  // The key contains the window start, so when the window moves the modal is built anew and a
  // count typed for the old window is not carried over. A finished close and a dismissed sheet end
  // the same way, by emptying acik. For an id, the row is looked up in the current list; if it is
  // gone, no sheet opens.
  if (*acik == "kapat")
    sheet = bilesen(KasaKapanisModal, KasaKapanisModalProps{.businessId = isletme, .cekmeceId = ck.id, .sayimKurali = ck.sayim,
                                                            .baslangic = baslangic, .donemId = donemId, .oncekiDevir = devir,
                                                            .personel = personel, .dar = genislik < 700, .onKapat = kapat,
                                                            .onKapandi = kapat})
                .anahtar("kapanis-" + baslangic);
  else if (!acik->empty())
    for (const auto& k : liste.data)
      if (k.metin("id") == *acik) sheet = bilesen(KapanisDetayi, DetayProps{k, genislik >= 700, kapat}).anahtar(*acik);

  // kart, gecmis and sheet are moved into the page here and must not be used afterwards.
  return main_(cls("kasa-ekrani"), attr("data-ekran", "kasa"), style(sayfa),
               bilesen(kit::SayfaBasligi, kit::SayfaBasligiProps{.baslik = "Kasa Kapanışı · " + ck.ad,
                                                                 .alt = "Gün sonu çekmece sayımı, fark ve kapanış geçmişi."}),
               std::move(kart), h3(style(Stil().ek("margin", 0)), "Kapanış geçmişi"), std::move(gecmis),
               small(style(Stil().ek("color", "var(--t-metinAcik)")),
                     "Kapanış rakamları donduruldu: sonradan girilen ödeme, iptal veya gider geçmiş kapanışları "
                     "değiştirmez. Yanlış kapanış silinmez, iptal edilir (storno) ve görünür kalır."),
               std::move(sheet));
}

}  // namespace
}  // namespace tabvela::screens::kasa

// The screen function sits in an unnamed namespace, so this registration is how the rest of the
// program reaches it; the drawer screen opens it by pushing "/kasa".
TABVELA_EKRAN("kasa", tabvela::screens::kasa::KasaEkrani);
