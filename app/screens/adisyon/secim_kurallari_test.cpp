/*
 * GoogleTest cases pin the rules for picks, requirement texts, prices and readiness to add, mostly
 * as tables of inputs with expected results. The option tests share the constant GRUPLAR, while
 * the combo tests build their slots through slotlar() and start from comboIlkSecim. The last combo
 * test changes one selection step by step, so the order of its checks matters.
 */
#include "app/screens/adisyon/secim_kurallari.h"

#include <gtest/gtest.h>

namespace tabvela::screens::adisyon {
namespace {

using V = std::vector<std::string>;

TEST(SecimKurallari, PickingInAGroup) {
  // Each pair is minimum, then maximum; together they cover single-select required and optional, a
  // capped multi-select and one without a cap.
  const SecimSiniri tekZorunlu{1, 1}, tekIstege{0, 1}, enCok2{0, 2}, sinirsiz{0, std::nullopt};
  struct D {
    const char* ne;
    SecimSiniri s;
    V secili;
    const char* id;
    V sonuc;
  };
  const D durumlar[] = {
      {"single: a pick replaces", tekZorunlu, {"a"}, "b", {"b"}},
      {"single required: the chosen one stays chosen", tekZorunlu, {"a"}, "a", {"a"}},
      {"single optional: the chosen one clears", tekIstege, {"a"}, "a", {}},
      {"multi: a pick adds", enCok2, {"a"}, "b", {"a", "b"}},
      {"multi: a pick at the maximum is ignored", enCok2, {"a", "b"}, "c", {"a", "b"}},
      {"multi: the chosen one toggles off", enCok2, {"a", "b"}, "a", {"b"}},
      {"unlimited", sinirsiz, {"a", "b", "c"}, "d", {"a", "b", "c", "d"}},
  };
  // EXPECT_EQ lets the remaining rows run after a failure, and the streamed label tells which row
  // it was.
  for (const auto& d : durumlar) EXPECT_EQ(secimDegistir(d.s, d.secili, d.id), d.sonuc) << d.ne;
}

TEST(SecimKurallari, RequirementTexts) {
  struct D {
    SecimSiniri s;
    const char* metin;
  };
  const D durumlar[] = {
      {{1, 1}, "birini seç"},
      {{1, 3}, "1–3 seçim yap"},
      {{2, 2}, "en az 2 seçim"},
      {{2, std::nullopt}, "en az 2 seçim"},
      {{0, 1}, "en fazla 1 seçim (isteğe bağlı)"},
      {{0, 4}, "en fazla 4 seçim (isteğe bağlı)"},
      {{0, std::nullopt}, "isteğe bağlı"},
  };
  for (const auto& d : durumlar) EXPECT_EQ(gerekceMetni(d.s), d.metin);
  // 1250 kuruş is 12.50, so the expected 13 shows that dropping the kuruş rounds instead of
  // cutting off.
  EXPECT_EQ(farkEtiketi(1250), "+13 ₺");
  EXPECT_EQ(farkEtiketi(-500), "−5 ₺");
  EXPECT_EQ(farkEtiketi(0), "");
}

// Pişmişlik (required, single): Az, Orta (default), Çok; Ekstra (optional,
// at most 2): Peynir +15, Sos +5 (default), Soğan −2 (default).
const std::vector<SecenekGrubu> GRUPLAR = {
    {"g1", "Pişmişlik", {1, 1}, {{"az", "Az"}, {"orta", "Orta", 0, true}, {"cok", "Çok", 0, true}}},
    {"g2", "Ekstra", {0, 2}, {{"peynir", "Peynir", 1500, false, "p-peynir"}, {"sos", "Sos", 500, true},
                              {"sogan", "Soğan", -200, true}}},
};

TEST(SecimKurallari, OptionUnitsDefaultsPriceAndRows) {
  // Orta and Çok are both marked as defaults in the required single-select group, which makes the
  // stop after the first one visible. The second group allows two, so both of its defaults stay.
  const auto v = varsayilanSecim(GRUPLAR);
  EXPECT_EQ(v.at("g1"), V{"orta"}) << "only the first default of a single-select group";
  EXPECT_EQ(v.at("g2"), (V{"sos", "sogan"}));
  EXPECT_TRUE(kalemGecerli(GRUPLAR, v));
  // 20000 for the product, 0 for Orta, 500 for Sos and -200 for Soğan make 20300; the negative
  // extra lowers the price.
  EXPECT_EQ(kalemToplami(20000, GRUPLAR, v), 20300);
  // The selection has no entry for g1, which counts as zero picks against a minimum of 1, so index
  // 0 comes back.
  EXPECT_EQ(ilkEksikGrup(GRUPLAR, {{"g2", {"sos"}}}), 0u) << "switching to a unit jumps to Pişmişlik";
  // Rows in group order, then option order, whatever order they were picked in.
  const GrupSecimi s = {{"g2", {"sos", "peynir"}}, {"g1", {"az"}}};
  // Sos was picked before Peynir but comes after it here. Peynir is the one option with a product
  // id; the others give nullopt.
  EXPECT_EQ(secenekSatirlari(GRUPLAR, s),
            (std::vector<SecenekSatiri>{{std::nullopt, "Az", 0}, {"p-peynir", "Peynir", 1500}, {std::nullopt, "Sos", 500}}));
}

TEST(SecimKurallari, TheAddButtonOverIncludedUnits) {
  const SecenekKalemi gecerli{varsayilanSecim(GRUPLAR), true};
  // An empty selection leaves the required g1 short, so this unit is invalid. The next one is
  // equally incomplete but excluded, which separates the two reasons for a unit not to count.
  const SecenekKalemi eksik{{}, true};
  const SecenekKalemi eksikHaric{{}, false};
  struct D {
    const char* ne;
    std::vector<SecenekKalemi> kalemler;
    bool acik;
    const char* metin;
  };
  const D durumlar[] = {
      {"one valid unit", {gecerli}, true, "Tabvelaya ekle"},
      {"two units, the second excluded", {gecerli, eksikHaric}, true, "Tabvelaya ekle"},
      {"an included invalid unit blocks", {gecerli, eksik}, false, "Tabvelaya ekle (2)"},
      {"nothing included", {eksikHaric}, false, "Tabvelaya ekle"},
      {"three valid units", {gecerli, gecerli, gecerli}, true, "Tabvelaya ekle (3)"},
  };
  // Both functions run on the same row because they count differently: an included invalid unit
  // turns the button off yet still raises the number in its text.
  for (const auto& d : durumlar) {
    EXPECT_EQ(eklenebilir(GRUPLAR, d.kalemler), d.acik) << d.ne;
    EXPECT_EQ(ekleDugmesi(d.kalemler), d.metin) << d.ne;
  }
}

TEST(SecimKurallari, ChoiceGroupMembers) {
  // Latte and Mocha are both defaults, but only Mocha has option groups. Su leaves the last flag
  // out, so it keeps its initial false.
  const std::vector<GrupUyesi> uyeler = {
      {"u1", "Latte", 9500, 500, true, false}, {"u2", "Mocha", 11000, 1000, true, true}, {"u3", "Su", 1500, 0}};
  EXPECT_EQ(uyeFiyati(std::nullopt, uyeler[0]), 9500) << "'uye' is the default";
  EXPECT_EQ(uyeFiyati(std::string("sabit"), uyeler[0]), 500);
  // With a maximum of 1 the search stops at Latte; without a maximum Mocha is taken too.
  EXPECT_EQ(varsayilanUyeler({0, 1}, uyeler), V{"u1"});
  EXPECT_EQ(varsayilanUyeler({0, std::nullopt}, uyeler), (V{"u1", "u2"}));
  EXPECT_FALSE(uyelerEklenebilir({0, std::nullopt}, 0)) << "one member at least";
  EXPECT_FALSE(uyelerEklenebilir({2, std::nullopt}, 1));
  EXPECT_TRUE(uyelerEklenebilir({2, std::nullopt}, 2));
  // The picks are passed out of member order on purpose: u2, u3, u1 must come back as u1, u3 for
  // direct adding and u2 for the queue.
  const auto r = uyeSonucu(uyeler, {"u2", "u3", "u1"});
  EXPECT_EQ(r.dogrudan, (V{"u1", "u3"}));
  EXPECT_EQ(r.secenekSirasi, V{"u2"}) << "a member with options waits for its sheet";
}

// Burger (required, one choice with a required option group) and İçecek
// (required: Kola sold out and marked default, Ayran +5, Limonata default
// +10) and Tatlı (optional: Sufle default +20).
std::vector<ComboSlotu> slotlar() {
  // Çok is the default and costs 300, the only option extra in these slots, so it can be followed
  // through the combo price and the parts.
  const SecenekGrubu pismis{"gp", "Pişmişlik", {1, 1}, {{"az", "Az", 0}, {"cok", "Çok", 300, true}}};
  return {
      {"s1", "Burger", {1, 1}, {{"c-burger", "p-burger", "Burger", 0, false, "mutfak", 10, 28000, false, {pismis}}}},
      {"s2", "İçecek", {1, 1},
       {{"c-kola", "p-kola", "Kola", 0, true, "bar", 20, 6000, true, {}},
        {"c-ayran", "p-ayran", "Ayran", 500, false, "bar", 10, 3500, false, {}},
        {"c-limon", "p-limon", "Limonata", 1000, true, "bar", 10, 8000, false, {}}}},
      {"s3", "Tatlı", {0, 1}, {{"c-sufle", "p-sufle", "Sufle", 2000, true, "mutfak", 10, 11000, false, {}}}},
  };
}

TEST(SecimKurallari, ComboStartLabelsAndPicks) {
  const auto s = slotlar();
  const auto ilk = comboIlkSecim(s);
  // The burger is not marked as a default, so it can only come from the rule for a required slot
  // with one choice.
  EXPECT_EQ(ilk[0], (SlotSecimi{"c-burger", {{"gp", {"cok"}}}})) << "the only choice, with its default option";
  EXPECT_EQ(ilk[1].secenekId, "c-limon") << "the sold-out default is passed over";
  EXPECT_EQ(ilk[2].secenekId, "c-sufle");
  EXPECT_EQ(slotEtiketi(s[0]), "birini seç") << "its product still needs an option";
  // The choice gives just its first three fields; its list of required option groups stays empty,
  // which is what sets this label apart from the burger's.
  EXPECT_EQ(slotEtiketi({"x", "Patates", {1, 1}, {{"c", "p", "Patates"}}}), "menüye dahil");
  EXPECT_EQ(slotEtiketi(s[2]), "isteğe bağlı");

  // Whole slots are compared, so these checks also cover the option picks stored with the choice.
  EXPECT_EQ(slotSec(s[1], ilk[1], "c-kola"), ilk[1]) << "a sold-out choice cannot be picked";
  EXPECT_EQ(slotSec(s[1], ilk[1], "c-limon"), ilk[1]) << "a required slot keeps its choice";
  EXPECT_EQ(slotSec(s[2], ilk[2], "c-sufle"), SlotSecimi{}) << "an optional slot clears";
  EXPECT_EQ(slotSec(s[1], ilk[1], "c-ayran").secenekId, "c-ayran");
}

TEST(SecimKurallari, ComboValidityPriceAndParts) {
  const auto s = slotlar();
  auto secim = comboIlkSecim(s);
  EXPECT_EQ(comboEksigi(s, secim), std::nullopt);
  // Above the 35000 base, 300 is for Çok, 1000 for Limonata and 2000 for Sufle; the burger itself
  // adds 0. The total is 38300.
  EXPECT_EQ(comboFiyati(35000, s, secim), 35000 + 300 + 1000 + 2000);
  const auto parcalar = comboParcalari(s, secim);
  // ASSERT stops the test here, since the indexing below would run past the end of a shorter
  // vector.
  ASSERT_EQ(parcalar.size(), 3u);
  EXPECT_EQ(parcalar[0].urunId, "p-burger");
  EXPECT_EQ(parcalar[0].secimler, (std::vector<KatliSecim>{{"Pişmişlik", "Çok", 300}}));
  EXPECT_EQ(parcalar[0].ekFiyat, 300) << "choice extra plus option extras";
  EXPECT_EQ(parcalar[0].listeFiyat, 28000);
  EXPECT_EQ(parcalar[1].prepStation, "bar");
  EXPECT_EQ(parcalar[2].ekFiyat, 2000);

  secim[2] = {};
  EXPECT_EQ(comboEksigi(s, secim), std::nullopt) << "an optional slot may stay empty";
  // The emptied slot yields no part at all, not an empty one.
  EXPECT_EQ(comboParcalari(s, secim).size(), 2u);
  // The burger stays chosen and only its option picks go, so the block comes from the product's
  // group minimum and not from a missing choice.
  secim[0].secenekler.clear();
  EXPECT_EQ(comboEksigi(s, secim), "Burger seçilmedi") << "its required option is missing";
  secim[1] = {};
  EXPECT_EQ(comboEksigi(s, secim), "Burger seçilmedi") << "the first blocking slot is named";
  // Restoring the first slot from a fresh start leaves the drink as the only blocker; the dessert
  // is still empty but optional.
  secim[0] = comboIlkSecim(s)[0];
  EXPECT_EQ(comboEksigi(s, secim), "İçecek seçilmedi");

  // The arguments are, in order, whether a pick was made, whether the combo is valid and whether
  // it was already added.
  EXPECT_TRUE(comboKendiliginden(true, true, false));
  EXPECT_FALSE(comboKendiliginden(false, true, false)) << "a clearing never adds";
  EXPECT_FALSE(comboKendiliginden(true, true, true)) << "once per sheet";
}

}  // namespace
}  // namespace tabvela::screens::adisyon
