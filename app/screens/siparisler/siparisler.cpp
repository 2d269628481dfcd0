// "/siparisler": every open order of the business in one list (table bills,
// take-away and delivery bills with their platform orders, bar accounts and
// held sales) or the bills closed today; delivery steps, platform commands,
// reject, hand-over and the customer from here. "/siparis-onay" leads here.
#include <algorithm>
#include <set>

#include "app/base/metin.h"
#include "app/base/para.h"
#include "app/base/tarih.h"
#include "app/data/adisyon/okumalar.h"
#include "app/data/adisyon/tab_yazmalari.h"
#include "app/data/kanal.h"
#include "app/data/kanca/isletme.h"
#include "app/data/katalog/satis_cozumleyici.h"
#include "app/data/hub/kaynak.h"
#include "app/data/hub/yerelde.h"
#include "app/data/odeme/kapali_listeler.h"
#include "app/data/odeme/mali_islemleri.h"
#include "app/data/odeme/mali_kancalari.h"
#include "app/data/odeme/okumalar.h"
#include "app/data/platform/okumalar.h"
#include "app/data/platform/paket_verisi.h"
#include "app/data/platform/platform_yazmalari.h"
#include "app/data/servis_sirasi.h"
#include "app/data/yapilandirma/yapilandirma_kancalari.h"
#include "app/data/yetki/yetki_kancalari.h"
#include "app/screens/baslangic/oturum.h"
#include "app/screens/cerceve/app_shell.h"
#include "app/screens/odeme/okc_odeme.h"
#include "app/screens/siparisler/pano_kurallari.h"
#include "app/screens/siparisler/pano_satiri.h"
#include "app/screens/siparisler/pano_sayfalari.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/hizmetler.h"
#include "app/ui/istek_kimligi.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kit/sayfa_basligi.h"
#include "app/ui/kit/stil.h"
#include "app/ui/onay.h"
#include "app/ui/tema/tema.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::siparisler {
namespace {

using namespace ui;
using kit::Stil;

// One column of the wide list. The id is the key for the cell's content, for sorting and for the
// layout stored on the device, so changing an id cuts off layouts that were stored with the old
// one.
struct Kolon {
  const char* id;
  std::string baslik;
};

// The tab's columns at this width, in their default order.
std::vector<Kolon> kolonlar(const std::string& sekme, int w, bool acik, bool kursVar) {
  // Below 860 only the essentials remain: on the paket tab at 700 these are source, opening time,
  // amount, delivery state and payment. At 1300 with open orders the tab has ten columns, from
  // source and type to the quick action. The customer column is pushed in two places, but the
  // conditions exclude each other, so an id appears once.
  const bool paket = sekme == "paket", salon = sekme == "salon", genis = w >= 860;
  std::vector<Kolon> o{{"kaynak", "Sipariş"}};
  if (salon && genis) o.push_back({"bolge", "Bölge"});
  if (paket && w >= 1300) o.push_back({"tur", "Tür"});
  if (paket && genis) o.push_back({"kanal", "Kanal"});
  if (genis && (!paket || w >= 1600)) o.push_back({"personel", "Personel"});
  if (salon && genis) o.push_back({"kisi", "Kişi"});
  if (paket && genis) o.push_back({"musteri", "Müşteri"});
  o.push_back({"zaman", "Açılış"});
  if (genis && !paket) o.push_back({"sonHareket", "Son hareket"});
  if (paket && genis && acik) o.push_back({"teslim", "Teslime kalan"});
  if (salon && genis && kursVar) o.push_back({"kurs", w >= 1200 ? "Servis sırası" : "Sıra"});
  // The same column has two titles: for open bills it shows what is left to pay, for closed ones
  // the amount.
  o.push_back({"tutar", acik ? "Kalan" : "Tutar"});
  if (paket && w >= 1600) o.push_back({"kalem", "Kalem"});
  if (paket) o.push_back({"durum", "Durum"});
  o.push_back({"odeme", "Ödeme"});
  if (!paket && genis) o.push_back({"musteri", "Müşteri"});
  if (paket && genis && acik) o.push_back({"islem", "Hızlı işlem"});
  return o;
}

// Any badge not listed, acik included, reads as open.
std::string rozetMetni(const std::string& r) {
  if (r == "kismi") return "Kısmi ödendi";
  if (r == "hesap") return "Ön hesap basıldı";
  if (r == "kapali") return "Ödendi";
  return "Açık";
}

// Every use call stands before the early returns for missing permissions, so each render makes the
// same calls in the same order. What follows is plain computation: rows, filter, step handler,
// tabs, list and last the open sheet.
Node SiparislerEkrani(Ctx& c) {
  const std::string isletme = data::useIsletmeId(c);
  const auto personel = baslangic::useAktifPersonel(c).personelUserId;
  const auto izin = data::yetki::usePermissions(c, personel);
  const int w = cerceve::useIcerikGenislik(c);
  const auto& r = tema::useRenkler(c);
  auto* yon = &useYonlendirici(c);
  auto suzgec = c.useState(PanoSuzgeci{});
  // Sort column and direction. True is drawn as a down arrow; the list starts with the opening
  // time in that direction.
  auto siralama = c.useState(std::pair<std::string, bool>{"zaman", true});
  // Column layouts live in the device's storage, not in state. Raising this number after a save is
  // what makes the screen draw again and read the new layout.
  auto duzenSurum = c.useState(0);
  auto acikSheet = c.useState(std::string());  // 'filtre', 'detay', 'red', 'devir', 'musteri'
  auto sheetSatir = c.useState(std::string());
  auto calisan = c.useState(std::string());  // the bill whose step runs
  // The real guard against two steps at once. All renders share this one bool, so a handler from
  // an older render sees it as well; calisan above only drives how the buttons look.
  auto& calisiyor = c.useRef<std::shared_ptr<bool>>(std::make_shared<bool>(false));
  const auto kimlik = useIstekKimligi(c);

  const auto acikMasalar = data::adisyon::useOpenTabs(c);
  const auto paketler = data::platform::usePaketTabs(c, isletme, {"gelal", "paket", "dogrudan", "bar"});
  const auto platformlar = data::platform::usePlatformSiparisleri(c);
  const auto masalar = data::adisyon::useTables(c);
  const auto bolgeler = data::adisyon::useAreaList(c);
  const auto aralik = base::gunAraligi(base::simdi());
  // The last argument says whether closed bills are wanted at all. The call itself is made on
  // every render, whichever status is chosen.
  const auto kapalilar =
      data::odeme::useClosedTabs(c, isletme, aralik.startUtc, aralik.endUtc, suzgec->durum == "kapali");
  const bool barVar = data::useBarHesabiKullan(c), bekletVar = data::useBekletIzni(c);
  const bool kursVar = data::useServisAkisi(c).siraKullan;
  const auto kaynak = data::katalog::useSatisCozumleyici(c);
  const bool kds = data::useKdsKullan(c);
  const auto devirPersoneli = data::adisyon::useDevirPersoneli(c);
  const std::string okcKipi = data::odeme::useOkcKipi(c);
  const auto okcYontemleri = odeme::okcYontemleri(data::odeme::useOdemeYontemleri(c).data);

  if (!izin.hazir) return bilesen(kit::Yukleniyor);
  if (!izin.can("salon_gor") && !izin.can("paket_gor"))
    return bilesen(kit::YetkiYok, kit::YetkiYokProps{.mesaj = "Siparişleri görme yetkiniz yok."});

  // Closed bills arrive as structs, while panoSatirlari reads rows with named columns, so they are
  // converted here. It must stay alive until the call below, which takes its address.
  data::Satirlar kapaliSatirlar;
  {
    // The names must stand in the same order as the values in the push_back below: nothing but the
    // position ties a value to its column. The list is static because all rows of all renders can
    // share it.
    static const auto K = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{
        "id", "tip", "table_id", "kisi_sayisi", "kapandi_at", "brut", "iskonto_tip", "iskonto_deger"});
    const auto m = [](const std::optional<std::string>& s) { return s ? data::Deger(*s) : data::Deger(); };
    for (const auto& t : kapalilar.satirlar)
      kapaliSatirlar.push_back(data::Satir(K, {t.id, m(t.tip), m(t.tableId),
                                               t.kisiSayisi ? data::Deger(*t.kisiSayisi) : data::Deger(),
                                               m(t.kapandiAt), t.brut, m(t.iskontoTip), t.iskontoDeger}));
  }
  // All rows before any filter. Tab counts, sheets and the step handler use this list, so they
  // also find rows that the current filter hides.
  const auto tum = panoSatirlari({&acikMasalar.data, &paketler.data, &platformlar.data, &masalar.data,
                                  &bolgeler.data, suzgec->durum == "kapali" ? &kapaliSatirlar : nullptr});

  // Corrections for permissions go into this copy and not into the stored filter. The filter sheet
  // is given the stored one, so kendiId never ends up in the user's settings.
  PanoSuzgeci s = *suzgec;
  if (!izin.can("tum_masalar_gor")) s.kendiId = personel;
  // A stored choice of the salon tab is shown as the paket tab to a user who may not see the
  // tables.
  if (s.sekme == "salon" && !izin.can("salon_gor")) s.sekme = "paket";
  // Each tab is counted with its own key put into a copy of the filter. The true passed to suz
  // leaves out search, payment and the other filters, so typing a search does not change the
  // numbers on the tabs.
  std::map<std::string, int> sayilar;
  for (const auto& sk : SEKMELER()) {
    auto x = s;
    x.sekme = sk.anahtar;
    sayilar[sk.anahtar] = static_cast<int>(suz(tum, x, true).size());
  }
  // The bar and held-sale tabs depend on a setting, but they also stay while they have rows.
  // Orders opened before the setting was switched off can still be reached that way.
  const auto gorunur = [&](const std::string& k) {
    if (k == "bar") return barVar || sayilar["bar"] > 0;
    if (k == "dogrudan") return bekletVar || sayilar["dogrudan"] > 0;
    return true;
  };
  if (!gorunur(s.sekme)) s.sekme = "salon";
  // Below 620 the list is drawn as cards; from there on it is a grid whose columns depend on the
  // width.
  const bool dar = w < 620;
  auto liste = suz(tum, s);
  sirala(liste, siralama->first, siralama->second);

  // The delivery step: platform commands and the line import first, then
  // the bill's state; one at a time.
  auto adim = [=, set = calisiyor.current, satirlar = tum](std::string tabId, std::string hedef) -> Soz<> {
    // A second press while a step runs is dropped without a message. The flag is tested and set
    // with no co_await between, so no other handler can slip in at that point.
    if (*set) co_return;
    auto it = std::find_if(satirlar.begin(), satirlar.end(), [&](const PanoSatiri& x) { return x.id == tabId; });
    if (it == satirlar.end()) co_return;
    // The step works on its own copy of the row as it was drawn, so every decision below rests on
    // one consistent state even if the list changes while a command is under way.
    const PanoSatiri row = *it;
    *set = true;
    calisan.set(tabId);
    try {
      if (row.platform) {
        const auto& ps = *row.platform;
        // The fields are filled by position: accepted already, current state, target, bill still
        // without lines, own courier, pick-up order, preparation minutes and no receipt method
        // yet. A missing kalem_sayisi counts as zero, so the lines are treated as not yet
        // imported.
        PlatformAdimGirdisi g{ps.metin("kabul_at").has_value(), row.paketDurum, hedef,
                                    ps.sayi("kalem_sayisi").value_or(0) == 0, ps.metin("teslimat_modeli") == "kendi",
                                    row.kanal == "gelal", ps.sayi("hazirlik_suresi_dk"), std::nullopt};
        // Paid online: the register is asked for the receipt with the method the payment matching names.
        if (okcKipi != "kapali" && ps.metin("odeme_turu") == "PAY_WITH_CARD")
          for (const auto& y : okcYontemleri)
            if (ps.metin("odeme_yontem_id") == y.id) g.okc = std::pair{y.okcTipi, y.id};
        // The actions run strictly in the order given, each awaited before the next. An exception
        // leaves the loop and skips setPaketDurum too, so the bill does not move on when a
        // platform command has failed.
        for (const auto& a : platformAdimlari(g)) {
          if (a.tur == "aktar") {
            co_await data::platform::platformKalemleriniYaz(ps, kaynak, kds);
            continue;
          }
          if (a.tur == "okc") {
            // The fiscal mark is a local write: a page without its database leaves it to a till.
            if (!data::hub::yerelVeri()) continue;
            // The lambda takes tabId and the action by reference. That works because the step
            // waits right here, so both still exist while it runs.
            co_await data::hub::yerelde([&] { data::odeme::okcIstendiIsaretle(tabId, a.parametre); });
            continue;
          }
          // One key per order and command, such as the order id followed by |reddet for a
          // rejection. The request id behind it is renewed only after the command was written, so
          // a retry after an error goes out under the same key without a renewal in between.
          const std::string anahtar = ps.metin("id").value_or("") + "|" + a.tur;
          co_await data::platform::platformKomutYaz({isletme, ps.metin("baglanti_id").value_or(""),
                                                     ps.metin("id").value_or(""), a.tur, a.parametre, personel,
                                                     kimlik.id(anahtar)});
          kimlik.yenile(anahtar);
        }
      }
      // Besides the target it passes the state the row had when the button was drawn, or empty
      // text if there was none.
      co_await data::platform::setPaketDurum(tabId, hedef, row.paketDurum.value_or(""));
    } catch (...) {
      // Any error ends in this message and goes no further, which is why the two lines after the
      // block always free the board for the next step. C++ allows no co_await inside a handler, so
      // nothing that has to be awaited can be added here.
      uyar("Güncellenemedi", istisnaMetni(std::current_exception()));
    }
    *set = false;
    calisan.set(std::string());
  };

  // Tabs.
  Node sekmeler = div(cls("siparis-sekmeleri"), style(Stil().ek("display", "flex").ek("gap", 6).ek("flex-wrap", "wrap")));
  // The salon tab needs its permission as well as gorunur, which returns true for it. On narrow
  // screens the short title is used.
  for (const auto& sk : SEKMELER()) {
    if (!gorunur(sk.anahtar) || (std::string(sk.anahtar) == "salon" && !izin.can("salon_gor"))) continue;
    const std::string k = sk.anahtar;
    sekmeler.cocukEkle(bilesen(kit::Cip, kit::CipProps{.etiket = std::string(dar ? sk.kisaBaslik : sk.baslik) + " (" +
                                                                   std::to_string(sayilar[k]) + ")",
                                                       .aktif = s.sekme == k,
                                                       .onPress = [suzgec, k] { suzgec.guncelle([&](PanoSuzgeci x) {
                                                                     x.sekme = k;
                                                                     return x;
                                                                   }); }})
                           .anahtar(k));
  }
  // Bools add up as 0 or 1: a payment filter of kismi together with a chosen region gives 2. Tab
  // and search text are not counted, since both are visible on the screen anyway.
  const int aktifFiltre = (s.odeme != "tumu") + !!s.personel + !!s.bolge + s.yasli + (s.durum == "kapali");
  Node arac = div(
      cls("siparis-arac"), style(Stil().ek("display", "flex").ek("gap", 8).ek("align-items", "center")),
      div(style(Stil().ek("flex", "1").ek("min-width", "0")),
          bilesen(kit::Input, kit::InputProps{.deger = s.arama,
                                              .onDegisim = [suzgec](const std::string& v) {
                                                suzgec.guncelle([&](PanoSuzgeci x) {
                                                  x.arama = v;
                                                  return x;
                                                });
                                              },
                                              .placeholder = dar ? "Ara…" : sekme(s.sekme).ipucu,
                                              .tip = "search", .erisimEtiketi = "Sipariş ara"})),
      bilesen(kit::Buton, kit::ButonProps{.etiket = std::string(dar ? "Filtre" : "Filtreler") + " (" +
                                                    std::to_string(aktifFiltre) + ")",
                                          .onPress = [acikSheet] { acikSheet.set("filtre"); },
                                          .tur = kit::ButonTur::ikincil}));

  // Rows.
  const auto duzenler = kolonDuzeniOku(depoOku(KOLON_ANAHTARI));
  (void)*duzenSurum;
  const auto varsayilan = kolonlar(s.sekme, w, s.durum == "acik", kursVar);
  std::vector<std::string> varsayilanIdler;
  for (const auto& k : varsayilan) varsayilanIdler.push_back(k.id);
  const auto dIt = duzenler.find(s.sekme);
  // The defaults for this tab and width come first, then the user's layout for the tab is applied.
  // Without a stored entry an empty layout is passed, which leaves the defaults.
  const auto gosterilen = gosterilenKolonlar(varsayilanIdler, dIt == duzenler.end() ? KolonDuzeni{} : dIt->second);
  const auto baslikAdi = [&](const std::string& id) {
    for (const auto& k : varsayilan)
      if (k.id == id) return k.baslik;
    return std::string();
  };
  // Returns a handler and does not navigate itself; the path is copied into it because it runs
  // after the render.
  const auto ac = [yon](std::string yol) { return [yon, yol] { yon->push(yol); }; };
  // A sheet needs two values, the row's id and the kind of sheet. Both are set in one press, and
  // the row's sheets are drawn only when the id is found among the rows.
  const auto sheetAc = [acikSheet, sheetSatir](std::string tur, std::string id) {
    return [acikSheet, sheetSatir, tur, id] {
      sheetSatir.set(id);
      acikSheet.set(tur);
    };
  };
  // Colours the time since the last activity: 39 is neutral, 40 to 79 yellow and 80 or more red.
  // The class names use the same limits, so both have to be changed together.
  const auto pill = [&](int64_t dk) {
    const auto zemin = dk >= 80 ? r.kirmiziPill : dk >= 40 ? r.sariPill : r.panel;
    return span(cls(dk >= 80 ? "bosta-kirmizi" : dk >= 40 ? "bosta-sari" : "bosta"),
                style(Stil().ek("background", zemin).ek("border-radius", 999).ek("padding", "2px 8px")
                          .ek("white-space", "nowrap")),
                sureMetni(dk));
  };
  // Builds one cell from the row and the column id. An id without a branch gives an empty node, so
  // a column added to kolonlar also needs a branch here.
  const auto hucre = [&](const PanoSatiri& x, const std::string& k) -> Node {
    const std::string uyari = x.platform ? platformUyarisi(*x.platform) : "";
    if (k == "kaynak")
      return button(type("button"), cls("siparis-ac"), onClick(ac(x.yol)),
                    style(Stil().ek("all", "unset").ek("cursor", "pointer").ek("font-weight", "700")
                              .ek("overflow-wrap", "anywhere")),
                    x.kaynak);
    if (k == "bolge") return span(x.bolge ? base::basHarfBuyuk(*x.bolge) : "");
    if (k == "tur") return span(std::string(data::kanalKisaAd(x.kanal)));
    if (k == "kanal") {
      // The name stored with the platform order wins over the row's own channel name; with
      // neither, the text starts empty.
      std::string kanal = x.platform && x.platform->metin("kaynak_adi") ? *x.platform->metin("kaynak_adi")
                                                                          : x.kanalAd.value_or("");
      // Below 1300 there is no type column, so the channel's short name is added here, with a dot
      // between if a name came first. The limit has to match the one for tur in kolonlar.
      if (w < 1300) kanal += (kanal.empty() ? "" : " · ") + std::string(data::kanalKisaAd(x.kanal));
      Node n = div(style(Stil().ek("display", "flex").ek("flex-direction", "column")), span(kanal));
      if (x.platform && x.platform->metin("musteri_kodu"))
        n.cocukEkle(small("Kod " + *x.platform->metin("musteri_kodu")));
      if (!uyari.empty()) n.cocukEkle(small(cls("platform-uyari"), style(Stil().ek("color", r.kirmiziYazi)), "! " + uyari));
      return n;
    }
    if (k == "personel")
      return x.kapali ? span(x.personel)
                      : button(type("button"), cls("siparis-personel"), onClick(sheetAc("devir", x.id)),
                               style(Stil().ek("all", "unset").ek("cursor", "pointer").ek("text-decoration", "underline")),
                               x.personel);
    if (k == "kisi")
      return span(x.kisi && x.kapasite ? std::to_string(*x.kisi) + "/" + std::to_string(*x.kapasite)
                  : x.kisi            ? std::to_string(*x.kisi)
                                      : "—");
    if (k == "musteri")
      return x.musteri ? button(type("button"), cls("siparis-musteri"), onClick(sheetAc("musteri", x.id)),
                                style(Stil().ek("all", "unset").ek("cursor", "pointer").ek("text-decoration", "underline")
                                          .ek("overflow-wrap", "anywhere")),
                                *x.musteri)
                       : span("");
    if (k == "zaman") return span(base::saatEtiketi(x.zaman));
    if (k == "sonHareket") return pill(x.bosta);
    if (k == "teslim") {
      // With no time known, the cell says ASAP or stays empty. An ASAP order shows its time only
      // once it is late, in brackets, while an order with a set time always shows it. Negative
      // values mean late and turn red.
      if (!x.teslimeKalan) return span(x.asap ? "ASAP" : "");
      const int64_t m = *x.teslimeKalan;
      const std::string t = x.asap ? (m < 0 ? "ASAP (" + sureMetni(m) + ")" : "ASAP") : sureMetni(m);
      return span(style(Stil().ekIf(m < 0, "color", r.kirmiziYazi)), t);
    }
    // Both a missing course and course 0 are drawn as a dash; the null test has to come first.
    if (k == "kurs") return span(x.kurs && *x.kurs > 0 ? data::siraAdi(x.kurs) : "—");
    if (k == "tutar") return strong(style(Stil().ek("white-space", "nowrap")), base::formatKurus(x.kalan, {.kurussuz = true}));
    if (k == "kalem") return span(x.kalemAdet ? std::to_string(*x.kalemAdet) : "");
    if (k == "durum") return span(x.paketDurum ? data::teslimatDurumAd(*x.paketDurum, x.tip) : "");
    if (k == "odeme") return bilesen(kit::Rozet, kit::RozetProps{.metin = rozetMetni(x.rozet)});
    if (k == "islem") {
      Node n = div(style(Stil().ek("display", "flex").ek("gap", 6)));
      // A delivered or cancelled row has no next step: no quick button.
      const auto sonraki = x.paketDurum && *x.paketDurum != "iptal"
                               ? data::sonrakiTeslimatDurumu(*x.paketDurum, x.tip)
                               : std::optional<std::string_view>{};
      if (sonraki) {
        // Copied into a string because the handler keeps it after the render.
        const std::string hedef(*sonraki);
        // Only the row whose step runs is drawn as busy, but the buttons of all rows are disabled
        // until it ends, in line with the single-step guard in adim.
        n.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = data::teslimatDurumAd(hedef, x.tip) + " yap",
                                                       .onPress = [adim, id = x.id, hedef] { adim(id, hedef); },
                                                       .kucuk = true, .busy = *calisan == x.id,
                                                       .disabled = !calisan->empty()}));
      }
      // Stays even when there is no next step: it opens the detail sheet, which also leads to
      // payment and to rejecting a platform order.
      n.cocukEkle(button(type("button"), cls("siparis-diger"), ariaLabel("Diğer işlemler"),
                         onClick(sheetAc("detay", x.id)),
                         style(Stil().ek("border", kit::kenarlik(r.kenar)).ek("background", r.yuzey).ek("color", r.metin)
                                   .ek("border-radius", 8).ek("min-width", 36).ek("min-height", 28).ek("cursor", "pointer")),
                         "…"));
      return n;
    }
    return bos();
  };

  Node govde = div(cls("siparis-listesi"), style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", dar ? 8 : 0)));
  // A search of nothing but spaces does not count as one, so the empty list then explains itself
  // by the status.
  const bool aranan = !base::kirp(s.arama).empty();
  if (liste.empty()) {
    govde.cocukEkle(bilesen(
        kit::BosDurum,
        kit::BosDurumProps{.baslik = aranan ? "Eşleşen sipariş yok" : s.durum == "acik" ? "Açık sipariş yok" : "Bugün kapanan sipariş yok",
                           .alt = aranan ? "Aramayı değiştirmeyi dene." : "Masalar ekranından yeni bir tabvela açabilirsin."}));
  } else if (dar) {
    // The channel badge helps only on a tab that mixes several channels; on the others it would
    // say the same on each card.
    const bool cokKanal = sekme(s.sekme).kanallar.size() > 1;
    for (const auto& x : liste) {
      Node alt = div(style(Stil().ek("display", "flex").ek("gap", 8).ek("flex-wrap", "wrap").ek("color", r.metinSoluk)
                               .ek("font-size", 13)));
      // The usual open state is left out to keep the card short; only a badge that says something
      // more is drawn.
      if (x.rozet != "acik") alt.cocukEkle(span(rozetMetni(x.rozet)));
      if (x.paketDurum) alt.cocukEkle(span(data::teslimatDurumAd(*x.paketDurum, x.tip)));
      alt.cocukEkle(span(base::saatEtiketi(x.zaman)));
      if (!x.kapali) alt.cocukEkle(pill(x.bosta));
      alt.cocukEkle(span(x.personel));
      if (x.kisi) alt.cocukEkle(span(std::to_string(*x.kisi) + " kişi"));
      if (x.musteri) alt.cocukEkle(span(*x.musteri));
      // The whole card is one button that opens the order, so it holds no buttons of its own:
      // hand-over and quick steps are offered in the wide list only. The key is the order's id,
      // which keeps a card tied to its order when the sorting changes.
      govde.cocukEkle(
          button(type("button"), cls("siparis-kart"), attr("data-tab", x.id), onClick(ac(x.yol)),
                 style(Stil().ek("all", "unset").ek("box-sizing", "border-box").ek("width", "100%").ek("cursor", "pointer")
                           .ek("background", r.yuzey).ek("color", r.metin).ek("border", kit::kenarlik(r.kenar))
                           .ek("border-radius", 12).ek("padding", "10px 12px").ek("display", "flex")
                           .ek("flex-direction", "column").ek("gap", 6)),
                 div(style(Stil().ek("display", "flex").ek("gap", 8).ek("align-items", "center")),
                     cokKanal ? bilesen(kit::Rozet, kit::RozetProps{.metin = std::string(data::kanalKisaAd(x.kanal)),
                                                                    .cerceve = true})
                              : bos(),
                     strong(style(Stil().ek("flex", "1").ek("min-width", "0").ek("overflow-wrap", "anywhere")), x.kaynak),
                     strong(style(Stil().ek("white-space", "nowrap")), base::formatKurus(x.kalan, {.kurussuz = true}))),
                 std::move(alt))
              .anahtar(x.id));
    }
  } else {
    // The first column is wider, the others share the rest evenly: five columns give repeat(4,
    // ...). The zero minimum lets long text shrink and wrap instead of pushing the grid wider.
    // Header and rows use the same template, which is what keeps them aligned.
    const std::string sablon = "minmax(0,1.4fr) repeat(" + std::to_string(gosterilen.size() - 1) + ", minmax(0,1fr))";
    const auto satirStili = [&](bool baslik) {
      return Stil().ek("display", "grid").ek("grid-template-columns", sablon).ek("gap", 8).ek("align-items", "center")
          .ek("padding", "8px 10px").ek("border-bottom", kit::kenarlik(r.kenar))
          .ekIf(baslik, "color", r.metinSoluk).ekIf(!baslik, "background", r.yuzey);
    };
    Node bas = div(cls("siparis-basliklari"), style(satirStili(true)));
    for (const auto& k : gosterilen) {
      const bool aktif = siralama->first == k;
      bas.cocukEkle(button(type("button"), attr("data-kolon", k),
                           onClick([siralama, k] {
                             // Pressing the active column turns the direction round; another
                             // column always starts with the down arrow.
                             siralama.set(siralama->first == k ? std::pair{k, !siralama->second} : std::pair{k, true});
                           }),
                           style(Stil().ek("all", "unset").ek("cursor", "pointer").ek("font-size", 13)
                                     .ekIf(aktif, "font-weight", "700")),
                           baslikAdi(k) + (aktif ? (siralama->second ? " ↓" : " ↑") : "")));
    }
    govde.cocukEkle(std::move(bas));
    for (const auto& x : liste) {
      Node satir = div(cls("siparis-satir"), attr("data-tab", x.id), style(satirStili(false)));
      for (const auto& k : gosterilen) satir.cocukEkle(div(attr("data-hucre", k), style(Stil().ek("min-width", "0")), hucre(x, k)));
      govde.cocukEkle(std::move(satir).anahtar(x.id));
    }
  }

  Node alt = bos();
  if (izin.can("ciro_gor")) {
    int64_t toplam = 0;
    // Adds up the rows actually listed, after tab, search and filters. For open orders this is the
    // money still to be paid, not the turnover: rows with 7,000 and 500 left give 7,500 kuruş.
    for (const auto& x : liste) toplam += x.kalan;
    alt = div(cls("siparis-alt"), style(Stil().ek("display", "flex").ek("justify-content", "space-between")
                                            .ek("color", r.metinSoluk).ek("padding", "4px 2px")),
              span(std::to_string(liste.size()) + " sipariş"), strong(base::formatKurus(toplam)));
  }

  // Sheets.
  Node sheet = bos();
  const auto kapat = [acikSheet] { acikSheet.set(std::string()); };
  // Points into tum and is good for this render only, so the handlers below copy the id or the
  // platform order instead. The search runs over tum and not over liste, so a sheet stays open
  // when a filter hides its row. If the row itself is gone, the pointer stays null and no sheet is
  // drawn.
  const PanoSatiri* secili = nullptr;
  for (const auto& x : tum)
    if (x.id == *sheetSatir) secili = &x;
  if (*acikSheet == "filtre") {
    // The set sorts by Turkish rules and drops repeated names at the same time. Only staff who
    // appear in the current rows are offered, and the dash for an unknown name is kept out.
    std::set<std::string, bool (*)(const std::string&, const std::string&)> adlar(
        [](const std::string& a, const std::string& b) { return base::trKarsilastir(a, b) < 0; });
    for (const auto& x : tum)
      if (x.personel != "—") adlar.insert(x.personel);
    std::vector<std::string> bolgeAdlari;
    for (const auto& b : bolgeler.data) bolgeAdlari.push_back(b.metin("ad").value_or(""));
    KolonDuzeni d = dIt == duzenler.end() ? KolonDuzeni{} : dIt->second;
    sheet = bilesen(FiltreSheet,
                    FiltreSheetProps{.suzgec = *suzgec,
                                     .personeller = {adlar.begin(), adlar.end()},
                                     .bolgeler = bolgeAdlari,
                                     .kolonlar = varsayilan.empty() ? std::vector<std::pair<std::string, std::string>>{}
                                                                    : [&] {
                                                                        std::vector<std::pair<std::string, std::string>> v;
                                                                        for (const auto& k : varsayilan) v.push_back({k.id, k.baslik});
                                                                        return v;
                                                                      }(),
                                     .duzen = d,
                                     .onSuzgec = [suzgec](PanoSuzgeci x) { suzgec.set(std::move(x)); },
                                     .onDuzen = [duzenSurum, sekme = s.sekme](KolonDuzeni yeni) {
                                       // Storage holds the layouts of all tabs in one value, so it
                                       // is read again and only this tab's entry is replaced
                                       // before writing. Writing the new layout alone would lose
                                       // the others.
                                       auto hepsi = kolonDuzeniOku(depoOku(KOLON_ANAHTARI));
                                       hepsi[sekme] = std::move(yeni);
                                       depoYaz(KOLON_ANAHTARI, kolonDuzeniYaz(hepsi));
                                       duzenSurum.guncelle([](int v) { return v + 1; });
                                     },
                                     .onKapat = kapat});
  } else if (secili && *acikSheet == "detay") {
    sheet = bilesen(DetaySheet, DetaySheetProps{.satir = *secili,
                                                .onAdim = [adim, kapat, id = secili->id](const std::string& h) {
                                                  // The sheet closes before the step starts; progress
                                                  // then shows on the row and errors come up as a
                                                  // message.
                                                  kapat();
                                                  adim(id, h);
                                                },
                                                .onReddet = sheetAc("red", secili->id),
                                                .onOde = ac("/odeme/" + secili->id),
                                                .onKapat = kapat});
  } else if (secili && *acikSheet == "red" && secili->platform) {
    // A copy, because the handler is still at work after this render's rows are gone.
    const auto ps = *secili->platform;
    sheet = bilesen(RedSheet, RedSheetProps{.satir = *secili,
                                            .onReddet = [=](const RedNedeni& n) -> Soz<> {
                                              kapat();
                                              // The parameter is a small JSON object. A numeric
                                              // reason is written bare, as in {"neden_id":12}, any
                                              // other in quotes, as in {"neden_id":"x"}. The id is
                                              // inserted without escaping, so it must not contain
                                              // quotes or backslashes.
                                              const std::string parametre =
                                                  "{\"neden_id\":" + (n.sayi ? n.id : "\"" + n.id + "\"") + "}";
                                              const std::string anahtar = ps.metin("id").value_or("") + "|reddet";
                                              try {
                                                co_await data::platform::platformKomutYaz(
                                                    {isletme, ps.metin("baglanti_id").value_or(""),
                                                     ps.metin("id").value_or(""), "reddet", parametre, personel,
                                                     kimlik.id(anahtar)});
                                                kimlik.yenile(anahtar);
                                              } catch (...) {
                                                uyar("Reddedilemedi", istisnaMetni(std::current_exception()));
                                              }
                                            },
                                            .onKapat = kapat});
  } else if (secili && *acikSheet == "devir") {
    std::vector<std::pair<std::string, std::string>> adaylar;
    for (const auto& u : devirPersoneli.data)
      if (u.metin("ad").value_or("") != secili->personel)
        adaylar.push_back({u.metin("user_id").value_or(""), u.metin("ad").value_or("")});
    sheet = bilesen(DevirSheet, DevirSheetProps{.satir = *secili, .adaylar = adaylar,
                                                .onDevret = [=, id = secili->id](const std::string& u) -> Soz<> {
                                                  try {
                                                    // The sheet closes only after the hand-over
                                                    // succeeded. On an error it stays open below the
                                                    // message, so another person can be chosen. The
                                                    // catch also keeps the exception from reaching
                                                    // DevirSheet, which relies on that to clear its busy
                                                    // flag.
                                                    co_await data::adisyon::transferTab(id, u, {isletme, personel, id, std::nullopt});
                                                    kapat();
                                                  } catch (...) {
                                                    uyar("Devredilemedi", istisnaMetni(std::current_exception()));
                                                  }
                                                },
                                                .onKapat = kapat});
  } else if (secili && *acikSheet == "musteri") {
    sheet = bilesen(MusteriSheet, MusteriSheetProps{.satir = *secili,
                                                    .onKopar = [=, id = secili->id]() -> Soz<> {
                                                      try {
                                                        // Follows the same pattern as the hand-over: success
                                                        // closes the sheet, an error leaves it open, and no
                                                        // exception reaches MusteriSheet.
                                                        co_await data::adisyon::tabMusteriKopar(id, {isletme, personel, id, std::nullopt});
                                                        kapat();
                                                      } catch (...) {
                                                        uyar("Müşteri çıkarılamadı", istisnaMetni(std::current_exception()));
                                                      }
                                                    },
                                                    .onKapat = kapat});
  }

  // A new sale can be started only with the salon permission; otherwise an empty node takes the
  // button's place in the header.
  Node sag = izin.can("salon_gor")
                 ? bilesen(kit::Buton, kit::ButonProps{.etiket = "Yeni sipariş", .onPress = ac("/satis"), .kucuk = dar})
                 : bos();
  return main_(attr("data-ekran", "siparisler"),
               style(Stil().ek("padding", 12).ek("color", r.metin).ek("background", r.zemin).ek("min-height", "100%")
                         .ek("box-sizing", "border-box").ek("display", "flex").ek("flex-direction", "column").ek("gap", 10)),
               bilesen(kit::SayfaBasligi, kit::SayfaBasligiProps{.baslik = "Siparişler", .ikonGoster = false, .sag = sag}),
               std::move(sekmeler), std::move(arac), std::move(govde), std::move(alt), std::move(sheet));
}

Node SiparisOnayYonlendir(Ctx& c) {
  auto* yon = &useYonlendirici(c);
  // Replaces the address instead of pushing a new one, so going back does not land on this page
  // and get sent forward again. It runs as an effect, so the navigation does not happen in the
  // middle of drawing.
  c.useEffect([yon] { yon->replace("/siparisler"); });
  return bos();
}

}  // namespace
}  // namespace tabvela::screens::siparisler

// Both screens sit in an unnamed namespace and cannot be named from other files, so they have to
// be registered here.
TABVELA_EKRAN("siparisler", tabvela::screens::siparisler::SiparislerEkrani);
TABVELA_EKRAN("siparis-onay", tabvela::screens::siparisler::SiparisOnayYonlendir);
