/*
 * Draws the amount keypad and its display, and works out what each key does to the value text. A
 * key press runs tusUygula, stores the result in a ref and hands it to onDegis; the keypad shows
 * nothing itself and relies on the parent to pass the new value back as deger. Two refs, the keys'
 * last result and the latest value given, let a press tell typed text from text set elsewhere. The
 * measured width is state, so a new measurement can switch the layout.
 */
#include "app/ui/kit/tus_takimi.h"

#include "app/ui/kit/stil.h"
#include "app/ui/tema/tema.h"

namespace tabvela::ui::kit {

using namespace tema;

namespace {

constexpr const char* SIL = "⌫";
constexpr const char* TEMIZLE = "Temizle";
constexpr double GENIS_ESIK = 440;

// deger has no value until a key is pressed, which differs from an empty text left by deleting or
// clearing.
struct Yazim {
  std::optional<std::string> deger;
  std::string gosterilen;
};

// Drops the last UTF-8 character.
std::string sonuSil(std::string_view s) {
  std::size_t n = s.size();
  if (!n) return {};
  // Starts at the last byte and steps back over UTF-8 continuation bytes (10xxxxxx) to the lead
  // byte, so "a€", four bytes long, becomes "a" and not a broken character.
  --n;
  while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  return std::string(s.substr(0, n));
}

}  // namespace

std::string tusUygula(std::string_view deger, std::string_view tus, bool oneri) {
  if (tus == SIL) return sonuSil(deger);
  if (tus == TEMIZLE) return {};
  const bool rakam = tus.size() == 1 && tus[0] >= '0' && tus[0] <= '9';
  // Any other key text leaves the value as it was.
  if (!rakam && tus != ",") return std::string(deger);
  if (tus == "," && deger.find(',') != std::string_view::npos) return std::string(deger);
  // "0" then "5" gives "5", and "0" then "," gives ","; a proposed "805" then "," falls through to
  // the append and gives "805,".
  if (deger == "0" || (oneri && tus != ",")) return std::string(tus);
  return std::string(deger) + std::string(tus);
}

Node TutarTusTakimi(Ctx& c, const TutarTusTakimiProps& p) {
  const Renkler& r = useRenkler(c);
  // 0 until the first measurement, so the first render uses the narrow layout.
  auto genislik = c.useState(0.0);
  const bool genis = *genislik >= GENIS_ESIK;
  const int sagKolon = genis ? 120 : 88;

  auto tusStili = [&](std::string_view yazi, const YaziStili& y) {
    return Stil()
        .ek("min-height", 52)
        .ek("border-radius", Yaricap.md)
        .ek("border", kenarlik(r.kenar))
        .ek("background", r.yuzey)
        .ek("color", yazi)
        .ek("font-family", "inherit")
        .yazi(y);
  };
  auto f = p.onDegis;
  // What the keys last made and the value shown when they made it. A key
  // pressed on a render that does not show that yet (a quick second press)
  // goes on from it; a value that came from elsewhere (the proposal, a
  // quick amount) is typed over afresh, and with `oneri` replaced.
  auto& yazim = c.useRef<Yazim>();
  auto& gelen = c.useRef<std::string>();
  // Refreshed on each render, so a handler made by an earlier render still reads the latest value.
  gelen.current = p.deger;
  auto* yp = &yazim.current;
  const std::string* gp = &gelen.current;
  const bool oneri = p.oneri;
  auto tus = [&](std::string t, std::string aria = {}) {
    Node b = button(cls("kit-tus"), type("button"), style(tusStili(r.metin, {22, 700})), aria.empty() ? Ozellik{} : ariaLabel(aria),
                    t);
    if (f)
      b.isleyiciEkle("click", [f, t, oneri, yp, gp](const Olay&) {
        // With "12" shown, key 3 stores "123" along with the shown "12". If key 4 comes before the
        // new value is rendered, "12" still matches the stored one, so the result is "1234" and
        // not "124".
        const bool kendi = yp->deger && (*gp == *yp->deger || *gp == yp->gosterilen);
        *yp = {tusUygula(kendi ? *yp->deger : *gp, t, oneri && !kendi), *gp};
        f(*yp->deger);
      });
    return b;
  };

  // Digits: 7 8 9 / 4 5 6 / 1 2 3 / (empty) 0 ,
  Node rakamlar = div(cls("kit-tus-rakamlar"),
                      style(Stil().ek("flex", "1").ek("display", "grid").ek("grid-template-columns", "repeat(3,1fr)").ek("gap", Bosluk.sm)));
  for (const char* t : {"7", "8", "9", "4", "5", "6", "1", "2", "3"}) rakamlar.cocukEkle(tus(t));
  // Fills the cell left of 0, which puts 0 in the middle column.
  rakamlar.cocukEkle(div());
  rakamlar.cocukEkle(tus("0"));
  rakamlar.cocukEkle(tus(","));

  Node sag = div(cls("kit-tus-sag"), style(Stil().ek("width", sagKolon).ek("display", "flex").ek("flex-direction", "column").ek("gap", Bosluk.sm)),
                 tus(SIL, "Sil"));
  if (p.sagAksiyon) {
    const TusAksiyonu& a = *p.sagAksiyon;
    Node b = button(cls("kit-tus kit-tus-aksiyon"), type("button"), bayrak("disabled", a.pasif),
                    style(Stil()
                              .ek("flex", "1")
                              .ek("min-height", 52 * 2 + Bosluk.sm)
                              .ek("border", "none")
                              .ek("border-radius", Yaricap.md)
                              .ek("background", r.aksanEylem)
                              .ek("color", r.aksanMetin)
                              .ek("font-family", "inherit")
                              .ekIf(a.pasif, "opacity", "0.45")
                              .yazi(Yazi.onemli)),
                    a.etiket);
    // A passive action is not only disabled and faded; it gets no click handler at all.
    if (a.onPress && !a.pasif) b.isleyiciEkle("click", a.onPress.fn());
    sag.cocukEkle(std::move(b));
  }

  // Quick amounts and "Temizle".
  Node hizli = bos();
  // "Temizle" belongs to this block, so a keypad without quick amounts has no clear key either.
  if (!p.hizli.empty()) {
    hizli = div(cls("kit-tus-hizli"),
                style(genis ? Stil().ek("width", 120).ek("display", "grid").ek("grid-template-columns", "56px 56px").ek("gap", Bosluk.sm).ek(
                                  "align-content", "start")
                            : Stil().ek("display", "flex").ek("gap", Bosluk.sm)));
    auto hf = p.onHizli;
    for (long long n : p.hizli) {
      const std::string sayi = std::to_string(n);
      Node b = button(cls("kit-tus kit-tus-hizli-tus"), type("button"), ariaLabel(sayi + " lira"),
                      style(tusStili(r.metin, Yazi.onemli).ekIf(!genis, "flex", "1")), sayi);
      // yazim is left untouched here, so the next key treats the amount as set from elsewhere
      // unless it equals the stored text.
      b.isleyiciEkle("click", [hf, f, n, sayi](const Olay&) {
        if (hf) hf(n);
        else if (f) f(sayi);
      });
      hizli.cocukEkle(std::move(b));
    }
    Node tem = button(cls("kit-tus kit-tus-temizle"), type("button"),
                      style(tusStili(r.kirmiziYazi, Yazi.onemli).ekIf(!genis, "flex", "1.5").ekIf(genis, "grid-column", "1 / -1")),
                      TEMIZLE);
    // Clearing is stored like a key press: a digit pressed while the old amount is still shown
    // starts from the empty text instead of adding to that amount.
    if (f)
      tem.isleyiciEkle("click", [f, yp, gp](const Olay&) {
        *yp = {std::string(), *gp};
        f("");
      });
    hizli.cocukEkle(std::move(tem));
  }

  Node tuslar = div(cls("kit-tus-govde"), style(Stil().ek("display", "flex").ek("gap", Bosluk.sm)), std::move(rakamlar), std::move(sag));
  Node kok = genis ? div(cls("kit-tus-takimi genis"), style(Stil().ek("display", "flex").ek("gap", Bosluk.sm)), std::move(hizli),
                         div(style(Stil().ek("flex", "1")), std::move(tuslar)))
                   : div(cls("kit-tus-takimi"), style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", Bosluk.sm)),
                         std::move(hizli), std::move(tuslar));
  // Attached to whichever root was built, so the keypad goes on following its width after a switch
  // of layout.
  kok.isleyiciEkle("olcu", [genislik](const Olay& o) { genislik.set(o.genislik); });
  return kok;
}

// The row is packed to the right with the caret as last child, so the caret follows the text;
// without focus, bos() takes its place.
Node TutarGosterge(Ctx& c, const TutarGostergeProps& p) {
  const Renkler& r = useRenkler(c);
  return div(cls("kit-tutar-gosterge"),
             style(Stil()
                       .ek("min-height", 56)
                       .ek("display", "flex")
                       .ek("align-items", "center")
                       .ek("justify-content", "flex-end")
                       .ek("gap", 2)
                       .ek("padding", "0 16px")
                       .ek("box-sizing", "border-box")
                       .ek("border-radius", Yaricap.md)
                       .ek("background", r.yuzey2)
                       .ek("color", r.metin)
                       .yazi(Yazi.tutar)),
             span(cls("kit-tek-satir"), p.metin),
             p.odakli ? span(cls("kit-imlec"), style(Stil().ek("width", 2).ek("height", 26).ek("background", r.aksan))) : bos());
}

}  // namespace tabvela::ui::kit
