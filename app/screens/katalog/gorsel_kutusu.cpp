/*
 * Draws a record's image box and runs the picking, uploading and removal behind it. What changes
 * lives in the editor's GorselKutusuDurumu, which the handlers update through p.durum. A server
 * call is framed by the mesgul flag: it goes up before the await and comes down in yuklendi on
 * success or in the catch on failure. For an unsaved combo the scaled image just waits in that
 * state, and bekleyenGorseliYukle sends it once the save has produced an id.
 */
#include "app/screens/katalog/gorsel_kutusu.h"

#include "app/base/hata_kuyusu.h"
#include "app/base/metin.h"
#include "app/base/saat.h"
#include "app/data/katalog/urun_kurallari.h"
#include "app/data/katalog/urun_yazmalari.h"
#include "app/screens/katalog/editor_parcalari.h"
#include "app/screens/katalog/urun_gorseli.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/stil.h"
#include "app/ui/onay.h"

namespace tabvela::screens::katalog {

using namespace ui;
namespace dk = data::katalog;

// The strings are taken by value because the coroutine still needs them after it suspends. The
// error ends here, so a caller that awaits this carries on as after a success.
Soz<> bekleyenGorseliYukle(std::string isletme, std::string urunId, std::string jpeg) {
  try {
    co_await dk::urunGorselYukle(isletme, urunId, std::move(jpeg));
  } catch (...) {
    uyar("Görsel yüklenemedi", "Kombo menü kaydedildi; görseli düzenleme ekranından yeniden ekle. (" +
                                   base::hataMetni(std::current_exception()) + ")");
  }
}

Node gorselKutusu(const tema::Renkler& r, const GorselKutusuProps& p) {
  // Past this line an empty urunId can only mean an unsaved combo, which sec and kaldir rely on.
  if (p.secimliUrun && p.urunId.empty()) return Ipucu(r, "Görsel eklemek için önce seçimli ürünü kaydet.");
  const GorselKutusuDurumu gd = *p.durum;
  const auto durum = p.durum;
  // The handlers run after this function has returned, when the reference `p` may be gone, so they
  // capture these copies.
  const std::string isletme = p.isletme, id = p.urunId, ad = p.ad;
  const auto yol = p.yol;
  const bool secimli = p.secimliUrun;
  // A waiting preview wins over the stored image, since it is what the next save will upload.
  const auto adres = !gd.onizleme.empty() ? std::optional<std::string>(gd.onizleme) : dk::urunGorselAdresi(yol, gd.surum);
  const kit::Stil kutu = kit::Stil().ek("width", 88).ek("height", 88).ek("border-radius", 10);
  Node resim = adres ? img(attr("src", *adres), attr("alt", ad), style(kit::Stil(kutu).ek("object-fit", "cover")))
                     : div(attr("aria-hidden", "true"),
                           style(kit::Stil(kutu).ek("display", "flex").ek("align-items", "center").ek("justify-content", "center")
                                     .ek("font-size", 36).ek("font-weight", 700).ek("color", "#fff")
                                     .ek("background", dk::rozetRengi(ad))),
                           dk::basHarf(ad));
  // Changes the flag alone, so a waiting image and its preview survive a failed attempt.
  const auto mesgul = [durum](bool m) {
    durum.guncelle([m](GorselKutusuDurumu g) {
      g.mesgul = m;
      return g;
    });
  };
  // Also ends a removal. The stored path may be the same as before, so a fresh time in `surum` is
  // what makes the image address differ.
  const auto yuklendi = [durum] {
    durum.guncelle([](GorselKutusuDurumu g) {
      g.surum = std::to_string(base::simdi());
      g.mesgul = false;
      return g;
    });
  };
  auto sec = [=](const Olay& o) -> Soz<> {
    // The button is disabled while busy, but a drop on the box still arrives here, so the flag is
    // tested again. If several files come, the first is used.
    if (o.dosyalar.empty() || durum->mesgul) co_return;
    const SecilenDosya dosya = o.dosyalar.front();
    // Refused before the busy flag goes up, so this early exit has nothing to undo.
    if (secimli) {
      if (const auto red = gorselReddi(dosya)) {
        uyar("Görsel yüklenemedi", *red);
        co_return;
      }
    }
    mesgul(true);
    try {
      if (secimli) {
        co_await dk::urunGorselYukle(isletme, id, dosya.icerik, gorselTuru(dosya));
        co_return yuklendi();
      }
      const KucukGorsel kucuk = co_await kucultBlob(dosya.icerik, dosya.tur);
      // Nothing is sent without an id. The flag is cleared here because yuklendi is not reached on
      // this path.
      if (id.empty()) {
        durum.guncelle([&](GorselKutusuDurumu g) {
          g.bekleyen = kucuk.jpeg;
          g.onizleme = kucuk.veriAdresi;
          g.mesgul = false;
          return g;
        });
        co_return;
      }
      co_await dk::urunGorselYukle(isletme, id, kucuk.jpeg);
      yuklendi();
    } catch (...) {
      mesgul(false);
      uyar("Görsel yüklenemedi", base::hataMetni(std::current_exception()));
    }
  };
  // For an unsaved combo, resetting the state drops the waiting image, with no question and no
  // server call.
  auto kaldir = [=]() -> Soz<> {
    if (id.empty()) {
      durum.set(GorselKutusuDurumu{});
      co_return;
    }
    // Asked before the busy flag is set, so a "no" leaves the box as it was. A combo's image goes
    // without a question.
    if (secimli && !co_await onayla("Görsel kaldırılsın mı?", "“" + ad + "” seçimli ürününün görseli silinecek.", "Kaldır"))
      co_return;
    mesgul(true);
    try {
      co_await dk::urunGorselSil(isletme, id, yol);
      yuklendi();
    } catch (...) {
      mesgul(false);
      uyar("Hata", base::hataMetni(std::current_exception()));
    }
  };
  // Decides both the button's wording and whether removal is offered; an empty stored path counts
  // as no image.
  const bool var = !gd.onizleme.empty() || (yol && !yol->empty());
  kit::Stil dugme;
  dugme.ek("min-height", 44).ek("padding", "0 14px").ek("border-radius", 8).ek("font", "inherit").ek("cursor", "pointer")
      .ek("background", r.yuzey).ek("color", r.metin).ek("border", kit::kenarlik(r.kenarGuclu));
  // This narrows what the chooser offers; for a choice product, sec still checks the file it
  // receives.
  const std::string kabul = secimli ? "image/jpeg,image/png" : "image/*";
  // The whole box takes a dropped file; only its button opens the chooser.
  return div(
      cls("gorsel-kutusu"), attr("data-dosya-birak", ""), onDosya(kabul, sec).second,
      style(kit::Stil().ek("display", "flex").ek("gap", 12).ek("align-items", "center").ek("flex-wrap", "wrap")
                .ek("padding", 8).ek("border-radius", 12).ek("border", kit::kenarlik(r.kenar)).ek("margin-bottom", 12)),
      std::move(resim),
      button(cls("gorsel-sec"), type("button"), style(dugme), bayrak("disabled", gd.mesgul), onDosya(kabul, sec),
             gd.mesgul ? std::string("Yükleniyor…") : var ? std::string("Fotoğrafı değiştir") : std::string("Fotoğraf ekle")),
      var ? bilesen(kit::Buton, kit::ButonProps{.etiket = secimli ? "Görseli kaldır" : "Kaldır", .onPress = kaldir,
                                                .tur = kit::ButonTur::sessiz, .disabled = gd.mesgul})
          : bos(),
      !gd.bekleyen.empty() ? div(style("flex-basis:100%"), Ipucu(r, "Görsel Kaydet'e basınca yüklenir.")) : bos());
}

}  // namespace tabvela::screens::katalog
