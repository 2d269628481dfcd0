#include "app/data/mutfak/magaza_durumu.h"

#include <gtest/gtest.h>

#include "app/data/deneme/deneme_tabani.h"

namespace tabvela::data::mutfak {
namespace {

using okuma::BOS;
using okuma::I;
using okuma::M;
using okuma::satirKur;

TEST(MagazaDurumu, PendingCommandsLockAndShowTheirTarget) {
  auto baglanti = [](Deger durum, Deger aciklama, int64_t acik, Deger tur, Deger komut) {
    return satirKur({{"durum", durum}, {"durum_aciklama", aciklama}, {"siparis_alimi_acik", I(acik)},
                     {"magaza_komut_tur", tur}, {"magaza_komut_durum", komut}});
  };
  struct Vaka {
    const char* ad;
    Satir b;
    MagazaDurumu beklenen;
  } vakalar[] = {
      {"stopped with its reason", baglanti(M("durduruldu"), M("Token süresi doldu"), 1, BOS, BOS),
       {true, false, false, "Token süresi doldu"}},
      {"stopped without a reason", baglanti(BOS, BOS, 1, BOS, BOS),
       {true, false, false, "Bağlantı durduruldu — yönetim panelinden kontrol et."}},
      {"open, nothing pending", baglanti(M("aktif"), BOS, 1, M("magaza_ac"), M("tamam")), {false, true, false, ""}},
      {"closing on its way", baglanti(M("aktif"), BOS, 1, M("magaza_kapat"), M("bekliyor")),
       {false, false, true, "Kapatılıyor — platforma iletiliyor…"}},
      {"opening being sent", baglanti(M("aktif"), BOS, 0, M("magaza_ac"), M("gonderiliyor")),
       {false, true, true, "Açılıyor — platforma iletiliyor…"}},
      {"a failed send is retried", baglanti(M("aktif"), BOS, 1, M("magaza_kapat"), M("hata")),
       {false, false, true, "Platforma iletilemedi — yeniden deneniyor."}},
      {"refused: the platform's state stands", baglanti(M("aktif"), BOS, 1, M("magaza_kapat"), M("reddedildi")),
       {false, true, false, "Platform son değişikliği reddetti."}},
  };
  for (const auto& v : vakalar) EXPECT_EQ(magazaDurumu(v.b), v.beklenen) << v.ad;
}

}  // namespace
}  // namespace tabvela::data::mutfak
