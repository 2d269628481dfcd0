// Test fixture of the twins: a real backend with a signed-up owner and its
// business, rows written over REST as that member, and a local database that
// receives them the way the sync stream delivers them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/base/saat.h"
#include "app/data/sunucu/test_sunucu.h"
#include "app/data/yerel/kuyruk.h"
#include "app/data/yerel/veritabani.h"
#include "app/data/yerel/yerel_db.h"
#include "app/host/test_host.h"
#include "app/ui/eleman.h"

namespace tabvela::data::ikiz {

using sunucu::bitmis;

class IkizTabani : public ::testing::Test {
 protected:
  using json = nlohmann::json;

  void SetUp() override {
    if (!s_.hazir()) GTEST_SKIP() << "TABVELA_TEST_DATABASE_URL ayarlı değil";
    h_ = std::make_unique<host::TestHost>(kok());
    const base::ZamanMs bas = base::simdi();
    base::saatKaynagiAyarla([this, bas] { return bas + static_cast<base::ZamanMs>(h_->simdi()); });
    cihazKimligiAyarla("cz1");
    const auto& k = bitmis(sunucu::backend().kaydol("ikiz@ornek.co", "gizli-parola",
                                                    R"({"isletme_adi":"Çınar Kafe","isim":"Ayşe Yılmaz"})"));
    ASSERT_TRUE(k.oturum) << (k.hata ? k.hata->message : "");
    kullanici_ = k.oturum->kullanici.id;
    const auto& b = bitmis(sunucu::backend().tablo("businesses").sec("id").calistir());
    ASSERT_FALSE(b.hata);
    isletme_ = json::parse(b.veri).at(0).at("id").get<std::string>();
  }
  void TearDown() override { base::saatKaynagiAyarla({}); }
  // What the page renders (a probe of hooks in the hook tests).
  virtual ui::Node kok() { return ui::p("test"); }

  // Rows of the business inserted as the signed-in member.
  void yaz(const std::string& tablo, std::vector<json> satirlar) {
    json d = json::array();
    for (auto& s : satirlar) {
      s["business_id"] = isletme_;
      d.push_back(s);
    }
    const auto& c = bitmis(sunucu::backend().tablo(tablo).ekle(d.dump()).calistir());
    ASSERT_FALSE(c.hata) << tablo << ": " << c.hata->message;
    tablolar_.insert(tablo);
  }
  // Rows that only the backend's own procedures write (a refund, the lines
  // and payments of a bill already closed), inserted as the database owner.
  void yazSunucuda(const std::string& tablo, std::vector<json> satirlar) {
    json d = json::array();
    for (auto& s : satirlar) {
      s["business_id"] = isletme_;
      d.push_back(s);
    }
    s_.t().yonetici().calistir("INSERT INTO " + tablo + " SELECT * FROM jsonb_populate_recordset(NULL::" + tablo +
                                   ", $1::jsonb)",
                               {d.dump()});
    tablolar_.insert(tablo);
  }
  void guncelle(const std::string& tablo, const std::string& id, json degerler) {
    const auto& c = bitmis(sunucu::backend().tablo(tablo).guncelle(degerler.dump()).esit("id", id).calistir());
    ASSERT_FALSE(c.hata) << tablo << ": " << c.hata->message;
    tablolar_.insert(tablo);
  }
  std::string sql(const std::string& q, std::vector<std::optional<std::string>> p = {}) {
    return s_.t().yonetici().calistir(q, p).metin(0, 0);
  }
  // The backend's answer to the next write into `tablo` is lost on the way
  // back, after the backend took it; later writes are answered.
  void ilkCevabiKaybet(const std::string& tablo) {
    auto kalan = std::make_shared<int>(1);
    const std::string yol = "/rest/v1/" + tablo;
    s_.ag().cevabiKaybet = [kalan, yol](const sunucu::HttpCagrisi& c) {
      if (*kalan == 0 || c.yontem != "POST" || c.url.find(yol) == std::string::npos) return false;
      --*kalan;
      return true;
    };
  }
  // The rows of `tablo` with `id` on the backend.
  std::string kacSatir(const std::string& tablo, const std::string& id) {
    return sql("SELECT count(*) FROM " + tablo + " WHERE id = $1", {id});
  }
  // Every row of the written tables (and the business's own), read back from
  // the backend and applied as the sync stream applies a batch.
  void yereleKopyala() {
    std::vector<IndirilenSatir> satirlar;
    auto tablo = [&](const std::string& t, const char* kapsam) {
      const auto& c = bitmis(sunucu::backend().tablo(t).esit(kapsam, isletme_).calistir());
      ASSERT_FALSE(c.hata) << t << ": " << c.hata->message;
      for (const auto& s : json::parse(c.veri)) satirlar.push_back({t, s.at("id").get<std::string>(), s.dump()});
    };
    tablo("businesses", "id");
    tablo("business_members", "business_id");
    tablo("pos_yapilandirmalari", "business_id");
    for (const auto& t : tablolar_)
      if (t != "businesses" && t != "business_members" && t != "pos_yapilandirmalari") tablo(t, "business_id");
    indirilenleriUygula(*db_, satirlar);
  }

  sunucu::TestSunucusu s_;
  std::unique_ptr<host::TestHost> h_;
  std::unique_ptr<Veritabani> db_ = Veritabani::ac(":memory:");
  std::string kullanici_, isletme_;
  std::set<std::string> tablolar_;
};

}  // namespace tabvela::data::ikiz
