/*
 * Turns an icon name and a few options into a complete inline SVG string. A constant table gives
 * each icon its kind, default size and inner shapes; ikonSvg() finds the row through ikonBul(),
 * works on a copy of the shapes, replaces or rotates them for the icons that have states, and
 * writes the root element around them. Two rows have an empty body because their drawing is built
 * on each call. The table is read-only static data, so no set-up is needed and results share
 * nothing.
 */
#include "app/ui/tema/ikonlar.h"

#include "app/base/html.h"

namespace tabvela::ui::tema {
namespace {

// Own drawings; shapes are kept simple so they read at 14–20 px.
constexpr IkonTanimi IKONLAR[] = {
    {"KalemIkon", false, 17, R"(<path d="M4 20l4-1 11-11-3-3L5 16l-1 4z"/><path d="M14 6l3 3"/>)"},
    {"PanelIkon", false, 20, R"(<rect x="3" y="3" width="7" height="9" rx="1.5"/><rect x="14" y="3" width="7" height="5" rx="1.5"/><rect x="14" y="12" width="7" height="9" rx="1.5"/><rect x="3" y="16" width="7" height="5" rx="1.5"/>)"},
    {"MasaIkon", false, 20, R"(<rect x="3" y="7" width="18" height="4" rx="1"/><path d="M6 11v8M18 11v8M9 7V4M15 7V4"/>)"},
    {"DukkanIkon", false, 20, R"(<path d="M3 9l2-5h14l2 5"/><path d="M3 9a3 3 0 006 0 3 3 0 006 0 3 3 0 006 0"/><path d="M5 12v8h14v-8M10 20v-5h4v5"/>)"},
    {"KoltukIkon", false, 20, R"(<path d="M6 11V6a2 2 0 012-2h8a2 2 0 012 2v5"/><path d="M4 11h16v4H4zM6 15v5M18 15v5"/>)"},
    {"DuzenIkon", false, 20, R"(<rect x="3" y="3" width="8" height="8" rx="1.5"/><rect x="13" y="13" width="8" height="8" rx="1.5"/><path d="M15 7h4M17 5v4M5 17h4"/>)"},
    {"TabvelaDuzenleIkon", false, 20, R"(<path d="M6 3h9l4 4v14H6z"/><path d="M15 3v4h4M9 12h6M9 16h4"/>)"},
    {"PaketIkon", false, 20, R"(<path d="M3 7l9-4 9 4-9 4-9-4z"/><path d="M3 7v10l9 4 9-4V7M12 11v10"/>)"},
    {"MutfakIkon", false, 20, R"(<path d="M6 14a6 6 0 1112 0H6z"/><path d="M4 17h16M12 6V4"/>)"},
    {"DefterIkon", false, 20, R"(<path d="M5 4h12a2 2 0 012 2v14H7a2 2 0 01-2-2V4z"/><path d="M9 8h6M9 12h6"/>)"},
    {"GiderIkon", false, 20, R"(<rect x="3" y="6" width="18" height="13" rx="2"/><path d="M3 10h18M7 15h3"/><path d="M15 3l-3 3-3-3"/>)"},
    {"RaporIkon", false, 20, R"(<path d="M4 20V4M4 20h16"/><path d="M8 16v-4M12 16V8M16 16v-6"/>)"},
    {"ListeIkon", false, 20, R"(<path d="M9 6h11M9 12h11M9 18h11"/><circle cx="4.5" cy="6" r="1"/><circle cx="4.5" cy="12" r="1"/><circle cx="4.5" cy="18" r="1"/>)"},
    {"KisiIkon", false, 20, R"(<circle cx="12" cy="8" r="4"/><path d="M4 21a8 8 0 0116 0"/>)"},
    {"YaziciIkon", false, 20, R"(<path d="M7 9V3h10v6"/><rect x="3" y="9" width="18" height="8" rx="2"/><path d="M7 14h10v7H7z"/>)"},
    {"AyarIkon", false, 20, R"(<circle cx="12" cy="12" r="3"/><path d="M12 2v3M12 19v3M2 12h3M19 12h3M4.9 4.9l2.1 2.1M17 17l2.1 2.1M4.9 19.1L7 17M17 7l2.1-2.1"/>)"},
    {"VardiyaIkon", false, 20, R"(<circle cx="12" cy="13" r="8"/><path d="M12 9v4l3 2M9 2h6"/>)"},
    {"ZayiIkon", false, 20, R"(<path d="M4 7h16M9 7V4h6v3M6 7l1 13h10l1-13"/><path d="M10 11l4 5M14 11l-4 5"/>)"},
    {"IndirimIkon", false, 20, R"(<path d="M19 5L5 19"/><circle cx="7" cy="7" r="2.5"/><circle cx="17" cy="17" r="2.5"/>)"},
    {"UcNoktaIkon", false, 20, R"(<circle cx="5" cy="12" r="1.3"/><circle cx="12" cy="12" r="1.3"/><circle cx="19" cy="12" r="1.3"/>)"},
    {"GeriSilIkon", false, 20, R"(<path d="M9 5h11v14H9l-6-7 6-7z"/><path d="M12 9l5 6M17 9l-5 6"/>)"},
    {"KlavyeIkon", false, 20, R"(<rect x="2" y="6" width="20" height="12" rx="2"/><path d="M6 10h1M10 10h1M14 10h1M18 10h1M7 14h10"/>)"},
    {"IkramIkon", false, 20, R"(<rect x="3" y="8" width="18" height="4" rx="1"/><path d="M5 12v8h14v-8M12 8v12"/><path d="M12 8C9 8 7 6 8 4.5S11 5 12 8zM12 8c3 0 5-2 4-3.5S13 5 12 8z"/>)"},
    {"BilgiIkon", false, 20, R"(<circle cx="12" cy="12" r="9"/><path d="M12 11v6M12 7.5v.5"/>)"},
    {"NotBalonIkon", false, 20, R"(<path d="M4 5h16v11H9l-5 4V5z"/><path d="M8 9h8M8 12h5"/>)"},
    {"GrupSiparisIkon", false, 16, R"(<circle cx="8" cy="8" r="3"/><circle cx="16" cy="8" r="3"/><path d="M2 20a6 6 0 0112 0M10 20a6 6 0 0112 0"/>)"},
    {"GeriAlIkon", false, 16, R"(<path d="M9 14L4 9l5-5"/><path d="M4 9h10a6 6 0 010 12h-3"/>)"},
    {"YasakIkon", false, 16, R"(<circle cx="12" cy="12" r="9"/><path d="M5.6 5.6l12.8 12.8"/>)"},
    {"DevirIkon", false, 16, R"(<path d="M4 8h14l-4-4M20 16H6l4 4"/>)"},
    {"AraIkon", false, 18, R"(<circle cx="11" cy="11" r="7"/><path d="M20 20l-4-4"/>)"},
    {"PopOutIkon", false, 15, R"(<path d="M14 4h6v6M20 4l-9 9"/><path d="M18 14v6H4V6h6"/>)"},
    {"GrafikIkon", false, 15, R"(<path d="M3 17l6-6 4 4 8-8"/><path d="M15 7h6v6"/>)"},
    {"SiralaIkon", false, 14, ""},  // drawn from `yon`
    {"SuzgecIkon", false, 20, R"(<path d="M3 5h18l-7 8v6l-4 2v-8L3 5z"/>)"},
    {"IndirIkon", false, 20, R"(<path d="M12 4v11M7 10l5 5 5-5M4 20h16"/>)"},
    {"KopyalaIkon", false, 20, R"(<rect x="8" y="8" width="12" height="12" rx="2"/><path d="M16 8V5a1 1 0 00-1-1H5a1 1 0 00-1 1v10a1 1 0 001 1h3"/>)"},
    {"TakvimIkon", false, 20, R"(<rect x="3" y="5" width="18" height="16" rx="2"/><path d="M3 10h18M8 3v4M16 3v4"/>)"},
    {"SaatIkon", false, 20, R"(<circle cx="12" cy="12" r="9"/><path d="M12 7v5l3 2"/>)"},
    {"KilitIkon", false, 20, R"(<rect x="5" y="11" width="14" height="10" rx="2"/><path d="M8 11V7a4 4 0 018 0v4"/>)"},
    {"YildizIkon", false, 20, R"(<path d="M12 3l2.7 5.6 6.1.9-4.4 4.3 1 6.1L12 17l-5.4 2.9 1-6.1-4.4-4.3 6.1-.9L12 3z"/>)"},
    {"OnayIkon", false, 20, R"(<path d="M5 12l5 5 9-10"/>)"},
    {"ZilIkon", false, 20, R"(<path d="M6 16V11a6 6 0 0112 0v5l2 2H4l2-2z"/><path d="M10 21h4"/>)"},
    {"KonumIkon", false, 20, R"(<path d="M12 21s-7-6.3-7-11a7 7 0 0114 0c0 4.7-7 11-7 11z"/><circle cx="12" cy="10" r="2.5"/>)"},
    {"KisilerIkon", false, 20, R"(<circle cx="9" cy="8" r="3.5"/><path d="M2 20a7 7 0 0114 0"/><path d="M16 4.5a3.5 3.5 0 010 7M18 14a6 6 0 014 6"/>)"},
    {"TamEkranIkon", false, 20, R"(<path d="M4 9V4h5M20 9V4h-5M4 15v5h5M20 15v5h-5"/>)"},
    {"SinyalIkon", false, 20, ""},  // drawn from `capraz`
    {"UyariIkon", false, 20, R"(<path d="M12 3l10 18H2L12 3z"/><path d="M12 10v5M12 18v.5"/>)"},
    {"ChevronIkon", false, 18, R"(<path d="M6 9l6 6 6-6"/>)"},
    {"KapatIkon", false, 18, R"(<path d="M6 6l12 12M18 6L6 18"/>)"},
    {"QrIkon", false, 20, R"(<rect x="3" y="3" width="7" height="7" rx="1"/><rect x="14" y="3" width="7" height="7" rx="1"/><rect x="3" y="14" width="7" height="7" rx="1"/><path d="M14 14h3v3h-3zM20 14v.5M14 20h.5M17 17h4v4h-4"/>)"},
    {"IceAktarIkon", false, 20, R"(<path d="M12 15V4M7 9l5-5 5 5"/><path d="M4 15v5h16v-5"/>)"},
    {"StokIkon", false, 20, R"(<path d="M3 8l9-5 9 5v8l-9 5-9-5V8z"/><path d="M3 8l9 5 9-5M12 13v8"/>)"},
    {"GeriBildirimIkon", false, 20, R"(<path d="M4 4h16v12H8l-4 4V4z"/><path d="M12 7v4M12 13.5v.5"/>)"},
    {"KameraIkon", false, 20, R"(<path d="M4 8h3l2-3h6l2 3h3v11H4V8z"/><circle cx="12" cy="13" r="3.5"/>)"},
    {"GorselIkon", false, 20, R"(<rect x="3" y="5" width="18" height="14" rx="2"/><circle cx="8.5" cy="10" r="1.5"/><path d="M21 16l-5-5-9 8"/>)"},
    {"KebabIkon", false, 20, R"(<circle cx="12" cy="5" r="1.3"/><circle cx="12" cy="12" r="1.3"/><circle cx="12" cy="19" r="1.3"/>)"},
    {"NakitIkon", false, 20, R"(<rect x="2" y="6" width="20" height="12" rx="2"/><circle cx="12" cy="12" r="2.5"/><path d="M6 9v.5M18 14.5v.5"/>)"},
    {"KartIkon", false, 20, R"(<rect x="2" y="5" width="20" height="14" rx="2"/><path d="M2 10h20M6 15h4"/>)"},
    {"BahsisIkon", false, 20, R"(<circle cx="12" cy="12" r="9"/><path d="M14.5 9a2.5 2 0 00-2.5-1.5c-1.4 0-2.5.7-2.5 2s1.1 1.8 2.5 2 2.5.8 2.5 2-1.1 2-2.5 2a2.5 2 0 01-2.5-1.5M12 6v1.5M12 16.5V18"/>)"},
    {"KasaIkon", false, 20, R"(<rect x="3" y="10" width="18" height="10" rx="2"/><path d="M7 10V5h10v5M3 15h18M11 7h2"/>)"},
    {"CopIkon", false, 17, R"(<path d="M4 7h16M9 7V4h6v3M6 7l1 13h10l1-13M10 11v5M14 11v5"/>)"},
    {"OkIkon", false, 20, R"(<path d="M8 5l10 7-10 7V5z" fill="currentColor"/>)"},
    {"AlevIkon", false, 20, R"(<path d="M12 2c1 4 6 6 6 12a6 6 0 01-12 0c0-3 2-5 3-6 0 2 1 3 2 3 0-4-1-6 1-9z" fill="currentColor"/>)"},
    {"TasiIkon", false, 20, R"(<path d="M12 3v18M3 12h18M12 3l-3 3M12 3l3 3M12 21l-3-3M12 21l3-3M3 12l3-3M3 12l3 3M21 12l-3-3M21 12l-3 3"/>)"},
    {"SepetIkon", false, 20, R"(<path d="M3 4h2l2 11h11l2-8H6"/><circle cx="9" cy="19" r="1.5"/><circle cx="17" cy="19" r="1.5"/>)"},
    {"DoluEvIkon", true, 20, R"(<path d="M480 120l360 300v420H600V600H360v240H120V420z"/>)"},
    {"DoluSatisIkon", true, 20, R"(<path d="M120 160h120l60 400h440l80-300H290l-20-100H120zM360 800a60 60 0 10.1 0zM700 800a60 60 0 10.1 0z"/>)"},
    {"DoluRaporIkon", true, 20, R"(<path d="M160 840V120h80v640h640v80zM320 680V440h120v240zM520 680V280h120v400zM720 680V520h120v160z"/>)"},
    {"DoluMenuIkon", true, 20, R"(<path d="M120 240h720v100H120zM120 430h720v100H120zM120 620h720v100H120z"/>)"},
    {"DoluTabletIkon", true, 20, R"(<path d="M200 80h560a40 40 0 0140 40v720a40 40 0 01-40 40H200a40 40 0 01-40-40V120a40 40 0 0140-40zm230 700h100v-60H430z"/>)"},
    {"DoluCihazIkon", true, 20, R"(<path d="M80 160h800v520H560v80h120v80H280v-80h120v-80H80z"/>)"},
    {"DoluYetkiIkon", true, 20, R"(<path d="M480 80l320 120v240c0 200-140 360-320 440-180-80-320-240-320-440V200z"/>)"},
    {"DoluIsletmeIkon", true, 20, R"(<path d="M120 840V280l240-160v200l240-160v200l240-160v720zM280 520v80h80v-80zM440 520v80h80v-80zM600 520v80h80v-80z"/>)"},
    {"DoluYaziciIkon", true, 20, R"(<path d="M240 120h480v200H240zM120 360h720v320H720V560H240v120H120zM280 600h400v240H280z"/>)"},
    {"DoluOperasyonIkon", true, 20, R"(<path d="M420 80h120l20 110 80 40 90-60 85 85-60 90 40 80 110 20v120l-110 20-40 80 60 90-85 85-90-60-80 40-20 110H420l-20-110-80-40-90 60-85-85 60-90-40-80-110-20V420l110-20 40-80-60-90 85-85 90 60 80-40zM480 360a120 120 0 100 240 120 120 0 000-240z"/>)"},
    {"DoluOdemeIkon", true, 20, R"(<path d="M80 200h800v560H80zM80 320v100h800V320zM160 600v60h200v-60z"/>)"},
    {"DoluMusteriIkon", true, 20, R"(<path d="M480 120a160 160 0 110 320 160 160 0 010-320zM160 840c0-180 140-300 320-300s320 120 320 300z"/>)"},
    {"DoluStokIkon", true, 20, R"(<path d="M480 80l360 180v440L480 880 120 700V260zm0 100L240 300l240 120 240-120z"/>)"},
    {"DoluQrIkon", true, 20, R"(<path d="M120 120h300v300H120zm60 60v180h180V180zM540 120h300v300H540zm60 60v180h180V180zM120 540h300v300H120zm60 60v180h180V600zM540 540h120v120H540zM720 720h120v120H720zM720 540h120v120H720zM540 720h120v120H540z"/>)"},
    {"DoluEntegrasyonIkon", true, 20, R"(<path d="M360 120h80v160h80V120h80v160h80v200a200 200 0 01-160 196v164h-80V676A200 200 0 01280 480V280h80z"/>)"},
    {"DoluImalatIkon", true, 20, R"(<path d="M120 840V440l200-120v120l200-120v120l200-120V120h120v720z"/>)"},
    {"DoluSatinAlmaIkon", true, 20, R"(<path d="M240 280V240a240 240 0 01480 0v40h120l-40 600H160l-40-600zm80 0h320v-40a160 160 0 00-320 0z"/>)"},
    {"DoluChevronIkon", true, 20, R"(<path d="M360 200l280 280-280 280-60-60 220-220-220-220z"/>)"},
    {"DoluSeciciIkon", true, 20, R"(<path d="M300 400l180-180 180 180zM300 560h360L480 740z"/>)"},
    {"DoluAraIkon", true, 20, R"(<path d="M400 120a280 280 0 01222 451l218 218-51 51-218-218A280 280 0 11400 120zm0 80a200 200 0 100 400 200 200 0 000-400z"/>)"},
    {"DoluCikisIkon", true, 20, R"(<path d="M200 120h320v80H280v560h240v80H200zM640 300l180 180-180 180-56-56 84-84H400v-80h268l-84-84z"/>)"},
    {"DoluYardimIkon", true, 20, R"(<path d="M480 80a400 400 0 110 800 400 400 0 010-800zm-4 560a44 44 0 100 88 44 44 0 000-88zM480 240c-90 0-150 50-160 130l80 12c6-40 36-62 80-62 46 0 76 24 76 60 0 30-16 46-56 72-50 32-70 62-70 120v20h80v-14c0-36 12-52 52-78 50-32 76-66 76-116 0-86-66-144-158-144z"/>)"},
};

// Builds the body of SiralaIkon, whose table row is empty. The returned shapes carry no colour of
// their own and inherit the stroke from the root element that ikonSvg() writes.
std::string siralaGovde(const std::optional<std::string>& yon) {
  // The upper arrow spans y 5 to 10 and the lower one y 14 to 19 on the 24-unit box, so both can
  // be drawn together without touching.
  const std::string yukari = R"(<path d="M7 10l5-5 5 5"/>)", asagi = R"(<path d="M7 14l5 5 5-5"/>)";
  // An empty optional compares unequal to any string, so no has_value() test is needed before
  // these comparisons.
  if (yon == "artan") return yukari;
  if (yon == "azalan") return asagi;
  // Reached for an unset direction and for any unrecognised text alike, so a misspelt value shows
  // the unsorted state rather than an empty icon.
  return yukari + asagi;
}

// Builds the body of SinyalIkon: three arcs that narrow towards a dot near the bottom, with an
// optional diagonal from (3,3) to (21,21).
std::string sinyalGovde(bool capraz) {
  std::string g = R"(<path d="M2 9a15 15 0 0120 0M5 12.5a10 10 0 0114 0M8.5 16a5 5 0 017 0"/><circle cx="12" cy="19.5" r="1"/>)";
  // The slash is appended last because SVG paints in document order, which puts it on top of the
  // arcs.
  if (capraz) g += R"(<path d="M3 3l18 18"/>)";
  return g;
}

}  // namespace

// The span points into static storage and stays valid for the whole run. Rows for SiralaIkon and
// SinyalIkon show an empty govde here, so code that wants to draw an icon should call ikonSvg()
// instead of wrapping govde itself.
std::span<const IkonTanimi> ikonlar() { return IKONLAR; }

// Linear search by exact, case-sensitive name. The returned pointer refers to the static table, so
// callers may keep it and must not free it.
const IkonTanimi* ikonBul(std::string_view ad) {
  // The loop variable has to be a reference: with a copy, the address returned below would dangle
  // as soon as the function ends.
  for (const auto& i : IKONLAR)
    if (i.ad == ad) return &i;
  // A null result is the only sign of an unknown name, and ikonSvg() turns it into an empty
  // string.
  return nullptr;
}

// Assembles the markup in order: root tag with size and paint, optional rotation, accessibility
// attributes, then the body. Of the caller's input only the size and the colour reach the output;
// ad and yon are merely compared with fixed words.
std::string ikonSvg(std::string_view ad, const IkonSecenek& s) {
  const IkonTanimi* t = ikonBul(ad);
  if (!t) return "";
  // One number serves as both width and height, matching the square view boxes, so the drawing
  // scales evenly. An explicit 0 counts as a set size and does not fall back to the default.
  const std::string boyut = std::to_string(s.boyut.value_or(t->varsayilanBoyut));
  // Escaped once here and reused below for the root paint and for shapes with their own fill. Any
  // new use of the colour must take this string, not s.renk.
  const std::string renk = base::htmlKacis(s.renk);
  // A copy is needed because the table holds views of string literals, while the colour
  // replacement further down edits the text in place.
  std::string govde(t->govde);
  // The two stateful icons override the empty body from the table. This must come before the
  // colour replacement so that generated shapes pass through it as well.
  if (ad == "SiralaIkon") govde = siralaGovde(s.yon);
  if (ad == "SinyalIkon") govde = sinyalGovde(s.capraz);
  std::string donus;
  if (ad == "ChevronIkon") {
    // The drawn chevron points down, so the default direction needs no rotation.
    const std::string y = s.yon.value_or("asagi");
    // CSS angles turn clockwise: from pointing down, 90 degrees gives left, -90 gives right and
    // 180 gives up. Unknown directions end at 0 and keep the chevron pointing down.
    const int aci = y == "yukari" ? 180 : y == "sol" ? 90 : y == "sag" ? -90 : 0;
    // The string starts with a space so that it can be appended directly to the open root tag. At
    // angle 0 it stays empty and no style attribute is written.
    if (aci) donus = " style=\"transform:rotate(" + std::to_string(aci) + "deg)\"";
  }
  // The filled chevron is drawn pointing right, unlike the outline one, so here a quarter turn
  // clockwise is what makes it point down. Other directions leave it as drawn.
  if (ad == "DoluChevronIkon" && s.yon == "asagi") donus = " style=\"transform:rotate(90deg)\"";
  // The tag is left open on purpose: the branches below add the paint attributes, and the return
  // statement adds the rest and closes it.
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + boyut + "\" height=\"" + boyut + "\"";
  if (t->dolu) {
    // The fill on the root is inherited by the paths, which set none themselves, so the colour
    // needs writing only once.
    svg += " viewBox=\"0 0 960 960\" fill=\"" + renk + "\"";
  } else {
    // Stroke widths are in view box units and shrink with the icon: 1.7 at 20 px comes to 1.7 × 20
    // / 24, about 1.4 px. The fill of none is inherited too, keeping closed shapes hollow unless
    // they set their own fill.
    svg += " viewBox=\"0 0 24 24\" fill=\"none\" stroke=\"" + renk + "\" stroke-width=\"" +
           (ad == "KalemIkon" ? "1.8" : "1.7") + "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"";
  }
  // Shapes that are filled inside an outline icon follow the same colour.
  const std::string dolgu = "fill=\"" + renk + "\"";
  // The 19 is the length of the searched attribute text, quotes included. Advancing p by the
  // length of the replacement matters with the default colour, where the new text equals the old:
  // searching again from the same position would find it forever.
  for (size_t p = 0; (p = govde.find("fill=\"currentColor\"", p)) != std::string::npos; p += dolgu.size())
    govde.replace(p, 19, dolgu);
  // Screen readers skip the icon, so a control that shows nothing else needs its own label. The
  // focusable attribute keeps the svg out of the tab order in browsers that would otherwise stop
  // on it.
  return svg + donus + " aria-hidden=\"true\" focusable=\"false\">" + govde + "</svg>";
}

}  // namespace tabvela::ui::tema
