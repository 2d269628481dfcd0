// "/ayarlar/uretim-talimati/[id]" ("yeni" to add): one production
// instruction, its type and its choices in the order the till shows them.
// "Kaydet" writes the instruction, then the choices row by row.
#include <set>

#include "app/base/hata_kuyusu.h"
#include "app/base/metin.h"
#include "app/data/kanca/isletme.h"
#include "app/data/katalog/okumalar.h"
#include "app/data/katalog/talimat_yazmalari.h"
#include "app/screens/cerceve/app_shell.h"
#include "app/screens/katalog/editor_acilisi.h"
#include "app/screens/katalog/editor_parcalari.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/istek_kimligi.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kit/stil.h"
#include "app/ui/kkit/form.h"
#include "app/ui/onay.h"
#include "app/ui/rota.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::katalog {
namespace {

using namespace ui;
namespace dk = data::katalog;

// What the user edits. It starts with one blank row so there is a field to type in. `kaldirilan`
// collects the ids of stored options whose rows were deleted, since after the erase nothing in
// `secenekler` would tell the save about them.
struct Form {
  std::string ad, tip = "tek";
  bool diyez = false, aktif = true;
  std::vector<dk::ListeGirdisi> secenekler{{}};
  std::vector<std::string> kaldirilan;
  bool operator==(const Form&) const = default;
};
// Messages and the busy flag, outside the form. A non-empty `altMesaj` means the last save was
// refused and switches on the red marks; `hata` is the text of a failed write.
struct Durum {
  std::string hata, altMesaj;
  bool mesgul = false;
  bool operator==(const Durum&) const = default;
};

// Loads one instruction into a form, edits it there, and writes it back on "Kaydet". The rows feed
// the form once, after which the fields, the move buttons and the deletes change only the form.
// The hooks and reads come before the gate's early return, so they run the same way on each
// render.
Node UretimTalimatiEkrani(Ctx& c) {
  const auto ed = useEditorAcilisi<Form, Durum>(c);
  // The new instruction's id and the root of its options', kept for the save's retries.
  const auto istek = useIstekKimligi(c);

  const auto talimatlar = dk::useUretimTalimatlari(c);
  const auto secenekler = dk::useUretimTalimatSecenekleri(c);
  const auto baglar = dk::useUrunTalimatBaglari(c);

  const data::Satir* kayit = ed.yeni ? nullptr : satirBul(talimatlar.data, ed.id);
  // Waits for the options as well as the instruction. Filled too early, the form would open with a
  // partial option list and keep it.
  ed.yukle(c, kayit != nullptr && !secenekler.isLoading, [=] {
    Form f;
    f.ad = metinOr(*kayit, "ad");
    // Any stored type other than "coklu", including none, opens as "tek", so one of the two radio
    // buttons is always selected.
    f.tip = kayit->metin("tip").value_or("tek") == "coklu" ? "coklu" : "tek";
    f.diyez = kayit->sayi("diyez").value_or(0) == 1;
    f.aktif = kayit->sayi("aktif").value_or(1) == 1;
    // Drops the default blank row, which would otherwise stand above the stored options.
    f.secenekler.clear();
    // Options stored as inactive are left out of the form, and a missing flag counts as active.
    // The id travels with the name, which is how a later move or delete still knows the stored
    // row.
    for (const auto& s : secenekler.data)
      if (s.metin("talimat_id") == ed.id && s.sayi("aktif").value_or(1) == 1) f.secenekler.push_back({s.metin("id"), metinOr(s, "ad")});
    // With no active option left, a blank row is put back so there is something to fill in.
    if (f.secenekler.empty()) f.secenekler.push_back({});
    return f;
  });

  if (auto k = ed.kapi("uretim-talimati", "Üretim talimatlarını yönetme yetkiniz yok.", "Talimat bulunamadı ya da yükleniyor…"))
    return std::move(*k);

  const Form f = *ed.form;
  const Durum d = *ed.durum;
  auto guncelle = yerindeGuncelle(ed.form);
  auto durumla = yerindeGuncelle(ed.durum);
  // A set, so a product linked by two rows counts once in the badge and in the delete question.
  std::set<std::string> urunler;
  for (const auto& b : baglar.data)
    if (b.metin("talimat_id") == ed.id) urunler.insert(metinOr(b, "product_id"));
  const int bagli = static_cast<int>(urunler.size());

  // Checks the form, writes the instruction, then its options, and returns to the list. The two
  // writes are separate requests: if the second fails, the first stays written, and pressing
  // "Kaydet" again runs both.
  auto kaydet = [=]() -> Soz<> {
    if (ed.durum->mesgul) co_return;
    // The copy fixes what is being saved; typing during the request changes the form but not this
    // write.
    const Form x = *ed.form;
    const std::string ad(base::kirp(x.ad));
    // The plan is made from the visible rows and the removed ids before anything is sent, so a
    // form with nothing to write in `yaz` is refused while no request has gone out yet.
    const auto plan = dk::listePlani(x.secenekler, x.kaldirilan);
    if (ad.empty() || plan.yaz.empty()) {
      durumla([](Durum& y) { y.altMesaj = "Kırmızı alanları doldur."; });
      co_return;
    }
    durumla([](Durum& y) {
      y.mesgul = true;
      y.hata.clear();
      y.altMesaj.clear();
    });
    try {
      // For an existing instruction the page's id is already the right one; a new one gets its id
      // from the write below. The options need it either way, so they come second.
      std::string tid = ed.id;
      if (ed.yeni) {
        // Say the instruction is written and the options then fail: the page is still "yeni", so
        // the next press comes through here again. It sends the same `istek.id()`, because that is
        // renewed only at the end. No status is passed, as the form shows the status choice only
        // for a stored instruction.
        auto s = dk::addUretimTalimat(istek.id(), ed.isletme, ad, x.tip, x.diyez);
        tid = co_await s;
      } else {
        auto s = dk::updateUretimTalimat(ed.id, {ad, x.tip, x.aktif, x.diyez});
        co_await s;
      }
      auto s = dk::talimatSecenekleriniYaz(istek.id(), ed.isletme, tid, plan);
      co_await s;
      // Must stay after both writes. Renewing between them would give a retry of the options a
      // different root id from the first attempt.
      istek.yenile();
      durumla([](Durum& y) { y.mesgul = false; });
      ed.nav->replace("/ayarlar/uretim-talimatlari");
    } catch (...) {
      // The form is left as it was, so the user can press "Kaydet" again without retyping.
      const std::string m = "Kaydedilemedi: " + base::hataMetni(std::current_exception());
      durumla([&](Durum& y) {
        y.mesgul = false;
        y.hata = m;
      });
    }
  };

  // The flag stays on after a refused save, but each mark also tests its own field, so the name's
  // error goes away as soon as a name is typed.
  const bool eksik = !d.altMesaj.empty();
  // Names made of spaces count as blank, so rows holding "" and "  " still give `true`.
  const bool secenekYok = std::none_of(f.secenekler.begin(), f.secenekler.end(),
                                       [](const dk::ListeGirdisi& s) { return !base::kirp(s.ad).empty(); });
  // A row's move by one place; a screen reader names it by what it does.
  const auto tasi = [&](const char* ok, const char* ad, ui::Islev<void()> f) {
    return button(type("button"), cls("talimat-tasi"), ariaLabel(ad), attr("title", ad), onClick(std::move(f)),
                  style(kit::Stil().ek("min-width", 44).ek("min-height", 44).ek("border", "none").ek("border-radius", 8)
                            .ek("background", "transparent").ek("color", ed.r.metin).ek("font", "inherit").ek("cursor", "pointer")),
                  ok);
  };
  Node satirlar = div(cls("talimat-secenekleri"), style(kit::Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 8)));
  // The handlers keep the index `i`, not `s`, since `s` refers to this render's copy and a change
  // there would be lost. The index is also part of each input's name.
  for (size_t i = 0; i < f.secenekler.size(); ++i) {
    const auto& s = f.secenekler[i];
    // The first row gets no up button and the last no down button, which keeps both swaps inside
    // the list: of three rows, row 0 can only go down and row 2 only up. A swap moves the id along
    // with the name.
    satirlar.cocukEkle(div(
        cls("talimat-secenegi"), style(kit::Stil().ek("display", "flex").ek("gap", 6).ek("align-items", "center")),
        div(style(kit::Stil().ek("flex", "1").ek("min-width", 0)),
            bilesen(kit::Input, kit::InputProps{.deger = s.ad,
                                                .onDegisim = [guncelle, i](const std::string& v) { guncelle([&](Form& x) { x.secenekler[i].ad = v; }); },
                                                .placeholder = "ör. Az pişmiş",
                                                .ad = "secenek-" + std::to_string(i)})),
        i > 0 ? tasi("▲", "Yukarı taşı", [guncelle, i] { guncelle([&](Form& x) { std::swap(x.secenekler[i], x.secenekler[i - 1]); }); })
              : bos(),
        i + 1 < f.secenekler.size()
            ? tasi("▼", "Aşağı taşı", [guncelle, i] { guncelle([&](Form& x) { std::swap(x.secenekler[i], x.secenekler[i + 1]); }); })
            : bos(),
        bilesen(kit::Buton, kit::ButonProps{.etiket = "Sil",
                                            .onPress = [guncelle, i] {
                                              // The id is noted before the erase, since afterwards
                                              // index `i` is the next row or past the end. A row
                                              // without an id was never stored and is just
                                              // dropped. Deleting the last remaining row leaves an
                                              // empty list, which "Seçenek ekle" can fill again.
                                              guncelle([&](Form& x) {
                                                if (x.secenekler[i].id) x.kaldirilan.push_back(*x.secenekler[i].id);
                                                x.secenekler.erase(x.secenekler.begin() + static_cast<long>(i));
                                              });
                                            },
                                            .tur = kit::ButonTur::sessiz, .kucuk = true})));
  }
  auto radyo = [&](bool secili, std::string etiket, std::string aciklama, ui::Islev<void()> sec) {
    return bilesen(kkit::KRadyo, kkit::KRadyoProps{.secili = secili, .etiket = std::move(etiket), .aciklama = std::move(aciklama),
                                                   .onPress = std::move(sec)});
  };
  // The fields write straight into the form. The two type buttons test `tip` separately, which
  // works because loading and pressing set nothing but "tek" or "coklu". The status choice appears
  // only for a stored instruction.
  Node govde = parca(
      bilesen(kkit::KAlan, kkit::KAlanProps{.etiket = "Ad", .hata = eksik && base::kirp(f.ad).empty() ? "Ad gerekli." : "",
                                            .cocuk = bilesen(kit::Input, kit::InputProps{.deger = f.ad,
                                                                                         .onDegisim = [guncelle](const std::string& v) {
                                                                                           guncelle([&](Form& x) { x.ad = v; });
                                                                                         },
                                                                                         .ad = "ad"})}),
      bilesen(kkit::KSekmeBaslik, kkit::KSekmeBaslikProps{.baslik = "Tip"}),
      radyo(f.tip == "tek", "Tek seçim", "Kullanıcı yalnız bir seçenek seçebilir.", [guncelle] { guncelle([](Form& x) { x.tip = "tek"; }); }),
      radyo(f.tip == "coklu", "Çoklu seçim", "Kullanıcı birden fazla seçenek seçebilir.",
            [guncelle] { guncelle([](Form& x) { x.tip = "coklu"; }); }),
      bilesen(kkit::KOnaySatir, kkit::KOnaySatirProps{.deger = f.diyez,
                                                      .onDegis = [guncelle](bool v) { guncelle([&](Form& x) { x.diyez = v; }); },
                                                      .etiket = "Talimatın siparişte yalnız bir ürüne uygulandığını # işaretiyle göster"}),
      ed.yeni ? bos()
           : parca(bilesen(kkit::KSekmeBaslik, kkit::KSekmeBaslikProps{.baslik = "Durum"}),
                   radyo(f.aktif, "Aktif", "POS satışta sorulur.", [guncelle] { guncelle([](Form& x) { x.aktif = true; }); }),
                   radyo(!f.aktif, "Pasif", "Sorulmaz ama bağlar korunur.", [guncelle] { guncelle([](Form& x) { x.aktif = false; }); })),
      bilesen(kkit::KSekmeBaslik, kkit::KSekmeBaslikProps{.baslik = "Seçenekler"}),
      Ipucu(ed.r, "Sıra, POS'ta seçeneklerin göründüğü sıradır. Boş bırakılan satırlar kaydedilmez."), std::move(satirlar),
      eksik && secenekYok ? Ipucu(ed.r, "En az bir seçenek gir.", true) : bos(),
      bilesen(kit::Buton, kit::ButonProps{.etiket = "Seçenek ekle",
                                          .onPress = [guncelle] { guncelle([](Form& x) { x.secenekler.push_back({}); }); },
                                          .tur = kit::ButonTur::ikincil, .kucuk = true}));

  Node eylemler = parca();
  // Only a stored instruction can be deleted, so a new one gets no actions.
  if (!ed.yeni) {
    const std::string ad = f.ad;
    eylemler.cocukEkle(bilesen(
        kit::Buton,
        kit::ButonProps{.etiket = "Sil",
                        .onPress = [=]() -> Soz<> {
                          // The question depends on use: with 3 linked products it names the 3 and
                          // says what changes for them, with none it simply asks.
                          auto o = onayla("Talimatı sil",
                                          bagli > 0 ? "\"" + ad + "\" " + std::to_string(bagli) +
                                                          " ürüne bağlı. Silinirse o ürünlerde artık sorulmaz. Geçmiş satışlardaki "
                                                          "seçim kayıtları etkilenmez."
                                                    : "\"" + ad + "\" silinsin mi?",
                                          "Sil");
                          // Declining ends the handler here, before any request.
                          if (!co_await o) co_return;
                          try {
                            auto s = dk::deleteUretimTalimat(ed.id);
                            co_await s;
                            ed.nav->replace("/ayarlar/uretim-talimatlari");
                          } catch (...) {
                            // A failed delete leaves the user on this page, because the move to
                            // the list comes after the awaited call.
                            uyar("Hata", "Talimat silinemedi.");
                          }
                        },
                        .tur = kit::ButonTur::ikincil}));
  }
  Node rozetler = parca();
  if (bagli > 0) rozetler.cocukEkle(bilesen(kit::Rozet, kit::RozetProps{.metin = std::to_string(bagli) + " ürün"}));
  // Reads the stored row, not the form, so switching the radio to "Pasif" doesn't show the badge
  // until the change is saved. The null test covers a row that isn't in the loaded list.
  if (!ed.yeni && kayit && kayit->sayi("aktif").value_or(1) != 1) rozetler.cocukEkle(bilesen(kit::Rozet, kit::RozetProps{.metin = "Pasif"}));
  // A write error takes precedence over the refusal text. Cancel goes to the instruction list and
  // drops the edits without asking here.
  return bilesen(EditorCercevesi,
                 EditorCercevesiProps{.ekran = "uretim-talimati",
                                      .baslik = "Üretim Talimatları › " + (ed.yeni ? std::string("Yeni talimat") : f.ad),
                                      .rozetler = std::move(rozetler),
                                      .eylemler = std::move(eylemler),
                                      .onVazgec = [ed] { ed.nav->replace("/ayarlar/uretim-talimatlari"); },
                                      .onKaydet = kaydet,
                                      .kaydediliyor = d.mesgul,
                                      .hata = d.hata.empty() ? d.altMesaj : d.hata,
                                      .govde = std::move(govde)});
}

}  // namespace
}  // namespace tabvela::screens::katalog

// Registers the screen for its route. It names a function from the unnamed namespace above, so it
// can't be moved to another source file.
TABVELA_EKRAN("ayarlar/uretim-talimati/[id]", tabvela::screens::katalog::UretimTalimatiEkrani);
