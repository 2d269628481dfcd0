#include "app/screens/gider/gider_listesi.h"

#include <gtest/gtest.h>

namespace tabvela::screens::gider {
namespace {

GiderSatiri g(const char* id, int64_t tutar, const char* tip, const char* odeme, const char* at, const char* eklendi,
              const char* kim) {
  GiderSatiri s;
  s.id = id;
  s.tutar = tutar;
  if (*tip) s.tipAd = tip;
  if (*odeme) s.odemeTipi = odeme;
  s.giderAt = at;
  s.createdAt = eklendi;
  if (*kim) s.girenUser = kim;
  return s;
}

TEST(GiderListesi, SortsByEachColumnWithItsStartingDirection) {
  // One stored time in ISO form: times compare as instants, not as text.
  const std::vector<GiderSatiri> satirlar = {
      g("a", 500, "Şeker", "kart", "2026-03-01 09:00:00", "2026-03-02 10:00:00", "u2"),
      g("b", 12000, "çay", "nakit", "2026-03-01T10:00:00Z", "2026-03-01 08:00:00", "u1"),
      g("c", 3000, "Su", "havale", "2026-02-28 23:00:00", "2026-03-03 08:00:00", "u3"),
      g("d", 3000, "", "", "2026-03-01 08:00:00", "2026-03-01 07:00:00", "u9")};
  const std::map<std::string, std::string> adlar = {{"u1", "Zeynep"}, {"u2", "Ali"}, {"u3", "Cem"}, {"u9", ""}};
  struct D {
    Kolon kolon;
    bool azalan;  // the direction a first tap on the column gives
    const char* sira;
  };
  const D durumlar[] = {
      {Kolon::tarih, true, "badc"},  // instants, though b is stored as ISO text
      {Kolon::eklenme, true, "cabd"},
      {Kolon::tutar, true, "bcda"},  // the tie keeps the read's order
      {Kolon::tip, false, "bdca"},   // çay < Diğer < Su < Şeker; no type name reads "Diğer"
      {Kolon::kullanici, false, "dacb"},  // a blank name reads "—", before letters
      {Kolon::odeme, false, "dcab"},      // Diğer < Havale / EFT < Kredi Kartı < Nakit
  };
  const auto sirasi = [&](Siralama s) {
    auto v = satirlar;
    sirala(v, s, adlar);
    std::string r;
    for (const auto& x : v) r += x.id;
    return r;
  };
  for (const auto& d : durumlar) {
    // From another column, so the tap starts the column's own direction.
    const Siralama s = siralamaDegistir({d.kolon == Kolon::tip ? Kolon::tutar : Kolon::tip, true}, d.kolon);
    EXPECT_EQ(s.azalan, d.azalan);
    EXPECT_EQ(sirasi(s), d.sira);
    EXPECT_EQ(siraIsareti(s, d.kolon), d.azalan ? "▼" : "▲");
    EXPECT_EQ(siraIsareti(s, d.kolon == Kolon::tip ? Kolon::tutar : Kolon::tip), "⇅");
  }
  // The default is the date, newest first; tapping it again reverses.
  EXPECT_EQ(siralamaDegistir(Siralama{}, Kolon::tarih), (Siralama{Kolon::tarih, false}));
  EXPECT_EQ(sirasi({Kolon::tarih, false}), "cdab");
}

TEST(GiderListesi, BreaksDownByGroupWithAThinBarForTinyShares) {
  const auto grup = [](const char* id, int64_t tutar, const char* ad, const char* odeme) {
    GiderSatiri s;
    s.id = id;
    s.tutar = tutar;
    if (*ad) s.grupAd = ad;
    s.odemeTipi = odeme;
    return s;
  };
  const std::vector<GiderSatiri> v = {grup("1", 2400, "Fatura", "kart"), grup("2", 5000, "Kira", "nakit"),
                                      grup("3", 100, "", "nakit"), grup("4", 2500, "Kira", "havale")};
  EXPECT_EQ(grupKirilimi(v), (std::vector<GrupPayi>{{"Kira", 7500, 75, 75}, {"Fatura", 2400, 24, 24}, {"Diğer", 100, 1, 2}}));
  EXPECT_EQ(grupKirilimi({v[0]}), (std::vector<GrupPayi>{{"Fatura", 2400, 100, 100}}));
  const auto t = toplamlar(v);
  EXPECT_EQ(t.toplam, 10000);
  EXPECT_EQ(t.nakit, 5100);
}

}  // namespace
}  // namespace tabvela::screens::gider
