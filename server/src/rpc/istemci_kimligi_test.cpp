// The writes a form sends to the backend directly (money, account entries,
// bill notes and the records a manager adds), each with the id the form made
// for the attempt: sent twice with the same id they book once and the
// repeat gets the first result; a new id books again.
#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "server/src/db/pg.h"
#include "server/src/rpc/test_uyelik.h"

namespace tabvela::sunucu::rpc {
namespace {
using json = nlohmann::json;
using namespace test;

// Owner `a` with every key; mu1 topped up 5,000 (prepaid), mu2 paid 1,200
// on account (the entry e-asil, to be voided).
class IstemciKimligi : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!t_.hazir()) GTEST_SKIP() << "TABVELA_TEST_DATABASE_URL ayarlı değil";
    a_ = t_.kaydol("a@ornek.co", "A");
    b_ = a_.isletme;
    v().calistir("INSERT INTO musteriler (id, business_id, ad) VALUES ('mu1', $1, 'Ece'), ('mu2', $1, 'Can')", {b_});
    v().calistir("INSERT INTO cari_tahsilat (id, business_id, musteri_id, tutar, yontem, amac, created_at) VALUES"
                 " ('c1', $1, 'mu1', 5000, 'nakit', 'kapora', now() - interval '1 day'),"
                 " ('e-asil', $1, 'mu2', 1200, 'nakit', 'tahsilat', now() - interval '1 day')",
                 {b_});
    v().calistir("INSERT INTO products (id, business_id, ad, fiyat, aktif) VALUES ('u1', $1, 'Çay', 3000, 1)", {b_});
    v().calistir("INSERT INTO platform_siparisleri (id, business_id, baglanti_id) VALUES ('ps1', $1, 'bg1')", {b_});
    v().calistir("INSERT INTO modifier_gruplari (id, business_id, ad, min_secim, max_secim, sira, aktif)"
                 " VALUES ('mg1', $1, 'Şeker', 0, 1, 0, 1)",
                 {b_});
    v().calistir("INSERT INTO products (id, business_id, ad, fiyat, aktif, tip) VALUES ('kombo', $1, 'Menü', 9000, 1, 'combo')",
                 {b_});
    v().calistir("INSERT INTO menuler (id, business_id, ad, aktif, sira) VALUES ('me1', $1, 'Ana', 1, 0)", {b_});
    v().calistir("INSERT INTO menu_ekranlar (id, business_id, menu_id, ad, sira) VALUES ('ek1', $1, 'me1', 'Sıcak', 0)",
                 {b_});
    v().calistir("INSERT INTO order_profilleri (id, business_id, ad, aktif) VALUES ('op1', $1, 'Akşam', 1)", {b_});
    v().calistir("INSERT INTO uretim_talimatlari (id, business_id, ad, tip, aktif, sira) VALUES ('ut1', $1, 'Pişirme',"
                 " 'tekli', 1, 0)",
                 {b_});
  }
  db::Baglanti& v() { return t_.yonetici(); }
  std::string tek(const std::string& sql, std::vector<std::optional<std::string>> p = {}) {
    return v().calistir(sql, p).metin(0, 0);
  }
  // A row as the app's forms send it: an insert that leaves a row already
  // there with its id and content untouched, and refuses one whose content
  // is not the first try's.
  http::Yanit ekle(const std::string& tablo, json satir) {
    satir["business_id"] = b_;
    return t_.istek("POST", "/rest/v1/" + tablo + "?on_conflict=id", json::array({satir}).dump(), a_.erisim,
                    "resolution=ignore-duplicates,tekrar=ayni-icerik");
  }

  http::TestIstemci t_;
  http::TestKullanici a_;
  std::string b_;
};

TEST_F(IstemciKimligi, EachWriteSentTwiceWithOneIdBooksOnceAndANewIdAgain) {
  struct D {
    const char* ad;
    const char* tablo;  // where the write books its row
    std::function<http::Yanit(const std::string& id)> yaz;
    const char* yeniKod;  // the answer to a new id: "" booked, else refused
    bool yordam = false;  // a procedure: the repeat's answer is the first one
  };
  const D durumlar[] = {
      {"collection", "cari_tahsilat",
       [&](const std::string& id) {
         return ekle("cari_tahsilat", {{"id", id}, {"musteri_id", "mu2"}, {"tutar", 700}, {"yontem", "kart"}});
       },
       ""},
      {"top-up", "cari_tahsilat",
       [&](const std::string& id) {
         return ekle("cari_tahsilat",
                     {{"id", id}, {"musteri_id", "mu1"}, {"tutar", 2500}, {"yontem", "nakit"}, {"amac", "kapora"}});
       },
       ""},
      // An entry is voided once: a second void under a new id is refused.
      {"void", "cari_tahsilat",
       [&](const std::string& id) {
         return ekle("cari_tahsilat", {{"id", id}, {"musteri_id", "mu2"}, {"tutar", -1200}, {"yontem", "nakit"},
                                       {"iptal_of", "e-asil"}});
       },
       "23505"},
      {"expense", "giderler",
       [&](const std::string& id) {
         return ekle("giderler", {{"id", id}, {"tutar", 4500}, {"tip_ad", "Kırtasiye"}, {"odeme_tipi", "nakit"}});
       },
       ""},
      {"platform command", "platform_komutlari",
       [&](const std::string& id) {
         return ekle("platform_komutlari",
                     {{"id", id}, {"baglanti_id", "bg1"}, {"platform_siparis_id", "ps1"}, {"tur", "hazir"}});
       },
       ""},
      {"bill note", "tabvela_notlari",
       [&](const std::string& id) {
         return ekle("tabvela_notlari", {{"id", id}, {"tab_id", "t1"}, {"metin", "Az tuz"}, {"kapsam", "tabvela"}});
       },
       ""},
      {"payment method", "payment_methods",
       [&](const std::string& id) {
         return ekle("payment_methods", {{"id", id}, {"ad", "Yemek kartı"}, {"tip", "diger"}, {"aktif", 1}});
       },
       ""},
      // Drawer names are unique: the same form again under a new id is refused.
      {"drawer", "kasa_cekmeceleri",
       [&](const std::string& id) { return ekle("kasa_cekmeceleri", {{"id", id}, {"ad", "Bar"}, {"varsayilan", 0}}); },
       "23505"},
      {"area", "areas",
       [&](const std::string& id) { return ekle("areas", {{"id", id}, {"ad", "Bahçe"}, {"sira", 0}}); }, ""},
      // One live table of a name per area.
      {"table", "tables_",
       [&](const std::string& id) { return ekle("tables_", {{"id", id}, {"ad", "B1"}, {"area_id", nullptr}}); },
       "23505"},
      {"user group", "kullanici_gruplari",
       [&](const std::string& id) {
         return ekle("kullanici_gruplari", {{"id", id}, {"ad", "Servis"}, {"tip", "salon"}, {"pos_rol", "garson"}});
       },
       ""},
      {"order profile", "order_profilleri",
       [&](const std::string& id) { return ekle("order_profilleri", {{"id", id}, {"ad", "Akşam"}, {"aktif", 1}}); },
       ""},
      {"printer", "yazicilar",
       [&](const std::string& id) { return ekle("yazicilar", {{"id", id}, {"ad", "Mutfak"}, {"aktif", 1}}); }, ""},
      {"print profile", "yazdirma_profilleri",
       [&](const std::string& id) {
         return ekle("yazdirma_profilleri", {{"id", id}, {"ad", "Salon"}, {"aktif", 1}});
       },
       ""},
      {"customer", "musteriler",
       [&](const std::string& id) { return ekle("musteriler", {{"id", id}, {"ad", "Deniz"}}); }, ""},
      // The catalogue's and the menus' records, and the rows a save adds under them.
      {"product", "products",
       [&](const std::string& id) {
         return ekle("products", {{"id", id}, {"ad", "Simit " + id}, {"fiyat", 1500}, {"aktif", 1}, {"tip", "urun"},
                                  {"deleted_at", nullptr}});
       },
       ""},
      {"option group", "modifier_gruplari",
       [&](const std::string& id) {
         return ekle("modifier_gruplari", {{"id", id}, {"ad", "Sos " + id}, {"min_secim", 0}, {"sira", 0}, {"aktif", 1}});
       },
       ""},
      {"option of a group", "modifier_secenekleri",
       [&](const std::string& id) {
         return ekle("modifier_secenekleri",
                     {{"id", id}, {"grup_id", "mg1"}, {"ad", "Az"}, {"fiyat_farki", 0}, {"sira", 0}, {"aktif", 1}});
       },
       ""},
      {"combo component", "combo_bilesenleri",
       [&](const std::string& id) {
         return ekle("combo_bilesenleri", {{"id", id}, {"combo_product_id", "kombo"}, {"ad", "İçecek"}, {"min_secim", 1},
                                           {"max_secim", 1}, {"sira", 0}, {"aktif", 1}});
       },
       ""},
      {"accounting group", "muhasebe_gruplari",
       [&](const std::string& id) { return ekle("muhasebe_gruplari", {{"id", id}, {"ad", "Grup " + id}, {"aktif", 1}}); },
       ""},
      {"tax rate", "vergi_oranlari",
       [&](const std::string& id) {
         return ekle("vergi_oranlari", {{"id", id}, {"kod", "K" + std::to_string(id.size())}, {"ad", "Özel"},
                                        {"oran", 5}, {"sira", 5}});
       },
       ""},
      {"menu screen", "menu_ekranlar",
       [&](const std::string& id) {
         return ekle("menu_ekranlar", {{"id", id}, {"menu_id", "me1"}, {"ad", "Ekran " + id}, {"sira", 1}});
       },
       ""},
      {"menu button", "menu_butonlar",
       [&](const std::string& id) {
         return ekle("menu_butonlar", {{"id", id}, {"ekran_id", "ek1"}, {"tip", "urun"}, {"product_id", "u1"}, {"sira", 0}});
       },
       ""},
      {"order-profile time window", "order_profili_zaman",
       [&](const std::string& id) {
         return ekle("order_profili_zaman", {{"id", id}, {"profil_id", "op1"}, {"gunler", 127}, {"baslangic_dk", 960},
                                             {"bitis_dk", 1140}, {"aktif", 1}});
       },
       ""},
      {"receipt template line", "fis_sablon_satirlari",
       [&](const std::string& id) {
         return ekle("fis_sablon_satirlari", {{"id", id}, {"kip", "fis"}, {"bolge", "baslik"}, {"sira", 10},
                                              {"tur", "metin"}, {"hiza", "orta"}, {"metin", "Hoş geldiniz"}});
       },
       ""},
      {"production instruction option", "uretim_talimat_secenekleri",
       [&](const std::string& id) {
         return ekle("uretim_talimat_secenekleri", {{"id", id}, {"talimat_id", "ut1"}, {"ad", "Az pişmiş"}, {"sira", 0},
                                                    {"aktif", 1}});
       },
       ""},
      {"ready note", "hazir_notlar",
       [&](const std::string& id) {
         return ekle("hazir_notlar", {{"id", id}, {"ad", "Soğansız"}, {"tip", "not"}, {"sira", 0}, {"aktif", 1}});
       },
       ""},
      // Copies make rows under ids of their own: the request id is kept with
      // the answer.
      {"product copy", "products",
       [&](const std::string& id) {
         return rpc(t_, "urun_kopyala", {{"p_istek_id", id}, {"p_product_id", "u1"}, {"p_yeni_ad", "Çay (kopya)"}},
                    a_.erisim);
       },
       "", true},
      {"option group copy", "modifier_gruplari",
       [&](const std::string& id) {
         return rpc(t_, "secenek_grubu_kopyala",
                    {{"p_istek_id", id}, {"p_grup_id", "mg1"}, {"p_yeni_ad", "Şeker 2"}, {"p_sku", nullptr}},
                    a_.erisim);
       },
       "", true},
      {"menu copy", "menuler",
       [&](const std::string& id) {
         return rpc(t_, "menu_cogalt", {{"p_istek_id", id}, {"p_menu", "me1"}, {"p_ad", "Ana " + id}}, a_.erisim);
       },
       "", true},
      {"menu import", "menu_butonlar",
       [&](const std::string& id) {
         return rpc(t_, "menu_ice_aktar",
                    {{"p_istek_id", id}, {"p_menu", "me1"},
                     {"p_satirlar", json::array({{{"ana", "Sıcak"}, {"product_id", "u1"}}})}},
                    a_.erisim);
       },
       "", true},
      {"balance refund", "cari_tahsilat",
       [&](const std::string& id) {
         return rpc(t_, "musteri_bakiye_iade",
                    {{"p_id", id}, {"p_business_id", b_}, {"p_musteri_id", "mu1"}, {"p_tutar", 1000},
                     {"p_yontem", "nakit"}, {"p_aciklama", nullptr}},
                    a_.erisim);
       },
       "", true},
  };
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.ad);
    const std::string id = std::string("ilk-") + d.ad, yeni = std::string("yeni-") + d.ad;
    const std::string sayim = std::string("SELECT count(*) FROM ") + d.tablo;
    const int once = std::stoi(tek(sayim));
    const auto ilk = d.yaz(id);
    ASSERT_EQ(kod(ilk), "") << ilk.govde;
    const std::string satirSql =
        std::string("SELECT coalesce((SELECT to_jsonb(r)::text FROM ") + d.tablo + " r WHERE r.id = $1), '')";
    // A procedure's row is the one its answer names (a refund answers rows).
    const json cevap = json::parse(ilk.govde, nullptr, false);
    // An import answers a count: its rows are only counted.
    const std::string satirId = !d.yordam ? id : cevap.is_string() ? cevap.get<std::string>() : id;
    const std::string satir = cevap.is_number() ? "" : tek(satirSql, {satirId});
    if (!cevap.is_number()) ASSERT_NE(satir, "") << ilk.govde;
    const auto tekrar = d.yaz(id);
    EXPECT_EQ(kod(tekrar), "") << tekrar.govde;
    EXPECT_EQ(std::stoi(tek(sayim)), once + 1);
    if (!cevap.is_number()) EXPECT_EQ(tek(satirSql, {satirId}), satir) << "the first row stands";
    // A procedure answers the repeat with the first result.
    if (d.yordam) EXPECT_EQ(tekrar.govde, ilk.govde);

    const auto ikinci = d.yaz(yeni);
    EXPECT_EQ(kod(ikinci), d.yeniKod) << ikinci.govde;
    EXPECT_EQ(std::stoi(tek(sayim)), once + (*d.yeniKod ? 1 : 2));
  }
  // The money side: the cash stamped for the drawer and the customer's
  // movements hold each entry once.
  EXPECT_EQ(tek("SELECT string_agg(id || ':' || tutar, ' ' ORDER BY id) FROM cari_tahsilat"),
            "c1:5000 e-asil:1200 ilk-balance refund:-1000 ilk-collection:700 ilk-top-up:2500 ilk-void:-1200 "
            "yeni-balance refund:-1000 yeni-collection:700 yeni-top-up:2500");
  EXPECT_EQ(tek("SELECT sum(tutar) FROM giderler"), "9000");
}

// A form retried after a failed try keeps its id; if the user changed it in
// between, the backend's first row (or answer) is not passed off as the new
// values: the repeat is refused and the first stands. A repeat that differs
// only in a stamp is still the repeat.
TEST_F(IstemciKimligi, ARepeatWithOtherContentIsRefusedAndTheFirstStands) {
  using Y = std::function<http::Yanit(bool ikinci)>;
  struct D {
    const char* ad;
    const char* iz;  // the stored trace that must not change
    Y yaz;
    const char* kod;  // the changed repeat's answer
  };
  const D durumlar[] = {
      {"a collection whose amount was changed", "SELECT string_agg(id || ':' || tutar, ' ' ORDER BY id) FROM cari_tahsilat",
       [&](bool ikinci) {
         return ekle("cari_tahsilat",
                     {{"id", "f-tahsilat"}, {"musteri_id", "mu2"}, {"tutar", ikinci ? 800 : 700}, {"yontem", "kart"}});
       },
       "TVIST"},
      {"an area renamed", "SELECT string_agg(ad, ',' ORDER BY ad) FROM areas",
       [&](bool ikinci) { return ekle("areas", {{"id", "f-alan"}, {"ad", ikinci ? "Teras" : "Bahçe"}, {"sira", 0}}); },
       "TVIST"},
      {"an import of other rows", "SELECT count(*) || '/' || string_agg(product_id, ',') FROM menu_butonlar",
       [&](bool ikinci) {
         return rpc(t_, "menu_ice_aktar",
                    {{"p_istek_id", "f-aktar"}, {"p_menu", "me1"},
                     {"p_satirlar", json::array({{{"ana", "Sıcak"}, {"product_id", ikinci ? "kombo" : "u1"}}})}},
                    a_.erisim);
       },
       "TVIST"},
      {"a receipt line whose stamp alone differs", "SELECT string_agg(metin, ',') FROM fis_sablon_satirlari",
       [&](bool ikinci) {
         return ekle("fis_sablon_satirlari", {{"id", "f-satir"}, {"kip", "fis"}, {"bolge", "baslik"}, {"sira", 10},
                                              {"tur", "metin"}, {"metin", "Afiyet olsun"},
                                              {"updated_at", ikinci ? "2026-01-02T00:00:00Z" : "2026-01-01T00:00:00Z"}});
       },
       ""},
  };
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.ad);
    const auto ilk = d.yaz(false);
    ASSERT_EQ(kod(ilk), "") << ilk.govde;
    const std::string once = tek(d.iz);
    const auto tekrar = d.yaz(true);
    EXPECT_EQ(kod(tekrar), d.kod) << tekrar.govde;
    if (*d.kod) {
      EXPECT_EQ(tekrar.durum, 409);
      EXPECT_EQ(mesaj(tekrar).rfind("Bu kayıt ilk denemede önceki bilgileriyle kaydedildi", 0), 0u) << mesaj(tekrar);
    }
    EXPECT_EQ(tek(d.iz), once) << "the first try stands";
  }
}

TEST_F(IstemciKimligi, AnIdOfAnotherBusinessIsNotTakenForARepeat) {
  // Another owner's entry: the same id sent from this business leaves it as
  // it was and books nothing here.
  const auto o = t_.kaydol("o@ornek.co", "O");
  v().calistir("INSERT INTO musteriler (id, business_id, ad) VALUES ('mo1', $1, 'Oya')", {o.isletme});
  v().calistir("INSERT INTO cari_tahsilat (id, business_id, musteri_id, tutar, yontem, amac, created_at) VALUES"
               " ('ortak', $1, 'mo1', 300, 'nakit', 'tahsilat', now())",
               {o.isletme});
  const auto y = ekle("cari_tahsilat", {{"id", "ortak"}, {"musteri_id", "mu2"}, {"tutar", 700}, {"yontem", "kart"}});
  EXPECT_EQ(tek("SELECT concat_ws('/', business_id = $1, tutar) FROM cari_tahsilat WHERE id = 'ortak'", {o.isletme}),
            "t/300");
  EXPECT_EQ(tek("SELECT count(*) FROM cari_tahsilat WHERE business_id = $1", {b_}), "2") << y.govde;
}

}  // namespace
}  // namespace tabvela::sunucu::rpc
