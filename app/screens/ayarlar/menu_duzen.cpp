// "/ayarlar/menu-duzen/[id]": the layout editor of one button menu — main
// screens, sub-screens and their buttons, each change written at once; the
// tree and the preview, publishing, and which devices run the menu.
#include <algorithm>
#include <map>

#include "app/base/hata_kuyusu.h"
#include "app/base/metin.h"
#include "app/base/uuid.h"
#include "app/base/para.h"
#include "app/data/kanca/isletme.h"
#include "app/data/katalog/okumalar.h"
#include "app/data/menu/izgara.h"
#include "app/data/menu/okumalar.h"
#include "app/data/menu/yazmalar.h"
#include "app/data/yapilandirma/liste_kancasi.h"
#include "app/screens/ayarlar/menu_duzen_sayfalari.h"
#include "app/screens/ayarlar/menu_ortak.h"
#include "app/screens/cerceve/app_shell.h"
#include "app/ui/istek_kimligi.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/ikon.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kit/modal_sheet.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kit/suruklenebilir.h"
#include "app/ui/kkit/form.h"
#include "app/ui/kkit/liste.h"
#include "app/ui/kkit/stil.h"
#include "app/ui/onay.h"
#include "app/ui/rota.h"
#include "app/ui/tema/tema.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::ayarlar {
namespace {

using namespace ui;
namespace kit = ui::kit;
namespace kkit = ui::kkit;
using data::menu::MenuButonu;
using data::menu::MenuEkrani;
using data::menu::PosMenu;

// Builds the page that edits one button menu, redrawn from the data that useMenuVerisi returns.
// MenuDuzenEkrani narrows that data to the menu in the route, orders it with siralaSec, names
// buttons through Hedefler and butonEtiketi, and draws cards plus at most one sheet, chosen by the
// Acik state. The sheets write through data::menu and report back by callbacks. Dragging has two
// steps: yerelTasi reorders a local list of ids, and siraBirak turns it into writes on release and
// clears it. Ids from useIstekKimligi are renewed only after a successful add, so a retry sends
// the same ones.
constexpr int EN_FAZLA_ANA = 20;
// Card width and gap in pixels. The column count, the card's own style and the drag grid all use
// them, and the card container writes its gap as a literal 8px; these must agree, or a drag would
// land on a different card than the one under the pointer.
constexpr double KART_GENISLIK = 190, ARALIK = 8;

// The two overloads let siralaSec sort screens and buttons with the same code. The view points
// into the row it was given, so it must not outlive that row.
std::string_view adOf(const MenuEkrani& e) { return e.ad; }
// A button may have no name; it then sorts as empty text instead of being read through an empty
// optional.
std::string_view adOf(const MenuButonu& b) { return b.ad ? std::string_view(*b.ad) : std::string_view(); }

// Picks the rows that satisfy kosul and orders them by kip: "az" and "za" by name with Turkish
// collation, anything else by the stored `sira`. The result holds pointers into v, so it is valid
// only while v lives and keeps its elements in place.
template <class T>
std::vector<const T*> siralaSec(const std::vector<T>& v, auto kosul, const std::string& kip) {
  std::vector<const T*> o;
  for (const auto& x : v)
    if (kosul(x)) o.push_back(&x);
  // A stable sort keeps rows with equal names or equal `sira` in the order they came in, so ties
  // do not swap places from one redraw to the next.
  std::stable_sort(o.begin(), o.end(), [&](const T* a, const T* b) {
    if (kip == "az") return base::trKarsilastir(adOf(*a), adOf(*b)) < 0;
    if (kip == "za") return base::trKarsilastir(adOf(*a), adOf(*b)) > 0;
    return a->sira < b->sira;
  });
  return o;
}
// Cycles the sort button: own order, then A-Z, then Z-A, then back. An unknown value also leads to
// "ozel".
std::string sonrakiKip(const std::string& k) { return k == "ozel" ? "az" : k == "az" ? "za" : "ozel"; }
std::string kipEtiketi(const std::string& k) { return k == "az" ? "A-Z" : k == "za" ? "Z-A" : "Özel"; }

void hataGoster(const char* baslik, const char* metin) { uyar(baslik, metin); }

// Writes `sira` = position for every row whose stored order differs.
template <class F>
Soz<> siraYaz(std::vector<std::pair<std::string, int64_t>> degisen, F yaz) {
  // The writes run one after another. If one fails, the co_await throws, the rows after it are not
  // written and the returned promise carries the error; rows already written stay written.
  for (const auto& [id, sira] : degisen) co_await yaz(id, sira);
}

// Moves one row within the local order, which starts as the stored one.
void yerelTasi(const Durum<std::vector<std::string>>& yerel, const std::vector<std::string>& kayitli, int a, int b) {
  // The first move of a drag starts from the stored order; later moves go on from the local one,
  // so the steps of a drag add up.
  auto s = yerel->empty() ? kayitli : *yerel;
  // A position outside the list leaves the order unchanged. The check also guards the erase and
  // insert below, which would be undefined for such an index.
  if (a < 0 || b < 0 || a >= static_cast<int>(s.size()) || b >= static_cast<int>(s.size())) return;
  // The id is copied before the erase, which would otherwise take it away. Moving 0 to 2 in A, B,
  // C, D gives B, C, D after the erase and B, C, A, D after the insert, so the row ends exactly at
  // index b.
  const auto id = s[a];
  s.erase(s.begin() + a);
  s.insert(s.begin() + b, id);
  yerel.set(s);
}

// On release: `sira` = position for every row whose stored order differs;
// the local order goes once written (or at once when nothing differs).
template <class T, class F>
void siraBirak(const Durum<std::vector<std::string>>& yerel, const std::vector<const T*>& liste, F yaz) {
  std::vector<std::pair<std::string, int64_t>> degisen;
  // The local order is copied here because it is compared first and cleared later.
  const auto sira = *yerel;
  // Only changed rows are collected. With A, B, C, D stored as 0 to 3 and B, C, A, D as the local
  // order, B gets 0, C gets 1 and A gets 2, while D already has 3 and is skipped. An id that is no
  // longer in liste produces no write.
  for (size_t i = 0; i < sira.size(); ++i)
    for (const auto* x : liste)
      if (x->id == sira[i] && x->sira != static_cast<double>(i)) degisen.emplace_back(x->id, static_cast<int64_t>(i));
  if (degisen.empty()) return yerel.set({});
  // The local order stays until the writes have finished, so the cards do not jump back to the old
  // order while saving.
  siraYaz(degisen, yaz).sonra([yerel](const Soz<>& x) {
    // It is cleared on failure too, so after an error the page shows the order that is really
    // stored, not the one that was wished for.
    yerel.set({});
    if (x.hataliMi()) hataGoster("Hata", "Sıra kaydedilemedi.");
  });
}

// ---- the screen sheet ---------------------------------------------------

struct EkranSayfasiProps {
  // The page passes its menu here; a screen created by the sheet is attached to it through menuId.
  std::string isletmeId, menuId;
  std::optional<MenuEkrani> ekran;          // none: a new main screen
  // Doubles as the `sira` of a new main screen: with three screens at 0, 1 and 2 the new one gets
  // 3 and lands at the end.
  int anaEkranSayisi = 0;
  // Called after a deletion in place of onKapat, because the page then has to drop its selected
  // screen as well as close the sheet.
  ui::Islev<void()> silindi;
  kit::Eylem onKapat;
};
// Edits a private copy of the screen and writes it as a whole on save. The same sheet creates a
// main screen when p.ekran is empty, and shows two more switches when the screen has a parent.
Node EkranSayfasi(Ctx& c, const EkranSayfasiProps& p) {
  const MenuEkrani bas = p.ekran.value_or(MenuEkrani{});
  // All fields live in this one copy, so closing the sheet without saving discards every change at
  // once.
  auto e = c.useState(bas);
  auto hata = c.useState(std::string());
  auto mesgul = c.useState(false);
  // A new screen's id, the same for every retry of its save.
  const auto istek = useIstekKimligi(c);
  // The handlers keep their own copy of the props, since they run after this function has
  // returned.
  const EkranSayfasiProps q = p;
  // A new screen made here has no parent; sub-screens are created in ButonEkleSayfasi together
  // with the button that opens them.
  const bool alt = p.ekran && p.ekran->parentEkranId;
  auto kaydet = [q, e, hata, mesgul, istek] {
    // A second press while a save is running is ignored, so one press sends one write.
    if (*mesgul) return;
    // The name is checked without its outer spaces, so a name of blanks is refused locally and no
    // request is sent.
    if (base::kirp(e->ad).empty()) return hata.set("Ad gerekli.");
    mesgul.set(true);
    // The parameter is generic because the two calls below finish with different results: an
    // update yields nothing and an add yields the new id.
    auto bitti = [q, mesgul, istek](const auto& s) {
      mesgul.set(false);
      if (s.hataliMi()) {
        const std::string m = base::hataMetni(s.hata());
        return uyar("Ekran kaydedilemedi", m.empty() ? "Bilinmeyen hata" : m);
      }
      // The id is renewed only after success. After a failed save the function returns above, so
      // the next press sends the same id again.
      istek.yenile();
      q.onKapat();
    };
    // An edit sends both access switches; the add leaves them out, since they are shown only for
    // sub-screens and a screen added here is a main one.
    if (q.ekran)
      data::menu::updateMenuEkran(q.ekran->id, {.ad = e->ad,
                                                .renk = e->renk,
                                                .arkaPlan = e->arkaPlan,
                                                .yoneticiOnly = e->yoneticiOnly,
                                                .cokluSecim = e->cokluSecim})
          .sonra(bitti);
    else
      data::menu::addMenuEkran(istek.id(), q.isletmeId, {.menuId = q.menuId,
                                            .ad = e->ad,
                                            .renk = e->renk,
                                            .arkaPlan = e->arkaPlan,
                                            .sira = q.anaEkranSayisi})
          .sonra(bitti);
  };
  // Needs p.ekran to be set, because it reads the screen's id and name. That holds because the
  // delete button is added only for an existing screen.
  auto sil = [q] {
    const std::string id = q.ekran->id;
    onayla("Ekranı sil", "\"" + q.ekran->ad + "\" ekranı, butonları ve alt ekranları silinsin mi?", "Sil")
        .sonra([q, id](const Soz<bool>& evet) {
          // A failed dialog is treated like a "no", and the error test comes first so that the
          // value is read only when there is one.
          if (evet.hataliMi() || !evet.deger()) return;
          data::menu::deleteMenuEkran(id).sonra([q](const Soz<>& s) {
            if (s.hataliMi()) return hataGoster("Hata", "Ekran silinemedi.");
            // The page's callback closes the sheet, so onKapat is not called here.
            q.silindi();
          });
        });
  };
  // Changes one field by copying the current state, editing the copy and setting it whole. The
  // state is read at the time of the event, so earlier edits to other fields are kept.
  auto degis = [e](auto fn) {
    MenuEkrani x = *e;
    fn(x);
    e.set(x);
  };
  Node govde = div(
      cls("ekran-sayfasi"), style("display:flex;flex-direction:column;gap:14px;"),
      bilesen(kit::Alan, kit::AlanProps{.etiket = "Ekran adı",
                                        .zorunlu = true,
                                        .eksik = !hata->empty(),
                                        .hata = *hata,
                                        .dolu = !e->ad.empty(),
                                        .cocuk = bilesen(kit::Input, kit::InputProps{.deger = e->ad,
                                                                                     .onDegisim =
                                                                                         [degis, hata](const std::string& v) {
                                                                                           degis([&](MenuEkrani& x) { x.ad = v; });
                                                                                           // Typing removes the error message, which comes back
                                                                                           // only with the next failed save.
                                                                                           hata.set("");
                                                                                         },
                                                                                     .placeholder = "ör. Sıcak İçecekler",
                                                                                     .autoFocus = true,
                                                                                     .erisimEtiketi = "Ekran adı"})}),
      bilesen(kkit::KOnaySatir, kkit::KOnaySatirProps{.deger = e->arkaPlan,
                                                      .onDegis = [degis](bool v) { degis([&](MenuEkrani& x) { x.arkaPlan = v; }); },
                                                      .etiket = "Renk teması ekle",
                                                      .aciklama = "Butonun zemin rengi olarak göster."}),
      bilesen(kit::Alan, kit::AlanProps{.etiket = "Buton rengi",
                                        .cocuk = bilesen(RenkSecici, RenkSeciciProps{.renk = e->renk,
                                                                                     .stilli = false,
                                                                                     .onSec = [degis](auto r, bool) {
                                                                                       // The picker's second value is ignored here, because
                                                                                       // the background has its own switch above and two
                                                                                       // controls for it could disagree.
                                                                                       degis([&](MenuEkrani& x) { x.renk = r; });
                                                                                     }})}));
  // These two switches matter only for a screen that is opened from another one, so main screens
  // do not show them.
  if (alt) {
    govde.cocukEkle(bilesen(kkit::KOnaySatir,
                            kkit::KOnaySatirProps{.deger = e->yoneticiOnly,
                                                  .onDegis = [degis](bool v) { degis([&](MenuEkrani& x) { x.yoneticiOnly = v; }); },
                                                  .etiket = "Yalnız yönetici erişimi",
                                                  .aciklama = "Bu ekranı yalnız yöneticiler açabilir."}));
    govde.cocukEkle(bilesen(kkit::KOnaySatir,
                            kkit::KOnaySatirProps{.deger = e->cokluSecim,
                                                  .onDegis = [degis](bool v) { degis([&](MenuEkrani& x) { x.cokluSecim = v; }); },
                                                  .etiket = "Alt ekranda çoklu seçime izin ver",
                                                  .aciklama = "Ürün seçildikten sonra ekran açık kalır, arka arkaya "
                                                              "ekleme yapılır."}));
  }
  // A screen that has not been saved yet has nothing to delete.
  if (p.ekran)
    govde.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "Sil", .onPress = sil, .tur = kit::ButonTur::tehlike}));
  return bilesen(kit::ModalSheet,
                 kit::ModalSheetProps{.baslik = !p.ekran ? "Yeni ana ekran" : alt ? "Alt ekranı düzenle" : "Ana ekranı düzenle",
                                      .onKapat = p.onKapat,
                                      .altAksiyon = bilesen(kit::Buton, kit::ButonProps{.etiket = "Kaydet",
                                                                                        .onPress = kaydet,
                                                                                        .tamGenislik = true,
                                                                                        .busy = *mesgul}),
                                      .cocuk = std::move(govde)});
}

// ---- labels of buttons ------------------------------------------------------

struct Hedefler {
  // Lookup tables from an id to what a button points at, rebuilt on each draw. The product entries
  // point into the page's product list and must not outlive it.
  std::map<std::string, const data::katalog::Urun*> urunler;
  // A missing id is how a deleted target is recognised: butonEtiketi then shows the "silinmiş"
  // text for that kind.
  std::map<std::string, std::string> ekranlar, indirimler, talimatlar, profiller;
};
// Gives nothing both for a button without a target id and for an id that is no longer in the
// table, so callers need a single fallback for the two cases.
std::optional<std::string> adAl(const std::map<std::string, std::string>& m, const std::optional<std::string>& id) {
  if (!id) return std::nullopt;
  auto it = m.find(*id);
  return it == m.end() ? std::nullopt : std::optional(it->second);
}
// Decides the text on a button: its own name first, then the name of its target, then a fallback
// in brackets. The grid, the tree, the preview, the sort by name and the removal dialog all take
// their text from here, so a change shows in each of them.
std::string butonEtiketi(const MenuButonu& b, const Hedefler& h) {
  // A name of blanks counts as no name, so clearing the field in the button sheet brings the
  // target's name back.
  if (b.ad && !base::kirp(*b.ad).empty()) return *b.ad;
  if (b.tip == "urun") {
    // A missing product id takes the same path as an id that is not found, so both read as a
    // deleted product.
    const auto u = b.productId ? h.urunler.find(*b.productId) : h.urunler.end();
    if (u == h.urunler.end()) return "(ürün silinmiş)";
    // The first argument stays empty because a button with a name of its own has already returned
    // above.
    return data::menu::posUrunEtiketi(std::nullopt, u->second->posAd, u->second->ad.value_or(""));
  }
  if (b.tip == "alt_ekran") return adAl(h.ekranlar, b.altEkranId).value_or("(ekran silinmiş)");
  if (b.tip == "indirim") return adAl(h.indirimler, b.indirimId).value_or("(indirim silinmiş)");
  if (b.tip == "talimat") return adAl(h.talimatlar, b.talimatId).value_or("(talimat silinmiş)");
  if (b.tip == "siparis_profili") return adAl(h.profiller, b.profilId).value_or("(profil silinmiş)");
  if (b.tip == "transfer") return "(transfer silinmiş)";
  if (b.tip == "web") return b.webUrl && !b.webUrl->empty() ? *b.webUrl : "(bağlantı yok)";
  // A kind this function does not know still gets a visible label, so its card can be seen and
  // removed.
  return "—";
}

// ---- the button sheet ---------------------------------------------------

struct ButonSayfasiProps {
  MenuButonu buton;
  // The label as the grid shows it, worked out by the caller; it heads the sheet and is quoted in
  // the removal question.
  std::string etiket;
  // Null when the button is not for a product or its product no longer exists. The sheet tells the
  // two apart by the button's kind.
  const data::katalog::Urun* urun = nullptr;
  kit::Eylem onKapat;
};
// Edits the look and access of one button, each field in its own state that starts from the stored
// button. What the button points at cannot be changed here; that takes removing it and adding
// another.
Node ButonSayfasi(Ctx& c, const ButonSayfasiProps& p) {
  auto ad = c.useState(p.buton.ad.value_or(""));
  auto renk = c.useState(p.buton.renk);
  auto zemin = c.useState(p.buton.arkaPlan);
  auto yonetici = c.useState(p.buton.yoneticiOnly);
  auto mesgul = c.useState(false);
  auto& nav = useYonlendirici(c);
  const ButonSayfasiProps q = p;
  auto kaydet = [q, ad, renk, zemin, yonetici, mesgul] {
    if (*mesgul) return;
    mesgul.set(true);
    // The name is sent even when it is empty, since that is how a name is cleared; butonEtiketi
    // then falls back to the target's name.
    data::menu::updateMenuButon(q.buton.id, {.ad = std::optional<std::string>(*ad),
                                             .renk = *renk,
                                             .arkaPlan = *zemin,
                                             .yoneticiOnly = *yonetici})
        .sonra([q, mesgul](const Soz<>& s) {
          mesgul.set(false);
          // On an error the sheet stays open with the entries as typed, so the user can try again.
          if (s.hataliMi()) return uyar("Kaydedilemedi", base::hataMetni(s.hata()));
          // The sheet closes only after the write has succeeded.
          q.onKapat();
        });
  };
  // Removes the button but not the product or record behind it, as the dialog tells the user; only
  // deleteMenuButon is called.
  auto kaldir = [q] {
    onayla("Butonu kaldır", "\"" + q.etiket + "\" bu ekrandan kaldırılsın mı? Ürün/kayıt silinmez.", "Kaldır")
        .sonra([q](const Soz<bool>& evet) {
          if (evet.hataliMi() || !evet.deger()) return;
          data::menu::deleteMenuButon(q.buton.id).sonra([q](const Soz<>& s) {
            if (s.hataliMi()) return hataGoster("Hata", "Buton kaldırılamadı.");
            q.onKapat();
          });
        });
  };
  std::string bilgi;
  if (p.buton.tip == "urun") {
    // A product button whose product is gone still opens this sheet, so it can be renamed or
    // removed.
    if (!p.urun)
      bilgi = "Ürün silinmiş";
    else
      bilgi = "Ürün · SKU: " + p.urun->sku.value_or("—") + " · " +
              base::formatKurus(p.urun->fiyat.value_or(0));
  } else {
    bilgi = std::string(data::menu::butonTipEtiketi(p.buton.tip));
  }
  Node govde = div(cls("buton-sayfasi"), style("display:flex;flex-direction:column;gap:14px;"), div(strong(p.etiket)),
                   div(cls("buton-bilgi"), bilgi));
  if (p.urun) {
    // The id is copied out because the press handler runs later and should not reach through the
    // product pointer.
    const std::string id = p.urun->id.value_or("");
    govde.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "Ürünü düzenle",
                                                        .onPress = [&nav, id] { nav.push("/ayarlar/urun/" + yuzdeKodla(id)); },
                                                        .tur = kit::ButonTur::ikincil,
                                                        .kucuk = true}));
  }
  govde.cocukEkle(bilesen(kit::Alan, kit::AlanProps{.etiket = "Buton adı",
                                                    .dolu = !ad->empty(),
                                                    .cocuk = bilesen(kit::Input, kit::InputProps{.deger = *ad,
                                                                                                 .onDegisim = [ad](const std::string& v) { ad.set(v); },
                                                                                                 .placeholder = p.etiket,
                                                                                                 .erisimEtiketi = "Buton adı"})}));
  govde.cocukEkle(bilesen(kit::Alan, kit::AlanProps{.etiket = "Buton rengi",
                                                    .cocuk = bilesen(RenkSecici, RenkSeciciProps{.renk = *renk,
                                                                                                 .arkaPlan = *zemin,
                                                                                                 .onSec = [renk, zemin](auto r, bool z) {
                                                                                                   // Colour and background come from the picker
                                                                                                   // together and are set together, so the save sends
                                                                                                   // them as a pair.
                                                                                                   renk.set(r);
                                                                                                   zemin.set(z);
                                                                                                 }})}));
  govde.cocukEkle(bilesen(kkit::KOnaySatir, kkit::KOnaySatirProps{.deger = *yonetici,
                                                                  .onDegis = [yonetici](bool v) { yonetici.set(v); },
                                                                  .etiket = "Yalnız yönetici erişimi",
                                                                  .aciklama = "Erişim yöneticilerle sınırlıdır."}));
  govde.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "Butonu kaldır", .onPress = kaldir, .tur = kit::ButonTur::tehlike}));
  return bilesen(kit::ModalSheet,
                 kit::ModalSheetProps{.baslik = "Butonu düzenle",
                                      .onKapat = p.onKapat,
                                      .altAksiyon = bilesen(kit::Buton, kit::ButonProps{.etiket = "Kaydet",
                                                                                        .onPress = kaydet,
                                                                                        .tamGenislik = true,
                                                                                        .busy = *mesgul}),
                                      .cocuk = std::move(govde)});
}

// ---- adding buttons -------------------------------------------------------

struct Aday {
  // One row to choose from: its id, its name and a smaller second line, which is the SKU for
  // products and the kind of screen for screens.
  std::string id, ad, alt;
  bool operator==(const Aday&) const = default;
};
struct ButonEkleProps {
  // `tip` is the kind of button to add; it decides which form is drawn and which target field the
  // new button fills.
  std::string isletmeId, ekranId, ekranAd, menuId, tip;
  int64_t sonraki = 0;                 // the first new button's order
  std::vector<Aday> adaylar;           // products, discounts, instructions, profiles
  std::vector<Aday> ekranlar;          // for a sub-screen: screens to link
  kit::Eylem onKapat;
};
// One sheet for every kind of new button, with three forms: a web address, a sub-screen that is
// either created or linked, and a list with several choices for the other kinds. A single save
// then adds one button or one per choice.
Node ButonEkleSayfasi(Ctx& c, const ButonEkleProps& p) {
  // The chosen ids are kept in the order they were pressed, and the new buttons are placed in that
  // same order.
  auto secili = c.useState(std::vector<std::string>{});
  auto ara = c.useState(std::string());
  auto yazi = c.useState(std::string());
  auto adres = c.useState(std::string());
  auto renk = c.useState<std::optional<std::string>>(std::nullopt);
  auto zemin = c.useState(false);
  auto yonetici = c.useState(false);
  auto coklu = c.useState(false);
  auto hata = c.useState(std::string());
  auto mesgul = c.useState(false);
  // The root of the ids of what one press adds, the same for its retries.
  const auto istek = useIstekKimligi(c);
  const auto& k = kkit::useKStil(c);
  const ButonEkleProps q = p;
  // A kind that is none of these three shares the list form and is told apart only when its target
  // field is filled.
  const bool urun = p.tip == "urun", alt = p.tip == "alt_ekran", web = p.tip == "web";

  auto ekle = [q, secili, yazi, adres, renk, zemin, yonetici, coklu, hata, mesgul, urun, alt, web, istek] {
    if (*mesgul) return;
    // Each form has its own minimum: a web button needs an address, a sub-screen needs a name or a
    // link, and the others need at least one choice. A failed check returns before mesgul is set,
    // so the button can be pressed again.
    if (web && base::kirp(*adres).empty()) return hata.set("Adres gerekli.");
    if (alt && base::kirp(*yazi).empty() && secili->empty()) return hata.set("Ad gerekli.");
    if (!web && !alt && secili->empty()) return hata.set("En az bir seçim gerekli.");
    mesgul.set(true);
    // The coroutine lambda captures nothing and takes everything by value. Parameters are copied
    // into the coroutine's frame and live as long as it runs, while captures would sit in the
    // lambda object, which is gone once this handler returns at the first wait.
    auto is = [](std::string kok, ButonEkleProps q, std::vector<std::string> hedefler, std::string yazi,
                 std::string adres, std::optional<std::string> renk, bool zemin, bool yonetici, bool coklu, bool urun,
                 bool alt, bool web) -> Soz<> {
      int64_t sira = q.sonraki;
      // The fields that all kinds share. A background is sent only with a colour, because without
      // one there is nothing to fill it with.
      data::menu::ButonAlanlari b{.ekranId = q.ekranId, .tip = q.tip, .renk = renk, .arkaPlan = zemin && renk,
                                  .yoneticiOnly = false};
      if (web) {
        // The address is saved without the outer spaces that the check above ignored.
        b.webUrl = std::string(base::kirp(adres));
        b.sira = sira;
        // The button's id is derived from the root id and a fixed word, so pressing again after a
        // failure asks for the same button and not for a new one.
        co_await data::menu::addMenuButon(base::uuidTuret(kok, "web"), q.isletmeId, b);
        co_return;
      }
      if (alt) {
        // At most one screen can be chosen in this form, so the first entry is the whole choice;
        // an empty value means that a new screen has to be made.
        std::string hedef = hedefler.empty() ? "" : hedefler.front();
        if (hedef.empty()) {
          data::menu::EkranAlanlari e{.menuId = q.menuId, .parentEkranId = q.ekranId, .ad = yazi, .renk = renk,
                                      .arkaPlan = zemin, .yoneticiOnly = yonetici, .cokluSecim = coklu};
          // The screen is added first because the button stores its id. If only the button then
          // fails, the screen is already written, and a retry sends the same derived screen id
          // again.
          hedef = co_await data::menu::addMenuEkran(base::uuidTuret(kok, "ekran"), q.isletmeId, e);
        }
        // From here on a linked and a newly created screen are handled alike.
        b.altEkranId = hedef;
        b.sira = sira;
        co_await data::menu::addMenuButon(base::uuidTuret(kok, "alt"), q.isletmeId, b);
        co_return;
      }
      // One button per target, in the order chosen; a typed text only names a single one.
      for (const auto& h : hedefler) {
        data::menu::ButonAlanlari x = b;
        // With a first order of 4 and the choices B then A, B is written at 4 and A at 5.
        x.sira = sira++;
        if (urun) x.productId = h;
        else if (q.tip == "indirim") x.indirimId = h;
        else if (q.tip == "talimat") x.talimatId = h;
        else if (q.tip == "siparis_profili") x.profilId = h;
        else x.transferId = h;
        // With several targets one typed text would give them all the same label, so it is dropped
        // and each button shows its target's name. Products have no text field in this form.
        if (!urun && hedefler.size() == 1 && !base::kirp(yazi).empty()) x.ad = yazi;
        // The target's id is part of the derived id, so each button of one press gets its own. The
        // adds run in turn: if one fails, those before it stay and a retry begins at the first
        // with the same ids.
        co_await data::menu::addMenuButon(base::uuidTuret(kok, "hedef/" + h), q.isletmeId, x);
      }
    };
    // The states are read here, at the press, so typing while the save is running does not change
    // what is written.
    is(istek.id(), q, *secili, *yazi, *adres, *renk, *zemin, *yonetici, *coklu, urun, alt, web)
        .sonra([q, mesgul, istek](const Soz<>& s) {
      mesgul.set(false);
      if (s.hataliMi()) return uyar("Buton eklenemedi", base::hataMetni(s.hata()));
      // Renewed only after everything was added; the next press then starts from a new root and
      // adds new buttons.
      istek.yenile();
      q.onKapat();
    });
  };
  // A press on a chosen row removes it. Otherwise a sub-screen choice replaces the earlier one,
  // since a button opens one screen, and in the other forms the row joins the end of the list.
  auto tikla = [secili, hata, alt, yazi](const std::string& id) {
    auto v = *secili;
    const auto it = std::find(v.begin(), v.end(), id);
    if (it != v.end()) v.erase(it);
    else if (alt) v = {id};
    else v.push_back(id);
    secili.set(v);
    hata.set("");
    // Linking an existing screen clears the typed name, as typing a name clears the link, so the
    // save never has to choose between the two.
    if (alt) yazi.set("");
  };
  Node liste = div(cls("buton-adaylari"), attr("role", "listbox"),
                   style("display:flex;flex-direction:column;gap:2px;max-height:320px;overflow:auto;"));
  const auto& adaylar = alt ? p.ekranlar : p.adaylar;
  // Both sides are lowered by Turkish rules, so the dotted and the dotless i are matched as a
  // Turkish reader expects.
  const std::string aranan = base::trKucuk(base::kirp(*ara));
  int gorunen = 0;
  for (const auto& a : adaylar) {
    // The search looks at the name only; the second line, such as a SKU, is shown but not
    // searched.
    if (!aranan.empty() && base::trKucuk(a.ad).find(aranan) == std::string::npos) continue;
    ++gorunen;
    // The tick is worked out from the list of chosen ids, so a row that the search hides stays
    // chosen and is still added.
    const bool s = std::find(secili->begin(), secili->end(), a.id) != secili->end();
    liste.cocukEkle(bilesen(kkit::KOnaySatir, kkit::KOnaySatirProps{.deger = s,
                                                                    .onDegis = [tikla, id = a.id](bool) { tikla(id); },
                                                                    .etiket = a.ad,
                                                                    .aciklama = a.alt})
                        .anahtar(a.id));
  }
  // Shown only when there are rows and the search hides them all; an empty list has its own
  // message further down.
  if (!adaylar.empty() && gorunen == 0) liste.cocukEkle(div(style(k.soluk), "Aramaya uyan kayıt yok."));
  Node govde = div(cls("buton-ekle"), style("display:flex;flex-direction:column;gap:14px;"));
  if (web) {
    govde.cocukEkle(bilesen(kit::Alan, kit::AlanProps{.etiket = "Adres",
                                                      .zorunlu = true,
                                                      .eksik = !hata->empty(),
                                                      .hata = *hata,
                                                      .cocuk = bilesen(kit::Input, kit::InputProps{.deger = *adres,
                                                                                                   .onDegisim = [adres, hata](const std::string& v) {
                                                                                                     adres.set(v);
                                                                                                     hata.set("");
                                                                                                   },
                                                                                                   .placeholder = "https://...",
                                                                                                   .tip = "url",
                                                                                                   .erisimEtiketi = "Adres"})}));
  } else if (alt) {
    govde.cocukEkle(bilesen(kit::Alan, kit::AlanProps{.etiket = "Yeni alt ekran adı",
                                                      .eksik = !hata->empty(),
                                                      .hata = *hata,
                                                      .ipucu = "Var olan bir ekranı bağlamak istersen aşağıdan seç.",
                                                      .cocuk = bilesen(kit::Input, kit::InputProps{.deger = *yazi,
                                                                                                   .onDegisim = [yazi, secili, hata](const std::string& v) {
                                                                                                     yazi.set(v);
                                                                                                     // Typing a name means that a new screen is wanted,
                                                                                                     // so an earlier link is dropped.
                                                                                                     secili.set({});
                                                                                                     hata.set("");
                                                                                                   },
                                                                                                   .placeholder = "ör. Tatlılar",
                                                                                                   .erisimEtiketi = "Yeni alt ekran adı"})}));
    // The switches describe a screen about to be created. A linked screen has its own settings,
    // which this form does not touch, so they are hidden.
    if (secili->empty()) {
      govde.cocukEkle(bilesen(kkit::KOnaySatir, kkit::KOnaySatirProps{.deger = *yonetici,
                                                                      .onDegis = [yonetici](bool v) { yonetici.set(v); },
                                                                      .etiket = "Yalnız yönetici erişimi"}));
      govde.cocukEkle(bilesen(kkit::KOnaySatir, kkit::KOnaySatirProps{.deger = *coklu,
                                                                      .onDegis = [coklu](bool v) { coklu.set(v); },
                                                                      .etiket = "Alt ekranda çoklu seçime izin ver"}));
    }
    govde.cocukEkle(bilesen(kit::Alan, kit::AlanProps{.etiket = "Ya da var olan ekranı bağla", .cocuk = std::move(liste)}));
  } else {
    std::string bos = urun ? "Eklenecek ürün yok." : p.tip == "indirim" ? "Tanımlı indirim yok — önce Ödeme › İndirimler'den ekle."
                      : p.tip == "talimat" ? "Üretim talimatı yok — önce Menü › Üretim Talimatları'ndan ekle."
                                           : "Fiyat listesi yok — önce Menü › Fiyat Listeleri'nden ekle.";
    // With no candidates the field explains where to define some, and the search box and the list
    // are left out.
    govde.cocukEkle(bilesen(
        kit::Alan,
        kit::AlanProps{.etiket = urun ? "Ürünler" : "Hedef",
                       .zorunlu = true,
                       .eksik = !hata->empty(),
                       .hata = *hata,
                       .ipucu = urun ? "" : "Birden fazla seçersen her biri için ayrı buton eklenir.",
                       .cocuk = adaylar.empty() ? div(style(k.soluk), bos)
                                                : parca(bilesen(kit::Input, kit::InputProps{.deger = *ara,
                                                                                            .onDegisim = [ara](const std::string& v) { ara.set(v); },
                                                                                            .placeholder = "Ara…",
                                                                                            .erisimEtiketi = "Ara"}),
                                                        std::move(liste))}));
    // Products get no text field here; such a button is named afterwards in its own sheet.
    if (!urun)
      govde.cocukEkle(bilesen(kit::Alan, kit::AlanProps{.etiket = "Buton yazısı",
                                                        .ipucu = "Boş bırakılırsa hedefin adı yazılır.",
                                                        .cocuk = bilesen(kit::Input, kit::InputProps{.deger = *yazi,
                                                                                                     .onDegisim = [yazi](const std::string& v) { yazi.set(v); },
                                                                                                     .placeholder = "(hedefin adı)",
                                                                                                     .erisimEtiketi = "Buton yazısı"})}));
  }
  govde.cocukEkle(bilesen(kit::Alan, kit::AlanProps{.etiket = "Buton rengi",
                                                    .cocuk = bilesen(RenkSecici, RenkSeciciProps{.renk = *renk,
                                                                                                 .arkaPlan = *zemin,
                                                                                                 .onSec = [renk, zemin](auto r, bool z) {
                                                                                                   renk.set(r);
                                                                                                   zemin.set(z);
                                                                                                 }})}));
  // A short explanation for each kind of what the button does on the till. Products have no entry,
  // and the sheet then goes without a subtitle.
  const std::map<std::string, std::string> altlar = {
      {"alt_ekran", "POS'ta bu ızgarada buton olur; dokunulunca kendi ızgarasını açar."},
      {"indirim", "POS'ta dokunulunca açık tabvelaya bu indirimi uygular."},
      {"talimat", "POS'ta seçili kaleme bu hazırlık talimatını sorar."},
      {"siparis_profili", "POS'ta tabvelayı bu sipariş profiline geçirir; fiyatlar profilin listesinden çözülür. Aynı "
                          "butona ikinci kez basmak otomatik profile döndürür."},
      {"transfer", "POS'ta virman ekranını açar: müşterinin cari hesabından tahsilat ya da kapora. SATIŞ DEĞİLDİR — "
                   "ciroya girmez."},
      {"web", "POS'ta bir web sayfası açar."}};
  const auto alti = altlar.find(p.tip);
  return bilesen(kit::ModalSheet,
                 kit::ModalSheetProps{.baslik = urun ? "\"" + p.ekranAd + "\" ekranına ürün butonu"
                                                     : std::string(data::menu::butonTipEtiketi(p.tip)) + " butonu",
                                      .alt = alti == altlar.end() ? "" : alti->second,
                                      .onKapat = p.onKapat,
                                      .altAksiyon = bilesen(kit::Buton, kit::ButonProps{.etiket = "Ekle",
                                                                                        .onPress = ekle,
                                                                                        .tamGenislik = true,
                                                                                        .busy = *mesgul}),
                                      .cocuk = std::move(govde)});
}

// ---- draggable cards ---------------------------------------------------------

struct EkranKartiProps {
  // The card keeps its own copy of the screen, so it does not depend on the page's list.
  MenuEkrani ekran;
  // butonSayisi is only displayed; index is the card's place in the order now shown and son is the
  // last index, the limits within which a drag may move it.
  int butonSayisi = 0, index = 0, son = 0;
  // surukle is off while the list is sorted by name, since a dragged place would have no meaning
  // there.
  bool secili = false, surukle = true;
  ui::Islev<void()> onSec;
  // onTasi reports each step of a drag as a from and a to position; onBirak comes on release, and
  // only then is anything written.
  ui::Islev<void(int, int)> onTasi;
  ui::Islev<void()> onBirak;
};
// Draws a main screen as a row that selects it when pressed. The drag hook runs even when dragging
// is off, so the card makes the same hook calls on each draw; only the handle is left out.
Node EkranKarti(Ctx& c, const EkranKartiProps& p) {
  const auto& r = tema::useRenkler(c);
  auto s = kit::useSuruklenebilir(c, {.index = p.index, .sonIndex = p.son, .onTasi = p.onTasi, .onBirak = p.onBirak,
                                      .varsayilanYukseklik = 58});
  const std::string renk = data::menu::menuRenkCoz(p.ekran.renk, r.kenarGuclu);
  Node n = div(cls(p.secili ? "menu-ekran-karti secili" : "menu-ekran-karti"), attr("role", "button"),
               attr("aria-pressed", p.secili ? "true" : "false"),
               style("display:flex;align-items:center;gap:10px;min-height:50px;padding:4px 10px;border-radius:10px;"
                     "cursor:pointer;background:" + std::string(p.secili ? r.aksanZemin : r.yuzey) + ";border:1px solid " +
                     std::string(p.secili ? r.aksan : r.kenar) + ";"),
               onClick(p.onSec),
               span(style("width:16px;height:16px;border-radius:4px;flex:none;background:" + renk + ";")),
               div(style("flex:1;min-width:0;"), div(style("font-weight:700;overflow:hidden;text-overflow:ellipsis;"
                                                           "white-space:nowrap;"),
                                                     p.ekran.ad,
                                                     p.ekran.yoneticiOnly ? kit::metinIkonu("KilitIkon") : bos()),
                   div(style("font-size:12px;color:" + std::string(r.metinSoluk) + ";"),
                       "Alt ekran · " + std::to_string(p.butonSayisi) + " buton")));
  // The drag properties sit on the handle alone, so the rest of the card stays a plain button.
  // With touch-action:none a finger on the handle moves the card instead of scrolling the page.
  if (p.surukle)
    n.cocukEkle(span(cls("tutamak"), s.tutamakProps, attr("aria-label", "Sürükle"),
                     style("cursor:grab;padding:8px;touch-action:none;color:" + std::string(r.metinSoluk) + ";"), "≡"));
  return n;
}

// Input for one card of the button grid. What a press does is decided by the page and handed over
// as onPress, so the card itself does not know about sub-screens or selection.
struct ButonKartiProps {
  MenuButonu buton;
  // `ek` is put after the name of the kind, for example " · 4 buton" on a button that opens a
  // sub-screen.
  std::string etiket, ek;
  // sutun is the number of cards in a row; the drag needs it to turn a move downwards into a jump
  // of that many places.
  int index = 0, son = 0, sutun = 1;
  bool secim = false, secili = false, surukle = true;
  ui::Islev<void()> onPress, onDuzenle;
  ui::Islev<void(int, int)> onTasi;
  ui::Islev<void()> onBirak;
};
// Draws one button of the selected screen as a card in the grid. It differs from EkranKarti in
// dragging over two directions and in giving up its tools while buttons are being selected.
Node ButonKarti(Ctx& c, const ButonKartiProps& p) {
  const auto& r = tema::useRenkler(c);
  // The grid given to the hook uses the same width as the card's style below, so distances in
  // pixels match places in the order. In a grid of 4 columns, one row down means 4 places further.
  auto s = kit::useSuruklenebilir(c, {.index = p.index, .sonIndex = p.son, .onTasi = p.onTasi, .onBirak = p.onBirak,
                                      .izgara = kit::Izgara{static_cast<double>(p.sutun), KART_GENISLIK, ARALIK}});
  const std::string renk = data::menu::menuRenkCoz(p.buton.renk, r.kenarGuclu);
  Node n = div(cls(p.secili ? "menu-buton-karti secili" : "menu-buton-karti"), attr("role", "button"),
               style("width:" + std::to_string(static_cast<int>(KART_GENISLIK)) +
                     "px;max-width:100%;box-sizing:border-box;min-height:72px;padding:8px 10px;border-radius:10px;"
                     "display:flex;flex-direction:column;gap:4px;cursor:pointer;background:" +
                     std::string(p.secili ? r.aksanZemin : r.yuzey) + ";border:" +
                     (p.secili ? "2px solid " + std::string(r.aksan) : "1px solid " + std::string(r.kenar)) + ";"),
               onClick(p.onPress),
               div(style("display:flex;gap:6px;align-items:flex-start;"),
                   span(style("width:12px;height:12px;border-radius:3px;flex:none;margin-top:3px;background:" + renk + ";")),
                   div(style("flex:1;min-width:0;font-weight:700;overflow:hidden;text-overflow:ellipsis;"), p.etiket)),
               div(style("display:flex;align-items:center;gap:6px;font-size:12px;color:" + std::string(r.metinSoluk) + ";"),
                   span(style("flex:1;min-width:0;"), std::string(data::menu::butonTipEtiketi(p.buton.tip)) + p.ek)));
  // During selection a press anywhere on the card means choose, so the edit button and the handle
  // are left out and cannot be hit by mistake.
  if (!p.secim) {
    n.cocukEkle(div(style("display:flex;justify-content:flex-end;gap:4px;"),
                    button(type("button"), ariaLabel("Düzenle"),
                           style("border:0;background:transparent;cursor:pointer;font-size:14px;color:" +
                                 std::string(r.metin) + ";"),
                           onClick([f = p.onDuzenle](const Olay&) { f(); }), "✏"),
                    p.surukle ? span(cls("tutamak"), s.tutamakProps, attr("aria-label", "Sürükle"),
                                     style("cursor:grab;padding:0 6px;touch-action:none;"), "≡")
                              : bos()));
  }
  return n;
}

// ---- the editor -------------------------------------------------------------

struct Acik {
  // Says which sheet is open. A single value holds it, so two sheets can never be open together,
  // and a default-built Acik means none.
  enum class Tur { yok, ekran, yeniEkran, buton, ekle, ad, cogalt, ice, agac, onizleme, tasi, renk } tur = Tur::yok;
  std::string id;   // screen or button
  // Set only for `ekle`; the other kinds of sheet leave it empty.
  std::string tip;  // kind to add
  bool operator==(const Acik&) const = default;
};

// Draws the whole editor and keeps its state. It loads the data, leaves early when access or the
// menu is missing, works out the selected screen and the orders to show, builds the header, the
// two columns and the device tab, and at the end picks the sheet. Lists and lookups are worked out
// anew on each draw, so a finished write shows as soon as the data hooks deliver it.
Node MenuDuzenEkrani(Ctx& c) {
  const std::string isletme = data::useIsletmeId(c);
  const auto& uye = c.useContext(cerceve::UyeBaglami);
  const auto& rota = useRota(c);
  auto& nav = useYonlendirici(c);
  const std::string menuId = rota.param("id");
  const auto v = data::menu::useMenuVerisi(c);
  const auto urunler = data::katalog::useProductsSonucu(data::katalog::useProducts(c).data);
  const auto indirimler = data::katalog::useTanimliIndirimler(c, true);
  const auto talimatlar = data::katalog::useUretimTalimatlari(c);
  const auto siparisProfilleri = data::katalog::useOrderProfilleri(c);
  const auto profiller = data::useYapilandirmaListesi(c, isletme, true);
  const auto& r = tema::useRenkler(c);
  const auto& k = kkit::useKStil(c);
  // The width of the content area decides both the layout and the number of card columns further
  // down.
  const int genislik = cerceve::useIcerikGenislik(c);
  // Holds an id and not a pointer, since the rows are loaded anew. An empty or unknown id falls
  // back to the first main screen.
  auto seciliEkran = c.useState(std::string());
  // A link with ice=1 opens the import sheet at once. It is only the starting value, so closing
  // the sheet is not undone by the next draw.
  auto acik = c.useState(Acik{rota.param("ice") == "1" ? Acik::Tur::ice : Acik::Tur::yok});
  auto sekme = c.useState(rota.param("sekme") == "cihaz" ? std::string("cihaz") : std::string("menu"));
  // Sorting by name is only a way of viewing: nothing is written, and going back to "ozel" shows
  // the stored order again.
  auto anaKip = c.useState(std::string("ozel"));
  auto butonKip = c.useState(std::string("ozel"));
  auto secimModu = c.useState(false);
  auto secilenler = c.useState(std::vector<std::string>{});
  // Empty means that no drag is under way and the stored order applies. Screens and buttons have
  // separate lists, because they are reordered independently.
  auto yerelEkranSira = c.useState(std::vector<std::string>{});
  auto yerelButonSira = c.useState(std::vector<std::string>{});
  auto mesgul = c.useState(false);
  auto digerAcik = c.useState(false);

  // The early returns come after all the hooks above, so each draw makes the same hook calls in
  // the same order. A new hook has to be placed before this line.
  if (!uye.izinler.count("menu_yonet")) {
    // While the permissions are still loading, the page shows a loader, so a person who does have
    // the key is not told otherwise for a moment.
    if (!uye.izinlerHazir) return bilesen(kit::Yukleniyor);
    return bilesen(kit::YetkiYok, kit::YetkiYokProps{.mesaj = "Menüleri yönetme yetkiniz yok."});
  }
  const PosMenu* menu = nullptr;
  for (const auto& m : v.menuler)
    if (m.id == menuId) menu = &m;
  if (!menu) {
    // An unknown id counts as missing only once the data is ready; before that the menu may simply
    // not have arrived yet.
    if (!v.hazir) return bilesen(kit::Yukleniyor);
    // The way back replaces the history entry, so the browser's back button does not return to a
    // menu that is not there.
    return div(cls("menu-duzen-yok"), style(k.sayfa),
               bilesen(kkit::KEylemBag, kkit::KEylemBagProps{.etiket = "‹ Menü Yönetimi'ne dön",
                                                             .onPress = [&nav] { nav.replace("/ayarlar/menuler"); }}),
               bilesen(kit::BosDurum, kit::BosDurumProps{.baslik = "Menü bulunamadı", .alt = "Silinmiş olabilir."}));
  }
  // A copy, so that the handlers below can take the menu by value and keep it after this draw.
  const PosMenu m = *menu;

  // The menu's screens and buttons.
  std::vector<MenuEkrani> ekranlar;
  for (const auto& e : v.ekranlar)
    if (e.menuId == m.id) ekranlar.push_back(e);
  auto butonSayisi = [&](const std::string& ekran) {
    // Counts over the buttons of all menus, which is fine because a button belongs to one screen
    // id.
    return static_cast<int>(std::count_if(v.butonlar.begin(), v.butonlar.end(), [&](const MenuButonu& b) { return b.ekranId == ekran; }));
  };
  auto anaEkranlar = siralaSec(ekranlar, [](const MenuEkrani& e) { return !e.parentEkranId; }, *anaKip);
  // A local order while dragging, dropped once the stored order matches it.
  if (!yerelEkranSira->empty() && *anaKip == "ozel") {
    // The rows are put in the local order by their ids. Ids that no longer exist simply fall out.
    std::vector<const MenuEkrani*> yeni;
    for (const auto& id : *yerelEkranSira)
      for (const auto* e : anaEkranlar)
        if (e->id == id) yeni.push_back(e);
    // The local order is used only if it covers every row. If it has three ids and a fourth screen
    // has appeared meanwhile, the stored order is shown, so no screen is hidden.
    if (yeni.size() == anaEkranlar.size()) anaEkranlar = yeni;
  }
  // The selection is searched among this menu's screens only, main and sub-screens alike.
  const MenuEkrani* secili = nullptr;
  for (const auto& e : ekranlar)
    if (e.id == *seciliEkran) secili = &e;
  // Covers the first visit and the time after a deletion, when the id is empty or unknown. Only a
  // menu without main screens can leave this null, and the grid handles that case.
  if (!secili && !anaEkranlar.empty()) secili = anaEkranlar.front();

  Hedefler h;
  // These tables have to be filled before the first butonEtiketi call below, or every target would
  // read as deleted.
  for (const auto& u : urunler) h.urunler[u.id.value_or("")] = &u;
  for (const auto& e : ekranlar) h.ekranlar[e.id] = e.ad;
  for (const auto& x : indirimler.data) h.indirimler[x.metin("id").value_or("")] = x.metin("ad").value_or("");
  for (const auto& x : talimatlar.data) h.talimatlar[x.metin("id").value_or("")] = x.metin("ad").value_or("");
  for (const auto& x : siparisProfilleri.data) h.profiller[x.metin("id").value_or("")] = x.metin("ad").value_or("");

  // Follows a write that has been handed over and reports how it ended. A failure shows the error
  // under hataBaslik; a success shows a notice only if basari has text, so callers pass "" when
  // the page itself shows the change.
  auto calistir = [mesgul](Soz<> s, std::string basari, std::string basariMetni, std::string hataBaslik) {
    if (*mesgul) return;
    mesgul.set(true);
    s.sonra([mesgul, basari, basariMetni, hataBaslik](const Soz<>& x) {
      mesgul.set(false);
      if (x.hataliMi()) return uyar(hataBaslik, base::hataMetni(x.hata()));
      if (!basari.empty()) uyar(basari, basariMetni);
    });
  };

  // ---- header
  const bool kullaniliyor = menuKullaniliyor(m.id, profiller.liste);
  Node rozetler = span(style("display:inline-flex;gap:6px;flex-wrap:wrap;"));
  for (auto& x : menuRozetleri(m)) rozetler.cocukEkle(std::move(x));
  const bool anaVar = !anaEkranlar.empty();
  Node ustEylemler = div(
      cls("menu-duzen-eylemler"), style("display:flex;flex-wrap:wrap;gap:8px;align-items:center;"),
      bilesen(kit::Buton, kit::ButonProps{.etiket = "Ağaç görünümü",
                                          .onPress = [acik] { acik.set({Acik::Tur::agac}); },
                                          .tur = kit::ButonTur::ikincil, .kucuk = true, .disabled = !anaVar}),
      bilesen(kit::Buton, kit::ButonProps{.etiket = "Önizleme",
                                          .onPress = [acik] { acik.set({Acik::Tur::onizleme}); },
                                          .tur = kit::ButonTur::ikincil, .kucuk = true, .disabled = !anaVar}),
      bilesen(kit::Buton,
              kit::ButonProps{.etiket = m.yayinlandiAt ? "Güncelle ve cihazlara gönder" : "Yayınla",
                              .onPress = [calistir, id = m.id] {
                                // The id is captured on its own, so the handler does not depend on
                                // the menu row of this draw.
                                calistir(data::menu::menuYayinla(id), "Yayınlandı",
                                         "Menü cihazlara gönderildi. POS bir sonraki senkronda yeni düzeni kullanır.",
                                         "Yayınlanamadı");
                              },
                              .kucuk = true,
                              .busy = *mesgul,
                              .disabled = !m.taslakDegisiklik}));
  Node ikinciEylemler = div(
      cls("menu-duzen-islemler"), style("display:flex;flex-wrap:wrap;gap:8px;align-items:center;position:relative;"),
      bilesen(kit::Buton, kit::ButonProps{.etiket = "Yeniden adlandır",
                                          .onPress = [acik] { acik.set({Acik::Tur::ad}); },
                                          .tur = kit::ButonTur::sessiz, .kucuk = true,
                                          .sol = kit::ikon("KalemIkon", "currentColor", 15)}),
      bilesen(kit::Buton, kit::ButonProps{.etiket = kullaniliyor ? "Sil · POS ayarına bağlı" : "Sil",
                                          .onPress = [m, &nav] { menuSilOnayi(m, [&nav] { nav.replace("/ayarlar/menuler"); }); },
                                          .tur = kit::ButonTur::sessiz, .kucuk = true, .disabled = kullaniliyor,
                                          .sol = kit::ikon("CopIkon", "currentColor", 15)}),
      bilesen(kit::Buton, kit::ButonProps{.etiket = "Diğer işlemler ▾",
                                          .onPress = [digerAcik] { digerAcik.set(!*digerAcik); },
                                          .tur = kit::ButonTur::sessiz, .kucuk = true}));
  if (kullaniliyor)
    ikinciEylemler.cocukEkle(span(style(k.soluk + "font-size:12px;"),
                                  "POS Ayarları bu menüyü kullanıyor; önce orada başka menü seç."));
  if (*digerAcik) {
    // Wraps an action so that the extra row closes before the action runs; otherwise it would
    // still be open behind the sheet that the action opens.
    auto kapatVe = [digerAcik](ui::Islev<void()> f) {
      return [digerAcik, f] {
        digerAcik.set(false);
        f();
      };
    };
    ikinciEylemler.cocukEkle(div(
        cls("menu-diger"), style("display:flex;gap:6px;flex-wrap:wrap;width:100%;"),
        bilesen(kit::Buton, kit::ButonProps{.etiket = "Çoğalt", .onPress = kapatVe([acik] { acik.set({Acik::Tur::cogalt}); }),
                                            .tur = kit::ButonTur::ikincil, .kucuk = true}),
        bilesen(kit::Buton, kit::ButonProps{.etiket = m.aktif ? "Pasife al" : "Aktife al",
                                            .onPress = kapatVe([calistir, m] {
                                              // Sends the opposite of the current state and leaves
                                              // the name out. No success notice is asked for,
                                              // since the button's label changes with the new
                                              // state.
                                              calistir(data::menu::updatePosMenu(m.id, std::nullopt, !m.aktif), "", "", "Hata");
                                            }),
                                            .tur = kit::ButonTur::ikincil, .kucuk = true}),
        bilesen(kit::Buton, kit::ButonProps{.etiket = "Dışa aktar (CSV)",
                                            .onPress = kapatVe([m, v, urunler] { menuCsvIndir(m, v, urunler); }),
                                            .tur = kit::ButonTur::ikincil, .kucuk = true}),
        bilesen(kit::Buton, kit::ButonProps{.etiket = "İçe aktar (CSV)", .onPress = kapatVe([acik] { acik.set({Acik::Tur::ice}); }),
                                            .tur = kit::ButonTur::ikincil, .kucuk = true})));
  }

  // ---- main screens column
  const int anaSayi = static_cast<int>(std::count_if(ekranlar.begin(), ekranlar.end(), [](const MenuEkrani& e) { return !e.parentEkranId; }));
  Node ekranSutunu = div(cls("menu-ana-ekranlar"), style("display:flex;flex-direction:column;gap:8px;"),
                         div(style("display:flex;align-items:center;gap:8px;flex-wrap:wrap;"),
                             strong(style("flex:1;"), "ANA EKRANLAR"),
                             span(style(anaSayi >= EN_FAZLA_ANA ? "color:" + std::string(r.sari) + ";font-weight:700;" : k.soluk),
                                  std::to_string(anaSayi) + " / 20"),
                             bilesen(kit::Buton, kit::ButonProps{.etiket = "Sırala: " + kipEtiketi(*anaKip) + " ▾",
                                                                 .onPress = [anaKip] { anaKip.set(sonrakiKip(*anaKip)); },
                                                                 .tur = kit::ButonTur::sessiz, .kucuk = true}),
                             bilesen(kit::Buton, kit::ButonProps{.etiket = "Ekle",
                                                                 .onPress = [acik] { acik.set({Acik::Tur::yeniEkran}); },
                                                                 .tur = kit::ButonTur::ikincil, .kucuk = true})));
  if (anaEkranlar.empty()) ekranSutunu.cocukEkle(div(style(k.soluk), "Ekran yok — \"Ekle\" ile başla."));
  // The ids in the order now on screen, which yerelTasi takes as its start when a drag begins.
  std::vector<std::string> anaIdler;
  for (const auto* e : anaEkranlar) anaIdler.push_back(e->id);
  const int sonAna = static_cast<int>(anaEkranlar.size()) - 1;
  // On release only `sira` is sent for a moved screen; the other fields are left unset in the
  // update.
  auto ekranBirak = [yerelEkranSira, anaEkranlar] {
    siraBirak(yerelEkranSira, anaEkranlar,
              [](const std::string& id, int64_t s) { return data::menu::updateMenuEkran(id, {.sira = s}); });
  };
  // sonAna is -1 for an empty list, so the loop does not run. The signed type matters: an unsigned
  // size minus one would wrap to a huge number.
  for (int i = 0; i <= sonAna; ++i) {
    const MenuEkrani& e = *anaEkranlar[i];
    // The card counts its own buttons and those of its direct sub-screens: 6 of its own with
    // sub-screens of 4 and 3 gives 13. Deeper levels are not added.
    int alt = 0;
    for (const auto& x : ekranlar)
      if (x.parentEkranId == e.id) alt += butonSayisi(x.id);
    // The card is also marked when one of its sub-screens is selected, so the user sees which main
    // screen the grid belongs to.
    ekranSutunu.cocukEkle(bilesen(EkranKarti,
                                  EkranKartiProps{.ekran = e,
                                                  .butonSayisi = butonSayisi(e.id) + alt,
                                                  .index = i,
                                                  .son = sonAna,
                                                  .secili = secili && (secili->id == e.id || secili->parentEkranId == e.id),
                                                  .surukle = *anaKip == "ozel",
                                                  .onSec = [seciliEkran, id = e.id, secimModu, secilenler] {
                                                    seciliEkran.set(id);
                                                    // Choosing another screen ends the selection,
                                                    // because the chosen ids belong to the buttons of
                                                    // the screen being left.
                                                    secimModu.set(false);
                                                    secilenler.set({});
                                                  },
                                                  .onTasi = [yerelEkranSira, anaIdler](int a, int b) {
                                                    yerelTasi(yerelEkranSira, anaIdler, a, b);
                                                  },
                                                  .onBirak = ekranBirak})
                              .anahtar(e.id));
  }

  // ---- the grid of the selected screen
  Node izgara = div(cls("menu-buton-izgarasi"), style("display:flex;flex-direction:column;gap:10px;min-width:0;"));
  std::vector<const MenuButonu*> butonlar;
  if (!secili) {
    izgara.cocukEkle(div(style(k.soluk), "Soldan bir ekran seç."));
  } else {
    // Always starts from the stored order, even for a sort by name. siralaSec would compare the
    // buttons' own names, which are often empty, so the name sort below works on the labels that
    // are shown.
    butonlar = siralaSec(v.butonlar, [&](const MenuButonu& b) { return b.ekranId == secili->id; }, "ozel");
    if (*butonKip != "ozel") {
      // A stable sort on top of the stored order: buttons with the same label keep their stored
      // order in A-Z and in Z-A alike.
      std::stable_sort(butonlar.begin(), butonlar.end(), [&](const MenuButonu* a, const MenuButonu* b) {
        const int x = base::trKarsilastir(butonEtiketi(*a, h), butonEtiketi(*b, h));
        return *butonKip == "az" ? x < 0 : x > 0;
      });
    } else if (!yerelButonSira->empty()) {
      std::vector<const MenuButonu*> yeni;
      for (const auto& id : *yerelButonSira)
        for (const auto* b : butonlar)
          if (b->id == id) yeni.push_back(b);
      // The same rule as for the screens: an incomplete local order is ignored, so no button
      // disappears from the grid.
      if (yeni.size() == butonlar.size()) butonlar = yeni;
    }
    std::string baslik = secili->ad;
    // The parent gives the heading its "parent / child" form and the link back up; it stays null
    // for a main screen.
    const MenuEkrani* ust = nullptr;
    if (secili->parentEkranId)
      for (const auto& e : ekranlar)
        if (e.id == *secili->parentEkranId) ust = &e;
    if (ust) baslik = ust->ad + " / " + secili->ad;
    Node ekleMenusu = bos();
    Node bas = div(cls("izgara-basi"), style("display:flex;flex-wrap:wrap;gap:8px;align-items:center;"),
                   strong(style("flex:1;min-width:120px;"), baslik),
                   bilesen(kit::Buton, kit::ButonProps{.etiket = "Düzenle",
                                                       .onPress = [acik, id = secili->id] { acik.set({Acik::Tur::ekran, id}); },
                                                       .tur = kit::ButonTur::sessiz, .kucuk = true}),
                   bilesen(kit::Buton, kit::ButonProps{.etiket = *secimModu ? "Seçimi bitir" : "Seç",
                                                       .onPress = [secimModu, secilenler] {
                                                         secimModu.set(!*secimModu);
                                                         // The choice is emptied on entering and on leaving
                                                         // the mode, so no old ids are left for the bulk
                                                         // actions.
                                                         secilenler.set({});
                                                       },
                                                       .tur = kit::ButonTur::sessiz, .kucuk = true}),
                   bilesen(kit::Buton, kit::ButonProps{.etiket = "Sırala: " + kipEtiketi(*butonKip) + " ▾",
                                                       .onPress = [butonKip] { butonKip.set(sonrakiKip(*butonKip)); },
                                                       .tur = kit::ButonTur::sessiz, .kucuk = true}),
                   span(style(k.soluk), std::to_string(butonlar.size()) + " buton"));
    izgara.cocukEkle(std::move(bas));
    Node tipler = div(cls("buton-ekle-tipleri"), style("display:flex;flex-wrap:wrap;gap:6px;"), span(style(k.soluk), "Buton ekle ▾"));
    // The empty string is not a kind but the place of the dividing line between what fills a
    // screen and the actions.
    for (const char* tip : {"urun", "alt_ekran", "", "indirim", "talimat", "transfer", "siparis_profili", "web"}) {
      if (!*tip) {
        tipler.cocukEkle(span(style("width:1px;background:" + std::string(r.kenar) + ";")));
        continue;
      }
      // Opens the add sheet with the kind in the third field; the second stays empty because no
      // existing row is meant.
      tipler.cocukEkle(bilesen(kit::Cip, kit::CipProps{.etiket = std::string(data::menu::butonTipEtiketi(tip)),
                                                       .onPress = [acik, tip] { acik.set({Acik::Tur::ekle, "", tip}); }}));
    }
    izgara.cocukEkle(std::move(tipler));
    if (ust)
      izgara.cocukEkle(bilesen(kkit::KEylemBag, kkit::KEylemBagProps{.etiket = "‹ Üst ekrana dön",
                                                                     .onPress = [seciliEkran, id = ust->id] { seciliEkran.set(id); }}));
    // The bar is drawn only in selection mode. Its actions are disabled at zero chosen, so their
    // handlers can count on at least one id.
    if (*secimModu) {
      const size_t n = secilenler->size();
      // Collected from the buttons of this screen, so "Tümünü seç" does not reach other screens.
      std::vector<std::string> tumu;
      for (const auto* b : butonlar) tumu.push_back(b->id);
      izgara.cocukEkle(div(
          cls("secim-cubugu"), style("display:flex;flex-wrap:wrap;gap:6px;align-items:center;"),
          bilesen(kit::Buton, kit::ButonProps{.etiket = n ? std::to_string(n) + " buton seçili" : "Tümünü seç",
                                              .onPress = [secilenler, tumu] { secilenler.set(tumu); },
                                              .tur = kit::ButonTur::sessiz, .kucuk = true}),
          bilesen(kit::Buton, kit::ButonProps{.etiket = "Taşı", .onPress = [acik] { acik.set({Acik::Tur::tasi}); },
                                              .tur = kit::ButonTur::ikincil, .kucuk = true, .disabled = n == 0}),
          bilesen(kit::Buton, kit::ButonProps{.etiket = "Rengi değiştir", .onPress = [acik] { acik.set({Acik::Tur::renk}); },
                                              .tur = kit::ButonTur::ikincil, .kucuk = true, .disabled = n == 0}),
          bilesen(kit::Buton,
                  kit::ButonProps{.etiket = "Kaldır",
                                  .onPress = [secilenler, secimModu, n] {
                                    // The ids are copied before the dialog opens, so the deletion
                                    // covers exactly what was chosen when the user pressed the
                                    // button.
                                    const auto ids = *secilenler;
                                    onayla("Butonları kaldır", std::to_string(n) + " buton bu ekrandan kaldırılsın mı? Ürünler silinmez.",
                                           "Kaldır")
                                        .sonra([ids, secilenler, secimModu](const Soz<bool>& evet) {
                                          if (evet.hataliMi() || !evet.deger()) return;
                                          // siraYaz is reused as a loop that runs one call after
                                          // another. The number in each pair is a filler and the
                                          // callback ignores it; the pairs exist only to fit the
                                          // parameter.
                                          siraYaz([&] {
                                            std::vector<std::pair<std::string, int64_t>> x;
                                            for (const auto& id : ids) x.emplace_back(id, 0);
                                            return x;
                                          }(), [](const std::string& id, int64_t) { return data::menu::deleteMenuButon(id); })
                                              .sonra([secilenler, secimModu](const Soz<>& s) {
                                                // The selection is cleared on failure too. The
                                                // deletion stops at the first error, so some of the
                                                // chosen ids may already be gone and the list could
                                                // no longer be trusted.
                                                secilenler.set({});
                                                secimModu.set(false);
                                                if (s.hataliMi()) hataGoster("Hata", "Buton kaldırılamadı.");
                                              });
                                        });
                                  },
                                  .tur = kit::ButonTur::tehlike, .kucuk = true, .disabled = n == 0})));
    }
    if (butonlar.empty())
      izgara.cocukEkle(div(style(k.soluk), "Bu ekran boş — \"Buton ekle\" ile ürün, alt ekran ya da işlem butonu koy."));
    // Beside the screens column the grid has the full width less 300 for that column and 24 for
    // the gap, the same numbers as in the layout below. In the stacked layout it has everything.
    const int alan = genislik >= 900 ? genislik - 300 - 24 : genislik;
    // A row of n cards needs n widths but only n - 1 gaps, so one gap is added before dividing. At
    // a width of 1200 the area is 876, and 884 / 198 gives 4: four cards take 784, a fifth would
    // need 982. A very narrow page still gets one column, as zero would break the drag grid.
    const int sutun = std::max(1, static_cast<int>((alan + ARALIK) / (KART_GENISLIK + ARALIK)));
    Node kartlar = div(cls("buton-kartlari"), style("display:flex;flex-wrap:wrap;gap:8px;"));
    std::vector<std::string> butonIdler;
    for (const auto* b : butonlar) butonIdler.push_back(b->id);
    const int sonB = static_cast<int>(butonlar.size()) - 1;
    // Writes the new places of the buttons on release, in the same way as for the screens.
    auto butonBirak = [yerelButonSira, butonlar] {
      siraBirak(yerelButonSira, butonlar,
                [](const std::string& id, int64_t s) { return data::menu::updateMenuButon(id, {.sira = s}); });
    };
    for (int i = 0; i <= sonB; ++i) {
      const MenuButonu& b = *butonlar[i];
      std::string ek;
      // A button that opens a sub-screen also shows how many buttons that screen holds, so an
      // empty one is noticed without opening it.
      if (b.tip == "alt_ekran" && b.altEkranId) ek = " · " + std::to_string(butonSayisi(*b.altEkranId)) + " buton";
      const bool sec = std::find(secilenler->begin(), secilenler->end(), b.id) != secilenler->end();
      auto duzenle = [acik, id = b.id] { acik.set({Acik::Tur::buton, id}); };
      // A press means one of three things: in selection mode it adds or removes the button, on a
      // link to an existing screen it goes there, and otherwise it opens the button's sheet.
      ui::Islev<void()> bas;
      if (*secimModu)
        bas = [secilenler, id = b.id] {
          auto s = *secilenler;
          const auto it = std::find(s.begin(), s.end(), id);
          if (it == s.end()) s.push_back(id);
          else s.erase(it);
          secilenler.set(s);
        };
      else if (b.tip == "alt_ekran" && b.altEkranId && h.ekranlar.count(*b.altEkranId))
        bas = [seciliEkran, hedef = *b.altEkranId] { seciliEkran.set(hedef); };
      else
        bas = duzenle;
      // The key is the button's id and not its place, so a card keeps its drag state while it
      // changes position.
      kartlar.cocukEkle(bilesen(ButonKarti,
                                ButonKartiProps{.buton = b,
                                                .etiket = butonEtiketi(b, h),
                                                .ek = ek,
                                                .index = i,
                                                .son = sonB,
                                                .sutun = sutun,
                                                .secim = *secimModu,
                                                .secili = sec,
                                                .surukle = *butonKip == "ozel",
                                                .onPress = bas,
                                                .onDuzenle = duzenle,
                                                .onTasi = [yerelButonSira, butonIdler](int a, int x) {
                                                  yerelTasi(yerelButonSira, butonIdler, a, x);
                                                },
                                                .onBirak = butonBirak})
                            .anahtar(b.id));
    }
    izgara.cocukEkle(std::move(kartlar));
  }

  Node icerik = bos();
  if (*sekme == "menu") {
    const bool yanYana = genislik >= 900;
    // minmax(0,1fr) lets the grid column become narrower than its content; with a plain 1fr a long
    // button name could push the page wider than the window.
    icerik = div(cls("menu-duzen-icerik"),
                 style(yanYana ? "display:grid;grid-template-columns:300px minmax(0,1fr);gap:24px;align-items:start;"
                               : "display:flex;flex-direction:column;gap:20px;"),
                 std::move(ekranSutunu), std::move(izgara));
  } else {
    icerik = div(cls("menu-cihazlar"), style("display:flex;flex-direction:column;gap:8px;"), strong("CİHAZ GÖRÜNÜMÜ"),
                 div(style(k.soluk), "Bu menüye bağlı tüm cihazlara genel bakış."));
    // Adds up the devices of every POS setting that uses this menu, not the number of settings.
    int n = 0;
    for (const auto& y : profiller.liste)
      if (y.menuId == m.id) {
        n += y.cihazSayisi;
        icerik.cocukEkle(div(style("display:flex;gap:8px;align-items:center;flex-wrap:wrap;"),
                             bilesen(kkit::KEylemBag, kkit::KEylemBagProps{.etiket = y.ad,
                                                                           .onPress = [&nav, id = y.id] {
                                                                             nav.push("/ayarlar/yapilandirma?id=" + yuzdeKodla(id));
                                                                           }}),
                             span(std::to_string(y.cihazSayisi) + " cihaz"),
                             bilesen(kit::Rozet, kit::RozetProps{.metin = m.yayinlandiAt ? "Yayında" : "Yayınlanmadı",
                                                                 .ton = m.yayinlandiAt ? kit::RozetTon::yesil : kit::RozetTon::notr})));
      }
    // The hint depends on the number of devices, so a setting without devices is listed above and
    // the hint still appears below it.
    if (n == 0)
      icerik.cocukEkle(div(style("display:flex;flex-direction:column;gap:8px;align-items:flex-start;"),
                           div("Bu menüyü kullanan cihaz yok. Menü, POS Ayarları'nda bir POS ayarına bağlanır; o POS ayarına "
                               "bağlı cihazlar bu menüyü kullanır."),
                           bilesen(kit::Buton, kit::ButonProps{.etiket = "POS Ayarları'nı aç",
                                                               .onPress = [&nav] { nav.push("/ayarlar/pos-ayarlari"); },
                                                               .tur = kit::ButonTur::ikincil})));
  }

  // ---- sheets
  Node sayfa = bos();
  // Setting a default Acik also empties the id and the kind, so the next sheet does not start with
  // old values.
  auto kapat = [acik] { acik.set({}); };
  const Acik a = *acik;
  // The open sheet refers to its row by id, and the row is looked up again on each draw. If it has
  // been deleted meanwhile, the pointer stays null and the sheet is not drawn.
  const MenuEkrani* aEkran = nullptr;
  for (const auto& e : ekranlar)
    if (e.id == a.id) aEkran = &e;
  const MenuButonu* aButon = nullptr;
  for (const auto& b : v.butonlar)
    if (b.id == a.id) aButon = &b;
  // The labels are worked out only when the tree or the preview asks for them, not on each draw.
  auto etiketler = [&] {
    std::map<std::string, std::string> e;
    for (const auto& b : v.butonlar) e[b.id] = butonEtiketi(b, h);
    return e;
  };
  // Both kinds of screen sheet share one branch: a new screen has no id, so aEkran stays null and
  // the sheet starts empty.
  switch (a.tur) {
    case Acik::Tur::yeniEkran:
    case Acik::Tur::ekran:
      // Without this check an edit of a screen that is gone would turn into the form for a new
      // main screen.
      if (a.tur == Acik::Tur::ekran && !aEkran) break;
      sayfa = bilesen(EkranSayfasi, EkranSayfasiProps{.isletmeId = isletme,
                                                     .menuId = m.id,
                                                     .ekran = aEkran ? std::optional(*aEkran) : std::nullopt,
                                                     .anaEkranSayisi = anaSayi,
                                                     .silindi = [kapat, seciliEkran] {
                                                       kapat();
                                                       // The deleted screen may be the selected one; with
                                                       // an empty id the page goes to the first main
                                                       // screen.
                                                       seciliEkran.set("");
                                                     },
                                                     .onKapat = kapat});
      break;
    case Acik::Tur::buton:
      // The button may have been removed while its sheet was open; then nothing is drawn.
      if (!aButon) break;
      sayfa = bilesen(ButonSayfasi, ButonSayfasiProps{.buton = *aButon,
                                                     .etiket = butonEtiketi(*aButon, h),
                                                     .urun = aButon->productId && h.urunler.count(*aButon->productId)
                                                                 ? h.urunler.at(*aButon->productId)
                                                                 : nullptr,
                                                     .onKapat = kapat});
      break;
    case Acik::Tur::ekle: {
      if (!secili) break;
      std::vector<Aday> adaylar, bagla;
      if (a.tip == "urun") {
        for (const auto& u : urunler) {
          // A product without a kind is treated as an ordinary one, so it can still be put on a
          // screen.
          const std::string tip = u.tip.value_or("urun");
          const std::string id = u.id.value_or("");
          // Offers only ordinary products, combos and groups that may be sold on their own; an
          // unset flag counts as sellable.
          if ((tip != "urun" && tip != "combo" && tip != "grup") || u.tekBasinaSatilmaz.value_or(0) == 1) continue;
          // A product that already has a button on this screen is not offered again. Only this
          // screen is checked, so the same product can be on several screens.
          if (std::any_of(butonlar.begin(), butonlar.end(), [&](const MenuButonu* b) { return b->productId == id; })) continue;
          adaylar.push_back({id, u.ad.value_or(""), u.sku.value_or("")});
        }
      } else {
        // The kinds whose targets come from a list of records. For a kind without such a source
        // the list stays empty; sub-screens use `bagla` instead.
        const data::Satirlar* kaynak = a.tip == "indirim" ? &indirimler.data : a.tip == "talimat" ? &talimatlar.data
                                       : a.tip == "siparis_profili"                             ? &siparisProfilleri.data
                                                                                                : nullptr;
        if (kaynak)
          for (const auto& x : *kaynak) adaylar.push_back({x.metin("id").value_or(""), x.metin("ad").value_or(""), ""});
      }
      // The selected screen is left out so that a button cannot open the screen it sits on. Main
      // and sub-screens are both offered and told apart by the second line.
      for (const auto& e : ekranlar)
        if (e.id != secili->id && (e.parentEkranId || true)) bagla.push_back({e.id, e.ad, e.parentEkranId ? "Alt ekran" : "Ana ekran"});
      int64_t sonraki = 0;
      // New buttons go behind the last one. Orders 0, 1 and 5 give 6, although there are only
      // three buttons; the call below takes the count instead where it is larger, as with four
      // buttons that all have order 0.
      for (const auto* b : butonlar) sonraki = std::max<int64_t>(sonraki, static_cast<int64_t>(b->sira) + 1);
      sayfa = bilesen(ButonEkleSayfasi, ButonEkleProps{.isletmeId = isletme,
                                                       .ekranId = secili->id,
                                                       .ekranAd = secili->ad,
                                                       .menuId = m.id,
                                                       .tip = a.tip,
                                                       .sonraki = static_cast<int64_t>(butonlar.size()) > sonraki
                                                                      ? static_cast<int64_t>(butonlar.size())
                                                                      : sonraki,
                                                       .adaylar = adaylar,
                                                       .ekranlar = bagla,
                                                       .onKapat = kapat});
      break;
    }
    case Acik::Tur::ad:
      sayfa = bilesen(MenuAdSayfasi, MenuAdSayfasiProps{.isletmeId = isletme,
                                                        .menu = m,
                                                        .menuler = v.menuler,
                                                        .bitti = [kapat](const std::string&) { kapat(); },
                                                        .onKapat = kapat});
      break;
    case Acik::Tur::ice:
      sayfa = bilesen(MenuIceAktarSayfasi, MenuIceAktarProps{.menuId = m.id, .urunler = urunler, .onKapat = kapat});
      break;
    case Acik::Tur::cogalt:
      sayfa = bilesen(MenuCogaltSayfasi, MenuCogaltProps{.menu = m,
                                                         .bitti = [kapat, &nav](const std::string& id) {
                                                           // The sheet is closed before moving on, because the
                                                           // copy opens on this same route with another id.
                                                           kapat();
                                                           nav.push("/ayarlar/menu-duzen/" + yuzdeKodla(id));
                                                         },
                                                         .onKapat = kapat});
      break;
    case Acik::Tur::agac:
      sayfa = bilesen(AgacGorunumu, AgacProps{.menu = m, .ekranlar = ekranlar, .butonlar = v.butonlar,
                                              .etiketler = etiketler(), .onKapat = kapat});
      break;
    case Acik::Tur::onizleme:
      sayfa = bilesen(Onizleme, OnizlemeProps{.menu = m, .ekranlar = ekranlar, .butonlar = v.butonlar,
                                              .urunler = urunler, .etiketler = etiketler(), .onKapat = kapat});
      break;
    case Acik::Tur::tasi:
      // Gets the screens and buttons of all menus, not the filtered lists, so that buttons can
      // also be moved to a screen of another menu.
      sayfa = bilesen(TasiSayfasi, TasiProps{.menuler = v.menuler, .ekranlar = v.ekranlar, .butonlar = v.butonlar,
                                             .buradaki = secili ? secili->id : "", .secilenler = *secilenler,
                                             .bitti = [kapat, secilenler, secimModu] {
                                               kapat();
                                               secilenler.set({});
                                               secimModu.set(false);
                                             },
                                             .onKapat = kapat});
      break;
    case Acik::Tur::renk:
      sayfa = bilesen(TopluRenkSayfasi, TopluRenkProps{.secilenler = *secilenler,
                                                       .bitti = [kapat, secilenler, secimModu] {
                                                         kapat();
                                                         secilenler.set({});
                                                         secimModu.set(false);
                                                       },
                                                       .onKapat = kapat});
      break;
    case Acik::Tur::yok:
      break;
  }

  // The parts are moved into the page, so none of them may be used after this point. The sheet
  // comes last, after the content it covers.
  return div(cls("menu-duzen"), attr("data-ekran", "menu-duzen"), style(k.sayfa),
             div(style("display:flex;flex-wrap:wrap;gap:10px;align-items:center;justify-content:space-between;"),
                 div(style("display:flex;flex-wrap:wrap;gap:10px;align-items:center;min-width:0;"),
                     h1(style(k.sayfaBaslik + "margin:0;overflow-wrap:anywhere;"), m.ad), std::move(rozetler)),
                 std::move(ustEylemler)),
             std::move(ikinciEylemler),
             bilesen(kkit::KSekmeler, kkit::KSekmelerProps{.sekmeler = {{"menu", "Menü"}, {"cihaz", "Cihaz görünümü"}},
                                                          .secili = *sekme,
                                                          .onSec = [sekme](const std::string& s) { sekme.set(s); }}),
             std::move(icerik), std::move(sayfa));
}

}  // namespace
}  // namespace tabvela::screens::ayarlar

// Binds the page to its route. The name in brackets is the one read with rota.param("id"), so the
// two have to be changed together.
TABVELA_EKRAN("ayarlar/menu-duzen/[id]", tabvela::screens::ayarlar::MenuDuzenEkrani);
