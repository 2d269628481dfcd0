// Test fixture of the online writes: the twins' backend (ikiz_test_tabani.h)
// with two customers and the open bill 'tab1', read back over REST as the
// audit rows and the bill's columns.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/data/deneme/ikiz_test_tabani.h"

namespace tabvela::data::adisyon {

class IkizYazma : public ikiz::IkizTabani {
 protected:
  void SetUp() override {
    ikiz::IkizTabani::SetUp();
    if (IsSkipped()) return;
    yaz("musteriler", {{{"id", "mu1"}, {"ad", "Zeynep"}}, {{"id", "mu2"}, {"ad", "Can"}}});
    yaz("tabs", {{{"id", "tab1"}, {"durum", "acik"}, {"table_id", "t1"}, {"acan_user", kullanici_}}});
  }
  // The audit rows as "tip hedef_tip hedef_id tab_id tutar eski yeni actor".
  std::vector<std::string> denetim() {
    const auto& c = bitmis(sunucu::backend()
                               .tablo("islem_log")
                               .sec("islem_tipi,hedef_tip,hedef_id,tab_id,tutar,eski_deger,yeni_deger,actor_user")
                               .calistir());
    EXPECT_FALSE(c.hata);
    std::vector<std::string> o;
    for (const auto& r : json::parse(c.veri)) {
      std::string s;
      for (const auto& [k, v] : r.items()) s += (s.empty() ? "" : " ") + (v.is_null() ? "-" : v.is_string() ? v.get<std::string>() : v.dump());
      o.push_back(s);
    }
    std::sort(o.begin(), o.end());
    return o;
  }
  std::string tabKolonu(const char* kolon) {
    const auto& c = bitmis(sunucu::backend().tablo("tabs").sec(kolon).esit("id", "tab1").tek().calistir());
    const json j = json::parse(c.veri);
    return j[kolon].is_string() ? j[kolon].get<std::string>() : "-";
  }
};

}  // namespace tabvela::data::adisyon
