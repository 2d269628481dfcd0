// "/bahsis": what the business owes its staff in tips, what was paid and what
// is still owed; owners and managers record payouts and reverse wrong ones.
// Balances are computed on every read (never stored), so the pool mode or a
// corrected shift changes past entitlements too.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/base/para.h"
#include "app/base/saat.h"
#include "app/base/tarih.h"
#include "app/data/adisyon/okumalar.h"
#include "app/data/donem/donem.h"
#include "app/data/kanca/isletme.h"
#include "app/data/satis_kurallari/bahsis.h"
#include "app/screens/cerceve/app_shell.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/istek_kimligi.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kit/kart.h"
#include "app/ui/kit/modal_sheet.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kit/stil.h"
#include "app/ui/onay.h"
#include "app/ui/secici/aralik.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::bahsis {
namespace {

using namespace ui;
using kit::Stil;
namespace sk = data::satis_kurallari;

constexpr const char* SOLUK = "var(--t-metinAcik)";

// A missing and an empty created_at both end as an empty string, so the formatter isn't called
// without a date. The callers still put " · " after it.
std::string odemeTarihi(const data::Satir& r) {
  const std::string t = r.metin("created_at").value_or("");
  return t.empty() ? std::string() : base::tarihSaatTam(t);
}
// Only the exact value "banka" reads as bank; an empty or unknown method is labelled cash. The
// period totals in BahsisEkrani default the other way: there only "nakit" counts as cash.
std::string yontemEtiketi(const std::string& y) { return y == "banka" ? "Banka" : "Nakit"; }

// The reversal after its confirmation; `sonra` refreshes what the caller shows.
Soz<> geriAl(IstekKimligi istek, std::string isletme, sk::BahsisOdemesi o) {
  // Declining leaves before an id is requested or anything is sent.
  if (!co_await onayla("Ödemeyi geri al", base::formatKurus(o.tutar) + " kaydı ters kayıtla iptal edilsin mi?", "Geri al"))
    co_return;
  try {
    // The payment id is part of the key, so reversals of different payments don't share a request
    // id. yenile comes after the await and is skipped when it throws, so a second try after an
    // error doesn't start from a renewed id.
    auto soz = sk::bahsisOdemeIptal(istek.id("iptal:" + o.id), isletme, o.id);
    co_await soz;
    istek.yenile("iptal:" + o.id);
  } catch (const std::exception& e) {
    // The error ends here as a warning; the caller gets a normally finished coroutine and has
    // nothing to catch.
    uyar("İptal edilemedi", e.what());
  }
}

// The cards fill this by position, so the order of the fields matters: title, value, small lines,
// then an optional extra node that stays empty when left out.
struct KartBilgisi {
  std::string baslik, deger;
  std::vector<std::string> satirlar;
  Node ek{};
};
// Takes its argument by value so that the extra node can be moved into the card; it is appended
// last, below the small lines.
Node bilgiKarti(KartBilgisi k) {
  Node ic = div(style(Stil().ek("display", "grid").ek("gap", 4)),
                div(style(Stil().ek("font-size", 11).ek("font-weight", "700").ek("letter-spacing", ".04em").ek("color", SOLUK)),
                    k.baslik),
                div(cls("bahsis-kart-deger"), style(Stil().ek("font-size", 20).ek("font-weight", "700")), k.deger));
  for (auto& s : k.satirlar) ic.cocukEkle(div(style(Stil().ek("font-size", 12).ek("color", SOLUK)), s));
  ic.cocukEkle(std::move(k.ek));
  return bilesen(kit::Kart, kit::KartProps{.cocuk = std::move(ic)});
}

struct OdemeSayfasiProps {
  sk::BahsisBakiyeSatiri satir;
  Islev<void()> onKapat;
  // Two props are equal when staff member and remaining balance match. onKapat is left out:
  // BahsisEkrani builds a new lambda on each render, but each one does the same thing. A change in
  // the name alone doesn't count as a difference either.
  bool operator==(const OdemeSayfasiProps& o) const { return satir.garsonUser == o.satir.garsonUser && satir.kalan == o.satir.kalan; }
};

// The sheet works on the row as it was when its button was pressed. The prefilled amount, the
// subtitle and the overpayment check all use that one balance, while the history is read by the
// sheet itself for the same staff member.
Node OdemeSayfasi(Ctx& c, const OdemeSayfasiProps& p) {
  const std::string isletme = data::useIsletmeId(c);
  const auto istek = useIstekKimligi(c);
  const auto gecmis = sk::useBahsisOdemeGecmisi(c, p.satir.garsonUser);
  // Starts with the full remaining debt, so the usual payout needs no typing. An overpaid member
  // is clamped: a balance of -1500 kuruş gives 0, which kaydet refuses until an amount is entered.
  auto tutar = c.useState(base::kurusToInput(std::max<int64_t>(0, p.satir.kalan)));
  auto yontem = c.useState(std::string("nakit"));
  auto hata = c.useState(std::string());
  auto kaydediyor = c.useState(false);
  const std::string ad = p.satir.ad.empty() ? "Bilinmiyor" : p.satir.ad;

  // [=] copies the props, the state handles and the request id holder into the handler, so it
  // doesn't point into the render call that built it.
  auto kaydet = [=]() -> Soz<> {
    // A press during a running save does nothing; the button also shows the same flag as busy.
    if (*kaydediyor) co_return;
    // Text that is not a valid amount becomes 0 and so meets the same refusal as a typed zero. The
    // parser only sees text that paraGecerli accepted.
    const int64_t k = base::paraGecerli(*tutar) ? base::parseTLtoKurus(*tutar) : 0;
    if (k <= 0) {
      uyar("Tutar gerekli", "Sıfırdan büyük bir tutar gir.");
      co_return;
    }
    // Strictly greater, so paying the exact balance asks nothing: with 12000 kuruş left, 12000
    // passes and 12001 needs a confirmation. With a negative balance, each positive amount counts
    // as too much. The flag travels on as fazlaOnay and can only be true there after the user
    // agreed.
    const bool fazla = k > p.satir.kalan;
    if (fazla && !co_await onayla("Kalandan fazla",
                                  ad + " için kalan " + base::formatKurus(p.satir.kalan) + ". " + base::formatKurus(k) +
                                      " ödemek bakiyeyi eksiye düşürür. Devam edilsin mi?",
                                  "Devam"))
      co_return;
    // Set after both possible exits above, so a refused amount or a declined question leaves the
    // form usable. The message of an earlier failed try is cleared with it.
    kaydediyor.set(true);
    hata.set("");
    try {
      // The request id is renewed only once the await has succeeded. After an error the sheet
      // stays open, and pressing save again doesn't start from a renewed id.
      auto soz = sk::bahsisOde({.id = istek.id(), .businessId = isletme, .garsonUser = p.satir.garsonUser, .tutar = k,
                                .yontem = *yontem, .fazlaOnay = fazla});
      co_await soz;
      istek.yenile();
      // Busy is cleared before onKapat, because onKapat empties the screen's selection and with it
      // takes this sheet away; no state of the sheet is touched after that.
      kaydediyor.set(false);
      p.onKapat();
    } catch (const std::exception& e) {
      // Busy must be released here too, or the button would stay blocked. Amount and method keep
      // their values for the next try.
      kaydediyor.set(false);
      hata.set(std::string("Ödeme kaydedilemedi: ") + e.what());
    }
  };

  // All loaded rows are converted, although at most eight are shown, because odemeGeriAlinabilir
  // judges a payment against the whole list. Indexes match those of gecmis.data, which the loop
  // below relies on.
  std::vector<sk::BahsisOdemesi> hepsi;
  for (const auto& r : gecmis.data) hepsi.push_back(sk::odemeSatiri(r));
  Node onceki = div(cls("bahsis-onceki"), style(Stil().ek("display", "grid").ek("gap", 6)),
                    div(style(Stil().ek("font-weight", "700")), "Önceki ödemeler"));
  for (size_t i = 0; i < gecmis.data.size() && i < 8; ++i) {
    const auto& o = hepsi[i];
    Node satir = div(style(Stil().ek("display", "flex").ek("gap", 8).ek("align-items", "center")),
                     div(style(Stil().ek("flex", 1).ek("font-size", 13)),
                         odemeTarihi(gecmis.data[i]) + " · " + yontemEtiketi(o.yontem) + (o.iptalOf ? " · iptal kaydı" : "")),
                     div(style(Stil().ek("font-weight", "600")), base::formatKurus(o.tutar)));
    // No role check is needed here, since BahsisEkrani only adds the sheet for owners and
    // managers. The handler copies the payment because the reference ends with this render.
    if (sk::odemeGeriAlinabilir(o, hepsi))
      satir.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "Geri al",
                                                        .onPress = [istek, isletme, o] { return geriAl(istek, isletme, o); },
                                                        .tur = kit::ButonTur::ikincil,
                                                        .kucuk = true}));
    onceki.cocukEkle(std::move(satir));
  }
  onceki.cocukEkle(div(style(Stil().ek("font-size", 12).ek("color", SOLUK)),
                       "Ödeme kaydı silinmez; yanlış giriş \"Geri al\" ile ters kayıtlanır ve ikisi de görünür kalır."));

  // Both inputs are controlled: they show the state and write each change back to it. The option
  // keys "nakit" and "banka" are the very strings sent as yontem and read by yontemEtiketi, so
  // they must change together.
  Node govde = div(attr("data-sayfa", "bahsis-odeme"), style(Stil().ek("display", "grid").ek("gap", 14).ek("padding", 16)),
                   bilesen(kit::Alan, kit::AlanProps{.etiket = "Ödenecek tutar",
                                                     .cocuk = bilesen(kit::TutarInput, kit::TutarInputProps{
                                                                                           .deger = *tutar,
                                                                                           .onDegisim = [tutar](const std::string& v) { tutar.set(v); },
                                                                                           .autoFocus = true})}),
                   bilesen(kit::Alan, kit::AlanProps{.etiket = "Ödeme şekli",
                                                     .cocuk = bilesen(kit::Segment, kit::SegmentProps{
                                                                                        .secenekler = {{"nakit", "Nakit"}, {"banka", "Banka / havale"}},
                                                                                        .secili = *yontem,
                                                                                        .onSec = [yontem](const std::string& v) { yontem.set(v); }})}));
  if (!hata->empty()) govde.cocukEkle(div(attr("role", "alert"), style(Stil().ek("color", "var(--t-kirmizi)")), *hata));
  govde.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "Ödemeyi kaydet", .onPress = kaydet, .tamGenislik = true,
                                                    .busy = *kaydediyor}));
  govde.cocukEkle(std::move(onceki));
  return bilesen(kit::ModalSheet, kit::ModalSheetProps{.baslik = ad + " · bahşiş ödemesi",
                                                       .alt = "Kalan " + base::formatKurus(p.satir.kalan),
                                                       .onKapat = [k = p.onKapat] { k(); },
                                                       .cocuk = std::move(govde)});
}

// All hooks run before the early returns, so each render calls them in the same order whatever the
// permissions are. New hooks belong above the izinlerHazir check.
Node BahsisEkrani(Ctx& c) {
  const auto& uye = c.useContext(cerceve::UyeBaglami);
  const std::string isletme = data::useIsletmeId(c);
  const int genislik = cerceve::useIcerikGenislik(c);
  const auto istek = useIstekKimligi(c);
  // Either permission is enough to view. Recording and reversing depend on the role instead, see
  // yonetir below.
  const bool gorebilir = uye.izinler.count("ciro_gor") || uye.boIzinler.count("satis_rapor");
  const auto secim = secici::useAralikSecimi(c);
  const auto rapor = data::donem::useBahsisRapor(c, gorebilir ? secim.aralik.startUtc : "", secim.aralik.endUtc);
  const std::string kip = sk::useHavuzAyar(c);
  // The hook can't be skipped, so the condition goes in as an argument. In mode "yok" the
  // entitlement map below stays empty and has no use for pool data.
  const auto havuz = sk::useHavuzVeri(c, gorebilir && kip != "yok");
  const auto bakiye = sk::useBahsisBakiye(c);
  const auto son = sk::useBahsisSonOdemeler(c, 8);
  const auto personel = data::adisyon::useDevirPersoneli(c);
  // Holds a copy of the chosen row, not an index, so a reload that reorders the table can't switch
  // the open sheet to another person. Empty means closed.
  auto acik = c.useState(std::optional<sk::BahsisBakiyeSatiri>{});

  // Loading is tested before the refusal; otherwise a member with the right would see the "no
  // permission" page until the permissions arrive.
  if (!uye.izinlerHazir) return bilesen(kit::Yukleniyor);
  if (!gorebilir) return bilesen(kit::YetkiYok, kit::YetkiYokProps{.mesaj = "Bahşiş bakiyelerini görme yetkiniz yok."});
  // Comparing against filled optionals makes a missing role unequal to both, so it grants nothing.
  const bool yonetir = uye.rol == std::optional<std::string>("sahip") || uye.rol == std::optional<std::string>("yonetici");
  const bool genis = genislik >= 760;

  std::map<std::string, std::string> adlar;
  // A row without user_id lands under the empty key, and a repeated id keeps the last name. Empty
  // names are replaced by "Bilinmiyor" only when shown.
  for (const auto& r : personel.data) adlar[r.metin("user_id").value_or("")] = r.metin("ad").value_or("");
  // Entitlements are worked out from daily tips and the work periods built from shift events. The
  // current time is an input, so the result can differ between two renders of the same data.
  const auto hak = kip == "yok" ? std::map<std::string, int64_t>{}
                                : sk::hakEdilen(kip, havuz.gunluk, sk::calismaDonemleri(havuz.olaylar, base::simdi()));
  const auto satirlar = sk::bakiyeSatirlari(kip, bakiye.data, hak, adlar);
  int64_t bekleyen = 0, odenen = 0, kart = 0, nakit = 0;
  // A signed sum: overpayments reduce the total. Balances of 5000 and -1200 kuruş give 3800 as
  // pending debt.
  for (const auto& s : satirlar) bekleyen += s.kalan;
  // Sums the raw balance rows, while the table footer adds up satirlar, the rows bakiyeSatirlari
  // returned.
  for (const auto& r : bakiye.data) odenen += r.sayi("odenen").value_or(0);
  // The conditional picks the variable to add to. Anything but "nakit", a missing method included,
  // goes to card: 3000 cash, 7000 card and 500 without a method give nakit 3000 and kart 7500.
  for (const auto& r : rapor.data) (r.metin("yontem") == std::optional<std::string>("nakit") ? nakit : kart) += r.sayi("toplam").value_or(0);
  const std::string OKUNAMADI = "Okunamadı — internet bağlantısını kontrol edin.";
  // A balance needs both sources, so one failure is enough to hide it. The paid total depends on
  // bakiye alone and checks only that error.
  const bool bakiyeHata = bakiye.error.has_value() || havuz.error.has_value();

  // A failed read shows a dash, not 0, so it can't be taken for a real zero. Only the first card
  // follows the selected range.
  Node kartlar = div(style(Stil().ek("display", "grid").ek("gap", 12)
                               .ek("grid-template-columns", genis ? "repeat(4, minmax(0, 1fr))" : "repeat(2, minmax(0, 1fr))")),
                     bilgiKarti({"DÖNEMDE TOPLANAN", rapor.error ? "—" : base::formatKurus(kart + nakit),
                                 rapor.error ? std::vector<std::string>{OKUNAMADI}
                                             : std::vector<std::string>{"Kart " + base::formatKurus(kart),
                                                                        "Nakit " + base::formatKurus(nakit), secim.aralik.etiket}}),
                     bilgiKarti({"BUGÜNE KADAR ÖDENEN", bakiye.error ? "—" : base::formatKurus(odenen),
                                 {bakiye.error ? OKUNAMADI : "Tüm zamanlar — dönemden bağımsız."}}),
                     bilgiKarti({"BEKLEYEN BAHŞİŞ BORCU", bakiyeHata ? "—" : base::formatKurus(bekleyen),
                                 {bakiyeHata ? OKUNAMADI
                                  : satirlar.empty() ? std::string("Bekleyen borç yok")
                                                     : std::to_string(satirlar.size()) + " personelde bakiye var"}}),
                     bilgiKarti({"DAĞITIM MODELİ", std::string(sk::havuzAdi(kip)), {std::string(sk::havuzAciklamasi(kip))},
                                 yonetir ? a(attr("href", "/ayarlar/pos-ayarlari"), style(Stil().ek("font-size", 13)),
                                             "Ayarlardan değiştir")
                                         : Node{}}));

  // The balance table.
  const std::string kolonlar = genis ? "minmax(0,2fr) repeat(3, minmax(0,1fr)) minmax(0,1fr) auto"
                                     : "minmax(0,2fr) minmax(0,1fr) auto";
  // Each row is its own grid with the shared column template, so callers must pass six cells when
  // wide and three when narrow. Empty spans hold the place of cells without content.
  auto hucreSatiri = [&](std::vector<Node> h, bool baslik) {
    Node s = div(cls(baslik ? "bahsis-baslik" : "bahsis-satir"),
                 style(Stil().ek("display", "grid").ek("grid-template-columns", kolonlar).ek("gap", 8)
                           .ek("align-items", "center").ek("padding", "8px 0")
                           .ek("border-bottom", "1px solid var(--t-cizgi)")
                           .ek("font-size", baslik ? 11 : 14).ek("color", baslik ? SOLUK : "var(--t-metin)")));
    for (auto& n : h) s.cocukEkle(std::move(n));
    return s;
  };
  auto kalin = [](std::string m) { return span(style(Stil().ek("font-weight", "700")), std::move(m)); };
  Node tablo = div(cls("bahsis-bakiye"));
  // Loading and errors come before the empty case, because an empty list means "no debt" only once
  // both reads have succeeded.
  if (bakiye.isLoading || havuz.isLoading) tablo.cocukEkle(p("Yükleniyor…"));
  else if (bakiyeHata) tablo.cocukEkle(p(attr("role", "alert"), "Bakiye okunamadı: " + bakiye.error.value_or(havuz.error.value_or(""))));
  else if (satirlar.empty())
    tablo.cocukEkle(p(style(Stil().ek("color", SOLUK)),
                      "Bekleyen bahşiş borcu yok — toplanan bahşişlerin tamamı personele ödenmiş görünüyor."));
  else {
    tablo.cocukEkle(genis ? hucreSatiri({span("PERSONEL"), span("HAK EDİLEN"), span("ÖDENEN"), span("KALAN BAKİYE"), span("DURUM"), span("")}, true)
                          : hucreSatiri({span("PERSONEL"), span("KALAN BAKİYE"), span("")}, true));
    // Only these two are summed here; the footer's balance is bekleyen, already summed over the
    // same rows.
    int64_t tHak = 0, tOdenen = 0;
    for (const auto& s : satirlar) {
      tHak += s.hakEdilen;
      tOdenen += s.odenen;
      const std::string ad = s.ad.empty() ? "Bilinmiyor" : s.ad;
      Node kisi = div(style(Stil().ek("display", "flex").ek("gap", 8).ek("align-items", "center").ek("min-width", 0)),
                      span(style(Stil().ek("width", 30).ek("height", 30).ek("border-radius", 15).ek("display", "inline-grid")
                                     .ek("place-items", "center").ek("font-size", 12).ek("font-weight", "700")
                                     .ek("background", "var(--t-yuzeyAlt)").ek("flex", "none")),
                           sk::basHarfler(ad)),
                      span(style(Stil().ek("overflow", "hidden").ek("text-overflow", "ellipsis").ek("white-space", "nowrap")), ad));
      // Only a negative balance is marked as overpaid; anything else, zero included, reads as
      // waiting.
      Node durum = div(style(Stil().ek("justify-self", "start")),
                       bilesen(kit::Rozet, kit::RozetProps{.metin = s.kalan < 0 ? "Fazla ödendi" : "Bekliyor"}));
      // An overpaid member opens the same sheet under "Detay", which gives access to the earlier
      // payments and their reversal. Viewers without the role get an empty span so the columns
      // stay aligned.
      Node eylem = yonetir ? bilesen(kit::Buton, kit::ButonProps{.etiket = s.kalan < 0 ? "Detay" : "Ödeme yap",
                                                               .onPress = [acik, s] { acik.set(s); },
                                                               .tur = s.kalan < 0 ? kit::ButonTur::ikincil : kit::ButonTur::birincil,
                                                               .kucuk = true})
                           : span("");
      Node kalan = span(style(Stil().ek("font-weight", "700").ek("color", s.kalan < 0 ? "var(--t-kirmizi)" : "var(--t-metin)")),
                        base::formatKurus(s.kalan));
      tablo.cocukEkle(genis ? hucreSatiri({std::move(kisi), span(base::formatKurus(s.hakEdilen)), span(base::formatKurus(s.odenen)),
                                           std::move(kalan), std::move(durum), std::move(eylem)},
                                          false)
                            : hucreSatiri({std::move(kisi), std::move(kalan), std::move(eylem)}, false));
    }
    const std::string genel = "Genel toplam (" + std::to_string(satirlar.size()) + " personel)";
    tablo.cocukEkle(genis ? hucreSatiri({kalin(genel), kalin(base::formatKurus(tHak)), kalin(base::formatKurus(tOdenen)),
                                         kalin(base::formatKurus(bekleyen)), span(""), span("")},
                                        false)
                          : hucreSatiri({kalin(genel), kalin(base::formatKurus(bekleyen)), span("")}, false));
  }

  // The last payouts.
  std::vector<sk::BahsisOdemesi> odemeler;
  // Kept index for index with son.data: the loop takes the typed payment from here and names and
  // note from the raw row.
  for (const auto& r : son.data) odemeler.push_back(sk::odemeSatiri(r));
  Node sonOdemeler = div(cls("bahsis-son"), style(Stil().ek("display", "grid").ek("gap", 8)));
  // While loading, neither message appears, so the list doesn't claim that there are no payouts
  // too early.
  if (son.error) sonOdemeler.cocukEkle(p(attr("role", "alert"), "Ödemeler okunamadı: " + *son.error));
  else if (!son.isLoading && son.data.empty())
    sonOdemeler.cocukEkle(p(style(Stil().ek("color", SOLUK)), "Henüz bahşiş ödemesi yapılmamış."));
  for (size_t i = 0; i < son.data.size(); ++i) {
    const auto& r = son.data[i];
    const auto& o = odemeler[i];
    std::string alt = odemeTarihi(r) + " · " + r.metin("odeyen_ad").value_or("bilinmeyen kullanıcı");
    if (auto n = r.metin("not_"); n && !n->empty()) alt += " · " + *n;
    Node satir = div(style(Stil().ek("display", "flex").ek("gap", 10).ek("align-items", "center").ek("padding", "6px 0")
                               .ek("border-bottom", "1px solid var(--t-cizgi)")),
                     div(style(Stil().ek("flex", 1).ek("min-width", 0)),
                         div(style(Stil().ek("font-weight", "600")),
                             r.metin("ad").value_or("Bilinmiyor") + (o.iptalOf ? " — ödeme iptali" : "")),
                         div(style(Stil().ek("font-size", 12).ek("color", SOLUK)), alt)),
                     bilesen(kit::Rozet, kit::RozetProps{.metin = yontemEtiketi(o.yontem)}),
                     div(style(Stil().ek("font-weight", "700").ek("white-space", "nowrap")), base::formatKurus(o.tutar)));
    // The role is checked here because this list is also visible to members who may only view.
    // Whether a payment can be reversed is judged against the rows loaded for this list.
    if (yonetir && sk::odemeGeriAlinabilir(o, odemeler))
      satir.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "Geri al",
                                                        .onPress = [istek, isletme, o] { return geriAl(istek, isletme, o); },
                                                        .tur = kit::ButonTur::ikincil,
                                                        .kucuk = true}));
    sonOdemeler.cocukEkle(std::move(satir));
  }

  auto bolum = [](std::string baslik, Node alt, Node icerik) {
    return bilesen(kit::Kart, kit::KartProps{.cocuk = div(style(Stil().ek("display", "grid").ek("gap", 8)),
                                                         h3(style(Stil().ek("margin", 0).ek("font-size", 16)), baslik),
                                                         std::move(alt), std::move(icerik))});
  };
  // kartlar, tablo and sonOdemeler are moved into the tree here and must not be used afterwards.
  Node ekran = main_(
      attr("data-ekran", "bahsis"),
      style(Stil().ek("display", "grid").ek("gap", 14).ek("padding", 16).ek("max-width", 1200).ek("color", "var(--t-metin)")
                .ek("min-width", 0)),
      div(style(Stil().ek("display", "flex").ek("flex-wrap", "wrap").ek("gap", 12).ek("align-items", "flex-end")
                    .ek("justify-content", "space-between")),
          div(h2(style(Stil().ek("margin", 0).ek("font-size", 20)), "Bahşiş"),
              p(style(Stil().ek("margin", "4px 0 0").ek("color", SOLUK).ek("font-size", 13)),
                "Personele ne kadar bahşiş borcu var ve borç nasıl kapatılıyor.")),
          bilesen(secici::AralikSecici, secici::AralikSeciciProps{.kontrol = secim})),
      std::move(kartlar),
      bolum("Personel bazında bakiye",
            div(style(Stil().ek("font-size", 12).ek("color", SOLUK)),
                std::string(kip == "yok" ? "Bakiye, toplanan bahşişten ödenenin çıkarılmasıyla hesaplanır; hiçbir yerde saklanmaz."
                                         : "Bakiye, havuz payından ödenenin çıkarılmasıyla hesaplanır. Pay gün gün bölünür.") +
                    " Eksi bakiye fazla ödeme demektir."),
            std::move(tablo)),
      bolum("Son yapılan bahşiş ödemeleri", Node{}, std::move(sonOdemeler)),
      p(style(Stil().ek("font-size", 12).ek("color", SOLUK)),
        "Bahşiş ciroya ve kasa denkleşmesine girmez — vergi/bordro işlemleri işletmenin sorumluluğundadır."));
  // The role is tested again beside the selection, so an open sheet disappears if the role is
  // lost. Closing empties acik, and the next render leaves the sheet out.
  if (*acik && yonetir)
    ekran.cocukEkle(bilesen(OdemeSayfasi, OdemeSayfasiProps{.satir = **acik, .onKapat = [acik] { acik.set(std::nullopt); }}));
  return ekran;
}

}  // namespace
}  // namespace tabvela::screens::bahsis

// Stands outside the namespaces and so needs the full name; the unnamed namespace doesn't hide the
// function within the same translation unit.
TABVELA_EKRAN("bahsis", tabvela::screens::bahsis::BahsisEkrani);
