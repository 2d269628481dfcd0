// The feedback capture's page work and its pure rules: the screenshot, a
// picture's size and its flattening with the strokes drawn on it happen on
// the page (only it has the DOM and a canvas); the two-finger trigger and the
// output sizes are decided here.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/soz.h"

namespace tabvela::screens::geri_bildirim {

struct Nokta {
  double x = 0, y = 0;  // in the picture's own pixels
  bool operator==(const Nokta&) const = default;
};
using Cizgi = std::vector<Nokta>;

struct Resim {
  std::string veri;  // data address
  int w = 0, h = 0;  // natural size in pixels
  bool operator==(const Resim&) const = default;
};

// The visible page as PNG at min(pixel ratio, 2), on the page's background;
// none when the page could not draw it (logged as the failure it was).
ui::Soz<std::optional<Resim>> ekranYakala();
// A picture file's bytes as a data address with its natural size, as the
// page decodes it (upright, the way it is shown).
ui::Soz<Resim> resimAc(const std::string& bayt, const std::string& tur);

// How one picture is flattened for sending.
struct DuzlestirmePlani {
  int w = 0, h = 0;      // output pixels
  double olcek = 1;      // picture pixels → output pixels
  double kalinlik = 4;   // stroke width in output pixels
  double yaricap = 2.4;  // a single point's dot
  bool jpeg = false;     // photos as JPEG 0.82, the screenshot as PNG
};
// The picture fitted into the window, at the pixel ratio capped at 2 for the
// screenshot (its own captured size), and for a photo at
// min(ratio, 1400 / the window's larger side).
DuzlestirmePlani duzlestirmePlani(const Resim& r, bool ekranGoruntusu, double pikselOrani, int pencereW, int pencereH);
// The picture with its strokes, as a data address.
ui::Soz<std::string> duzlestir(const Resim& r, const std::vector<Cizgi>& cizgiler, const DuzlestirmePlani& p);

// The two-finger hold: the page reports every touch change with the number
// of touches and their midpoint; exactly two touches start the 550 ms wait,
// which any change of count, an end, or a move of the midpoint beyond 14 px
// cancels.
class IkiParmak {
 public:
  enum class Karar { yok, baslat, iptal };
  // asama: "basla" (a touch went down), "hareket", "bitir" (up or cancelled).
  Karar dokunma(std::string_view asama, int sayi, double x, double y);
  bool bekliyor() const { return bekliyor_; }

 private:
  bool bekliyor_ = false;
  double x0_ = 0, y0_ = 0;
};

// Points the page sends for a stroke, "x,y;x,y…"; malformed pairs are skipped.
std::vector<Nokta> noktalarCoz(std::string_view metin);

std::string base64(std::string_view bayt);

}  // namespace tabvela::screens::geri_bildirim
