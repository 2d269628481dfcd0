// "/ayarlar/indirimler/[id]" ("yeni" to add): a defined discount's name,
// value, heading, accounting-group scope and code with its QR image. The
// form is copied from the stored rows once; saving writes the record, its
// active flag when switched, and the scope (as a whole, on the backend)
// only when the group chips were touched.
#include <algorithm>
#include <set>

#include "app/base/metin.h"
#include "app/base/para.h"
#include "app/data/hub/hata.h"
#include "app/data/katalog/okumalar.h"
#include "app/data/satis_kurallari/indirimler.h"
#include "app/screens/cerceve/app_shell.h"
#include "app/screens/katalog/editor_acilisi.h"
#include "app/screens/katalog/editor_parcalari.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/istek_kimligi.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/qr_kodu.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kit/stil.h"
#include "app/ui/kkit/form.h"
#include "app/ui/onay.h"
#include "app/ui/tema/tema.h"

namespace tabvela::screens::ayarlar {
namespace {

using namespace ui;
namespace sk = data::satis_kurallari;
using katalog::Ipucu;
using katalog::MetinAlani;

// Carries a discount between its stored row and the editor's inputs. The rows are copied into it
// once, and the same copy goes to ed.form for editing and to ilk as the baseline. Inputs, switches
// and chips change ed.form through guncelle, while each render works on its own copy. Saving turns
// that copy into backend fields with formAlanlari, checks them, then writes the record before its
// scope, because a new discount has no id until the first write returns. A finished save and a
// cancel both leave through indirimdenCik.
struct IndirimFormu {
  // oran and tutar hold typed text, not numbers, and are separate so that switching tip back and
  // forth loses neither entry. formAlanlari reads only the one that tip selects.
  std::string ad, tip = "yuzde", oran, tutar, grup, kod;
  bool ozel = false, qr = false, vergisiz = false, fiseYaz = false, zayi = false, aktif = true;
  std::set<std::string> gruplar;  // selected accounting groups
  // Becomes true on the first chip press and is not reset by pressing the chip back. It decides
  // whether the scope is written at all, and whether a new discount's groups still follow the
  // loaded group list.
  bool gruplarDokunuldu = false;
  // All members count, including the value text of the kind that is not selected. kaydet uses this
  // comparison to skip writing an untouched record, so a new field that is edited here must also
  // be filled in doldur.
  bool operator==(const IndirimFormu&) const = default;
};
// Messages and view state live apart from the form so that an error, a running save or an opened
// section does not make the form differ from its loaded copy.
struct IndirimDurumu {
  std::string hata, adHatasi, degerHatasi, kodHatasi;
  bool mesgul = false;
  std::optional<bool> gelismis;  // none: as the record suggests
  bool operator==(const IndirimDurumu&) const = default;
};

// Builds what both the check and the write calls receive. aktif and gruplar are left out because
// kaydet sends them through calls of their own.
sk::IndirimAlanlari formAlanlari(const IndirimFormu& f) {
  sk::IndirimAlanlari a{.ad = f.ad,
                        .tip = f.tip,
                        .ozelTutar = f.ozel,
                        .grup = f.grup,
                        .kod = f.kod,
                        .qrIle = f.qr,
                        .vergisiz = f.vergisiz,
                        .fiseYaz = f.fiseYaz,
                        .zayiIsaretler = f.zayi};
  // Amounts travel as whole kuruş. Text that paraGecerli rejects becomes 0 instead of reaching the
  // parser.
  if (f.tip == "tutar") a.deger = base::paraGecerli(f.tutar) ? base::parseTLtoKurus(f.tutar) : 0;
  else {
    // Spaces around the number are dropped before the length is tested, so " 10 " gives 10.
    const std::string o(base::kirp(f.oran));
    // Only one to three plain digits are converted, which keeps std::stoll from throwing on empty,
    // non-numeric or overlong text. "15" gives 15, while "", "1x" and "1000" give 0.
    a.deger = !o.empty() && o.size() <= 3 && std::all_of(o.begin(), o.end(), [](char ch) { return ch >= '0' && ch <= '9'; })
                  ? std::stoll(o)
                  : 0;
  }
  return a;
}

template <class E>
void indirimdenCik(const E& ed) {
  // When back() reports that there was no page to return to, the list takes this page's place, so
  // the finished editor does not stay in the history.
  if (!ed.nav->back()) ed.nav->replace("/ayarlar/indirimler");
}

// Hooks come first, then the one-time fill, then the gate, and only after that the render copy,
// the save coroutine and the nodes. Handlers capture values or state handles, not references to
// locals, because they run after this function has returned.
Node IndirimEkrani(Ctx& c) {
  const auto ed = katalog::useEditorAcilisi<IndirimFormu, IndirimDurumu>(c);
  const auto indirimler = data::katalog::useTanimliIndirimler(c);
  const auto muhasebe = data::katalog::useMuhasebeGruplari(c);
  // A new discount has no stored scope to look up, so the query is given no id.
  const auto kapsam = data::katalog::useIndirimMuhasebeGruplari(c, ed.yeni ? std::nullopt : std::optional(ed.id));
  const int genislik = cerceve::useIcerikGenislik(c);
  const auto istek = useIstekKimligi(c);
  auto ilk = c.useState(IndirimFormu{});  // the form as loaded: what "changed" is measured against

  // Points into this render's rows and is null for a new discount or an id that is not in the
  // list. Nothing that outlives the render may keep it, which is why the effect below captures a
  // filled form instead.
  const data::Satir* kayit = ed.yeni ? nullptr : katalog::satirBul(indirimler.data, ed.id);
  // With no record this yields the default form with every group on, so new and stored discounts
  // share one path. It must run only once hazir is true, since it reads three separate queries.
  auto doldur = [&] {
    IndirimFormu f;
    if (kayit) {
      f.ad = katalog::metinOr(*kayit, "ad");
      // Any stored kind other than "tutar", a missing one included, is edited as a percentage, so
      // tip holds one of the two values the segment offers.
      f.tip = kayit->metin("tip") == std::optional<std::string>("tutar") ? "tutar" : "yuzde";
      const int64_t d = kayit->sayi("deger").value_or(0);
      // The one stored number fills only the field of its own kind: 10 with "yuzde" gives the text
      // "10" in oran, while an amount goes through kurusToInput into tutar. The other field stays
      // empty.
      if (f.tip == "tutar") f.tutar = base::kurusToInput(d);
      else f.oran = std::to_string(d);
      f.ozel = kayit->sayi("ozel_tutar").value_or(0) == 1;
      f.grup = katalog::metinOr(*kayit, "grup");
      f.kod = katalog::metinOr(*kayit, "kod");
      f.qr = kayit->sayi("qr_ile").value_or(0) == 1;
      f.vergisiz = kayit->sayi("vergisiz").value_or(0) == 1;
      f.fiseYaz = kayit->sayi("fise_yaz").value_or(0) == 1;
      f.zayi = kayit->sayi("zayi_isaretler").value_or(0) == 1;
      // A missing flag counts as active here, whereas the switches above count as off when
      // missing.
      f.aktif = kayit->sayi("aktif").value_or(1) == 1;
      // Rows without a group id are skipped. If no usable row is left, the fallback below applies.
      for (const auto& g : kapsam.data)
        if (auto id = g.metin("grup_id")) f.gruplar.insert(*id);
    }
    // Without scope rows the discount is the whole bill's: every chip on.
    if (f.gruplar.empty())
      for (const auto& g : muhasebe.data) f.gruplar.insert(katalog::metinOr(g, "id"));
    return f;
  };
  // The fill happens once, so it must wait for everything it reads. Filling a stored discount
  // while its scope was still loading would find no rows and show every chip on, and without the
  // group list that fallback would have nothing to insert.
  const bool hazir = (ed.yeni || (kayit != nullptr && !kapsam.isLoading)) && !muhasebe.isLoading;
  {
    std::optional<IndirimFormu> dolu;
    // Built during the render, while kayit and the query rows are at hand, and skipped once the
    // form has been loaded.
    if (hazir && !*ed.yuklendi) dolu = doldur();
    // Keyed on hazir, so it runs again when the data becomes ready. The yuklendi test keeps later
    // runs from overwriting what the user has typed.
    c.useEffect(
        [form = ed.form, ilkF = ilk, yuklendi = ed.yuklendi, dolu] {
          if (*yuklendi || !dolu) return;
          // Form and baseline get the same copy, so the two compare equal until the first edit.
          form.set(*dolu);
          ilkF.set(*dolu);
          yuklendi.set(true);
        },
        hazir);
  }
  // Stands after the hook calls so that their order is the same whether or not the gate shows its
  // own node in place of the editor.
  if (auto k = ed.kapi("indirim", "İndirimleri yönetme yetkiniz yok.", "İndirim bulunamadı ya da yükleniyor…"))
    return *k;

  // A copy for this render: the groups inserted below are shown as selected but are not put into
  // ed.form. The first chip press has to carry them over.
  IndirimFormu f = *ed.form;
  // A new discount, or one stored without scope rows, starts with every group on.
  if (ed.yeni && !f.gruplarDokunuldu)
    for (const auto& g : muhasebe.data) f.gruplar.insert(katalog::metinOr(g, "id"));
  const IndirimDurumu d = *ed.durum;
  auto guncelle = katalog::yerindeGuncelle(ed.form);
  auto durumla = katalog::yerindeGuncelle(ed.durum);
  // Taken by value so that the save compares against the baseline this render showed.
  const IndirimFormu ilkForm = *ilk;
  std::vector<std::string> tumGruplar;
  for (const auto& g : muhasebe.data) tumGruplar.push_back(katalog::metinOr(g, "id"));

  // Captures this render's form, so what is checked and written is what was on screen when save
  // was pressed. Its steps are check, skip if unchanged, write, then either report the error or
  // leave.
  auto kaydet = [ed, f, ilkForm, tumGruplar, istek, durumla]() -> Soz<> {
    // A second press while a save is running ends here, so the writes are not started twice.
    if (ed.durum->mesgul) co_return;
    const sk::IndirimAlanlari a = formAlanlari(f);
    const sk::IndirimHatalari h = sk::indirimHatalari(a);
    // Each attempt replaces the name and value messages and clears the other two, so no message
    // from an earlier attempt remains. The code message is set only after the backend has
    // answered.
    durumla([&](IndirimDurumu& x) {
      x.adHatasi = h.ad;
      x.degerHatasi = h.deger;
      x.kodHatasi.clear();
      x.hata.clear();
    });
    if (!h.bos()) co_return;
    // An untouched stored record is left without any write. Pressing a chip twice still counts as
    // a change, because gruplarDokunuldu stays true even though the selection is the same again.
    if (!ed.yeni && f == ilkForm) {
      indirimdenCik(ed);
      co_return;
    }
    // Set only after the check and the unchanged test, since their early exits do not clear it.
    durumla([](IndirimDurumu& x) { x.mesgul = true; });
    // The error is kept rather than handled in the catch block, so the busy flag is cleared in one
    // place for success and failure alike.
    std::exception_ptr hata;
    try {
      std::string id = ed.id;
      if (ed.yeni) {
        // The returned id replaces the route's "yeni", because the scope write below needs the
        // real record. The request id is renewed only after complete success, so a retry after a
        // failure sends the same one.
        id = co_await sk::addTanimliIndirim(istek.id(), ed.isletme, a);
      } else {
        co_await sk::updateTanimliIndirim(id, a);
        // The call is given the value before the switch, not the new one: turning an active
        // discount off passes true.
        if (f.aktif != ilkForm.aktif) co_await sk::toggleTanimliIndirimAktif(id, ilkForm.aktif);
      }
      // Untouched chips write nothing, so a stored scope stays as it is when only the name or
      // value changes.
      if (f.gruplarDokunuldu) {
        // The ids are picked by walking the group list, so they follow its order and an id whose
        // group is no longer listed is dropped. With groups A, B and C and B switched off, A and C
        // are sent; with all three on, the list is cleared.
        std::vector<std::string> secili;
        for (const auto& g : tumGruplar)
          if (f.gruplar.count(g)) secili.push_back(g);
        // Every group selected is the whole bill: no scope rows.
        if (secili.size() == tumGruplar.size()) secili.clear();
        co_await sk::setIndirimMuhasebeGruplari(ed.isletme, id, secili);
      }
    } catch (...) {
      hata = std::current_exception();
    }
    durumla([](IndirimDurumu& x) { x.mesgul = false; });
    if (hata) {
      // A duplicate record is reported at the code field, where the user can correct it. Other
      // failures appear as a general notice.
      if (data::hub::kayitVarHatasi(hata))
        durumla([](IndirimDurumu& x) { x.kodHatasi = "Bu kod başka bir indirimde kullanılıyor."; });
      else uyar("Kaydedilemedi", data::hub::kullaniciHatasi(hata));
      // The form stays open with its entries, ready for another attempt.
      co_return;
    }
    // The finished save has used up its request id, so a later one must not reuse it.
    istek.yenile();
    indirimdenCik(ed);
  };

  const auto& r = ed.r;
  // The user's own choice wins. Until there is one, the section is open if the loaded record uses
  // any of these settings. The baseline is read instead of the edited form, so clearing the code
  // while typing does not fold the section away.
  const bool gelismisAcik = d.gelismis.value_or(!ilkForm.kod.empty() || ilkForm.vergisiz || ilkForm.fiseYaz || ilkForm.zayi);

  // ---- details ----
  Node deger =
      f.tip == "tutar"
          ? bilesen(kit::Alan, {.etiket = "Tutar",
                                .zorunlu = true,
                                .eksik = !d.degerHatasi.empty(),
                                .hata = d.degerHatasi,
                                .dolu = !f.tutar.empty(),
                                .cocuk = bilesen(kit::TutarInput, {.deger = f.tutar,
                                                                   .onDegisim = [guncelle](const std::string& v) {
                                                                     // Kept as typed, since a half-entered amount need
                                                                     // not be valid yet. Conversion waits for
                                                                     // formAlanlari.
                                                                     guncelle([&](IndirimFormu& x) { x.tutar = v; });
                                                                   }})})
          : bilesen(kit::Alan, {.etiket = "Oran",
                                .zorunlu = true,
                                .eksik = !d.degerHatasi.empty(),
                                .hata = d.degerHatasi,
                                .dolu = !f.oran.empty(),
                                .cocuk = div(style("display:flex;align-items:center;gap:6px"),
                                             bilesen(kit::Input, {.deger = f.oran,
                                                                  .onDegisim =
                                                                      [guncelle](const std::string& v) {
                                                                        // Pasted text is reduced to its first three digits
                                                                        // before it reaches the form: "1a2b345" becomes
                                                                        // "123". This keeps the field within what
                                                                        // formAlanlari accepts.
                                                                        std::string s;
                                                                        for (char ch : v)
                                                                          if (ch >= '0' && ch <= '9' && s.size() < 3) s += ch;
                                                                        guncelle([&](IndirimFormu& x) { x.oran = s; });
                                                                      },
                                                                  .placeholder = "10",
                                                                  .klavye = "numeric",
                                                                  .enUzun = 3,
                                                                  .erisimEtiketi = "Oran"}),
                                             span("%"))});
  // Chips are collected first so that an empty group list can be replaced by a hint.
  std::vector<Node> cipler;
  for (const auto& g : muhasebe.data) {
    const std::string gid = katalog::metinOr(g, "id");
    cipler.push_back(bilesen(kit::Cip, kit::CipProps{.etiket = katalog::metinOr(g, "ad"),
                                                     .aktif = f.gruplar.count(gid) > 0,
                                                     .onPress =
                                                         [guncelle, gid, hepsi = f.gruplar] {
                                                           guncelle([&](IndirimFormu& x) {
                                                             // On the first press the selection shown on screen
                                                             // becomes the starting point, so groups that were
                                                             // added only to the render copy are not lost. Later
                                                             // presses build on the form's own set.
                                                             if (!x.gruplarDokunuldu) x.gruplar = hepsi;
                                                             // erase returns 0 when the id was not selected, and
                                                             // then it is inserted. From A, B, C a press on B
                                                             // leaves A, C, and the next press brings B back.
                                                             if (!x.gruplar.erase(gid)) x.gruplar.insert(gid);
                                                             x.gruplarDokunuldu = true;
                                                           });
                                                         },
                                                     .coklu = true}));
  }
  Node ciplerNode = div(cls("indirim-gruplari"), style("display:flex;gap:8px;flex-wrap:wrap"));
  // The nodes are moved out but the vector keeps its length, so the empty test below still tells
  // whether there were groups.
  for (auto& n : cipler) ciplerNode.cocukEkle(std::move(n));
  if (cipler.empty()) ciplerNode = Ipucu(r, "Muhasebe grubu tanımlı değil.");

  Node ayrinti = div(
      cls("indirim-ayrintilari"), style("display:flex;flex-direction:column;gap:14px;min-width:0;flex:1"),
      bilesen(kit::Alan, {.etiket = "İndirim adı",
                          .zorunlu = true,
                          .eksik = !d.adHatasi.empty(),
                          .hata = d.adHatasi,
                          .dolu = !f.ad.empty(),
                          .cocuk = bilesen(kit::Input, {.deger = f.ad,
                                                        .onDegisim = [guncelle](const std::string& v) {
                                                          guncelle([&](IndirimFormu& x) { x.ad = v; });
                                                        },
                                                        .placeholder = "ör. Personel indirimi",
                                                        .enUzun = 25,
                                                        .erisimEtiketi = "İndirim adı"})}),
      kkit::anahtarSatiri("Değer satışta girilir", "Garson bu indirimi seçince oranı/tutarı POS'ta kendisi girer.", f.ozel,
                    [guncelle](bool v) { guncelle([&](IndirimFormu& x) { x.ozel = v; }); }),
      bilesen(kit::Alan,
              {.etiket = "Tür",
               .cocuk = bilesen(kit::Segment,
                                kit::SegmentProps{.secenekler = {{"yuzde", "Oran (%)"}, {"tutar", "Tutar (₺)"}},
                                                  .secili = f.tip,
                                                  .onSec = [guncelle](const std::string& t) {
                                                    // Only the kind changes. Both value texts stay, and
                                                    // the matching input is drawn on the next render.
                                                    guncelle([&](IndirimFormu& x) { x.tip = t; });
                                                  }})}),
      std::move(deger),
      bilesen(kit::Alan, {.etiket = "İndirim grubu",
                          .ipucu = "Benzer indirimler POS'ta bu başlık altında birlikte listelenir.",
                          .dolu = !f.grup.empty(),
                          .cocuk = bilesen(kit::Input, {.deger = f.grup,
                                                        .onDegisim = [guncelle](const std::string& v) {
                                                          guncelle([&](IndirimFormu& x) { x.grup = v; });
                                                        },
                                                        .enUzun = 40,
                                                        .erisimEtiketi = "İndirim grubu"})}),
      bilesen(kkit::KAlan, kkit::KAlanProps{.etiket = "Muhasebe grupları",
                                            .ipucu = "İndirimi belirli ürünleri hedeflemek için muhasebe gruplarına ata.",
                                            .cocuk = std::move(ciplerNode)}));

  // ---- advanced ----
  Node gelismis = div(cls("indirim-gelismis"), style("display:flex;flex-direction:column;gap:12px"),
                      button(type("button"), cls("indirim-gelismis-dugme"),
                             style("align-self:flex-start;background:none;border:none;padding:0;cursor:pointer;font:inherit;"
                                   "font-weight:600;color:" + std::string(r.aksanYazi)),
                             onClick([durumla, gelismisAcik] { durumla([&](IndirimDurumu& x) { x.gelismis = !gelismisAcik; }); }),
                             std::string("Gelişmiş ayarlar ") + (gelismisAcik ? "Gizle ⌃" : "Göster ⌄")));
  // A closed section only leaves out its inputs. Their values stay in the form and are saved all
  // the same.
  if (gelismisAcik) {
    gelismis.cocukEkle(bilesen(
        kit::Alan, {.etiket = "İndirim kodu",
                    .eksik = !d.kodHatasi.empty(),
                    .hata = d.kodHatasi,
                    .ipucu = "Okutulunca ya da girilince bu indirimi uygular; QR da bu kodu taşır.",
                    .dolu = !f.kod.empty(),
                    .cocuk = bilesen(kit::Input, {.deger = f.kod,
                                                  .onDegisim = [guncelle, durumla](const std::string& v) {
                                                    // The conversion happens on each change, so the
                                                    // field, the QR image and the save all see the same
                                                    // spelling.
                                                    guncelle([&](IndirimFormu& x) { x.kod = base::trBuyuk(v); });
                                                    // The duplicate message belongs to the code just
                                                    // replaced, so it goes away with the first edit.
                                                    durumla([](IndirimDurumu& x) { x.kodHatasi.clear(); });
                                                  },
                                                  .placeholder = "ör. IND-YAZ2026",
                                                  .enUzun = 64,
                                                  .erisimEtiketi = "İndirim kodu"})}));
    gelismis.cocukEkle(kkit::anahtarSatiri("Üretim fişinde göster",
                                     "İndirimli kalem mutfak/KDS satırında indirim etiketiyle görünür.", f.fiseYaz,
                                     [guncelle](bool v) { guncelle([&](IndirimFormu& x) { x.fiseYaz = v; }); }));
    gelismis.cocukEkle(kkit::anahtarSatiri("Fire işareti", "Sebep fire/zayi ise işaretle — raporlarda kayıp olarak etiketlenir.",
                                     f.zayi, [guncelle](bool v) { guncelle([&](IndirimFormu& x) { x.zayi = v; }); }));
    // Offered only for stored records: the add call has no field for it, and kaydet sends the flag
    // only in its update branch.
    if (!ed.yeni)
      gelismis.cocukEkle(kkit::anahtarSatiri("Aktif", "Kapatınca POS listelerinden kalkar.", f.aktif,
                                       [guncelle](bool v) { guncelle([&](IndirimFormu& x) { x.aktif = v; }); }));
  }
  ayrinti.cocukEkle(std::move(gelismis));

  // ---- QR ----
  Node qr = div(cls("indirim-qr"),
                style("display:flex;flex-direction:column;gap:10px;min-width:0;" +
                      std::string(genislik >= 1180 ? "flex:0 0 260px" : "")),
                kkit::anahtarSatiri("QR kodu etkin", "", f.qr, [guncelle](bool v) {
                  guncelle([&](IndirimFormu& x) {
                    x.qr = v;
                    // Turning the QR on needs something to encode, so a blank code, spaces
                    // included, gets a generated one. An existing code is kept, and turning the QR
                    // off does not remove it.
                    if (v && base::kirp(x.kod).empty()) x.kod = sk::yeniIndirimKodu();
                  });
                }));
  // Tested again because the code can be cleared in its own field while the switch is on; the
  // image and its buttons then disappear.
  if (f.qr && !base::kirp(f.kod).empty()) {
    // The image follows the form, not the stored record, so a new code is visible before it is
    // saved. The download handler holds its own copies of code and file name.
    const std::string kod(base::kirp(f.kod));
    const std::string dosya = sk::qrDosyaAdi(f.ad);
    // The white frame is fixed instead of taken from the theme, because a QR code needs a light
    // margin and contrast to scan.
    qr.cocukEkle(div(style("align-self:flex-start;padding:10px;background:#ffffff;border-radius:8px"),
                     bilesen(kit::QrKodu, kit::QrKoduProps{.metin = kod, .boyut = 148})));
    qr.cocukEkle(span(cls("indirim-qr-kodu"), style("font-weight:600;color:" + std::string(r.metin)), "Kod: " + kod));
    qr.cocukEkle(div(style("display:flex;gap:8px;flex-wrap:wrap"),
                     bilesen(kit::Buton, {.etiket = "QR görselini indir (PNG)",
                                          .onPress = [kod, dosya] { kit::qrPngIndir(kod, dosya); },
                                          .tur = kit::ButonTur::ikincil,
                                          .kucuk = true}),
                     bilesen(kit::Buton, {.etiket = "Yeni QR üret",
                                          .onPress = [guncelle] { guncelle([](IndirimFormu& x) { x.kod = sk::yeniIndirimKodu(); }); },
                                          .tur = kit::ButonTur::ikincil,
                                          .kucuk = true})));
    qr.cocukEkle(Ipucu(r, "Yeni üretip kaydedince eski basılı QR'lar geçersiz olur.", true));
  }

  // From 1180 wide the QR part stands beside the details as a 260px column; below that it moves
  // under them. The same limit is used in the QR part's own style and must change with this one.
  Node icerik = div(style(std::string("display:flex;gap:24px;align-items:flex-start;") +
                          (genislik >= 1180 ? "flex-direction:row" : "flex-direction:column")),
                    std::move(ayrinti), std::move(qr));
  Node govde = parca(genislik >= 1000 ? bilesen(kkit::KSekmeBaslik,
                                                kkit::KSekmeBaslikProps{
                                                    .baslik = "AYRINTILAR",
                                                    .aciklama = "İndirimi adlandır, değerini belirle ve muhasebe gruplarına ata."})
                                      : ui::bos(),
                     std::move(icerik));
  // The title uses the loaded name, so it does not change while the name is being typed, and falls
  // back to a general word if that name is empty.
  return bilesen(katalog::EditorCercevesi,
                 katalog::EditorCercevesiProps{.ekran = "indirim",
                                               .baslik = ed.yeni ? std::string("Yeni indirim")
                                                                 : (ilkForm.ad.empty() ? std::string("İndirim") : ilkForm.ad),
                                               .onVazgec = [ed] { indirimdenCik(ed); },
                                               .onKaydet = kaydet,
                                               .kaydediliyor = d.mesgul,
                                               .hata = d.hata,
                                               .govde = parca(Ipucu(r, "İndirim kodlarını kur ve yönet."), std::move(govde))});
}

}  // namespace
}  // namespace tabvela::screens::ayarlar

// The unnamed namespace is reachable through its enclosing one within this source file, so the
// qualified name works here.
TABVELA_EKRAN("ayarlar/indirimler/[id]", tabvela::screens::ayarlar::IndirimEkrani);
