// The backend enforces the app's permission rules: the same catalogue, the
// same case table, and every guarded write refused without its key.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "app/data/yetki/durumlar.h"
#include "app/data/yetki/katalog.h"
#include "server/src/rpc/test_uyelik.h"

namespace tabvela::sunucu::rpc {
namespace {
using json = nlohmann::json;
using namespace test;
namespace yd = data::yetki_durum;

// Valid JSON passes through unchanged and an absent value stays nullopt. Text such as {x becomes
// the JSON string "{x", so a broken permission value from the case table can still be inserted and
// asked about.
std::optional<std::string> jsonb(std::optional<std::string_view> metin) {
  if (!metin) return std::nullopt;
  const std::string s(*metin);
  // Unreadable text cannot be stored as jsonb; the nearest stored form is a JSON string.
  return json::parse(s, nullptr, false).is_discarded() ? json(s).dump() : s;
}

class Yetki : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!t_.hazir()) GTEST_SKIP() << "TABVELA_TEST_DATABASE_URL ayarlı değil";
  }
  // Asks one permission question as the given member. The false argument of set_config makes the
  // setting last for the session, so the SELECT that follows on the same connection still sees it;
  // it also stays until the next call overwrites it. islev is joined into the SQL text, so pass
  // only a function name written in the test.
  bool sor(const std::string& islev, const std::string& uye, const std::string& isletme, std::string_view anahtar) {
    auto& y = t_.yonetici();
    y.calistir("SELECT set_config('tabvela.uid', $1, false)", {uye});
    return y.calistir("SELECT " + islev + "($1, $2)", {isletme, std::string(anahtar)}).metin(0, 0) == "t";
  }
  http::TestIstemci t_;
};

// The order counts too, since row i is compared with entry i. The ASSERT on the row count comes
// first so that the index cannot run past the end of the app's array.
TEST_F(Yetki, CatalogueIsTheApps) {
  auto r = t_.yonetici().calistir("SELECT anahtar, etiket, eksen FROM tabvela_yetki_katalogu()");
  ASSERT_EQ(r.satirSayisi(), static_cast<int>(std::size(data::yetki::YETKILER)));
  for (int i = 0; i < r.satirSayisi(); ++i) {
    const auto& k = data::yetki::YETKILER[i];
    EXPECT_EQ(r.metin(i, 0), k.anahtar);
    EXPECT_EQ(r.metin(i, 1), k.etiket) << k.anahtar;
    EXPECT_EQ(r.metin(i, 2), k.eksen) << k.anahtar;
  }
  auto bo = t_.yonetici().calistir("SELECT anahtar, etiket FROM tabvela_bo_katalogu()");
  ASSERT_EQ(bo.satirSayisi(), static_cast<int>(std::size(data::yetki::BO_YETKILER)));
  for (int i = 0; i < bo.satirSayisi(); ++i) {
    EXPECT_EQ(bo.metin(i, 0), data::yetki::BO_YETKILER[i].anahtar);
    EXPECT_EQ(bo.metin(i, 1), data::yetki::BO_YETKILER[i].etiket);
  }
}

// Loads the shared groups and members into one business, then puts each case to the SQL functions.
// The groups go in before the members that name them in grup_id.
TEST_F(Yetki, CaseTableGivesTheAppsAnswers) {
  auto& y = t_.yonetici();
  y.calistir("INSERT INTO businesses (id, ad) VALUES ('b-durum', 'Durum')");
  for (const auto& g : yd::GRUPLAR)
    y.calistir("INSERT INTO kullanici_gruplari (id, business_id, tip, yetkiler, bo_yetkiler, deleted_at)"
               " VALUES ($1, 'b-durum', $2, $3, $4, $5)",
               {std::string(g.id), std::string(g.tip), jsonb(g.yetkiler), jsonb(g.boYetkiler),
                g.silinmis ? std::optional<std::string>("2026-01-01 00:00:00") : std::nullopt});
  // An absent rol, grup or aktif is passed as nullopt and not as an empty text or 0, so the cases
  // can tell "not set" from "set to off".
  for (const auto& u : yd::UYELER)
    y.calistir("INSERT INTO business_members (business_id, user_id, rol, grup_id, yetkiler, aktif)"
               " VALUES ('b-durum', $1, $2, $3, $4, $5)",
               {std::string(u.id), u.rol ? std::optional<std::string>(*u.rol) : std::nullopt,
                u.grup ? std::optional<std::string>(*u.grup) : std::nullopt, jsonb(u.yetkiler),
                u.aktif ? std::optional<std::string>(std::to_string(*u.aktif)) : std::nullopt});
  for (const auto& d : yd::POS_DURUMLARI)
    EXPECT_EQ(sor("yetkili", std::string(d.uye), "b-durum", d.anahtar), d.izin) << d.uye << " " << d.anahtar;
  for (const auto& d : yd::BO_DURUMLARI)
    EXPECT_EQ(sor("bo_yetkili", std::string(d.uye), "b-durum", d.anahtar), d.izin) << d.uye << " " << d.anahtar;
  for (const auto& d : yd::BO_UYELIKLERI) {
    // bo_uyesi takes no key, so sor does not fit and the member is set by hand before the
    // question.
    y.calistir("SELECT set_config('tabvela.uid', $1, false)", {std::string(d.uye)});
    EXPECT_EQ(y.calistir("SELECT bo_uyesi('b-durum')").metin(0, 0) == "t", d.boUyesi) << d.uye;
  }
  // Membership of one business grants nothing in another.
  y.calistir("INSERT INTO businesses (id, ad) VALUES ('b-baska', 'Başka')");
  EXPECT_FALSE(sor("yetkili", "u-sahip", "b-baska", "ikram"));
}

// Each guarded write: refused (42501, nothing written) for a member without
// the key, allowed with the key alone and, where one exists, with the panel
// key alone.
TEST_F(Yetki, EveryGuardedWriteNeedsItsKey) {
  auto a = t_.kaydol("a@ornek.co", "A");
  auto x = t_.kaydol("x@ornek.co", "X");
  auto w = isletmesiz(t_, "w@ornek.co");  // belongs to no other business
  // Each group has its own part: g-x is x's group, whose panel keys ver rewrites; g-bos is where
  // other users are put; g-silinecek is the one that the group deletion case removes.
  grupEkle(t_, a.isletme, "g-x", "salon", "{}", "{}");
  grupEkle(t_, a.isletme, "g-bos", "salon", "{}", "{}");
  grupEkle(t_, a.isletme, "g-silinecek", "salon", "{}", "{}");
  // The membership row's id is kept because ver finds x's personal permissions by it.
  const std::string uyeX = uyeEkle(t_, a.isletme, x.id, "garson", "g-x");
  uyeEkle(t_, a.isletme, w.id, "garson", "g-bos");
  const std::string b = a.isletme;
  t_.yonetici().calistir("INSERT INTO tabs (id, business_id, durum) VALUES ('t-acik', $1, 'acik')", {b});
  t_.yonetici().calistir("INSERT INTO musteriler (id, business_id, ad) VALUES ('m-1', $1, 'Ada')", {b});
  // The payment the void below closes.
  t_.yonetici().calistir("INSERT INTO payments (id, business_id, tab_id, tutar, yontem) VALUES ('p-1', $1, 't-acik', 1000, 'nakit')",
                         {b});
  // One line for each kind of change. k-sil is gone after its allowed call, so the price and ikram
  // cases must not share it.
  for (const char* k : {"k-fiyat", "k-ikram", "k-sil"})
    t_.yonetici().calistir("INSERT INTO order_items (id, business_id, tab_id, birim_fiyat, ikram, durum)"
                           " VALUES ($1, $2, 't-acik', 1000, 0, 'yeni')", {std::string(k), b});
  // Builds an insert into one table as x. The inner lambda captures by copy because tablo and
  // satir are gone by the time it runs, and it copies satir again so that each attempt starts from
  // the same row. The attempt's suffix goes into the id, for example zayi-7-izin for the seventh
  // case, so the attempts of one case, or of two cases on the same table, do not collide.
  auto rest = [&](const std::string& tablo, json satir) {
    return [=, this](const std::string& n) {
      json s = satir;
      s["id"] = tablo + "-" + n;
      if (s.contains("ad")) s["ad"] = s["ad"].get<std::string>() + " " + n;  // each write its own name (tables' names are unique)
      s["business_id"] = b;
      return t_.istek("POST", "/rest/v1/" + tablo, s.dump(), x.erisim);
    };
  };
  // Like rest, but for the /functions/v1 endpoints. The body is built anew for each attempt, so
  // values that must differ, such as the new user's e-mail, can take in the suffix.
  auto islev = [&](const std::string& ad, std::function<json(const std::string&)> govde) {
    return [=, this](const std::string& n) { return t_.istek("POST", "/functions/v1/" + ad, govde(n).dump(), x.erisim); };
  };
  // One guarded write. yap carries it out with a suffix that is unique to the attempt, and a null
  // bo means that no panel key is tried for it.
  struct Durum {
    const char* ad;
    const char* anahtar;
    const char* bo;  // a panel key that grants it too
    std::function<http::Yanit(const std::string&)> yap;
  };
  // The place in this table gives the number used in the suffixes. Each entry must be able to
  // succeed twice when it has a panel key, once with the personal key and once with the panel key,
  // so its ids, names and targets must allow a repeat.
  const Durum durumlar[] = {
      {"vergi oranı", "vergi_yonet", "ayar", rest("vergi_oranlari", json::object())},
      {"vergi kuralı", "vergi_yonet", "ayar", rest("vergi_kurallari", json::object())},
      {"vergi profili", "vergi_yonet", "ayar", rest("vergi_profilleri", json::object())},
      {"gider", "gider_yonet", nullptr, rest("giderler", {{"tutar", 1000}})},
      {"gider tipi", "gider_yonet", "ayar", rest("gider_tipleri", {{"grup_id", b + ":gg:diger"}, {"ad", "Kalem"}})},
      {"gider grubu", "gider_yonet", nullptr, rest("gider_gruplari", json::object())},
      {"zayi", "zayi_yonet", "musteri_stok", rest("zayi", json::object())},
      {"cari tahsilat", "cari_tahsilat", "musteri_stok",
       rest("cari_tahsilat", {{"musteri_id", "m-1"}, {"tutar", 1000}, {"yontem", "nakit"}, {"amac", "tahsilat"}})},
      {"ödeme yöntemi", "menu_yonet", "ayar", rest("payment_methods", json::object())},
      {"POS ayarı", "menu_yonet", "ayar", rest("pos_yapilandirmalari", json::object())},
      {"fiş şablonu", "menu_yonet", "ayar", rest("fis_sablon_satirlari", json::object())},
      {"menü", "menu_yonet", "satis_rapor", rest("menuler", json::object())},
      {"menü butonu", "menu_yonet", "mali_rapor", rest("menu_butonlar", json::object())},
      {"menü yayını", "menu_yonet", "satis_rapor", rest("menu_yayin", json::object())},
      {"başkasının mesaisi", "mesai_yonet", nullptr, rest("personel_mesai", {{"user_id", w.id}, {"tip", "giris"}})},
      {"nakit ekle", "nakit_hareket", nullptr, rest("kasa_hareketleri", {{"tip", "ekle"}, {"tutar", 500}})},
      {"nakit çıkar", "nakit_hareket", nullptr, rest("kasa_hareketleri", {{"tip", "cikar"}, {"tutar", 500}})},
      {"satışsız çekmece", "cekmece_ac", nullptr, rest("kasa_hareketleri", {{"tip", "acilis"}, {"tutar", 0}})},
      {"işletme ayarı", "menu_yonet", "ayar",
       [&](const std::string& n) {
         // The suffix itself is the value written, so each attempt asks for a new setting.
         return t_.istek("PATCH", "/rest/v1/businesses?id=eq." + b, json{{"rol_ayar", n}}.dump(), x.erisim);
       }},
      {"yetki grubu", "personel_yonet", "kullanici", rest("kullanici_gruplari", {{"tip", "salon"}})},
      // Bills and the catalogue.
      {"ürün", "menu_yonet", "ayar", rest("products", {{"ad", "Çay"}, {"fiyat", 3000}})},
      {"ürün grubu", "menu_yonet", "ayar", rest("menu_categories", {{"ad", "İçecek"}})},
      {"masa", "salon_yonet", "ayar", rest("tables_", {{"ad", "Masa 9"}})},
      {"iptal edilmiş hesap", "tabvela_iptal", nullptr, rest("tabs", {{"durum", "iptal"}})},
      {"ödeme", "odeme_al", nullptr, rest("payments", {{"tab_id", "t-acik"}, {"tutar", 1000}})},
      {"ödeme iptali", "odeme_iptal", nullptr, rest("payments", {{"tab_id", "t-acik"}, {"tutar", -1000}, {"iptal_of", "p-1"}})},
      {"kalem fiyatı", "fiyat_degistir", nullptr,
       [&](const std::string& n) {
         // The hash of the suffix gives a price from 1000 to 9999, so the refused and the allowed
         // attempt normally ask for different prices.
         return t_.istek("PATCH", "/rest/v1/order_items?id=eq.k-fiyat",
                         json{{"birim_fiyat", 1000 + static_cast<int>(std::hash<std::string>{}(n) % 9000)}}.dump(), x.erisim);
       }},
      {"kalem ikramı", "ikram", nullptr,
       [&](const std::string&) {
         return t_.istek("PATCH", "/rest/v1/order_items?id=eq.k-ikram", json{{"ikram", 1}}.dump(), x.erisim);
       }},
      {"kalem silme", "kalem_iptal", nullptr,
       [&](const std::string&) { return t_.istek("DELETE", "/rest/v1/order_items?id=eq.k-sil", "", x.erisim); }},
      {"kullanıcı listesi", "personel_yonet", "ayar",
       [&](const std::string&) { return rpc(t_, "kullanici_listesi", {{"p_business", b}}, x.erisim); }},
      {"kullanıcı adı", "personel_yonet", "kullanici",
       [&](const std::string& n) {
         return rpc(t_, "kullanici_ad_ayarla", {{"p_business", b}, {"p_user", w.id}, {"p_ad", "Ad " + n}}, x.erisim);
       }},
      {"erişimi kapat", "personel_yonet", "kullanici",
       [&](const std::string&) {
         // p_aktif is true, so the call needs the key but does not switch w off for the cases that
         // follow.
         return rpc(t_, "kullanici_aktif_ayarla", {{"p_business", b}, {"p_user", w.id}, {"p_aktif", true}}, x.erisim);
       }},
      {"gruba al", "personel_yonet", "kullanici",
       [&](const std::string&) {
         // g-bos is the group w is already in, so the cases after this one find w unchanged.
         return rpc(t_, "kullanici_grup_ata", {{"p_business", b}, {"p_user", w.id}, {"p_grup", "g-bos"}}, x.erisim);
       }},
      {"grubu sil", "personel_yonet", "kullanici",
       [&](const std::string&) { return rpc(t_, "kullanici_grubu_sil", {{"p_id", "g-silinecek"}}, x.erisim); }},
      {"kullanıcı ekle", "personel_yonet", "kullanici",
       islev("kullanici-ekle",
             [&](const std::string& n) {
               // The new user joins g-bos, which holds no keys.
               return json{{"business_id", b}, {"email", "yeni-" + n + "@ornek.co"}, {"password", "gecici-1"},
                           {"ad", "Yeni"}, {"grup_id", "g-bos"}};
             })},
      {"giriş bilgisi", "personel_yonet", "kullanici",
       islev("personel-kimlik",
             [&](const std::string& n) {
               return json{{"business_id", b}, {"hedef_user_id", w.id}, {"password", "yeni-sifre-" + n}};
             })},
  };
  // Sets everything x may do in one step: the personal permissions on the membership row and the
  // panel keys on group g-x. Both are replaced whole, so nothing is left over from the case
  // before. It also brings g-silinecek back, because the deletion case has to succeed once with
  // the personal key and once with the panel key.
  auto ver = [&](const char* yetkiler, const char* bo) {
    t_.yonetici().calistir("UPDATE business_members SET yetkiler = $2 WHERE id = $1", {uyeX, belki(yetkiler)});
    t_.yonetici().calistir("UPDATE kullanici_gruplari SET bo_yetkiler = $1 WHERE id = 'g-x'", {belki(bo)});
    t_.yonetici().calistir("UPDATE kullanici_gruplari SET deleted_at = NULL WHERE id = 'g-silinecek'");
  };
  // The number of rows in degisiklikler, as text. The same number before and after a refused call
  // shows that the call recorded no change there.
  const auto islemSayisi = [&] { return t_.yonetici().calistir("SELECT count(*) FROM degisiklikler").metin(0, 0); };
  int sira = 0;
  // Each case runs up to three times: refused without its key, allowed with that key alone, and,
  // if bo is set, allowed with the panel key alone.
  for (const auto& d : durumlar) {
    const std::string no = std::to_string(++sira);
    // Every other key on: only the one named may open the door.
    json hepsi = json::object();
    // For the ikram case this gives every catalogue key as true and ikram as false. A write that
    // checks the wrong key would therefore go through and fail the test.
    for (const auto& k : data::yetki::YETKILER) hepsi[std::string(k.anahtar)] = k.anahtar != d.anahtar;
    ver(hepsi.dump().c_str(), "{}");
    const auto once = islemSayisi();
    const auto red = d.yap(no + "-red");
    // Either form of refusal passes: 42501, PostgreSQL's insufficient privilege, or a plain 403.
    EXPECT_TRUE(kod(red) == "42501" || kod(red) == "403") << d.ad << ": " << red.govde;
    EXPECT_EQ(islemSayisi(), once) << d.ad << ": a refused write left a change";
    // Now the reverse: only the named key is on and the panel keys are empty. An empty kod means
    // that the reply carried no error.
    ver((json{{d.anahtar, true}}).dump().c_str(), "{}");
    const auto izin = d.yap(no + "-izin");
    EXPECT_EQ(kod(izin), "") << d.ad << ": " << izin.govde;
    if (d.bo) {
      json bo = json::object();
      // For kullanici the group gets both ayar and kullanici; for any other panel key it gets that
      // key alone.
      if (std::string(d.bo) == "kullanici") bo["ayar"] = true;  // the panel key it depends on
      bo[d.bo] = true;
      // The personal permissions are emptied, so only the group's panel key can let the write
      // through.
      ver("{}", bo.dump().c_str());
      const auto y = d.yap(no + "-bo");
      EXPECT_EQ(kod(y), "") << d.ad << " with panel key " << d.bo << ": " << y.govde;
    }
  }
  // A member's own time-clock rows need no key.
  ver("{}", "{}");
  // The row names x itself, whereas the case in the table that needs mesai_yonet names w.
  EXPECT_EQ(kod(rest("personel_mesai", {{"user_id", x.id}, {"tip", "giris"}})("kendi")), "");
}

// Members that never work the till write no bill, whatever their personal
// permissions say: a 'panel' member or a time-clock group cannot cancel an
// open bill or change what a line costs.
TEST_F(Yetki, PanelAndTimeClockMembersWriteNoBill) {
  auto a = t_.kaydol("a@ornek.co", "A");
  const std::string b = a.isletme;
  auto panel = isletmesiz(t_, "panel@ornek.co");
  auto mesai = isletmesiz(t_, "mesai@ornek.co");
  // The two ways to be kept off the till: a panel group with role panel, and a time-clock group
  // whose member has the ordinary role garson. The second shows that the group's tip is enough
  // without a special role.
  grupEkle(t_, b, "g-panel", "panel", "{}", R"({"ayar":true,"satis_rapor":true})");
  grupEkle(t_, b, "g-mesai", "mesai", "{}", "{}");
  // Both members get the till keys as personal permissions, so the refusals below cannot come from
  // a missing key.
  const char* hepsi = R"({"tabvela_iptal":true,"fiyat_degistir":true,"kalem_iptal":true,"odeme_al":true})";
  uyeEkle(t_, b, panel.id, "panel", "g-panel", hepsi);
  uyeEkle(t_, b, mesai.id, "garson", "g-mesai", hepsi);
  auto& v = t_.yonetici();
  // The open bill and its line go in through the admin connection, since the writes under test
  // need something real to aim at.
  v.calistir("INSERT INTO tabs (id, business_id, durum) VALUES ('t-acik', $1, 'acik')", {b});
  v.calistir("INSERT INTO order_items (id, business_id, tab_id, birim_fiyat, durum) VALUES ('k-1', $1, 't-acik', 5000, 'yeni')", {b});
  // Both members try the same five writes. The ids t-yeni and p-yeni can be reused for the second
  // member because every attempt has to be refused and so leaves no row behind.
  for (const auto* kim : {&panel, &mesai}) {
    struct Durum {
      const char* ad;
      const char* yontem;
      std::string hedef, govde;
    };
    const Durum durumlar[] = {
        {"cancel the open bill", "PATCH", "/rest/v1/tabs?id=eq.t-acik", R"({"durum":"iptal"})"},
        {"delete the open bill", "DELETE", "/rest/v1/tabs?id=eq.t-acik", ""},
        {"change a line's price", "PATCH", "/rest/v1/order_items?id=eq.k-1", R"({"birim_fiyat":1})"},
        {"open a bill", "POST", "/rest/v1/tabs", json{{"id", "t-yeni"}, {"business_id", b}, {"durum", "acik"}}.dump()},
        {"take a payment", "POST", "/rest/v1/payments",
         json{{"id", "p-yeni"}, {"business_id", b}, {"tab_id", "t-acik"}, {"tutar", 5000}}.dump()},
    };
    for (const auto& d : durumlar) {
      const auto y = t_.istek(d.yontem, d.hedef, d.govde, kim->erisim, "return=representation");
      EXPECT_EQ(kod(y), "42501") << (kim == &panel ? "panel: " : "mesai: ") << d.ad << ": " << y.govde;
    }
  }
  EXPECT_EQ(v.calistir("SELECT durum, deleted_at IS NULL FROM tabs WHERE id = 't-acik'").metin(0, 0), "acik");
  // The reply alone would not show a write that was stored and then reported as refused, so the
  // price and the payments are read back from the database.
  EXPECT_EQ(v.calistir("SELECT birim_fiyat FROM order_items WHERE id = 'k-1'").metin(0, 0), "5000");
  EXPECT_EQ(v.calistir("SELECT count(*) FROM payments").metin(0, 0), "0");
  // The owner still does all of it.
  EXPECT_EQ(kod(t_.istek("PATCH", "/rest/v1/order_items?id=eq.k-1", R"({"birim_fiyat":4500})", a.erisim)), "");
  // Cancelling comes last, so that the price change above is made while the bill is still open.
  EXPECT_EQ(kod(t_.istek("PATCH", "/rest/v1/tabs?id=eq.t-acik", R"({"durum":"iptal"})", a.erisim)), "");
}

}  // namespace
}  // namespace tabvela::sunucu::rpc
