// "/ayarlar/gider-tipleri": the business's own expense items under the fixed
// groups. The backend keeps names unique within a group and the groups'
// anchor items out of reach.
#include <map>

#include "app/base/metin.h"
#include "app/base/uuid.h"
#include "app/data/kanca/isletme.h"
#include "app/data/kasa/gider_yazmalari.h"
#include "app/data/kasa/okumalar.h"
#include "app/data/yetki/yetki_kancalari.h"
#include "app/screens/baslangic/oturum.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/istek_kimligi.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kit/sayfa_basligi.h"
#include "app/ui/kit/stil.h"
#include "app/ui/onay.h"

namespace tabvela::screens::gider {
namespace {

using namespace ui;
using kit::Stil;
namespace kasa = data::kasa;

// True when the code is set, not empty and has no ":". A row with no code, an empty code or a code
// such as "x:y" gives false, so it stays in the list; "x" alone is filtered out.
bool capa(const std::optional<std::string>& kod) { return kod && !kod->empty() && kod->find(':') == std::string::npos; }

// Draws the whole screen anew from the two reads and the local state: items are sorted into their
// groups, then each group becomes a box with its rows and, when open, an add line. The handlers
// write through the kasa functions and report failures with uyar. Every hook is called before the
// early returns below, so each render makes the same hook calls in the same order; keep new hooks
// above them.
Node GiderTipleriEkrani(Ctx& c) {
  const std::string isletme = data::useIsletmeId(c);
  const auto personel = baslangic::useAktifPersonel(c).personelUserId;
  const auto izin = data::yetki::usePermissions(c, personel);
  const auto bo = data::yetki::useBoPermissions(c, personel);
  const auto gruplar = kasa::useGiderGruplari(c);
  const auto tipler = kasa::useGiderTipleri(c);
  // Holds one group id, so opening a group closes the one open before; empty means all are closed.
  auto acik = c.useState(std::string());      // the open group
  auto yeni = c.useState(std::string());      // the new item's name
  auto duzenlenen = c.useState(std::string());  // the item being renamed
  auto yeniAd = c.useState(std::string());
  auto calisiyor = c.useState(false);
  const auto kimlik = useIstekKimligi(c);

  // Both permission reads must be in before they are judged, or the refusal could show for a user
  // who does have the right.
  if (!izin.hazir || !bo.hazir) return bilesen(kit::Yukleniyor);
  // Either right is enough: the refusal needs both to be missing.
  if (!izin.can("gider_yonet") && !bo.canBo("ayar"))
    return bilesen(kit::YetkiYok, kit::YetkiYokProps{.mesaj = "Gider tiplerini yönetme yetkiniz yok."});

  // The pointers lead into tipler.data and are good for this render only. Handlers can run later,
  // so they capture copied strings and never these pointers.
  std::map<std::string, std::vector<const data::Satir*>> kalemler;
  // An item without a group id lands under the empty key, and each group keeps its items in the
  // order they were read.
  for (const auto& t : tipler.data)
    if (!capa(t.metin("sistem_kod"))) kalemler[t.metin("grup_id").value_or("")].push_back(&t);

  Node liste = div(cls("gider-tipleri"), style(Stil().ek("display", "grid").ek("gap", 8)));
  for (const auto& g : gruplar.data) {
    const std::string gid = g.metin("id").value_or("");
    // For a group with no items, operator[] adds an empty list, so the group still shows with "0
    // kalem". The reference stays valid while later groups are added, since std::map does not move
    // its entries.
    const auto& k = kalemler[gid];
    const bool acilmis = *acik == gid;
    Node bolum = div(cls("gider-grubu"),
                     style(Stil().ek("border", "1px solid var(--t-kenar)").ek("border-radius", 10).ek("background", "var(--t-yuzey)")
                               .ek("padding", "0 12px")),
                     button(type("button"), attr("aria-expanded", acilmis ? "true" : "false"),
                            style(Stil().ek("display", "flex").ek("justify-content", "space-between").ek("width", "100%")
                                      .ek("gap", 8).ek("padding", "12px 0").ek("background", "none").ek("border", 0)
                                      .ek("font", "inherit").ek("color", "var(--t-metin)").ek("cursor", "pointer")),
                            onClick([acik, gid, acilmis, yeni] {
                              // A tap on the open group closes it, a tap on another one switches
                              // to it. The half-typed new name is cleared either way, so it can't
                              // end up in a different group.
                              acik.set(acilmis ? "" : gid);
                              yeni.set("");
                            }),
                            span(style(Stil().ek("font-weight", "700")), g.metin("ad").value_or("")),
                            span(style(Stil().ek("color", "var(--t-metinAcik)")), std::to_string(k.size()) + " kalem")));
    // Rows and handlers are built for the open group only; a closed one shows just its name and
    // count.
    if (acilmis) {
      Node ic = div(style(Stil().ek("display", "grid").ek("gap", 6).ek("padding-bottom", 12)));
      for (const auto* t : k) {
        const std::string id = t->metin("id").value_or(""), ad = t->metin("ad").value_or("");
        // The item being renamed gets an input with save and cancel in place of its usual row, and
        // the continue below skips that row.
        if (*duzenlenen == id) {
          // Shared by the Enter key and the save button. The name is trimmed first, and a blank
          // one returns without a write, leaving the input open.
          const auto kaydet = [id, yeniAd, duzenlenen]() -> Soz<> {
            const std::string a(base::kirp(*yeniAd));
            if (a.empty()) co_return;
            try {
              auto s = kasa::updateGiderTipi(id, a);
              co_await s;
              // Reached only when the write succeeded. After an exception the input stays open
              // with the typed text, so the user can try again.
              duzenlenen.set("");
            } catch (const std::exception& e) {
              uyar("Kalem güncellenemedi", e.what());
            }
          };
          ic.cocukEkle(div(style(Stil().ek("display", "flex").ek("gap", 6).ek("align-items", "center").ek("flex-wrap", "wrap")),
                           div(style(Stil().ek("flex", "1 1 200px")),
                               bilesen(kit::Input, kit::InputProps{.deger = *yeniAd,
                                                                   .onDegisim = [yeniAd](const std::string& s) { yeniAd.set(s); },
                                                                   .autoFocus = true,
                                                                   .erisimEtiketi = "Kalem adı",
                                                                   .onGonder = kaydet})),
                           bilesen(kit::Buton, kit::ButonProps{.etiket = "Kaydet", .onPress = kaydet, .kucuk = true}),
                           bilesen(kit::Buton, kit::ButonProps{.etiket = "Vazgeç", .onPress = [duzenlenen] { duzenlenen.set(""); },
                                                               .tur = kit::ButonTur::sessiz, .kucuk = true}))
                           .anahtar(id));
          continue;
        }
        // Nothing is written until the user confirms; declining ends the coroutine here. The name
        // is captured for the question, the id for the write.
        const auto sil = [id, ad]() -> Soz<> {
          auto soz = onayla("Kalemi kaldır", "\"" + ad + "\" kalemi listeden kaldırılsın mı? Geçmiş giderler etkilenmez.", "Sil");
          if (!co_await soz) co_return;
          try {
            auto s = kasa::softDeleteGiderTipi(id);
            co_await s;
          } catch (const std::exception& e) {
            uyar("Kalem silinemedi", e.what());
          }
        };
        ic.cocukEkle(div(cls("gider-kalemi"),
                         style(Stil().ek("display", "flex").ek("gap", 6).ek("align-items", "center").ek("padding", "4px 0")
                                   .ek("border-top", "1px solid var(--t-kenar)")),
                         span(style(Stil().ek("flex", "1 1 auto").ek("min-width", 0).ek("overflow-wrap", "anywhere")), ad),
                         bilesen(kit::Buton, kit::ButonProps{.etiket = "Düzenle",
                                                             .onPress = [duzenlenen, yeniAd, id, ad] {
                                                               // The id opens the input and the name below fills
                                                               // it, so both must be set together; otherwise the
                                                               // input would show text left from an earlier rename.
                                                               // Only one id is held, so a second edit replaces the
                                                               // first.
                                                               duzenlenen.set(id);
                                                               yeniAd.set(ad);
                                                             },
                                                             .tur = kit::ButonTur::ikincil, .kucuk = true}),
                         bilesen(kit::Buton, kit::ButonProps{.etiket = "Sil", .onPress = sil, .tur = kit::ButonTur::tehlike,
                                                             .kucuk = true}))
                         .anahtar(id));
      }
      // The names are copied out of the rows because ekle keeps them for its duplicate check after
      // this render is over.
      std::vector<std::string> adlar;
      for (const auto* t : k) adlar.push_back(t->metin("ad").value_or(""));
      // The count of listed items goes along as the new item's position: with three items it is 3.
      // Items filtered out by capa are not counted.
      const int64_t sira = static_cast<int64_t>(k.size());
      // Adds an item to this group: trims, refuses blanks and duplicates, then writes while
      // calisiyor is set.
      const auto ekle = [isletme, gid, yeni, adlar, sira, calisiyor, kimlik]() -> Soz<> {
        const std::string a(base::kirp(*yeni));
        // The busy flag stops a second submit while the first is under way; Enter in the input
        // calls ekle directly, so the button's busy state alone would not be enough.
        if (a.empty() || *calisiyor) co_return;
        // Both sides are trimmed and lower-cased by trKucuk, so a name that differs only in case
        // or outer spaces counts as taken. This sees just the names loaded for this render.
        for (const auto& x : adlar)
          if (base::trKucuk(base::kirp(x)) == base::trKucuk(a)) {
            uyar("Aynı adlı kalem var", "\"" + a + "\" bu grupta zaten tanımlı.");
            co_return;
          }
        calisiyor.set(true);
        try {
          // The request id is renewed only after success, so a retry after a failed attempt goes
          // out under the same id.
          auto s = kasa::addGiderTipi(kimlik.id("tip"), isletme, gid, a, sira);
          co_await s;
          kimlik.yenile("tip");
          yeni.set("");
        } catch (const std::exception& e) {
          uyar("Kalem eklenemedi", e.what());
        }
        // Runs after success and after a caught error alike; if it stayed set, every later submit
        // would return at the check above.
        calisiyor.set(false);
      };
      ic.cocukEkle(div(style(Stil().ek("display", "flex").ek("gap", 6).ek("align-items", "center").ek("flex-wrap", "wrap")
                                 .ek("padding-top", 6)),
                       div(style(Stil().ek("flex", "1 1 200px")),
                           bilesen(kit::Input, kit::InputProps{.deger = *yeni,
                                                               .onDegisim = [yeni](const std::string& s) { yeni.set(s); },
                                                               .placeholder = "Yeni kalem (ör. Elektrik Faturası)",
                                                               .ad = "yeni-kalem",
                                                               .onGonder = ekle})),
                       bilesen(kit::Buton, kit::ButonProps{.etiket = "Ekle", .onPress = ekle, .kucuk = true, .busy = *calisiyor})));
      bolum.cocukEkle(std::move(ic));
    }
    liste.cocukEkle(std::move(bolum).anahtar(gid));
  }
  return div(cls("gider-tipleri-ekrani"), attr("data-ekran", "gider-tipleri"),
             style(Stil().ek("display", "grid").ek("gap", 14).ek("padding", 16).ek("max-width", 760).ek("color", "var(--t-metin)")
                       .ek("min-width", 0)),
             bilesen(kit::SayfaBasligi,
                     kit::SayfaBasligiProps{.baslik = "Gider Tipleri",
                                            .alt = "Gruplar sabittir; her grubun altına kendi kalemlerini ekle (ör. Fatura → "
                                                   "Elektrik Faturası).",
                                            .ikon = "GiderIkon"}),
             std::move(liste));
}

}  // namespace
}  // namespace tabvela::screens::gider

// Stands outside the namespaces, so the screen function is given by its full name.
TABVELA_EKRAN("ayarlar/gider-tipleri", tabvela::screens::gider::GiderTipleriEkrani);
