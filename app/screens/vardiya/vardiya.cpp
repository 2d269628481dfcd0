// "/vardiya": the business day. The period card opens and closes the sales
// period (the backend numbers it and keeps one open); below it, for members
// who see turnover, who collected what in the period's window.
#include <exception>

#include "app/data/adisyon/okumalar.h"
#include "app/base/hata_kuyusu.h"
#include "app/base/para.h"
#include "app/base/saat.h"
#include "app/base/tarih.h"
#include "app/data/donem/donem.h"
#include "app/data/donem/okumalar.h"
#include "app/data/yetki/yetki_kancalari.h"
#include "app/data/kanca/isletme.h"
#include "app/screens/baslangic/oturum.h"
#include "app/screens/cerceve/app_shell.h"
#include "app/screens/vardiya/hesap.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/hizmetler.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kit/kart.h"
#include "app/ui/kit/stil.h"
#include "app/ui/kkit/csv_indir.h"
#include "app/ui/onay.h"
#include "app/ui/zaman_kancalari.h"

namespace tabvela::screens::vardiya {
namespace {

using namespace ui;
using kit::Stil;

// Content width below which Tablo draws a card per person instead of rows with columns.
constexpr int DAR_GENISLIK = 620;
// How often the screen takes the time anew. Each tick moves the end of the window and with it the
// elapsed time and the reads that take the window.
constexpr double TIK_MS = 30'000;

std::string tl(int64_t k) { return base::formatKurus(k, {.kurussuz = true}); }

// Only the first row is looked at. No row, or a row without an id, means no open period; a missing
// number becomes 0.
std::optional<Donem> donemSatiri(const data::SorguSonucu& s) {
  if (s.data.empty()) return std::nullopt;
  const auto& r = s.data.front();
  const auto id = r.metin("id");
  if (!id) return std::nullopt;
  return Donem{*id, r.sayi("sira_no").value_or(0), r.metin("acildi_at").value_or("")};
}

// Turns each row of a read into a T with f, in the order read. T cannot be deduced and has to be
// named at the call.
template <class T, class F>
std::vector<T> satirlar(const data::SorguSonucu& s, F f) {
  std::vector<T> v;
  for (const auto& r : s.data) v.push_back(f(r));
  return v;
}

// One figure with its hint behind an information toggle.
Node Rakam(Ctx& c, const std::string& etiket, const std::string& deger, const std::string& ipucu) {
  // Whether the hint is open. The state belongs to the Ctx passed in, which is why the screen goes
  // through RakamBileseni and does not call Rakam directly.
  auto acik = c.useState(false);
  Node ust = div(style(Stil().ek("display", "flex").ek("align-items", "center").ek("gap", 6)),
                 span(style(Stil().ek("color", "var(--t-metinSoluk)").ek("font-size", 13)), etiket));
  if (!ipucu.empty())
    // The round mark stays small; the target around it takes a finger, over
    // the card's padding instead of pushing the figure down.
    ust.cocukEkle(button(type("button"), cls("vardiya-ipucu"), attr("aria-label", etiket + " bilgisi"),
                         style(Stil().ek("display", "inline-flex").ek("align-items", "center").ek("justify-content", "center")
                             .ek("width", tema::DOKUNMA_MIN).ek("height", tema::DOKUNMA_MIN).ek("margin", -12)
                             .ek("padding", 0).ek("border", "none").ek("background", "transparent")),
                         onClick([acik] { acik.set(!*acik); }),
                         span(style(Stil().ek("display", "inline-flex").ek("align-items", "center").ek("justify-content", "center")
                             .ek("box-sizing", "border-box").ek("width", 20).ek("height", 20).ek("font-size", 12)
                             .ek("border", "1px solid var(--t-kenar)").ek("border-radius", "999px")
                             .ek("background", "var(--t-yuzey2)").ek("color", "var(--t-metin)")), "i")));
  Node k = div(cls("vardiya-rakam"),
               style(Stil().ek("flex", "1 1 140px").ek("min-width", 0).ek("padding", "10px 12px")
                   .ek("border", "1px solid var(--t-kenar)").ek("border-radius", 10).ek("background", "var(--t-yuzey)")),
               std::move(ust),
               div(style(Stil().ek("font-size", 20).ek("font-weight", "700").ek("color", "var(--t-metin)")), deger));
  if (*acik && !ipucu.empty())
    k.cocukEkle(p(style(Stil().ek("margin", "6px 0 0").ek("font-size", 12).ek("color", "var(--t-metinAcik)")), ipucu));
  return k;
}

struct RakamProps {
  std::string etiket, deger, ipucu;
  bool operator==(const RakamProps&) const = default;
};
// Makes each figure a component with a Ctx of its own. The number of figures changes with the
// data, so their useState calls must not run on the screen's Ctx.
Node RakamBileseni(Ctx& c, const RakamProps& p) { return Rakam(c, p.etiket, p.deger, p.ipucu); }

// The table has no real columns: each row is a separate flex box, and cells line up only because
// heading and rows use the same weights, 2 for the name and 1 for a figure. A change here must
// also be made to the name cell in kisiHucreleri.
Node hucre(const std::string& metin, bool sayi, bool kalin = false) {
  return div(style(Stil().ek("flex", sayi ? "1 1 0" : "2 1 0").ek("min-width", 0).ek("text-align", sayi ? "right" : "left")
                 .ekIf(kalin, "font-weight", "700").ek("overflow-wrap", "anywhere")),
             metin);
}

std::string tutarVeyaCizgi(int64_t k) { return k == 0 ? "—" : tl(k); }

// Draws one Dokum in one of two layouts: cards that list a person's non-zero amounts as text, or
// rows with a column per kind. Both end with the total and keep the order tahsilatDokumu gave.
Node Tablo(const Dokum& d, bool dar) {
  // Joins the non-zero amounts with " · ". Someone with only on-account payments gets an empty
  // text, and the card then shows just the number of payments.
  const auto parcalar = [&](const Kisi& k) {
    std::string s;
    const auto ekle = [&](const char* ad, int64_t t) {
      if (t == 0) return;
      if (!s.empty()) s += " · ";
      s += ad + tl(t);
    };
    ekle("Nakit ", k.nakit);
    ekle("Kart ", k.kart);
    ekle("Diğer ", k.diger);
    ekle("Ödenmez ", k.odenmez);
    return s;
  };
  if (dar) {
    Node liste = div(cls("vardiya-kartlar"), style(Stil().ek("display", "grid").ek("gap", 8)));
    const auto kart = [&](const Kisi& k, bool toplam) {
      return div(style(Stil().ek("padding", "10px 12px").ek("border", "1px solid var(--t-kenar)").ek("border-radius", 10)
                     .ek("background", toplam ? "var(--t-yuzey2)" : "var(--t-yuzey)")),
                 div(style(Stil().ek("display", "flex").ek("justify-content", "space-between").ek("gap", 8)
                         .ek("font-weight", "700")),
                     span(style(Stil().ek("min-width", 0).ek("overflow-wrap", "anywhere")), k.ad), span(tl(k.tahsilat()))),
                 div(style(Stil().ek("font-size", 13).ek("color", "var(--t-metinAcik)")),
                     std::to_string(k.adet) + " işlem" + (parcalar(k).empty() ? "" : " · " + parcalar(k))));
    };
    // The keys are unique because tahsilatDokumu makes one Kisi per key; they follow the person
    // when a new payment changes the order.
    for (const auto& k : d.kisiler) liste.cocukEkle(kart(k, false).anahtar(k.anahtar));
    liste.cocukEkle(kart(d.toplam, true).anahtar("toplam"));
    return liste;
  }
  const auto satir = [&](std::vector<Node> hucreler, const std::string& zemin, bool kalin) {
    Node r = div(style(Stil().ek("display", "flex").ek("gap", 8).ek("padding", "8px 12px").ek("background", zemin)
                     .ekIf(kalin, "font-weight", "700")));
    for (auto& h : hucreler) r.cocukEkle(std::move(h));
    return r;
  };
  const auto kisiHucreleri = [&](const Kisi& k, bool kalin) {
    std::vector<Node> h{div(style(Stil().ek("flex", "2 1 0").ek("min-width", 0)),
                            div(style(Stil().ek("overflow-wrap", "anywhere").ekIf(kalin, "font-weight", "700")), k.ad),
                            div(style(Stil().ek("font-size", 12).ek("color", "var(--t-metinAcik)")),
                                std::to_string(k.adet) + " işlem")),
                        hucre(tutarVeyaCizgi(k.nakit), true), hucre(tutarVeyaCizgi(k.kart), true)};
    // Shown or left out by the total, not by this person's amount, so that each row has as many
    // cells as the heading. A person without such an amount gets a dash.
    if (d.digerGoster()) h.push_back(hucre(tutarVeyaCizgi(k.diger), true));
    if (d.odenmezGoster()) h.push_back(hucre(tutarVeyaCizgi(k.odenmez), true));
    h.push_back(hucre(tutarVeyaCizgi(k.tahsilat()), true, true));
    return h;
  };
  std::vector<Node> baslik{hucre("Personel", false), hucre("Nakit", true), hucre("Kart", true)};
  // Must be the same conditions in the same order as in kisiHucreleri, or the figures slide under
  // the wrong heading.
  if (d.digerGoster()) baslik.push_back(hucre("Diğer", true));
  if (d.odenmezGoster()) baslik.push_back(hucre("Ödenmez", true));
  baslik.push_back(hucre("Tahsilat", true));
  Node tablo = div(cls("vardiya-tablo"),
                   style(Stil().ek("border", "1px solid var(--t-kenar)").ek("border-radius", 10).ek("overflow", "hidden")
                       .ek("color", "var(--t-metin)")),
                   satir(std::move(baslik), "var(--t-yuzey2)", true));
  // Counts the rows for the alternating background: the first person gets yuzey, the second
  // yuzey2.
  int i = 0;
  for (const auto& k : d.kisiler)
    tablo.cocukEkle(satir(kisiHucreleri(k, false), i++ % 2 ? "var(--t-yuzey2)" : "var(--t-yuzey)", false).anahtar(k.anahtar));
  tablo.cocukEkle(satir(kisiHucreleri(d.toplam, true), "var(--t-yuzey2)", true).anahtar("toplam"));
  return tablo;
}

// Runs in three stages: hooks first, so they are called alike on each render; then the returns for
// permissions that are loading or absent; then the page, which grows from the period card to the
// figures and the table as far as permissions and data allow.
Node VardiyaEkrani(Ctx& c) {
  const std::string isletme = data::useIsletmeId(c);
  const auto personel = baslangic::useAktifPersonel(c).personelUserId;
  const auto izin = data::yetki::usePermissions(c, personel);
  const auto acikOkuma = data::donem::useAcikDonem(c);
  // Used only by kapat, to warn about bills that will outlast the period.
  const int64_t acikTabvela = data::adisyon::useAcikTabvelaSayisi(c);
  const int genislik = cerceve::useIcerikGenislik(c);
  // After an own open or close, what the screen shows until sync agrees.
  auto gosterilen = c.useState(std::optional<std::optional<Donem>>{});
  // Doubles as the lock for both actions: while it is not empty, ac and kapat return at once and
  // the button is disabled.
  auto calisiyor = c.useState(std::string());  // "ac", "kapat" or none
  auto hata = c.useState(std::string());
  auto simdi = c.useState(base::simdi());
  useInterval(c, TIK_MS, [simdi] { simdi.set(base::simdi()); });

  c.useEffect(
      [] {
        // A failure to delete the stored value goes to base::yut, so it does not stop the screen.
        try {
          depoSil("tabvela.vardiya_baslangic");
        } catch (...) {
          base::yut("vardiya")(std::current_exception());
        }
      },
      0);

  const std::optional<Donem> okunan = donemSatiri(acikOkuma);
  // Drops the local answer once the read agrees. After a close that is when the read is empty as
  // well; after an open, when a row with the same id arrives, even if its other fields differ, and
  // from then on the read row is shown. Until then the old read must not undo what the user just
  // did.
  c.useEffect(
      [gosterilen, okunan] {
        if (*gosterilen && **gosterilen == okunan) gosterilen.set(std::nullopt);
        else if (*gosterilen && **gosterilen && okunan && (**gosterilen)->id == okunan->id) gosterilen.set(std::nullopt);
      },
      okunan ? okunan->id : std::string(), gosterilen->has_value());
  // Tests the outer optional only. Outer empty means "show the read"; outer set with an empty
  // inner one means "closed here just now" and must win over a read that still has the period.
  const std::optional<Donem> donem = gosterilen->has_value() ? **gosterilen : okunan;

  const bool ciro = izin.can("ciro_gor"), kapatabilir = izin.can("kasa_kapat");
  // Built from the period shown, not the one read, so the figures move to the new window right
  // after an own open or close.
  const Pencere pen = pencere(donem, *simdi);
  const bool rakamlar = izin.hazir && ciro;
  // Without permission to see turnover, or while permissions load, the three reads get an empty
  // start instead of the window's. They are still called, as hooks may not be skipped from one
  // render to the next.
  const auto satis = data::donem::useShiftSales(c, rakamlar ? pen.baslangic : "", pen.bitis);
  const auto bahsis = data::donem::useBahsisRapor(c, rakamlar ? pen.baslangic : "", pen.bitis);
  const auto mesai = data::donem::useMesaiOlaylar(c, rakamlar ? pen.baslangic : "", pen.bitis);

  // Comes before the permission test, so that a member whose permissions are still loading sees
  // the loading state and not a refusal.
  if (!izin.hazir) return bilesen(kit::Yukleniyor);
  // Either permission is enough to enter: ciro_gor brings the figures, and kasa_kapat alone leaves
  // the period card.
  if (!ciro && !kapatabilir)
    return bilesen(kit::YetkiYok, kit::YetkiYokProps{.mesaj = "Satış dönemini görme ya da yönetme yetkiniz yok."});

  const int64_t dakika = gecenDakika(pen);
  const auto ac = [isletme, gosterilen, calisiyor, hata]() -> Soz<> {
    if (isletme.empty() || !calisiyor->empty()) co_return;
    hata.set("");
    calisiyor.set("ac");
    try {
      auto soz = data::donem::vardiyaAc(isletme);
      const auto d = co_await soz;
      // The backend's reply supplies the id, number and opening time, so the card changes before
      // sync brings the row.
      gosterilen.set(std::optional<Donem>(Donem{d.id, d.siraNo, d.acildiAt}));
    } catch (const std::exception& e) {
      // The error is shown and not passed on, so the line that clears calisiyor below still runs
      // and the button can be used again.
      hata.set(e.what());
    }
    calisiyor.set("");
  };
  // Closes the period that was on screen when this handler was made, and warns with the bill count
  // of that same render.
  const auto kapat = [donem, acikTabvela, gosterilen, calisiyor, hata]() -> Soz<> {
    if (!donem || !calisiyor->empty()) co_return;
    // Open bills do not prevent closing, they only need a confirmation. Declining returns before
    // calisiyor is set, so nothing has to be undone.
    if (acikTabvela > 0) {
      auto soz = onayla("Satış dönemini kapat",
                        std::to_string(acikTabvela) +
                            " tabvela hâlâ açık. Dönem kapansa da bu tabvelalar KAPANMAZ — ertesi güne devreder ve POS'tan "
                            "kapatılana kadar açık kalır. Yine de kapatılsın mı?",
                        "Yine de kapat");
      if (!co_await soz) co_return;
    }
    hata.set("");
    calisiyor.set("kapat");
    try {
      auto soz = data::donem::vardiyaKapat(donem->id);
      co_await soz;
      // The inner type must be spelled out: a bare std::nullopt would empty the outer optional, as
      // the effect above does, and the screen would go back to the read, which may still show the
      // period as open.
      gosterilen.set(std::optional<Donem>(std::nullopt));
    } catch (const std::exception& e) {
      hata.set(e.what());
    }
    calisiyor.set("");
  };

  // Start and elapsed time come from the same window as the heading and the reads.
  Node kartIcerik =
      donem ? div(div(style(Stil().ek("font-size", 18).ek("font-weight", "700")),
                      "Satış dönemi #" + std::to_string(donem->siraNo) + " açık"),
                  div(style(Stil().ek("color", "var(--t-metinAcik)")),
                      "Başlangıç " + base::saatEtiketi(pen.baslangic) + " · " + sureMetni(dakika)))
            : div(div(style(Stil().ek("font-size", 18).ek("font-weight", "700")), "Açık satış dönemi yok"),
                  div(style(Stil().ek("color", "var(--t-metinAcik)")),
                      "Bugünün toplamı gösteriliyor. Satış dönemi açılınca o andan itibaren sayılır."));
  const bool busy = !calisiyor->empty();
  // One button whose action follows the period shown. Opening also needs a business id, which ac
  // tests again for itself.
  Node dugme = donem ? bilesen(kit::Buton, kit::ButonProps{.etiket = *calisiyor == "kapat" ? "Kapatılıyor…"
                                                                                           : "Satış dönemini kapat",
                                                           .onPress = kapat,
                                                           .tur = kit::ButonTur::ikincil,
                                                           .disabled = busy})
                     : bilesen(kit::Buton, kit::ButonProps{.etiket = *calisiyor == "ac" ? "Açılıyor…" : "Satış dönemini aç",
                                                           .onPress = ac,
                                                           .disabled = busy || isletme.empty()});
  // The part that each permitted member gets; what follows is appended to it.
  Node govde = div(cls("vardiya"), attr("data-ekran", "vardiya"),
                   style(Stil().ek("display", "grid").ek("gap", 14).ek("padding", 16).ek("max-width", 1100)
                             .ek("color", "var(--t-metin)").ek("min-width", 0)),
                   div(h2(style(Stil().ek("margin", 0).ek("font-size", 18)), baslikSatiri(donem, pen)),
                       p(style(Stil().ek("margin", "4px 0 0").ek("color", "var(--t-metinAcik)").ek("font-size", 13)),
                         "Bu satış döneminde kim ne tahsil etti — gece yarısını aşan pencere destekli.")),
                   bilesen(kit::Kart, kit::KartProps{.cocuk = div(style(Stil().ek("display", "flex").ek("flex-wrap", "wrap")
                                                                      .ek("align-items", "center").ek("gap", 12)
                                                                      .ek("justify-content", "space-between")),
                                                                  std::move(kartIcerik), std::move(dugme))}));
  // role="alert" lets a screen reader announce the message when it appears. It stays until the
  // next attempt clears it.
  if (!hata->empty())
    govde.cocukEkle(div(cls("vardiya-hata"), attr("role", "alert"),
                        style(Stil().ek("padding", "10px 12px").ek("border-radius", 10).ek("background", "var(--t-kirmiziDolgu)")
                            .ek("color", "var(--t-kirmiziYazi)")),
                        *hata));

  // A member who may only open and close ends here, before any amount is worked out.
  if (!ciro) {
    govde.cocukEkle(bilesen(kit::BosDurum,
                            kit::BosDurumProps{.baslik = "Tahsilat dökümü görünmüyor",
                                               .alt = "Dönemi açıp kapatabilirsin, ama ciro görme yetkin yok. Rakamları "
                                                      "işletme sahibi ya da yönetici görür."}));
    return govde;
  }

  // User and name stay optional, because tahsilatDokumu gives their absence a meaning ("_yok",
  // "Bilinmeyen"). A row without a method falls under "Diğer".
  const Dokum d = tahsilatDokumu(satirlar<SatisSatiri>(satis, [](const data::Satir& r) {
    return SatisSatiri{r.metin("alan_user"), r.metin("ad"), r.metin("yontem").value_or(""), r.sayi("toplam").value_or(0),
                       r.sayi("adet").value_or(0)};
  }));
  const auto bahsisler = satirlar<BahsisSatiri>(bahsis, [](const data::Satir& r) {
    return BahsisSatiri{r.metin("yontem").value_or(""), r.sayi("toplam").value_or(0)};
  });
  // The declared amount stays optional, so that a clock-out without one is not taken for a
  // declared 0.
  const auto olaylar = satirlar<MesaiOlayi>(mesai, [](const data::Satir& r) {
    return MesaiOlayi{r.metin("tip").value_or(""), r.sayi("beyan_bahsis")};
  });

  Node serit = div(cls("vardiya-rakamlar"), style(Stil().ek("display", "flex").ek("flex-wrap", "wrap").ek("gap", 8)));
  // The label is also the component's key, so two figures may not share one. It is copied into the
  // props, not moved, because the key needs it afterwards.
  const auto rakam = [&](std::string etiket, std::string deger, std::string ipucu) {
    serit.cocukEkle(bilesen(RakamBileseni, RakamProps{etiket, std::move(deger), std::move(ipucu)}).anahtar(etiket));
  };
  rakam("Tahsilat", tl(d.toplam.tahsilat()),
        "Nakit + kart + diğer yöntemler. Ödenmez buna girmez — tahsil edilmemiş satıştır, ciroda durur.");
  rakam("Nakit", tl(d.toplam.nakit), "Çekmecede olması gereken tutar — Kasa Kapanışı bunu sayımla karşılaştırır.");
  // The empty hint leaves out the information toggle.
  rakam("Kart", tl(d.toplam.kart), "");
  if (d.digerGoster())
    rakam("Diğer", tl(d.toplam.diger), "Nakit ve kart dışındaki tanımlı yöntemler (yemek kartı, çek, kupon…).");
  if (d.odenmezGoster())
    rakam("Ödenmez", tl(d.toplam.odenmez), "Hesabın tamamı ikram edildi: satış oldu, para alınmadı.");
  // Tips show only above zero, while "Beyan" below shows whenever a clock-out declared something,
  // a declared 0 included.
  if (const int64_t b = bahsisToplami(bahsisler); b > 0)
    rakam("Bahşiş", tl(b), "Ayrı defter: ciroya ve Tahsilat rakamına GİRMEZ. " + bahsisDagilimi(bahsisler));
  if (const auto beyan = beyanToplami(olaylar))
    rakam("Beyan", tl(*beyan),
          "Mesai çıkışında personelin beyan ettiği toplam. Kazanılan bahşişten FARKLI olabilir: havuz paylaşımı ve "
          "uygulama dışı bahşiş buraya girer, \"Bahşiş\" defterine girmez.");
  // Counts on-account, balance and uncollected payments too, so it can be above zero while
  // "Tahsilat" is 0.
  rakam("İşlem", std::to_string(d.toplam.adet),
        "Bu pencerede alınan ödeme adedi (tabvela değil — bölünen hesap birden çok ödemedir).");
  govde.cocukEkle(std::move(serit));

  // The strip is already appended, so tips and declared tips stay visible in a window without
  // payments.
  if (d.kisiler.empty()) {
    govde.cocukEkle(bilesen(kit::BosDurum, kit::BosDurumProps{.baslik = "Bu pencerede tahsilat yok",
                                                              .alt = "Hesap kapandıkça personel bazlı kırılım burada oluşur."}));
    return govde;
  }
  // The handler keeps copies of the heading and the sums, so the CSV holds the figures of the
  // render the button belongs to.
  const std::string baslik = baslikSatiri(donem, pen);
  govde.cocukEkle(div(style(Stil().ek("display", "flex").ek("justify-content", "flex-end")),
                      bilesen(kit::Buton, kit::ButonProps{.etiket = "İndir",
                                                          .onPress = [baslik, d] { csvIndir("satis-donemi", csvSatirlari(baslik, d)); },
                                                          .tur = kit::ButonTur::ikincil})));
  // A width of 0 does not count as narrow and gives the table.
  govde.cocukEkle(Tablo(d, genislik > 0 && genislik < DAR_GENISLIK));
  govde.cocukEkle(p(style(Stil().ek("margin", 0).ek("font-size", 12).ek("color", "var(--t-metinAcik)")),
                    "Tahsilat = nakit + kart + diğer yöntemler; ödeme ALAN personele yazılır (tabvelayı açan başkası "
                    "olabilir — satış kırılımı için Personel Performansı'na bakın). Bu rapor TAHSİLATTIR, satış değil: "
                    "veresiye tahsilatı başka güne düşebilir. Çekmecedeki nakdin sayımla karşılaştırılması Kasa Kapanışı "
                    "ekranında yapılır."));
  return govde;
}

}  // namespace
}  // namespace tabvela::screens::vardiya

// Has to stay in this .cpp because VardiyaEkrani sits in an unnamed namespace and cannot be named
// from another one. The macro stands outside the namespaces, hence the full name.
TABVELA_EKRAN("vardiya", tabvela::screens::vardiya::VardiyaEkrani);
