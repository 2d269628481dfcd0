// Pieces the composed records' editors share: row look-ups, the hint line,
// the red strip and the page frame with its title, actions and tabs.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/data/katalog/urun.h"
#include "app/data/yerel/deger.h"
#include "app/ui/bilesen.h"
#include "app/ui/kit/eylem.h"
#include "app/ui/kkit/liste.h"
#include "app/ui/soz.h"
#include "app/ui/tema/tema.h"

namespace tabvela::ui {
class Yonlendirici;
}

namespace tabvela::screens::katalog {

// Leaves an editor: back to the screen below, or, when the editor was opened
// directly (a page load, a link in a new window) and nothing is below it, to
// the product list, so that a saved "yeni" form never stays open to be saved
// a second time.
void editordenCik(ui::Yonlendirici& nav);

// A state's updater that edits a copy in place: degis(x) on the current value.
template <class T>
auto yerindeGuncelle(ui::Durum<T> d) {
  return [d](auto degis) {
    d.guncelle([&](T x) {
      degis(x);
      return x;
    });
  };
}

// What an editor shows before its form: the permissions loading, the right
// missing (the message), or its record not loaded yet (the text); none once
// the form can be drawn.
struct EditorKapisiProps {
  std::string ekran, yetkiMesaji, yukleniyor;
  bool yetkiHazir = false, yetkili = false, hazir = false;
};
std::optional<ui::Node> editorKapisi(const ui::tema::Renkler& r, const EditorKapisiProps& p);

// A labelled text field of the editors.
struct MetinAlaniProps {
  std::string etiket, ad, deger, ipucu, hata, ornek;
  ui::Islev<void(const std::string&)> onDegis;
  int enUzun = 0;
};
ui::Node MetinAlani(const MetinAlaniProps& p);

// "Arşivle" (after the confirmation) or "Aktife al" (at once); the change
// runs `degistir(aktif)`, a failure shows `uyar` "Hata" with hataMetni (the
// error's own text when empty).
struct ArsivDugmesiProps {
  bool aktif = true;
  std::string soru, metin, hataMetni;
  ui::Islev<ui::Soz<>(bool yeniAktif)> degistir;
};
ui::Node ArsivDugmesi(const ArsivDugmesiProps& p);

std::string metinOr(const data::Satir& s, const char* k);
const data::Satir* satirBul(const data::Satirlar& l, const std::string& id);
// Every SKU of the catalogue's records and of the option groups.
std::vector<std::string> tumSkular(const std::vector<data::katalog::KatalogUrunu>& kayitlar, const data::Satirlar& gruplar);

// The colour strip of a record's button colour code ('sari', 'mavi', 'yesil'; else neutral).
std::string butonRengi(const ui::tema::Renkler& r, const std::string& kod);
// The button colour chips: Nötr, Mavi, Yeşil, Sarı.
ui::Node RenkSecici(const std::string& secili, ui::Islev<void(const std::string&)> onSec);

// The 14 allergens as chips; a tap adds or removes its code.
ui::Node AlerjenSecici(const std::vector<std::string>& secili, ui::Islev<void(std::vector<std::string>)> onDegis);
// The barcode rows of a record's Stok tab: an input per code with its
// removal, then the add button; every change reports the whole list.
ui::Node BarkodListesi(const std::vector<std::string>& barkodlar, ui::Islev<void(std::vector<std::string>)> onDegis);

ui::Node Ipucu(const ui::tema::Renkler& r, const std::string& m, bool uyari = false);

struct EditorCercevesiProps {
  std::string ekran, baslik;           // data-ekran, the heading
  ui::Node rozetler{};                 // beside the heading
  ui::Node eylemler{};                 // the action row, before "Vazgeç" and "Kaydet" (with onKaydet)
  ui::Islev<void()> onVazgec;
  ui::kit::Eylem onKaydet{};
  bool kaydediliyor = false;
  std::string hata;                    // the red strip
  std::vector<ui::kkit::KSekme> sekmeler{};
  std::string sekme;
  ui::Islev<void(const std::string&)> onSekme;
  ui::Node govde{}, pencere{};
};
ui::Node EditorCercevesi(ui::Ctx& c, const EditorCercevesiProps& p);

}  // namespace tabvela::screens::katalog
