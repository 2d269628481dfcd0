// "/ayarlar/masalar" ("Masa Düzeni"): the areas as tabs, the tables of the
// chosen one as cards, single and bulk adding, bulk deleting, cleaning up
// the tables without an area, and the area sheet. A table with an open bill
// (on any device: the backend refuses it too) is never deleted.
#include <set>

#include "app/data/adisyon/okumalar.h"
#include "app/data/salon/okumalar.h"
#include "app/data/salon/yazmalar.h"
#include "app/screens/ayarlar/kullanici_kancalari.h"
#include "app/screens/salon/sayfalar.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kit/geri_al.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kit/stil.h"
#include "app/ui/kkit/liste.h"
#include "app/ui/onay.h"
#include "app/ui/tema/tema.h"

namespace tabvela::screens::salon {
namespace {

using namespace ui;
namespace ds = data::salon;

// Shows the areas as tabs with the chosen area's tables as cards, and offers adding, editing and
// bulk deleting. Each render reads the areas, tables and open bills afresh and derives the current
// tab, the visible tables and the unoccupied ones from them. Handlers write through the data layer
// or set the state held here: chosen tab, delete mode, selected ids and open sheet. Sheets report
// back through callbacks, and the undo bar is shared by the deletes made on the page and in the
// table sheet. This constant is the tab id for tables without an area, kept apart from real area
// ids.
inline constexpr const char* BOLGESIZ = "__bolgesiz";

// Says which sheet is open and for which record. {masa, ""} opens an empty table sheet, {masa,
// "m3"} edits m3, and the default value means that none is open.
struct Acik {
  enum Tur { yok, masa, toplu, bolge } tur = yok;
  std::string id;  // the table or area; empty for a new one
  bool operator==(const Acik&) const = default;
};

// alt is the line under the name. silmeKipi turns the card from an edit button into a toggle, and
// secili has a meaning in that mode.
struct KartProps {
  Masa masa;
  std::string alt;
  bool dolu = false;
  bool silmeKipi = false;
  bool secili = false;
  ui::Islev<void()> onPress;
};
Node MasaKarti(Ctx& c, const KartProps& p) {
  const auto& r = tema::useRenkler(c);
  // An occupied table is locked in delete mode only. Outside it the card still opens the table's
  // sheet.
  const bool pasif = p.silmeKipi && p.dolu;
  kit::Stil s;
  // The background gives occupied precedence over selected, the border the other way round. Both
  // can hold at once when a bill opens on a table that was already picked: the card is then green
  // with the thick selection border.
  s.ek("width", 160).ek("min-height", 76).ek("box-sizing", "border-box").ek("padding", "10px 12px")
      .ek("border-radius", 10).ek("text-align", "left").ek("display", "flex").ek("flex-direction", "column")
      .ek("gap", "4px").ek("cursor", pasif ? "not-allowed" : "pointer").ek("font", "inherit")
      .ek("color", r.metin)
      .ek("background", p.dolu ? r.yesilZemin : (p.secili ? r.aksanZemin : r.yuzey))
      .ek("border", kit::kenarlik(p.secili ? r.aksanEylem : (p.dolu ? r.yesil : r.kenar), p.secili ? 2 : 1))
      .ekIf(pasif, "opacity", "0.55");
  const auto onPress = p.onPress;
  return button(
      cls("masa-karti"), attr("type", "button"), attr("style", s), bayrak("disabled", pasif),
      attr("aria-pressed", p.silmeKipi ? (p.secili ? "true" : "false") : ""), onClick([onPress] { onPress(); }),
      div(attr("style", "display:flex;justify-content:space-between;gap:6px;font-weight:700"),
          span(attr("style", "overflow:hidden;text-overflow:ellipsis;white-space:nowrap"), p.masa.ad),
          span(attr("aria-hidden", "true"), p.silmeKipi ? (p.secili ? "☑" : "☐") : "✎")),
      span(attr("style", std::string("font-size:13px;color:") + std::string(r.metinSoluk)), p.alt),
      p.dolu ? bilesen(kit::Rozet, kit::RozetProps{.metin = "Tabvela açık", .ton = kit::RozetTon::yesil}) : bos());
}

// The pointers lead into the masalar vector of one render. Handlers that run later must hold ids
// of their own, so the lists are copied here before a lambda captures them.
std::vector<std::string> kimlikler(const std::vector<const Masa*>& m) {
  std::vector<std::string> o;
  for (const auto* x : m) o.push_back(x->id);
  return o;
}

Node MasaDuzeniEkrani(Ctx& c) {
  const auto y = ayarlar::useYetkim(c);
  const auto bolgeSatirlari = data::adisyon::useAreaList(c);
  const auto masaSatirlari = data::adisyon::useTables(c);
  const auto acikTablar = data::adisyon::useOpenTabs(c);
  const auto profilSatirlari = ds::useYazdirmaProfilleri(c);
  auto secim = c.useState(std::string());
  auto silmeKipi = c.useState(false);
  auto silinecek = c.useState(std::set<std::string>{});
  auto acik = c.useState(Acik{});
  auto geri = kit::useGeriAl(c);

  // The calls that take c all stand above this return, so their number and order are the same
  // whether a render stops here or goes on. Keep new state above it too.
  if (y.isletme.empty() || !y.hazir) return bilesen(kit::Yukleniyor);
  // Either permission is enough: salon_yonet on the pos side or ayar on the bo side.
  if (!y.pos.can("salon_yonet") && !y.bo.canBo("ayar"))
    return bilesen(kit::YetkiYok, kit::YetkiYokProps{.mesaj = "Masa düzenini yönetme yetkiniz yok."});

  const auto bolgeler = bolgeleriOku(bolgeSatirlari.data);
  const auto masalar = masalariOku(data::adisyon::useTablesSonucu(masaSatirlari.data));
  // The ids of tables with an open bill. Card colours, the selectable tables and the checks in the
  // sheets all go by this one set.
  const auto dolu = doluMasalar(acikTablar.data);
  std::vector<YazdirmaProfili> profiller;
  // A row without an aktif value counts as active, and a row with 0 is left out of the area
  // sheet's chips.
  for (const auto& s : profilSatirlari.data)
    if (s.sayi("aktif").value_or(1)) profiller.push_back({s.metin("id").value_or(""), s.metin("ad").value_or("")});

  // The chosen tab: the area, "Bölgesiz", or the first area when none (or a gone one) is chosen.
  int bolgesizSayisi = 0;
  // Besides tables with no alanId, this takes in those for whose id bolgeAdi answers "Bölgesiz".
  // The filter for gorunen repeats the same test, so the number on the tab and the cards under it
  // agree.
  for (const auto& m : masalar)
    if (!m.alanId || bolgeAdi(bolgeler, m.alanId) == "Bölgesiz") ++bolgesizSayisi;
  std::string sekme = *secim;
  const bool sekmeVar = sekme == BOLGESIZ ? bolgesizSayisi > 0 : std::any_of(bolgeler.begin(), bolgeler.end(), [&](const Bolge& b) { return b.id == sekme; });
  // The fallback is worked out per render and not written to secim. If "Bölgesiz" is chosen and
  // its last table goes, the first area is shown. The id stays empty only when there are neither
  // areas nor tables without one.
  if (!sekmeVar) sekme = !bolgeler.empty() ? bolgeler.front().id : (bolgesizSayisi ? BOLGESIZ : "");
  // Points into bolgeler and is valid for this render, so handlers copy the id or name out of it.
  // It is null on the "Bölgesiz" tab and when there are no areas.
  const Bolge* seciliBolge = nullptr;
  for (const auto& b : bolgeler)
    if (b.id == sekme) seciliBolge = &b;

  std::vector<const Masa*> gorunen;
  for (const auto& m : masalar) {
    const bool bolgesiz = !m.alanId || bolgeAdi(bolgeler, m.alanId) == "Bölgesiz";
    if (sekme.empty() || (sekme == BOLGESIZ ? bolgesiz : m.alanId == sekme)) gorunen.push_back(&m);
  }
  // The visible tables without an open bill. Both bulk deletes below take their targets from this
  // list, which is how occupied tables are kept out of them.
  std::vector<const Masa*> bosMasalar;
  for (const auto* m : gorunen)
    if (!dolu.count(m->id)) bosMasalar.push_back(m);

  const std::string isletme = y.isletme;
  const auto goster = geri.goster;
  const GeriAlGoster geriAl = [goster](std::string mesaj, kit::GeriAlEylemi eylem) { goster(std::move(mesaj), std::move(eylem)); };
  const auto kapat = [acik] { acik.set(Acik{}); };
  // Changing the tab also leaves delete mode and empties the selection, so tables picked under one
  // area cannot be deleted from another.
  const auto sekmeSec = [secim, silmeKipi, silinecek](const std::string& id) {
    secim.set(id);
    silmeKipi.set(false);
    silinecek.set({});
  };

  // Tabs: areas with their counts, "Bölgesiz" when needed, the pencil of the chosen area and "+ Bölge".
  std::vector<kkit::KSekme> sekmeler;
  for (const auto& b : bolgeler) {
    int n = 0;
    // The comparison adds 1 or 0. Occupied tables are counted too, and a table without an alanId
    // matches no area.
    for (const auto& m : masalar) n += m.alanId == b.id;
    sekmeler.push_back({b.id, b.ad + " (" + std::to_string(n) + ")"});
  }
  if (bolgesizSayisi) sekmeler.push_back({BOLGESIZ, "Bölgesiz (" + std::to_string(bolgesizSayisi) + ")"});
  Node sekmeSeridi = div(
      cls("masa-sekmeleri"), attr("style", "display:flex;align-items:center;gap:8px;flex-wrap:wrap"),
      sekmeler.empty() ? bos() : bilesen(kkit::KSekmeler, kkit::KSekmelerProps{.sekmeler = sekmeler, .secili = sekme, .onSec = sekmeSec}),
      seciliBolge ? bilesen(kit::Buton, kit::ButonProps{.etiket = "✎ " + seciliBolge->ad,
                                                        .onPress = [acik, id = seciliBolge->id] { acik.set(Acik{Acik::bolge, id}); },
                                                        .tur = kit::ButonTur::sessiz, .kucuk = true})
                  : bos(),
      bilesen(kit::Buton, kit::ButonProps{.etiket = "+ Bölge", .onPress = [acik] { acik.set(Acik{Acik::bolge, ""}); },
                                          .tur = kit::ButonTur::ikincil, .kucuk = true}));

  // Bulk delete.
  const std::set<std::string> secilen = *silinecek;
  Node silmeCubugu = bos();
  if (*silmeKipi) {
    // The selection is cut down to tables that are still visible and unoccupied. If m1 and m2 are
    // picked and a bill then opens on m2, the button reads "Sil (1)" and m2 is not sent.
    std::vector<const Masa*> hedef;
    for (const auto* m : bosMasalar)
      if (secilen.count(m->id)) hedef.push_back(m);
    // The check for an empty list matters: with every table occupied, 0 == 0 would otherwise count
    // as all selected and the button would offer to clear a selection that does not exist.
    const bool hepsi = !bosMasalar.empty() && hedef.size() == bosMasalar.size();
    const std::string bolgeAdiMetni = seciliBolge ? seciliBolge->ad : std::string();
    // hedef is captured as ids, so the question, the delete and the undo all speak of the same
    // tables even if the page is drawn again while the dialog is open.
    auto sil = [hedef = kimlikler(hedef), bolgeAdiMetni, silmeKipi, silinecek, goster]() -> Soz<> {
      if (hedef.empty()) co_return;
      const std::string metin = (bolgeAdiMetni.empty() ? std::string() : bolgeAdiMetni + " bölgesinden ") +
                                std::to_string(hedef.size()) + " masa silinsin mi? Geçmiş tabvelaları raporlarda kalır.";
      const bool evet = co_await onayla("Masaları sil", metin, "Sil");
      if (!evet) co_return;
      try {
        co_await ds::softDeleteTables(hedef);
        // Delete mode ends after the write has succeeded. When it throws, the mode and the
        // selection stay as they were and the user can try again.
        silmeKipi.set(false);
        silinecek.set({});
        // The bar's action restores exactly the ids that were just deleted.
        goster(std::to_string(hedef.size()) + " masa silindi", [hedef]() -> Soz<> { co_await ds::restoreTables(hedef); });
      } catch (...) {
        hataGoster(std::current_exception());
      }
    };
    std::set<std::string> tumu;
    // "Tümünü seç" replaces the selection with this set, so it holds unoccupied tables of the
    // current tab and nothing else.
    for (const auto* m : bosMasalar) tumu.insert(m->id);
    silmeCubugu = div(
        cls("kutu silme-cubugu"), attr("style", "display:flex;align-items:center;gap:8px;flex-wrap:wrap"),
        span(attr("style", "flex:1;min-width:200px"),
             hedef.empty() ? std::string("Silmek istediğin masaları seç. Açık tabvelalı masa seçilemez.")
                           : std::to_string(hedef.size()) + " masa seçildi"),
        bilesen(kit::Buton, kit::ButonProps{.etiket = hepsi ? "Seçimi kaldır" : "Tümünü seç",
                                            .onPress = [silinecek, hepsi, tumu] { silinecek.set(hepsi ? std::set<std::string>{} : tumu); },
                                            .tur = kit::ButonTur::ikincil, .kucuk = true}),
        bilesen(kit::Buton, kit::ButonProps{.etiket = "Vazgeç", .onPress = [silmeKipi, silinecek] { silmeKipi.set(false); silinecek.set({}); },
                                            .tur = kit::ButonTur::ikincil, .kucuk = true}),
        bilesen(kit::Buton, kit::ButonProps{.etiket = "Sil (" + std::to_string(hedef.size()) + ")", .onPress = sil,
                                            .tur = kit::ButonTur::tehlike, .kucuk = true, .disabled = hedef.empty()}));
  }

  // "Bölgesizleri temizle": the unoccupied tables without an area.
  Node bolgesizNotu = bos();
  if (sekme == BOLGESIZ) {
    const auto bos_ = kimlikler(bosMasalar);
    // The occupied remainder, used in the wording only. With five tables and two open bills, three
    // are deleted and the question adds that two stay.
    const int doluSayisi = static_cast<int>(gorunen.size() - bosMasalar.size());
    auto temizle = [bos_, doluSayisi, goster]() -> Soz<> {
      // The button stays enabled at zero, so a press is answered with the reason in place of an
      // empty delete.
      if (bos_.empty()) {
        uyar("Silinecek masa yok", doluSayisi ? "Bölgesiz masaların hepsinde açık tabvela var." : "Bölgesiz masa yok.");
        co_return;
      }
      std::string metin = std::to_string(bos_.size()) + " bölgesiz masa silinsin mi?";
      if (doluSayisi) metin += " (" + std::to_string(doluSayisi) + " masada açık tabvela var, onlar kalır)";
      metin += " Geçmiş tabvelaları raporlarda kalır.";
      const bool evet = co_await onayla("Bölgesiz masaları temizle", metin, "Sil");
      if (!evet) co_return;
      try {
        co_await ds::softDeleteTables(bos_);
        goster(std::to_string(bos_.size()) + " masa silindi", [bos_]() -> Soz<> { co_await ds::restoreTables(bos_); });
      } catch (...) {
        hataGoster(std::current_exception());
      }
    };
    bolgesizNotu = div(attr("style", "display:flex;align-items:center;gap:8px;flex-wrap:wrap"),
                       span(attr("style", "flex:1"), "Bu masalar bir bölgeye ait değil."),
                       bilesen(kit::Buton, kit::ButonProps{.etiket = "Bölgesizleri temizle (" + std::to_string(bos_.size()) + ")",
                                                           .onPress = temizle, .tur = kit::ButonTur::ikincil, .kucuk = true}));
  }

  const auto yeniMasa = [acik] { acik.set(Acik{Acik::masa, ""}); };
  const auto topluEkle = [acik] { acik.set(Acik{Acik::toplu, ""}); };
  Node govde;
  // Both buttons open the same sheets as the ones in the page header, so the first table can be
  // added from here.
  if (gorunen.empty()) {
    govde = bilesen(kit::BosDurum,
                    kit::BosDurumProps{
                        .baslik = sekme.empty() ? "Henüz masa yok" : "Bu bölgede masa yok",
                        .alt = "Garson masa planında yalnız buradaki masaları görür. 20 masalı bir salonu tek tek girmene "
                               "gerek yok — \"Toplu masa ekle\" bir seferde açar.",
                        .aksiyon = div(attr("style", "display:flex;gap:8px;justify-content:center;flex-wrap:wrap"),
                                       bilesen(kit::Buton, kit::ButonProps{.etiket = "Toplu masa ekle", .onPress = topluEkle, .tur = kit::ButonTur::ikincil}),
                                       bilesen(kit::Buton, kit::ButonProps{.etiket = "+ Yeni masa", .onPress = yeniMasa}))});
  } else {
    std::vector<Node> kartlar;
    for (const auto* m : gorunen) {
      const bool d = dolu.count(m->id) > 0;
      const std::string id = m->id;
      // The mode picks the handler: in delete mode a press toggles the id, otherwise it opens the
      // table's sheet.
      ui::Islev<void()> bas = *silmeKipi ? ui::Islev<void()>([silinecek, id, d] {
        // Backs up the card's disabled flag, so an occupied table does not enter the selection by
        // way of its card.
        if (d) return;
        silinecek.guncelle([&](std::set<std::string> s) {
          // erase returns 0 when the id was not in the set, and then it is inserted. The toggle
          // works on the set guncelle hands in, not on the secilen copy used for drawing.
          if (!s.erase(id)) s.insert(id);
          return s;
        });
      })
                                              : ui::Islev<void()>([acik, id] { acik.set(Acik{Acik::masa, id}); });
      kartlar.push_back(bilesen(MasaKarti, KartProps{*m, masaAltSatiri(bolgeler, *m), d, *silmeKipi, secilen.count(id) > 0, bas})
                            .anahtar(id));
    }
    govde = div(cls("masa-kartlari"), attr("style", "display:grid;grid-template-columns:repeat(auto-fill,160px);gap:12px;justify-content:start"),
                parca(std::move(kartlar)));
  }

  // The open sheet.
  Node sheet = bos();
  // The state holds just an id, and the record is looked up in the data of this render. If the
  // record has vanished, for example deleted elsewhere, no sheet is drawn instead of one showing
  // old values.
  const Acik a = *acik;
  if (a.tur == Acik::masa) {
    std::optional<Masa> masa;
    for (const auto& m : masalar)
      if (m.id == a.id) masa = m;
    if (a.id.empty() || masa) {
      // A new table is offered the area of the current tab. On the "Bölgesiz" tab there is no
      // seciliBolge, so none is proposed.
      std::optional<std::string> yeniAlan;
      if (seciliBolge) yeniAlan = seciliBolge->id;
      sheet = bilesen(MasaSheet, MasaSheetProps{isletme, masa, yeniAlan, bolgeler, masalar, masa && dolu.count(masa->id) > 0, kapat, geriAl})
                  .anahtar("masa-" + a.id);
    }
  } else if (a.tur == Acik::toplu) {
    std::optional<std::string> alan;
    if (seciliBolge) alan = seciliBolge->id;
    sheet = bilesen(TopluEkleSheet, TopluEkleSheetProps{isletme, alan, bolgeler, masalar, kapat});
  } else if (a.tur == Acik::bolge) {
    // BolgeSheet reads its starting name and profile into useState, so it gets an anahtar per
    // record. Going from one area to another then begins with that area's own values.
    std::optional<Bolge> bolge;
    for (const auto& b : bolgeler)
      if (b.id == a.id) bolge = b;
    if (a.id.empty() || bolge)
      sheet = bilesen(BolgeSheet, BolgeSheetProps{isletme, bolge, bolgeler, masalar, dolu, profiller, kapat,
                                                  [secim, id = a.id] {
                                                    // Runs after the area was deleted. Clearing secim
                                                    // lets the next render fall back to the first area,
                                                    // while a different chosen tab is left alone.
                                                    if (*secim == id) secim.set("");
                                                  }})
                  .anahtar("bolge-" + a.id);
  }

  // "Toplu masa sil" disappears while delete mode is on. The ways out are "Vazgeç", a change of
  // tab or a finished delete.
  Node araclar = div(attr("style", "display:flex;gap:8px;flex-wrap:wrap"),
                     !masalar.empty() && !*silmeKipi
                         ? bilesen(kit::Buton, kit::ButonProps{.etiket = "Toplu masa sil", .onPress = [silmeKipi] { silmeKipi.set(true); },
                                                               .tur = kit::ButonTur::ikincil})
                         : bos(),
                     bilesen(kit::Buton, kit::ButonProps{.etiket = "Toplu masa ekle", .onPress = topluEkle, .tur = kit::ButonTur::ikincil}));
  // The sheet and the undo bar are siblings of the list page. The bar's state belongs to this
  // screen, so a table deleted in its sheet can still be restored once that sheet has closed.
  return div(cls("masa-duzeni"), attr("data-ekran", "masa-duzeni"),
             bilesen(kkit::KListeSayfa,
                     kkit::KListeSayfaProps{
                         .baslik = "Masa Düzeni",
                         .altBaslik = "Garsonun masa planında gördüğü bölgeler ve masalar.",
                         .eylemEtiketi = "+ Yeni masa",
                         .onEylem = yeniMasa,
                         .eylemler = std::move(araclar),
                         .ustEk = std::move(sekmeSeridi),
                         .cocuk = div(attr("style", "display:flex;flex-direction:column;gap:12px;padding:12px"),
                                      std::move(silmeCubugu), std::move(bolgesizNotu), std::move(govde))}),
             std::move(sheet),
             bilesen(kit::GeriAlBar, kit::GeriAlBarProps{.durum = geri.durum, .onKapat = geri.kapat}));
}

}  // namespace
}  // namespace tabvela::screens::salon

// The screen function sits in an unnamed namespace and can be named from this source file only, so
// its registration has to stay here.
TABVELA_EKRAN("ayarlar/masalar", tabvela::screens::salon::MasaDuzeniEkrani);
