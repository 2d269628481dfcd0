// "/ayarlar/roller": the permission groups with what they let their members do.
#include "app/data/yetki/roller.h"
#include "app/screens/ayarlar/kullanici_kancalari.h"
#include "app/screens/ayarlar/kullanici_metinleri.h"
#include "app/screens/ayarlar/kullanici_parcalari.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kkit/liste.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::ayarlar {
namespace {

using namespace ui;
namespace yetki = data::yetki;

// Joins groups and staff on the client: each group becomes one row, and its member count comes
// from scanning the staff list. The hooks all run before the early returns, so their order stays
// the same from render to render.
Node RollerEkrani(Ctx& c) {
  const Yetkim y = useYetkim(c);
  const auto gruplar = useKullaniciGruplari(c, y.isletme);
  const auto personel = useStaff(c, y.isletme);
  auto& nav = useYonlendirici(c);

  // Waiting is checked before permission, as otherwise a manager would see the refusal until the
  // permissions arrive.
  if (y.isletme.empty() || !y.hazir) return bilesen(kit::Yukleniyor);
  if (!y.yonetici()) return bilesen(kit::YetkiYok, kit::YetkiYokProps{.mesaj = "Yetki gruplarını görme yetkiniz yok."});

  std::vector<Node> satirlar;
  Node bosSatir = bos();
  // The hint needs a finished load; while the groups are still coming the table simply has no
  // rows.
  if (gruplar.yuklendi && gruplar.data.empty())
    bosSatir = (bilesen(kkit::KBosSatir, kkit::KBosSatirProps{
                                                    .metin = "Henüz grup yok. Kişinin POS'ta ve yönetim panelinde ne "
                                                             "yapabileceği gruptan gelir — sağ üstten ilk grubu oluştur."}));
  for (const auto& g : gruplar.data) {
    // uye includes the inactive members and pasif counts them a second time: five members with two
    // inactive read "5 (2 pasif)", five active ones just "5". Staff without a group count nowhere.
    int uye = 0, pasif = 0;
    for (const auto& m : personel.data)
      if (m.grupId && *m.grupId == g.id) {
        ++uye;
        if (!m.aktif) ++pasif;
      }
    const auto o = grupOzeti(g);
    std::string uyeMetni = std::to_string(uye);
    if (pasif > 0) uyeMetni += " (" + std::to_string(pasif) + " pasif)";
    // Built per row and captured by value, because the press handler runs after the loop has
    // ended.
    const std::string hedef = "/ayarlar/roller/" + g.id;
    // The POS and panel cells are dimmed when their summary text starts with "Girmez". That
    // wording is therefore part of the logic: changing it in grupOzeti would silently stop the
    // dimming.
    satirlar.push_back(
        bilesen(kkit::KSatir,
                kkit::KSatirProps{
                    .onPress = [&nav, hedef] { nav.push(hedef); },
                    .cocuk = parca(bilesen(kkit::KAdHucresi, kkit::KAdHucresiProps{.ad = g.ad}),
                                   bilesen(kkit::KHucre, kkit::KHucreProps{.metin = std::string(yetki::etiketi(yetki::GRUP_TIP_AD, g.tip))}),
                                   bilesen(kkit::KHucre, kkit::KHucreProps{.metin = o.pos, .flex = 2, .soluk = o.pos.starts_with("Girmez")}),
                                   bilesen(kkit::KHucre, kkit::KHucreProps{.metin = o.panel, .flex = 2, .soluk = o.panel.starts_with("Girmez")}),
                                   bilesen(kkit::KHucre, kkit::KHucreProps{.metin = uyeMetni, .flex = 0.8}))})
            .anahtar(g.id));
  }
  // The column widths here go with the flex values on the row cells above (2, 2 and 0.8 for the
  // last three), so a change on one side needs the other to keep the columns aligned.
  return bilesen(kkit::KListeSayfa,
                 kkit::KListeSayfaProps{
                     .baslik = "Yetki grupları",
                     .altBaslik = "Bir kişinin POS'ta ve yönetim panelinde ne yapabileceği grubundan gelir.",
                     .eylemEtiketi = "Grup oluştur",
                     .onEylem = [&nav] { nav.push("/ayarlar/roller/yeni"); },
                     .cocuk = parca(bilesen(kkit::KTabloBaslik,
                                            kkit::KTabloBaslikProps{.kolonlar = {{"Grup adı", 2}, {"Tip", 1}, {"POS", 2},
                                                                                 {"Yönetim paneli", 2}, {"Üye", 0.8}}}),
                                    std::move(bosSatir),
                                    bilesen(AnahtarliListe, AnahtarliListeProps{"grup-satirlari", std::move(satirlar)}))});
}

}  // namespace
}  // namespace tabvela::screens::ayarlar

TABVELA_EKRAN("ayarlar/roller", tabvela::screens::ayarlar::RollerEkrani);
