/*
 * Turns a chosen preset, single day or custom pair of days into a time window, and draws the
 * controls for choosing it. useAralikSecimi holds the selection and hands out an AralikSecimi with
 * the current values, the option list and the callbacks; AralikSecici renders from that object
 * alone. Choosing the custom entry only opens AralikModal, which keeps a draft of its own and
 * changes the selection through uygulaOzel when applied.
 */
#include "app/ui/secici/aralik.h"

#include "app/ui/kit/buton.h"
#include "app/ui/kkit/stil.h"
#include "app/ui/secici/takvim.h"
#include "app/ui/tema/tema.h"

namespace tabvela::ui::secici {

using base::GUN_MS;
using base::ZamanMs;

base::Aralik aralikHesapla(const std::string& key, ZamanMs n, ZamanMs gun, const std::optional<OzelAralik>& ozel) {
  if (key == "gun") return base::gunAraligi(gun);
  if (key == "dun") return base::gunlerAraligi(n - GUN_MS, 1, "Dün");
  // Today counts as one of the days, so seven days start six back: on 14 December the window
  // begins with 8 December. The 30-day preset goes back 29 for the same reason.
  if (key == "son7") return base::gunlerAraligi(n - 6 * GUN_MS, 7, "Son 7 gün");
  if (key == "son30") return base::gunlerAraligi(n - 29 * GUN_MS, 30, "Son 30 gün");
  if (key == "hafta") return base::buHaftaAraligi(n);
  if (key == "ay") return base::buAyAraligi(n);
  if (key == "gecenAy") return base::gecenAyAraligi(n);
  if (key == "son12ay") return base::aylarAraligi(12, "Son 12 ay", n);
  if (key == "ozel" && ozel) return base::ozelAralik(ozel->bas, ozel->bit);
  base::Aralik a = base::gunAraligi(n);
  // Replaces the label that gunAraligi gave the day, so today reads the same here as in the option
  // list.
  a.etiket = "Bugün";
  return a;
}

AralikSecimi useAralikSecimi(Ctx& c, const AralikSecimiSecenekleri& s) {
  // A starting custom range wins over the other options. Day mode turns only the "bugun" default
  // into "gun", because the list then offers "gun" in its place; a default such as "ay" stays as
  // given.
  auto key = c.useState<std::string>([&] {
    if (s.baslangicOzel) return std::string("ozel");
    if (s.gunModu && s.varsayilan == "bugun") return std::string("gun");
    return s.varsayilan;
  });
  auto ozel = c.useState<std::optional<OzelAralik>>(s.baslangicOzel);
  auto gun = c.useState<ZamanMs>([] { return base::gunBasi(base::simdi()); });
  auto ozelAcik = c.useState(false);

  const std::string k = *key;
  const auto& aralik = c.useMemo([&] { return aralikHesapla(k, base::simdi(), *gun, *ozel); }, k, *ozel, *gun);

  AralikSecimi a;
  a.aralikKey = k;
  a.aralik = aralik;
  a.gun = *gun;
  // Rounded to the start of the day, so two instants of one day store the same value. The key is
  // left alone: the day shapes the window only while "gun" is selected.
  a.setGun = [gun](ZamanMs g) { gun.set(base::gunBasi(g)); };
  a.ozelAcik = *ozelAcik;
  a.setOzelAcik = [ozelAcik](bool v) { ozelAcik.set(v); };
  a.ozel = *ozel;
  a.secenekler.push_back(s.gunModu ? SeciciSecenek{"gun", "Seçili gün"} : SeciciSecenek{"bugun", "Bugün"});
  for (auto [id, ad] : {std::pair{"dun", "Dün"}, {"son7", "Son 7 gün"}, {"son30", "Son 30 gün"}, {"hafta", "Bu hafta"},
                        {"ay", "Bu ay"}, {"gecenAy", "Geçen ay"}, {"son12ay", "Son 12 ay"}})
    a.secenekler.push_back({id, ad});
  // While a custom range is active its entry shows that range, as in "3 Ara – 12 Ara (değiştir)";
  // otherwise it is a prompt.
  a.secenekler.push_back(
      {"ozel", k == "ozel" && *ozel ? aralik.etiket + " (değiştir)" : std::string("Özel aralık…")});
  // Choosing "ozel" leaves the key as it was, so closing the dialog without applying keeps the
  // earlier preset and its window.
  a.onSec = [key, ozelAcik](const std::string& id) {
    if (id == "ozel") ozelAcik.set(true);
    else key.set(id);
  };
  a.uygulaOzel = [key, ozel, ozelAcik](ZamanMs bas, ZamanMs bit) {
    // min and max keep bas <= bit whichever order the caller passes the days in.
    ozel.set(OzelAralik{std::min(bas, bit), std::max(bas, bit)});
    key.set("ozel");
    ozelAcik.set(false);
  };
  const ZamanMs simdi = base::simdi();
  // Filled only when the selection is one calendar day. A custom range qualifies if both ends fall
  // on the same day; week, month and multi-day presets leave it empty.
  if (k == "gun") a.tekGun = *gun;
  else if (k == "bugun") a.tekGun = base::gunBasi(simdi);
  else if (k == "dun") a.tekGun = base::gunBasi(simdi - GUN_MS);
  else if (k == "ozel" && *ozel && base::ayniGun((*ozel)->bas, (*ozel)->bit)) a.tekGun = base::gunBasi((*ozel)->bas);
  return a;
}

Node AralikSecici(Ctx& c, const AralikSeciciProps& p) {
  (void)c;
  const AralikSecimi& k = p.kontrol;
  Node n = div(cls("aralik-secici"),
               bilesen(Secici, SeciciProps{.secenekler = k.secenekler,
                                           .secili = k.aralikKey,
                                           .onSec = k.onSec,
                                           .baslik = p.baslik,
                                           .pil = p.pil,
                                           .ikon = p.pil ? "TakvimIkon" : ""}));
  // The dialog exists only while it is open, so each opening seeds its draft from the range
  // applied last, or from nothing.
  if (k.ozelAcik) {
    auto kapat = k.setOzelAcik;
    n.cocukEkle(bilesen(AralikModal, AralikModalProps{.bas = k.ozel ? std::optional(k.ozel->bas) : std::nullopt,
                                                      .bit = k.ozel ? std::optional(k.ozel->bit) : std::nullopt,
                                                      .onUygula = k.uygulaOzel,
                                                      .onKapat = [kapat] { kapat(false); }}));
  }
  return n;
}

Node AralikModal(Ctx& c, const AralikModalProps& p) {
  const tema::Renkler& r = tema::useRenkler(c);
  auto bas = c.useState(p.bas);
  auto bit = c.useState(p.bit);
  // The next calendar tap sets the start, unless a start came without an end.
  auto bitAktif = c.useState(p.bas.has_value() && !p.bit.has_value());

  // Handles a tap on a calendar day. From an empty draft, 12 December becomes the start and the
  // end turns active; 3 December is then earlier than the start, so 12 moves to the end and 3
  // becomes the start. The end stays active, so a further tap adjusts it again.
  auto sec = [bas, bit, bitAktif](ZamanMs g) {
    if (!*bitAktif || !*bas) {
      bas.set(g);
      // An end earlier than the new start is dropped: with 3 to 12 December, a new start on the
      // 13th clears the end, while one on the 5th keeps it.
      if (*bit && *bit < g) bit.set(std::nullopt);
      bitAktif.set(true);
    } else if (g < **bas) {
      bit.set(*bas);
      bas.set(g);
    } else {
      bit.set(g);
    }
  };

  // Builds one of the two date fields. Clicking it changes no date; it only decides which end the
  // next calendar tap sets.
  auto alan = [&](const char* sinif, const std::string& etiket, const std::string& deger, bool aktif, bool bitAlani) {
    std::string st = "flex:1;text-align:left;padding:8px 12px;border-radius:8px;cursor:pointer;background:" +
                     std::string(aktif ? r.aksanZemin : r.yuzey2) + ";border:" + (aktif ? "2px" : "1px") + " solid " +
                     std::string(aktif ? r.aksan : r.kenar) + ";color:" + std::string(r.metin) + ";";
    return button(cls(sinif), clsIf("aktif", aktif), type("button"), style(st),
                  onClick([bitAktif, bitAlani] { bitAktif.set(bitAlani); }),
                  span(style("display:block;font-size:12px;font-weight:700;color:" + std::string(r.metinSoluk) + ";"),
                       etiket),
                  span(style("display:block;font-size:15px;"), deger));
  };
  const std::string basMetin = *bas ? base::kisaTarih(**bas) : "Gün seç";
  const std::string bitMetin = !*bas ? "—" : *bit ? base::kisaTarih(**bit) : "Gün seç";

  auto kapat = p.onKapat;
  auto uygula = p.onUygula;
  // Plain copies of this render's draft, so the apply button hands over the days that are on
  // screen.
  const std::optional<ZamanMs> b = *bas, e = *bit;
  return div(
      cls("aralik-modal"), attr("data-diyalog", ""), style("position:fixed;inset:0;z-index:310;display:flex;align-items:center;justify-content:center;"),
      onKeyDown([kapat](const Olay& o) {
        if (o.tus == "Escape" && kapat) kapat();
      }),
      div(cls("aralik-perde"), style("position:absolute;inset:0;background:rgba(0,0,0,0.45);"),
          onClick([kapat] { if (kapat) kapat(); })),
      div(cls("aralik-kart"), attr("role", "dialog"), attr("aria-modal", "true"), ariaLabel("Özel aralık"),
          style("position:relative;box-sizing:border-box;width:calc(100% - 32px);max-width:400px;padding:16px;"
                "border-radius:12px;background:" + std::string(r.yuzey) + ";color:" + std::string(r.metin) +
                ";box-shadow:" + std::string(tema::golge.modal) + ";"),
          div(style("display:flex;align-items:center;justify-content:space-between;margin-bottom:12px;"),
              h2(style("margin:0;font-size:18px;font-weight:700;"), "Özel aralık"),
              button(cls("aralik-kapat"), type("button"), ariaLabel("Kapat"),
                     style("border:0;background:transparent;cursor:pointer;padding:4px;"),
                     onClick([kapat] { if (kapat) kapat(); }), kkit::ikon("KapatIkon", r.metinSoluk))),
          div(style("display:flex;gap:8px;"), alan("aralik-bas", "Başlangıç", basMetin, !*bitAktif, false),
              alan("aralik-bit", "Bitiş", bitMetin, *bitAktif, true)),
          ui::p(cls("aralik-ipucu"), style("margin:10px 0;font-size:13px;color:" + std::string(r.metinSoluk) + ";"),
                *bitAktif ? "Takvimden bitiş gününü seç" : "Takvimden başlangıç gününü seç"),
          bilesen(Takvim, TakvimProps{.secili = b, .ikinci = e, .onSec = sec, .enCok = base::simdi()}),
          div(style("display:flex;gap:8px;justify-content:flex-end;margin-top:12px;"),
              bilesen(kit::Buton, kit::ButonProps{.etiket = "Vazgeç",
                                                  .onPress = [kapat] { if (kapat) kapat(); },
                                                  .tur = kit::ButonTur::ikincil}),
              bilesen(kit::Buton, kit::ButonProps{.etiket = "Uygula",
                                                  .onPress = [uygula, b, e] {
                                                    // With no end chosen, the start serves as both ends
                                                    // and the result is a single day.
                                                    if (b && uygula) uygula(*b, e.value_or(*b));
                                                  },
                                                  .disabled = !b}))));
}

}  // namespace tabvela::ui::secici
