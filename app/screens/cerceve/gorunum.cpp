// "/gorunum": this device's colour scheme and the left-handed layout, kept
// by the theme and applied at once.
#include "app/ui/ekran_kaydi.h"
#include "app/ui/tema/tema.h"

namespace tabvela::screens::cerceve {
namespace {

using namespace ui;
using tema::TemaModu;

// The setter is copied out of t and captured by value with m, because the click runs after this
// function has returned and must not lean on the reference t. One flag drives both the class and
// aria-pressed, so the look and the announced state stay in step.
Node secenek(const tema::TemaDegeri& t, TemaModu m, const char* ad, const char* alt) {
  auto ayarla = t.ayarla;
  const bool secili = t.mod == m;
  return button(type("button"), cls(secili ? "gorunum-secenek secili" : "gorunum-secenek"),
                attr("aria-pressed", secili ? "true" : "false"), onClick([ayarla, m] { ayarla(m); }),
                span(cls("secenek-ad"), ad), span(cls("secenek-alt"), alt));
}

Node GorunumEkrani(Ctx& c) {
  const tema::TemaDegeri& t = tema::useTema(c);
  auto solAyarla = t.solElliAyarla;
  // Captures by reference, which holds because it is called only while the tree below is being
  // built. The onClick inside outlives that, so it copies solAyarla and deger. With solElli false,
  // the button for false is the pressed one.
  auto anahtar = [&](bool deger, const char* ad) {
    const bool secili = t.solElli == deger;
    return button(type("button"), cls(secili ? "iki-yon secili" : "iki-yon"), attr("aria-pressed", secili ? "true" : "false"),
                  onClick([solAyarla, deger] { solAyarla(deger); }), ad);
  };
  return main_(
      cls("gorunum"), attr("data-ekran", "gorunum"),
      p(cls("gorunum-giris"), "Bu ayarlar YALNIZ bu cihazı etkiler. Aynı mekândaki başka tablet kendi ayarını taşır."),
      section(h2("Renk şeması"),
              div(cls("gorunum-secenekler"), secenek(t, TemaModu::sistem, "Sistem", "Cihazın ayarını izler"),
                  secenek(t, TemaModu::acik, "Açık", "Aydınlık salon (varsayılan)"),
                  secenek(t, TemaModu::koyu, "Koyu", "Akşam / bar")),
              p(cls("ipucu"), "Varsayılan açık temadır. Koyu, akşam servisinde ve bar ışığında göz yormaması için seçilir.")),
      section(h2("Sol elli arayüz"), div(cls("iki-yonlu"), anahtar(false, "Kapalı"), anahtar(true, "Açık")),
              p(cls("ipucu"), t.solElli ? "Tabvela SAĞDA, ürünler solda. Sol elle tutulan tablette başparmak tabvelaya yakın olur."
                                        : "Tabvela SOLDA, ürünler sağda (varsayılan).")));
}

}  // namespace
}  // namespace tabvela::screens::cerceve

// Stands outside the namespaces, hence the full name; a function in an unnamed namespace can still
// be named this way within the same source file.
TABVELA_EKRAN("gorunum", tabvela::screens::cerceve::GorunumEkrani);
