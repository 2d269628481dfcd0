// Pieces of the hardware screens: YazdirmaProfiliSecici, the print-profile
// choice of the device, area and centre editors ("Yok" and one chip per
// profile, or, with no profiles, the way to the profile screen); and the
// note card that says paper printing is not on yet.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/data/yerel/deger.h"
#include "app/ui/bilesen.h"
#include "app/ui/soz.h"

namespace tabvela::screens::mutfak {

struct YazdirmaProfiliSeciciProps {
  std::string etiket{}, aciklama{};
  std::optional<std::string> deger{};
  ui::Islev<void(std::optional<std::string>)> onSec{};
  data::Satirlar profiller{};  // rows of useYazdirmaProfilleri
};
ui::Node YazdirmaProfiliSecici(ui::Ctx& c, const YazdirmaProfiliSeciciProps& p);

struct NotKartiProps {
  std::string baslik{}, metin{};
};
ui::Node NotKarti(ui::Ctx& c, const NotKartiProps& p);
// A list's empty state: a bold line and its explanation.
ui::Node BosListe(ui::Ctx& c, const NotKartiProps& p);

// A required name field: marked with `hata` while `eksik`.
struct AdAlaniProps {
  std::string etiket, hata, placeholder, deger;
  bool eksik = false;
  ui::Islev<void(const std::string&)> onDegis;
};
ui::Node AdAlani(ui::Ctx& c, const AdAlaniProps& p);

// A settings section: a card under a small capitalised title.
ui::Node Bolum(ui::Ctx& c, const std::string& baslik, ui::Node icerik);

// Deleting a record from its list: refused under "Silinemez" with `engel`
// when it is set; otherwise “ad” silinsin mi? with `aciklama`, then `sil`,
// whose failure shows under "Silinemedi".
struct KayitSilme {
  std::string ad, aciklama;
  std::optional<std::string> engel;
  ui::Islev<ui::Soz<>()> sil;
};
ui::Soz<> kayitSil(KayitSilme s);

// A row of a record list: the name with its badges, a line of detail, and a
// menu with "Sil".
struct KayitSatiriProps {
  std::string ad, ayrinti;
  std::vector<ui::Node> rozetler;
  ui::Islev<void()> onPress, onSil;
};
ui::Node KayitSatiri(ui::Ctx& c, const KayitSatiriProps& p);

}  // namespace tabvela::screens::mutfak
