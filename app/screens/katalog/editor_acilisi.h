// How a record editor opens: its route id ("yeni" adds), the business, the
// member, the palette and the navigator, which the editor reads from what
// useEditorAcilisi returns (and copies into its handlers with it); the form
// and status states; the one-time copy of the stored record into the form;
// the gate shown before the form; and the way out.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "app/data/kanca/isletme.h"
#include "app/screens/cerceve/app_shell.h"
#include "app/screens/katalog/editor_parcalari.h"
#include "app/ui/ayrilma.h"
#include "app/ui/bilesen.h"
#include "app/ui/rota.h"
#include "app/ui/tema/tema.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::katalog {

// Copies the stored record into `form` the first render `hazir` holds (the
// record found and the rows it needs loaded) and marks it `yuklendi`; later
// polls never overwrite what was typed. `doldur` runs during that render: the
// effect runs after it, when the rows a record pointer points into are gone.
// With `kayitli`, that copy is also kept there as what is stored.
template <class Form, class Doldur>
void formuBirKezDoldur(ui::Ctx& c, ui::Durum<Form> form, ui::Durum<bool> yuklendi, bool hazir, Doldur doldur,
                       std::optional<ui::Durum<Form>> kayitli = std::nullopt) {
  std::optional<Form> dolu;
  if (hazir && !*yuklendi) dolu = doldur();
  c.useEffect(
      [form = form, yuklendi = yuklendi, dolu = std::move(dolu), kayitli] {
        if (*yuklendi || !dolu) return;
        form.set(*dolu);
        if (kayitli) kayitli->set(*dolu);
        yuklendi.set(true);
      },
      hazir);
}

template <class Form, class Durum>
struct EditorAcilisi {
  std::string id, isletme;
  bool yeni = false;
  const cerceve::UyeGorunumu& uye;
  const ui::tema::Renkler& r;
  ui::Yonlendirici* nav = nullptr;
  ui::Durum<Form> form;
  ui::Durum<Durum> durum;
  ui::Durum<bool> yuklendi;  // true from the start for a new record
  ui::Durum<Form> kayitli;   // the form as stored (empty for a new record)

  // The stored record into the form, once (formuBirKezDoldur).
  template <class Doldur>
  void yukle(ui::Ctx& c, bool hazir, Doldur doldur) const {
    formuBirKezDoldur(c, form, yuklendi, hazir, std::move(doldur), std::optional<ui::Durum<Form>>(kayitli));
  }

  // The gate before the form (permissions loading, the `izin` missing, the
  // record not loaded yet); none once the form can be drawn.
  std::optional<ui::Node> kapi(std::string ekran, std::string yetkiMesaji, std::string yukleniyor,
                               const char* izin = "menu_yonet") const {
    return editorKapisi(r, {.ekran = std::move(ekran), .yetkiMesaji = std::move(yetkiMesaji), .yukleniyor = std::move(yukleniyor),
                             .yetkiHazir = uye.izinlerHazir, .yetkili = uye.izinler.count(izin) > 0,
                             .hazir = !isletme.empty() && *yuklendi});
  }

  void cik() const { editordenCik(*nav); }
};

template <class Form, class Durum>
EditorAcilisi<Form, Durum> useEditorAcilisi(ui::Ctx& c) {
  std::string id = ui::useRota(c).param("id");
  const bool yeni = id == "yeni";
  std::string isletme = data::useIsletmeId(c);
  const auto& uye = c.useContext(cerceve::UyeBaglami);
  const auto& r = ui::tema::useRenkler(c);
  auto* nav = &ui::useYonlendirici(c);
  auto form = c.useState(Form{});
  auto durum = c.useState(Durum{});
  auto yuklendi = c.useState(yeni);
  auto kayitli = c.useState(Form{});
  // What is typed and not saved holds the frame's ways out.
  ui::useKaydedilmemis(c, *yuklendi && *form != *kayitli);
  return {.id = std::move(id), .isletme = std::move(isletme), .yeni = yeni, .uye = uye, .r = r, .nav = nav,
          .form = form, .durum = durum, .yuklendi = yuklendi, .kayitli = kayitli};
}

}  // namespace tabvela::screens::katalog
