#include "app/data/musteri/cari.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/data/cevrimici/sunucu_satirlari.h"
#include "app/data/hub/hata.h"
#include "app/data/odeme/musteriler.h"

namespace tabvela::data::musteri {
namespace {

using json = nlohmann::json;

TEST(CariToplamlari, TopUpsStandApartAndRefundsCountNowhere) {
  // A collection of 1,000, its void, a top-up of 500 and a refund of 300.
  const auto t = tahsilatToplamlari({{"tahsilat", 1000}, {"kapora", 500}, {"iade", -300}, {"tahsilat", -1000}});
  EXPECT_EQ(t, (TahsilatToplamlari{0, 2, 500}));
  // An entry without a purpose is a collection.
  EXPECT_EQ(tahsilatToplamlari({{"", 700}}), (TahsilatToplamlari{700, 1, 0}));
}

TEST(BakiyeIadesi, FailuresAreWordedForTheForm) {
  struct D { const char* hata; const char* metin; };
  const D durumlar[] = {
      {"TypeError: Failed to fetch", "İnternet bağlantısı yok. Bakiye iadesi yalnız çevrimiçi yapılır."},
      {"NetworkError when attempting to fetch resource.", "İnternet bağlantısı yok. Bakiye iadesi yalnız çevrimiçi yapılır."},
      {"FETCH FAILED", "İnternet bağlantısı yok. Bakiye iadesi yalnız çevrimiçi yapılır."},
      {"İade tutarı kalan bakiyeyi aşıyor.", "İade tutarı müşterinin kalan bakiyesinden fazla."},
      {"Bakiye iadesi için \"Tahsilat & transfer\" yetkisi yok.", "Bu işlem için \"Tahsilat & transfer\" yetkisi gerekir."},
      {"İade kaydı dönmedi", "İade kaydı dönmedi"},
      {"Müşteri bulunamadı.", "Müşteri bulunamadı."},
  };
  for (const auto& d : durumlar) EXPECT_EQ(iadeHataMetni(std::string(d.hata)), d.metin) << d.hata;
  // A request that got no answer at all is the network's.
  const auto ag = std::make_exception_ptr(hub::SunucuHatasi(sunucu::BackendHatasi{}));
  EXPECT_EQ(iadeHataMetni(ag), "İnternet bağlantısı yok. Bakiye iadesi yalnız çevrimiçi yapılır.");
  // The backend's own text is rewritten, not its general wording of 42501.
  sunucu::BackendHatasi yetki;
  yetki.code = "42501";
  yetki.message = "Bakiye iadesi için \"Tahsilat & transfer\" yetkisi yok.";
  yetki.durum = 403;
  EXPECT_EQ(iadeHataMetni(std::make_exception_ptr(hub::SunucuHatasi(yetki))),
            "Bu işlem için \"Tahsilat & transfer\" yetkisi gerekir.");
}

TEST(BakiyeIadesi, TheAnswersFirstRowIsTheRefund) {
  const auto s = iadeSonucuOku(json::parse(
      R"([{"id":"r1","makbuz_no":7,"tutar":1000,"kalan":2500,"created_at":"2026-01-02T10:00:00Z"}])"));
  EXPECT_EQ(s, (IadeSonucu{"r1", 7, 1000, 2500, "2026-01-02T10:00:00Z"}));
  for (const char* bos : {"[]", "null", "[{}]", "{}"}) {
    try {
      iadeSonucuOku(json::parse(bos));
      ADD_FAILURE() << bos;
    } catch (const std::exception& e) {
      EXPECT_STREQ(e.what(), "İade kaydı dönmedi") << bos;
    }
  }
}

TEST(CariHareketleri, NewestFirstAndBillItemsPerProduct) {
  const auto h = hareketlerOku(cevrimici::cevapSatirlari(json::parse(R"([
    {"tarih":"2026-01-01T09:00:00Z","tutar":5000,"kaynak":"veresiye","tab_id":"t1"},
    {"tarih":"2026-01-03T09:00:00Z","tutar":-2000,"kaynak":"tahsilat","yontem":"kart"},
    {"tarih":"2026-01-02T09:00:00Z","tutar":"x","kaynak":"bakiye"},
    {"tarih":"2026-01-02T09:00:00Z","tutar":700,"kaynak":"bakiye","tab_id":"t2"}])"), HAREKET_KOLONLARI));
  ASSERT_EQ(h.size(), 3u) << "a row without a numeric amount is dropped";
  const auto son = sonHareketler(h, 2);
  ASSERT_EQ(son.size(), 2u);
  EXPECT_EQ(son[0].kaynak, "tahsilat");
  EXPECT_EQ(son[1].tabId, std::optional<std::string>("t2"));

  const auto k = kalemlerOku(cevrimici::cevapSatirlari(json::parse(R"([
    {"tab_id":"t1","urun_ad":"Çay","miktar":2,"tutar":1000},
    {"tab_id":"t1","urun_ad":"Tost","miktar":1,"tutar":3000},
    {"tab_id":"t1","urun_ad":"Çay","miktar":1.5,"tutar":750},
    {"tab_id":"t2","urun_ad":"Su","miktar":1,"tutar":500}])"), KALEM_KOLONLARI));
  const auto m = fisKalemMetinleri(k);
  EXPECT_EQ(m.at("t1"), "3,5 × Çay · 1 × Tost");
  EXPECT_EQ(m.at("t2"), "1 × Su");
}

TEST(MusteriKaydi, FullNameAndCleanedFields) {
  odeme::Musteri m{"m1", "  Ayşe ", std::string(" "), std::string(" 0532 "), std::string("")};
  m.eposta = std::string(" a@b.co ");
  EXPECT_EQ(odeme::musteriTamAd(m), "Ayşe");
  const auto t = odeme::musteriTemizle(m);
  EXPECT_EQ(t.ad, "Ayşe");
  EXPECT_EQ(t.soyad, std::nullopt);
  EXPECT_EQ(t.tel, std::optional<std::string>("0532"));
  EXPECT_EQ(t.uyeNo, std::nullopt);
  EXPECT_EQ(t.eposta, std::optional<std::string>("a@b.co"));
  m.soyad = "Işık";
  EXPECT_EQ(odeme::musteriTamAd(m), "Ayşe Işık");
  m.ad = "";
  EXPECT_EQ(odeme::musteriTamAd(m), "Işık");
}

}  // namespace
}  // namespace tabvela::data::musteri
