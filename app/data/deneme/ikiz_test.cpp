// A twin and its local read give the same rows for the same data: one
// fixture written into a real backend as a member and copied into a local
// database the way the sync stream copies it, then every read of the case
// table compared column by column, value by value, row by row.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/base/saat.h"
#include "app/data/adisyon/okumalar.h"
#include "app/data/donem/okumalar.h"
#include "app/data/odeme/okumalar.h"
#include "app/data/personel/okumalar.h"
#include "app/data/platform/okumalar.h"
#include "app/data/deneme/ikiz_test_tabani.h"
#include "app/data/cevrimici/satir_bicimi.h"
#include "app/data/katalog/okumalar.h"
#include "app/data/katalog/satis_cozumleyici.h"
#include "app/data/mutfak/fis_sablonu.h"
#include "app/data/mutfak/uretim_merkezleri.h"
#include "app/data/salon/okumalar.h"
#include "app/data/adisyon/el_okumalari.h"
#include "app/data/kasa/okumalar.h"
#include "app/data/yapilandirma/okumalar.h"
#include "app/data/yapilandirma/profil_okumasi.h"
#include "app/data/tanim/kapsam.h"
#include "app/data/yapilandirma_secimi.h"

namespace tabvela::data::ikiz {

using namespace cevrimici;
namespace {

using json = nlohmann::json;
namespace ok = okuma;

// The rows of both sides, as comparable text ("kolon=tür:değer" per column).
std::vector<std::string> metinler(const Satirlar& r, const std::vector<std::string>& zamanlar) {
  std::vector<std::string> o;
  for (const auto& s : r) {
    std::ostringstream m;
    for (size_t i = 0; i < s.kolonlar().size(); ++i) {
      const auto& ad = s.kolonlar()[i];
      const Deger& d = s.degerler()[i];
      m << ad << '=';
      if (bosMu(d)) m << "∅";
      else if (const auto* n = std::get_if<int64_t>(&d)) m << "i:" << *n;
      else if (const auto* x = std::get_if<double>(&d)) m << "r:" << *x;
      else {
        const bool zaman = std::find(zamanlar.begin(), zamanlar.end(), ad) != zamanlar.end();
        m << "s:" << (zaman ? ok::utcNormal(std::get<std::string>(d)) : std::get<std::string>(d));
      }
      m << ' ';
    }
    o.push_back(m.str());
  }
  return o;
}

// Whether the statement orders its own rows: an ORDER BY outside every
// parenthesis (one inside a subquery orders only that).
bool kendiSirasiVar(const std::string& sql) {
  int derinlik = 0;
  for (size_t i = 0; i < sql.size(); ++i) {
    if (sql[i] == '(') ++derinlik;
    else if (sql[i] == ')') --derinlik;
    else if (derinlik == 0 && sql.compare(i, 8, "ORDER BY") == 0) return true;
  }
  return false;
}

class IkizEsitligi : public IkizTabani {
 protected:
  void SetUp() override {
    IkizTabani::SetUp();
    if (IsSkipped()) return;
    fixtureYaz();
  }

  void fixtureYaz() {
    const std::string U = kullanici_;
    yaz("tables_", {{{"id", "t1"}, {"ad", "Bahçe 1"}, {"sira", 2}, {"kapasite", 4}, {"area_id", "a1"}},
                    {{"id", "t2"}, {"ad", "Salon 2"}, {"sira", 1}, {"x", 10}, {"sekil", "yuvarlak"}},
                    {{"id", "t3"}, {"ad", "Salon 10"}, {"sira", 1}},
                    {{"id", "t4"}, {"ad", "Teras"}},
                    {{"id", "t5"}, {"ad", "Silinen"}, {"sira", 0}, {"deleted_at", "2026-03-01T09:00:00Z"}}});
    yaz("areas", {{{"id", "a1"}, {"ad", "Salon"}, {"sira", 1}, {"zemin", "ahsap"}},
                  {{"id", "a2"}, {"ad", "Bahçe"}, {"sira", 1}},
                  {{"id", "a3"}, {"ad", "Eski"}, {"deleted_at", "2026-03-01T09:00:00Z"}}});
    yaz("yazdirma_profilleri", {{{"id", "yp1"}, {"ad", "Mutfak"}},
                                {{"id", "yp2"}, {"ad", "Bar"}, {"aktif", 0}},
                                {{"id", "yp3"}, {"ad", "Eski"}, {"deleted_at", "2026-03-01T09:00:00Z"}}});
    yaz("salon_dekor", {{{"id", "d1"}, {"area_id", "a1"}, {"tur", "bitki"}, {"x", 1}},
                        {{"id", "d2"}, {"area_id", "a1"}, {"tur", "bar"}, {"rotasyon", 90}}});
    yaz("menu_categories", {{{"id", "c1"}, {"ad", "Tatlı"}, {"sira", 2}},
                            {{"id", "c2"}, {"ad", "İçecek"}, {"sira", 1}, {"servis_sira", 1}},
                            {{"id", "c3"}, {"ad", "Ana"}, {"sira", 1}}});
    yaz("products",
        {{{"id", "p1"}, {"ad", "Çay (ince belli)"}, {"aktif", 1}, {"fiyat", 2000}, {"kdv_orani", 10}, {"category_id", "c2"},
          {"servis_sirasi_devam", 1}, {"uretim_ad", "ÇAY"}},
         {{"id", "p2"}, {"ad", "Ayran (büyük)"}, {"aktif", 1}, {"tip", "urun"}, {"fiyat", 3000}, {"tukendi", 1},
          {"barkod", "869"}},
         {{"id", "p3"}, {"ad", "Ekstra peynir"}, {"aktif", 1}, {"tip", "modifier"}},
         {{"id", "p4"}, {"ad", "Eski ürün"}, {"aktif", 0}},
         {{"id", "p5"}, {"ad", "Silinen"}, {"aktif", 1}, {"deleted_at", "2026-03-01T09:00:00Z"}},
         {{"id", "p6"}, {"ad", "Menü"}, {"aktif", 1}, {"tip", "combo"}, {"vergi_profili_id", "vp1"},
          {"tek_basina_satilmaz", 1}, {"secim_min", 1}}});
    yaz("menuler", {{{"id", "m1"}, {"ad", "Ana menü"}, {"aktif", 1}, {"sira", 1}},
                    {{"id", "m2"}, {"ad", "Kahvaltı"}, {"aktif", 0}, {"sira", 0}, {"taslak_degisiklik", 0},
                     {"yayinlandi_at", "2026-03-01T08:00:00Z"}}});
    yaz("menu_ekranlar", {{{"id", "e1"}, {"menu_id", "m1"}, {"ad", "Ana"}, {"sira", 1}},
                          {{"id", "e2"}, {"menu_id", "m1"}, {"ad", "Alt"}, {"sira", 0}, {"coklu_secim", 1},
                           {"parent_ekran_id", "e1"}}});
    yaz("menu_butonlar", {{{"id", "b1"}, {"ekran_id", "e1"}, {"product_id", "p1"}, {"sira", 2}, {"renk", "#fff"}},
                          {{"id", "b2"}, {"ekran_id", "e1"}, {"tip", "alt_ekran"}, {"alt_ekran_id", "e2"},
                           {"sira", 1}, {"yonetici_only", 1}}});
    yaz("menu_yayin", {{{"id", "y1"}, {"menu_id", "m1"}, {"yayinlandi_at", "2026-03-01T08:30:00Z"},
                        {"icerik", {{"surum", 3}, {"ekranlar", json::array({"e1", "e2"})}}}}});
    yaz("modifier_gruplari", {{{"id", "g1"}, {"ad", "Boy"}, {"sira", 1}, {"min_secim", 1}, {"max_secim", 1}, {"aktif", 1}},
                              {{"id", "g2"}, {"ad", "Ekstra"}, {"sira", 0}, {"aktif", 0}}});
    yaz("modifier_secenekleri",
        {{{"id", "s1"}, {"grup_id", "g1"}, {"ad", "Büyük"}, {"fiyat_farki", 500}, {"varsayilan", 0}, {"sira", 2}},
         {{"id", "s2"}, {"grup_id", "g1"}, {"ad", "Küçük"}, {"fiyat_farki", 0}, {"varsayilan", 1}, {"sira", 1},
          {"product_id", "p3"}}});
    yaz("urun_modifier_gruplari", {{{"id", "u1"}, {"product_id", "p1"}, {"grup_id", "g1"}, {"sira", 2}},
                                   {{"id", "u2"}, {"product_id", "p1"}, {"grup_id", "g2"}, {"sira", 1}}});
    yaz("combo_bilesenleri", {{{"id", "cb1"}, {"combo_product_id", "p6"}, {"ad", "İçecek"}, {"sira", 1}, {"tip", "secim"}},
                              {{"id", "cb2"}, {"combo_product_id", "p6"}, {"ad", "Ana"}, {"sira", 1}, {"aktif", 1}}});
    yaz("combo_secenekleri", {{{"id", "cs1"}, {"bilesen_id", "cb1"}, {"product_id", "p1"}, {"sira", 2}},
                              {{"id", "cs2"}, {"bilesen_id", "cb1"}, {"product_id", "p2"}, {"sira", 1},
                               {"fiyat_farki", 250}, {"varsayilan", 1}}});
    yaz("fiyat_listesi_kalem", {{{"id", "f1"}, {"liste_id", "l1"}, {"product_id", "p1"}, {"fiyat", 2500}}});
    yaz("order_profilleri",
        {{{"id", "op1"}, {"ad", "Paket"}, {"tip", "self"}, {"oncelik", 5}, {"aktif", 1}},
         {{"id", "op2"}, {"ad", "Masa"}, {"oncelik", 10}, {"takeaway_modu", "acik"}, {"musteri_zorunlu", 1}},
         {{"id", "op3"}, {"ad", "Gel al"}, {"oncelik", 5}, {"hazirlik_suresi_dk", 15}}});
    yaz("order_profili_zaman", {{{"id", "z1"}, {"profil_id", "op1"}, {"gunler", 127}, {"baslangic_dk", 600},
                                 {"bitis_dk", 900}, {"dogrudan_satis", 0}, {"masa_siparisi", 1}, {"aktif", 1}}});
    yaz("uretim_talimatlari", {{{"id", "ut1"}, {"ad", "Az pişmiş"}, {"tip", "secim"}, {"sira", 1}, {"aktif", 1}},
                               {{"id", "ut2"}, {"ad", "Acısız"}, {"sira", 1}, {"diyez", 1}}});
    yaz("uretim_talimat_secenekleri", {{{"id", "us1"}, {"talimat_id", "ut1"}, {"ad", "Orta"}, {"sira", 1}}});
    yaz("urun_talimat_baglari", {{{"id", "ub1"}, {"product_id", "p1"}, {"talimat_id", "ut1"}}});
    yaz("tanimli_indirimler",
        {{{"id", "i1"}, {"ad", "Öğrenci"}, {"tip", "yuzde"}, {"deger", 10}, {"aktif", 1}, {"sira", 1}, {"qr_ile", 1}},
         {{"id", "i2"}, {"ad", "Eski"}, {"tip", "tutar"}, {"deger", 500}, {"aktif", 0}, {"sira", 0}}});
    yaz("indirim_muhasebe_gruplari", {{{"id", "im1"}, {"indirim_id", "i1"}, {"grup_id", "mg1"}},
                                      {{"id", "im2"}, {"indirim_id", "i2"}, {"grup_id", "mg2"}}});
    yaz("iptal_sebepleri",
        {{{"id", "r1"}, {"ad", "Müşteri vazgeçti"}, {"sira", 1}, {"aktif", 1}, {"created_at", "2026-03-01T07:00:00Z"}},
         {{"id", "r2"}, {"ad", "Bozuk"}, {"tur", "iade"}, {"sira", 1}, {"uretim_fisi_yazdir", 0}, {"stok_geri_ver", 1}}});
    yaz("hazir_notlar", {{{"id", "hn1"}, {"ad", "Laktoz"}, {"tip", "alerjen"}, {"sira", 2}},
                         {{"id", "hn2"}, {"ad", "Az buzlu"}, {"tip", "icecek"}, {"sira", 1}, {"aktif", 0},
                          {"fise_yaz", 0}}});
    yaz("tabvela_notlari",
        {{{"id", "tn1"}, {"tab_id", "tab1"}, {"kapsam", "tabvela"}, {"hazir_not_id", "hn1"},
          {"metin", "⚠️ Alerjen: Laktoz"}, {"tip", "alerjen"}, {"fise_yaz", 1}, {"created_at", "2026-03-01T10:06:00Z"}},
         {{"id", "tn2"}, {"tab_id", "tab1"}, {"kapsam", "koltuk"}, {"koltuk", 2}, {"metin", "Pencere"},
          {"created_at", "2026-03-01T10:05:00Z"}},
         {{"id", "tn3"}, {"tab_id", "tab1"}, {"metin", "Silinmiş"}, {"created_at", "2026-03-01T10:07:00Z"},
          {"deleted_at", "2026-03-01T10:08:00Z"}},
         {{"id", "tn4"}, {"tab_id", "tab2"}, {"metin", "Başka"}, {"created_at", "2026-03-01T10:04:00Z"}}});
    yaz("payment_methods", {{{"id", "pm1"}, {"ad", "Nakit"}, {"tip", "nakit"}, {"aktif", 1}, {"sira", 1}, {"sistem", 1}},
                            {{"id", "pm2"}, {"ad", "Kart"}, {"tip", "kart"}, {"aktif", 0}, {"sira", 2}}});
    yaz("musteriler", {{{"id", "mu1"}, {"ad", "Zeynep"}, {"soyad", "Kaya"}, {"tel", "555"}, {"not_", "VIP"}}});
    yaz("tabs",
        {{{"id", "tab1"}, {"table_id", "t1"}, {"durum", "acik"}, {"tip", "masa"}, {"acildi_at", "2026-03-01T10:00:00Z"},
          {"kisi_sayisi", 2}, {"musteri_id", "mu1"}, {"order_profili_id", "op1"}, {"acan_user", U},
          {"okc_odeme_plani", {{"adim", json::array({1, 2})}}}},
         {{"id", "tab2"}, {"table_id", "t2"}, {"durum", "acik"}, {"acildi_at", "2026-03-01T11:00:00Z"},
          {"musteri_ad", "Ali"}, {"iskonto_tip", "yuzde"}, {"iskonto_deger", 10}},
         {{"id", "tab4"}, {"durum", "acik"}, {"tip", "paket"}, {"acildi_at", "2026-03-01T12:00:00Z"},
          {"musteri_tel", "0500"}}});
    // A closed bill and its two refunds, as the backend holds them.
    yazSunucuda("tabs", {{{"id", "tab3"}, {"table_id", "t3"}, {"durum", "kapali"}, {"acildi_at", "2026-03-01T09:00:00Z"},
                          {"kapandi_at", "2026-03-01T09:30:00Z"}},
                         {{"id", "rt1"}, {"durum", "kapali"}, {"iade_of", "tab3"}, {"kapandi_at", "2026-03-01T13:00:00Z"},
                          {"iade_sebep_id", "r2"}},
                         {{"id", "rt2"}, {"durum", "kapali"}, {"iade_of", "tab3"}, {"kapandi_at", "2026-03-01T12:30:00Z"}}});
    auto kalem = [](const char* id, const char* tab, const char* urun, const char* zaman, json ek) {
      json k = {{"id", id},         {"tab_id", tab},     {"product_id", urun}, {"urun_ad", urun},
                {"created_at", zaman}, {"miktar", 1},   {"birim_fiyat", 2000}, {"durum", "teslim"},
                {"ikram", 0},       {"servis_sira", 0},  {"iskonto_kurus", 0}, {"kdv_orani", 10}};
      if (ek.is_object()) k.update(ek);
      return k;
    };
    yaz("order_items",
        {kalem("k1", "tab1", "p1", "2026-03-01T10:01:00Z",
               {{"miktar", 2}, {"durum", "yeni"}, {"gonderildi_at", "2026-03-01T10:01:30Z"}, {"servis_sira", 1}}),
         kalem("k2", "tab1", "p2", "2026-03-01T10:02:00Z", {{"durum", "iptal"}}),
         kalem("k3", "tab1", "p1", "2026-03-01T10:03:00Z",
               {{"durum", "hazir"}, {"ikram", 1}, {"servis_sira", 2}, {"gonderildi_at", "2026-03-01T10:03:10Z"},
                {"secimler", json::array({{{"grup", "Boy"}, {"secenek", "Büyük"}, {"fiyat", 500}}})},
                {"koltuk", 2}, {"iskonto_kurus", 150}}),
         kalem("k4", "tab1", "p2", "2026-03-01T10:04:00Z", {{"deleted_at", "2026-03-01T10:05:00Z"}})});
    yazSunucuda("order_items",
        {kalem("k5", "tab3", "p2", "2026-03-01T09:05:00Z", {{"miktar", 3}}),
         kalem("k6", "tab3", "p1", "2026-03-01T09:06:00Z", {}),
         kalem("ri1", "rt1", "p2", "2026-03-01T13:00:00Z", {{"miktar", -1}, {"iade_of", "k5"}}),
         kalem("ri2", "rt2", "p2", "2026-03-01T12:30:00Z", {{"miktar", -2}, {"iade_of", "k5"}}),
         kalem("ri3", "rt2", "p1", "2026-03-01T12:30:01Z", {{"miktar", -1}, {"iade_of", "k6"}})});
    yaz("payments",
        {{{"id", "o1"}, {"tab_id", "tab1"}, {"tutar", 1000}, {"yontem", "nakit"}, {"created_at", "2026-03-01T10:05:00Z"}},
         {{"id", "o2"}, {"tab_id", "tab1"}, {"tutar", 500}, {"yontem", "kart"}, {"created_at", "2026-03-01T10:04:00Z"},
          {"kalem_kapsam", "k1"}}});
    yazSunucuda("payments",
        {{{"id", "o3"}, {"tab_id", "rt1"}, {"tutar", -3000}, {"created_at", "2026-03-01T13:00:00Z"}},
         {{"id", "o4"}, {"tab_id", "rt2"}, {"tutar", -4000}, {"created_at", "2026-03-01T12:30:00Z"}},
         {{"id", "o5"}, {"tab_id", "rt2"}, {"tutar", -2000}, {"created_at", "2026-03-01T12:31:00Z"}}});
    yaz("fiscal_receipts",
        {{{"id", "fr1"}, {"tab_id", "tab1"}, {"mali_durum", "manuel"}, {"okc_fis_no", "A12"}, {"tutar", 1500},
          {"created_at", "2026-03-01T10:07:00Z"}},
         {{"id", "fr2"}, {"tab_id", "tab1"}, {"okc_fis_no", "A11"}, {"created_at", "2026-03-01T10:06:00Z"}},
         {{"id", "fr3"}, {"tab_id", "tab1"}, {"mali_durum", "iptal"}, {"okc_fis_no", "A10"}, {"tutar", 1500},
          {"created_at", "2026-03-01T10:05:00Z"}}});
    yaz("bahsis", {{{"id", "bh1"}, {"tab_id", "tab1"}, {"tutar", 300}, {"yontem", "nakit"}, {"garson_user", U},
                    {"created_at", "2026-03-01T10:06:00Z"}}});
    yaz("satis_donemleri", {{{"id", "sd0"}, {"sira_no", 1}, {"acildi_at", "2026-02-28T08:00:00Z"},
                             {"kapandi_at", "2026-02-28T23:00:00Z"}},
                            {{"id", "sd1"}, {"sira_no", 2}, {"acildi_at", "2026-03-01T08:00:00Z"}, {"acan_user", U}}});
    yaz("gider_gruplari", {{{"id", "gg1"}, {"ad", "Sabit giderler"}, {"sistem_kod", "kira"}}});
    yaz("gider_tipleri", {{{"id", "gt1"}, {"ad", "Kira"}, {"grup_id", "gg1"}}});
    yaz("giderler",
        {{{"id", "gd1"}, {"tutar", 500000}, {"odeme_tipi", "nakit"}, {"gider_at", "2026-03-01T09:00:00Z"},
          {"created_at", "2026-03-01T09:01:00Z"}, {"gider_tipi_id", "gt1"}, {"giren_user", U}},
         {{"id", "gd2"}, {"tutar", 1500}, {"gider_at", "2026-03-01T15:00:00Z"}, {"kategori", "diger"},
          {"tip_ad", "Çöp poşeti"}, {"aciklama", "market"}},
         {{"id", "gd3"}, {"tutar", 99}, {"gider_at", "2026-03-02T00:00:00Z"}}});
    // Event times are the server's own or a manager's correction: written as the backend writes them.
    yazSunucuda("personel_mesai", {{{"id", "pe1"}, {"user_id", U}, {"tip", "giris"}, {"at", "2026-03-01T08:00:00Z"}},
                                   {{"id", "pe2"}, {"user_id", U}, {"tip", "cikis"}, {"at", "2026-03-01T07:00:00Z"}}});
    yaz("pos_yapilandirmalari", {{{"id", "py2"}, {"ad", "Bar"}, {"servis_akisi", "aninda"}, {"giris_ekrani", "masalar"},
                                  {"urun_sutun", 4}, {"kapali_profiller", "[\"op2\"]"}}});
    yaz("cihazlar", {{{"id", "cz1"}, {"okc_kullan", 0}, {"okc_cihaz_id", "okc1"}, {"tip", "pos"},
                      {"yapilandirma_id", "py2"}, {"kasa_cekmecesi_id", "kc2"}},
                     {{"id", "cz2"}, {"tip", "pos"}, {"kasa_cekmecesi_id", "kc2"}},
                     {{"id", "cz3"}, {"tip", "kds"}, {"kasa_cekmecesi_id", "kc1"}},
                     {{"id", "cz4"}, {"tip", "pos"}, {"kasa_cekmecesi_id", "kc3"}}});
    guncelle("tabs", "tab1", {{"yapilandirma_id", "py2"}});
    yaz("vergi_profilleri", {{{"id", "vp1"}, {"oran", 10}}, {{"id", "vp2"}, {"oran", 20}}});
    yaz("vergi_oranlari", {{{"id", "vo1"}, {"oran", 1}},
                           {{"id", "vo2"}, {"oran", 8}, {"deleted_at", "2026-01-01T00:00:00Z"}}});
    yaz("vergi_kurallari", {{{"id", "vk1"}, {"profil_id", "vp1"}, {"sira", 2}, {"oran_id", "vo1"},
                             {"baslangic", "2026-01-01"}},
                            {{"id", "vk2"}, {"profil_id", "vp1"}, {"sira", 1}, {"oran_id", "vo2"}}});
    yaz("muhasebe_gruplari", {{{"id", "mg1"}, {"vergi_profili_id", "vp2"}}});
    yaz("fiyat_listeleri", {{{"id", "fl1"}, {"ad", "Paket"}}, {{"id", "fl2"}, {"ad", "Akşam"}, {"aktif", 0}}});
    yaz("urun_recete", {{{"id", "ur1"}, {"product_id", "p1"}, {"malzeme_product_id", "p2"}, {"miktar", 0.25}, {"sira", 2}},
                        {{"id", "ur2"}, {"product_id", "p1"}, {"malzeme_product_id", "p2"}, {"miktar", 1}, {"sira", 1}}});
    yaz("istatistik_kategorileri", {{{"id", "ik1"}, {"ad", "Sezon"}, {"sira", 1}}});
    yaz("istatistik_degerleri", {{{"id", "id1"}, {"kategori_id", "ik1"}, {"ad", "Yaz"}, {"sira", 1}}});
    yaz("urun_istatistik", {{{"id", "ui1"}, {"product_id", "p1"}, {"kategori_id", "ik1"}, {"deger_id", "id1"}}});
    yaz("muhasebe_grup_istatistik", {{{"id", "gi1"}, {"grup_id", "mg1"}, {"kategori_id", "ik1"}, {"deger_id", "id1"}}});
    yaz("urun_merkez", {{{"id", "um1"}, {"product_id", "p1"}, {"merkez_id", "me1"}, {"ikincil", 0}}});
    yaz("muhasebe_grup_merkez", {{{"id", "gm1"}, {"grup_id", "mg1"}, {"merkez_id", "me2"}, {"ikincil", 1}}});
    yaz("uretim_merkezleri", {{{"id", "me1"}, {"ad", "Mutfak"}, {"sira", 1}, {"tum_kalemler", 1}},
                              {{"id", "me2"}, {"ad", "Bar"}, {"sira", 1}, {"yazi_boyu", "buyuk"},
                               {"kapali_siparis_profilleri", "[\"op1\"]"}}});
    yaz("uretim_merkezi_kural", {{{"id", "mk1"}, {"merkez_id", "me2"}, {"kapsam", "kategori"}, {"hedef_id", "c2"}}});
    yaz("fis_sablon_satirlari", {{{"id", "fs1"}, {"tur", "metin"}, {"kip", "normal"}, {"bolge", "baslik"}, {"sira", 2},
                                   {"metin", "@ISLETME@"}, {"kalin", 1}},
                                  {{"id", "fs2"}, {"tur", "metin"}, {"kip", "normal"}, {"bolge", "baslik"}, {"sira", 1},
                                   {"metin", "Hoş geldiniz"}},
                                  {{"id", "fs3"}, {"tur", "logo"}, {"kip", "normal"}, {"bolge", "baslik"}, {"sira", 0}}});
    yazSunucuda("platform_baglantilari", {{{"id", "bg1"}, {"ad", "Yemek Sepeti"}, {"platform", "ys"}, {"hazirlik_suresi_dk", 20},
                                   {"siparis_alimi_acik", 1}},
                                  {{"id", "bg2"}, {"ad", "Getir"}, {"platform", "getir"}}});
    // Orders and command states are the backend's own rows.
    yazSunucuda("platform_siparisleri", {{{"id", "ps1"}, {"baglanti_id", "bg1"}, {"tab_id", "tab4"}, {"platform", "ys"},
                                  {"platform_toplam_kurus", 12000}, {"kalemler", json::array({{{"sira", 1}}})},
                                  {"kabul_at", "2026-03-01T12:00:05Z"}},
                                 {{"id", "ps2"}, {"baglanti_id", "bg1"}, {"tab_id", "tab3"}, {"platform", "ys"}}});
    yazSunucuda("platform_komutlari", {{{"id", "pk1"}, {"baglanti_id", "bg1"}, {"platform_siparis_id", "ps1"}, {"tur", "kabul"},
                                {"durum", "tamam"}, {"created_at", "2026-03-01T12:00:01Z"}},
                               {{"id", "pk2"}, {"baglanti_id", "bg1"}, {"platform_siparis_id", "ps1"}, {"tur", "hazir"},
                                {"durum", "hata"}, {"son_hata", "zaman aşımı"}, {"created_at", "2026-03-01T12:10:00Z"}},
                               {{"id", "pk3"}, {"baglanti_id", "bg1"}, {"tur", "magaza_kapat"}, {"durum", "bekliyor"},
                                {"created_at", "2026-03-01T11:00:00Z"}},
                               {{"id", "pk4"}, {"baglanti_id", "bg1"}, {"tur", "magaza_ac"}, {"durum", "tamam"},
                                {"created_at", "2026-03-01T08:00:00Z"}}});
    yaz("kasa_cekmeceleri", {{{"id", "kc1"}, {"ad", "Ana kasa"}, {"varsayilan", 1}, {"sayim", "zorunlu"}},
                             {{"id", "kc2"}, {"ad", "Bar kasası"}, {"acilis_tutari", 50000}},
                             {{"id", "kc3"}, {"ad", "Arka"}, {"deleted_at", "2026-01-01T00:00:00Z"}}});
    // Staff of other roles come from the staff functions; here straight into the table.
    for (const auto& [id, rol, ad] : std::vector<std::tuple<std::string, std::optional<std::string>, std::string>>{
             {"u-mutfak", "mutfak", "Aşçı"}, {"u-rolsuz", std::nullopt, "Rolsüz"}, {"u-garson", "garson", "Burak"}})
      s_.t().yonetici().calistir(
          "INSERT INTO business_members (business_id, user_id, rol, ad, aktif) VALUES ($1, $2, $3, $4, 1)",
          {isletme_, id, rol, ad});
    guncelle("businesses", isletme_, {{"kds_kullan", 0}, {"ruhsat_turu", "restoran"}});
    yereleKopyala();
  }
};

struct Durum {
  const char* ad;
  std::function<SatirSozu(const std::string&)> ikiz;
  std::function<Sorgu(const std::string&)> yerel;
  std::vector<std::string> zamanlar = {};  // handed over in the local text form
  bool sirasiz = false;                    // the local read has no order: compared by id
  bool altKume = false;                    // the twin carries only some of the local columns
};

TEST_F(IkizEsitligi, ATwinAndItsLocalReadGiveTheSameRows) {
  const std::string U = kullanici_;
  std::vector<Durum> DURUMLAR = {
      {"useKdsKullan", kdsKullanGetir, kdsKullanSorgusu},
      // The profile rows behind the configuration hooks (compared by column name).
      {"cihazYapSatiri", [](auto& i) { return cihazYapSatiriGetir(i, "cz1"); },
       [](auto& i) { return Sorgu{std::string("SELECT b.*") + YAP_FROM, {i, std::string("cz1")}}; }, {}, false, true},
      {"cihazYapSatiri varsayılan", [](auto& i) { return cihazYapSatiriGetir(i, "baska"); },
       [](auto& i) { return Sorgu{std::string("SELECT b.*") + YAP_FROM, {i, std::string("baska")}}; }, {}, false,
       true},
      {"servisAkisiSatiri", [](auto& i) { return servisAkisiSatiriGetir(i, "baska", "tab1"); },
       [](auto& i) {
         return Sorgu{std::string("SELECT b.* FROM tabs tb") + TAB_YAP_JOIN + " WHERE tb.business_id = ? AND tb.id = ?",
                      {i, std::string("tab1")}};
       },
       {}, false, true},
  };
  static std::deque<std::string> adlar;
  // Every declared read, with its switches off and on, or bound to the
  // fixture's discount and to none: the twin comes from the same declaration
  // as the local statement, and this walks the list.
  for (const auto* t : katalog::okumalar()) {
    bool bagli = false;
    for (const auto& k : t->kosullar) bagli = bagli || k.arguman >= 0;
    const std::vector<std::pair<const char*, Deger>> argumanlar =
        bagli ? std::vector<std::pair<const char*, Deger>>{{"", std::string("i1")}, {" kimliksiz", Deger()}}
              : std::vector<std::pair<const char*, Deger>>{{"", int64_t{0}}, {"", int64_t{1}}};
    for (const auto& ikili : argumanlar) {
      const Deger a = ikili.second;
      adlar.push_back(std::string(t->ad) + ikili.first);
      DURUMLAR.push_back({adlar.back().c_str(), [t, a](auto& i) { return tanim::sunucudanOku(*t, i, {a}); },
                          [t, a](auto& i) { return tanim::yerelSorgusu(*t, i, {a}); }, {},
                          std::string_view(t->okuma.sira).empty()});
    }
  }
  // The centres' and the receipt template's reads.
  for (const auto* t : {&mutfak::URETIM_MERKEZLERI, &mutfak::MERKEZ_KURALLARI, &mutfak::FIS_SABLON_SATIRLARI,
                        &mutfak::ISLETME_KUNYESI})
    DURUMLAR.push_back({t->ad, [t](auto& i) { return tanim::sunucudanOku(*t, i); },
                        [t](auto& i) { return tanim::yerelSorgusu(*t, i); }, {}, std::string_view(t->okuma.sira).empty()});
  for (const auto* t : salon::okumalar())
    DURUMLAR.push_back({t->ad, [t](auto& i) { return tanim::sunucudanOku(*t, i); },
                        [t](auto& i) { return tanim::yerelSorgusu(*t, i); }, {}, std::string_view(t->okuma.sira).empty()});
  // The bill domain's reads, bound to the fixture's table or bill; a read
  // that takes an id and has none here fails.
  const std::map<std::string, std::string> KIMLIKLER = {
      {"useOpenTabForTable", "t1"}, {"useTab", "tab1"},   {"useTabItems", "tab1"},
      {"useTabvelaNotlari", "tab1"}, {"useCihazOkc", "cz1"}, {"useMesaideMi", U}};
  for (const auto* t : adisyon::okumalar()) {
    std::vector<Deger> a;
    bool bagli = false;
    for (const auto& k : t->kosullar) bagli = bagli || k.arguman >= 0;
    if (bagli) {
      const auto i = KIMLIKLER.find(t->ad);
      ASSERT_NE(i, KIMLIKLER.end()) << t->ad << ": the fixture has no id for it";
      a.push_back(i->second);
    }
    std::vector<std::string> zamanlar;
    for (const auto& k : kolonlar(t->okuma.kolonlar))
      if (k.zaman) zamanlar.push_back(k.ad);
    DURUMLAR.push_back({t->ad, [t, a](auto& i) { return tanim::sunucudanOku(*t, i, a); },
                        [t, a](auto& i) { return tanim::yerelSorgusu(*t, i, a); }, zamanlar,
                        std::string_view(t->okuma.sira).empty(), *t->yalnizYerel != '\0'});
  }
  // The payments domain's reads: a bill's by the fixture's bill, the
  // device's by the fixture's device, the methods with their switch off and
  // on.
  for (const auto* t : odeme::okumalar()) {
    bool bagli = false;
    for (const auto& k : t->kosullar) bagli = bagli || k.arguman >= 0;
    const auto kimlik = KIMLIKLER.find(t->ad);
    const std::vector<std::vector<Deger>> argumanlar =
        bagli ? std::vector<std::vector<Deger>>{{kimlik == KIMLIKLER.end() ? std::string("tab1") : kimlik->second}}
              : std::vector<std::vector<Deger>>{{int64_t{0}}, {int64_t{1}}};
    for (const auto& a : argumanlar)
      DURUMLAR.push_back({t->ad, [t, a](auto& i) { return tanim::sunucudanOku(*t, i, a); },
                          [t, a](auto& i) { return tanim::yerelSorgusu(*t, i, a); }, {},
                          std::string_view(t->okuma.sira).empty()});
  }
  // The period's, the configuration's and the staff's reads; one bound to an
  // id takes the fixture's (the clock events: the fixture's user).
  for (const auto* liste : {&donem::okumalar(), &yapilandirma::okumalar(), &personel::okumalar()})
    for (const auto* t : *liste) {
      std::vector<Deger> a;
      for (const auto& k : t->kosullar)
        if (k.arguman >= 0) {
          const auto i = KIMLIKLER.find(t->ad);
          ASSERT_NE(i, KIMLIKLER.end()) << t->ad << ": the fixture has no id for it";
          a.push_back(i->second);
        }
      DURUMLAR.push_back({t->ad, [t, a](auto& i) { return tanim::sunucudanOku(*t, i, a); },
                          [t, a](auto& i) { return tanim::yerelSorgusu(*t, i, a); }, {},
                          std::string_view(t->okuma.sira).empty()});
    }
  // Every hand-written pair: its procedure against its local statement,
  // bound to the fixture's bills and devices; a read that takes arguments
  // and has none here fails. A case named "… silinmiş" has no rows.
  struct Baglam {
    const char* ne;
    std::vector<Deger> argumanlar;
  };
  const std::map<std::string, std::vector<Baglam>> ARGUMANLAR = {
      {"useTabMusteri", {{"", {std::string("tab1")}}, {"serbest", {std::string("tab2")}}}},
      {"useIadeler", {{"", {std::string("tab3")}}}},
      {"useIadeEdilenAdetler", {{"", {std::string("tab3")}}}},
      {"useCihazKasaCekmecesi", {{"", {std::string("cz1")}}, {"silinmiş", {std::string("cz4")}}}},
      // The day in the local text form and in the ISO form a screen may hand over.
      {"useExpenses",
       {{"", {std::string("2026-03-01 00:00:00"), std::string("2026-03-02 00:00:00")}},
        {"ISO", {std::string("2026-03-01T00:00:00Z"), std::string("2026-03-02T00:00:00.000Z")}}}},
      {"useTopProductIds", {{"", {int64_t{12}}}, {"biri", {int64_t{1}}}}},
  };
  for (const auto* liste :
       {&adisyon::elOkumalari(), &kasa::elOkumalari(), &platform::elOkumalari(), &katalog::elOkumalari()})
    for (const auto* t : *liste) {
      std::vector<Baglam> baglamlar{{"", {}}};
      if (!t->parametreler.empty()) {
        const auto a = ARGUMANLAR.find(t->ad);
        ASSERT_NE(a, ARGUMANLAR.end()) << t->ad << ": the fixture has no arguments for it";
        baglamlar = a->second;
      }
      std::vector<std::string> zamanlar;
      for (const auto& k : kolonlar(t->kolonlar))
        if (k.zaman) zamanlar.push_back(k.ad);
      for (const auto& b : baglamlar) {
        const auto a = b.argumanlar;
        adlar.push_back(std::string(t->ad) + (*b.ne ? " " : "") + b.ne);
        DURUMLAR.push_back({adlar.back().c_str(), [t, a](auto& i) { return tanim::sunucudanOku(*t, i, a); },
                            [t, a](auto& i) { return tanim::yerelSorgusu(*t, i, a); }, zamanlar,
                            !kendiSirasiVar(tanim::yerelSorgusu(*t, isletme_, a).sql)});
      }
    }
  for (const auto& d : DURUMLAR) {
    SCOPED_TRACE(d.ad);
    Satirlar ikiz = bitmis(d.ikiz(isletme_));
    const Sorgu s = d.yerel(isletme_);
    Satirlar yerel = db_->getAll(s.sql, s.parametreler);
    if (d.altKume && !ikiz.empty()) yerel = izdusum(yerel, ikiz.front().kolonlar());
    if (d.sirasiz) {
      const std::string k = yerel.empty() ? "id" : yerel.front().kolonlar().front();
      yerelSirala(ikiz, {{k}});
      yerelSirala(yerel, {{k}});
    }
    EXPECT_FALSE(yerel.empty() && std::string(d.ad).find("kimliksiz") == std::string::npos &&
                 std::string(d.ad).find("silinmiş") == std::string::npos)
        << "the fixture must give the local read rows";
    EXPECT_EQ(metinler(ikiz, d.zamanlar), metinler(yerel, d.zamanlar));
    // Without a business nothing matches, and nothing is asked.
    const size_t once = s_.ag().gidenler.size();
    const Sorgu bos = d.yerel("");
    EXPECT_EQ(metinler(bitmis(d.ikiz("")), {}), metinler(db_->getAll(bos.sql, bos.parametreler), {}));
    EXPECT_EQ(s_.ag().gidenler.size(), once);
  }
  EXPECT_EQ(bitmis(tanim::sunucudanOku(katalog::VERGI_KURAL_ORANLARI, isletme_)).size(), 1u)
      << "the rule of a deleted rate is dropped";
}

}  // namespace
}  // namespace tabvela::data::ikiz
