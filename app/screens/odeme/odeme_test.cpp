// The payment screen on a local bill: paid in two parts by card and cash and
// closed, split by lines and by persons, a tip that goes with a failed
// payment, the take-back of a payment, a group order's question after the
// close, and the rights that hold back paying and closing.
#include <gtest/gtest.h>

#include "app/data/kanca/isletme.h"
#include "app/data/yerel/yerel_db.h"
#include "app/host/test_host.h"
#include "app/screens/odeme/hesap_ikrami.h"
#include "app/screens/cerceve/app_shell.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/onay.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::odeme {
namespace {

using namespace ui;

// Plain substring match on the rendered markup, byte for byte, so spacing, decimal commas and the
// ₺ sign in an expected text must match the page exactly.
bool var(const std::string& html, const std::string& s) { return html.find(s) != std::string::npos; }

// Clicks the handler of the first `yakin` that follows `isaret` in the page.
void sonraTikla(host::TestHost& h, const std::string& isaret, const std::string& yakin) {
  const std::string& html = h.html();
  const size_t bas = html.find(isaret);
  // A failed ASSERT leaves only this helper, not the test that called it, so the test's later
  // expectations still run and may fail as a consequence.
  ASSERT_NE(bas, std::string::npos) << isaret;
  const size_t yer = html.find(yakin, bas);
  ASSERT_NE(yer, std::string::npos) << yakin << " after " << isaret;
  const std::string ad = "data-h-click=\"";
  // The label stands after the opening tag of its button, so the nearest data-h-click before the
  // label is taken as its handler. A label without a handler of its own would pick up that of an
  // earlier element.
  const size_t a = html.rfind(ad, yer);
  ASSERT_NE(a, std::string::npos);
  h.olay(html.substr(a + ad.size(), html.find('"', a + ad.size()) - a - ad.size()), {.tur = "click"});
}

// Table "Masa 4" with bill t1: Çay 4,000 and Su 2,000; cash (cash-like) and
// card methods.
class OdemeEkrani : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test gets its own in-memory database, installed before any host is built, because the
    // screen and the query helpers read the bill from there.
    data::yerelDbAyarla(data::Veritabani::ac(":memory:"));
    // Amounts are integers in hundredths of a lira: 4000 is shown as 40,00 ₺, and the whole bill
    // is 6000. Method y3 has aktif 0, which is what the test for unoffered methods relies on.
    for (const char* q : {
             "INSERT INTO tables_ (id, business_id, ad) VALUES ('m1', 'b1', 'Masa 4')",
             "INSERT INTO tabs (id, business_id, table_id, durum, tip, acan_user, acildi_at)"
             " VALUES ('t1', 'b1', 'm1', 'acik', 'masa', 'garson-1', '2026-12-15 10:00:00')",
             "INSERT INTO order_items (id, business_id, tab_id, urun_ad, product_id, birim_fiyat, miktar, durum, ikram,"
             " created_at) VALUES ('k1', 'b1', 't1', 'Çay', 'p1', 4000, 1, 'teslim', 0, '2026-12-15 10:01:00'),"
             " ('k2', 'b1', 't1', 'Su', 'p2', 2000, 1, 'teslim', 0, '2026-12-15 10:02:00')",
             "INSERT INTO payment_methods (id, business_id, ad, tip, nakit_benzeri, aktif, sira, sistem)"
             " VALUES ('y1', 'b1', 'Nakit', 'nakit', 1, 1, 1, 1), ('y2', 'b1', 'Kart', 'kart', 0, 1, 2, 1),"
             " ('y3', 'b1', 'Eski', 'diger', 0, 0, 3, 0)",
         })
      data::yerelDb()->execute(q);
  }
  void TearDown() override {
    // The confirmation queue and the local database are both reached through free functions rather
    // than the fixture, so they are reset here to keep an open question or old rows from reaching
    // the next test.
    detay::onayKuyrugunuTemizle();
    data::yerelDbAyarla(nullptr);
  }
  // Builds the tree under test: business b1 and a member with the given rights as contexts around
  // the screen stack, which starts at the given address. The confirmation layer sits beside the
  // stack so that questions and error boxes appear in the same page text the tests search.
  Node kok(std::set<std::string> izinler = {"odeme_al", "hesap_kapat", "odeme_iptal"}, std::string adres = "/odeme/t1") {
    cerceve::UyeGorunumu u{.rol = "kasa", .izinler = std::move(izinler), .izinlerHazir = true};
    return saglayici(data::IsletmeBaglami, std::string("b1"),
                     saglayici(cerceve::UyeBaglami, u,
                               parca(bilesen(EkranYigini, EkranYiginiProps{.adres = adres}), bilesen(OnayKatmani))));
  }
  // Gives the first column of the first row as text. No row, a null and a type other than text or
  // integer all come back as an empty string, so an empty result does not tell these apart.
  std::string tek(const std::string& q) {
    const auto r = data::yerelDb()->getAll(q);
    if (r.empty()) return "";
    const auto& d = r[0][r[0].kolonlar().front()];
    if (const auto* s = std::get_if<std::string>(&d)) return *s;
    if (const auto* i = std::get_if<int64_t>(&d)) return std::to_string(*i);
    return "";
  }
  // Lists the payments in insertion order as method:amount:method id, for example "kart:2500:y2".
  // The coalesce matters: in SQL, joining a null gives null and group_concat skips nulls, so a
  // payment without a method id would vanish from the list.
  std::string odemeler() {
    return tek("SELECT group_concat(yontem || ':' || tutar || ':' || coalesce(yontem_id, '-'), ',') FROM"
               " (SELECT * FROM payments WHERE tab_id = 't1' ORDER BY rowid)");
  }
  // One entry per payment in insertion order, with "-" for a payment that has no line scope.
  std::string kapsamlar() {
    return tek("SELECT group_concat(coalesce(kalem_kapsam, '-'), ',') FROM"
               " (SELECT * FROM payments WHERE tab_id = 't1' ORDER BY rowid)");
  }
  // The amount keypad: emptied key by key, then the digits typed, then "Tamam".
  void tusla(host::TestHost& h, const std::string& kart, const std::string& rakamlar) {
    h.tikla("data-tutar=\"" + kart + "\"");
    ASSERT_TRUE(var(h.html(), "kit-tus-takimi")) << (h.konsol.empty() ? h.html() : h.konsol.back());
    // The field opens with an amount already in it, and typed digits are added behind what is
    // there, so it is emptied first. Digits count as whole liras: "25" becomes 25,00 ₺, stored as
    // 2500.
    for (int i = 0; i < 6; ++i) h.tikla("aria-label=\"Sil\"");
    for (char r : rakamlar) h.tikla(std::string(">") + r + "<");
    sonraTikla(h, "kit-tus-takimi", ">Tamam<");
  }
};

TEST_F(OdemeEkrani, APartByCardThenTheRestInCashClosesTheBill) {
  host::TestHost h(kok());
  EXPECT_TRUE(var(h.html(), "Sipariş özeti")) << h.html();
  EXPECT_TRUE(var(h.html(), "1× Çay"));
  EXPECT_TRUE(var(h.html(), "Devam etmek için yöntem seç"));
  EXPECT_FALSE(var(h.html(), "Eski")) << "an inactive method is not offered";
  EXPECT_TRUE(var(h.html(), "Öde · 60,00 ₺"));

  // 25 liras by card: a partial payment, the bill stays open.
  h.tikla("data-cip=\"yontem-y2\"");
  tusla(h, "odenecek", "25");
  EXPECT_TRUE(var(h.html(), "Öde · 25,00 ₺")) << h.html();
  EXPECT_FALSE(var(h.html(), "Para üstü")) << "card is not cash-like";
  h.tikla("Öde · 25,00 ₺");
  EXPECT_EQ(odemeler(), "kart:2500:y2");
  EXPECT_EQ(tek("SELECT durum FROM tabs WHERE id = 't1'"), "acik");
  EXPECT_TRUE(var(h.html(), "Kalan")) << h.html();
  EXPECT_TRUE(var(h.html(), "Ödemeler · 1"));
  // 6000 less the 2500 paid leaves 3500.
  EXPECT_TRUE(var(h.html(), "Öde · 35,00 ₺")) << "the amount follows the rest";

  // The rest in cash with a 50-lira note: the change shows, the bill closes.
  h.tikla("data-cip=\"yontem-y1\"");
  EXPECT_TRUE(var(h.html(), "data-cip=\"hizli-4000\""));
  // The note is only what the guest hands over: 5000 less the 3500 due gives 15,00 ₺ change, and
  // the payment is stored as 3500, not 5000.
  h.tikla("data-cip=\"hizli-5000\"");
  EXPECT_TRUE(var(h.html(), "15,00 ₺")) << h.html();
  h.tikla("Öde · 35,00 ₺");
  EXPECT_EQ(odemeler(), "kart:2500:y2,nakit:3500:y1");
  EXPECT_EQ(tek("SELECT durum FROM tabs WHERE id = 't1'"), "kapali");
  EXPECT_EQ(yonlendirici()->ust().yol, "/masalar");
}

TEST_F(OdemeEkrani, LinesPaidByTheSplitAreItsScopeAndATypedAmountPaysNoLines) {
  // Tea 4000 plus two waters at 2000 each makes 8000. The row is changed before the host is built,
  // so the screen starts from the new quantity.
  data::yerelDb()->execute("UPDATE order_items SET miktar = 2 WHERE id = 'k2'");  // two waters: 80 ₺
  host::TestHost h(kok());
  EXPECT_TRUE(var(h.html(), "Ödenecek kalemleri seç; iskonto oranı otomatik yansır.")) << h.html();
  EXPECT_TRUE(var(h.html(), "Öde · 80,00 ₺")) << "nothing chosen: the whole rest";
  h.tikla("data-cip=\"yontem-y2\"");
  // One of the two waters, by the counter.
  h.tikla("data-cip=\"arti-p2|2000|0|\"");
  EXPECT_TRUE(var(h.html(), "1/2")) << h.html();
  EXPECT_TRUE(var(h.html(), "Öde · 20,00 ₺"));
  h.tikla("Öde · 20,00 ₺");
  // The scope holds line k2 with a count of 1, so the second water of the same line can still be
  // paid.
  EXPECT_EQ(kapsamlar(), "[\"kalemk:k2:1\"]");
  EXPECT_TRUE(var(h.html(), "Ödenenler (1)")) << h.html();
  EXPECT_TRUE(var(h.html(), "1× Su")) << "one water is left to choose";

  // A typed amount wins over the chosen tea and pays no line.
  h.tikla("data-cip=\"yontem-y2\"");
  h.tikla("data-bolme-kalem=\"p1|4000|0|\"");
  EXPECT_TRUE(var(h.html(), "Öde · 40,00 ₺")) << h.html();
  tusla(h, "odenecek", "15");
  h.tikla("Öde · 15,00 ₺");
  EXPECT_EQ(kapsamlar(), "[\"kalemk:k2:1\"],-");
  // The rest by persons, in two shares: 22,50 each, and the bill closes.
  h.tikla("data-cip=\"mod-kisi\"");
  // 8000 less 2000 for the water and 1500 typed leaves 4500, which is 2250 for each of two
  // persons.
  EXPECT_TRUE(var(h.html(), "Kişi başı 22,50 ₺")) << h.html();
  h.tikla("data-cip=\"yontem-y1\"");
  h.tikla("Öde · 22,50 ₺");
  EXPECT_TRUE(var(h.html(), "✓ Kişi 1")) << h.html();
  EXPECT_TRUE(var(h.html(), "1 pay kaldı"));
  // The method is picked again before every further payment, as it is after the earlier ones.
  h.tikla("data-cip=\"yontem-y1\"");
  h.tikla("Öde · 22,50 ₺");
  EXPECT_EQ(odemeler(), "kart:2000:y2,kart:1500:y2,nakit:2250:y1,nakit:2250:y1");
  EXPECT_EQ(tek("SELECT durum FROM tabs WHERE id = 't1'"), "kapali");
}

TEST_F(OdemeEkrani, AnEqualSplitOpensByTheGuestsAndAGroupOrderAsksForAnother) {
  data::yerelDb()->execute("UPDATE tabs SET kisi_sayisi = 3, grup_id = 'g1' WHERE id = 't1'");
  // The bol=esit part of the address opens the screen directly in the split by persons, and the
  // guest count of 3 on the bill sets the shares: 6000 / 3 = 2000.
  host::TestHost h(kok({"odeme_al", "hesap_kapat"}, "/odeme/t1?bol=esit"));
  EXPECT_TRUE(var(h.html(), "Kişi sayısını seç, her ödemede bir pay tahsil et.")) << h.html();
  EXPECT_TRUE(var(h.html(), "3 kişi"));
  EXPECT_TRUE(var(h.html(), "Kişi başı 20,00 ₺"));
  for (int i = 0; i < 3; ++i) {
    h.tikla("data-cip=\"yontem-y2\"");
    // ASSERT stops at the first wrong share and prints its index, since the following taps would
    // have no matching button.
    ASSERT_TRUE(var(h.html(), "Öde · 20,00 ₺")) << i << h.html();
    h.tikla("Öde · 20,00 ₺");
  }
  EXPECT_EQ(odemeler(), "kart:2000:y2,kart:2000:y2,kart:2000:y2");
  EXPECT_EQ(tek("SELECT durum FROM tabs WHERE id = 't1'"), "kapali");
  EXPECT_TRUE(var(h.html(), "Masa 4 için bir sipariş daha alınsın mı?")) << h.html();
  sonraTikla(h, "bir sipariş daha alınsın mı?", ">Evet, bir tane daha<");
  // With a group on the bill, accepting the question leads to the sales screen instead of the
  // table list.
  EXPECT_EQ(yonlendirici()->ust().yol, "/satis");
}

TEST_F(OdemeEkrani, ATipGoesOnlyWithItsPaymentAndATapWhileBusyDoesNothing) {
  // The trigger makes every insert into payments fail with this message, so the payment breaks
  // inside the database while the rest of the store keeps working.
  data::yerelDb()->execute(
      "CREATE TRIGGER _test_odeme_bozuk BEFORE INSERT ON payments BEGIN SELECT RAISE(ABORT, 'disk dolu'); END");
  host::TestHost h(kok());
  h.tikla("data-cip=\"yontem-y2\"");
  tusla(h, "bahsis", "5");
  // The button shows the bill plus the tip, 6000 + 500.
  EXPECT_TRUE(var(h.html(), "Öde · 65,00 ₺")) << h.html();
  h.tikla("Öde · 65,00 ₺");
  EXPECT_TRUE(var(h.html(), "Ödeme alınamadı")) << h.html();
  EXPECT_TRUE(var(h.html(), "disk dolu"));
  EXPECT_EQ(tek("SELECT count(*) FROM bahsis"), "0") << "a failed payment leaves no tip";
  EXPECT_EQ(tek("SELECT durum FROM tabs WHERE id = 't1'"), "acik");

  // Once the store works again the same screen takes both.
  sonraTikla(h, "Ödeme alınamadı", ">Tamam<");
  data::yerelDb()->execute("DROP TRIGGER _test_odeme_bozuk");
  // Method and tip are still set after the failure, so the button is tapped again without entering
  // anything.
  h.tikla("Öde · 65,00 ₺");
  EXPECT_EQ(odemeler(), "kart:6000:y2");
  // The tip is a row of its own, apart from the 6000 payment, and is credited to garson-1, the
  // user who opened the bill.
  EXPECT_EQ(tek("SELECT tutar || ':' || yontem || ':' || garson_user FROM bahsis"), "500:kart:garson-1");
  EXPECT_EQ(tek("SELECT durum FROM tabs WHERE id = 't1'"), "kapali");
}

TEST_F(OdemeEkrani, ATakenBackPaymentReopensItsAmount) {
  host::TestHost h(kok());
  h.tikla("data-cip=\"yontem-y1\"");
  tusla(h, "odenecek", "10");
  h.tikla("Öde · 10,00 ₺");
  h.tikla("data-cip=\"odemeler\"");
  EXPECT_TRUE(var(h.html(), "Alınan ödemeler")) << h.html();
  EXPECT_TRUE(var(h.html(), "Nakit · 10,00 ₺"));
  sonraTikla(h, "Nakit · 10,00 ₺", ">Geri al<");
  EXPECT_TRUE(var(h.html(), "10,00 ₺ Nakit ödemesi iptal edilsin mi? Kalan tutar geri açılır.")) << h.html();
  // The list and the confirmation both have a button with this label, so the search starts from
  // the question's text to hit the confirming one.
  sonraTikla(h, "Kalan tutar geri açılır.", ">Geri al<");
  // The first payment's row stays and a counter row of -1000 without a method id is added, so the
  // sum returns to zero.
  EXPECT_EQ(odemeler(), "nakit:1000:y1,nakit:-1000:-");
  EXPECT_TRUE(var(h.html(), "(iptal edildi)")) << h.html();
  EXPECT_EQ(tek("SELECT count(*) FROM islem_log WHERE islem_tipi = 'odeme_iptal'"), "1");
}

TEST_F(OdemeEkrani, RightsHoldBackPayingAndClosing) {
  {
    // The inner block destroys this host before the next one is built with other rights.
    host::TestHost h(kok({}));
    EXPECT_TRUE(var(h.html(), "Tahsilat yetkin yok — hesabı kasa ya da müdür kapatır.")) << h.html();
    EXPECT_TRUE(var(h.html(), "Masalara dön"));
  }
  // Paid in full without the close right: the bill stays open and says so.
  host::TestHost h(kok({"odeme_al"}));
  h.tikla("data-cip=\"yontem-y2\"");
  h.tikla("Öde · 60,00 ₺");
  EXPECT_EQ(odemeler(), "kart:6000:y2");
  EXPECT_EQ(tek("SELECT durum FROM tabs WHERE id = 't1'"), "acik");
  EXPECT_TRUE(var(h.html(), "Ödeme tamamlandı.")) << h.html();
  EXPECT_TRUE(var(h.html(), "Tabvelayı kapatma yetkin yok — kasa ya da müdür kapatacak."));
}

// Comping the rest: the right is asked first; a bill with a payment sends
// the waiter to comp single lines on the bill instead.
TEST(HesapIkrami, TheBlockSaysWhatToDoInstead) {
  const std::string odendi = "Ödeme alınmış hesapta kalan tutar ikram edilemez; ikram edilecek kalemleri tabvelada seçin.";
  struct D {
    bool yetki;
    int64_t odenen;
    // The expected message, or nullopt when comping the rest is allowed.
    std::optional<std::string> engel;
  };
  // The last row has both obstacles, no right and 500 paid, and expects the message about the
  // right, which fixes the order of the two checks.
  for (const D d : {D{true, 0, std::nullopt}, D{true, 500, odendi}, D{false, 0, "İkram yetkin yok."},
                    D{false, 500, "İkram yetkin yok."}})
    EXPECT_EQ(ikramEngeli(d.yetki, d.odenen), d.engel) << d.yetki << " " << d.odenen;
}

}  // namespace
}  // namespace tabvela::screens::odeme
