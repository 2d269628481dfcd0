// "/ayarlar/kasa-cekmeceleri" and "/ayarlar/kasa-cekmeceleri/[id]": the
// drawers where a till's cash is kept, how each is counted at the close,
// and which POS devices use it.
#include <algorithm>
#include <map>

#include "app/base/metin.h"
#include "app/base/para.h"
#include "app/data/hub/hata.h"
#include "app/data/kanca/isletme.h"
#include "app/data/kasa/cekmece_yazmalari.h"
#include "app/data/mutfak/cihaz_yazmalari.h"
#include "app/data/mutfak/okumalar.h"
#include "app/data/tanim/kapsam.h"
#include "app/screens/mutfak/donanim_parcalari.h"
#include "app/ui/ayrilma.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/istek_kimligi.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kit/geri_al.h"
#include "app/ui/kit/kart.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kit/sayfa_basligi.h"
#include "app/ui/kkit/liste.h"
#include "app/ui/onay.h"
#include "app/ui/ortam.h"
#include "app/ui/tema/tema.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::mutfak {
namespace {

using namespace ui;
namespace k = data::kasa;
using data::okuma::metinVeyaBos;

std::string tirnak(const std::string& s) { return "“" + s + "”"; }

// Confirms and soft-deletes; true once deleted.
Soz<bool> cekmeceSil(k::KasaCekmecesi c, bool listeden) {
  // Both callers already hide the delete action for the default drawer. This check keeps the rule
  // for any other caller and runs before the question is asked.
  if (c.varsayilan) {
    uyar("Silinemez", "Varsayılan kasa çekmecesi silinemez.");
    co_return false;
  }
  std::string mesaj = tirnak(c.ad) + " silinsin mi?";
  // The editor passes listeden as false and gets a general sentence without a number. The list
  // names the count, so 3 devices give "Bağlı 3 cihaz varsayılan çekmeceye geçer.", and with 0
  // devices nothing is added to the question.
  if (!listeden)
    mesaj += " Bağlı cihazlar varsayılan çekmeceye geçer.";
  else if (c.cihazSayisi > 0)
    mesaj += " Bağlı " + std::to_string(c.cihazSayisi) + " cihaz varsayılan çekmeceye geçer.";
  if (!co_await onayla("Kasa çekmecesini sil", mesaj, "Sil")) co_return false;
  try {
    co_await k::kasaCekmecesiSil(c.id);
  } catch (...) {
    uyar("Silinemedi", k::kasaCekmecesiHatasi(std::current_exception()));
    co_return false;
  }
  co_return true;
}

// Builds one row per drawer and hands the rows to the shared list page, with the undo bar beside
// it. The cells pushed for a row must stay in step with the columns listed further down: name,
// count method, opening amount, devices and menu on a wide screen, but only name, devices and menu
// on a narrow one.
Node KasaCekmeceleriEkrani(Ctx& c) {
  const auto& ortam = useOrtam(c);
  auto& nav = useYonlendirici(c);
  const auto cekmeceler = k::useKasaCekmeceleri(c);
  const auto geriAl = kit::useGeriAl(c);
  const bool genis = ortam.genislik >= 700;

  std::vector<Node> satirlar;
  for (const auto& d : cekmeceler.data) {
    std::vector<Node> rozetler;
    if (d.varsayilan)
      rozetler.push_back(bilesen(kit::Rozet, kit::RozetProps{.metin = "Varsayılan", .ton = kit::RozetTon::aksan}));
    std::vector<Node> hucreler;
    hucreler.push_back(bilesen(kkit::KAdHucresi, kkit::KAdHucresiProps{.ad = d.ad, .rozetler = std::move(rozetler)}));
    if (genis) {
      hucreler.push_back(bilesen(kkit::KHucre, kkit::KHucreProps{.metin = k::sayimSecenegi(d.sayim).etiket}));
      hucreler.push_back(
          bilesen(kkit::KHucre, kkit::KHucreProps{.metin = base::formatKurus(d.acilisTutari), .hiza = "sag"}));
    }
    hucreler.push_back(bilesen(kkit::KHucre, kkit::KHucreProps{.metin = std::to_string(d.cihazSayisi), .hiza = "sag"}));
    std::vector<kkit::KSatirMenuOgesi> menu;
    // The default drawer gets an empty menu, yet its menu cell is still pushed below, so its row
    // has as many cells as the others.
    if (!d.varsayilan) {
      // Copied out so that the menu handler holds its own way to show the undo bar. The handler
      // runs after this render has returned and must not refer to its locals.
      const auto goster = geriAl.goster;
      menu.push_back({"Sil",
                      [d, goster] {
                        // This handler is a plain callback, so it attaches a continuation instead
                        // of awaiting. The error test comes first because the result is read only
                        // when there was none; a cancelled or refused delete stops at the second
                        // test. Undo is therefore offered only after a real delete, and it
                        // restores by id.
                        cekmeceSil(d, true).sonra([d, goster](const Soz<bool>& s) {
                          if (s.hataliMi() || !s.deger()) return;
                          goster(tirnak(d.ad) + " silindi", [id = d.id]() { return k::kasaCekmecesiGeriAl(id); });
                        });
                      },
                      true});
    }
    hucreler.push_back(bilesen(kkit::KSatirMenu, kkit::KSatirMenuProps{.secenekler = std::move(menu)}));
    // The path is built per row and captured by value, since the loop variable is gone by the time
    // a row is pressed. The drawer id also serves as the row's key, which ties a row to its drawer
    // rather than to its position.
    const std::string hedef = "/ayarlar/kasa-cekmeceleri/" + d.id;
    satirlar.push_back(bilesen(kkit::KSatir, kkit::KSatirProps{.onPress = [&nav, hedef] { nav.push(hedef); },
                                                               .cocuk = parca(std::move(hucreler))})
                           .anahtar(d.id));
  }
  std::vector<std::pair<std::string, double>> kolonlar = {{"Ad", 2}};
  // The two extra columns go in before the device column, matching the order in which the cells
  // were pushed. The same width flag decides both, so headings and cells change together.
  if (genis) kolonlar.insert(kolonlar.end(), {{"Sayım", 1}, {"Açılış tutarı", 1}});
  kolonlar.push_back({"Bağlı cihazlar", 1});
  const auto geriAlKapat = geriAl.kapat;
  // The empty-list text appears only once loading is over. Until then an empty list shows no rows,
  // so the user isn't told that there are no drawers while they are still on their way.
  return parca(
      bilesen(kkit::KListeSayfa,
              kkit::KListeSayfaProps{
                  .baslik = "Kasa çekmeceleri",
                  .altBaslik = "Nakdin tutulduğu çekmeceler, kapanışta nasıl sayılacakları ve hangi cihazların "
                               "kullandığı.",
                  .eylemEtiketi = "Kasa çekmecesi ekle",
                  .onEylem = [&nav] { nav.push("/ayarlar/kasa-cekmeceleri/yeni"); },
                  .kartUst = bilesen(kkit::KTabloBaslik, kkit::KTabloBaslikProps{.kolonlar = kolonlar,
                                                                                 .hizalar = {{"Açılış tutarı", "sag"},
                                                                                             {"Bağlı cihazlar", "sag"}},
                                                                                 .menuKolonu = true}),
                  .cocuk = satirlar.empty() && !cekmeceler.isLoading
                               ? bilesen(kkit::KBosSatir, kkit::KBosSatirProps{.metin = "Kasa çekmecesi yok."})
                               : parca(std::move(satirlar))}),
      bilesen(kit::GeriAlBar, kit::GeriAlBarProps{.durum = geriAl.durum, .onKapat = geriAlKapat}));
}

// Everything the editor can change, held as one value so that a single comparison tells whether
// there is something to save. Equality goes member by member and includes the order of the ticked
// devices. The amount is kept as text because half-typed input has no number yet; it replaces the
// drawer's own amount only on save.
struct Form {
  k::KasaCekmecesi cekmece;
  std::string tutar;                  // the opening amount as typed
  std::vector<std::string> cihazlar;  // ticked POS devices
  bool operator==(const Form&) const = default;
};

// Edits an existing drawer, or creates one when the route id is "yeni". Until the first edit the
// fields follow the loaded data; from then on they come from the form state, which holds a full
// copy. Saving writes the drawer first and then moves the devices whose binding has to change.
Node KasaCekmecesiEditoru(Ctx& c) {
  const auto& r = tema::useRenkler(c);
  const auto& rota = useRota(c);
  auto& nav = useYonlendirici(c);
  const std::string isletme = data::useIsletmeId(c);
  const auto cekmeceler = k::useKasaCekmeceleri(c);
  const auto cihazRows = data::mutfak::useCihazlar(c);
  const auto yazicilar = data::mutfak::useYazicilar(c);
  const auto form = c.useState(std::optional<Form>{});
  const auto eksik = c.useState(std::string());  // 'ad' or 'tutar'
  const auto kaydediliyor = c.useState(false);
  // A new drawer's id, the same for every retry of its save.
  const auto istek = useIstekKimligi(c);
  // The form exists once something was changed.
  ui::useKaydedilmemis(c, form->has_value());

  const std::string id = rota.param("id");
  const bool yeni = id == "yeni";
  // Drawers and devices are both needed to build the starting form, so the editor waits for them.
  // Printers only feed a row of chips, and the page can be drawn before they arrive.
  if (cekmeceler.isLoading || cihazRows.isLoading) return bilesen(kit::Yukleniyor);
  std::optional<k::KasaCekmecesi> kayit;
  std::optional<std::string> varsayilanId;
  std::map<std::string, std::string> cekmeceAdi;
  // One pass gathers the drawer being edited, the id of the default drawer, which the save needs
  // for moving devices, and a name for every drawer, which the device hints need.
  for (const auto& d : cekmeceler.data) {
    if (d.id == id) kayit = d;
    if (d.varsayilan) varsayilanId = d.id;
    cekmeceAdi[d.id] = d.ad;
  }
  if (!yeni && !kayit) return bilesen(kit::Yukleniyor);

  struct Pos {
    std::string id, ad;
    std::optional<std::string> cekmece;
  };
  std::vector<Pos> poslar;
  // Only devices of type "pos" can be ticked here. A missing drawer id stays an empty optional,
  // which is how a device without a drawer is told apart from a bound one.
  for (const auto& s : cihazRows.data)
    if (s.metin("tip") == "pos")
      poslar.push_back({metinVeyaBos(s, "id"), metinVeyaBos(s, "ad"), s.metin("kasa_cekmecesi_id")});
  // Devices bound here first.
  std::stable_partition(poslar.begin(), poslar.end(), [&](const Pos& p) { return !yeni && p.cekmece == id; });

  // The starting form, against which changes are measured. An opening amount of 0 is shown as an
  // empty field, and an empty field is saved as 0, so opening and saving such a drawer leaves its
  // amount alone.
  Form bas{kayit.value_or(k::KASA_CEKMECESI_VARSAYILAN),
           kayit && kayit->acilisTutari ? base::kurusToInput(kayit->acilisTutari) : "",
           {}};
  for (const auto& p : poslar)
    if (!yeni && p.cekmece == id) bas.cihazlar.push_back(p.id);
  const Form f = form->value_or(bas);
  // Every edit goes through here: it copies the form as this render saw it, lets the caller change
  // the copy and stores the whole. Changes that belong together must be made in one call, since a
  // second call from the same render would start again from the old form.
  const auto degistir = [form, f](auto fn) {
    Form y = f;
    fn(y);
    form.set(y);
  };
  const std::string soluk = "font-size:13px;color:" + std::string(r.metinSoluk);
  // The pointer to member lets one helper serve every yes/no field of the drawer. The change
  // handler captures that pointer and degistir by value because it outlives the render. The inner
  // lambda may use references, since degistir runs it at once. A null hint draws nothing.
  const auto anahtar = [&](const char* etiket, const char* ipucu, bool k::KasaCekmecesi::*alan) {
    return div(style("display:flex;align-items:flex-start;justify-content:space-between;gap:12px;margin-top:12px"),
               div(div(etiket), ipucu ? div(style(soluk), ipucu) : bos()),
               bilesen(kit::Anahtar,
                       kit::AnahtarProps{
                           .deger = f.cekmece.*alan,
                           .onDegis = [degistir, alan](bool v) { degistir([&](Form& y) { y.cekmece.*alan = v; }); },
                           .erisimEtiketi = etiket}));
  };
  const auto cipler = [&](std::vector<Node> v) {
    return div(style("display:flex;flex-wrap:wrap;gap:8px;margin-top:6px"), parca(std::move(v)));
  };

  std::vector<Node> sayimlar;
  for (const auto& s : k::SAYIM_SECENEKLERI) {
    const std::string deger = s.deger;
    // The stored method is passed through the same lookup that the list and the explanatory text
    // use, so the highlighted chip agrees with the text below it.
    sayimlar.push_back(bilesen(kit::Cip, kit::CipProps{.etiket = s.etiket,
                                                       .aktif = k::sayimSecenegi(f.cekmece.sayim).deger == deger,
                                                       .onPress = [degistir, deger] {
                                                         degistir([&](Form& y) { y.cekmece.sayim = deger; });
                                                       }}));
  }
  std::vector<Node> yaziciCipleri;
  // "Yok" clears the optional instead of storing an empty id, so having no printer is one distinct
  // state and this chip is lit exactly then.
  yaziciCipleri.push_back(
      bilesen(kit::Cip, kit::CipProps{.etiket = "Yok", .aktif = !f.cekmece.yaziciId, .onPress = [degistir] {
                                        degistir([](Form& y) { y.cekmece.yaziciId.reset(); });
                                      }}));
  for (const auto& y : yazicilar.data) {
    const std::string yid = metinVeyaBos(y, "id");
    yaziciCipleri.push_back(bilesen(
        kit::Cip, kit::CipProps{.etiket = metinVeyaBos(y, "ad"),
                                .aktif = f.cekmece.yaziciId == yid,
                                .onPress = [degistir, yid] { degistir([&](Form& x) { x.cekmece.yaziciId = yid; }); }}));
  }
  std::vector<Node> portlar;
  for (auto [deger, etiket] : {std::pair{"birincil", "Birinci giriş"}, std::pair{"ikincil", "İkinci giriş"}}) {
    const std::string d = deger;
    portlar.push_back(bilesen(
        kit::Cip, kit::CipProps{.etiket = etiket, .aktif = f.cekmece.yaziciPortu == d, .onPress = [degistir, d] {
                                  degistir([&](Form& y) { y.cekmece.yaziciPortu = d; });
                                }}));
  }
  std::vector<Node> cihazSatirlari;
  for (const auto& p : poslar) {
    const bool isaretli = std::find(f.cihazlar.begin(), f.cihazlar.end(), p.id) != f.cihazlar.end();
    // True when the device is bound to a different drawer whose name is known. For a new drawer
    // any known binding counts as different. The count test also protects the lookups below,
    // because operator[] would add an empty name for an unknown id.
    const bool baskasinda = p.cekmece && (yeni || *p.cekmece != id) && cekmeceAdi.count(*p.cekmece);
    // Take a device bound to "Bar": unticked it shows "Şu an: Bar", and once ticked it also says
    // that saving moves it here. An unticked device with no drawer shows "Şu an: çekmecesiz". A
    // ticked device already bound here shows no hint.
    std::string ipucu;
    if (isaretli && baskasinda)
      ipucu = "Şu an: " + cekmeceAdi[*p.cekmece] + " · kaydedince buraya geçer";
    else if (!isaretli && baskasinda)
      ipucu = "Şu an: " + cekmeceAdi[*p.cekmece];
    else if (!isaretli && !p.cekmece)
      ipucu = "Şu an: çekmecesiz";
    const std::string pid = p.id;
    // Takes the wanted state rather than flipping the current one, so the row and its switch can
    // share it. The id is removed before it is added, which keeps it in the list at most once.
    const auto sec = [degistir, pid](bool v) {
      degistir([&](Form& y) {
        auto& l = y.cihazlar;
        l.erase(std::remove(l.begin(), l.end(), pid), l.end());
        if (v) l.push_back(pid);
      });
    };
    // The whole row toggles, not only the switch: a finger aims at the name.
    cihazSatirlari.push_back(
        div(cls("kasa-cekmecesi-cihaz"), attr("data-cihaz", pid), onClick([sec, isaretli] { sec(!isaretli); }),
            style("display:flex;align-items:center;justify-content:space-between;gap:12px;margin-top:10px;"
                  "min-height:44px;cursor:pointer"),
            div(div(p.ad.empty() ? pid : p.ad), ipucu.empty() ? bos() : div(style(soluk), ipucu)),
            bilesen(kit::Anahtar, kit::AnahtarProps{.deger = isaretli, .onDegis = sec, .erisimEtiketi = p.ad})));
  }

  // The bindings as loaded, for all POS devices and not just the ticked ones. The save compares
  // them with the ticks to find the devices that have to move.
  std::vector<k::CihazBagi> baglar;
  for (const auto& p : poslar) baglar.push_back({p.id, p.cekmece});
  // A new drawer can always be saved, even untouched, though the name check still applies. An
  // existing one needs a difference from the starting form, so undoing a text edit by hand
  // disables the button again.
  const bool degisti = yeni || f != bas;
  const bool varsayilanMi = kayit && kayit->varsayilan;
  // Copies the render's values and shares only the router by reference. The checks run in order
  // and stop at the first failure, so with both a blank name and a bad amount only the name is
  // marked.
  const auto kaydet = [=, &nav]() -> Soz<> {
    if (*kaydediliyor || !degisti) co_return;
    const std::string tutar = std::string(base::kirp(f.tutar));
    if (base::kirp(f.cekmece.ad).empty()) {
      eksik.set("ad");
      co_return;
    }
    // An empty amount is allowed and becomes 0 below. Anything else must pass the check before it
    // is parsed.
    if (!tutar.empty() && !base::paraGecerli(tutar)) {
      eksik.set("tutar");
      co_return;
    }
    // Set only after the checks, so a rejected form never leaves the button busy. Both ways out of
    // the block below clear it again.
    kaydediliyor.set(true);
    try {
      k::KasaCekmecesi cek = f.cekmece;
      // The typed text decides the amount. The number inside the form's drawer is still the loaded
      // one, because typing changes only the text.
      cek.acilisTutari = tutar.empty() ? 0 : base::parseTLtoKurus(tutar);
      std::string hedef = id;
      // The drawer is written before the devices because a new one's id comes from this call, and
      // the moves below need it as their target.
      if (yeni)
        hedef = co_await k::kasaCekmecesiEkle(istek.id(), isletme, cek);
      else
        co_await k::kasaCekmecesiGuncelle(id, cek);
      // Moves are sent one after another, each awaited. If one throws, the rest are skipped and
      // the error is reported below, with the form still on screen for another try.
      for (const auto& t : k::cihazTasimalari(hedef, varsayilanMi, varsayilanId, baglar, f.cihazlar)) {
        data::mutfak::CihazAlanlari a;
        // The device's own name and profile stay as they are.
        for (const auto& s : cihazRows.data)
          if (metinVeyaBos(s, "id") == t.cihazId)
            a = {.ad = metinVeyaBos(s, "ad"), .yazdirmaProfiliId = s.metin("yazdirma_profili_id")};
        a.kasaCekmecesiId = t.cekmeceId;
        co_await data::mutfak::updateCihaz(t.cihazId, a);
      }
      kaydediliyor.set(false);
      // Goes back where there is a page to return to. When back reports false, the list replaces
      // the editor, so the user still ends up there.
      if (!nav.back()) nav.replace("/ayarlar/kasa-cekmeceleri");
    } catch (...) {
      kaydediliyor.set(false);
      uyar("Kaydedilemedi", k::kasaCekmecesiHatasi(std::current_exception()));
    }
  };

  Node silLink = bos();
  // Offered only for a saved drawer that isn't the default. A new drawer has no record to delete,
  // and in both cases the slot stays empty.
  if (kayit && !kayit->varsayilan) {
    const auto cek = *kayit;
    silLink = bilesen(kit::Buton, kit::ButonProps{.etiket = "Sil",
                                                  .onPress = [cek, &nav]() -> Soz<> {
                                                    // The order of the condition matters: going back is
                                                    // tried only after a confirmed and successful
                                                    // delete, and the list is opened only if going back
                                                    // wasn't possible.
                                                    if (co_await cekmeceSil(cek, false) && !nav.back())
                                                      nav.replace("/ayarlar/kasa-cekmeceleri");
                                                  },
                                                  .tur = kit::ButonTur::sessiz});
  }
  const bool ikiSutun = useOrtam(c).genislik >= 1000;
  Node temel =
      Bolum(
          c, "TEMEL BİLGİLER",
          parca(bilesen(AdAlani, AdAlaniProps{.etiket = "Ad",
                                              .hata = "Ad gerekli",
                                              .placeholder = "ör. Bar kasası",
                                              .deger = f.cekmece.ad,
                                              .eksik = *eksik == "ad",
                                              .onDegis =
                                                  [degistir, eksik](const std::string& s) {
                                                    // Any typing in the name or the amount removes the
                                                    // error mark, which the next save sets again if the
                                                    // form is still wrong.
                                                    eksik.set("");
                                                    degistir([&](Form& y) { y.cekmece.ad = s; });
                                                  }}),
                div(style("font-weight:600;margin-top:12px"), "Sayım"), cipler(std::move(sayimlar)),
                div(style(soluk + ";margin-top:4px"), k::sayimSecenegi(f.cekmece.sayim).anlam),
                div(style("margin-top:12px"),
                    bilesen(kit::Alan,
                            kit::AlanProps{
                                .etiket = "Açılış tutarı",
                                .eksik = *eksik == "tutar",
                                .hata = "Geçerli bir tutar girin",
                                .ipucu = "Önceki kapanıştan devreden nakit yoksa çekmece bu tutarla açılır.",
                                .cocuk = bilesen(
                                    kit::TutarInput,
                                    kit::TutarInputProps{.deger = f.tutar,
                                                         .onDegisim =
                                                             [degistir, eksik](const std::string& s) {
                                                               eksik.set("");
                                                               degistir([&](Form& y) { y.tutar = s; });
                                                             },
                                                         .hataliCerceve = *eksik == "tutar"})})),
                anahtar("Nakit dışı ödemeleri de bu çekmeceye yaz",
                        "Kart ve diğer ödemeler de çekmece raporunda görünür.", &k::KasaCekmecesi::nakitDisiDahil)));
  // These fields belong to the same drawer value as the basic ones, so they count as changes and
  // are saved with it, although the text tells the user that opening the drawer doesn't work yet.
  Node fiziksel =
      Bolum(c, "FİZİKSEL ÇEKMECE",
            parca(div(style(soluk),
                      "Yazıcıdan çekmece açma henüz çalışmıyor. Bu ayarlar şimdiden kaydedilir, özellik gelince "
                      "kullanılır."),
                  div(style("font-weight:600;margin-top:12px"), "Yazıcı"), cipler(std::move(yaziciCipleri)),
                  div(style("font-weight:600;margin-top:12px"), "Çekmece girişi"), cipler(std::move(portlar)),
                  anahtar("Nakit ödemede çekmeceyi aç", nullptr, &k::KasaCekmecesi::nakitteAc),
                  anahtar("Nakit dışı ödemede de çekmeceyi aç", nullptr, &k::KasaCekmecesi::nakitDisindaAc),
                  anahtar("Ödeme dışında açmak için yetki gerekir",
                          "Satış olmadan çekmeceyi açmak yalnız yetkili kullanıcıya serbest olur.",
                          &k::KasaCekmecesi::acmakYetkiGerekir)));
  // The closing note appears only on the default drawer, where unticking differs: elsewhere a
  // removed device can fall back to the default, but here there is nothing to fall back to, so the
  // user is told that its cash won't be counted.
  Node bagli = Bolum(
      c, "BAĞLI CİHAZLAR",
      parca(div(style(soluk), "Bu çekmeceyi kullanan POS cihazları. Bir cihaz tek çekmeceye bağlı olur."),
            cihazSatirlari.empty() ? div(style(soluk + ";margin-top:8px"), "POS cihazı yok.")
                                   : parca(std::move(cihazSatirlari)),
            varsayilanMi ? div(style(soluk + ";margin-top:12px"),
                               "Varsayılan çekmece silinemez; silinen çekmecelerin cihazları buraya geçer. Buradan "
                               "çıkarılan cihazın çekmecesi kalmaz ve aldığı nakit hiçbir çekmeceye sayılmaz.")
                         : bos()));
  // On a wide screen the basic settings and the devices share the left column, with the physical
  // drawer on the right. On a narrow one the physical settings come between them. Each section is
  // moved into whichever layout is chosen.
  return main_(cls("kasa-cekmecesi-editoru"), attr("data-ekran", "kasa-cekmecesi-editoru"),
               style("padding:16px;max-width:1100px;margin:0 auto;box-sizing:border-box;color:" + std::string(r.metin)),
               bilesen(kit::SayfaBasligi,
                       kit::SayfaBasligiProps{
                           .baslik = kayit ? kayit->ad : "Yeni kasa çekmecesi",
                           .alt = "Çekmecedeki nakdin nasıl sayılacağını ve hangi cihazların kullanacağını ayarlayın.",
                           .sag = div(style("display:flex;gap:8px"), std::move(silLink),
                                      bilesen(kit::Buton, kit::ButonProps{.etiket = "Kaydet",
                                                                          .onPress = kaydet,
                                                                          .busy = *kaydediliyor,
                                                                          .disabled = !degisti}))}),
               ikiSutun ? div(style("display:grid;grid-template-columns:1fr 1fr;gap:16px;align-items:start"),
                              div(std::move(temel), std::move(bagli)), std::move(fiziksel))
                        : parca(std::move(temel), std::move(fiziksel), std::move(bagli)));
}

}  // namespace
}  // namespace tabvela::screens::mutfak

TABVELA_EKRAN("ayarlar/kasa-cekmeceleri", tabvela::screens::mutfak::KasaCekmeceleriEkrani);
// The bracketed part is what the editor reads as its "id" parameter. The list's add button opens
// the same route with "yeni" in that place, so no drawer may have that word as its id.
TABVELA_EKRAN("ayarlar/kasa-cekmeceleri/[id]", tabvela::screens::mutfak::KasaCekmecesiEditoru);
