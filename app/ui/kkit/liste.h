// The back-office list kit: a list page with title, help link, tools and one
// card of rows; tabs, filter pills, a sortable header band, rows and cells,
// drop-downs and row menus. Sizes come from KOlcu and KYazi, colours from the
// active palette.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/ui/bilesen.h"

namespace tabvela::ui::kkit {

struct KListeSayfaProps {
  std::string baslik{}, altBaslik{};
  std::string eylemEtiketi{};
  ui::Islev<void()> onEylem;
  Node eylemler{};  // action strip under the title
  Node araclar{};   // tools left of the primary action
  Node ustEk{};     // extra block above the card
  Node kartUst{};   // top bar inside the card
  Node cocuk{};     // the rows
};
Node KListeSayfa(Ctx& c, const KListeSayfaProps& p);

// The help article of a route, as the help centre knows it.
struct YardimMakalesi {
  std::string bolumId{}, slug{}, baslik{};
};
// Finds the article for a route path; the help centre provides it, and
// without it no page shows a help link.
using MakaleBulFn = ui::Islev<std::optional<YardimMakalesi>(std::string_view yol)>;
inline const Baglam<MakaleBulFn> MakaleBulBaglami{MakaleBulFn{}};
// A round "?" for the current route's article, or nothing.
Node EkranYardimi(Ctx& c);

struct KEylemBagProps {
  std::string etiket{};
  std::string ikon{};  // icon name; none when empty
  ui::Islev<void()> onPress;
};
Node KEylemBag(Ctx& c, const KEylemBagProps& p);

struct KSekme {
  std::string id{}, etiket{};
};
struct KSekmelerProps {
  std::vector<KSekme> sekmeler{};
  std::string secili{};
  ui::Islev<void(const std::string&)> onSec;
};
Node KSekmeler(Ctx& c, const KSekmelerProps& p);

struct KSecenek {
  std::string deger{}, etiket{};
};
struct KFiltre {
  std::string etiket{};
  std::vector<KSecenek> secenekler{};
  std::string secili{};
  ui::Islev<void(const std::string&)> onSec;
  std::string varsayilan{};
};
struct KFiltreCubuguProps {
  std::vector<KFiltre> filtreler{};
  ui::Islev<void()> onSifirla;
};
Node KFiltreCubugu(Ctx& c, const KFiltreCubuguProps& p);

struct KTabloBaslikProps {
  std::vector<std::pair<std::string, double>> kolonlar{};  // name, flex
  std::string sira{};                                     // the sorted column's name
  bool artan = true;
  ui::Islev<void(const std::string&)> onSirala;
  std::vector<std::pair<std::string, std::string>> hizalar{};  // name → 'sag'
  bool menuKolonu = false;  // keep room for the row-menu column
};
Node KTabloBaslik(Ctx& c, const KTabloBaslikProps& p);

struct KSatirProps {
  ui::Islev<void()> onPress;
  bool pasif = false;  // mutes every cell of the row
  Node cocuk{};
};
Node KSatir(Ctx& c, const KSatirProps& p);

struct KAdHucresiProps {
  std::string ad{};
  std::vector<Node> rozetler{};
  double flex = 2;
  bool link = true;
};
Node KAdHucresi(Ctx& c, const KAdHucresiProps& p);

struct KHucreProps {
  std::string metin{};
  double flex = 1;
  std::string ton{};   // 'uyari': yellow, bold
  std::string hiza{};  // 'sag'
  bool soluk = false;
};
Node KHucre(Ctx& c, const KHucreProps& p);

struct KBosSatirProps {
  std::string metin{};
};
Node KBosSatir(Ctx& c, const KBosSatirProps& p);

struct KSecimProps {
  std::string deger{};
  std::vector<KSecenek> secenekler{};
  ui::Islev<void(const std::string&)> onSec;
  bool kapali = false;
  std::string etiket{};  // accessibility label
  std::string bosEtiket = "Seç…";
};
Node KSecim(Ctx& c, const KSecimProps& p);

struct KSatirMenuOgesi {
  std::string etiket{};
  ui::Islev<void()> onPress;
  bool tehlikeli = false;
};
struct KSatirMenuProps {
  std::string etiket = "İşlemler";
  std::vector<KSatirMenuOgesi> secenekler{};
};
Node KSatirMenu(Ctx& c, const KSatirMenuProps& p);

}  // namespace tabvela::ui::kkit
