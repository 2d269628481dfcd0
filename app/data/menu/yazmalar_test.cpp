// The menus' writes and procedures against a real tabvela-sunucu: the
// snapshot a till reads, the draft flag, the delete guard, duplicating, the
// CSV import as one transaction and its round trip, and who may write timed
// events.
#include "app/data/menu/yazmalar.h"

#include <gtest/gtest.h>

#include <map>

#include "app/base/csv_oku.h"
#include "app/base/hata_kuyusu.h"
#include "app/data/hub/hata.h"
#include "app/data/sunucu/backend.h"
#include "app/data/sunucu/test_sunucu.h"

namespace tabvela::data::menu {
namespace {

using sunucu::bitmis;
using sunucu::girisYap;

// The code of a failed call ("" when it succeeded).
template <class T>
std::string hataKodu(const ui::Soz<T>& s) {
  // Reads the outcome at once instead of waiting, so the call has to be finished by now. The check
  // is non-fatal, so an unfinished call is reported and the lines below still run.
  EXPECT_TRUE(s.bitti());
  if (!s.hataliMi()) return "";
  try {
    // Throwing the stored exception again is how its type is recovered, which tells a backend
    // error apart from other exceptions.
    std::rethrow_exception(s.hata());
  } catch (const hub::SunucuHatasi& h) {
    // An error without a code falls back to its message, so that it does not read as the "" of a
    // success.
    return h.code.empty() ? h.what() : h.code;
  } catch (const std::exception& e) {
    return e.what();
  }
}

// Each test works from two sides: the functions under test run as whoever last signed in with
// girisYap, while seeding and checking go by plain SQL through yonetici(). Rows are therefore
// checked as stored, not as the client reports them.
class MenuYazmalari : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so no test touches a server that is
    // not ready.
    if (!s.hazir()) GTEST_SKIP() << "TABVELA_TEST_DATABASE_URL ayarlı değil";
    a = s.t().kaydol("a@ornek.co", "A");
    // u1 has a SKU and u2 has none, so the CSV test meets both ways of naming a product: "CAY-1"
    // by SKU and "Islak Kek" by name.
    s.t().yonetici().calistir(
        "INSERT INTO products (id, business_id, ad, sku, fiyat, aktif) VALUES ('u1', $1, 'Çay', 'CAY-1', 3000, 1),"
        " ('u2', $1, 'Islak Kek', NULL, 9000, 1)",
        {a.isletme});
    ASSERT_TRUE(girisYap("a@ornek.co"));
  }
  // First column of the first row as text. NULL comes back as "∅" and an empty result as "yok", so
  // a missing row cannot pass for a row holding NULL.
  std::string tek(const std::string& sql, const std::vector<std::optional<std::string>>& p = {}) {
    const auto r = s.t().yonetici().calistir(sql, p);
    return r.satirSayisi() ? r.deger(0, 0).value_or("∅") : "yok";
  }
  // Reads the published snapshot, not the draft rows, so menuYayinla has to run before this and
  // before csv().
  MenuAgaci yayin(const std::string& menu) {
    return menuAgaciCoz(tek("SELECT icerik::text FROM menu_yayin WHERE menu_id = $1", {menu}));
  }
  // The product list repeats the two seeded rows by hand; ids, names and SKUs must stay equal to
  // those in SetUp.
  std::string csv(const std::string& menu) {
    const auto agac = yayin(menu);
    return base::csvMetni(menuCsvSatirlari(menu, agac.ekranlar, agac.butonlar,
                                           {{.id = "u1", .ad = "Çay", .sku = "CAY-1"}, {.id = "u2", .ad = "Islak Kek"}}));
  }
  // A menu with two main screens, a sub-screen, product buttons with names,
  // colours and styles, and a transfer button.
  std::string ornekMenu() {
    // Parents come before what refers to them: the menu, then its screens, then the sub-screen
    // that needs the id of "Sıcak", and last the buttons that need both. The fixed ids derived
    // from m keep the rows apart.
    const std::string m = bitmis(addPosMenu("m-ana", a.isletme, "Ana Menü"));
    const std::string sicak = bitmis(addMenuEkran(m + "-1", a.isletme, {.menuId = m, .ad = "Sıcak", .sira = 0}));
    const std::string tatli = bitmis(addMenuEkran(m + "-2", a.isletme, {.menuId = m, .ad = "Tatlı", .renk = "#e88ba0", .sira = 1}));
    const std::string bitki =
        bitmis(addMenuEkran(m + "-3", a.isletme, {.menuId = m, .parentEkranId = sicak, .ad = "Bitki", .sira = 0}));
    // Leaving out `tip` makes this a product button, since ButonAlanlari starts with "urun".
    bitmis(addMenuButon(m + "-4", a.isletme, {.ekranId = sicak, .productId = "u1", .ad = "Demli", .renk = "#4caf7d",
                                    .arkaPlan = true, .sira = 0}));
    bitmis(addMenuButon(m + "-5", a.isletme, {.ekranId = sicak, .tip = "alt_ekran", .altEkranId = bitki, .sira = 1}));
    // The fixture inserts nothing called "tr1"; the id is there to be recognised again in the
    // duplicate.
    bitmis(addMenuButon(m + "-6", a.isletme, {.ekranId = sicak, .tip = "transfer", .transferId = "tr1", .sira = 2}));
    bitmis(addMenuButon(m + "-7", a.isletme, {.ekranId = bitki, .productId = "u1", .sira = 0}));
    bitmis(addMenuButon(m + "-8", a.isletme, {.ekranId = tatli, .productId = "u2", .renk = "mavi", .sira = 0}));
    return m;
  }

  sunucu::TestSunucusu s;
  ::tabvela::sunucu::http::TestKullanici a;
};

// Follows the draft flag through a cycle: 1 after the menu is built, 0 after publishing, 1 again
// after a button changes.
TEST_F(MenuYazmalari, PublishingWritesTheSnapshotATillReads) {
  const std::string m = ornekMenu();
  EXPECT_EQ(tek("SELECT taslak_degisiklik FROM menuler WHERE id = $1", {m}), "1");
  bitmis(menuYayinla(m));
  // Joins both facts into one text: "0" for the cleared flag followed by "true" for the publish
  // time being set.
  EXPECT_EQ(tek("SELECT taslak_degisiklik::text || (yayinlandi_at IS NOT NULL)::text FROM menuler WHERE id = $1", {m}),
            "0true");
  const auto agac = yayin(m);
  ASSERT_EQ(agac.ekranlar.size(), 3u);
  // Per screen by order: the filled product button, the sub-screen, the transfer.
  std::map<std::string, std::string> ekranAdi;
  // Buttons carry only the id of their screen, so this map turns ids into names the expectation
  // can be written in.
  for (const auto& e : agac.ekranlar) ekranAdi[e.id] = e.ad;
  std::map<std::string, std::string> butonlar;
  // Tips are appended in the snapshot's own order, so the comparison also fails when buttons are
  // stored out of order. A star marks a filled button.
  for (const auto& b : agac.butonlar) butonlar[ekranAdi[b.ekranId]] += b.tip + (b.arkaPlan ? "*" : "") + " ";
  EXPECT_EQ(butonlar, (std::map<std::string, std::string>{
                          {"Sıcak", "urun* alt_ekran transfer "}, {"Bitki", "urun "}, {"Tatlı", "urun "}}));
  const auto g = gecerliMenu(std::nullopt, m, {{m, true}}, tek("SELECT icerik::text FROM menu_yayin WHERE menu_id = $1", {m}),
                             {}, {});
  EXPECT_EQ(g.kaynak, MenuKaynagi::Yayin);
  // Three screens are in the snapshot but "Bitki" has a parent, which leaves two main ones.
  ASSERT_EQ(g.anaEkranlar().size(), 2u);
  EXPECT_EQ(g.anaEkranlar()[0]->ad, "Sıcak");

  // A change to a button marks the draft again; publishing twice keeps one snapshot.
  const std::string b = tek("SELECT id FROM menu_butonlar WHERE tip = 'transfer'");
  bitmis(updateMenuButon(b, {.sira = 5}));
  EXPECT_EQ(tek("SELECT taslak_degisiklik FROM menuler WHERE id = $1", {m}), "1");
  bitmis(menuYayinla(m));
  EXPECT_EQ(tek("SELECT count(*) FROM menu_yayin WHERE menu_id = $1", {m}), "1");

  // Deleting a screen takes its sub-screens and all their buttons.
  bitmis(deleteMenuEkran(tek("SELECT id FROM menu_ekranlar WHERE ad = 'Sıcak'")));
  EXPECT_EQ(tek("SELECT count(*) FROM menu_ekranlar WHERE menu_id = $1 AND deleted_at IS NULL", {m}), "1");
  EXPECT_EQ(tek("SELECT count(*) FROM menu_butonlar WHERE deleted_at IS NULL"), "1");
}

TEST_F(MenuYazmalari, NamesDuplicatesAndTheDeleteGuard) {
  const std::string m = ornekMenu();
  // The name differs from "Ana Menü" only in case and outer spaces and still collides; 23505 is
  // PostgreSQL's unique violation.
  EXPECT_EQ(hataKodu(addPosMenu("m-ikinci", a.isletme, " ana menü ")), "23505");
  // "k-1" names the request, not the copy. The id of the new menu is the returned one.
  const std::string k = bitmis(menuCogalt("k-1", m, "Ana Menü (kopya)"));
  EXPECT_EQ(tek("SELECT transfer_id FROM menu_butonlar b JOIN menu_ekranlar e ON e.id = b.ekran_id "
                "WHERE e.menu_id = $1 AND b.tip = 'transfer'",
                {k}),
            "tr1");
  // The join goes through the target screen and asks for the copy's menu. A button still pointing
  // at the original "Bitki" would lead to menu m and give 0.
  EXPECT_EQ(tek("SELECT count(*) FROM menu_butonlar b JOIN menu_ekranlar e ON e.id = b.alt_ekran_id "
                "WHERE e.menu_id = $1 AND e.ad = 'Bitki'",
                {k}),
            "1")
      << "the sub-screen button opens the copy's sub-screen";
  EXPECT_EQ(tek("SELECT (yayinlandi_at IS NULL)::text FROM menuler WHERE id = $1", {k}), "true");

  // Has to come before the delete: being in the default profile is what makes the backend refuse
  // m, while the unused copy k can go.
  bitmis(setVarsayilanMenu(a.isletme, m));
  EXPECT_EQ(hataKodu(deletePosMenu(m)), "P0001") << "a menu a profile shows is not deleted";
  EXPECT_EQ(tek("SELECT (deleted_at IS NULL)::text FROM menuler WHERE id = $1", {m}), "true");
  bitmis(deletePosMenu(k));
  // The row is still found after the delete, with deleted_at set.
  EXPECT_EQ(tek("SELECT (deleted_at IS NOT NULL)::text FROM menuler WHERE id = $1", {k}), "true");
}

TEST_F(MenuYazmalari, CsvImportIsOneTransactionAndRoundTripsByteForByte) {
  const std::string m = ornekMenu();
  bitmis(menuYayinla(m));
  const std::string metin = csv(m);
  // Five buttons give three rows, as the sub-screen and transfer buttons are not exported.
  // Expected are a byte order mark, every field quoted, CRLF between rows and none after the last,
  // and "##" between a main screen and its sub-screen.
  EXPECT_EQ(metin,
            "\xEF\xBB\xBF\"SKU\";\"Ekran\";\"Buton adı\";\"Renk\";\"Zemin\"\r\n"
            "\"CAY-1\";\"Sıcak\";\"Demli\";\"#4caf7d\";\"evet\"\r\n"
            "\"CAY-1\";\"Sıcak##Bitki\";\"\";\"\";\"\"\r\n"
            "\"Islak Kek\";\"Tatlı\";\"\";\"mavi\";\"\"");

  const std::string b = bitmis(addPosMenu("m-yeni", a.isletme, "Yeni"));
  // Gives the target menu a screen of its own, so that replacing has something to remove.
  bitmis(addMenuEkran("t-9", a.isletme, {.menuId = b, .ad = "Eski ekran"}));
  const auto okuma = base::csvSatirlariOku(metin);
  // Needs the same products as csv() to turn "CAY-1" and "Islak Kek" back into u1 and u2.
  const auto plan = iceAktarmaPlani(
      okuma.satirlar, {{.id = "u1", .ad = "Çay", .sku = "CAY-1"}, {.id = "u2", .ad = "Islak Kek"}});
  ASSERT_TRUE(plan.hatalar.empty());
  // The count is 3 for the three product rows; the button the import makes to open "Bitki",
  // checked below, is not in it.
  EXPECT_EQ(bitmis(menuIceAktar("i-1", b, plan.gecerli, true)), 3);
  // csv() reads the snapshot, so the imported draft must be published before the two texts are
  // compared.
  bitmis(menuYayinla(b));
  EXPECT_EQ(csv(b), metin);
  EXPECT_EQ(tek("SELECT sira FROM menu_butonlar WHERE tip = 'alt_ekran' AND ekran_id IN "
                "(SELECT id FROM menu_ekranlar WHERE menu_id = $1)",
                {b}),
            "999")
      << "a new sub-screen opens from its main screen at 999";

  // A failing row leaves the draft as it was, even when replacing.
  const std::string once = tek("SELECT count(*) FROM menu_butonlar WHERE deleted_at IS NULL");
  auto bozuk = plan.gecerli;
  // The bad row stands last, behind three valid ones, and its product id matches neither seeded
  // product.
  bozuk.push_back({.anaEkran = "Sıcak", .productId = "baska-isletmenin"});
  // A fresh request id is needed, because repeating "i-1" would answer with the first import's
  // count instead of running. 22023 is PostgreSQL's invalid parameter value.
  EXPECT_EQ(hataKodu(menuIceAktar("i-2", b, bozuk, true)), "22023");
  EXPECT_EQ(tek("SELECT count(*) FROM menu_butonlar WHERE deleted_at IS NULL"), once);

  // Without replacing, new buttons follow the screen's own ones.
  EXPECT_EQ(bitmis(menuIceAktar("i-3", b, {{.anaEkran = "sıcak", .productId = "u2"}}, false)), 1);
  EXPECT_EQ(tek("SELECT sira FROM menu_butonlar WHERE product_id = 'u2' AND ekran_id IN "
                "(SELECT id FROM menu_ekranlar WHERE menu_id = $1 AND ad = 'Sıcak' AND deleted_at IS NULL)",
                {b}),
            "1");
}

TEST_F(MenuYazmalari, TimedEventsAreWrittenByMenuManagersOnly) {
  const std::string m = bitmis(addPosMenu("m-ogle", a.isletme, "Öğle"));
  // The mask 3 is passed along with 'haftaici' on purpose: it must be dropped and stored as NULL.
  const std::string o = bitmis(addZamanliOlay(
      "zo-1", a.isletme, {.ad = "Öğle", .menuId = m, .baslangicTarih = "2026-08-01", .baslangicSaat = "9:30", .bitisSaat = "15:00",
                  .gunler = "haftaici", .gunMaskesi = 3}));
  // In SQL, joining text with NULL gives NULL, so the mask goes through coalesce to keep the two
  // times visible.
  EXPECT_EQ(tek("SELECT baslangic_saat || ' ' || bitis_saat || ' ' || coalesce(gun_maskesi::text, '∅') FROM "
                "zamanli_olaylar WHERE id = $1",
                {o}),
            "09:30:00 15:00:00 ∅")
      << "times as HH:MM:SS, a mask only for 'ozel'";
  // An all-day event loses the start time given with it, while 'ozel' keeps its mask of 5. The
  // update writes the whole event, so unchanged fields are passed again.
  bitmis(updateZamanliOlay(o, {.ad = "Öğle", .menuId = m, .baslangicTarih = "2026-08-01", .tumGun = true,
                               .baslangicSaat = "11:00", .gunler = "ozel", .gunMaskesi = 5}));
  EXPECT_EQ(tek("SELECT coalesce(baslangic_saat, '∅') || ' ' || gun_maskesi FROM zamanli_olaylar WHERE id = $1", {o}),
            "∅ 5");

  const auto w = s.t().kaydol("w@ornek.co", "W");
  auto& v = s.t().yonetici();
  // The old memberships go first; in the other order this delete would also take the new 'garson'
  // row. Afterwards that row is the only one W has.
  v.calistir("DELETE FROM business_members WHERE user_id = $1", {w.id});
  v.calistir("INSERT INTO business_members (business_id, user_id, rol, ad) VALUES ($1, $2, 'garson', 'W')",
             {a.isletme, w.id});
  // From here on the calls run as W, while tek() keeps its own access.
  ASSERT_TRUE(girisYap("w@ornek.co"));
  EXPECT_NE(hataKodu(addZamanliOlay("zo-2", a.isletme, {.ad = "X", .menuId = m, .baslangicTarih = "2026-08-01"})), "");
  EXPECT_NE(hataKodu(deleteZamanliOlay(o)), "");
  // An add that got through would make this 2, a delete 0.
  EXPECT_EQ(tek("SELECT count(*) FROM zamanli_olaylar WHERE deleted_at IS NULL"), "1");
}

}  // namespace
}  // namespace tabvela::data::menu
