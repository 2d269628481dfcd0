// The navigation catalogue of both frame modes: sections with their entries
// and visibility conditions, the till drawer's groups, the management
// routes the till keeps out of reach, screen titles and the route table.
// Pure data: who sees what is decided in gezinme.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tabvela::screens::cerceve {

enum class BolumModu { pos, yonetim, her };
enum class BolumGrubu { ana, orta, alt };

struct NavGirisi {
  std::string etiket{}, ikon{}, rota{};
  std::vector<std::string> esAnlamlilar{};  // extra search words
  std::string yetki{};    // member permission key; "" none
  std::string boYetki{};  // management-panel key; "" none
  bool yonetici = false, sahip = false, kdsGerekli = false, posdaYok = false, paneldeYok = false;
  bool kuryeGerekli = false;  // only with the courier switch
};

struct NavBolumu {
  std::string baslik{}, altBaslik{}, ikon{};
  BolumModu mod = BolumModu::her;
  BolumGrubu grup = BolumGrubu::orta;
  std::string paneldeBaslik{};  // its title in the panel, when it has one
  bool tekil = false;         // one entry shown as one item
  std::string modul{};          // the collapsible module it belongs to
  std::vector<NavGirisi> girisler{};
};

// Every section, the till's first, in the panel's order after it.
const std::vector<NavBolumu>& navKatalogu();

// The panel's home entry ("/panel").
const NavGirisi& anaSayfaGirisi();

inline constexpr std::string_view STOK_MODULU = "stok";

// The till drawer's groups (title, routes in order) when nothing is searched;
// the last, "Diğer işlemler", takes every other visible entry.
struct CekmeceGrubuTanimi {
  std::string baslik;
  std::vector<std::string> rotalar;
};
const std::vector<CekmeceGrubuTanimi>& posCekmeceGruplari();

// The routes of the management panel the till frame sends members away from.
const std::vector<std::string>& yonetimRotalari();

// The menu routes: on them the top bar offers the menu, not back.
bool menuRotasiMi(std::string_view yol);

struct EkranBasligi {
  std::string baslik;
  std::optional<std::pair<std::string, std::string>> ust;  // breadcrumb parent {title, route}
};
// The title of a route: the longest matching prefix of the title table;
// "tabvela" when none matches.
EkranBasligi ekranBasligi(std::string_view yol);

// The file-based route table, as route patterns ("/masa/[id]").
const std::vector<std::string>& rotaTablosu();

// True when yol is rota or lies below it ("/stok" covers "/stok/sayim").
bool altindaMi(std::string_view yol, std::string_view rota);

}  // namespace tabvela::screens::cerceve
