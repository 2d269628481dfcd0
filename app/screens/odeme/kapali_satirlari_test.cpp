#include "app/screens/odeme/kapali_satirlari.h"

#include <gtest/gtest.h>


namespace tabvela::screens::odeme {
namespace {

using data::odeme::OdenmisTab;

TEST(KapaliSatirlari, TitleOpenerAndSearch) {
  const std::map<std::string, std::string> masalar = {{"m1", "Bahçe 3"}};
  EXPECT_EQ(kapaliBaslik(std::string("masa"), std::string("m1"), masalar), "Bahçe 3");
  EXPECT_EQ(kapaliBaslik(std::string("masa"), std::string("m9"), masalar), "(masa yok)");
  EXPECT_EQ(kapaliBaslik(std::string("paket"), std::nullopt, masalar), "Paket");
  OdenmisTab t;
  EXPECT_EQ(acanMetni(t), "—");
  t.acanUser = "u1";
  EXPECT_EQ(acanMetni(t), "(isimsiz)");
  t.acanAd = "  Işıl ";
  EXPECT_EQ(acanMetni(t), "Işıl");
  // Turkish lower case on both sides: "IŞIL" finds "Işıl", "i̇" of "İ" finds "i".
  EXPECT_TRUE(aramaEslesir(" IŞIL ", {"Bahçe 3", "Işıl"}));
  EXPECT_TRUE(aramaEslesir("İNCİ", {"inci"}));
  EXPECT_FALSE(aramaEslesir("INCI", {"inci"}));
  EXPECT_TRUE(aramaEslesir("", {}));
  EXPECT_TRUE(aramaEslesir("150,00", {"₺150,00"}));
}

TEST(KapaliSatirlari, PaymentsTableSorting) {
  using K = OdemeKolonu;
  const OdemeSiralamasi ilk{};
  EXPECT_EQ(ilk, (OdemeSiralamasi{K::saat, false}));
  EXPECT_EQ(siraIsareti(ilk, K::saat), "▼");
  EXPECT_EQ(siraIsareti(ilk, K::odenen), "⇅");
  struct D { K kolon; OdemeSiralamasi beklenen; };
  const D durumlar[] = {{K::saat, {K::saat, true}},        {K::tabvela, {K::tabvela, true}},
                        {K::yontem, {K::yontem, true}},    {K::personel, {K::personel, true}},
                        {K::odenen, {K::odenen, false}},   {K::bahsis, {K::bahsis, false}}};
  for (const auto& d : durumlar) EXPECT_EQ(basligaDokun(ilk, d.kolon), d.beklenen);
  EXPECT_EQ(basligaDokun({K::odenen, false}, K::odenen), (OdemeSiralamasi{K::odenen, true}));

  auto satir = [](const char* id, const char* baslik, int64_t odenen, const char* saat) {
    OdenmisTab t;
    t.id = id;
    t.odenen = odenen;
    t.kapandiAt = saat;
    return OdemeListeSatiri{t, baslik, "", ""};
  };
  std::vector<OdemeListeSatiri> v = {satir("a", "Masa 10", 500, "2026-12-15T10:00:00Z"),
                                     satir("b", "Çardak", 900, "2026-12-15T12:00:00Z"),
                                     satir("c", "masa 2", 100, "2026-12-15T11:00:00Z")};
  auto sira = [&v] {
    std::string o;
    for (const auto& s : v) o += s.tab.id;
    return o;
  };
  odemeleriSirala(v, ilk);
  EXPECT_EQ(sira(), "bca");
  odemeleriSirala(v, {K::tabvela, true});
  EXPECT_EQ(sira(), "bca");  // Ç after C, "masa 2" before "Masa 10"
  odemeleriSirala(v, {K::odenen, false});
  EXPECT_EQ(sira(), "bac");
}

}  // namespace
}  // namespace tabvela::screens::odeme
