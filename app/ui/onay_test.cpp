/*
 * Drives the dialog queue through a test host that renders the layer, finds handlers by a piece of
 * their HTML and sends them events. Tests that mount OnayKatmani check the rendered text and how
 * each Soz settles; those that mount an empty page check the request sent to the browser instead.
 * The last two call the label and error-text functions directly with tables of inputs.
 */
#include "app/ui/onay.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/host/test_host.h"

namespace tabvela::ui {
namespace {

using host::TestHost;

// Three waiting coroutines are answered with the confirm button, the cancel button and Enter in
// turn. The order in sonuclar shows that each answer reached the coroutine whose dialog was on
// screen.
TEST(Onay, QueuedDialogsShowOneAtATimeAndResolveInOrder) {
  TestHost h(bilesen(OnayKatmani));
  std::vector<std::string> sonuclar;
  // The coroutine reads sonuclar through the lambda's captures, so the lambda has to outlive every
  // coroutine started from it. The name is a by-value parameter and is kept in the coroutine's own
  // frame.
  auto sor = [&](std::string ad) -> Soz<> {
    bool evet = co_await onayla(ad, ad + " mesajı", "Evet");
    sonuclar.push_back(ad + (evet ? ":evet" : ":hayir"));
  };
  auto g1 = sor("birinci");
  auto g2 = sor("ikinci");
  auto g3 = sor("üçüncü");
  h.calis();
  EXPECT_NE(h.html().find("birinci mesajı"), std::string::npos);
  EXPECT_EQ(h.html().find("ikinci"), std::string::npos) << "only the first entry is shown";
  h.tikla("Evet");
  EXPECT_NE(h.html().find("ikinci mesajı"), std::string::npos);
  h.tikla("Vazgeç");
  // Escape answers no, Enter yes, on the layer's own key handler.
  h.olay(h.hid("keydown", "data-diyalog"), {.tur = "keydown", .tus = "Enter"});
  EXPECT_EQ(sonuclar, (std::vector<std::string>{"birinci:evet", "ikinci:hayir", "üçüncü:evet"}));
  EXPECT_EQ(h.html().find("data-diyalog"), std::string::npos);
  EXPECT_TRUE(g1.bitti() && g2.bitti() && g3.bitti());
}

// The backdrop answers the first dialog and Escape the second, both with no.
TEST(Onay, TheBackdropAndEscapeAnswerNoAndAnEntryResolvesOnce) {
  TestHost h(bilesen(OnayKatmani));
  auto s1 = onayla("Sil", "Silinsin mi?", "Sil", {.tehlike = true});
  auto s2 = onayla("Çık", "Çıkılsın mı?");
  h.calis();
  EXPECT_NE(h.html().find("onay-tamam tehlike"), std::string::npos);
  // Both handler ids are read while the first dialog is shown, so the second tap below belongs to
  // an entry that is already answered.
  const std::string perde = h.hid("click", "onay-perde");
  const std::string tamam = h.hid("click", "Sil</button>");
  h.olay(perde);
  h.olay(tamam);  // a late second tap on the answered dialog's button
  EXPECT_FALSE(s1.deger());
  EXPECT_FALSE(s2.bitti()) << "the stale tap must not answer the next dialog";
  h.olay(h.hid("keydown", "data-diyalog"), {.tur = "keydown", .tus = "Escape"});
  EXPECT_FALSE(s2.deger());
}

// The empty page subscribes no layer, so onayla turns to the browser at once. Title and message
// travel as one text with a blank line between, and the Soz stays open until the host's reply,
// where "sonuc" of "1" means yes.
TEST(Onay, WithoutALayerTheBrowsersConfirmBoxAnswers) {
  TestHost h(bos());
  auto s = onayla("Başlık", "Mesaj");
  ASSERT_EQ(h.istekler.size(), 1u);
  EXPECT_EQ(h.istekler[0].ad, "onay");
  EXPECT_EQ(h.istekler[0].alanlar[0].second, "Başlık\n\nMesaj");
  EXPECT_FALSE(s.bitti());
  h.yanitla(h.istekler[0].no, {.tamam = true, .alanlar = {{"sonuc", "1"}}});
  EXPECT_TRUE(s.deger());
}

// The upper-case error text checks that matching ignores case. The second notice has an unknown
// text, which must appear unchanged.
TEST(Onay, NoticesQueueInOrderWithTheirTextRewrittenAndOnlyTamam) {
  TestHost h(bilesen(OnayKatmani));
  uyar("Kaydedilemedi", "TypeError: FAILED TO FETCH");
  auto kapandi = uyarBekle("İkinci", "ilk sıradaki kapanınca");
  h.calis();
  EXPECT_NE(h.html().find("İnternete ulaşılamadı."), std::string::npos);
  EXPECT_EQ(h.html().find("İkinci"), std::string::npos);
  EXPECT_EQ(h.html().find("Vazgeç"), std::string::npos) << "a notice has only Tamam";
  h.olay(h.hid("keydown", "data-diyalog"), {.tur = "keydown", .tus = "Escape"});
  EXPECT_NE(h.html().find("ilk sıradaki kapanınca"), std::string::npos);
  // Closing the first notice must not settle the second one's Soz.
  EXPECT_FALSE(kapandi.bitti());
  h.tikla("Tamam");
  EXPECT_TRUE(kapandi.bitti());
  EXPECT_EQ(h.html().find("data-diyalog"), std::string::npos);
}

// Unlike the confirm box, the alert needs no reply: the Soz is settled as soon as the request has
// gone out.
TEST(Onay, WithoutALayerANoticeGoesToTheBrowsersAlertBox) {
  TestHost h(bos());
  auto s = uyarBekle("Hata", "new row violates row-level security policy");
  ASSERT_EQ(h.istekler.size(), 1u);
  EXPECT_EQ(h.istekler[0].ad, "uyari");
  EXPECT_EQ(h.istekler[0].alanlar[0].second, "Hata\n\nBu işlem için yetkin yok.");
  EXPECT_TRUE(s.bitti());
}

// An empty optional leaves the choice to the label: "Masayı sil" is red and "Silinmiş" is not. A
// given value wins either way, so "Sil" with false stays plain and "Kapat" with true turns red.
TEST(Onay, TheConfirmLabelDecidesTheDestructiveLookUnlessTold) {
  struct Durum {
    const char* etiket;
    std::optional<bool> tehlike;
    bool kirmizi;
  };
  const Durum durumlar[] = {
      {"Masayı sil", {}, true}, {"Silinmiş", {}, false}, {"Tamam", {}, false},
      {"Sil", false, false},    {"Kapat", true, true},
  };
  for (const Durum& d : durumlar) {
    // Each row gets its own host and leaves its dialog unanswered. The queue is shared by the
    // whole process and shows its first entry only, so a row depends on starting with an empty
    // queue.
    TestHost h(bilesen(OnayKatmani));
    auto s = onayla("Başlık", "Mesaj", d.etiket, {.tehlike = d.tehlike});
    h.calis();
    EXPECT_EQ(h.html().find("onay-tamam tehlike") != std::string::npos, d.kirmizi) << d.etiket;
  }
}

// Covers outer blanks, Turkish capitals and the word boundary. "Sil ve çık" fails because the word
// is not last, "Kalemisil" because no blank precedes it, and "Kaldir" because a dotted i is a
// different letter from ı.
TEST(YikiciEtiket, MatchesTheWordsAloneOrAsTheLastWord) {
  struct Durum {
    const char* etiket;
    bool yikici;
  };
  const Durum durumlar[] = {
      {"sil", true},          {"  Sil  ", true},       {"SİL", true},          {"Kalemi sil", true},
      {"Kaldır", true},       {"KALDIR", true},        {"Ürünü kaldır", true}, {"Silinmiş", false},
      {"Sil ve çık", false},  {"Kalemisil", false},    {"", false},            {"Kaldir", false},
  };
  for (const Durum& d : durumlar) EXPECT_EQ(yikiciEtiket(d.etiket), d.yikici) << d.etiket;
}

// The unchanged rows mark the limits: "unique" is not among the constraint kinds looked for after
// "violates", and in "check constraint violates nothing" the kind comes before that word instead
// of after it.
TEST(HamHataCevir, RewritesKnownBackendErrorsFirstMatchWins) {
  const std::string AG = "İnternete ulaşılamadı. Bağlantıyı kontrol edip tekrar deneyin.";
  const std::string KURAL = "Kayıt kurallara uymadığı için yazılamadı. Sayfayı yenileyip tekrar deneyin.";
  const std::pair<const char*, std::string> durumlar[] = {
      {"TypeError: Failed to fetch", AG},
      {"NetworkError when attempting to fetch resource.", AG},
      {"Network request failed", AG},
      {"Load failed", AG},
      {"new row violates row-level security policy for table \"adisyon\"", "Bu işlem için yetkin yok."},
      {"permission denied for table urun", "Bu işlem için yetkin yok."},
      {"duplicate key value violates unique constraint \"urun_pkey\"", "Bu kayıt zaten var; sayfayı yenileyip tekrar deneyin."},
      {"insert or update on table \"kalem\" violates foreign key constraint \"kalem_urun_fk\"", KURAL},
      {"new row for relation \"urun\" violates check constraint \"fiyat_pozitif\"", KURAL},
      {"null value in column \"ad\" violates not-null constraint", KURAL},
      {"violates unique constraint", "violates unique constraint"},
      {"check constraint violates nothing", "check constraint violates nothing"},
      {"Masa bulunamadı", "Masa bulunamadı"},
      // the network wording wins over a later pattern in the same text
      {"failed to fetch: permission denied", AG},
  };
  for (const auto& [girdi, beklenen] : durumlar) EXPECT_EQ(hamHataCevir(girdi), beklenen) << girdi;
}

}  // namespace
}  // namespace tabvela::ui
