// Test support for the profile operations against a real tabvela-sunucu: an
// owner signed in through the page's client, staff members of its business,
// and reading what a call settled with (the native client answers at once).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/base/saat.h"
#include "app/data/hub/hata.h"
#include "app/data/sunucu/test_sunucu.h"
#include "app/data/yerel/yerel_db.h"
#include "app/host/test_host.h"
#include "app/ui/eleman.h"

namespace tabvela::data::yap_test {

using sunucu::bitmis;

// The backend's error a call was refused with (a failure when it was not).
template <class T>
sunucu::BackendHatasi reddi(const ui::Soz<T>& s) {
  EXPECT_TRUE(s.bitti());
  if (!s.hataliMi()) {
    ADD_FAILURE() << "kabul edildi";
    return {};
  }
  try {
    std::rethrow_exception(s.hata());
  } catch (const hub::SunucuHatasi& h) {
    return {h.code, h.what(), h.durum};
  } catch (...) {
    ADD_FAILURE() << "başka bir hata";
  }
  return {};
}

class SunucuFiksturu : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!s_.hazir()) GTEST_SKIP() << "TABVELA_TEST_DATABASE_URL ayarlı değil";
    const base::ZamanMs bas = base::simdi();
    base::saatKaynagiAyarla([this, bas] { return bas + static_cast<base::ZamanMs>(h_.simdi()); });
    yerelDbAyarla(nullptr);
    cihazKimligiAyarla("");
    sahip_ = kaydol("sahip@ornek.co");
    isletme_ = sql("SELECT id FROM businesses WHERE owner_id = $1::uuid", {sahip_});
  }
  void TearDown() override {
    yerelDbAyarla(nullptr);
    cihazKimligiAyarla("");
    base::saatKaynagiAyarla({});
  }

  // Signs a user up (with a business of its own) and leaves it signed in.
  std::string kaydol(const std::string& eposta) {
    const auto& k = bitmis(sunucu::backend().kaydol(eposta, "gizli-parola", R"({"isletme_adi":"Çınar Kafe"})"));
    EXPECT_FALSE(k.hata) << k.hata->message;
    return k.kullanici ? k.kullanici->id : std::string();
  }
  void girisYap(const std::string& eposta) {
    const auto& g = bitmis(sunucu::backend().sifreyleGir(eposta, "gizli-parola"));
    EXPECT_FALSE(g.hata) << g.hata->message;
  }
  // A 'garson' of the owner's business with personal keys (JSON), signed in.
  void garsonOlarakGir(const std::string& eposta, const std::string& yetkiler) {
    const std::string id = kaydol(eposta);
    sql("INSERT INTO business_members (business_id, user_id, rol, yetkiler, aktif) VALUES ($1, $2, 'garson', $3, 1)"
        " RETURNING id",
        {isletme_, id, yetkiler});
  }
  std::string sql(const std::string& q, std::vector<std::optional<std::string>> p = {}) {
    const auto r = s_.t().yonetici().calistir(q, p);
    return r.satirSayisi() > 0 ? r.metin(0, 0) : std::string();
  }
  std::string varsayilanId() {
    return sql("SELECT id FROM pos_yapilandirmalari WHERE business_id = $1 AND varsayilan = 1", {isletme_});
  }

  sunucu::TestSunucusu s_;
  host::TestHost h_{ui::p("test")};
  std::string sahip_, isletme_;
};

}  // namespace tabvela::data::yap_test
