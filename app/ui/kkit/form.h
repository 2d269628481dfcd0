// The back-office form kit: checkboxes, radio and switch rows, and form pages
// with a breadcrumb, sections and labelled fields.
#pragma once

#include <functional>
#include <string>

#include "app/ui/bilesen.h"

namespace tabvela::ui::kkit {

struct KOnayKutusuProps {
  bool isaretli = false;
  ui::Islev<void(bool)> onDegis;
  std::string etiket{};  // accessibility label
  bool kapali = false;
};
Node KOnayKutusu(Ctx& c, const KOnayKutusuProps& p);

// The checkbox picture alone; not interactive.
struct KKutuProps {
  bool isaretli = false;
  bool kismi = false;  // some but not all
  std::string ust{};     // extra style for the box
};
Node KKutu(Ctx& c, const KKutuProps& p);

struct KOnaySatirProps {
  bool deger = false;
  ui::Islev<void(bool)> onDegis;
  std::string etiket{}, aciklama{};
  bool kapali = false;
};
Node KOnaySatir(Ctx& c, const KOnaySatirProps& p);

struct KAnahtarSatirProps {
  std::string etiket{}, aciklama{};
  Node kontrol{};
};
Node KAnahtarSatir(Ctx& c, const KAnahtarSatirProps& p);
// A switch row: the label (also the switch's accessible name), the hint and
// the switch.
Node anahtarSatiri(const std::string& etiket, const std::string& aciklama, bool deger, ui::Islev<void(bool)> degis);

struct KRadyoProps {
  bool secili = false;
  std::string etiket{}, aciklama{};
  ui::Islev<void()> onPress;
};
Node KRadyo(Ctx& c, const KRadyoProps& p);

struct KFormSayfaProps {
  std::string kirintiEtiketi{};
  ui::Islev<void()> onKirinti;
  std::string baslik{}, aciklama{};
  Node baslikAlti{};
  Node cocuk{};
};
Node KFormSayfa(Ctx& c, const KFormSayfaProps& p);

struct KFormBolumProps {
  std::string etiket{}, aciklama{};
  bool cift = false;  // label column at the left instead of above
  Node cocuk{};
};
Node KFormBolum(Ctx& c, const KFormBolumProps& p);

struct KAlanProps {
  std::string etiket{}, ipucu{}, hata{};
  Node cocuk{};
};
Node KAlan(Ctx& c, const KAlanProps& p);

struct KSekmeBaslikProps {
  std::string baslik{}, aciklama{};
};
Node KSekmeBaslik(Ctx& c, const KSekmeBaslikProps& p);

}  // namespace tabvela::ui::kkit
