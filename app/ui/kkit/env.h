// The flat back-office kit of the inventory, purchasing and production
// screens: wider margins, thinner chrome, its own scales.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/ui/bilesen.h"
#include "app/ui/kkit/sayfalama.h"
#include "app/ui/tema/olcu.h"

namespace tabvela::ui::kkit {

// Sizes in pixels. Components read them from the single constant KEnv, so a change here reaches
// every place that uses the field. yatayDolgu is halved with integer division on narrow form
// pages, so an odd value would lose a pixel.
struct KEnvOlcek {
  int satirDolgu = 12, satirBoy = 56, formGirdiBoy = 46, bantDolgu = 12, baslikBarUst = 8, baslikBarAlt = 8,
      yatayDolgu = 40, icerikUst = 28, aracUst = 28, tabloUst = 24, kartYaricap = 4, kartDolgu = 28,
      aramaGenislik = 320, aracBoy = 44, satirBtnBoy = 32;
};
inline constexpr KEnvOlcek KEnv{};
struct KEnvKolonPayOlcek { int ad = 55, sayi = 15; };
inline constexpr KEnvKolonPayOlcek KEnvKolonPay{};
// Type styles, turned into style text by yazi; letter spacing and capitals are added separately
// where a heading needs them.
struct KEnvYaziOlcek {
  tema::YaziStili sayfaBaslik{32, 400, 38}, kolonBaslik{12, 600, 16}, hucre{14, 0, 19}, toplamTutar{32, 700, 36},
      toplamEtiket{12, 600, 16};
  double kolonHarfAraligi = 0.6;
};
inline constexpr KEnvYaziOlcek KEnvYazi{};

// Slots left at their default stay empty. An empty araclar also removes the space reserved for the
// tools.
struct KEnvSayfaProps {
  std::string baslik{};
  Node araclar{}, ustEk{}, cocuk{};
};
Node KEnvSayfa(Ctx& c, const KEnvSayfaProps& p);

struct KEnvToplamKartProps {
  std::string tutar{}, etiket{};
};
Node KEnvToplamKart(Ctx& c, const KEnvToplamKartProps& p);

struct KEnvAracProps {
  Node cocuk{};
};
Node KEnvArac(Ctx& c, const KEnvAracProps& p);

// onDegis receives the whole text of the field on each input, not just the change.
struct KEnvAraProps {
  std::string deger{};
  ui::Islev<void(const std::string&)> onDegis;
  std::string ipucu = "Ara";
  int genislik = KEnv.aramaGenislik;
};
Node KEnvAra(Ctx& c, const KEnvAraProps& p);

// Describes a header only. The cells do not read it, so flex, genislik and hiza must be repeated
// in KEnvHucreProps.
struct KEnvKolon {
  std::string etiket{};
  double flex = 1;
  int genislik = 0;   // fixed width instead of flex when set
  std::string hiza{};   // 'sag'
  bool sirala = true;
  std::string anahtar{};  // sort key; the label when empty
};
// sira is compared with each column's key; artan matters just for the column that matches. Leaving
// onSirala empty turns off sorting for the whole band, whatever the columns say.
struct KEnvBaslikBandiProps {
  std::vector<KEnvKolon> kolonlar{};
  std::string sira{};
  bool artan = true;
  ui::Islev<void(const std::string&)> onSirala;
};
Node KEnvBaslikBandi(Ctx& c, const KEnvBaslikBandiProps& p);

struct KEnvSatirProps {
  ui::Islev<void()> onPress;
  Node cocuk{};
};
Node KEnvSatir(Ctx& c, const KEnvSatirProps& p);

struct KEnvHucreProps {
  std::string metin{};
  double flex = 1;
  int genislik = 0;
  // Any other value leaves the content at the start of the cell.
  std::string hiza{};  // 'sag'
  std::string ton{};   // 'soluk', 'uyari', 'hata', 'basari'
  Node rozet{};
};
Node KEnvHucre(Ctx& c, const KEnvHucreProps& p);

struct KEnvBosSatirProps {
  std::string metin{};
};
Node KEnvBosSatir(Ctx& c, const KEnvBosSatirProps& p);

// Without an icon no space is kept for one, so the label starts further left than in actions that
// have it.
struct KEnvIslem {
  std::string etiket{}, ikon{};
  ui::Islev<void()> onPress;
  bool tehlike = false;
};
// The panel has no open flag: the caller shows it by rendering it and hides it by leaving it out,
// usually from onKapat.
struct KEnvIslemPaneliProps {
  std::string baslik = "İşlemler";
  std::vector<KEnvIslem> islemler{};
  ui::Islev<void()> onKapat;
};
// max(320, min(520, round(0.4 × window width))).
int islemPaneliGenisligi(int pencereGenisligi);
Node KEnvIslemPaneli(Ctx& c, const KEnvIslemPaneliProps& p);

struct KEnvFormSayfaProps {
  std::string baslik{};
  ui::Islev<void()> onGeri;
  std::string geriEtiketi = "Geri";
  // The label decides whether the button is shown. With a label and no onEylem it is shown without
  // an action.
  std::string eylemEtiketi{};
  ui::Islev<void()> onEylem;
  bool eylemPasif = false;
  std::string ikincilEtiketi{};
  ui::Islev<void()> onIkincil;
  bool ikincilPasif = false;
  // Setting this is what shows the delete button; any confirmation is up to the callback.
  ui::Islev<void()> onSil;
  std::string silEtiketi = "Sil";
  Node cocuk{};
};
Node KEnvFormSayfa(Ctx& c, const KEnvFormSayfaProps& p);

// Set sonuncu on the last section, since a section cannot tell its own position.
struct KEnvFormBolumProps {
  std::string baslik{}, aciklama{}, ipucu{};
  bool sonuncu = false;  // no separator below
  bool dar = false;      // narrow field column
  Node cocuk{};
};
Node KEnvFormBolum(Ctx& c, const KEnvFormBolumProps& p);

struct KEnvAlanProps {
  std::string etiket{}, yardim{};
  Node cocuk{};
};
Node KEnvAlan(Ctx& c, const KEnvAlanProps& p);

struct KEnvSaltOkunurProps {
  std::string deger{};
};
Node KEnvSaltOkunur(Ctx& c, const KEnvSaltOkunurProps& p);

struct KEnvRozetProps {
  std::string metin{};
  std::string ton = "notr";  // 'notr', 'yesil', 'kirmizi', 'sari', 'mavi', 'aksan'
  bool cerceve = false;
};
Node KEnvRozet(Ctx& c, const KEnvRozetProps& p);

// One card knows only its own state, so the caller must set secili on a single card of a group.
struct KEnvRadyoKartProps {
  std::string etiket{};
  bool secili = false;
  ui::Islev<void()> onSec;
  std::string alt{};
};
Node KEnvRadyoKart(Ctx& c, const KEnvRadyoKartProps& p);

// id is what onSec reports and secili is compared with; etiket is just shown.
struct KEnvSegmentSecenek {
  std::string id{}, etiket{};
};
struct KEnvSegmentProps {
  std::vector<KEnvSegmentSecenek> secenekler{};
  std::string secili{};
  ui::Islev<void(const std::string&)> onSec;
};
Node KEnvSegment(Ctx& c, const KEnvSegmentProps& p);

struct KEnvBantProps {
  std::string metin{};
  bool guclu = false;
};
Node KEnvBant(Ctx& c, const KEnvBantProps& p);

struct KEnvKayitKartProps {
  Node cocuk{};
};
Node KEnvKayitKart(Ctx& c, const KEnvKayitKartProps& p);

// alt is a second, quieter line under the message, left out when empty.
struct KEnvBosKutuProps {
  std::string metin{}, alt{};
};
Node KEnvBosKutu(Ctx& c, const KEnvBosKutuProps& p);

struct KEnvBaglantiProps {
  std::string etiket{};
  ui::Islev<void()> onPress;
  bool guclu = false;
};
Node KEnvBaglanti(Ctx& c, const KEnvBaglantiProps& p);

}  // namespace tabvela::ui::kkit
