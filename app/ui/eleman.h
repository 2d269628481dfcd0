// The element tree: pure values that describe markup. Views build it with a
// small DSL (div(cls("satir"), "metin", button(onClick(f), "Sil"))) and the
// runtime serialises it. Every text and attribute value is escaped on output;
// the only way to emit markup unescaped is guvenilirSvg(), for static icons.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/ui/islev.h"
#include "app/ui/olay.h"
#include "app/ui/soz.h"

namespace tabvela::ui {

class Ctx;
class Node;

// A component's renderer and props as the element tree carries them (see
// bilesen.h); opaque here so the tree stays free of the component runtime.
struct BilesenTanimi {
  virtual ~BilesenTanimi() = default;
  virtual const void* tur() const = 0;  // identity of the component function
  virtual bool esit(const BilesenTanimi& o) const = 0;  // props unchanged?
  virtual Node ciz(Ctx& c) const = 0;
  virtual const void* saglananBaglam() const { return nullptr; }  // providers only
  virtual bool saglananEsit(const BilesenTanimi&) const { return true; }  // provided value unchanged?
};

using IsleyiciFn = Islev<void(const Olay&)>;

namespace detay {
void isleyiciHatasi(std::exception_ptr e);  // logs a handler task's error
}

struct Ozellik {
  std::string ad, deger;
};
struct Isleyici {
  std::string olay;  // "click", "input", ... (the data-h-<olay> attribute)
  IsleyiciFn fn;
  // Meant to be pressed again and again (a product tap adds one line per
  // press): its id ends in 't', so a press is never dropped as a double
  // press while the previous one's write is still held.
  bool tekrar = false;
};

class Node {
 public:
  enum class Tur : unsigned char { Bos, Eleman, Metin, Ham, Parca, Bilesen };

  Node() = default;
  static Node eleman(std::string etiket) { return Node(Tur::Eleman, std::move(etiket)); }
  static Node metin(std::string m) { return Node(Tur::Metin, std::move(m)); }
  static Node parca() { return Node(Tur::Parca, {}); }
  static Node bilesen(std::shared_ptr<const BilesenTanimi> t) {
    Node n(Tur::Bilesen, {});
    n.bilesen_ = std::move(t);
    return n;
  }

  Tur tur() const { return tur_; }
  const std::string& ad() const { return ad_; }  // tag, text or raw markup
  const std::vector<Ozellik>& ozellikler() const { return ozellikler_; }
  const std::vector<Node>& cocuklar() const { return cocuklar_; }
  const std::vector<Isleyici>& isleyiciler() const { return isleyiciler_; }
  const std::string& anahtarDegeri() const { return anahtar_; }
  const std::shared_ptr<const BilesenTanimi>& tanim() const { return bilesen_; }

  // Identity among siblings: keeps a component's state (and a DOM element
  // for the page's patcher, as data-k) when the list around it changes.
  Node&& anahtar(std::string k) && {
    anahtar_ = std::move(k);
    return std::move(*this);
  }
  Node& anahtar(std::string k) & {
    anahtar_ = std::move(k);
    return *this;
  }

  void ozellikEkle(std::string ad, std::string deger);
  void cocukEkle(Node n);
  void cocuklarEkle(std::vector<Node> cs);
  // Room for what the builder is about to add (one allocation, not a growing series).
  void yerAyir(std::size_t cocuk, std::size_t ozellik) {
    if (cocuk) cocuklar_.reserve(cocuklar_.size() + cocuk);
    if (ozellik) ozellikler_.reserve(ozellikler_.size() + ozellik);
  }
  void isleyiciEkle(std::string olay, IsleyiciFn fn) { isleyiciler_.push_back({std::move(olay), std::move(fn)}); }
  void isleyiciEkle(Isleyici i) { isleyiciler_.push_back(std::move(i)); }

 private:
  friend Node guvenilirSvgHam(std::string_view);
  Node(Tur t, std::string ad) : tur_(t), ad_(std::move(ad)) {}
  Tur tur_ = Tur::Bos;
  std::string ad_;
  std::vector<Ozellik> ozellikler_;
  std::vector<Node> cocuklar_;
  std::vector<Isleyici> isleyiciler_;
  std::string anahtar_;
  std::shared_ptr<const BilesenTanimi> bilesen_;
};

// ---- attributes -----------------------------------------------------------

// An attribute by name. The name is code, not data: it must be lower-case
// letters, digits and '-', and may not start with "on" (handlers go through
// onClick & co, never inline script). Violations throw std::invalid_argument.
Ozellik attr(std::string_view ad, std::string deger);
inline Ozellik cls(std::string v) { return {"class", std::move(v)}; }
inline Ozellik id(std::string v) { return {"id", std::move(v)}; }
inline Ozellik style(std::string v) { return {"style", std::move(v)}; }
inline Ozellik type(std::string v) { return {"type", std::move(v)}; }
inline Ozellik name(std::string v) { return {"name", std::move(v)}; }
inline Ozellik value(std::string v) { return {"value", std::move(v)}; }
inline Ozellik placeholder(std::string v) { return {"placeholder", std::move(v)}; }
inline Ozellik ariaLabel(std::string v) { return {"aria-label", std::move(v)}; }
// A link target. Script URLs ("javascript:", "vbscript:", "data:") become "#":
// a link built from outside data must never run code.
Ozellik href(std::string_view url);
// A boolean attribute (disabled, checked, hidden, autofocus...): present only when on.
Ozellik bayrak(std::string_view ad, bool acik);
// A class that is there only when the condition holds.
inline Ozellik clsIf(std::string v, bool kosul) { return {"class", kosul ? std::move(v) : std::string()}; }

// ---- handlers -------------------------------------------------------------
// A handler is a closure; the HTML references it by an id the runtime makes
// per render. A handler may be a coroutine (returning Soz<>): the runtime keeps
// the closure alive until its task settles and logs an error it ends with.

// Adapts any callable taking () or (const Olay&) to a handler. A callable
// that returns a Soz (a coroutine) is kept alive until its task settles, so
// its captures outlive the render that made it; an error it ends with is
// written to the console.
template <class F>
IsleyiciFn isleyiciYap(F f) {
  constexpr bool olayli = std::is_invocable_v<F&, const Olay&>;
  using Donen = std::conditional_t<olayli, std::invoke_result<F&, const Olay&>, std::invoke_result<F&>>;
  using D = typename Donen::type;
  if constexpr (std::is_void_v<D>) {
    if constexpr (olayli) return IsleyiciFn(std::move(f));
    else return [f = std::move(f)](const Olay&) mutable { f(); };
  } else {
    auto tut = std::make_shared<F>(std::move(f));
    return [tut](const Olay& o) {
      D soz = [&] {
        if constexpr (olayli) return (*tut)(o);
        else return (*tut)();
      }();
      soz.sonra([tut](const D& s) {
        if (s.hataliMi()) detay::isleyiciHatasi(s.hata());
      });
    };
  }
}

template <class F> Isleyici onClick(F f) { return {"click", isleyiciYap(std::move(f))}; }
template <class F> Isleyici onTekrarliClick(F f) { return {"click", isleyiciYap(std::move(f)), true}; }
template <class F> Isleyici onInput(F f) { return {"input", isleyiciYap(std::move(f))}; }
template <class F> Isleyici onChange(F f) { return {"change", isleyiciYap(std::move(f))}; }
// The page always prevents the form's own navigation.
template <class F> Isleyici onSubmit(F f) { return {"submit", isleyiciYap(std::move(f))}; }
template <class F> Isleyici onKeyDown(F f) { return {"keydown", isleyiciYap(std::move(f))}; }
// Pointer drag on this element (see Olay::asama); after a real drag the page
// swallows the click that the release would cause.
template <class F> Isleyici onSurukle(F f) { return {"surukle", isleyiciYap(std::move(f))}; }
// The element's size from a ResizeObserver, at mount and on every change.
template <class F> Isleyici onOlcu(F f) { return {"olcu", isleyiciYap(std::move(f))}; }
// Turns the element into a file picker: a tap opens the browser's chooser
// inside the gesture, and the chosen files arrive here.
template <class F>
std::pair<Ozellik, Isleyici> onDosya(std::string kabul, F f) {
  return {Ozellik{"data-dosya", std::move(kabul)}, Isleyici{"dosya", isleyiciYap(std::move(f))}};
}
// A tap opens url in a new window synchronously inside the user's gesture
// (a popup opened later from the worker would be blocked).
Ozellik yeniPencere(std::string_view url);

// ---- trusted markup -------------------------------------------------------

// The one raw-markup call: inlines a static SVG icon. It takes only a string
// literal or a constant array, so data can never reach it, and it checks the
// text is an <svg> element without script.
Node guvenilirSvgHam(std::string_view svg);
template <std::size_t N>
Node guvenilirSvg(const char (&svg)[N]) {
  return guvenilirSvgHam(std::string_view(svg, N - 1));
}

// ---- building -------------------------------------------------------------

namespace detay {
inline void ekle(Node& n, Node c) { n.cocukEkle(std::move(c)); }
inline void ekle(Node& n, std::vector<Node> cs) { n.cocuklarEkle(std::move(cs)); }
inline void ekle(Node& n, std::string m) { n.cocukEkle(Node::metin(std::move(m))); }
inline void ekle(Node& n, std::string_view m) { n.cocukEkle(Node::metin(std::string(m))); }
inline void ekle(Node& n, const char* m) { n.cocukEkle(Node::metin(m)); }
inline void ekle(Node& n, Ozellik o) { n.ozellikEkle(std::move(o.ad), std::move(o.deger)); }
inline void ekle(Node& n, Isleyici i) { n.isleyiciEkle(std::move(i)); }
inline void ekle(Node& n, std::pair<Ozellik, Isleyici> p) {
  ekle(n, std::move(p.first));
  ekle(n, std::move(p.second));
}

// How many children and attributes a builder argument adds.
template <class T>
constexpr std::size_t cocukSayisi() {
  using D = std::remove_cvref_t<T>;
  // A list reserves for itself (or is taken over whole: see cocuklarEkle).
  if constexpr (std::is_same_v<D, std::vector<Node>>) return 0;
  else if constexpr (std::is_same_v<D, Ozellik> || std::is_same_v<D, Isleyici> ||
                     std::is_same_v<D, std::pair<Ozellik, Isleyici>>) return 0;
  else return 1;
}
template <class T>
constexpr std::size_t ozellikSayisi() {
  using D = std::remove_cvref_t<T>;
  return std::is_same_v<D, Ozellik> || std::is_same_v<D, std::pair<Ozellik, Isleyici>> ? 1 : 0;
}
}  // namespace detay

template <class... P>
Node el(std::string etiket, P&&... parcalar) {
  Node n = Node::eleman(std::move(etiket));
  n.yerAyir((std::size_t(0) + ... + detay::cocukSayisi<P>()), (std::size_t(0) + ... + detay::ozellikSayisi<P>()));
  (detay::ekle(n, std::forward<P>(parcalar)), ...);
  return n;
}
// Children without a wrapping element.
template <class... P>
Node parca(P&&... parcalar) {
  Node n = Node::parca();
  n.yerAyir((std::size_t(0) + ... + detay::cocukSayisi<P>()), 0);
  (detay::ekle(n, std::forward<P>(parcalar)), ...);
  return n;
}
inline Node bos() { return Node(); }
inline Node metin(std::string m) { return Node::metin(std::move(m)); }

#define TABVELA_ETIKET(ad, etiket)          \
  template <class... P>                     \
  Node ad(P&&... p) {                       \
    return el(etiket, std::forward<P>(p)...); \
  }
TABVELA_ETIKET(div, "div")
TABVELA_ETIKET(span, "span")
TABVELA_ETIKET(p, "p")
TABVELA_ETIKET(h1, "h1")
TABVELA_ETIKET(h2, "h2")
TABVELA_ETIKET(h3, "h3")
TABVELA_ETIKET(a, "a")
TABVELA_ETIKET(button, "button")
TABVELA_ETIKET(input, "input")
TABVELA_ETIKET(textarea, "textarea")
TABVELA_ETIKET(select, "select")
TABVELA_ETIKET(option, "option")
TABVELA_ETIKET(label, "label")
TABVELA_ETIKET(form, "form")
TABVELA_ETIKET(ul, "ul")
TABVELA_ETIKET(li, "li")
TABVELA_ETIKET(section, "section")
TABVELA_ETIKET(main_, "main")
TABVELA_ETIKET(header, "header")
TABVELA_ETIKET(nav, "nav")
TABVELA_ETIKET(strong, "strong")
TABVELA_ETIKET(small, "small")
TABVELA_ETIKET(img, "img")
TABVELA_ETIKET(table, "table")
TABVELA_ETIKET(tr, "tr")
TABVELA_ETIKET(td, "td")
TABVELA_ETIKET(th, "th")
#undef TABVELA_ETIKET

}  // namespace tabvela::ui
