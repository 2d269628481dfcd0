// The option-group and option savers against a real tabvela-sunucu: a new
// group with an option and a sub-item, then an edit that renames it, clears
// its SKU (written as null, not left as it was), reprices one member and
// drops the other; and an option saved with and without a SKU list. A save
// sent again under its attempt id adds nothing.
#include "app/data/katalog/yapi_yazmalari.h"

#include <gtest/gtest.h>

#include "app/base/hata_kuyusu.h"
#include "app/data/sunucu/backend.h"
#include "app/data/sunucu/test_sunucu.h"

namespace tabvela::data::katalog {
namespace {

using sunucu::bitmis;

TEST(SecenekGrubuKaydet, NewGroupThenAnEdit) {
  sunucu::TestSunucusu s;
  if (!s.hazir()) GTEST_SKIP() << "TABVELA_TEST_DATABASE_URL ayarlı değil";
  const auto a = s.t().kaydol("s@ornek.co", "S");
  auto& v = s.t().yonetici();
  v.calistir("INSERT INTO muhasebe_gruplari (id, business_id, ad, aktif, sira) VALUES ('mg', $1, 'Yiyecek', 1, 0)", {a.isletme});
  v.calistir("INSERT INTO products (id, business_id, ad, fiyat, aktif, tip, tek_basina_satilmaz) VALUES"
             " ('patates', $1, 'Patates', 2500, 1, 'urun', 1)",
             {a.isletme});
  ASSERT_TRUE(sunucu::girisYap("s@ornek.co"));

  // Options: the automatic SKU only when a list is given.
  const std::string kasar = bitmis(secenekUrununuKaydet("i-kasar", a.isletme, std::nullopt, {.ad = " Kaşar ", .muhasebeGrupId = "mg", .posAd = ""},
                                                        std::nullopt, std::vector<std::string>{"1004"}));
  const std::string sogan = bitmis(secenekUrununuKaydet("i-sogan", a.isletme, std::nullopt, {.ad = "Soğan", .muhasebeGrupId = "mg"},
                                                        std::nullopt, std::nullopt));
  const auto urun = [&](const std::string& id) {
    return v.calistir("SELECT concat_ws('|', ad, coalesce(sku, '-'), coalesce(pos_ad, '-'), tip, fiyat) FROM products WHERE id = $1", {id})
        .metin(0, 0);
  };
  EXPECT_EQ(urun(kasar), "Kaşar|1005|-|modifier|0");
  EXPECT_EQ(urun(sogan), "Soğan|-|-|modifier|0");
  EXPECT_EQ(bitmis(secenekUrununuKaydet("i-sogan2", a.isletme, sogan, {.ad = "Soğan", .muhasebeGrupId = "mg"}, std::string("S-9"), std::nullopt)),
            sogan);
  EXPECT_EQ(urun(sogan), "Soğan|S-9|-|modifier|0") << "an empty SKU keeps the stored one";

  SecenekGrubuKaydi k{.istekId = "i-grup", .businessId = a.isletme, .ad = "Ekstralar", .sku = "EK-1", .aralik = {0, 1},
                      .uyeler = {{std::nullopt, kasar, "Kaşar", "7,50", true, false},
                                 {std::nullopt, "patates", "Patates", "9", false, true}}};
  const std::string grup = bitmis(secenekGrubunuKaydet(k));
  // The same save again, as a retry after a lost answer: nothing more.
  EXPECT_EQ(bitmis(secenekGrubunuKaydet(k)), grup);
  EXPECT_EQ(v.calistir("SELECT concat_ws('/', (SELECT count(*) FROM modifier_gruplari WHERE business_id = $1),"
                       " (SELECT count(*) FROM modifier_secenekleri WHERE business_id = $1))",
                       {a.isletme})
                .metin(0, 0),
            "1/2");
  const auto tek = [&](const std::string& sql) { return v.calistir(sql, {grup}).metin(0, 0); };
  const auto uyeler = [&] {
    return tek("SELECT string_agg(concat_ws(':', ad, fiyat_farki, varsayilan::int, sira), ',' ORDER BY sira) FROM modifier_secenekleri"
               " WHERE grup_id = $1 AND deleted_at IS NULL");
  };
  EXPECT_EQ(tek("SELECT concat_ws('|', ad, coalesce(sku, '-'), min_secim, coalesce(max_secim::text, '-'), aktif::int) FROM modifier_gruplari"
                " WHERE id = $1"),
            "Ekstralar|EK-1|0|1|1");
  EXPECT_EQ(uyeler(), "Kaşar:750:1:0,Patates:0:0:1") << "a sub-item is priced by its product";

  // The edit: only the sub-item stays, repriced; the SKU cleared.
  const std::string kayitliPatates =
      tek("SELECT id FROM modifier_secenekleri WHERE grup_id = $1 AND product_id = 'patates'");
  SecenekGrubuKaydi d = k;
  d.istekId = "i-duzen";
  d.id = grup;
  d.ad = "Ekstra";
  d.sku = std::nullopt;
  d.aralik = {2, std::nullopt};
  d.uyeler = {{kayitliPatates, "patates", "Patates", "", false, true}};
  d.kayitliUyeler = {kayitliPatates, tek("SELECT id FROM modifier_secenekleri WHERE grup_id = $1 AND product_id <> 'patates'")};
  EXPECT_EQ(bitmis(secenekGrubunuKaydet(d)), grup);
  EXPECT_EQ(tek("SELECT concat_ws('|', ad, coalesce(sku, '-'), min_secim, coalesce(max_secim::text, '-')) FROM modifier_gruplari"
                " WHERE id = $1"),
            "Ekstra|-|2|-");
  EXPECT_EQ(uyeler(), "Patates:0:0:0");
  EXPECT_EQ(tek("SELECT count(*) FROM modifier_secenekleri WHERE grup_id = $1 AND deleted_at IS NOT NULL"), "1")
      << "the dropped member is soft-deleted";
}

}  // namespace
}  // namespace tabvela::data::katalog
