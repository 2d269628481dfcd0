// The bill domain's backend writes against a real backend: what a note keeps
// of its scope, a deleted note leaving the read, line and bill notes trimmed
// and cleared, and a merge and a line move each changing the bills once with
// one audit entry, the server's.
#include "app/data/adisyon/notlar.h"

#include <gtest/gtest.h>

#include <set>

#include "app/data/adisyon/birlestirme.h"
#include "app/data/hub/hata.h"
#include "app/data/deneme/ikiz_test_tabani.h"

namespace tabvela::data::adisyon {
namespace {

using ikiz::bitmis;

class AdisyonYazma : public ikiz::IkizTabani {
 protected:
  void SetUp() override {
    IkizTabani::SetUp();
    if (IsSkipped()) return;
    yaz("tabs", {{{"id", "tab1"}, {"durum", "acik"}, {"tip", "masa"}, {"table_id", "t1"}, {"acan_user", kullanici_}},
                 {{"id", "tab2"}, {"durum", "acik"}, {"tip", "masa"}, {"table_id", "t2"}, {"acan_user", kullanici_}}});
    auto kalem = [](const char* id, const char* tab, json ek = {}) {
      json k = {{"id", id}, {"tab_id", tab}, {"urun_ad", id}, {"miktar", 1}, {"birim_fiyat", 1000}, {"durum", "teslim"}};
      if (ek.is_object()) k.update(ek);
      return k;
    };
    yaz("order_items", {kalem("k1", "tab1"), kalem("k1o", "tab1", {{"modifier_parent_id", "k1"}, {"birim_fiyat", 200}}),
                        kalem("k2", "tab1"), kalem("k3", "tab2")});
  }
  json satir(const std::string& tablo, const std::string& id, const char* kolonlar) {
    const auto& c = bitmis(sunucu::backend().tablo(tablo).sec(kolonlar).esit("id", id).tek().calistir());
    EXPECT_FALSE(c.hata) << tablo << " " << id;
    return json::parse(c.veri);
  }
  std::string kalemTabi(const char* id) { return satir("order_items", id, "tab_id")["tab_id"].get<std::string>(); }
  int denetimSayisi(const char* tip) {
    return std::stoi(sql("SELECT count(*) FROM islem_log WHERE islem_tipi = $1", {std::string(tip)}));
  }
};

TEST_F(AdisyonYazma, NotesKeepOnlyTheirScopesPlaceAndDeletedOnesLeaveTheRead) {
  struct D {
    const char* ne;
    YeniTabvelaNotu n;
    json koltuk, sira;
  };
  const D durumlar[] = {
      {"bill scope drops seat and course", {"n1", "tab1", "Az tuz", "tabvela", 3, 2}, nullptr, nullptr},
      {"seat scope keeps the seat only", {"n2", "tab1", "Pencere", "koltuk", 3, 2}, 3, nullptr},
      {"course scope keeps the course only", {"n3", "tab1", "Sıcak", "kurs", 3, 2}, nullptr, 2},
  };
  std::vector<std::string> idler;
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.ne);
    const std::string id = bitmis(addTabvelaNotu(isletme_, d.n));
    idler.push_back(id);
    const json r = satir("tabvela_notlari", id, "koltuk,servis_sira,fise_yaz,tip,kapsam");
    EXPECT_EQ(r["koltuk"], d.koltuk);
    EXPECT_EQ(r["servis_sira"], d.sira);
    EXPECT_EQ(r["fise_yaz"], 1);
    EXPECT_EQ(r["tip"], "not");
  }
  bitmis(deleteTabvelaNotu(isletme_, idler[1]));
  const Satirlar kalan = bitmis(tanim::sunucudanOku(TABVELA_NOTLARI, isletme_, {std::string("tab1")}));
  std::set<std::string> kalanIdler;
  for (const auto& r : kalan) kalanIdler.insert(r.metin("id").value_or(""));
  EXPECT_EQ(kalanIdler, (std::set<std::string>{idler[0], idler[2]}));
}

TEST_F(AdisyonYazma, ANoteRetriedAfterALostAnswerIsAddedOnce) {
  const YeniTabvelaNotu n{"n1", "tab1", "Az tuz"};
  ilkCevabiKaybet("tabvela_notlari");
  auto ilk = addTabvelaNotu(isletme_, n);
  ASSERT_TRUE(ilk.bitti());
  EXPECT_THROW(ilk.deger(), hub::SunucuHatasi);
  EXPECT_EQ(bitmis(addTabvelaNotu(isletme_, n)), "n1");
  EXPECT_EQ(sql("SELECT count(*) FROM tabvela_notlari"), "1");
}

TEST_F(AdisyonYazma, LineAndBillNotesAreTrimmedAndAnEmptyTextClearsThem) {
  bitmis(setItemNot("tab1", {"k1", "k2"}, "  Az pişmiş "));
  EXPECT_EQ(satir("order_items", "k1", "not_")["not_"], "Az pişmiş");
  EXPECT_EQ(satir("order_items", "k2", "not_")["not_"], "Az pişmiş");
  EXPECT_TRUE(satir("order_items", "k3", "not_")["not_"].is_null());
  bitmis(setItemNot("tab1", {"k1", "k2"}, "   "));
  EXPECT_TRUE(satir("order_items", "k1", "not_")["not_"].is_null());
  EXPECT_TRUE(satir("order_items", "k2", "not_")["not_"].is_null());

  bitmis(updateTabNot(isletme_, "tab1", " pencere kenarı "));
  EXPECT_EQ(satir("tabs", "tab1", "not_")["not_"], "pencere kenarı");
  bitmis(updateTabNot(isletme_, "tab1", ""));
  EXPECT_TRUE(satir("tabs", "tab1", "not_")["not_"].is_null());

  // Lines of another bill, or a bill the backend does not have, change
  // nothing and say so instead of reporting success.
  EXPECT_THROW(bitmis(setItemNot("tab1", {"k3"}, "Soğansız")), std::exception);
  EXPECT_TRUE(satir("order_items", "k3", "not_")["not_"].is_null());
  EXPECT_THROW(bitmis(updateTabNot(isletme_, "yok", "pencere")), std::exception);
}

TEST_F(AdisyonYazma, AMoveOfLinesAndAMergeChangeTheBillsOnceWithTheServersAuditEntry) {
  // The option row goes with its line.
  EXPECT_EQ(bitmis(transferItems({"k1"}, "tab2", std::string("yanlış masa"))), 1);
  EXPECT_EQ(kalemTabi("k1"), "tab2");
  EXPECT_EQ(kalemTabi("k1o"), "tab2");
  EXPECT_EQ(kalemTabi("k2"), "tab1");
  EXPECT_EQ(denetimSayisi("kalem_tasi"), 1);

  // Refused: nothing moves and nothing is logged.
  const auto red = transferItems({"k1o"}, "tab1", std::nullopt);
  ASSERT_TRUE(red.bitti());
  EXPECT_TRUE(red.hataliMi());
  EXPECT_EQ(kalemTabi("k1o"), "tab2");
  EXPECT_EQ(denetimSayisi("kalem_tasi"), 1);

  EXPECT_EQ(bitmis(mergeTabs("tab1", "tab2", std::nullopt)), 1);
  EXPECT_EQ(kalemTabi("k2"), "tab2");
  EXPECT_EQ(satir("tabs", "tab1", "durum")["durum"], "kapali");
  EXPECT_EQ(denetimSayisi("masa_birlestir"), 1);
  // The closed source cannot be merged again.
  const auto tekrar = mergeTabs("tab1", "tab2", std::nullopt);
  ASSERT_TRUE(tekrar.bitti());
  EXPECT_TRUE(tekrar.hataliMi());
  EXPECT_EQ(denetimSayisi("masa_birlestir"), 1);
}

}  // namespace
}  // namespace tabvela::data::adisyon
