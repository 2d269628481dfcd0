#include "app/data/odeme/mali_okumalari.h"

#include <map>

#include "app/data/odeme/okumalar.h"
#include "app/data/deneme/deneme_tabani.h"

namespace tabvela::data::odeme {
namespace {

using namespace okuma;

class MaliOkuma : public OkumaTabani {
 protected:
  void belge(const char* id, const char* zaman, Kolonlar ek = {}) {
    ekle("mali_belgeler", {{"id", M(id)}, {"business_id", M("b1")}, {"created_at", M(zaman)}});
    for (const auto& [k, v] : ek) db_->execute("UPDATE mali_belgeler SET " + std::string(k) + " = ? WHERE id = ?", {v, M(id)});
  }
  void olay(const char* id, Deger belgeId, const char* tur, Deger veri, const char* zaman) {
    ekle("mali_belge_olaylari", {{"id", M(id)}, {"business_id", M("b1")}, {"belge_id", belgeId}, {"tur", M(tur)},
                                 {"veri", veri}, {"created_at", M(zaman)}});
  }
};

TEST_F(MaliOkuma, QueueHoldsRecentDocumentsAndThoseWaitingForAHumanDecision) {
  const char* eski = "2026-12-01 10:00:00";
  const char* bekleyen = R"({"alt_tur":"iptal_karar_bekliyor"})";
  struct D {
    const char* id;
    const char* zaman;
    const char* tur;
    std::vector<std::pair<const char*, Deger>> olaylar;  // kind, data
    bool kuyrukta;
  };
  const D durumlar[] = {
      {"yeni", "2026-12-12 10:00:00", "satis", {}, true},
      {"iso", "2026-12-08T12:30:00Z", "satis", {}, true},  // inside seven days, backend form
      {"eski", eski, "satis", {}, false},
      {"iade", eski, "iade_eslemesi", {}, true},
      {"iade-eslendi", eski, "iade_eslemesi", {{"manuel_eslendi", BOS}}, false},
      {"elle", eski, "satis", {{"elle_satildi", BOS}}, true},
      {"elle-eslendi", eski, "satis", {{"elle_satildi", BOS}, {"manuel_eslendi", BOS}}, false},
      {"anomali", eski, "satis", {{"anomali", M(bekleyen)}}, true},
      {"anomali-karar", eski, "satis", {{"anomali", M(bekleyen)}, {"iptal_karari", BOS}}, false},
      {"anomali-baska", eski, "satis", {{"anomali", M(R"({"alt_tur":"tutar_farki"})")}}, false},
      {"anomali-bozuk", eski, "satis", {{"anomali", M("{bozuk")}}, false},
  };
  int n = 0;
  std::vector<std::string> beklenen;
  for (const auto& d : durumlar) {
    belge(d.id, d.zaman, {{"tur", M(d.tur)}});
    for (const auto& [tur, veri] : d.olaylar)
      olay(("o" + std::to_string(n++)).c_str(), M(d.id), tur, veri, "2026-12-02 10:00:00");
    if (d.kuyrukta) beklenen.push_back(d.id);
  }
  ekle("mali_belgeler", {{"id", M("baska")}, {"business_id", M("b2")}, {"created_at", M("2026-12-15 10:00:00")}});

  const auto q = useMaliFisKuyruguSorgulari("b1", "2026-12-15 12:00:00");
  const auto bulunan = idler(oku(q.belgeler));
  EXPECT_EQ(std::set<std::string>(bulunan.begin(), bulunan.end()), std::set<std::string>(beklenen.begin(), beklenen.end()));
  ASSERT_GE(bulunan.size(), 2u);
  EXPECT_EQ(bulunan[0], "yeni");  // newest first
  EXPECT_EQ(bulunan[1], "iso");
  std::set<std::string> olayBelgeleri;
  for (const auto& b : idler(oku(q.olaylar), "belge_id")) olayBelgeleri.insert(b);
  EXPECT_EQ(olayBelgeleri, (std::set<std::string>{"elle", "anomali"}));
}

TEST_F(MaliOkuma, BillDocumentsEventsAndVersions) {
  belge("m1", "2026-12-15 10:00:00", {{"tab_id", M("t1")}, {"kapsam", M("tabvela")}, {"nesil", I(1)}});
  belge("m2", "2026-12-15 11:00:00", {{"tab_id", M("t1")}, {"kapsam", M("tabvela")}, {"nesil", I(2)}});
  belge("m3", "2026-12-15 11:00:00", {{"tab_id", M("t1")}, {"kapsam", M("kalem")}});
  belge("m4", "2026-12-15 11:00:00", {{"tab_id", M("t2")}, {"kapsam", M("tabvela")}});
  olay("e1", M("m1"), "acildi", BOS, "2026-12-15 10:00:00");
  olay("e2", M("m3"), "acildi", BOS, "2026-12-15T09:00:00Z");
  olay("e3", BOS, "sepet_yok", M(R"({"tab_id":"t1"})"), "2026-12-15 10:30:00");
  olay("e4", BOS, "sepet_yok", M("bozuk"), "2026-12-15 10:40:00");  // unreadable data fails nothing
  olay("e5", M("m4"), "acildi", BOS, "2026-12-15 10:50:00");
  for (auto [id, belgeId, no] : {std::tuple{"s1", "m1", 1}, {"s2", "m1", 2}, {"s3", "m3", 1}, {"s4", "m4", 1}})
    ekle("mali_belge_surumleri", {{"id", M(id)}, {"business_id", M("b1")}, {"belge_id", M(belgeId)}, {"surum_no", I(no)}});

  const auto q = useMaliBelgelerSorgulari("b1", "t1");
  EXPECT_EQ(idler(oku(q.belgeler)), (std::vector<std::string>{"m2", "m1"}));
  EXPECT_EQ(idler(oku(q.olaylar)), (std::vector<std::string>{"e2", "e1", "e3"}));
  const auto surumler = oku(q.surumler);
  ASSERT_EQ(surumler.size(), 3u);
  EXPECT_EQ(surumler[0].metin("belge_id"), "m1");
  EXPECT_EQ(surumler[0].sayi("surum_no"), 2);
}

TEST_F(OkumaTabani, FiscalModeAndTheDevicesRegisterSetting) {
  const std::pair<Deger, const char*> kipler[] = {
      {M("sanal"), "sanal"}, {M("canli"), "canli"}, {M("Canli"), "kapali"}, {M("kapali"), "kapali"}, {BOS, "kapali"}};
  int n = 0;
  for (const auto& [kip, beklenen] : kipler) {
    const std::string b = "b" + std::to_string(n++);
    ekle("businesses", {{"id", M(b.c_str())}, {"okc_kipi", kip}});
    EXPECT_EQ(useOkcKipiSonucu(oku(useOkcKipiSorgusu(b))), beklenen);
  }
  EXPECT_EQ(useOkcKipiSonucu(oku(useOkcKipiSorgusu("yok"))), "kapali");

  ekle("cihazlar", {{"id", M("c0")}, {"business_id", M("b1")}, {"okc_kullan", I(0)}, {"okc_cihaz_id", M("o1")}});
  ekle("cihazlar", {{"id", M("c1")}, {"business_id", M("b1")}});
  const auto kapali = useCihazOkcSonucu(oku(tanim::yerelSorgusu(CIHAZ_OKC, "b1", {std::string("c0")})), true);
  EXPECT_FALSE(kapali.kullan);
  EXPECT_EQ(kapali.cihazId, "o1");
  EXPECT_TRUE(useCihazOkcSonucu(oku(tanim::yerelSorgusu(CIHAZ_OKC, "b1", {std::string("c1")})), true).kullan);
  const auto yok = useCihazOkcSonucu(oku(tanim::yerelSorgusu(CIHAZ_OKC, "b1", {std::string("c9")})), true);  // no device row
  EXPECT_TRUE(yok.kullan);
  EXPECT_EQ(yok.cihazId, std::nullopt);
  EXPECT_TRUE(yok.yuklendi);

  auto okc = [&](const char* id, int64_t aktif, const char* zaman) {
    ekle("okc_cihazlari", {{"id", M(id)}, {"business_id", M("b1")}, {"aktif", I(aktif)}, {"created_at", M(zaman)}});
  };
  okc("o-yerel", 1, "2026-12-10 12:00:00");
  okc("o-iso", 1, "2026-12-10T11:00:00Z");
  okc("o-pasif", 0, "2026-12-01 00:00:00");
  EXPECT_EQ(idler(oku(useAktifOkcCihazlariSorgusu("b1"))), (std::vector<std::string>{"o-iso", "o-yerel"}));
  EXPECT_EQ(idler(oku(useAktifOkcCihaziSorgusu("b1"))), (std::vector<std::string>{"o-iso"}));
}

TEST_F(OkumaTabani, RegisterDepartmentsCountProductsTaxedOtherwiseThanTheirGroup) {
  for (auto [id, oran] : {std::pair{"vp10", 10}, {"vp8", 8}})
    ekle("vergi_profilleri", {{"id", M(id)}, {"business_id", M("b1")}, {"oran", I(oran)}});
  ekle("muhasebe_gruplari", {{"id", M("g1")}, {"business_id", M("b1")}, {"ad", M("Yemek")}, {"sira", I(1)},
                             {"vergi_profili_id", M("vp10")}});  // `aktif` missing counts as active
  ekle("muhasebe_gruplari", {{"id", M("g2")}, {"business_id", M("b1")}, {"aktif", I(0)}});
  ekle("muhasebe_gruplari", {{"id", M("g3")}, {"business_id", M("b1")}, {"ad", M("Diğer")}, {"sira", I(2)}, {"aktif", I(1)}});
  auto urun = [&](const char* id, const char* grup, Deger profil, bool silinmis = false) {
    ekle("products", {{"id", M(id)}, {"business_id", M("b1")}, {"muhasebe_grup_id", M(grup)},
                      {"vergi_profili_id", profil}, {"deleted_at", silinmis ? M("x") : BOS}});
  };
  urun("p1", "g1", M("vp8"));
  urun("p2", "g1", M("vp10"));
  urun("p3", "g1", BOS);
  urun("p4", "g1", M("vp8"), true);
  urun("p5", "g3", M("vp10"));  // a group without a rate compares with −1
  const auto r = oku(useOkcKisimEslemeSorgusu("b1"));
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].metin("id"), "g1");
  EXPECT_EQ(r[0].sayi("oran"), 10);
  EXPECT_EQ(r[0].sayi("farkli_urun"), 1);
  EXPECT_EQ(r[1].metin("id"), "g3");
  EXPECT_EQ(r[1].sayi("oran"), std::nullopt);
  EXPECT_EQ(r[1].sayi("farkli_urun"), 1);
}

}  // namespace
}  // namespace tabvela::data::odeme
