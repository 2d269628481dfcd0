// Report charts and figures, drawn from our own markup: vertical bars
// (HTML), a line chart (SVG), figure cards with change badges and the
// lines of a breakdown. Axes, steps and labels come from app/base/rapor.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/ui/bilesen.h"

namespace tabvela::ui::grafik {

struct BarSatiri {
  std::string etiket;
  double deger = 0;
  double ikinci = 0;  // the comparison bar under the dual flag
  bool operator==(const BarSatiri&) const = default;
};
struct BarGrafikProps {
  std::vector<BarSatiri> satirlar{};
  double tavan = 0;
  bool ikili = false;   // two narrow bars per group
  bool hayalet = false; // the second bar in the accent background colour, else orange
  double yukseklik = 170;
  std::string bosMetin = "Bu dönemde veri yok";
  bool operator==(const BarGrafikProps&) const = default;
};
Node BarGrafik(Ctx& c, const BarGrafikProps& p);

struct CizgiNoktasi {
  std::string etiket;
  double deger = 0;
  bool operator==(const CizgiNoktasi&) const = default;
};
struct CizgiGrafikProps {
  std::vector<CizgiNoktasi> noktalar{};
  double yukseklik = 200;
  std::string bosMetin = "Bu ürün için alım geçmişi yok";
  bool operator==(const CizgiGrafikProps&) const = default;
};
Node CizgiGrafik(Ctx& c, const CizgiGrafikProps& p);

// `degisimMetni` in green on 'iyi', red on 'kotu', neutral otherwise.
struct DegisimRozetiProps {
  std::optional<double> degisim{};
  std::string mod = "artiIyi";
  bool operator==(const DegisimRozetiProps&) const = default;
};
Node DegisimRozeti(Ctx& c, const DegisimRozetiProps& p);

// A figure: label with an information toggle for the hint, value, and the
// change badge when there is a change.
struct KpiProps {
  std::string etiket{}, deger{};
  std::optional<double> degisim{};
  std::string ipucu{};
  bool operator==(const KpiProps&) const = default;
};
Node Kpi(Ctx& c, const KpiProps& p);

// A wrapping strip of figures; soft: on the page's panel colour.
struct KpiSeritProps {
  std::vector<KpiProps> kpiler{};
  bool yumusak = false;
};
Node KpiSerit(Ctx& c, const KpiSeritProps& p);

struct DokumSatirProps {
  std::string etiket{}, deger{};
  bool eksi = false;  // the value in red
  bool vurgu = false;
  bool operator==(const DokumSatirProps&) const = default;
};
Node DokumSatir(Ctx& c, const DokumSatirProps& p);

// A report card: title, an optional link on the right, the body.
struct RaporKartiProps {
  std::string baslik{};
  std::string link{}, linkRota{};
  std::string not_{};  // a small grey note beside the title
  Node cocuk{};
};
Node RaporKarti(Ctx& c, const RaporKartiProps& p);

}  // namespace tabvela::ui::grafik
