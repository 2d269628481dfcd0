// The permission hooks against a real tabvela-sunucu, signed in as a member
// whose membership and group the test writes as the backend's superuser: the
// group's keys, personal overrides, the panel map, the role 'panel', closed
// access, the two-minute poll, and the stored copies answering at once on the
// next start before (or without) the backend.
#include "app/data/yetki/yetki_kancalari.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/data/hub/sorgu.h"
#include "app/data/kanca/isletme.h"
#include "app/data/sunucu/test_sunucu.h"
#include "app/host/test_host.h"
#include "app/ui/hizmetler.h"

namespace tabvela::data::yetki {
namespace {

using hub::ARALIK_AYAR;
using hub::SORGU_DEPO_ONEKI;
using hub::veriDegisti;
using sunucu::backend;
using sunucu::bitmis;

// Every render's answers as one line.
std::vector<std::string> gorulen;
struct YoklayiciProps {
  std::optional<std::string> userId;
  bool operator==(const YoklayiciProps&) const = default;
};
ui::Node Yoklayici(ui::Ctx& c, const YoklayiciProps& p) {
  const IzinDurumu i = usePermissions(c, p.userId);
  const BoIzinDurumu b = useBoPermissions(c, p.userId);
  const auto rol = useMyRole(c, p.userId);
  std::string s = std::string(i.hazir ? "hazir" : "bekliyor") + (b.hazir ? "/hazir" : "/bekliyor");
  s += " rol=" + i.rol.value_or("-") + " benimRolum=" + rol.value_or("-") + " panelUyesi=" + (i.panelUyesi ? "1" : "0");
  s += " tip=" + i.grupTip.value_or("-");
  s += " limit=" + (i.iskontoLimitYuzde ? std::to_string(*i.iskontoLimitYuzde) : std::string("-"));
  s += " pos:";
  for (const char* k : {"ikram", "kalem_iptal", "iskonto", "iade", "ciro_gor"})
    if (i.can(k)) s += std::string(" ") + k;
  s += " bo:";
  for (const char* k : {"ayar", "kullanici", "satis_rapor"})
    if (b.canBo(k)) s += std::string(" ") + k;
  s += b.boUyesi() ? " (panelde)" : "";
  gorulen.push_back(s);
  return ui::bos();
}

class YetkiKancalariTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!s_.hazir()) GTEST_SKIP() << "TABVELA_TEST_DATABASE_URL ayarlı değil";
    gorulen.clear();
    h_.emplace(ui::bos());  // the client's timers need a page
    isletme_ = s_.t().kaydol("sahip@ornek.co").isletme;
    const auto& k = bitmis(backend().kaydol("garson@ornek.co", "gizli-parola", "{}"));  // no business of its own
    ASSERT_TRUE(k.oturum);
    uye_ = k.oturum->kullanici.id;
    sql("INSERT INTO kullanici_gruplari (id, business_id, ad, tip, yetkiler, bo_yetkiler) VALUES"
        " ('g-salon', $1, 'Salon', 'salon', '{\"ikram\":true,\"kalem_iptal\":true}', '{\"satis_rapor\":true}'),"
        " ('g-yonetici', $1, 'Müdür', 'yonetici', '{}', '{\"ayar\":true,\"kullanici\":true}')",
        {isletme_});
    sql("INSERT INTO business_members (business_id, user_id, rol, grup_id, ad, yetkiler, iskonto_limit_yuzde, aktif)"
        " VALUES ($1, $2, 'garson', 'g-salon', 'Can', '{\"iskonto\":true,\"ikram\":false}', 15, 1)",
        {isletme_, uye_});
  }
  void sql(const std::string& q, std::vector<std::optional<std::string>> p = {}) { s_.t().yonetici().calistir(q, p); }
  ui::Node kok() {
    return ui::saglayici(IsletmeBaglami, isletme_, ui::bilesen(Yoklayici, {.userId = uye_}));
  }
  int okumalar(const std::string& tablo) {
    int n = 0;
    for (const auto& c : s_.ag().gidenler) n += c.url.find("/rest/v1/" + tablo + "?") != std::string::npos;
    return n;
  }

  // A fresh page over the given storage, as a reload gives one.
  host::TestHost& ac(std::map<std::string, std::string> depo = {}) {
    h_.reset();
    h_.emplace(kok(), ui::Ortam{}, std::move(depo));
    return *h_;
  }

  sunucu::TestSunucusu s_;
  std::optional<host::TestHost> h_;
  std::string isletme_, uye_;
};

TEST_F(YetkiKancalariTest, AGroupMemberWithOverridesAndPanelKeys) {
  host::TestHost& h = ac();
  EXPECT_EQ(gorulen.back(),
            "hazir/hazir rol=garson benimRolum=garson panelUyesi=0 tip=salon limit=15 pos: kalem_iptal iskonto bo: "
            "satis_rapor (panelde)");

  // A stronger group: every till key but the management ones; overrides still decide.
  sql("UPDATE business_members SET grup_id = 'g-yonetici' WHERE user_id = $1", {uye_});
  h.ilerlet(ARALIK_AYAR - 1);
  EXPECT_EQ(gorulen.back().find("tip=yonetici"), std::string::npos) << "not before the two-minute poll";
  h.ilerlet(1);
  EXPECT_EQ(gorulen.back(),
            "hazir/hazir rol=garson benimRolum=garson panelUyesi=0 tip=yonetici limit=15 pos: kalem_iptal iskonto iade bo: "
            "ayar kullanici (panelde)");

  // Any write through the hub brings changes at once.
  sql("UPDATE business_members SET yetkiler = '{\"ciro_gor\":true}', rol = 'kasa' WHERE user_id = $1", {uye_});
  veriDegisti();
  h.calis();
  EXPECT_EQ(gorulen.back(),
            "hazir/hazir rol=kasa benimRolum=kasa panelUyesi=0 tip=yonetici limit=15 pos: ikram kalem_iptal iskonto iade "
            "ciro_gor bo: ayar kullanici (panelde)");
}

TEST_F(YetkiKancalariTest, ThePanelRoleAndClosedAccessGrantNoTillKey) {
  sql("UPDATE business_members SET rol = 'panel' WHERE user_id = $1", {uye_});
  {
    ac();
    EXPECT_EQ(gorulen.back(),
              "hazir/hazir rol=- benimRolum=- panelUyesi=1 tip=- limit=15 pos: bo: satis_rapor (panelde)")
        << "the panel role keeps its panel keys and is no role on the till";
  }
  sql("UPDATE business_members SET rol = 'garson', aktif = 0 WHERE user_id = $1", {uye_});
  {
    ac();
    EXPECT_EQ(gorulen.back(), "hazir/hazir rol=- benimRolum=- panelUyesi=0 tip=- limit=- pos: bo:")
        << "closed access: nothing, also what the overrides grant";
  }
}

TEST_F(YetkiKancalariTest, TheStoredCopiesAnswerAtOnceOnTheNextStartBeforeTheBackend) {
  const std::string ilk =
      "rol=garson benimRolum=garson panelUyesi=0 tip=salon limit=15 pos: kalem_iptal iskonto bo: satis_rapor (panelde)";
  std::map<std::string, std::string> depo;
  {
    ac();
    ASSERT_EQ(gorulen.back(), "hazir/hazir " + ilk);
    for (const std::string k : {"uye." + isletme_ + "." + uye_, "bo." + isletme_ + "." + uye_,
                                "rol." + isletme_ + "." + uye_, std::string("grup.g-salon")}) {
      const std::string anahtar = SORGU_DEPO_ONEKI + k;
      ASSERT_TRUE(ui::depoOku(anahtar)) << anahtar;
      depo[anahtar] = *ui::depoOku(anahtar);
    }
  }
  // The next start: the first render already answers, not yet ready.
  gorulen.clear();
  sql("UPDATE kullanici_gruplari SET yetkiler = '{\"ikram\":true}' WHERE id = 'g-salon'");
  {
    host::TestHost& h = ac(depo);
    ASSERT_FALSE(gorulen.empty());
    EXPECT_EQ(gorulen.front(), "bekliyor/bekliyor " + ilk);
    EXPECT_EQ(gorulen.back().find("kalem_iptal"), std::string::npos) << "then the backend's answer";
    (void)h;
  }
  // Without the backend the stored answers stay, still not ready.
  gorulen.clear();
  s_.ag().kopuk = true;
  {
    host::TestHost& h = ac(depo);
    h.ilerlet(ARALIK_AYAR);
    EXPECT_EQ(gorulen.back(), "hazir/hazir " + ilk) << "a failed read has answered too, and keeps the answer";
    EXPECT_GE(okumalar("business_members"), 2);
  }
}

TEST(YetkiHaritasi, TheBackendsValuesAndThePanelEdits) {
  using nlohmann::json;
  EXPECT_TRUE(parseYetkiler(json(nullptr)).empty());
  EXPECT_EQ(parseYetkiler(json("{\"iade\":true}")), (yetki::YetkiHaritasi{{"iade", true}}));
  EXPECT_TRUE(parseYetkiler(json("{bozuk")).empty());
  EXPECT_EQ(parseYetkiler(json::parse(R"({"iade":false,"ikram":true})")),
            (yetki::YetkiHaritasi{{"iade", false}, {"ikram", true}}));
  const yetki::YetkiHaritasi ikisi = boIzinDegis({{"ayar", false}}, "kullanici");
  EXPECT_TRUE(yetki::acikMi(ikisi, "ayar") && yetki::acikMi(ikisi, "kullanici"));
  const yetki::YetkiHaritasi hicbiri = boIzinDegis(ikisi, "ayar");
  EXPECT_FALSE(yetki::acikMi(hicbiri, "ayar") || yetki::acikMi(hicbiri, "kullanici"));
  EXPECT_EQ(boIzinMutlak({}).size(), 5u);
}

}  // namespace
}  // namespace tabvela::data::yetki
