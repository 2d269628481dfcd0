/*
 * Loads the business's profiles together with the device's active one, then lets the user pick a
 * radio row and confirm it. The load fills yukleme and sets secim to the active profile;
 * confirming compares the two to decide between closing and writing. A successful write reloads
 * the page without calling onKapat, while a failed one keeps the sheet open with the choice
 * intact. mesgul blocks a second write while the first is under way.
 */
#include "app/screens/ayarlar/posayari_degistir.h"

#include "app/base/hata_kuyusu.h"
#include "app/data/kanca/isletme.h"
#include "app/data/yapilandirma/sunucu_islemleri.h"
#include "app/data/yerel/yerel_db.h"
#include "app/screens/ayarlar/pos_ayarlari_sayfalari.h"
#include "app/ui/eleman.h"
#include "app/ui/hizmetler.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/modal_sheet.h"
#include "app/ui/kkit/form.h"
#include "app/ui/onay.h"

namespace tabvela::screens::ayarlar {
namespace {

using namespace ui;
namespace kit = ui::kit;
namespace kkit = ui::kkit;

// yuklendi tells an empty result from one that has not arrived, since profiller is empty in both
// cases.
struct Yukleme {
  std::vector<data::YapilandirmaOzeti> profiller;
  std::optional<std::string> gecerli;  // the device's profile
  bool yuklendi = false;
  bool operator==(const Yukleme&) const = default;
};

}  // namespace

Node PosAyariDegistir(Ctx& c, const PosAyariDegistirProps& p) {
  const std::string isletme = data::useIsletmeId(c);
  auto yukleme = c.useState(Yukleme{});
  auto secim = c.useState<std::optional<std::string>>(std::nullopt);
  auto mesgul = c.useState(false);
  c.useEffect(
      [yukleme, secim, isletme] {
        // Without a business yuklendi stays false and the button disabled; the effect is keyed on
        // the id and runs again when it arrives.
        if (isletme.empty()) return;
        // The list is requested before the active id is waited for, so neither request waits for
        // the other's result.
        const auto liste = data::yapilandirmaListesi(isletme);
        data::aktifYapilandirmaId(isletme).sonra([yukleme, secim, liste](const Soz<std::optional<std::string>>& g) {
          liste.sonra([yukleme, secim, g](const Soz<std::vector<data::YapilandirmaOzeti>>& s) {
            // A failure here is tolerated: the profiles still appear, with none chosen.
            const std::optional<std::string> gecerli = g.hataliMi() ? std::nullopt : g.deger();
            if (s.hataliMi()) {
              uyar("POS ayarları yüklenemedi", base::hataMetni(s.hata()));
              // Marked as loaded even on failure, so the empty text appears under the warning.
              yukleme.set({{}, gecerli, true});
              return;
            }
            yukleme.set({s.deger(), gecerli, true});
            secim.set(gecerli);
          });
        });
      },
      isletme);

  const auto onKapat = p.onKapat;
  auto onayla = [yukleme, secim, mesgul, onKapat] {
    if (*mesgul) return;
    // With profile A active, confirming A or nothing only closes; confirming B goes on to the
    // write.
    if (!*secim || *secim == yukleme->gecerli) {
      if (onKapat) onKapat();
      return;
    }
    mesgul.set(true);
    data::cihazaYapilandirmaAta(data::cihazKimligi(), **secim).sonra([mesgul](const Soz<>& s) {
      // Cleared before the result is examined so that a failed write can be tried again.
      mesgul.set(false);
      if (s.hataliMi()) {
        uyar("Değiştirilemedi", base::hataMetni(s.hata()));
        return;
      }
      sayfayiYenile();
    });
  };

  Node govde = div(cls("pos-ayari-degistir"), attr("role", "radiogroup"));
  // Covers both a failed load and a list that came back empty.
  if (yukleme->yuklendi && yukleme->profiller.empty())
    govde.cocukEkle(el("p", cls("pos-ayari-degistir-bos"),
                       "POS ayarları gösterilemedi. İnternet bağlantısını kontrol edip pencereyi yeniden açın."));
  for (const auto& y : yukleme->profiller)
    govde.cocukEkle(bilesen(kkit::KRadyo, kkit::KRadyoProps{.secili = *secim == y.id,
                                                            .etiket = y.ad,
                                                            .onPress = [secim, id = y.id] { secim.set(id); }})
                        .anahtar(y.id));
  govde.cocukEkle(el("p", cls("pos-ayari-degistir-not"),
                     "Yeni ayar bu cihaza hemen geçer; açık siparişler açıldıkları ayarla sürer."));
  return bilesen(kit::ModalSheet,
                 kit::ModalSheetProps{.baslik = "POS ayarını değiştir",
                                      .onKapat = p.onKapat,
                                      .altAksiyon = bilesen(kit::Buton, kit::ButonProps{.etiket = "Onayla",
                                                                                        .onPress = onayla,
                                                                                        .tamGenislik = true,
                                                                                        .busy = *mesgul,
                                                                                        .disabled = !yukleme->yuklendi}),
                                      .cocuk = std::move(govde)});
}

}  // namespace tabvela::screens::ayarlar
