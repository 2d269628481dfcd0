// What a page event carries into a handler. The glue fills only the fields
// that belong to the event's kind; the rest keep their defaults.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tabvela::ui {

struct SecilenDosya {
  std::string ad;    // file name as the picker gave it
  std::string tur;   // MIME type, may be empty
  std::string icerik;  // the bytes
};

struct Olay {
  std::string tur;      // "click", "input", "change", "submit", "keydown", "surukle", "olcu", "dosya", "dokun", "ciz"
  std::string deger;    // input/change: the element's value
  bool isaretli = false;  // change of a checkbox or radio
  std::string tus;      // keydown: KeyboardEvent.key
  bool ctrl = false, shift = false, alt = false, meta = false;
  // surukle: "basla" on press, "hareket" after the 4 px threshold, "bitir" on
  // release; dx/dy from the press point; surukledi true once a real drag began.
  std::string asama;
  double dx = 0, dy = 0;
  bool surukledi = false;
  double genislik = 0, yukseklik = 0;  // olcu: the element's content box; click: the handler element's box
  double x = 0, y = 0;                 // click: that box's top-left corner in the window; dokun: the touches' midpoint
  int sayi = 0;                        // dokun: touches on the screen ("basla", "hareket", "bitir" in asama)
  // ciz: a stroke on an SVG drawing as "x,y;x,y…" in its viewBox units, in
  // deger; asama "basla" (press), "hareket", "bitir" (release)
  std::vector<std::pair<std::string, std::string>> form;  // submit: named fields
  std::vector<SecilenDosya> dosyalar;                      // dosya: picked files
  // The page render the event's element was shown in (Kok::cizimSayisi()),
  // 0 when the sender names none: then it means the latest.
  std::uint64_t cizim = 0;

  // The named form field, or "" when absent.
  std::string alan(std::string_view ad) const {
    for (const auto& [k, v] : form)
      if (k == ad) return v;
    return {};
  }
};

}  // namespace tabvela::ui
