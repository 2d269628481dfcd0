#include "app/base/saat.h"
#include "app/base/tarih.h"
#include "app/data/donem/okumalar.h"
#include "app/data/odeme/mali_kancalari.h"
#include "app/data/odeme/okumalar.h"
#include "app/data/deneme/kanca_test_tabani.h"
#include "app/data/kasa/okumalar.h"

namespace tabvela::data::kanca_test {
namespace {

using ui::Ctx;

// Business b1 at 2026-12-15 12:00 UTC: an open bill with a cash payment, a
// voided card payment and a documented one, a tip, payment methods, sales
// periods, expenses in and out of the day, drawers with movements and this
// device (c1) bound to one, fiscal registers, documents and groups.
class ParaKancalari : public KancaTabani {
 protected:
  void SetUp() override {
    KancaTabani::SetUp();
    base::saatKaynagiAyarla([] { return *base::utcMetinDate("2026-12-15 12:00:00"); });
    satirlar_ = {
        "INSERT INTO businesses (id, okc_kipi) VALUES ('b1', 'sanal')",
        "INSERT INTO business_members (id, business_id, user_id, ad) VALUES ('bm1', 'b1', 'u1', 'Ayşe')",
        "INSERT INTO tabs (id, business_id, durum) VALUES ('t1', 'b1', 'acik')",
        "INSERT INTO payments (id, business_id, tab_id, tutar, yontem, iptal_of, mali_belge_id, created_at) VALUES"
        " ('o1', 'b1', 't1', 1000, 'nakit', NULL, NULL, '2026-12-15 10:00:00'),"
        " ('o2', 'b1', 't1', 500, 'kart', NULL, NULL, '2026-12-15T10:05:00Z'),"
        " ('o3', 'b1', 't1', -500, 'kart', 'o2', NULL, '2026-12-15 10:06:00'),"
        " ('o4', 'b1', 't1', 2000, 'nakit', NULL, 'mb1', '2026-12-15 10:07:00')",
        "INSERT INTO bahsis (id, business_id, tab_id, tutar, garson_user, created_at) VALUES"
        " ('bh1', 'b1', 't1', 300, 'u1', '2026-12-15 10:00:00')",
        "INSERT INTO payment_methods (id, business_id, ad, aktif, sira) VALUES ('pm1', 'b1', 'Nakit', 1, 0),"
        " ('pm2', 'b1', 'Eski', 0, 1)",
        "INSERT INTO satis_donemleri (id, business_id, sira_no, kapandi_at) VALUES ('sd1', 'b1', 1, '2026-12-14 23:00:00'),"
        " ('sd2', 'b1', 2, NULL)",
        "INSERT INTO gider_gruplari (id, business_id, ad, sistem_kod) VALUES ('gg1', 'b1', 'Mutfak', 'mutfak')",
        "INSERT INTO gider_tipleri (id, business_id, grup_id) VALUES ('gt1', 'b1', 'gg1')",
        "INSERT INTO giderler (id, business_id, tutar, gider_tipi_id, gider_at) VALUES"
        " ('g1', 'b1', 5000, 'gt1', '2026-12-15 09:00:00'), ('g2', 'b1', 700, 'gt1', '2026-12-14 09:00:00')",
        "INSERT INTO kasa_cekmeceleri (id, business_id, ad, varsayilan, sayim) VALUES"
        " ('kc1', 'b1', 'Ana kasa', 1, 'kapali'), ('kc2', 'b1', 'Bar', 0, NULL)",
        "INSERT INTO cihazlar (id, business_id, tip, kasa_cekmecesi_id, okc_kullan, okc_cihaz_id, deleted_at) VALUES"
        " ('c1', 'b1', 'pos', 'kc1', 0, 'oc1', NULL), ('c2', 'b1', 'pos', 'kc1', 1, NULL, '2026-12-01 00:00:00')",
        "INSERT INTO kasa_hareketleri (id, business_id, kasa_cekmecesi_id, tip, tutar, yapan_user, created_at) VALUES"
        " ('kh1', 'b1', 'kc1', 'giris', 1000, 'u1', '2026-12-15 10:00:00'),"
        " ('kh2', 'b1', 'kc2', 'cikis', 200, NULL, '2026-12-15T11:00:00.000Z'),"
        " ('kh3', 'b1', 'kc1', 'giris', 50, 'u1', '2026-12-14 10:00:00')",
        "INSERT INTO okc_cihazlari (id, business_id, ad, aktif, created_at) VALUES"
        " ('oc1', 'b1', 'Yazarkasa 1', 1, '2026-12-15 09:00:00'), ('oc2', 'b1', 'Yedek', 0, '2026-12-14 09:00:00')",
        "INSERT INTO mali_belgeler (id, business_id, tab_id, kapsam, nesil, tur, created_at) VALUES"
        " ('mb1', 'b1', 't1', 'tabvela', 1, 'satis', '2026-12-15 10:07:00'),"
        " ('mb2', 'b1', 't2', 'tabvela', 1, 'iade_eslemesi', '2026-11-01 10:00:00')",
        "INSERT INTO mali_belge_olaylari (id, business_id, belge_id, tur, created_at) VALUES"
        " ('ol1', 'b1', 'mb1', 'olusturuldu', '2026-12-15 10:07:00')",
        "INSERT INTO mali_belge_surumleri (id, business_id, belge_id, surum_no) VALUES ('sv1', 'b1', 'mb1', 1)",
        "INSERT INTO vergi_profilleri (id, business_id, oran) VALUES ('vp10', 'b1', 10), ('vp20', 'b1', 20)",
        "INSERT INTO muhasebe_gruplari (id, business_id, ad, okc_kisim_no, vergi_profili_id, sira) VALUES"
        " ('mg1', 'b1', 'Yiyecek', 1, 'vp10', 0)",
        "INSERT INTO products (id, business_id, muhasebe_grup_id, vergi_profili_id) VALUES ('p1', 'b1', 'mg1', 'vp20')",
    };
    okunmayan_ = "INSERT INTO menu_categories (id, business_id, ad) VALUES ('c1', 'b1', 'Sıcak')";
  }
  void TearDown() override {
    base::saatKaynagiAyarla({});
    KancaTabani::TearDown();
  }
};

std::string cekmece(const std::optional<kasa::KasaCekmecesi>& k) { return k ? k->id + ":" + k->sayim : "yok"; }

TEST_F(ParaKancalari, GiveTheirRowsAndFollowTheTablesTheyRead) {
  calistir({
      {"usePayments", [](Ctx& c) { return satirlar(odeme::usePayments(c, "t1"), {"id"}); }, "o1|o2|o3|o4",
       "INSERT INTO payments (id, business_id, tab_id, tutar, created_at) VALUES ('o5', 'b1', 't1', 1, '2026-12-15 09:00:00')",
       "o5|o1|o2|o3|o4"},
      {"useTabBahsis", [](Ctx& c) { return satirlar(odeme::useTabBahsis(c, "t1"), {"id", "tutar", "garson_user"}); },
       "bh1:300:u1", "INSERT INTO bahsis (id, business_id, tab_id, tutar, created_at) VALUES"
                     " ('bh2', 'b1', 't1', 200, '2026-12-15 11:00:00')",
       "bh1:300:u1|bh2:200:-"},
      {"useOdemeYontemleri", [](Ctx& c) { return satirlar(odeme::useOdemeYontemleri(c), {"id"}); }, "pm1|pm2",
       "UPDATE payment_methods SET sira = -1 WHERE id = 'pm2'", "pm2|pm1"},
      {"useOdemeYontemleri active only", [](Ctx& c) { return satirlar(odeme::useOdemeYontemleri(c, true), {"id"}); }, "pm1",
       "UPDATE payment_methods SET aktif = 1 WHERE id = 'pm2'", "pm1|pm2"},
      // The voided card payment and its void wait for no document.
      {"useBelgesizOdemeler", [](Ctx& c) { return satirlar(odeme::useBelgesizOdemeler(c, "t1"), {"id", "tutar"}); },
       "o1:1000", "UPDATE payments SET mali_belge_id = 'mb1' WHERE id = 'o1'", ""},
      {"useBelgeOdemeleri", [](Ctx& c) { return satirlar(odeme::useBelgeOdemeleri(c, "mb1"), {"id"}); }, "o4",
       "UPDATE payments SET mali_belge_id = 'mb1' WHERE id = 'o1'", "o1|o4"},
      {"useAcikDonem", [](Ctx& c) { return satirlar(donem::useAcikDonem(c), {"id", "sira_no"}); }, "sd2:2",
       "UPDATE satis_donemleri SET kapandi_at = '2026-12-15 11:30:00' WHERE id = 'sd2'", ""},
      // The type's group names the expense; a renamed group renames it.
      {"useExpenses",
       [](Ctx& c) {
         return satirlar(kasa::useExpenses(c, "2026-12-15 00:00:00", "2026-12-16 00:00:00"), {"id", "tip_ad", "grup_kod"});
       },
       "g1:Mutfak:mutfak", "UPDATE gider_gruplari SET ad = 'Bar'", "g1:Bar:mutfak"},
      {"useKasaHareketleri",
       [](Ctx& c) { return satirlar(kasa::useKasaHareketleri(c, "2026-12-15T00:00:00Z"), {"id", "yapan_ad", "iptal_edildi"}); },
       "kh2:-:0|kh1:Ayşe:0",
       "INSERT INTO kasa_hareketleri (id, business_id, kasa_cekmecesi_id, tip, tutar, iptal_of, created_at) VALUES"
       " ('kh4', 'b1', 'kc1', 'cikis', -1000, 'kh1', '2026-12-15 11:30:00')",
       "kh4:-:0|kh2:-:0|kh1:Ayşe:1"},
      {"useKasaHareketleri of a drawer",
       [](Ctx& c) {
         return satirlar(kasa::useKasaHareketleri(c, "2026-12-15 00:00:00", std::string("kc1")), {"id", "yapan_ad"});
       },
       "kh1:Ayşe", "UPDATE business_members SET ad = 'Ayşe K.'", "kh1:Ayşe K."},
      {"useKasaCekmeceleri",
       [](Ctx& c) {
         const auto k = kasa::useKasaCekmeceleri(c);
         std::string o = k.yuklendi ? "" : "yükleniyor ";
         for (const auto& d : k.data) o += d.id + ":" + d.sayim + ":" + std::to_string(d.cihazSayisi) + ",";
         return o;
       },
       "kc1:kapali:1,kc2:zorunlu:0,",
       "INSERT INTO cihazlar (id, business_id, tip, kasa_cekmecesi_id) VALUES ('c3', 'b1', 'pos', 'kc2')",
       "kc1:kapali:1,kc2:zorunlu:1,"},
      {"useCihazKasaCekmecesi",
       [](Ctx& c) {
         const auto k = kasa::useCihazKasaCekmecesi(c);
         return (k.yukleniyor ? "yükleniyor " : "") + cekmece(k.cekmece);
       },
       "kc1:kapali", "UPDATE cihazlar SET kasa_cekmecesi_id = 'kc2' WHERE id = 'c1'", "kc2:zorunlu"},
      {"useOkcKipi", [](Ctx& c) { return odeme::useOkcKipi(c); }, "sanal", "UPDATE businesses SET okc_kipi = 'bilinmez'",
       "kapali"},
      {"useAktifOkcCihazlari", [](Ctx& c) { return satirlar(odeme::useAktifOkcCihazlari(c), {"id"}); }, "oc1",
       "UPDATE okc_cihazlari SET aktif = 1 WHERE id = 'oc2'", "oc2|oc1"},
      {"useAktifOkcCihazi",
       [](Ctx& c) {
         const auto s = odeme::useAktifOkcCihazi(c);
         return s ? yaz((*s)["ad"]) : std::string("yok");
       },
       "Yazarkasa 1", "UPDATE okc_cihazlari SET aktif = 0 WHERE id = 'oc1'", "yok"},
      // A device row without the flag uses the register.
      {"useCihazOkc",
       [](Ctx& c) {
         const auto o = odeme::useCihazOkc(c);
         return "kullan=" + std::to_string(o.kullan) + " " + o.cihazId.value_or("-") +
                " yuklendi=" + std::to_string(o.yuklendi);
       },
       "kullan=0 oc1 yuklendi=1", "UPDATE cihazlar SET okc_kullan = NULL WHERE id = 'c1'", "kullan=1 oc1 yuklendi=1"},
      {"useMaliBelgeler",
       [](Ctx& c) {
         const auto m = odeme::useMaliBelgeler(c, "t1");
         return satirlar(m.belgeler, {"id"}) + ";" + satirlar(m.olaylar, {"id"}) + ";" +
                satirlar(m.surumler, {"surum_no"});
       },
       "mb1;ol1;1", "INSERT INTO mali_belge_surumleri (id, business_id, belge_id, surum_no) VALUES ('sv2', 'b1', 'mb1', 2)",
       "mb1;ol1;2|1"},
      // An old refund match stays in the queue until it is matched by hand.
      {"useMaliFisKuyrugu",
       [](Ctx& c) {
         const auto m = odeme::useMaliFisKuyrugu(c);
         return satirlar(m.belgeler, {"id"}) + ";" + satirlar(m.olaylar, {"id"});
       },
       "mb1|mb2;ol1", "INSERT INTO mali_belge_olaylari (id, business_id, belge_id, tur, created_at) VALUES"
                      " ('ol2', 'b1', 'mb2', 'manuel_eslendi', '2026-12-15 11:00:00')",
       "mb1;ol1"},
      {"useOkcKisimEsleme", [](Ctx& c) { return satirlar(odeme::useOkcKisimEsleme(c), {"id", "oran", "farkli_urun"}); },
       "mg1:10:1", "UPDATE products SET vergi_profili_id = 'vp10'", "mg1:10:0"},
  });
}

}  // namespace
}  // namespace tabvela::data::kanca_test
