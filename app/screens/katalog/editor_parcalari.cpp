/*
 * Builds the pieces the catalogue editors share, as functions that keep no state of their own:
 * current values come in as arguments and changes leave through callbacks. The list controls hand
 * back a complete new list instead of a single edit, so the caller has to store it and draw again
 * for the change to show. An editor first asks editorKapisi whether its form may be drawn, then
 * places its fields inside EditorCercevesi, which adds the title, actions, error strip and tabs.
 */
#include "app/screens/katalog/editor_parcalari.h"

#include <algorithm>

#include "app/base/hata_kuyusu.h"
#include "app/data/katalog/urun_kurallari.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kkit/form.h"
#include "app/ui/onay.h"
#include "app/ui/kit/stil.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::katalog {

using namespace ui;

// The list is the fallback when back() reports that it could not go back. It replaces the editor's
// entry instead of going on top of it, so the form is not left underneath.
void editordenCik(Yonlendirici& nav) {
  if (!nav.back()) nav.replace("/ayarlar/urun-listesi");
}

// A missing value and an empty one look the same to the caller; use s.metin directly where the
// difference matters.
std::string metinOr(const data::Satir& s, const char* k) { return s.metin(k).value_or(""); }

// The result points into `l`, so it must not outlive that list or a change to it. With a repeated
// id the first row wins, and no match gives nullptr.
const data::Satir* satirBul(const data::Satirlar& l, const std::string& id) {
  for (const auto& s : l)
    if (s.metin("id") == id) return &s;
  return nullptr;
}

// Records come first, then groups. A missing SKU is skipped but a repeated one stays in, so the
// result is a list and not a set.
std::vector<std::string> tumSkular(const std::vector<data::katalog::KatalogUrunu>& kayitlar, const data::Satirlar& gruplar) {
  std::vector<std::string> o;
  for (const auto& k : kayitlar)
    if (k.sku) o.push_back(*k.sku);
  for (const auto& s : gruplar)
    if (auto k = s.metin("sku")) o.push_back(*k);
  return o;
}

// The codes must stay in step with the chips in RenkSecici. An empty or unknown code gets the
// border colour, so a new chip without a branch here would look neutral.
std::string butonRengi(const tema::Renkler& r, const std::string& kod) {
  if (kod == "sari") return std::string(r.turSari);
  if (kod == "mavi") return std::string(r.turMavi);
  if (kod == "yesil") return std::string(r.yesil);
  return std::string(r.kenar);
}

// "Nötr" is a real choice that reports the empty string. A stored code outside the table leaves
// all four chips inactive until one is pressed.
Node RenkSecici(const std::string& secili, ui::Islev<void(const std::string&)> onSec) {
  static const std::pair<const char*, const char*> RENKLER[] = {{"", "Nötr"}, {"mavi", "Mavi"}, {"yesil", "Yeşil"}, {"sari", "Sarı"}};
  Node o = div(style(kit::Stil().ek("display", "flex").ek("gap", 8).ek("flex-wrap", "wrap")));
  for (const auto& [kod, ad] : RENKLER) {
    // The press handler runs after this loop has ended, so it captures a string of its own.
    const std::string k = kod;
    o.cocukEkle(bilesen(kit::Cip, kit::CipProps{.etiket = ad, .aktif = secili == k, .onPress = [onSec, k] { onSec(k); }}));
  }
  return o;
}

// Each handler holds the list as it was at this render and reports an edited copy. With {"111",
// "222"}, typing "333" in the second row reports {"111", "333"}, and "Sil" on the first row
// reports {"222"}. Nothing here trims, checks or deduplicates the codes; that is left to the
// caller.
Node BarkodListesi(const std::vector<std::string>& barkodlar, ui::Islev<void(std::vector<std::string>)> onDegis) {
  Node liste = div(style(kit::Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 8)));
  for (size_t i = 0; i < barkodlar.size(); ++i)
    liste.cocukEkle(div(style(kit::Stil().ek("display", "flex").ek("gap", 8).ek("align-items", "center")),
                        div(style(kit::Stil().ek("flex", "1")),
                            bilesen(kit::Input, kit::InputProps{.deger = barkodlar[i],
                                                                .onDegisim = [barkodlar, onDegis, i](const std::string& v) {
                                                                  // The captured list is const inside the handler, so
                                                                  // the edit needs a copy. The index belongs to that
                                                                  // same captured list and stays in range even if the
                                                                  // caller's list has become shorter since.
                                                                  auto l = barkodlar;
                                                                  l[i] = v;
                                                                  onDegis(std::move(l));
                                                                },
                                                                .ad = "barkod",
                                                                .erisimEtiketi = "Barkod"})),
                        bilesen(kit::Buton, kit::ButonProps{.etiket = "Sil",
                                                            .onPress = [barkodlar, onDegis, i] {
                                                              auto l = barkodlar;
                                                              l.erase(l.begin() + static_cast<long>(i));
                                                              onDegis(std::move(l));
                                                            },
                                                            .tur = kit::ButonTur::sessiz, .kucuk = true})));
  liste.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = barkodlar.empty() ? "+ Barkod ekle" : "+ Başka barkod ekle",
                                                      .onPress = [barkodlar, onDegis] {
                                                        auto l = barkodlar;
                                                        // The new row is an empty string in the reported
                                                        // list, so a caller can receive empty codes if the
                                                        // user adds a row and leaves it blank.
                                                        l.push_back("");
                                                        onDegis(std::move(l));
                                                      },
                                                      .tur = kit::ButonTur::ikincil, .kucuk = true}));
  return liste;
}

// Works out at render time, for each chip, the list a tap on it would report. With A and B
// selected, the chip of A carries {B} and the chip of C carries {A, B, C}. Additions go to the
// end, so the order is that of tapping and not of the table, and selected codes the table does not
// know are kept.
Node AlerjenSecici(const std::vector<std::string>& secili, ui::Islev<void(std::vector<std::string>)> onDegis) {
  Node o = div(style(kit::Stil().ek("display", "flex").ek("gap", 8).ek("flex-wrap", "wrap")));
  for (const auto& al : data::katalog::ALERJENLER) {
    const std::string kod = al.kod;
    std::vector<std::string> sonra = secili;
    const auto it = std::find(sonra.begin(), sonra.end(), kod);
    // Must be read before the edit below, because erasing or appending can invalidate the
    // iterator.
    const bool var = it != sonra.end();
    if (var) sonra.erase(it);
    else sonra.push_back(kod);
    o.cocukEkle(bilesen(kit::Cip, kit::CipProps{.etiket = al.ad, .aktif = var, .onPress = [onDegis, sonra] { onDegis(sonra); },
                                                .coklu = true}));
  }
  return o;
}

// The order of the checks matters. Until the permissions are loaded `yetkili` says nothing, and
// testing it first could show the refusal to a permitted member. The record comes last, so a
// member without the right sees the refusal and not a loading text.
std::optional<Node> editorKapisi(const tema::Renkler& r, const EditorKapisiProps& p) {
  if (!p.yetkiHazir) return bilesen(kit::Yukleniyor);
  if (!p.yetkili) return bilesen(kit::YetkiYok, kit::YetkiYokProps{.mesaj = p.yetkiMesaji});
  if (p.hazir) return std::nullopt;
  return main_(attr("data-ekran", p.ekran), style(kit::Stil().ek("padding", 16).ek("color", r.metin)), ui::p(p.yukleniyor));
}

// A non-empty `hata` does two things: it is passed to the surrounding field as its message and it
// turns on the input's error frame. An empty one means the value has no error to show.
Node MetinAlani(const MetinAlaniProps& p) {
  return bilesen(kkit::KAlan, kkit::KAlanProps{.etiket = p.etiket, .ipucu = p.ipucu, .hata = p.hata,
                                               .cocuk = bilesen(kit::Input, kit::InputProps{.deger = p.deger,
                                                                                            .onDegisim = p.onDegis,
                                                                                            .placeholder = p.ornek,
                                                                                            .ad = p.ad,
                                                                                            .enUzun = p.enUzun,
                                                                                            .hataliCerceve = !p.hata.empty()})});
}

Node ArsivDugmesi(const ArsivDugmesiProps& p) {
  auto bas = [p]() -> Soz<> {
    // A copy in the frame: the handler may be replaced by a render while this waits.
    const ArsivDugmesiProps q = p;
    // Declining ends the coroutine before `degistir` is called, so nothing changes.
    if (q.aktif) {
      auto o = onayla(q.soru, q.metin, "Arşivle");
      if (!co_await o) co_return;
    }
    try {
      // The argument is the state to reach, not the present one: an active record passes false.
      // The call sits inside the try as well as the await, so an error thrown before the first
      // suspension is also reported.
      auto s = q.degistir(!q.aktif);
      co_await s;
    } catch (...) {
      uyar("Hata", q.hataMetni.empty() ? base::hataMetni(std::current_exception()) : q.hataMetni);
    }
  };
  // The label and the press read the same props, so the button does what it says even if the
  // record changes before the next render.
  return bilesen(kit::Buton, kit::ButonProps{.etiket = p.aktif ? "Arşivle" : "Aktife al", .onPress = bas,
                                             .tur = kit::ButonTur::ikincil});
}

// The warning form differs in colour alone. Breaking anywhere keeps a long word without spaces
// from widening the page.
Node Ipucu(const tema::Renkler& r, const std::string& m, bool uyari) {
  return p(style(kit::Stil().ek("margin", 0).ek("font-size", 13).ek("color", uyari ? r.kirmiziYazi : r.metinSoluk)
                     .ek("overflow-wrap", "anywhere")),
           m);
}

// Empty parts take no room: without `hata` there is no strip and without `sekmeler` no tab bar.
// "Vazgeç" is tied to `onKaydet`, so a screen that sets `onVazgec` alone gets neither button.
// `pencere` stays outside the body's column, so the column's gap does not apply to it.
Node EditorCercevesi(Ctx& c, const EditorCercevesiProps& p) {
  const auto& r = tema::useRenkler(c);
  // The zero minimum width on the title group lets it shrink below its content, so a long title
  // wraps inside the row instead of pushing it wider.
  return main_(
      cls("katalog-editor"), attr("data-ekran", p.ekran),
      style(kit::Stil().ek("padding", 16).ek("color", r.metin).ek("background", r.zemin).ek("box-sizing", "border-box")
                .ek("max-width", "100%").ek("overflow-x", "hidden")),
      div(style(kit::Stil().ek("display", "flex").ek("justify-content", "space-between").ek("gap", 12).ek("flex-wrap", "wrap")
                    .ek("align-items", "center").ek("margin-bottom", 12)),
          div(style(kit::Stil().ek("display", "flex").ek("gap", 8).ek("align-items", "center").ek("flex-wrap", "wrap")
                        .ek("min-width", "0")),
              h1(style(kit::Stil().ek("font-size", 22).ek("margin", 0).ek("overflow-wrap", "anywhere")), p.baslik),
              p.rozetler),
          div(cls("katalog-editor-ayak"),
              style(kit::Stil().ek("display", "flex").ek("gap", 8).ek("flex-wrap", "wrap").ek("align-items", "center")),
              p.eylemler,
              p.onKaydet ? parca(bilesen(kit::Buton, kit::ButonProps{.etiket = "Vazgeç", .onPress = p.onVazgec,
                                                                     .tur = kit::ButonTur::sessiz}),
                                 bilesen(kit::Buton, kit::ButonProps{.etiket = "Kaydet", .onPress = p.onKaydet,
                                                                     .busy = p.kaydediliyor}))
                         : bos())),
      p.hata.empty() ? bos()
                     : div(cls("katalog-editor-hata"), attr("role", "alert"),
                           style(kit::Stil().ek("background", r.kirmiziZemin).ek("color", r.kirmiziYazi)
                                     .ek("padding", "10px 12px").ek("border-radius", 8).ek("margin-bottom", 12)),
                           p.hata),
      p.sekmeler.empty() ? bos()
                         : bilesen(kkit::KSekmeler,
                                   kkit::KSekmelerProps{.sekmeler = p.sekmeler, .secili = p.sekme, .onSec = p.onSekme}),
      div(style(kit::Stil().ek("margin-top", 12).ek("display", "flex").ek("flex-direction", "column").ek("gap", 16)),
          p.govde),
      p.pencere);
}

}  // namespace tabvela::screens::katalog
