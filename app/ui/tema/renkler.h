// Colour tokens of the two palettes. Screens read these roles; they never
// pick colours of their own.
#pragma once

#include <string>
#include <string_view>

namespace tabvela::ui::tema {

inline constexpr std::string_view MARKA = "#3b00fb";

struct Renkler {
  // page background
  std::string_view zemin;
  // top bar
  std::string_view ustBar;
  // cards, sheets, keys
  std::string_view yuzey;
  // secondary surface, inputs
  std::string_view yuzey2;
  // page-style sheet background
  std::string_view sayfaZemin;
  // disabled and segment background
  std::string_view panel;
  // borders
  std::string_view kenar;
  // strong borders
  std::string_view kenarGuclu;
  // back-office table text
  std::string_view envMetin;
  std::string_view envMetinSoluk;
  // back-office separators
  std::string_view envAyrac;
  std::string_view envAyracGuclu;
  std::string_view envSatirAyrac;
  // text
  std::string_view metin;
  // soft text
  std::string_view metinAcik;
  // muted text
  std::string_view metinSoluk;
  // faint text, idle underline
  std::string_view metinSilik;
  // text on panel colour
  std::string_view metinPanel;
  // selected segment
  std::string_view pillZemin;
  // dialog header band, secondary dialog button
  std::string_view diyalogBant;
  // card header and body
  std::string_view kartBant;
  std::string_view kartGovde;
  // destructive filled button
  std::string_view kirmiziDolgu;
  // orange fill
  std::string_view turuncuDolgu;
  // warning pills
  std::string_view sariPill;
  std::string_view kirmiziPill;
  // category tints
  std::string_view turMavi;
  std::string_view turSari;
  std::string_view turTuruncu;
  // separators on panels
  std::string_view ayracPanel;
  // side menu (always dark)
  std::string_view boYan;
  std::string_view boYanKutu;
  std::string_view boMetin;
  std::string_view boIkon;
  // side menu selected, hover, pressed
  std::string_view boSecili;
  std::string_view boUzerinde;
  std::string_view boBasili;
  // accent
  std::string_view aksan;
  std::string_view aksanKoyu;
  // action buttons, selection
  std::string_view aksanEylem;
  std::string_view aksanEylemDolgu;
  std::string_view aksanSecili;
  // accent text
  std::string_view aksanEylemYazi;
  std::string_view aksanYazi;
  // text on accent
  std::string_view aksanMetin;
  // accent tint background
  std::string_view aksanZemin;
  // success
  std::string_view yesil;
  std::string_view yesilZemin;
  std::string_view yesilMetin;
  // error, danger
  std::string_view kirmizi;
  std::string_view kirmiziZemin;
  std::string_view kirmiziYazi;
  // warning
  std::string_view sari;
  std::string_view sariZemin;
  std::string_view sariYazi;
  // information
  std::string_view mavi;
  std::string_view maviZemin;
  std::string_view maviYazi;
  // information boxes
  std::string_view bilgiZemin;
  std::string_view bilgiYazi;
  // orange
  std::string_view turuncu;
  std::string_view turuncuYazi;
  // brown
  std::string_view kahve;
  std::string_view kahveZemin;
  // purple
  std::string_view mor;
};

extern const Renkler KOYU;
extern const Renkler ACIK;

// The palette as CSS custom properties ("--t-zemin:#12121a;…") plus its
// colour-scheme, for the stylesheet's rules that no inline style can carry:
// the base look of buttons and fields, placeholders, focus. Set on the element
// that starts a palette (the app root, a locked frame, the always-dark drawer).
std::string temaDegiskenleri(const Renkler& r);

// CSS colour with opacity: "rgba(59, 0, 251, 0.50)"; the opacity is clamped
// to 0…1 and written with two decimals. An unreadable hex colour reads as black.
std::string tint(std::string_view hex, double opaklik);

}  // namespace tabvela::ui::tema
