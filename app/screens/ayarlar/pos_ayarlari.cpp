// "/ayarlar/pos-ayarlari": the business's POS configuration profiles with
// their devices, menu and timed events; create by copying, rename, re-point
// the menu and delete. The editor of one profile is its own route.
#include "app/base/hata_kuyusu.h"
#include "app/data/kanca/isletme.h"
#include "app/data/yapilandirma/liste_kancasi.h"
#include "app/screens/ayarlar/pos_ayarlari_sayfalari.h"
#include "app/screens/cerceve/app_shell.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kkit/liste.h"
#include "app/ui/onay.h"
#include "app/ui/rota.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::ayarlar {
namespace {

using namespace ui;
namespace kit = ui::kit;
namespace kkit = ui::kkit;
using data::YapilandirmaOzeti;

constexpr int GENIS_ICERIK = 700;

// Which sheet is open, for which profile.
struct Sayfa {
  enum class Tur { yok, yeni, ad, menu } tur = Tur::yok;
  std::optional<YapilandirmaOzeti> profil;  // ad, menu; yeni: the source
  bool operator==(const Sayfa&) const = default;
};

std::string editorAdresi(const std::string& id) { return "/ayarlar/yapilandirma?id=" + yuzdeKodla(id); }

std::string cihazlarAdresi(const YapilandirmaOzeti& y) {
  std::string a = "/ayarlar/cihazlar?yapilandirma=" + yuzdeKodla(y.id) + "&ayarAd=" + yuzdeKodla(y.ad);
  return y.varsayilan ? a + "&vars=1" : a;
}

void sil(const YapilandirmaOzeti& y) {
  if (y.varsayilan) {
    uyar("Silinemez", "İlk POS ayarı silinemez; cihazı olmayan tabvelalar bunu kullanır.");
    return;
  }
  if (y.cihazSayisi > 0) {
    uyar("Silinemez", y.ad + " ayarına bağlı " + std::to_string(y.cihazSayisi) +
                          " cihaz var. Önce cihazları başka bir POS ayarına bağlayın.");
    return;
  }
  const std::string id = y.id;
  onayla("POS ayarını sil", y.ad + " silinsin mi? Silinen POS ayarı geri getirilemez.", "Sil")
      .sonra([id](const Soz<bool>& evet) {
        if (evet.hataliMi() || !evet.deger()) return;
        data::yapilandirmaSil(id).sonra([](const Soz<>& s) {
          if (s.hataliMi()) uyar("Silinemedi", base::hataMetni(s.hata()));
        });
      });
}

Node PosAyarlariEkrani(Ctx& c) {
  const std::string isletme = data::useIsletmeId(c);
  const auto& uye = c.useContext(cerceve::UyeBaglami);
  const int genislik = cerceve::useIcerikGenislik(c);
  auto& yonlendirici = useYonlendirici(c);
  auto sayfa = c.useState(Sayfa{});
  const bool izinli = uye.izinler.count("menu_yonet") > 0 || uye.boIzinler.count("ayar") > 0;
  // A load error shows with an empty list.
  const auto sorgu = data::useYapilandirmaListesi(c, isletme, izinli);
  const auto& profiller = sorgu.liste;

  if (!izinli) {
    if (!uye.izinlerHazir && !uye.boHazir) return bilesen(kit::Yukleniyor);
    return bilesen(kit::YetkiYok, kit::YetkiYokProps{.mesaj = "POS ayarlarını yönetme yetkiniz yok."});
  }

  auto kapat = [sayfa] { sayfa.set({}); };
  const bool genis = genislik >= GENIS_ICERIK;

  std::vector<std::pair<std::string, double>> kolonlar = {{"Ad", 2}, {"Bağlı cihazlar", 1}};
  if (genis) kolonlar.insert(kolonlar.end(), {{"Bağlı menü", 1.5}, {"Zamanlı olaylar", 1}});
  Node satirlar = parca(bilesen(kkit::KTabloBaslik, kkit::KTabloBaslikProps{.kolonlar = kolonlar, .menuKolonu = true}));
  if (profiller.empty())
    satirlar.cocukEkle(bilesen(kkit::KBosSatir,
                               kkit::KBosSatirProps{.metin = sorgu.yuklendi ? "POS ayarı yok." : "Yükleniyor…"}));
  for (const auto& y : profiller) {
    Node hucreler = parca(bilesen(kkit::KAdHucresi, kkit::KAdHucresiProps{.ad = y.ad}),
                          bilesen(kkit::KHucre, kkit::KHucreProps{.metin = std::to_string(y.cihazSayisi)}));
    if (genis) {
      hucreler.cocukEkle(div(cls("pos-ayari-menu-hucresi"), attr("role", "button"), style("flex:1.5;cursor:pointer;"),
                             onClick([sayfa, y] { sayfa.set({Sayfa::Tur::menu, y}); }),
                             bilesen(kkit::KHucre, kkit::KHucreProps{.metin = y.menuAd.value_or(KATEGORI_DUZENI)})));
      hucreler.cocukEkle(bilesen(kkit::KHucre, kkit::KHucreProps{.metin = std::to_string(y.olaySayisi)}));
    }
    hucreler.cocukEkle(bilesen(
        kkit::KSatirMenu,
        kkit::KSatirMenuProps{.secenekler = {
                                  {"Çoğalt", [sayfa, y] { sayfa.set({Sayfa::Tur::yeni, y}); }},
                                  {"Yeniden adlandır", [sayfa, y] { sayfa.set({Sayfa::Tur::ad, y}); }},
                                  {"Bağlı cihazlar", [&yonlendirici, y] { yonlendirici.push(cihazlarAdresi(y)); }},
                                  {"Sil", [y] { sil(y); }, true},
                              }}));
    satirlar.cocukEkle(
        bilesen(kkit::KSatir, kkit::KSatirProps{.onPress = [&yonlendirici, id = y.id] { yonlendirici.push(editorAdresi(id)); },
                                                .cocuk = std::move(hucreler)})
            .anahtar(y.id));
  }

  Node acik = bos();
  const std::optional<YapilandirmaOzeti>& p = sayfa->profil;
  switch (sayfa->tur) {
    case Sayfa::Tur::yeni:
      acik = bilesen(YeniPosAyari,
                     YeniPosAyariProps{.isletmeId = isletme,
                                       .profiller = profiller,
                                       .kaynakId = p ? std::optional<std::string>(p->id) : std::nullopt,
                                       .bitti =
                                           [kapat, &yonlendirici](const std::string& id) {
                                             kapat();
                                             yonlendirici.push(editorAdresi(id));
                                           },
                                       .onKapat = kapat});
      break;
    case Sayfa::Tur::ad:
      acik = bilesen(PosAyariAd, PosAyariAdProps{.id = p->id,
                                                 .ad = p->ad,
                                                 .bitti = kapat,
                                                 .onKapat = kapat});
      break;
    case Sayfa::Tur::menu:
      acik = bilesen(PosAyariMenu, PosAyariMenuProps{.isletmeId = isletme,
                                                     .id = p->id,
                                                     .ad = p->ad,
                                                     .menuId = p->menuId,
                                                     .bitti = kapat,
                                                     .onKapat = kapat});
      break;
    case Sayfa::Tur::yok:
      break;
  }

  Node hata = bos();
  if (sorgu.hata)
    hata = div(cls("pos-ayarlari-hata"), attr("role", "alert"), strong("Yüklenemedi"), " ",
               span(base::hataMetni(sorgu.hata)));
  return div(cls("pos-ayarlari"), attr("data-ekran", "pos-ayarlari"),
             bilesen(kkit::KListeSayfa, kkit::KListeSayfaProps{.baslik = "POS Ayarları",
                                                               .altBaslik = "POS cihazlarınızın ayarlarını yönetin.",
                                                               .eylemEtiketi = "Oluştur",
                                                               .onEylem = [sayfa] { sayfa.set({Sayfa::Tur::yeni, {}}); },
                                                               .ustEk = std::move(hata),
                                                               .cocuk = std::move(satirlar)}),
             std::move(acik));
}

}  // namespace
}  // namespace tabvela::screens::ayarlar

TABVELA_EKRAN("ayarlar/pos-ayarlari", tabvela::screens::ayarlar::PosAyarlariEkrani);
