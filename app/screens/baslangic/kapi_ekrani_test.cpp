#include "app/screens/baslangic/kapi_ekrani.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "app/base/saat.h"
#include "app/base/hata_kuyusu.h"
#include "app/data/kanca/isletme.h"
#include "app/data/senkron/senkron.h"
#include "app/data/yerel/yerel_db.h"
#include "app/host/test_host.h"
#include "app/screens/baslangic/oturum.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/onay.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::baslangic {
namespace {

using host::TestHost;
using namespace ui;

Node Sayfa(Ctx& c) { return main_(attr("data-sayfa", useRota(c).yol), useRota(c).yol); }
TABVELA_EKRAN("", BaslangicEkrani);
TABVELA_EKRAN("login", Sayfa);
TABVELA_EKRAN("kasa-cekmecesi", Sayfa);
TABVELA_EKRAN("masalar", Sayfa);
TABVELA_EKRAN("satis", Sayfa);
TABVELA_EKRAN("kds", Sayfa);
TABVELA_EKRAN("mesai", Sayfa);

// The backend and the sync connection as the root sees them.
struct Sahte {
  std::optional<std::string> kullanici;
  std::vector<data::IsletmeOzeti> isletmeler = {{"b1", "Lokanta"}};
  bool pasif = false;
  std::map<std::string, int64_t> kapali;
  bool geriAlinir = true;
  int kes = 0, bagla = 0;
  std::string cikisReddi;  // set: sign-out refused with this text (unsent changes)
  std::function<void()> degisti;
  OturumKaynagi kaynak() {
    return {
        .yuklendi = [] { return Soz<>::hazir(); },
        .kullanici = [this] { return kullanici; },
        .dinle = [this](std::function<void()> f) { degisti = std::move(f); return std::uint64_t{1}; },
        .birak = [this](std::uint64_t) { degisti = nullptr; },
        .cikisYap = [this] {
          if (!cikisReddi.empty()) return Soz<>::hatali(std::make_exception_ptr(data::CikisReddedildi(cikisReddi)));
          girisYap(std::nullopt);
          return Soz<>::hazir();
        },
        .isletmeler = [this] { return Soz<std::vector<data::IsletmeOzeti>>::hazir(kullanici ? isletmeler : std::vector<data::IsletmeOzeti>{}); },
        .pasifUyelikVar = [this] { return Soz<bool>::hazir(pasif); },
        .kapanis = [this](std::string id) {
          auto i = kapali.find(id);
          return Soz<std::optional<int64_t>>::hazir(i == kapali.end() ? std::nullopt : std::optional<int64_t>(i->second));
        },
        .isletmeGeriAl = [this](std::string id) {
          if (!geriAlinir) return Soz<>::hatali(std::make_exception_ptr(std::runtime_error("42501")));
          kapali.erase(id);
          return Soz<>::hazir();
        },
        .senkronBagla = [this] { ++bagla; return Soz<>::hazir(); },
        .senkronKes = [this] { ++kes; return Soz<>::hazir(); },
    };
  }
  void girisYap(std::optional<std::string> u) {
    kullanici = std::move(u);
    if (degisti) degisti();
  }
};

std::string yol() { return yonlendirici() ? yonlendirici()->ust().adres() : "?"; }
bool var(const TestHost& h, std::string_view s) { return h.html().find(s) != std::string::npos; }

class Kapi : public ::testing::Test {
 protected:
  void SetUp() override { base::saatKaynagiAyarla([this] { return simdi; }); }
  void TearDown() override {
    base::saatKaynagiAyarla(nullptr);
    data::yerelDbAyarla(nullptr);
  }
  TestHost ac(std::string adres) {
    k = s.kaynak();
    return TestHost(bilesen(KokYigini, {.kaynak = &k, .adres = std::move(adres)}));
  }
  // A member row of the local database for u1 in b1.
  void uye(const char* rol, const char* grupTip = nullptr) {
    data::yerelDbAyarla(data::Veritabani::ac(":memory:"));
    auto* db = data::yerelDb();
    db->yakalamadan([&](data::Islem& i) {
      if (grupTip)
        i.execute("INSERT INTO kullanici_gruplari (id, business_id, ad, tip, yetkiler) VALUES ('g1', 'b1', 'G', ?, '{}')",
                  {std::string(grupTip)});
      i.execute("INSERT INTO business_members (id, business_id, user_id, rol, grup_id, aktif) VALUES ('m1', 'b1', 'u1', ?, ?, 1)",
                {std::string(rol), grupTip ? data::Deger(std::string("g1")) : data::Deger()});
    });
  }
  Sahte s;
  OturumKaynagi k;
  int64_t simdi = 1'760'000'000'000;
};

TEST_F(Kapi, SignedOutGoesToLoginAndClearsThenTheDeepLinkOpensOnce) {
  derinLinkKur("/kasa-cekmecesi");
  TestHost h = ac("/kasa-cekmecesi");
  h.calis();
  EXPECT_EQ(yol(), "/login");
  EXPECT_EQ(s.kes, 1) << "sync disconnected and the local database cleared";
  EXPECT_TRUE(var(h, "data-sayfa=\"/login\"")) << "the login page renders without the frame";
  EXPECT_FALSE(var(h, "ust-bar"));

  s.girisYap("u1");
  h.calis();
  EXPECT_EQ(yol(), "/kasa-cekmecesi") << "login → / → the captured deep link";
  EXPECT_GE(s.bagla, 1);
  EXPECT_TRUE(var(h, "ust-bar")) << "private screens run inside the frame";
  yonlendirici()->replace("/");
  h.ilerlet(1000);
  EXPECT_EQ(yol(), "/masalar") << "the deep link is used once; no role readable → /masalar after 800 ms";
}

TEST_F(Kapi, StartScreenByRole) {
  struct D {
    const char* rol;
    const char* grupTip;
    const char* beklenen;
  };
  const D durumlar[] = {{"mutfak", nullptr, "/kds"}, {"garson", "mesai", "/mesai"}, {"sahip", "mesai", "/satis"},
                        {"garson", nullptr, "/satis"}};
  for (const auto& d : durumlar) {
    uye(d.rol, d.grupTip);
    s.kullanici = "u1";
    TestHost h = ac("/");
    h.ilerlet(100);
    EXPECT_EQ(yol(), d.beklenen) << d.rol << " " << (d.grupTip ? d.grupTip : "");
  }
}

TEST_F(Kapi, PanelOnlyMemberGetsTheNoticeOnTheTill) {
  uye("panel", "panel");
  s.kullanici = "u1";
  TestHost h = ac("/");
  h.ilerlet(1000);
  EXPECT_EQ(yol(), "/");
  EXPECT_TRUE(var(h, "Bu hesap yalnız yönetim paneline girer")) << h.html();
  h.tikla(">Çıkış yap<");
  h.calis();
  EXPECT_EQ(yol(), "/login");
}

TEST_F(Kapi, RefusedSignOutIsShownAndKeepsTheSession) {
  uye("panel", "panel");
  s.kullanici = "u1";
  s.cikisReddi = "Sunucuya gönderilmemiş 2 değişiklik var; çıkış yapılırsa kaybolur.";
  k = s.kaynak();
  TestHost h(bilesen(KokYigini, {.kaynak = &k, .adres = "/", .ek = bilesen(OnayKatmani)}));
  h.ilerlet(1000);
  h.tikla(">Çıkış yap<");
  h.calis();
  EXPECT_EQ(yol(), "/") << "the session stays";
  EXPECT_TRUE(var(h, "data-diyalog=\"uyari\"")) << h.html();
  EXPECT_TRUE(var(h, "Çıkış yapılamadı"));
  EXPECT_TRUE(var(h, s.cikisReddi));
  ASSERT_FALSE(base::sonHatalariAl().empty());
  EXPECT_EQ(base::sonHatalariAl().back().kaynak, "cikis") << "still recorded in the sink";
  h.tikla(">Tamam<");
  EXPECT_FALSE(var(h, "data-diyalog"));
}

TEST_F(Kapi, DeactivatedMemberWithoutABusiness) {
  s.kullanici = "u1";
  s.isletmeler = {};
  s.pasif = true;
  TestHost h = ac("/masalar");
  h.calis();
  EXPECT_TRUE(var(h, "Erişimin kapatıldı")) << h.html();
  EXPECT_FALSE(var(h, "ust-bar"));
}

TEST_F(Kapi, ClosedBusinessCountsDownAndTheOwnerUndoes) {
  constexpr int64_t GUN = 86'400'000;
  s.kullanici = "u1";
  s.kapali["b1"] = simdi - 29 * GUN - 3'600'000;
  s.geriAlinir = false;
  TestHost h = ac("/masalar");
  h.calis();
  EXPECT_TRUE(var(h, "Bu işletme kapatıldı")) << h.html();
  EXPECT_TRUE(var(h, "İşletme sahibi 1 gün içinde kapatmayı geri alabilir."));
  h.tikla(">Kapatmayı geri al<");
  h.calis();
  EXPECT_TRUE(var(h, "İşletmeyi yalnız işletme sahibi geri açabilir.")) << "refused: not the owner";
  s.geriAlinir = true;
  h.tikla(">Kapatmayı geri al<");
  h.calis();
  EXPECT_TRUE(var(h, "data-sayfa=\"/masalar\"")) << "the gate lets the owner in";

  s.kapali["b1"] = simdi - 30 * GUN;
  TestHost gec = ac("/masalar");
  gec.calis();
  EXPECT_TRUE(var(gec, "Geri alma süresi doldu; veriler kalıcı olarak siliniyor."));
  EXPECT_FALSE(var(gec, "Kapatmayı geri al"));
}

}  // namespace
}  // namespace tabvela::screens::baslangic
