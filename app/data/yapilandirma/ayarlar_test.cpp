#include "app/data/yapilandirma/ayarlar.h"

#include <gtest/gtest.h>

#include "app/data/sema.h"
#include "app/data/yapilandirma/secim_durumlari.h"
#include "app/data/yapilandirma_secimi.h"
#include "app/data/yerel/veritabani.h"

namespace tabvela::data {
namespace {

Deger M(const char* s) { return std::string(s); }
Deger I(int64_t v) { return v; }
const Deger BOS;

TEST(YapKolonlari, AreExactlyTheProfileTablesSettingColumns) {
  const Tablo* t = tabloBul("pos_yapilandirmalari");
  ASSERT_NE(t, nullptr);
  for (auto k : YAP_KOLONLARI) EXPECT_NE(t->kolon(k), nullptr) << k;
  // Everything else of the table is identity, naming or bookkeeping.
  for (const auto& k : t->kolonlar)
    if (!yapKolonuMu(k.ad))
      EXPECT_TRUE(k.ad == "business_id" || k.ad == "ad" || k.ad == "varsayilan" || k.ad == "created_at" ||
                  k.ad == "updated_at" || k.ad == "deleted_at")
          << k.ad;
}

TEST(Cozumleyiciler, StoredValuesToWhatTheDeviceRunsWith) {
  EXPECT_EQ(girisEkraniCoz(M("kds")), "satis");
  EXPECT_EQ(girisEkraniCoz(M("masalar")), "masalar");
  EXPECT_EQ(girisEkraniCoz(BOS), "satis");
  EXPECT_EQ(GIRIS_EKRAN_YOLU("siparisler"), "/siparisler");
  EXPECT_EQ(GIRIS_EKRAN_YOLU("kds"), "/satis");
  EXPECT_EQ(siparisSonrasiCoz(M("cikis")), "cikis");
  EXPECT_EQ(siparisSonrasiCoz(M("dur")), "kal");
  EXPECT_EQ(masaGorunumCoz(M("plan")), "izgara");  // the plan switch is off
  EXPECT_EQ(servisAkisiCoz(M("gonder")), "gonder");
  EXPECT_EQ(servisAkisiCoz(M("Gonder")), "aninda");

  struct D { Deger tablet, tel; UrunSutun beklenen; };
  const D sutunlar[] = {
      {I(5), I(4), {3, 2}}, {I(4), I(3), {4, 3}}, {M("2"), M("3"), {2, 3}}, {BOS, BOS, {3, 2}}, {2.0, M("x"), {2, 2}},
  };
  for (const auto& d : sutunlar) EXPECT_EQ(urunSutunCoz(d.tablet, d.tel), d.beklenen);

  EXPECT_TRUE(bayrakCoz(BOS, true));
  EXPECT_FALSE(bayrakCoz(I(0), true));
  EXPECT_TRUE(bayrakCoz(I(1), false));
  EXPECT_FALSE(bayrakCoz(I(2), false));
}

TEST(Cozumleyiciler, IdleThresholdsOnlyAsAValidPair) {
  auto satir = [](Deger uyari, Deger sari, Deger kirmizi) {
    auto k = std::make_shared<std::vector<std::string>>(
        std::vector<std::string>{"hareketsiz_uyari", "hareketsiz_sari_dk", "hareketsiz_kirmizi_dk"});
    return Satir(k, {std::move(uyari), std::move(sari), std::move(kirmizi)});
  };
  struct D { Satir s; HareketsizEsik e; };
  const D durumlar[] = {
      {satir(BOS, I(30), I(60)), {true, 30, 60}},
      {satir(I(0), I(50), I(50)), {false, 40, 80}},  // equal pair rejected, switch kept
      {satir(I(1), I(0), I(10)), {true, 40, 80}},
      {satir(BOS, M("15"), M("25")), {true, 15, 25}},
      {satir(BOS, BOS, I(90)), {true, 40, 80}},
  };
  for (const auto& d : durumlar) EXPECT_EQ(hareketsizEsikCoz(&d.s), d.e);
  EXPECT_EQ(hareketsizEsikCoz(nullptr), HAREKETSIZ_VARSAYILAN);
}

TEST(Cozumleyiciler, JsonSettings) {
  EXPECT_EQ(kapaliProfillerCoz(M(R"(["a", 3, "b", null])")), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(kapaliProfillerCoz(M("{bozuk")).empty());
  EXPECT_TRUE(kapaliProfillerCoz(M(R"({"a":1})")).empty());
  EXPECT_TRUE(kapaliProfillerCoz(BOS).empty());
  EXPECT_EQ(kapaliProfillerCoz(M(R"("[\"x\"]")")), std::vector<std::string>{"x"});  // doubly encoded

  EXPECT_FALSE(bahsisOneriCoz(BOS).has_value());
  EXPECT_FALSE(bahsisOneriCoz(M("bozuk")).has_value());
  const auto o = bahsisOneriCoz(M(R"({"tip":"bilinmeyen","yuzdeler":[5,-1,7.6],"tutarlar":[1,2],"esik":"x"})"));
  ASSERT_TRUE(o.has_value());
  EXPECT_EQ(o->tip, "yuzde");
  EXPECT_EQ(o->yuzdeler, (std::array<int64_t, 3>{5, 0, 8}));
  EXPECT_EQ(o->tutarlar, BAHSIS_ONERI_VARSAYILAN.tutarlar);  // not three elements
  EXPECT_EQ(o->esik, 0);
  EXPECT_EQ(bahsisOneriCoz(M(bahsisOneriMetni(BAHSIS_ONERI_VARSAYILAN).c_str())), BAHSIS_ONERI_VARSAYILAN);
  const Deger ikiKez = M(R"("{\"tip\":\"tutar\",\"esik\":100}")");
  EXPECT_EQ(bahsisOneriCoz(ikiKez)->tip, "tutar");
}

class ProfilSecimi : public ::testing::Test {
 protected:
  void SetUp() override {
    db_ = Veritabani::ac(":memory:");
    using namespace yap_secim;
    db_->yakalamadan([](Islem& i) {
      for (const auto& p : PROFILLER)
        i.execute("INSERT INTO pos_yapilandirmalari (id, business_id, varsayilan, deleted_at) VALUES (?, ?, ?, ?)",
                  {std::string(p.id), std::string(p.business), int64_t{p.varsayilan},
                   p.silinmis ? Deger(std::string("2026-01-01 00:00:00")) : Deger()});
      for (const auto& c : CIHAZLAR)
        i.execute("INSERT INTO cihazlar (id, business_id, yapilandirma_id) VALUES (?, ?, ?)",
                  {std::string(c.id), std::string(c.business),
                   c.yapilandirma ? Deger(std::string(*c.yapilandirma)) : Deger()});
      for (const auto& a : ADISYONLAR)
        i.execute("INSERT INTO tabs (id, business_id, yapilandirma_id) VALUES (?, ?, ?)",
                  {std::string(a.id), std::string(a.business),
                   a.yapilandirma ? Deger(std::string(*a.yapilandirma)) : Deger()});
    });
  }
  std::unique_ptr<Veritabani> db_;
};

TEST_F(ProfilSecimi, DeviceAndBillChooseTheCasesProfile) {
  for (const auto& d : yap_secim::CIHAZ_DURUMLARI) {
    const auto r = db_->getAll(std::string("SELECT b.id") + YAP_FROM, {std::string(d.business), std::string(d.cihaz)});
    const std::optional<std::string> bulunan = r.empty() ? std::nullopt : r[0].metin("id");
    EXPECT_EQ(bulunan, d.beklenen ? std::optional<std::string>(std::string(*d.beklenen)) : std::nullopt)
        << d.business << "/" << d.cihaz;
  }
  for (const auto& d : yap_secim::ADISYON_DURUMLARI) {
    const auto r = db_->getAll(std::string("SELECT b.id FROM tabs tb") + TAB_YAP_JOIN + " WHERE tb.id = ?",
                               {std::string(d.adisyon)});
    ASSERT_EQ(r.size(), 1u) << d.adisyon;
    EXPECT_EQ(r[0].metin("id"), d.beklenen ? std::optional<std::string>(std::string(*d.beklenen)) : std::nullopt)
        << d.adisyon;
  }
}

}  // namespace
}  // namespace tabvela::data
