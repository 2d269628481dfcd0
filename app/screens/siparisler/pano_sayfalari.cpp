/*
 * Draws the five sheets the orders board opens over its list. None of them writes data itself:
 * each gets a row or a filter through its props, draws the choices and hands the result to a
 * callback of the board. The filter sheet always passes on a whole new filter or column layout, so
 * the board can store what it gets as it is. The sheets keep only short-lived state of their own,
 * such as the chosen reject reason or a busy flag. Nearly all choices are drawn by the shared
 * Secenek row.
 */
#include "app/screens/siparisler/pano_sayfalari.h"

#include <algorithm>

#include "app/base/metin.h"
#include "app/base/para.h"
#include "app/data/adisyon/okumalar.h"
#include "app/data/kanal.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/modal_sheet.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kit/stil.h"
#include "app/ui/tema/tema.h"

namespace tabvela::screens::siparisler {

using namespace ui;
using kit::Stil;

namespace {

// A column with a gap; callers chain further styles onto the returned value.
Stil sutun(int bosluk = 8) { return Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", bosluk); }

// A radio row: the choice, an optional note below, a tick while chosen.
Node Secenek(const tema::Renkler& r, const std::string& etiket, const std::string& not_, bool secili, kit::Eylem f,
             bool soluk = false, const std::string& veri = "") {
  // data-secenek takes the label unless the caller gives a separate key, which is needed where two
  // rows share a label. The parameter not_ carries an underscore because not is an operator word
  // in C++. soluk only fades the text; the row can still be pressed.
  return button(type("button"), cls("pano-secenek"), attr("data-secenek", veri.empty() ? etiket : veri),
                bayrak("aria-pressed", secili), onClick(std::move(f)),
                style(Stil().ek("all", "unset").ek("box-sizing", "border-box").ek("width", "100%").ek("cursor", "pointer")
                          .ek("display", "flex").ek("align-items", "center").ek("gap", 10).ek("padding", "10px 12px")
                          .ek("border-radius", 10).ek("border", kit::kenarlik(secili ? r.aksan : r.kenar, secili ? 2 : 1))
                          .ek("background", r.yuzey).ek("color", soluk ? r.metinSoluk : r.metin)),
                span(style(Stil().ek("width", 18).ek("height", 18).ek("border-radius", 999).ek("flex", "none")
                               .ek("border", kit::kenarlik(secili ? r.aksan : r.kenarGuclu, secili ? 6 : 2))),
                     ""),
                span(style(sutun(2).ek("min-width", "0")), strong(etiket),
                     not_.empty() ? bos() : small(style(Stil().ek("color", r.metinSoluk)), not_)));
}

Node Baslik(const tema::Renkler& r, const std::string& m) {
  return strong(style(Stil().ek("color", r.metinSoluk).ek("font-size", 13).ek("margin-top", 6)), m);
}

}  // namespace

Node FiltreSheet(Ctx& c, const FiltreSheetProps& p) {
  const auto& r = tema::useRenkler(c);
  // Which half of the sheet is open, filters or columns. It belongs to the sheet alone and starts
  // at the filters.
  auto sekme = c.useState(std::string("suzgec"));
  const auto& s = p.suzgec;
  // Turns a small change into a press handler. The handler owns a copy of the filter as drawn,
  // applies the change to it and passes the whole filter on, so fields the change does not touch
  // keep their values. Copies are needed because the handler runs after this function has returned
  // and its references are gone.
  const auto degis = [&](auto f) {
    return [on = p.onSuzgec, s, f] {
      PanoSuzgeci x = s;
      f(x);
      on(std::move(x));
    };
  };
  Node govde = div(style(sutun()));
  govde.cocukEkle(bilesen(kit::Segment, kit::SegmentProps{.secenekler = {{"suzgec", "Süzgeç"}, {"kolonlar", "Kolonlar"}},
                                                          .secili = *sekme,
                                                          .onSec = [sekme](const std::string& k) { sekme.set(k); }}));
  if (*sekme == "suzgec") {
    govde.cocukEkle(Baslik(r, "Durum"));
    const std::pair<const char*, std::pair<const char*, const char*>> durumlar[] = {
        {"acik", {"Açık", "Salonda oturan + hazırlanan/yolda olan siparişler"}},
        {"kapali", {"Tamamlanmış", "Bugün kapanan siparişler"}}};
    // These rows do not use degis because a choice here also closes the sheet: the new filter is
    // passed on first, then kapat runs. The key is copied into a std::string so that the handler
    // owns it.
    for (const auto& [k, m] : durumlar)
      govde.cocukEkle(Secenek(r, m.first, m.second, s.durum == k,
                              [on = p.onSuzgec, s, kapat = p.onKapat, k = std::string(k)] {
                                PanoSuzgeci x = s;
                                x.durum = k;
                                on(x);
                                kapat();
                              },
                              false, k));
    // Age and payment state are offered only while open orders are listed; for closed bills both
    // sections are left out.
    if (s.durum == "acik") {
      govde.cocukEkle(Baslik(r, "Yaş"));
      govde.cocukEkle(Secenek(r, "Yalnız 24 saatten eskiler", "Unutulmuş tabvelaları temizlemek için", s.yasli,
                              degis([](PanoSuzgeci& x) { x.yasli = !x.yasli; })));
      govde.cocukEkle(Baslik(r, "Ödeme durumu"));
      const std::pair<const char*, std::pair<const char*, const char*>> odemeler[] = {
          {"tumu", {"Tümü", ""}},
          {"acik", {"Açık", "Henüz hesap istenmedi"}},
          {"hesap", {"Ön hesap basıldı", "Ön hesap basıldı, ödeme bekleniyor"}},
          {"kismi", {"Kısmi ödendi", "Bir kısmı tahsil edildi"}}};
      for (const auto& [k, m] : odemeler)
        govde.cocukEkle(Secenek(r, m.first, m.second, s.odeme == k,
                                degis([k = std::string(k)](PanoSuzgeci& x) { x.odeme = k; }), false, k));
    }
    // With one name or none there is nothing to choose between, so the section appears from two
    // names on. The region section below follows the same rule.
    if (p.personeller.size() > 1) {
      govde.cocukEkle(Baslik(r, "Personel"));
      // An unset personel means everyone. The explicit key keeps this row apart from the other two
      // rows labelled Tümü, whose keys are tumu and bolge-tumu.
      govde.cocukEkle(Secenek(r, "Tümü", "", !s.personel, degis([](PanoSuzgeci& x) { x.personel.reset(); }), false,
                              "personel-tumu"));
      // An unset optional equals no name, so while nobody is chosen only the Tümü row above is
      // ticked.
      for (const auto& a : p.personeller)
        govde.cocukEkle(Secenek(r, a, "", s.personel == a, degis([a](PanoSuzgeci& x) { x.personel = a; })));
    }
    if (p.bolgeler.size() > 1) {
      govde.cocukEkle(Baslik(r, "Bölge"));
      govde.cocukEkle(
          Secenek(r, "Tümü", "", !s.bolge, degis([](PanoSuzgeci& x) { x.bolge.reset(); }), false, "bolge-tumu"));
      for (const auto& a : p.bolgeler)
        govde.cocukEkle(Secenek(r, a, "", s.bolge == a, degis([a](PanoSuzgeci& x) { x.bolge = a; })));
    }
    // Puts back the fields this sheet can change and leaves the rest, such as the tab and the
    // search text, as they are. A new filter field offered in this sheet has to be added here too,
    // or the reset will keep its value.
    govde.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "Sıfırla", .onPress = degis([](PanoSuzgeci& x) {
                                                          x.durum = "acik";
                                                          x.odeme = "tumu";
                                                          x.personel.reset();
                                                          x.bolge.reset();
                                                          x.yasli = false;
                                                        }),
                                                        .tur = kit::ButonTur::ikincil}));
  } else {
    govde.cocukEkle(small(style(Stil().ek("color", r.metinSoluk)),
                          "Siparişler tablosunda hangi kolonların görüneceğini ve sıralarını seç. Ayar YALNIZ BU "
                          "CİHAZDA ve bu sekmede geçerlidir."));
    std::vector<std::string> ids;
    for (const auto& [id, _] : p.kolonlar) ids.push_back(id);
    // The whole current order, stored on every move.
    KolonDuzeni tum{p.duzen.gizli, {}};
    // The hidden list is left empty on purpose: the sheet must also show hidden columns, or nobody
    // could tick them again. Only the stored order is applied here; which columns are hidden is
    // read from tum below.
    const auto gorunen = gosterilenKolonlar(ids, KolonDuzeni{{}, p.duzen.duzen});
    tum.duzen = gorunen;
    for (size_t i = 0; i < gorunen.size(); ++i) {
      const std::string id = gorunen[i];
      // The result of find_if is used without a check against end. This relies on
      // gosterilenKolonlar returning only ids that were passed in, each of which has an entry in
      // p.kolonlar.
      const std::string ad = std::find_if(p.kolonlar.begin(), p.kolonlar.end(), [&](auto& k) { return k.first == id; })->second;
      const bool gizli = std::find(tum.gizli.begin(), tum.gizli.end(), id) != tum.gizli.end();
      // The order's source column cannot be switched off, so its tick is disabled. It can still be
      // moved up and down like the others.
      const bool kilitli = id == "kaynak";
      // Makes the handler that swaps a column with its neighbour: yon is -1 for up and 1 for down.
      // tum and i are copied at both levels, so each button keeps the order it was drawn with.
      auto tasi = [on = p.onDuzen, tum, i](int yon) {
        return [on, tum, i, yon] {
          KolonDuzeni d = tum;
          // The index is unsigned, so moving the first column up wraps round: 0 plus -1 becomes
          // the largest size_t, and the one comparison below catches both ends. With three
          // columns, i = 2 and yon = 1 give j = 3, which is turned away as well.
          const size_t j = i + yon;
          if (j >= d.duzen.size()) return;
          std::swap(d.duzen[i], d.duzen[j]);
          on(d);
        };
      };
      const auto okStil = Stil().ek("border", kit::kenarlik(r.kenar)).ek("background", r.yuzey).ek("color", r.metin)
                              .ek("border-radius", 8).ek("min-width", 36).ek("min-height", 32).ek("cursor", "pointer");
      govde.cocukEkle(div(
          cls("kolon-satiri"), attr("data-kolon", id),
          style(Stil().ek("display", "flex").ek("align-items", "center").ek("gap", 8)),
          button(type("button"), cls("kolon-tik"), bayrak("disabled", kilitli), bayrak("aria-pressed", !gizli),
                 onClick([on = p.onDuzen, tum, id, gizli] {
                   // Showing a column removes its id from the hidden list, hiding it adds the id.
                   // The order is not touched, so a column that is shown again returns to its old
                   // place.
                   KolonDuzeni d = tum;
                   if (gizli) d.gizli.erase(std::remove(d.gizli.begin(), d.gizli.end(), id), d.gizli.end());
                   else d.gizli.push_back(id);
                   on(d);
                 }),
                 style(okStil), gizli ? "" : "✓"),
          span(style(Stil().ek("flex", "1").ekIf(gizli, "color", r.metinSoluk)), ad),
          button(type("button"), ariaLabel("Yukarı"), onClick(tasi(-1)), bayrak("disabled", i == 0), style(okStil), "↑"),
          button(type("button"), ariaLabel("Aşağı"), onClick(tasi(1)), bayrak("disabled", i + 1 == gorunen.size()),
                 style(okStil), "↓")));
    }
    // An empty layout hides nothing and names no order, so the tab falls back to its default
    // columns.
    govde.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "Sıfırla",
                                                        .onPress = [on = p.onDuzen] { on(KolonDuzeni{}); },
                                                        .tur = kit::ButonTur::ikincil}));
  }
  return bilesen(kit::ModalSheet, kit::ModalSheetProps{.baslik = "Filtrele ve düzenle", .onKapat = p.onKapat,
                                                       .cocuk = std::move(govde)});
}

Node DetaySheet(Ctx& c, const DetaySheetProps& p) {
  const auto& r = tema::useRenkler(c);
  const auto& x = p.satir;
  Node govde = div(style(sutun()));
  // The large code is shown only for an open order away from the tables whose source is a plain
  // text of its own. The source 17 would be shown; #A7 is a platform code and is skipped, and so
  // is a source that merely repeats the channel's short name. The size check has to come before
  // the first character is read.
  if (!x.kapali && x.tip != "masa" && x.kaynak.size() && x.kaynak[0] != '#' && x.kaynak != data::kanalKisaAd(x.kanal)) {
    govde.cocukEkle(Baslik(r, "Teslim kodu"));
    govde.cocukEkle(strong(style(Stil().ek("font-size", 32)), x.kaynak));
  }
  if (x.paketDurum) {
    govde.cocukEkle(Baslik(r, "Sipariş durumu"));
    const auto zincir = data::teslimatZinciri(x.tip);
    // The current state's place in the chain decides which steps are faded: if it is the third,
    // the first two are. A state that is not part of the chain gives end, and then no step is
    // faded.
    const auto mevcut = std::find(zincir.begin(), zincir.end(), *x.paketDurum);
    for (auto it = zincir.begin(); it != zincir.end(); ++it) {
      const std::string d(*it);
      // Every state stays pressable, earlier ones too, so a step can be taken back from here. d is
      // a std::string of its own because the handler outlives the chain.
      govde.cocukEkle(Secenek(r, data::teslimatDurumAd(d, x.tip), "", d == *x.paketDurum,
                              [on = p.onAdim, d] { on(d); }, mevcut != zincir.end() && it < mevcut, d));
    }
  }
  if (x.platform) {
    const auto& ps = *x.platform;
    govde.cocukEkle(Baslik(r, ps.metin("kaynak_adi").value_or("Platform")));
    // Adds a line of label and value, or nothing when the value is empty; a missing field
    // therefore leaves no blank line. It writes into govde by reference and is used only while the
    // sheet is being built.
    const auto bilgi = [&](const char* ad, const std::string& deger) {
      if (deger.empty()) return;
      govde.cocukEkle(div(style(Stil().ek("display", "flex").ek("justify-content", "space-between").ek("gap", 8)),
                          span(style(Stil().ek("color", r.metinSoluk)), ad), strong(deger)));
    };
    bilgi("Müşteri arama kodu", ps.metin("musteri_kodu").value_or(""));
    bilgi("Arama numarası", ps.metin("arama_telefonu").value_or(""));
    // An order without teslimat_modeli compares unequal to kendi and is shown with the platform's
    // courier.
    bilgi("Teslimat", ps.metin("teslimat_modeli") == "kendi" ? "Kendi kuryemiz" : "Platform kuryesi");
    bilgi("Ödeme", odemeMetni(ps.metin("odeme_turu"), ps.metin("odeme_alt_turu")));
    std::string uyari = platformUyarisi(ps);
    // The error text of the last command is added only when that command was rejected and a text
    // exists; the second test also guards the dereference below.
    if (ps.metin("son_komut_durum") == "reddedildi" && ps.metin("son_komut_hata"))
      uyari += " — " + *ps.metin("son_komut_hata");
    if (!uyari.empty()) govde.cocukEkle(ui::p(style(Stil().ek("color", r.kirmiziYazi)), cls("platform-uyari"), uyari));
    govde.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "Siparişi reddet", .onPress = p.onReddet,
                                                        .tur = kit::ButonTur::tehlike}));
  }
  // A closed bill has nothing left to collect, so it gets no payment button.
  if (!x.kapali)
    govde.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "Öde ve kapat · " + base::formatKurus(x.kalan),
                                                        .onPress = p.onOde, .tamGenislik = true}));
  return bilesen(kit::ModalSheet, kit::ModalSheetProps{.baslik = x.kaynak, .onKapat = p.onKapat, .cocuk = std::move(govde)});
}

Node RedSheet(Ctx& c, const RedSheetProps& p) {
  const auto& r = tema::useRenkler(c);
  auto secili = c.useState(std::string());
  // Dereferenced without a check: the row must carry a platform order. The board opens this sheet
  // only for such rows.
  const auto& ps = *p.satir.platform;
  // The reasons on offer depend on the platform and on whether the business delivers with its own
  // courier.
  const auto nedenler = redNedenleri(ps.metin("platform"), ps.metin("teslimat_modeli") == "kendi");
  Node govde = div(style(sutun()), div(style(Stil().ek("display", "flex").ek("justify-content", "space-between")),
                                       strong(p.satir.kaynak), strong(base::formatKurus(p.satir.kalan))));
  govde.cocukEkle(Baslik(r, "Neden"));
  for (const auto& n : nedenler)
    govde.cocukEkle(Secenek(r, n.metin, "", *secili == n.id, [secili, id = n.id] { secili.set(id); }, false, n.id));
  govde.cocukEkle(small(style(Stil().ek("color", r.metinSoluk)),
                        "Sipariş platformda iptal edilir; müşteriye platform bildirir. Kalemler mutfağa düştüyse "
                        "tabvelau ayrıca kontrol et."));
  // Until a reason is chosen, secili is empty and the search normally ends without a match. The
  // button is then disabled, and the empty RedNedeni in its handler is there only so that end is
  // never dereferenced. Once a reason is found, the handler holds its own copy of it.
  const auto it = std::find_if(nedenler.begin(), nedenler.end(), [&](const RedNedeni& n) { return n.id == *secili; });
  govde.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "Siparişi reddet",
                                                      .onPress = [on = p.onReddet, n = it == nedenler.end() ? RedNedeni{} : *it] {
                                                        return on(n);
                                                      },
                                                      .tur = kit::ButonTur::tehlike, .tamGenislik = true,
                                                      .disabled = it == nedenler.end()}));
  return bilesen(kit::ModalSheet,
                 kit::ModalSheetProps{.baslik = "Siparişi reddet", .onKapat = p.onKapat, .cocuk = std::move(govde)});
}

Node DevirSheet(Ctx& c, const DevirSheetProps& p) {
  const auto& r = tema::useRenkler(c);
  // Set while a hand-over runs. It fades all names and lets the handlers turn further presses
  // away.
  auto mesgul = c.useState(false);
  Node govde = div(style(sutun()), ui::p(p.satir.kaynak + " — şu an " + p.satir.personel +
                                      ". Devredilen kişinin üstüne yazılır; satışı da o kişinin raporunda görünür."));
  if (p.adaylar.empty()) govde.cocukEkle(ui::p(style(Stil().ek("color", r.metinSoluk)), "Devredilecek başka personel yok."));
  for (const auto& aday : p.adaylar)
    govde.cocukEkle(Secenek(r, aday.second, "", false,
                            [on = p.onDevret, mesgul, id = aday.first]() -> Soz<> {
                              // The rows are faded but not disabled, so the refusal has to happen
                              // here. The flag is cleared only after onDevret has finished, and an
                              // exception from it would skip that line; the callback is therefore
                              // expected to deal with its own errors.
                              if (*mesgul) co_return;
                              mesgul.set(true);
                              co_await on(id);
                              mesgul.set(false);
                            },
                            *mesgul, aday.first));
  return bilesen(kit::ModalSheet, kit::ModalSheetProps{.baslik = "Siparişi devret", .onKapat = p.onKapat,
                                                       .kapatEtiketi = "Vazgeç", .cocuk = std::move(govde)});
}

Node MusteriSheet(Ctx& c, const MusteriSheetProps& p) {
  const auto& r = tema::useRenkler(c);
  auto mesgul = c.useState(false);
  const auto m = data::adisyon::useTabMusteri(c, p.satir.id);
  // Points at the first result row, or is null while there is none. deger hides the difference:
  // both a missing row and a missing field read as empty text.
  const data::Satir* s = m.data.empty() ? nullptr : &m.data[0];
  const auto deger = [&](const char* k) { return s ? s->metin(k).value_or("") : std::string(); };
  const bool kartli = !deger("musteri_id").empty();
  // With neither name present this is a single space. The trim below makes it empty, and the title
  // then falls back to the name typed on the order, next to the board row's customer and last to a
  // dash.
  const std::string tamAd = deger("m_ad") + " " + deger("m_soyad");
  std::string ad(base::kirp(tamAd));
  if (ad.empty()) ad = deger("serbest_ad");
  if (ad.empty()) ad = p.satir.musteri.value_or("—");
  Node govde = div(style(sutun()), ui::p(style(Stil().ek("color", r.metinSoluk)), p.satir.kaynak));
  // Counts the lines bilgi really added. At zero a sentence explains the empty sheet, and its
  // wording depends on whether a customer card is linked.
  int dolu = 0;
  const auto bilgi = [&](const char* baslik, std::string v) {
    if (v.empty()) return;
    ++dolu;
    govde.cocukEkle(div(style(sutun(2)), small(style(Stil().ek("color", r.metinSoluk)), baslik), span(v)));
  };
  // For telephone and address the card's value wins, and the one typed on the order is used only
  // when the card has none. E-mail and note exist only on the card.
  bilgi("Telefon", !deger("m_tel").empty() ? deger("m_tel") : deger("serbest_tel"));
  bilgi("E-posta", deger("m_eposta"));
  bilgi("Adres", !deger("m_adres").empty() ? deger("m_adres") : deger("serbest_adres"));
  bilgi("Not", deger("m_not"));
  if (!dolu)
    govde.cocukEkle(ui::p(style(Stil().ek("color", r.metinSoluk)),
                       kartli ? "Bu müşteri kartında telefon, e-posta veya adres yazılı değil."
                              : "Bu siparişe yalnız isim yazılmış; kayıtlı bir müşteri kartı bağlı değil."));
  if (kartli) {
    // An online order came in under this customer's name, so instead of the button a sentence
    // explains why the link stays.
    if (s && s->sayi("cevrimici").value_or(0)) {
      govde.cocukEkle(ui::p("Çevrimiçi gelen siparişte müşteri bağı koparılamaz — sipariş bu müşteri adına geldi."));
    } else {
      govde.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "Müşteriyi siparişten çıkar",
                                                          .onPress = [on = p.onKopar, mesgul]() -> Soz<> {
                                                            // Works like the hand-over: one run at a time, and
                                                            // onKopar must handle its own errors for the flag to
                                                            // be cleared.
                                                            if (*mesgul) co_return;
                                                            mesgul.set(true);
                                                            co_await on();
                                                            mesgul.set(false);
                                                          },
                                                          .tur = kit::ButonTur::tehlike, .busy = *mesgul}));
      govde.cocukEkle(small(style(Stil().ek("color", r.metinSoluk)),
                            "Müşteri kartı silinmez, yalnız bu siparişle bağı kalkar. İşlem loga yazılır."));
    }
  }
  return bilesen(kit::ModalSheet, kit::ModalSheetProps{.baslik = ad, .onKapat = p.onKapat, .cocuk = std::move(govde)});
}

}  // namespace tabvela::screens::siparisler
