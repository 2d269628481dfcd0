// Test support for the staff and business-account screens: a page mounted
// the way the frame mounts it (session, acting member, active business,
// theme and dialog layer) on the test host, and small steps on it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/base/hata_kuyusu.h"
#include "app/data/kanca/isletme.h"
#include "app/data/sunucu/backend.h"
#include "app/data/sunucu/test_sunucu.h"
#include "app/host/test_host.h"
#include "app/screens/ayarlar/kullanici_kancalari.h"
#include "app/screens/baslangic/backend_kaynagi.h"
#include "app/screens/baslangic/oturum.h"
#include "app/ui/onay.h"
#include "app/ui/tema/tema.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::ayarlar::test {

// The native client answers at once: every call has settled when it returns.
using data::sunucu::bitmis;
using data::sunucu::girisYap;

class Sayfa : public host::TestHost {
 public:
  Sayfa(const std::string& isletme, const std::string& adres)
      : host::TestHost(ui::bilesen(
            ui::tema::TemaProvider,
            ui::tema::TemaProviderProps{.cocuk = ui::bilesen(
                                        baslangic::AuthProvider,
                                        baslangic::AuthProviderProps{
                                            .kaynak = &baslangic::backendKaynagi(),
                                            .cocuk = ui::bilesen(
                                                baslangic::AktifPersonelProvider,
                                                baslangic::AktifPersonelProviderProps{
                                                    .cocuk = ui::saglayici(
                                                        data::IsletmeBaglami, isletme,
                                                        ui::parca(ui::bilesen(ui::EkranYigini, ui::EkranYiginiProps{.adres = adres}),
                                                                  ui::bilesen(ui::OnayKatmani)))})})})) {
    calis();
  }
  ~Sayfa() override { ui::detay::onayKuyrugunuTemizle(); }
  bool icerir(const std::string& parca) const { return html().find(parca) != std::string::npos; }
  void yaz(const std::string& yakin, const std::string& deger) {
    olay(hid("input", yakin), {.tur = "input", .deger = deger});
  }
  // Answers the dialog shown first.
  void cevapla(bool evet) {
    ASSERT_FALSE(ui::onayKuyrugu().empty());
    ui::onayCoz(ui::onayKuyrugu().front().no, evet);
    calis();
  }
};

inline std::string aktif(data::sunucu::TestSunucusu& s, const std::string& userId) {
  return s.t().yonetici().calistir("SELECT aktif::text FROM business_members WHERE user_id = $1", {userId}).metin(0, 0);
}

// A new person in the group, invited by the signed-in manager; its user id.
inline std::string uyeEkle(data::sunucu::TestSunucusu& s, const std::string& isletme, const std::string& eposta,
                           const std::string& ad, const std::string& grup) {
  bitmis(kullaniciEkle(isletme, YeniKullanici{eposta, "gecici-1", ad, grup}));
  return s.t().yonetici().calistir("SELECT id::text FROM auth_users WHERE email = $1", {eposta}).metin(0, 0);
}

}  // namespace tabvela::screens::ayarlar::test
