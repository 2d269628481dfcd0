/*
 * Renders the sheet that closes a drawer in two steps and sends the result to the backend. The
 * count step collects amounts as text; finishing or skipping it stamps bitis, and only then is the
 * expected cash read. The result step sets the count against that figure, asks for a reason when
 * the two differ, and saves. What the user types lives in useState, while totals and the
 * difference are worked out afresh on each render, in whole kuruş. The save handler tests its
 * preconditions again before it builds the request, so it does not rely on what the sheet happens
 * to show.
 */
#include "app/screens/kasa/kasa_kapanis_modal.h"

#include <exception>
#include <map>

#include "app/base/metin.h"
#include "app/base/para.h"
#include "app/base/saat.h"
#include "app/base/uuid.h"
#include "app/data/kasa/bekleyen_nakit.h"
#include "app/data/kasa/kapanis.h"
#include "app/data/odeme/okc_istemci.h"
#include "app/data/odeme/mali_kancalari.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/imza.h"
#include "app/ui/kit/modal_sheet.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kit/stil.h"
#include "app/ui/onay.h"
#include "app/ui/tema/tema.h"

namespace tabvela::screens::kasa {
namespace {

using namespace ui;
using base::formatKurus;
using kit::Stil;
namespace dk = data::kasa;

// The step decides the body, the buttons and whether the expected cash may be read. The way from
// sonuc back to sayim exists only for an optional count that was skipped.
enum class Adim { sayim, sonuc };

// Zero becomes a dash, so denominations without pieces stand apart from those that add to the
// total.
std::string lira(int64_t k) { return k == 0 ? "—" : formatKurus(k, {.kurussuz = true}); }

// Keeps the first four digits and drops everything else, so "12a345" gives "1234". The std::stoll
// calls on these texts rely on it: no sign, no letters and at most 9999. The result may still be
// empty, which callers must test before converting.
std::string rakamlar(const std::string& s) {
  std::string o;
  for (char ch : s)
    if (ch >= '0' && ch <= '9' && o.size() < 4) o += ch;
  return o;
}

Node Kutu(const std::string& zemin, Node icerik) {
  return div(style(Stil().ek("padding", "12px 14px").ek("border-radius", 12).ek("background", zemin)
                       .ek("display", "flex").ek("flex-direction", "column").ek("gap", 4)),
             std::move(icerik));
}

// The amount is kept on one line, so a long label wraps instead of the figure.
Node Satir(const std::string& a, const std::string& b, bool kalin = false) {
  return div(style(Stil().ek("display", "flex").ek("justify-content", "space-between").ek("gap", 12).ek("padding", "4px 0")
                       .ekIf(kalin, "font-weight", "700")),
             span(a), span(style(Stil().ek("white-space", "nowrap")), b));
}

}  // namespace

Node KasaKapanisModal(Ctx& c, const KasaKapanisModalProps& p) {
  // Under "kapali" the sheet opens straight on the result step, marked as not counted and with
  // bitis already stamped, because no count button will run to set them. A rule that is neither
  // "kapali" nor "istege_bagli" makes counting compulsory.
  const bool kapali = p.sayimKurali == "kapali";
  const bool istegeBagli = p.sayimKurali == "istege_bagli";
  // Made once and kept in state, so a save repeated after a failure carries the same id.
  auto id = c.useState<std::string>([] { return base::uuid(); });
  auto adim = c.useState(kapali ? Adim::sonuc : Adim::sayim);
  auto sayilmadi = c.useState(kapali);
  auto bitis = c.useState<std::string>([kapali] { return kapali ? dk::isoZaman(base::simdi()) : std::string(); });
  // Starts from the previous carry-over. Its field exists only in the count step, so under
  // "kapali" this starting value is the one that is saved.
  auto acilis = c.useState<std::string>([d = p.oncekiDevir] { return base::kurusToInput(d); });
  auto kupurKip = c.useState(true);
  // Piece counts are kept as typed text, keyed by denomination in kuruş; a missing key and an
  // empty text both mean none.
  auto adetler = c.useState(std::map<int64_t, std::string>{});
  auto bozuk = c.useState(std::string());
  auto toplamMetin = c.useState(std::string());
  auto sebep = c.useState(std::string());
  auto not_ = c.useState(std::string());
  auto devir = c.useState<std::string>([d = p.oncekiDevir] { return base::kurusToInput(d); });
  auto imza = c.useState<std::optional<kit::Imza>>(std::nullopt);
  // Raised by the retry button and handed to the expected-cash hook, so that a failed read is
  // tried again.
  auto deneme = c.useState(0);
  // Set by the first save refused for a missing reason or note. From then on the fields that are
  // still empty are marked, and the mark goes as each is filled.
  auto eksik = c.useState(false);
  auto kaydediyor = c.useState(false);
  const auto& r = tema::useRenkler(c);

  dk::KupurSayimi kupur;
  // Empty texts are skipped because std::stoll throws on them. A field that was filled and then
  // cleared leaves such an entry behind.
  for (const auto& [d, a] : *adetler)
    if (!a.empty()) kupur.adet[d] = std::stoll(a);
  kupur.bozuk = base::parseTLtoKurus(*bozuk);
  // Only the chosen mode counts. What was typed in the other mode stays in state and returns on
  // switching back, but it is never added in.
  const int64_t sayilanToplam = *kupurKip ? dk::kupurToplam(kupur) : base::parseTLtoKurus(*toplamMetin);
  const int64_t acilisKurus = base::parseTLtoKurus(*acilis);

  // This till's cash payments still queued go up first: the backend counts a
  // payment in the window in which it arrives. While they wait the expected
  // cash is not read; once they have gone it is read up to that moment.
  const auto kuyruk = dk::useKasaKuyrugu(c, p.businessId);
  const bool bekliyor = kuyruk.bekleyen.adet > 0;
  // The window ends at the later of two moments: the end of the count and the moment the queue
  // emptied. If the count ended at 18:00 and the last payment went up at 18:02, the read goes to
  // 18:02, so that payment is included. The comparison is made on text, so both values must be ISO
  // times of the same form.
  const std::string okumaSonu = !bitis->empty() && kuyruk.bosaldi > *bitis ? kuyruk.bosaldi : *bitis;
  // The read is allowed only in the result step, with an end time set and the queue ready. During
  // the count step it stays off, so the amount cannot appear before the count is finished.
  const auto beklenen = dk::useKasaBeklenen(c, p.cekmeceId, p.baslangic, okumaSonu,
                                            *adim == Adim::sonuc && !bitis->empty() && kuyruk.hazir, *deneme);
  // Cash the backend refused is in the drawer all the same.
  const auto redler = dk::useReddedilenNakit(c, p.businessId, p.baslangic);
  const dk::NakitOzeti reddedilen = dk::ozetle(redler);
  // Open fiscal jobs of the window: shown, never in the way of the close.
  const auto acikIsler = data::odeme::useOkcAcikIsler(c, p.businessId, p.baslangic, data::odeme::useOkcKipi(c) != "kapali");
  // Two expected amounts are kept apart: sunucuBeklenen is what goes to the backend, beklenenNakit
  // adds the refused payments that are physically in the drawer. With 100000 and 5000 refused,
  // 105000 is expected; a count of 103000 then gives fark -2000.
  const int64_t sunucuBeklenen = dk::beklenenHesapla(acilisKurus, beklenen.data);
  const int64_t beklenenNakit = sunucuBeklenen + reddedilen.tutar;
  // Without a count the drawer is taken to hold exactly what is expected, so fark is 0 and no
  // reason is asked for. Until beklenen.hazir is true, amounts built on the expected cash are
  // provisional and must stay behind that test.
  const int64_t sayilan = *sayilmadi ? beklenenNakit : sayilanToplam;
  const int64_t fark = sayilan - beklenenNakit;
  const int64_t devirKurus = base::parseTLtoKurus(*devir);

  Node govde = div(style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 12)));
  Node alt = bos();
  std::string baslik, altBaslik;
  // Shared by the warning box and the refusal in the save handler, so both give the same number
  // and amount.
  const std::string bekleyenMetni = std::to_string(kuyruk.bekleyen.adet) + " nakit tahsilat (" +
                                    formatKurus(kuyruk.bekleyen.tutar) + ")";
  // Built once for both steps and moved into the body by whichever branch runs. The branches
  // exclude each other, so it is moved at most once.
  Node bekleyenKutu =
      !bekliyor ? bos()
                : Kutu(std::string(r.sariZemin),
                       parca(strong(attr("data-kasa-bekleyen", std::to_string(kuyruk.bekleyen.tutar)),
                                    "Gönderilmemiş tahsilat: " + formatKurus(kuyruk.bekleyen.tutar)),
                             span("Bu cihazda sunucuya henüz gitmemiş " + bekleyenMetni +
                                  " var. Gönderilince beklenen tutara girer; kapanış o zamana kadar bekler."),
                             small(kuyruk.gonderiliyor ? "Gönderiliyor…" : "Bağlantı gelince kendiliğinden gönderilir."),
                             bilesen(kit::Buton, kit::ButonProps{.etiket = "Şimdi gönder", .onPress = kuyruk.gonder,
                                                                 .tur = kit::ButonTur::ikincil,
                                                                 .busy = kuyruk.gonderiliyor})));

  if (*adim == Adim::sayim) {
    baslik = "Çekmeceyi say";
    altBaslik = "Beklenen tutar sayım bitince açılır";
    govde.cocukEkle(std::move(bekleyenKutu));
    govde.cocukEkle(Kutu("var(--t-yuzey2)",
                         parca(strong("Kör sayım"),
                               span(istegeBagli ? "Çekmecede fiilen ne varsa onu gir; olması gereken tutar sayım bitince "
                                                  "açılır. Saymak istemezsen \"Saymadan kapat\": çekmece beklenen tutarla kapanır."
                                                : "Çekmecede fiilen ne varsa onu gir. Olması gereken tutar sayım bitince açılır "
                                                  "ve fark ortaya çıkar."))));
    // The float is part of the counted cash and of the expected amount alike. Raising it here
    // therefore raises what is expected, not what was counted.
    govde.cocukEkle(bilesen(kit::Alan, kit::AlanProps{
        .etiket = "Açılış fonu (çekmecede sabahtan duran)",
        .ipucu = "Bir önceki kapanışta yarına bırakılan bozuk para. Çekmecede duruyor — saydığın toplama zaten dahil, ayrıca ekleme.",
        .cocuk = bilesen(kit::TutarInput, kit::TutarInputProps{.deger = *acilis,
                                                              .onDegisim = [acilis](const std::string& s) { acilis.set(s); }})}));
    govde.cocukEkle(bilesen(kit::Segment, kit::SegmentProps{
        .secenekler = {{"kupur", "Kupür kupür"}, {"toplam", "Tek toplam"}},
        .secili = *kupurKip ? "kupur" : "toplam",
        .onSec = [kupurKip](const std::string& s) { kupurKip.set(s == "kupur"); }}));
    if (*kupurKip) {
      Node tablo = div(cls("kasa-kupurler"), style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 6)));
      for (int64_t d : dk::KUPURLER) {
        const std::string adet = adetler->count(d) ? adetler->at(d) : std::string();
        // The empty text is tested first, since std::stoll would throw on it. Both factors give
        // kuruş: 3 pieces of 20000 make 60000.
        const int64_t ara = adet.empty() ? 0 : d * std::stoll(adet);
        tablo.cocukEkle(div(style(Stil().ek("display", "grid").ek("grid-template-columns", "64px minmax(0,1fr) 90px")
                                      .ek("align-items", "center").ek("gap", 8)),
                            strong(formatKurus(d, {.kurussuz = true})),
                            bilesen(kit::Input, kit::InputProps{
                                .deger = adet,
                                .onDegisim = [adetler, d](const std::string& s) {
                                  // The map is copied, changed and set as a whole, because state
                                  // is replaced rather than edited in place. The denomination is
                                  // captured by value, so each field writes to its own key.
                                  auto m = *adetler;
                                  m[d] = rakamlar(s);
                                  adetler.set(m);
                                },
                                .placeholder = "0", .ad = "kupur-" + std::to_string(d), .klavye = "numeric", .enUzun = 4,
                                .erisimEtiketi = formatKurus(d, {.kurussuz = true}) + " adet"}),
                            span(style(Stil().ek("text-align", "right")), lira(ara))));
      }
      tablo.cocukEkle(bilesen(kit::Alan, kit::AlanProps{
          .etiket = "Bozuk para",
          .cocuk = bilesen(kit::TutarInput, kit::TutarInputProps{.deger = *bozuk,
                                                                .onDegisim = [bozuk](const std::string& s) { bozuk.set(s); }})}));
      govde.cocukEkle(std::move(tablo));
    } else {
      govde.cocukEkle(bilesen(kit::Alan, kit::AlanProps{
          .etiket = "Sayılan toplam", .ipucu = "Çekmeceden çıkan tüm nakit — açılış fonu dahil.",
          .cocuk = bilesen(kit::TutarInput, kit::TutarInputProps{.deger = *toplamMetin,
                                                                .onDegisim = [toplamMetin](const std::string& s) { toplamMetin.set(s); }})}));
    }
    govde.cocukEkle(Satir("Sayılan toplam", formatKurus(sayilanToplam), true));
    govde.cocukEkle(small(style(Stil().ek("color", "var(--t-metinAcik)")),
                          "Sayımı bitirdikten sonra tutar değiştirilemez — beklenen tutar o anda açılır."));
    // The handler holds the total of the render it was made in, which is the one shown on the
    // sheet.
    auto bitir = [sayilanToplam, bitis, adim, sayilmadi] {
      if (sayilanToplam <= 0) {
        uyar("Sayım boş", "Çekmeceden çıkan tutarı gir. Kasa gerçekten boşsa açıklama alanına yaz.");
        return;
      }
      // This reset is needed: after "Saymadan kapat" and "Saymaya dön" the flag is still true, and
      // leaving it so would put the expected amount in place of the count.
      sayilmadi.set(false);
      bitis.set(dk::isoZaman(base::simdi()));
      adim.set(Adim::sonuc);
    };
    Node dugmeler = div(style(Stil().ek("display", "flex").ek("gap", 8).ek("flex-wrap", "wrap")),
                        bilesen(kit::Buton, kit::ButonProps{.etiket = "Sayımı bitir", .onPress = bitir, .tamGenislik = true}));
    if (istegeBagli)
      dugmeler.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "Saymadan kapat", .onPress = [bitis, adim, sayilmadi] {
                                                               sayilmadi.set(true);
                                                               // Stamped here as in a finished count, because an
                                                               // empty bitis would keep the expected cash from
                                                               // being read at all.
                                                               bitis.set(dk::isoZaman(base::simdi()));
                                                               adim.set(Adim::sonuc);
                                                             }, .tur = kit::ButonTur::ikincil, .tamGenislik = true}));
    alt = std::move(dugmeler);
  } else {
    baslik = "Kasa kapanışı";
    altBaslik = kapali ? "Bu çekmecede sayım kapalı · beklenen tutarla kapanır"
                : *sayilmadi ? "Saymadan kapatılıyor · beklenen tutarla kapanır"
                             : "Sayılan " + formatKurus(sayilan);
    // The order of these cases matters. An error comes first, so the retry button is always within
    // reach; the waiting payments come before the loading text, because the expected cash is not
    // read while they wait and that text would otherwise stay. Only the last two cases may use the
    // expected amount.
    if (beklenen.hata) {
      govde.cocukEkle(Kutu(std::string(r.kirmiziZemin),
                           parca(strong("Beklenen tutar okunamadı: " + *beklenen.hata),
                                 *sayilmadi ? bos() : span("Sayılan " + formatKurus(sayilan) + " kayıtlı — tekrar denemen yeterli."),
                                 bilesen(kit::Buton, kit::ButonProps{.etiket = "Tekrar dene",
                                                                     .onPress = [deneme] { deneme.set(*deneme + 1); },
                                                                     .tur = kit::ButonTur::ikincil}))));
    } else if (bekliyor) {
      govde.cocukEkle(std::move(bekleyenKutu));
    } else if (!beklenen.hazir) {
      govde.cocukEkle(ui::p("Beklenen tutar hesaplanıyor…"));
    } else if (*sayilmadi) {
      govde.cocukEkle(Kutu("var(--t-yuzey2)", parca(strong("Sayılmadı"), Satir("Beklenen", formatKurus(beklenenNakit), true),
                                                    span("Çekmece beklenen tutarla kapanır; fark hesaplanmaz."))));
    } else {
      const std::string zemin(fark == 0 ? r.yesilZemin : fark < 0 ? r.kirmiziZemin : r.sariZemin);
      // The sign is written separately and the amount passed without it, so -2000 reads as one
      // minus before the amount for 2000, under "Kasa açığı".
      govde.cocukEkle(Kutu(zemin, parca(strong(attr("data-kasa-fark", std::to_string(fark)),
                                               fark == 0 ? "Kasa tam" : fark < 0 ? "Kasa açığı" : "Kasa fazlası"),
                                        div(style(Stil().ek("font-size", 24).ek("font-weight", "700")),
                                            (fark > 0 ? "+" : fark < 0 ? "−" : "") + formatKurus(fark < 0 ? -fark : fark)),
                                        span("Sayılan " + formatKurus(sayilan) + " · Beklenen " + formatKurus(beklenenNakit)))));
    }
    if (beklenen.hazir) {
      Node dokum = div(cls("kasa-dokum"));
      // These lines explain the backend's part, opening float included.
      for (const auto& d : dk::beklenenDokumu(acilisKurus, beklenen.data))
        dokum.cocukEkle(Satir(d.etiket, (d.eksi ? "−" : "") + formatKurus(d.tutar)));
      // The backend's breakdown leaves out refused payments, so they get a line of their own;
      // without it the lines would not add up to the total below. The sum can be negative, hence
      // the separate sign.
      if (reddedilen.tutar != 0)
        dokum.cocukEkle(Satir(dk::REDDEDILEN_ETIKETI, (reddedilen.tutar < 0 ? "−" : "") +
                                                          formatKurus(reddedilen.tutar < 0 ? -reddedilen.tutar : reddedilen.tutar)));
      dokum.cocukEkle(Satir("Beklenen nakit", formatKurus(beklenenNakit), true));
      govde.cocukEkle(std::move(dokum));
    }
    if (beklenen.hazir && !redler.empty()) {
      Node liste = div(attr("data-kasa-reddedilen", std::to_string(reddedilen.tutar)),
                       strong("Reddedilen tahsilat — " + std::to_string(reddedilen.adet) + " nakit ödeme · " +
                              formatKurus(reddedilen.tutar)));
      // At most six are listed and the rest is given as a number: with 9 refused payments the last
      // line says 3 more. The heading still covers all of them.
      for (size_t i = 0; i < redler.size() && i < 6; ++i)
        liste.cocukEkle(div(style(Stil().ek("font-size", 13)),
                            formatKurus(redler[i].tutar) + (redler[i].mesaj.empty() ? "" : " · " + redler[i].mesaj)));
      if (redler.size() > 6)
        liste.cocukEkle(div(style(Stil().ek("font-size", 13)), "ve " + std::to_string(redler.size() - 6) + " tane daha"));
      liste.cocukEkle(small("Sunucu bu ödemeleri kabul etmedi ama para alındı ve çekmecede: beklenen nakite eklendi, "
                            "kapanışın notuna yazılır."));
      govde.cocukEkle(Kutu(std::string(r.sariZemin), std::move(liste)));
    }
    // Does not wait for the expected cash, so open jobs are listed even while that amount is
    // loading or has failed.
    if (!acikIsler.data.empty()) {
      Node liste = div(attr("data-okc-acik-isler", std::to_string(acikIsler.data.size())),
                       strong("ÖKC — " + std::to_string(acikIsler.data.size()) + " açık iş"));
      for (size_t i = 0; i < acikIsler.data.size() && i < 6; ++i) {
        const auto& is = acikIsler.data[i];
        liste.cocukEkle(div(style(Stil().ek("font-size", 13)),
                            is.baslik + " · " + data::odeme::okcAcikIsAdi(is.tur) +
                                (is.ref == "gecikti" ? " (7 gün geçti)" : "") + " · " + formatKurus(is.tutar)));
      }
      if (acikIsler.data.size() > 6)
        liste.cocukEkle(div(style(Stil().ek("font-size", 13)), "ve " + std::to_string(acikIsler.data.size() - 6) + " tane daha"));
      liste.cocukEkle(small("Kasa kapanışını engellemez. Mali Fişler ekranından çözülür."));
      govde.cocukEkle(Kutu(std::string(r.sariZemin), std::move(liste)));
    }
    // A reason and a note are demanded only for a known difference. Before the expected amount is
    // ready the optional note is shown, and both note fields write to the same state, so text
    // typed early is kept if a difference turns up.
    if (beklenen.hazir && fark != 0) {
      Node cipler = div(style(Stil().ek("display", "flex").ek("flex-wrap", "wrap").ek("gap", 6)));
      for (const auto& s : dk::KASA_FARK_SEBEP)
        cipler.cocukEkle(bilesen(kit::Cip, kit::CipProps{.etiket = s.etiket, .aktif = *sebep == s.anahtar,
                                                          .onPress = [sebep, k = std::string(s.anahtar)] { sebep.set(k); }}));
      // The chips hold no text of their own, so the missing mark is worked out from sebep and
      // appears only after a refused save.
      govde.cocukEkle(bilesen(kit::Alan, kit::AlanProps{.etiket = "Fark sebebi", .zorunlu = true,
                                                        .eksik = *eksik && sebep->empty(), .hata = "Sebep seç",
                                                        .dolu = true, .cocuk = std::move(cipler)}));
      // The note is trimmed before the test, so spaces alone count as missing, here and in the
      // save handler.
      govde.cocukEkle(bilesen(kit::Alan, kit::AlanProps{
          .etiket = "Açıklama", .zorunlu = true, .eksik = *eksik && base::kirp(*not_).empty(), .hata = "Açıklama yaz",
          .ipucu = "Fark olduğunda zorunlu — ne oldu?",
          .cocuk = bilesen(kit::Input, kit::InputProps{.deger = *not_, .onDegisim = [not_](const std::string& s) { not_.set(s); },
                                                       .placeholder = "Örn. akşam tedarikçiye fişsiz 250 ₺ verildi", .enUzun = 300})}));
    } else {
      govde.cocukEkle(bilesen(kit::Alan, kit::AlanProps{
          .etiket = "Not (isteğe bağlı)",
          .cocuk = bilesen(kit::Input, kit::InputProps{.deger = *not_, .onDegisim = [not_](const std::string& s) { not_.set(s); },
                                                       .enUzun = 300})}));
    }
    govde.cocukEkle(bilesen(kit::Alan, kit::AlanProps{
        .etiket = "Yarına bırakılan (açılış fonu)", .ipucu = "Çekmecede kalacak bozuk para. Kalanı kasadan çıkarılmış sayılır.",
        .cocuk = bilesen(kit::TutarInput, kit::TutarInputProps{.deger = *devir,
                                                              .onDegisim = [devir](const std::string& s) { devir.set(s); }})}));
    // What leaves the drawer is the cash held minus the carry-over: 103000 with 20000 left for
    // tomorrow gives 83000. The line is hidden when the carry-over is larger, a case the save
    // refuses.
    if (beklenen.hazir && devirKurus <= sayilan) govde.cocukEkle(Satir("Kasadan çıkarılan: ", formatKurus(sayilan - devirKurus)));
    govde.cocukEkle(bilesen(kit::Alan, kit::AlanProps{
        .etiket = "İmza", .ipucu = "Sayan kişi parmakla imzalar (isteğe bağlı ama önerilir).", .dolu = true,
        .cocuk = bilesen(kit::ImzaPad, kit::ImzaPadProps{.onDegis = [imza](std::optional<kit::Imza> i) { imza.set(std::move(i)); },
                                                         .placeholder = "Sayan kişinin imzası — parmakla buraya"})}));
    govde.cocukEkle(small(style(Stil().ek("color", "var(--t-metinAcik)")),
                          "Kaydedilen rakamlar DONDURULUR: sonradan girilen geç ödeme, iptal veya gider bu kapanışı "
                          "değiştirmez. Yanlış kapanış silinmez — iptal edilip (storno) yenisi atılır."));

    // Copies the values of this render, so the request matches the figures on the sheet. The
    // checks go from what must arrive to what the user must fill in: queue, read error, expected
    // amount, reason and note, carry-over. Each failure shows its own message and leaves before
    // anything is sent.
    auto kaydet = [=]() {
      // A press that finds a save under way does nothing, so one close is not sent twice.
      if (*kaydediyor) return;
      if (bekliyor)
        return uyar("Tahsilat bekleniyor", "Bu cihazdaki " + bekleyenMetni +
                                               " henüz sunucuya gitmedi. Gönderilince beklenen tutara girer; kapanışı o "
                                               "zaman kaydet.");
      if (beklenen.hata) return uyar("Beklenen okunamadı", *beklenen.hata);
      if (!beklenen.hazir) return uyar("Bekle", "Beklenen tutar henüz hesaplanmadı.");
      // Runs after the readiness checks because fark means nothing before them. Setting eksik also
      // marks the empty fields, so the user sees which one the message is about.
      if (fark != 0 && (sebep->empty() || base::kirp(*not_).empty())) {
        eksik.set(true);
        return uyar("Fark var", "Sayılan ile beklenen farklı — bir sebep seç ve kısa bir açıklama yaz.");
      }
      if (devirKurus > sayilan) return uyar("Devir fazla", "Yarına bırakılan tutar sayılandan büyük olamaz.");
      // The backend's expected cash leaves the refused payments out: closed
      // without counting, the drawer still holds them, so they are sent as
      // counted.
      const dk::KapanisAciklamasi aciklama = dk::kapanisAciklamasi(sayilan, sunucuBeklenen, reddedilen, *sebep, *not_);
      // A real count sends its total, its time and, in denomination mode, the pieces. Without a
      // count the time and pieces stay empty, and sayilan is filled only when refused payments
      // shift the amount: 100000 expected with 5000 refused sends 105000, with none refused it
      // sends no value.
      dk::KasaKapatGirdisi g{
          .id = *id, .businessId = p.businessId, .cekmeceId = p.cekmeceId, .donemId = p.donemId,
          .baslangic = p.baslangic, .acilis = acilisKurus, .beklenen = sunucuBeklenen,
          .sayilan = !*sayilmadi ? std::optional<int64_t>(sayilanToplam)
                     : sayilan != sunucuBeklenen ? std::optional<int64_t>(sayilan) : std::nullopt,
          .sayilanAt = *sayilmadi ? std::nullopt : std::optional<std::string>(*bitis),
          .kupurlerJson = !*sayilmadi && *kupurKip ? std::optional<std::string>(dk::kupurJson(kupur)) : std::nullopt,
          .imzaJson = *imza ? std::optional<std::string>(kit::imzaJson(**imza)) : std::nullopt,
          .devir = devirKurus,
          .farkSebep = aciklama.farkSebep, .not_ = aciklama.not_};
      // Set before the call starts, so the button turns busy and further presses are dropped until
      // the answer comes.
      kaydediyor.set(true);
      // The callback is copied out of the props, since p is only a reference and the answer
      // arrives after this render has ended.
      dk::kasaKapat(std::move(g)).sonra([kaydediyor, onKapandi = p.onKapandi](const Soz<std::string>& s) {
        // Cleared first, for success and failure alike; otherwise a failed save would leave the
        // button busy. On failure the sheet keeps its state and can be saved again without a new
        // count.
        kaydediyor.set(false);
        if (s.hataliMi()) {
          // The error is held as an exception pointer, and its text can only be reached by
          // throwing it again and catching it.
          try {
            std::rethrow_exception(s.hata());
          } catch (const std::exception& e) {
            uyar("Kapatılamadı", e.what());
          }
          return;
        }
        if (onKapandi) onKapandi();
      });
    };
    Node dugmeler = div(style(Stil().ek("display", "flex").ek("gap", 8).ek("flex-wrap", "wrap")),
                        bilesen(kit::Buton, kit::ButonProps{.etiket = "Kapanışı kaydet", .onPress = kaydet, .tamGenislik = true,
                                                            .busy = *kaydediyor}));
    // Offered only when the count was skipped; a finished count has no button back, in keeping
    // with the notice shown in the count step.
    if (istegeBagli && *sayilmadi)
      dugmeler.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "Saymaya dön", .onPress = [adim, bitis] {
                                                               // The old end time is dropped, so the window is
                                                               // stamped anew when the user finishes or skips the
                                                               // count again.
                                                               bitis.set(std::string());
                                                               adim.set(Adim::sayim);
                                                             }, .tur = kit::ButonTur::ikincil, .tamGenislik = true}));
    alt = std::move(dugmeler);
  }
  // onKapat goes to the sheet itself, whereas onKapandi is called only after the backend has
  // stored the close.
  return bilesen(kit::ModalSheet, kit::ModalSheetProps{.baslik = baslik, .alt = altBaslik, .genis = !p.dar,
                                                       .onKapat = p.onKapat, .altAksiyon = std::move(alt),
                                                       .kaydirmaAnahtari = *adim == Adim::sayim ? "sayim" : "sonuc",
                                                       .cocuk = std::move(govde)});
}

}  // namespace tabvela::screens::kasa
