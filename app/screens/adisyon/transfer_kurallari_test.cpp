// The transfer sheet asks only what its definition leaves open, a top-up is
// always a deposit, and the customer search matches name, phone or member
// number.
#include "app/screens/adisyon/transfer_kurallari.h"

#include <gtest/gtest.h>

namespace tabvela::screens::adisyon {
namespace {

TEST(TransferKurallari, ChecksWhatTheDefinitionLeavesOpen) {
  const TransferTanimi sabit{"t1", "Borç tahsilatı", std::nullopt, 5000, "kart"};
  const TransferTanimi acik{"t2", "Kapora", std::nullopt, std::nullopt, std::nullopt};
  const TransferTanimi yukle = bakiyeYukleTanimi();
  struct Durum {
    const char* ad;
    TransferTanimi t;
    TransferFormu f;
    std::optional<int64_t> tutar;
    const char* yontem;
    const char* amac;
    bool tutarHatasi, yontemHatasi, musteriHatasi;
  } durumlar[] = {
      {"fixed amount and method: only the customer", sabit, {"", std::nullopt, "tahsilat", "m1"}, 5000, "kart", "tahsilat",
       false, false, false},
      {"fixed ones ignore what was typed", sabit, {"1,00", "nakit", "kapora", "m1"}, 5000, "kart", "kapora", false, false,
       false},
      {"nothing filled", acik, {"", std::nullopt, "tahsilat", std::nullopt}, std::nullopt, "", "tahsilat", true, true, true},
      {"a zero amount is no amount", acik, {"0", "nakit", "tahsilat", "m1"}, std::nullopt, "nakit", "tahsilat", true, false,
       false},
      {"typed amount and method, a deposit", acik, {"125,50", "nakit", "kapora", "m1"}, 12550, "nakit", "kapora", false,
       false, false},
      {"text that is no money", acik, {"12a", "kart", "tahsilat", "m1"}, std::nullopt, "kart", "tahsilat", true, false,
       false},
      {"a top-up is a deposit whatever the purpose says", yukle, {"200", "kart", "tahsilat", "m1"}, 20000, "kart", "kapora",
       false, false, false},
  };
  for (const auto& d : durumlar) {
    const TransferDenetimi s = transferDenetle(d.t, d.f);
    EXPECT_EQ(s.tutar, d.tutar) << d.ad;
    EXPECT_EQ(s.yontem, d.yontem) << d.ad;
    EXPECT_EQ(s.amac, d.amac) << d.ad;
    EXPECT_EQ(!s.tutarHatasi.empty(), d.tutarHatasi) << d.ad;
    EXPECT_EQ(!s.yontemHatasi.empty(), d.yontemHatasi) << d.ad;
    EXPECT_EQ(!s.musteriHatasi.empty(), d.musteriHatasi) << d.ad;
    EXPECT_EQ(s.tamam(), !d.tutarHatasi && !d.yontemHatasi && !d.musteriHatasi) << d.ad;
  }
}

TEST(TransferKurallari, SummaryAndNotice) {
  EXPECT_EQ(transferOzeti("Ayşe", 12550, "kapora", "nakit"),
            std::make_pair(std::string("Ayşe hesabına 125,50 ₺"),
                           std::string("NAKİT olarak alındı · bakiyeye yüklenir (ciroya girmez)")));
  EXPECT_EQ(transferOzeti("Ayşe", 5000, "tahsilat", "kart"),
            std::make_pair(std::string("Ayşe hesabından 50,00 ₺"), std::string("KART olarak alındı")));
  EXPECT_EQ(transferBildirimi(bakiyeYukleTanimi(), "Ayşe", 5000, "kapora", "kart"),
            std::make_pair(std::string("Bakiye yüklendi"),
                           std::string("Ayşe · 50,00 ₺ kartla alındı — bakiyeye yüklendi (ciroya girmez)")));
  EXPECT_EQ(transferBildirimi({"t", "Borç", {}, {}, {}}, "Ayşe", 5000, "tahsilat", "nakit"),
            std::make_pair(std::string("Transfer tamam"), std::string("Ayşe · 50,00 ₺ nakit alındı")));
}

TEST(TransferKurallari, CustomerSearch) {
  std::vector<MusteriAdayi> m = {{"1", "İlker Işık", "0532 111", "A7"}, {"2", "Ayşe", "0544 222", std::nullopt},
                                 {"3", "Işıl", std::nullopt, "17"}};
  auto ara = [&](std::string_view q) {
    std::string o;
    for (const auto* x : musteriAra(m, q)) o += x->id;
    return o;
  };
  EXPECT_EQ(ara(""), "123");
  EXPECT_EQ(ara("ilker"), "1") << "Turkish lower case: İ → i";
  EXPECT_EQ(ara("ışı"), "13");
  EXPECT_EQ(ara("222"), "2") << "phone contains";
  EXPECT_EQ(ara("a7"), "1") << "member number, Turkish lower case";
  EXPECT_EQ(ara("7"), "") << "a member number must be equal, not contained";
  EXPECT_EQ(musteriEtiketi(m[0]), "İlker Işık · Üye A7 · 0532 111");
  std::vector<MusteriAdayi> cok(40, {"x", "Ad", {}, {}});
  EXPECT_EQ(musteriAra(cok, "").size(), 30u);
}

// The backend books what a debt payment pays beyond the debt as a deposit;
// the summary says so before the press.
TEST(TransferKurallari, ExcessOfADebtPaymentIsNamedAsADeposit) {
  const struct {
    std::optional<int64_t> borc;
    int64_t tutar;
    const char* amac;
    std::optional<std::string> not_;
  } durumlar[] = {
      {3000, 5000, "tahsilat", "30,00 ₺ borç kapanır; kalan 20,00 ₺ bakiyeye yüklenir (kapora)."},
      {5000, 5000, "tahsilat", std::nullopt},
      {0, 1000, "tahsilat", "Müşterinin borcu yok: 10,00 ₺ bakiyeye yüklenir (kapora)."},
      {-500, 1000, "tahsilat", "Müşterinin borcu yok: 10,00 ₺ bakiyeye yüklenir (kapora)."},
      {0, 1000, "kapora", std::nullopt},
      {std::nullopt, 1000, "tahsilat", std::nullopt},
  };
  for (const auto& d : durumlar)
    EXPECT_EQ(fazlaKaporaNotu(d.borc, d.tutar, d.amac), d.not_) << d.tutar << " " << d.borc.value_or(-1);
}

}  // namespace
}  // namespace tabvela::screens::adisyon
