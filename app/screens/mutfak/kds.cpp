// "/kds": the kitchen display. One ticket per open bill with the sent, not
// yet delivered lines of the centre chosen on this device, split into
// courses; a tap moves lines a step on the backend, so every kitchen screen
// sees the same state; changes made elsewhere are marked until acknowledged.
#include <map>
#include <set>

#include "app/base/tarih.h"
#include "app/data/adisyon/okumalar.h"
#include "app/data/hub/hata.h"
#include "app/data/yetki/yetki_kancalari.h"
#include "app/data/kanal.h"
#include "app/data/katalog/okumalar.h"
#include "app/data/mutfak/kds.h"
#include "app/data/mutfak/merkez_yonlendirme.h"
#include "app/data/adisyon/okumalar.h"
#include "app/data/tanim/kapsam.h"
#include "app/data/mutfak/uretim_merkezleri.h"
#include "app/data/yapilandirma/yapilandirma_kancalari.h"
#include "app/screens/baslangic/oturum.h"
#include "app/screens/mutfak/kds_bilet.h"
#include "app/screens/senkron/red_uyarisi.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/hizmetler.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kit/ikon.h"
#include "app/ui/kit/modal_sheet.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kit/stil.h"
#include "app/ui/onay.h"
#include "app/ui/ortam.h"
#include "app/ui/tema/tema.h"
#include "app/ui/yonlendirici.h"
#include "app/ui/zaman_kancalari.h"

namespace tabvela::screens::mutfak {
namespace {

using namespace ui;
namespace m = data::mutfak;

// A press opens this window for its ticket, and each further press on the same ticket starts it
// anew from that moment.
constexpr int64_t KENDI_ADIM_MS = 15'000;
// Time between two flips of the blink flag, so a marked ticket takes 1.4 s for a full cycle of
// yellow and normal.
constexpr double YANIP_SONME_MS = 700;
constexpr int64_t MENU_KAPANMA_MS = 600;  // a backdrop tap this soon is the opening press's own release

// The connection pill: the rejected-writes banner, then the link state and,
// from a minute on, how long it has been down.
struct KesintiProps {
  // Empty while the link is up; otherwise the time from which the outage is counted.
  std::optional<base::ZamanMs> baslangic;
};
Node KdsBaglantiDurumu(Ctx& c, const KesintiProps& p) {
  const auto& r = tema::useRenkler(c);
  std::string metin = p.baslangic ? "Bağlantı kesildi" : "Bağlı";
  if (p.baslangic) {
    // The clamp to zero covers a device clock that was set back during the outage. The division
    // drops seconds, so 59 s still counts as 0 and shows no duration.
    const int64_t dk = std::max<int64_t>(0, (base::simdi() - *p.baslangic) / 60'000);
    // Hours are tested first and then replace the minutes altogether: 59 minutes reads "59dk", 135
    // minutes reads "2sa". Swapping the branches would show 135 as minutes, because it also passes
    // the lower limit.
    if (dk >= 60)
      metin += " · " + std::to_string(dk / 60) + "sa";
    else if (dk >= 1)
      metin += " · " + std::to_string(dk) + "dk";
  }
  return div(style("display:flex;align-items:center;gap:8px"), bilesen(SenkronRedUyarisi),
             span(cls("kds-baglanti"),
                  style("display:inline-flex;align-items:center;gap:6px;padding:4px 10px;border-radius:999px;"
                        "font-size:13px;font-weight:600;background:" +
                        std::string(p.baslangic ? r.kirmiziZemin : r.yesilZemin) +
                        ";color:" + std::string(p.baslangic ? r.kirmiziYazi : r.yesilMetin)),
                  kit::ikon("SinyalIkon", p.baslangic ? r.kirmiziYazi : r.yesilMetin, 14), metin));
}

// When the browser last went offline, while it stays so; counted again every 30 s.
std::optional<base::ZamanMs> useBaglantiKesinti(Ctx& c) {
  // The function only remembers a start time. The elapsed minutes come from the pill, which
  // compares that time with the clock whenever the screen draws, and the 30 s tick in KdsEkrani
  // makes it draw.
  const bool cevrimici = useOrtam(c).cevrimici;
  auto& kesik = c.useRef<std::optional<base::ZamanMs>>();
  // The start is written once per outage. Later draws while offline must leave it alone, or the
  // duration would keep falling back to zero; coming back online clears it, so the next outage
  // counts from its own beginning.
  if (cevrimici)
    kesik.current.reset();
  else if (!kesik.current)
    kesik.current = base::simdi();
  return kesik.current;
}

// Runs a backend step; its failure is shown under the title.
void adimYaz(Soz<> s, std::string baslik) {
  // The title is captured by value because the continuation may run after adimYaz has returned.
  // Nothing is changed locally on success; the board is drawn from the queries, not from the
  // outcome of this call.
  s.sonra([baslik](const Soz<>& x) {
    try {
      // Called only for its exception: a failed step throws here, and the handler turns whatever
      // was thrown into a text for the user.
      x.deger();
    } catch (...) {
      uyar(baslik, data::hub::kullaniciHatasi(std::current_exception()));
    }
  });
}

// Copy of what the hold menu needs from its ticket, taken when the menu opens. It stays valid when
// the ticket list is rebuilt or the ticket leaves the board while the menu is up.
struct Menu {
  std::string tabId, ad;
  // The hold state at opening time. The menu picks its single option from it and sends the
  // opposite, so the text that was read and the step that is sent agree.
  bool beklemede = false;
  base::ZamanMs acildi = 0;
};

// Each draw collects the query rows into one input, lets kdsPanosu work out tickets and counts,
// and builds the nodes from that result. There is no early return, so the hooks run on each draw
// in the same order; loading, empty and filled boards differ only in the body node.
Node KdsEkrani(Ctx& c) {
  const auto& r = tema::useRenkler(c);
  const auto& ortam = useOrtam(c);
  auto& nav = useYonlendirici(c);
  const auto& personel = baslangic::useAktifPersonel(c);
  const auto izin = data::yetki::usePermissions(c, personel.personelUserId);
  const auto merkezler = data::mutfak::useUretimMerkezleri(c);
  const auto istasyon = m::useKdsIstasyon(c);
  const auto aktifSonuc = m::useKdsItems(c);
  const auto teslimSonuc = m::useKdsItems(c, true);
  const auto sonTeslim = m::useSonTeslimler(c);
  const auto notlar = m::useKdsNotlari(c);
  const auto akis = data::useServisAkisi(c);
  const auto alanlar = data::adisyon::useAreaList(c);
  const auto indirimler = data::katalog::useTanimliIndirimler(c);
  const auto devam = data::adisyon::useServisDevamKalemleri(c);
  const auto komboAdlari = data::adisyon::useKomboUretimAdlari(c);
  const auto kesinti = useBaglantiKesinti(c);

  // For both filters "hepsi" means no restriction. They are kept apart, so a state and a channel
  // can be chosen together.
  const auto durum = c.useState<std::string>(std::string("hepsi"));
  const auto kanal = c.useState<std::string>(std::string("hepsi"));
  // A separate flag and not another value of the state filter: leaving the completed view brings
  // back the state that was selected before it.
  const auto tamamlanan = c.useState(false);
  const auto yogun = c.useState(false);
  // Holds the areas switched off, not those switched on, so an area added later shows up without
  // anyone changing the settings.
  const auto gizli = c.useState(std::set<std::string>{});
  // Zero means closed. Any other value is the moment the sheet was opened, which the closing guard
  // further down needs.
  const auto ayarlarAcik = c.useState<base::ZamanMs>(base::ZamanMs{0});
  const auto menu = c.useState(std::optional<Menu>{});
  const auto tamEkranda = c.useState(false);
  const auto yanik = c.useState(false);
  // The number itself has no meaning; changing it makes the screen draw again.
  const auto tik = c.useState(0);
  // The latest change of each ticket that was seen or acknowledged, and the
  // end of the window in which this screen's own steps acknowledge themselves.
  auto& onaylanan = c.useRef<std::map<std::string, base::ZamanMs>>();
  // Maps a ticket to the end of its window. Like the map above it is a ref, because it is read
  // while drawing and a write to it needs no redraw of its own.
  auto& kendi = c.useRef<std::map<std::string, base::ZamanMs>>();

  // Waiting times and the outage duration depend on the clock and not on new data, so without this
  // tick they would stand still on a quiet board.
  useInterval(c, 30'000, [tik] { tik.set(*tik + 1); });

  c.useEffect(
      [&nav, hazir = izin.hazir, panel = izin.panelUyesi]() -> ui::Islev<void()> {
        // Panel members are sent to the start page. The check waits until the permissions are
        // ready, so nobody is moved on the strength of a value that is still loading.
        if (hazir && panel) nav.replace("/");
        return {};
      },
      izin.hazir, izin.panelUyesi);

  // Null stands for all centres; the title and the settings sheet both read it that way.
  const auto* secili = m::merkeziCoz(istasyon.istasyon, merkezler.merkezler, merkezler.kurallar);
  m::KdsGirdisi g;
  // The four loops turn raw rows into the types kdsPanosu works on. Active and delivered lines
  // stay in separate lists.
  for (const auto& s : aktifSonuc.data) g.aktif.push_back(m::kdsKalemiCevir(s));
  for (const auto& s : teslimSonuc.data) g.teslim.push_back(m::kdsKalemiCevir(s));
  for (const auto& s : notlar.data) g.notlar.push_back(m::kdsNotuCevir(s));
  for (const auto& s : devam.data) g.devam.push_back(m::kdsDevamCevir(s));
  // Only discounts flagged with a non-zero fise_yaz and carrying a name enter the map; the rest
  // are left out.
  for (const auto& s : indirimler.data)
    if (s.sayi("fise_yaz").value_or(0) && s.metin("ad"))
      g.indirimAdlari[data::okuma::metinVeyaBos(s, "id")] = *s.metin("ad");
  g.komboUretimAdlari = komboAdlari;
  g.merkezler = merkezler;
  // secili was resolved against the hook's list, while g owns a copy of it. The entry is looked up
  // again by id so that the pointer leads into g's own list. The result is dereferenced without an
  // end check, which relies on secili having come from that same list.
  g.secili = secili ? &*std::find_if(g.merkezler.merkezler.begin(), g.merkezler.merkezler.end(),
                                     [&](const auto& x) { return x.id == secili->id; })
                    : nullptr;
  g.siraKullan = akis.siraKullan;
  g.gizliBolgeler = *gizli;
  g.kanal = *kanal;
  g.durum = *durum;
  g.tamamlanan = *tamamlanan;
  // Read once, so the waiting times and the change windows of one draw are measured against the
  // same instant.
  g.simdi = base::simdi();
  const auto pano = m::kdsPanosu(g);

  // Change marks: the first sight acknowledges; a later change marks the
  // ticket unless it falls in the window of a step made here.
  std::set<std::string> degisen;
  // Example: a press at second 100 opens the window until second 115. A newer change seen at
  // second 110 is stored as acknowledged and leaves no mark; one first seen at second 116 marks
  // the ticket. The time compared is that of the draw, not that of the change. A marked ticket
  // keeps its old stored time, so it stays marked on later draws until someone acknowledges it.
  for (const auto& b : pano.biletler) {
    const auto son = base::utcMetinDate(b.sonGuncelleme);
    // A ticket whose update time is missing or cannot be read takes no part in the marking.
    if (!son) continue;
    auto it = onaylanan.current.find(b.tabId);
    if (it == onaylanan.current.end()) {
      onaylanan.current[b.tabId] = *son;
    } else if (*son > it->second) {
      const auto k = kendi.current.find(b.tabId);
      if (k != kendi.current.end() && g.simdi < k->second)
        it->second = *son;
      else
        degisen.insert(b.tabId);
    }
  }
  // Drives the blink of all marked tickets from one flag, so they change colour together.
  useInterval(c, degisen.empty() ? 0 : YANIP_SONME_MS, [yanik] { yanik.set(!*yanik); });

  const auto onaylaFn = [&onaylanan, tik](const m::KdsBileti& b) {
    // Stores the update time of the ticket as it was drawn, not the current time. A change that
    // arrives after that draw is therefore still newer and marks the ticket again. The tick
    // follows because writing to the ref alone would leave the mark on screen.
    if (const auto son = base::utcMetinDate(b.sonGuncelleme)) onaylanan.current[b.tabId] = *son;
    tik.set(*tik + 1);
  };
  // A step made here: its own changes acknowledge themselves for a while.
  const auto kendiAdimi = [&kendi](const std::string& tabId) { kendi.current[tabId] = base::simdi() + KENDI_ADIM_MS; };

  // Header: the station, its active lines, the link, full screen, settings.
  const std::string soluk = std::string(r.metinSoluk);
  // Small chip for actions that don't need the press event; it is dropped here so callers can pass
  // a plain function.
  const auto kucukDugme = [&](const std::string& etiket, ui::Islev<void()> f, bool aktif = false) {
    return bilesen(kit::Cip, kit::CipProps{.etiket = etiket, .aktif = aktif, .onPress = [f](const Olay&) { f(); }});
  };
  Node ust = div(
      style("display:flex;align-items:center;gap:10px;margin-bottom:10px;flex-wrap:wrap"),
      h1(style("font-size:20px;margin:0"), secili ? secili->ad : std::string(m::TUM_MERKEZLER_AD)),
      bilesen(kit::Rozet, kit::RozetProps{.metin = std::to_string(pano.sayac.aktifKalem), .ton = kit::RozetTon::aksan}),
      div(style("flex:1")), bilesen(KdsBaglantiDurumu, KesintiProps{kesinti}),
      kucukDugme(*tamEkranda ? "⤡" : "⤢",
                 [tamEkranda] {
                   // Both lines read the flag before it is set, so the full-screen call and the
                   // icon get the same new value.
                   tamEkran(!*tamEkranda);
                   tamEkranda.set(!*tamEkranda);
                 }),
      bilesen(kit::Buton, kit::ButonProps{.etiket = "⚙",
                                          .onPress = [ayarlarAcik] { ayarlarAcik.set(base::simdi()); },
                                          .tur = kit::ButonTur::ikincil}));

  // Filters: all, the states, the completed view; then the channels.
  const auto& sy = pano.sayac;
  // On narrow screens the two filter captions are left out to give the chips the room.
  const bool dar = ortam.genislik < 600;
  const auto durumCipi = [&](const char* kod, const char* ad, int64_t sayi) {
    const std::string k = kod;
    // In the completed view no state chip is lit, even though the state filter keeps its value.
    const bool bu = !*tamamlanan && *durum == k;
    return bilesen(kit::Cip, kit::CipProps{.etiket = std::string(ad) + " " + std::to_string(sayi),
                                           .aktif = bu,
                                           .onPress = [durum, tamamlanan, k](const Olay&) {
                                             // Choosing a state also leaves the completed view;
                                             // otherwise the chip would change a filter without
                                             // lighting up.
                                             durum.set(k);
                                             tamamlanan.set(false);
                                           }});
  };
  std::vector<Node> kanallar;
  kanallar.push_back(kucukDugme(
      "Tümü " + std::to_string(sy.hepsi), [kanal] { kanal.set("hepsi"); }, *kanal == "hepsi"));
  // The chips follow the shared channel table, so a channel added there gets its chip here without
  // further work.
  for (const auto& k : data::SERVIS_KANALLARI) {
    const std::string kod(k.kod);
    // A channel without a count has no entry in the map and is shown with 0.
    const auto it = sy.kanal.find(kod);
    kanallar.push_back(kucukDugme(
        std::string(k.kisaAd) + " " + std::to_string(it == sy.kanal.end() ? 0 : it->second),
        [kanal, kod] { kanal.set(kod); }, *kanal == kod));
  }
  Node suzgecler =
      div(cls("kds-suzgecler"), style("display:flex;flex-direction:column;gap:6px;margin-bottom:10px"),
          div(style("display:flex;flex-wrap:wrap;align-items:center;gap:6px"), durumCipi("hepsi", "Hepsi", sy.hepsi),
              dar ? bos() : span(style("font-size:12px;color:" + soluk + ";margin-left:6px"), "Durumlar"),
              durumCipi("yeni", "Yeni", sy.yeni), durumCipi("hazirlaniyor", "Hazırlanıyor", sy.hazirlaniyor),
              durumCipi("hazir", "Hazır", sy.hazir), durumCipi("beklemede", "Beklemede", sy.beklemede),
              kucukDugme(
                  "Tamamlanan " + std::to_string(sy.tamamlanan), [tamamlanan] { tamamlanan.set(!*tamamlanan); },
                  *tamamlanan)),
          div(style("display:flex;flex-wrap:wrap;align-items:center;gap:6px"),
              dar ? bos() : span(style("font-size:12px;color:" + soluk), "Sipariş Tipi"), parca(std::move(kanallar))));

  // Recent deliveries, each a tap away from going back to ready.
  Node sonSerit = bos();
  if (!sonTeslim.data.empty()) {
    std::vector<Node> ogeler;
    for (const auto& s : sonTeslim.data) {
      const auto k = m::kdsKalemiCevir(s);
      // The place is named by the table, failing that by the order number, failing that by the
      // short channel name.
      const std::string yer = k.masaAd ? *k.masaAd : k.siparisNo ? *k.siparisNo : std::string(data::kanalKisaAd(k.tip));
      // Copied because the press comes long after this loop variable is gone.
      const std::string id = k.id, tab = k.tabId;
      ogeler.push_back(
          kucukDugme((k.miktar > 1 ? m::adetMetni(k.miktar) + "× " : "") + k.urunAd + " — " + yer + " · geri al",
                     [id, tab, kendiAdimi] {
                       // The undo counts as a step made here, so the ticket that returns with it
                       // is not marked as changed.
                       kendiAdimi(tab);
                       adimYaz(m::retreatItem({id}, "teslim"), "Geri alınamadı");
                     }));
    }
    sonSerit =
        div(cls("kds-son-teslim"),
            style("display:flex;align-items:center;gap:6px;overflow-x:auto;margin-bottom:10px;white-space:nowrap"),
            strong(style("font-size:12px;color:" + soluk), "SON TESLİM"), parca(std::move(ogeler)));
  }

  Node govde;
  // The loading sign appears only while there is nothing to show; a reload with lines already
  // present keeps the tickets on screen.
  if (aktifSonuc.isLoading && aktifSonuc.data.empty()) {
    govde = bilesen(kit::Yukleniyor);
  } else if (!*tamamlanan && sy.aktifKalem == 0) {
    govde = bilesen(kit::BosDurum, kit::BosDurumProps{.baslik = "Tüm siparişler hazır",
                                                      .alt = "Yeni sipariş düştüğünde burada görünür."});
  } else if (pano.biletler.empty()) {
    govde = bilesen(kit::BosDurum,
                    kit::BosDurumProps{.baslik = *tamamlanan ? "Tamamlanan sipariş yok." : "Bu süzgeçte sipariş yok."});
  } else {
    std::vector<Node> kartlar;
    for (const auto& b : pano.biletler) {
      // The handlers below keep their own copy, because pano ends with this draw and the presses
      // come later.
      const auto bilet = b;
      kartlar.push_back(
          bilesen(KdsBileti, KdsBiletProps{.bilet = b,
                                           .siraKullan = g.siraKullan,
                                           .yogun = *yogun,
                                           .degisti = degisen.count(b.tabId) > 0,
                                           .yanik = *yanik,
                                           .onOnayla = [onaylaFn, bilet] { onaylaFn(bilet); },
                                           .onMenu =
                                               [menu, bilet] {
                                                 menu.set(Menu{bilet.tabId, bilet.ad, bilet.beklemede, base::simdi()});
                                               },
                                           .onAdim =
                                               [kendiAdimi, bilet](const m::KdsSatiri& s, bool ileri) {
                                                 kendiAdimi(bilet.tabId);
                                                 // Sends the ids of all lines merged into this row
                                                 // together with the state the row was drawn in.
                                                 adimYaz(ileri ? m::advanceItem(s.idler, s.durum)
                                                               : m::retreatItem(s.idler, s.durum),
                                                         ileri ? "İşlem başarısız" : "Geri alınamadı");
                                               },
                                           .onDevam =
                                               [kendiAdimi, bilet] {
                                                 kendiAdimi(bilet.tabId);
                                                 // A held ticket can be resumed straight from a
                                                 // line's button, without going through the menu;
                                                 // false lifts the hold.
                                                 adimYaz(m::setTicketBeklemede(bilet.tabId, false), "İşlem başarısız");
                                               }})
              .anahtar(b.tabId));
    }
    govde = div(cls("kds-biletler"),
                style("display:flex;gap:12px;overflow-x:auto;align-items:flex-start;padding-bottom:8px"),
                parca(std::move(kartlar)));
  }

  // The ticket's menu: hold or resume.
  Node menuKatmani = bos();
  if (*menu) {
    const Menu mn = **menu;
    // Example: opened at 10,000 ms, a backdrop tap at 10,400 is ignored and one at 10,600 closes
    // the sheet. The cancel button closes at once, as the release of the opening hold can't be
    // mistaken for it.
    const auto kapat = [menu, acildi = mn.acildi] {
      if (base::simdi() - acildi >= MENU_KAPANMA_MS) menu.set(std::nullopt);
    };
    // Works on the copied menu, so clearing the state first doesn't take away the ticket id it
    // still needs.
    const auto sec = [menu, mn, kendiAdimi] {
      menu.set(std::nullopt);
      kendiAdimi(mn.tabId);
      adimYaz(m::setTicketBeklemede(mn.tabId, !mn.beklemede), "İşlem başarısız");
    };
    const auto secenek = [&](const char* baslik, const char* alt, ui::Islev<void()> f) {
      return bilesen(BasiliTut,
                     BasiliTutProps{.onPress = f,
                                    .stil = "display:block;width:100%;text-align:left;font:inherit;cursor:pointer;"
                                            "padding:12px;margin-top:8px;border-radius:12px;background:" +
                                            std::string(r.yuzey2) + ";color:" + std::string(r.metin) +
                                            ";border:1px solid " + std::string(r.kenar),
                                    .cocuk = parca(div(style("font-weight:700"), baslik),
                                                   div(style("font-size:13px;color:" + soluk), alt))});
    };
    menuKatmani = bilesen(
        kit::ModalSheet,
        kit::ModalSheetProps{
            .baslik = "Bilet durumu",
            .alt = mn.ad,
            .onKapat = kapat,
            .cocuk = parca(mn.beklemede ? secenek("Devam et", "Bilet yeniden üretime girer", sec)
                                        : secenek("Beklemeye al", "Üretim durur, kalemler tahtada kalır", sec),
                           div(style("margin-top:12px"),
                               bilesen(kit::Buton, kit::ButonProps{.etiket = "Vazgeç",
                                                                   .onPress = [menu] { menu.set(std::nullopt); },
                                                                   .tur = kit::ButonTur::ikincil,
                                                                   .tamGenislik = true})))});
  }

  // Settings of this device's board.
  Node ayarlar = bos();
  if (*ayarlarAcik) {
    // The opening time is copied for the closing handler, which applies the same 600 ms guard as
    // the ticket menu.
    const auto acildi = *ayarlarAcik;
    std::vector<Node> istasyonlar;
    const auto ayarla = istasyon.ayarla;
    const auto istasyonSecenegi = [&](const std::string& id, const std::string& ad) {
      // The tick follows the resolved centre and not the stored choice: if the choice resolves to
      // no centre, "all centres" is ticked, in line with the title and the board.
      const bool bu = secili ? secili->id == id : id == m::TUM_MERKEZLER;
      istasyonlar.push_back(kucukDugme((bu ? "✓ " : "") + ad, [ayarla, id] { ayarla(id); }, bu));
    };
    istasyonSecenegi(m::TUM_MERKEZLER, m::TUM_MERKEZLER_AD);
    for (const auto& mk : merkezler.merkezler) istasyonSecenegi(mk.id, mk.ad);
    std::vector<Node> bolgeler;
    // With a single area there is nothing to choose between, so the list stays empty and the whole
    // section is left out.
    if (alanlar.data.size() > 1)
      for (const auto& a : alanlar.data) {
        const std::string id = data::okuma::metinVeyaBos(a, "id");
        const bool gorunur = !gizli->count(id);
        bolgeler.push_back(kucukDugme((gorunur ? "☑ " : "☐ ") + data::okuma::metinVeyaBos(a, "ad"), [gizli, id] {
          // Toggles on a copy and then replaces the state. With {a} hidden, pressing a erases it
          // and leaves nothing hidden; pressing b erases nothing, so b is inserted and {a, b} are
          // hidden.
          auto s = *gizli;
          if (!s.erase(id)) s.insert(id);
          gizli.set(std::move(s));
        }));
      }
    const auto baslik = [&](const char* t) {
      return div(style("font-size:14px;font-weight:600;margin:14px 0 6px"), t);
    };
    ayarlar = bilesen(
        kit::ModalSheet,
        kit::ModalSheetProps{
            .baslik = "KDS ayarları",
            .alt = "Bu cihaza özeldir",
            .onKapat =
                [ayarlarAcik, acildi] {
                  if (base::simdi() - acildi >= MENU_KAPANMA_MS) ayarlarAcik.set(0);
                },
            .cocuk = parca(
                div(style("display:flex;gap:8px;flex-wrap:wrap"),
                    kucukDugme(
                        "Yoğun görünüm", [yogun] { yogun.set(true); }, *yogun),
                    kucukDugme(
                        "Tam görünüm", [yogun] { yogun.set(false); }, !*yogun)),
                bolgeler.empty() ? bos()
                                 : parca(baslik("Kat planı — hangi bölgelerin siparişleri düşsün"),
                                         div(style("display:flex;gap:8px;flex-wrap:wrap"), parca(std::move(bolgeler)))),
                baslik("İstasyon — bu tahta hangi üretim merkezini gösterecek"),
                div(style("display:flex;gap:8px;flex-wrap:wrap"), parca(std::move(istasyonlar))),
                div(style("margin-top:16px"),
                    bilesen(kit::Buton, kit::ButonProps{.etiket = "Üretim ekranından çık",
                                                        .onPress = [&nav] { nav.replace("/masalar"); },
                                                        .tur = kit::ButonTur::ikincil,
                                                        .tamGenislik = true}),
                    div(style("font-size:13px;color:" + soluk + ";margin-top:4px"), "Satış ekranlarına döner")))});
  }

  // Parts that don't apply, such as closed sheets or an empty delivery strip, are empty nodes, so
  // the order of the children is the same on each draw.
  return main_(cls("kds-ekrani"), attr("data-ekran", "kds"), attr("data-yogun", *yogun ? "1" : "0"),
               style(kit::Stil()
                         .ek("padding", "12px")
                         .ek("min-height", "100%")
                         .ek("box-sizing", "border-box")
                         .ek("background", r.zemin)
                         .ek("color", r.metin)
                         .str()),
               std::move(ust), std::move(suzgecler), std::move(sonSerit), std::move(govde), std::move(menuKatmani),
               std::move(ayarlar));
}

}  // namespace
}  // namespace tabvela::screens::mutfak

// KdsEkrani sits in an unnamed namespace and can't be reached by name from other source files;
// this registration makes it available under "kds".
TABVELA_EKRAN("kds", tabvela::screens::mutfak::KdsEkrani);
