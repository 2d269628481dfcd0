// The fiscal queue's rows: what needs attention and the badge.
#include <gtest/gtest.h>

#include "app/base/tarih.h"
#include "app/screens/mali_fisler/kuyruk.h"

namespace tabvela::screens::mali_fisler {
namespace {

// A fixed clock keeps the seven-day rule repeatable. The cases below are dated against this noon.
const base::ZamanMs SIMDI = *base::utcMetinDate("2026-12-17 12:00:00");

// Builds an event whose second is `sn`, so a higher `sn` means a later event. The zero padding
// makes 3 into "10:00:03", which keeps text order equal to time order. The id joins document, kind
// and second, so two events of one kind on one document need different `sn` values.
mali::Olay olay(const std::string& belge, const std::string& tur, const std::string& veri = "{}", int sn = 0) {
  return {belge + tur + std::to_string(sn), tur, "2026-12-16 10:00:" + std::string(sn < 10 ? "0" : "") + std::to_string(sn),
          veri, belge, ""};
}

TEST(MaliFisKuyrugu, AttentionAndBadges) {
  struct Durum {
    const char* ad;
    KuyrukBelgesi belge;
    std::vector<mali::Olay> olaylar;
    std::string dikkat, rozet, durumMetni;
  };
  // The first refund is 8 days and 1 hour old, 694,800,000 ms against the limit of 604,800,000;
  // the fresh one is 25 hours old. The matched refund has the overdue date too, which shows that
  // matching ends the deadline. The hand sale is sixteen days old and still yellow, since the
  // deadline applies to refunds. "decided" repeats the cancelled case plus one event, and that
  // event alone empties the text.
  const Durum durumlar[] = {
      {"a refund eight days old", {"r", "t", "iade_eslemesi", "", "2026-12-09 11:00:00"}, {},
       "Gider pusulası 7 gün içinde eşlenmedi (VUK 234).", "Süre geçti", "İade · belge bekleniyor"},
      {"a fresh refund", {"r", "t", "iade_eslemesi", "", "2026-12-16 11:00:00"}, {}, "Gider pusulası no'su eşlenmedi.",
       "Eşleme bekliyor", "İade · belge bekleniyor"},
      {"a matched refund", {"r", "t", "iade_eslemesi", "", "2026-12-09 11:00:00"},
       {olay("r", "manuel_eslendi", R"({"fis_no": "GP-1", "belge_turu": "gider_pusulasi"})")}, "", "Tamam",
       "İade · gider pusulası"},
      {"a hand sale", {"d", "t", "satis", "", "2026-12-01 11:00:00"}, {olay("d", "elle_satildi")}, "Fiş numarası eşlenmedi.",
       "Dikkat", "ÖKC'de elle satıldı — fiş no bekleniyor"},
      {"a cancelled receipt awaiting a decision", {"d", "t", "satis", "", "2026-12-16 11:00:00"},
       {olay("d", "tamamlandi", "{}", 1), olay("d", "iptal_edildi", "{}", 2),
        olay("d", "anomali", R"({"alt_tur": "iptal_karar_bekliyor"})", 3)},
       "Fiş cihazda iptal edildi. · Kapanmış tabvelanın fişi iptal edildi — karar bekliyor", "Karar gerekli", "Fiş iptal edildi"},
      {"decided", {"d", "t", "satis", "", "2026-12-16 11:00:00"},
       {olay("d", "tamamlandi", "{}", 1), olay("d", "iptal_edildi", "{}", 2),
        olay("d", "anomali", R"({"alt_tur": "iptal_karar_bekliyor"})", 3), olay("d", "iptal_karari", R"({"secim": "satis_olmadi"})", 4)},
       "", "İptal edildi", "Fiş iptal edildi"},
      {"waiting on the register", {"d", "t", "satis", "", "2026-12-16 11:00:00"}, {olay("d", "sepet_gonderildi")}, "", "Bekliyor",
       "ÖKC'de hazır"},
  };
  for (const auto& d : durumlar) {
    // One document goes in, so one row must come out. The size is asserted first because the lines
    // below index it.
    const auto s = kuyrukSatirlari({d.belge}, d.olaylar, SIMDI);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].dikkat, d.dikkat) << d.ad;
    EXPECT_EQ(s[0].rozet, d.rozet) << d.ad;
    EXPECT_EQ(s[0].durumMetni, d.durumMetni) << d.ad;
  }
}

TEST(MaliFisKuyrugu, AShortReceiptIsDoneOnceTheRestIsReceipted) {
  // Both documents share tab "t" and differ in `nesil`, 1 and 2; that pair of facts makes d2 the
  // later generation of d1.
  const std::vector<KuyrukBelgesi> b = {{"d1", "t", "satis", "", "2026-12-16 11:00:00", 1},
                                        {"d2", "t", "satis", "", "2026-12-16 11:05:00", 2}};
  std::vector<mali::Olay> o = {olay("d1", "tamamlandi", "{}", 1), olay("d1", "anomali", R"({"alt_tur": "eksik_sepet"})", 2)};
  EXPECT_EQ(kuyrukSatirlari(b, o, SIMDI)[0].dikkat, "Ödeme tabveladan az — kalan için yeni sepet");
  // The receipt on d2 clears the text of d1, although no event of d1 changed. Index 0 is d1
  // because rows follow the input order.
  o.push_back(olay("d2", "tamamlandi", R"({"fis_no": 9})", 3));
  EXPECT_EQ(kuyrukSatirlari(b, o, SIMDI)[0].dikkat, "");
  o.push_back(olay("d2", "iptal_edildi", "{}", 4));
  EXPECT_NE(kuyrukSatirlari(b, o, SIMDI)[0].dikkat, "") << "a cancelled later receipt does not settle it";
}

// Each failing call gets past the checks that come before the one it names, so a reordering shows
// up here. The " " inputs show that blanks count as empty.
TEST(MaliFisKuyrugu, SheetChecks) {
  EXPECT_EQ(kararEngeli("", true, "", "", false), "Bir seçenek seçin.");
  EXPECT_EQ(kararEngeli("yeniden_kes", false, "", "", false), "Bu seçenek için yetkiniz yok.");
  EXPECT_EQ(kararEngeli("elle_yeniden", true, " ", "12", false), "Yeni fiş numarasını girin.");
  EXPECT_EQ(kararEngeli("elle_yeniden", true, "12", "12", false), "Yeni fiş numarası iptal edilenle aynı olamaz.");
  EXPECT_EQ(kararEngeli("satis_olmadi", true, "", "", false), "Sebep seçin.");
  EXPECT_EQ(kararEngeli("elle_yeniden", true, "13", "12", false), std::nullopt);
  EXPECT_EQ(iadeEngeli(" ", "2026-12-17"), "Belge numarasını girin.");
  EXPECT_EQ(iadeEngeli("GP-1", "2026-1-17"), "Tarihi YYYY-AA-GG biçiminde girin.");
  EXPECT_EQ(iadeEngeli("GP-1", "2026-12-17"), std::nullopt);
}

}  // namespace
}  // namespace tabvela::screens::mali_fisler
