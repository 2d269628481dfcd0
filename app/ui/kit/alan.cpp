/*
 * Draws the form fields: a wrapper with label, hint and error, and the text and money inputs that
 * sit inside it. Alan puts its required and missing flags into a context around the child, and
 * Input and TutarInput read them there, so a caller sets them once. The form density picks the
 * boxed or the underlined look for wrapper and inputs alike. Money text is cleaned before the
 * caller hears of it. A field that turns missing asks a shared register for the focus anchor.
 */
#include "app/ui/kit/alan.h"

#include "app/base/para.h"
#include "app/ui/kok.h"
#include "app/ui/kit/form_kip.h"
#include "app/ui/kit/hata_odak.h"
#include "app/ui/kit/stil.h"
#include "app/ui/tema/tema.h"

namespace tabvela::ui::kit {

using namespace tema;

namespace {

// What a field learns from the Alan around it.
struct AlanBilgisi {
  bool zorunlu = false;
  bool eksik = false;
  bool operator==(const AlanBilgisi&) const = default;
};
// Outside an Alan both flags are false, so a bare Input is drawn as neither required nor missing.
const Baglam<AlanBilgisi> AlanBaglami{AlanBilgisi{}};

// Missing wins: with eksik set, a filled required field is still red. Unknown content counts as
// not filled and keeps the soft tone.
std::string_view etiketRengi(const Renkler& r, const AlanProps& p) {
  if (p.eksik) return r.kirmizi;
  if (p.zorunlu && p.dolu.value_or(false)) return r.yesilMetin;  // a text: the success text tone stays readable in both palettes
  return r.metinSoluk;
}

// The error is tested first, so a field both required and missing gets a red line. Green needs
// only zorunlu here, because the context does not carry dolu.
std::string_view cizgiRengi(const Renkler& r, bool hatali, bool zorunlu) {
  if (hatali) return r.kirmizi;
  if (zorunlu) return r.yesil;
  return r.metinSilik;
}

// The shared look of a text field; the input element itself gets its value
// and handlers from the caller.
Stil alanStili(const Renkler& r, FormKip kip, bool hatali, bool zorunlu, bool pasif) {
  Stil s;
  // With border-box the 2-wide error line stays inside the fixed height, so the field does not
  // grow when it turns red.
  s.ek("box-sizing", "border-box").ek("width", "100%").ek("font-family", "inherit").ek("color", r.metin).ek("outline", "none");
  s.degisken("kit-odak", r.aksan);
  if (kip == FormKip::yonetim) {
    s.ek("height", Kontrol.yonetimBoy)
        .ek("padding", "0 10px")
        .ek("border-radius", Yaricap.sm)
        .ek("background", pasif ? r.panel : r.yuzey)
        .ek("border", kenarlik(hatali ? r.kirmizi : r.kenarGuclu))
        .degisken("kit-halka", tint(r.aksan, 0.25))
        .yazi(KYazi.hucre);
  } else {
    s.ek("height", Kontrol.posBoy)
        .ek("padding", "0")
        .ek("background", "transparent")
        .ek("border", "none")
        .ek("border-radius", "0")
        .ek("border-bottom", kenarlik(cizgiRengi(r, hatali, zorunlu), hatali ? 2 : 1))
        .ek("font-size", 16);
  }
  return s;
}

const char* alanSinifi(FormKip kip) { return kip == FormKip::yonetim ? "kit-input kit-input-kutu" : "kit-input kit-input-cizgi"; }

}  // namespace

Node Alan(Ctx& c, const AlanProps& p) {
  const Renkler& r = useRenkler(c);
  const FormKip kip = useFormKip(c);
  // Called on every render, missing or not, because it has to notice the turn to missing.
  Node odak = useHataOdak(c, p.eksik);
  // At most one line goes under the field. A missing field whose hata is empty still shows its
  // ipucu. The props parameter p hides the paragraph element, hence ui::p.
  Node alti = bos();
  if (p.eksik && !p.hata.empty())
    alti = ui::p(cls("kit-alan-hata"), style(Stil().ek("margin", "4px 0 0").ek("color", r.kirmiziYazi).yazi(Yazi.yardimci)), p.hata);
  else if (!p.ipucu.empty())
    alti = ui::p(cls("kit-alan-ipucu"), style(Stil().ek("margin", "4px 0 0").ek("color", r.metinSoluk).yazi(Yazi.yardimci)), p.ipucu);
  Node ust = p.ustAciklama.empty()
                 ? bos()
                 : ui::p(style(Stil().ek("margin", "0 0 6px").ek("color", r.metinSoluk).yazi(Yazi.yardimci)), p.ustAciklama);
  // p.cocuk is already built when it arrives, so the flags reach the input inside it by context
  // and not as props.
  Node alan = saglayici(AlanBaglami, AlanBilgisi{.zorunlu = p.zorunlu, .eksik = p.eksik}, p.cocuk);
  Node yan = p.yanAksiyon.tur() == Node::Tur::Bos ? bos() : div(cls("kit-alan-yan"), p.yanAksiyon);

  if (kip == FormKip::yonetim) {
    // The anchor comes before the label in both densities, so bringing it into view shows the
    // label too.
    return div(cls("kit-alan yonetim"), style(Stil().ek("margin-bottom", Bosluk.lg)), std::move(odak),
               div(style(Stil().ek("display", "flex").ek("align-items", "center").ek("gap", Bosluk.sm).ek("margin-bottom", 6)),
                   label(cls("kit-alan-etiket"),
                         style(Stil().ek("flex", "1").ek("color", p.eksik ? r.kirmiziYazi : r.metinAcik).yazi(Yazi.yardimci)),
                         p.etiket),
                   p.zorunlu ? span(cls("kit-alan-zorunlu"), style(Stil().ek("color", r.metinSoluk).yazi(Yazi.ipucu)), "Zorunlu")
                             : bos(),
                   std::move(yan)),
               std::move(ust), std::move(alan), std::move(alti));
  }
  // Inside the field only while it is known to be empty; focus lifts it (app.css).
  const bool icte = p.dolu.has_value() && !*p.dolu;
  return div(cls("kit-alan pos"), bayrak("data-ic", icte), bayrak("data-eksik", p.eksik),
             style(Stil()
                       .ek("position", "relative")
                       .ek("padding-top", 18)
                       .ek("margin-bottom", Bosluk.md)
                       .degisken("kit-etiket", etiketRengi(r, p))
                       .degisken("kit-odak", r.aksan)
                       .degisken("kit-odak-yazi", r.aksanYazi)),
             std::move(odak),
             label(cls("kit-alan-etiket"), (p.zorunlu ? "* " : "") + p.etiket), std::move(yan), std::move(ust),
             std::move(alan), std::move(alti));
}

Node Input(Ctx& c, const InputProps& p) {
  const Renkler& r = useRenkler(c);
  const FormKip kip = useFormKip(c);
  const AlanBilgisi& alan = c.useContext(AlanBaglami);
  // hataliCerceve marks the error for an input that has no Alan around it, or whose Alan is not
  // missing.
  const bool hatali = p.hataliCerceve || alan.eksik;
  Node i = input(cls(alanSinifi(kip)), type(p.tip), value(p.deger), style(alanStili(r, kip, hatali, alan.zorunlu, p.pasif)),
                 bayrak("disabled", p.pasif), bayrak("autofocus", p.autoFocus));
  if (!p.placeholder.empty()) i.ozellikEkle("placeholder", p.placeholder);
  if (!p.ad.empty()) i.ozellikEkle("name", p.ad);
  if (!p.klavye.empty()) i.ozellikEkle("inputmode", p.klavye);
  // 0 must leave the attribute out: maxlength="0" would let nothing be typed.
  if (p.enUzun > 0) i.ozellikEkle("maxlength", std::to_string(p.enUzun));
  if (!p.erisimEtiketi.empty()) i.ozellikEkle("aria-label", p.erisimEtiketi);
  if (p.onDegisim) {
    // The handler runs after this render, so it holds its own copy of the callback and no
    // reference to p.
    auto f = p.onDegisim;
    i.isleyiciEkle("input", [f](const Olay& o) { f(o.deger); });
  }
  if (p.onGonder) {
    Eylem g = p.onGonder;
    i.isleyiciEkle("keydown", [g](const Olay& o) {
      if (o.tus == "Enter") g(o);
    });
  }
  return i;
}

// Goes through the text byte by byte, but matches "₺" as a whole, since it takes three bytes in
// UTF-8 and each of them alone would be refused. "₺ 1 250" skips the sign and both spaces and
// hands "1250" to paraMetni; "12a" stops at the "a" with nullopt. An empty text or a lone "₺" is
// not refused: it goes on as an empty string.
std::optional<std::string> tutarGirdisi(std::string_view yazilan) {
  std::string temiz;
  const std::string_view TL = "₺";
  for (std::size_t i = 0; i < yazilan.size();) {
    if (yazilan.substr(i, TL.size()) == TL) {
      i += TL.size();
      continue;
    }
    const char ch = yazilan[i++];
    if (ch == ' ') continue;
    if (!((ch >= '0' && ch <= '9') || ch == '.' || ch == ',')) return std::nullopt;
    temiz += ch;
  }
  return base::paraMetni(temiz);
}

Node TutarInput(Ctx& c, const TutarInputProps& p) {
  const Renkler& r = useRenkler(c);
  const FormKip kip = useFormKip(c);
  const AlanBilgisi& alan = c.useContext(AlanBaglami);
  // A refused keystroke changes nothing the caller holds; this counter still
  // makes a fresh render, so the page takes the character back out.
  auto ret = c.useState(0);
  // The text onBitir last ran for; emptied by each accepted keystroke.
  auto& bitti = c.useRef<std::optional<std::string>>();
  // The handlers run after this function has returned, so the ref must outlive the render and keep
  // its address.
  auto* bittip = &bitti;
  const bool hatali = p.hataliCerceve || alan.eksik;
  Stil s = alanStili(r, kip, hatali, alan.zorunlu, false);
  // Makes room for the "₺" laid over the right end. It has to follow alanStili, whose padding
  // shorthand would otherwise reset the right side.
  s.ek("padding-right", 28).ek("text-align", "right");
  // The counter goes into the markup as data-surum, because after a refused keystroke the value
  // alone is the same text as before.
  Node i = input(cls(alanSinifi(kip)), type("text"), attr("inputmode", "decimal"), value(p.deger), style(s),
                 attr("data-surum", std::to_string(*ret)), bayrak("autofocus", p.autoFocus));
  if (!p.placeholder.empty()) i.ozellikEkle("placeholder", p.placeholder);
  auto f = p.onDegisim;
  i.isleyiciEkle("input", [f, ret, bittip](const Olay& o) {
    auto t = tutarGirdisi(o.deger);
    if (!t) {
      ret.guncelle([](int v) { return v + 1; });
      return;
    }
    // New input opens the finish again: typing the same amount anew after Enter and leaving the
    // field runs onBitir a second time.
    bittip->current.reset();
    if (f) f(*t);
  });
  // Enter and leaving the field both finish; a change event that follows an
  // Enter on the same text finishes only once.
  Eylem bitir = p.onBitir;
  const std::string deger = p.deger;
  // Compares texts, not events: Enter on "7,25" stores it and runs bitir, and a change event with
  // "7,25" then returns early. An empty optional equals no string, not even "", so an empty field
  // can finish too. The text is stored before the call, so an event raised inside bitir with the
  // same text is stopped as well.
  auto bitirBir = [bitir, bittip](const std::string& d) {
    if (!bitir || bittip->current == d) return;
    bittip->current = d;
    bitir();
  };
  i.isleyiciEkle("keydown", [bitirBir, deger](const Olay& o) {
    if (o.tus == "Enter") bitirBir(deger);
  });
  i.isleyiciEkle("change", [bitirBir](const Olay& o) { bitirBir(o.deger); });
  return div(cls("kit-tutar-input"), style(Stil().ek("position", "relative")), std::move(i),
             span(cls("kit-birim"), attr("aria-hidden", "true"),
                  style(Stil()
                            .ek("position", "absolute")
                            .ek("right", 6)
                            .ek("top", "50%")
                            .ek("transform", "translateY(-50%)")
                            .ek("color", r.metinSoluk)
                            .ek("pointer-events", "none")
                            .yazi(Yazi.onemli)),
                  "₺"));
}

// Reacts to the turn to missing, not to the state. The field that gets the claim for this render
// number keeps its anchor until eksik is false again; a field that was refused may ask again only
// after it has been corrected, since onceki is true by then. Without a register in the context
// there is no anchor.
Node useHataOdak(Ctx& c, bool eksik) {
  const auto& kayit = c.useContext(HataOdakBaglami);
  auto& onceki = c.useRef<bool>(false);
  auto& gosteriyor = c.useRef<bool>(false);
  auto& sayi = c.useRef<int>(0);
  if (!eksik) gosteriyor.current = false;
  else if (!onceki.current && kayit && kayit->talep(c.kok().cizimSayisi())) {
    gosteriyor.current = true;
    ++sayi.current;
  }
  // Must come after the test above, which compares with the previous render.
  onceki.current = eksik;
  if (!gosteriyor.current) return bos();
  // tabindex -1 lets a span take the focus without becoming a Tab stop. The count in the key makes
  // the second turn "hata-odak-2", a new element, so that autofocus applies again.
  return span(cls("kit-hata-odak"), attr("tabindex", "-1"), bayrak("autofocus", true),
              style("display:block;height:0;scroll-margin-top:12px"))
      .anahtar("hata-odak-" + std::to_string(sayi.current));
}

}  // namespace tabvela::ui::kit
