// The hub's reads and writes against a real tabvela-sunucu: rows and errors
// as the backend gives them, the re-run of mounted queries after a write or a
// procedure, and the audit row that never fails its operation.
#include "app/data/hub/yaz.h"

#include <gtest/gtest.h>

#include "app/data/hub/sorgu.h"
#include "app/data/sunucu/test_sunucu.h"
#include "app/host/test_host.h"

namespace tabvela::data::hub {
namespace {

using json = nlohmann::json;
using sunucu::backend;
using sunucu::bitmis;

std::string adlar;  // what the business list shows
ui::Node IsletmeListesi(ui::Ctx& c) {
  const auto q = useSunucuSorgusu(
      c, [] { return sorguSonucu(backend().tablo("businesses").sec("id,ad").sirala("ad")); }, std::tuple{});
  // The string is global and outlives a render, so it is emptied before the names are added again.
  adlar.clear();
  for (const auto& r : *q.data) adlar += r.value("ad", "") + ";";
  return ui::bos();
}

class HubYazTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp returns from it and keeps the test body from running, so the tests need no
    // check of their own.
    if (!s_.hazir()) GTEST_SKIP() << "TABVELA_TEST_DATABASE_URL ayarlı değil";
    const auto& k = bitmis(backend().kaydol("yazan@ornek.co", "gizli-parola", R"({"isletme_adi":"Çınar Kafe"})"));
    ASSERT_TRUE(k.oturum);
    kullanici_ = k.oturum->kullanici.id;
    isletme_ = sql("SELECT id FROM businesses WHERE owner_id = $1::uuid", {kullanici_});
  }
  std::string sql(const std::string& q, std::vector<std::optional<std::string>> p = {}) {
    // Gives the first column of the first row, so a query must be written to return a single
    // value.
    return s_.t().yonetici().calistir(q, p).metin(0, 0);
  }
  // Counts the reads of the businesses table sent so far. The tests compare it with an earlier
  // count, as the mount has already sent some.
  int okumalar() {
    int n = 0;
    for (const auto& c : s_.ag().gidenler) n += c.yontem == "GET" && c.url.find("/rest/v1/businesses") != std::string::npos;
    return n;
  }
  // s_ must stay above h_: members are built in order, and mounting the list already sends a read
  // to the backend. In reverse, the host goes first and its query is unmounted while the server
  // object still exists.
  sunucu::TestSunucusu s_;
  host::TestHost h_{ui::bilesen(IsletmeListesi)};
  std::string kullanici_, isletme_;
};

TEST_F(HubYazTest, ReadsGiveRowsOrAnEmptyListAndThrowTheBackendsError) {
  EXPECT_EQ(bitmis(sorguSonucu(backend().tablo("businesses").sec("ad"))), json::parse(R"([{"ad":"Çınar Kafe"}])"));
  EXPECT_EQ(bitmis(sorguSonucu(backend().tablo("businesses").sec("ad").esit("id", "yok"))), json::array());
  // sorguSonucu() turns a null answer into an empty array, so a caller can loop over the result in
  // either form.
  EXPECT_EQ(bitmis(sorguSonucu(backend().tablo("businesses").sec("ad").esit("id", "yok").enFazlaBir())), json::array())
      << "no row at all is an empty list too";
  const auto kotu = sorguSonucu(backend().tablo("businesses").sec("olmayan_kolon"));
  ASSERT_TRUE(kotu.hataliMi());
  try {
    std::rethrow_exception(kotu.hata());
  } catch (const SunucuHatasi& e) {
    EXPECT_FALSE(e.code.empty());
    EXPECT_NE(std::string(e.what()).find("olmayan_kolon"), std::string::npos) << e.what();
  }
}

TEST_F(HubYazTest, AWriteOrAProcedureShowsInEveryMountedQueryWithinOneRoundTrip) {
  // Lets the read begun at mount settle before the starting count is taken.
  h_.calis();
  const int once = okumalar();
  bitmis(yazVeYenile(backend().tablo("businesses").guncelle(R"({"ad":"Çınar Bistro"})").esit("id", isletme_)));
  h_.calis();
  EXPECT_EQ(okumalar(), once + 1);
  EXPECT_EQ(adlar, "Çınar Bistro;");

  EXPECT_EQ(bitmis(rpcVeYenile("pasif_uyelik_var", json::object())), json(false));
  // The new read is counted without running the host, because veriDegisti() starts the fetches
  // before the procedure's promise resolves.
  EXPECT_EQ(okumalar(), once + 2);

  // A refused procedure throws its rule message and re-runs nothing.
  const auto red = rpcVeYenile("cihaz_bildir", {{"p_id", "x"}, {"p_business_id", isletme_}});
  ASSERT_TRUE(red.hataliMi());
  EXPECT_EQ(kullaniciHatasi(red.hata()), "Cihaz kimliği geçersiz.");
  EXPECT_EQ(okumalar(), once + 2);
}

TEST_F(HubYazTest, TheAuditRowCarriesItsContextAndItsFailureOnlyWritesToTheConsole) {
  bitmis(sunucuLogYaz("iade", {.businessId = isletme_, .actorUser = kullanici_, .tabId = "tab-1", .sebep = "Müşteri istedi"},
                      {.hedef_tip = "tab", .hedef_id = "tab-1", .tutar = 12'550, .eski = "kapali", .yeni = "iade"}));
  // concat_ws leaves nulls out, so a column that was not stored would shorten the text and break
  // the comparison. The amount is in kuruş: 12550 is 125.50 lira.
  EXPECT_EQ(sql("SELECT concat_ws('|', business_id, actor_user, islem_tipi, hedef_tip, hedef_id, tab_id, tutar, eski_deger,"
                " yeni_deger, sebep, id IS NOT NULL, created_at IS NOT NULL) FROM islem_log WHERE business_id = $1",
                {isletme_}),
            isletme_ + "|" + kullanici_ + "|iade|tab|tab-1|tab-1|12550|kapali|iade|Müşteri istedi|t|t");

  // Another business's log is out of reach; then the network is gone.
  const std::string baska = s_.t().kaydol("baska@ornek.co").isletme;
  // Each pass has one cause of failure: first another business's id over a working network, then
  // the user's own business with the network cut.
  for (bool kopuk : {false, true}) {
    s_.ag().kopuk = kopuk;
    // Emptied in each pass so that exactly one line can be expected.
    h_.konsol.clear();
    const auto s = sunucuLogYaz("iade", {.businessId = kopuk ? isletme_ : baska}, {});
    ASSERT_TRUE(s.bitti());
    EXPECT_FALSE(s.hataliMi()) << "the operation has already succeeded";
    ASSERT_EQ(h_.konsol.size(), 1u);
    // rfind with position 0 matches only at the start, so this checks the prefix and leaves the
    // error's wording open.
    EXPECT_EQ(h_.konsol[0].rfind("[web] islem_log yazılamadı: ", 0), 0u) << h_.konsol[0];
  }
  // A row count rules out an insert that was stored although the console reported a failure.
  EXPECT_EQ(sql("SELECT count(*) FROM islem_log WHERE business_id = $1", {baska}), "0");
}

}  // namespace
}  // namespace tabvela::data::hub
