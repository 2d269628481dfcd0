// What the staff screens say about people and groups, as tables of cases,
// and the business page's closing rules.
#include "app/screens/ayarlar/kullanici_metinleri.h"

#include <gtest/gtest.h>

#include "app/base/tarih.h"
#include "app/screens/ayarlar/kullanici_kancalari.h"

namespace tabvela::screens::ayarlar {
namespace {

// The id is "g-" plus the kind, so `grup("salon")` is "g-salon", the id later cases use in filters
// and exclusions; two groups of one kind would share it. Members are initialised in written order,
// so `tip` is still whole when the id is built and is moved from afterwards.
KullaniciGrubu grup(std::string tip, YetkiHaritasi yetkiler = {}, YetkiHaritasi bo = {},
                    std::optional<std::string> gorev = std::nullopt, std::string ad = "Grup") {
  return KullaniciGrubu{.id = "g-" + tip, .ad = std::move(ad), .tip = std::move(tip), .yetkiler = std::move(yetkiler),
                        .boYetkiler = std::move(bo), .posRol = std::move(gorev)};
}

TEST(GrupOzeti, TheTwoLinesOfEveryKindOfGroup) {
  // These five panel keys together are summed up as "Tüm bölümler"; a group holding three of them
  // has those three named instead.
  const YetkiHaritasi tumPanel{{"ayar", true}, {"kullanici", true}, {"satis_rapor", true}, {"mali_rapor", true},
                               {"musteri_stok", true}};
  // `pos` and `panel` are the expected lines in the order of GrupOzeti's members. In the first
  // counting row `ikram` and `ciro_gor` make the 2 of "2 / 34". In the last row the sections come
  // out neither as written nor alphabetically, and the one set to false is left out.
  struct Durum {
    KullaniciGrubu g;
    std::string pos, panel;
  } durumlar[] = {
      {grup("panel", {}, {{"mali_rapor", true}}), "Girmez — POS uygulamasını açamaz", "Mali raporlar"},
      {grup("mesai"), "Yalnız mesai giriş-çıkışı", "Girmez — yönetim paneline giremez"},
      {grup("yonetici", {}, tumPanel), "Tüm POS yetkileri · yönetici", "Tüm bölümler"},
      {grup("stajyer"), "Alıştırma kipi", "Girmez — yönetim paneline giremez"},
      // Keys outside the catalogue and keys set false are not counted; a missing duty is the waiter's.
      {grup("salon", {{"ikram", true}, {"iade", false}, {"bilinmeyen", true}, {"ciro_gor", true}}),
       "2 / 34 yetki · görevi: Garson", "Girmez — yönetim paneline giremez"},
      {grup("salon", {}, {{"satis_rapor", true}, {"kullanici", true}, {"ayar", true}, {"musteri_stok", false}}, "mutfak"),
       "0 / 34 yetki · görevi: Mutfak / Bar", "Kullanıcı yönetimi, Ayarlar ve yapılandırma, Satış raporları"},
  };
  for (const auto& d : durumlar) {
    // The kind printed on failure does not tell the two "salon" rows apart; their counts, 2 and 0,
    // do.
    EXPECT_EQ(grupOzeti(d.g), (GrupOzeti{d.pos, d.panel})) << d.g.tip;
  }
}

TEST(KullaniciEtiketleri, GroupAndAccessLabels) {
  const auto salon = grup("salon", {}, {}, std::nullopt, "Garsonlar");
  const auto panel = grup("panel", {}, {{"satis_rapor", true}}, std::nullopt, "Muhasebe");
  const auto ikisi = grup("salon", {}, {{"ayar", true}}, std::nullopt, "Müdür");
  // A panel group without panel keys opens neither side, so its access label is "Yok" although the
  // person is active and has a group.
  const auto mesai = grup("panel", {}, {}, std::nullopt, "Boş panel");
  // The rows fix which rule wins. The role "sahip" beats the group, so an owner placed in `salon`
  // still reads "Sahip" with both accesses. Being inactive beats even the owner's role, but
  // changes the access label alone: the group label stays.
  struct Durum {
    bool aktif;
    std::optional<std::string> rol;
    // Points at the locals above, which outlive the table; null stands for a person without a
    // group.
    const KullaniciGrubu* g;
    std::string grupEtiket, erisim;
  } durumlar[] = {
      {true, "sahip", nullptr, "Sahip", "POS + Yönetim paneli"},
      {true, "sahip", &salon, "Sahip", "POS + Yönetim paneli"},
      {false, "sahip", nullptr, "Sahip", "Kapalı"},
      {true, "garson", &salon, "Garsonlar", "POS"},
      {true, "garson", &panel, "Muhasebe", "Yönetim paneli"},
      {true, "garson", &ikisi, "Müdür", "POS + Yönetim paneli"},
      {true, "garson", &mesai, "Boş panel", "Yok"},
      {true, "garson", nullptr, "Grup yok", "Yok"},
      {false, "garson", &salon, "Garsonlar", "Kapalı"},
  };
  for (const auto& d : durumlar) {
    EXPECT_EQ(grupEtiketi(d.rol, d.g), d.grupEtiket);
    EXPECT_EQ(erisimEtiketi(d.aktif, d.rol, d.g), d.erisim) << d.grupEtiket;
  }
}

TEST(KullaniciEtiketleri, WhereANewUserMayEnterAndWhatChanges) {
  const auto salon = grup("salon");
  const auto panel = grup("panel", {}, {{"ayar", true}});
  const auto ikisi = grup("yonetici", {}, {{"ayar", true}});
  // With no way in, the sentence loses its middle clause and becomes "Ali eklendi" followed
  // directly by the shared ending.
  const auto hicbiri = grup("panel");
  // The ending starts with its own full stop, so it fits after the name alone as well as after an
  // access clause.
  const std::string son = ". Aşağıdaki e-posta ve şifreyi kendisine ver — bu şifre sayfadan çıkınca bir daha gösterilmez.";
  EXPECT_EQ(eklendiMetni("Ali", &salon), "Ali eklendi; POS uygulamasına girebilir" + son);
  EXPECT_EQ(eklendiMetni("Ali", &panel), "Ali eklendi; yönetim paneline girebilir" + son);
  EXPECT_EQ(eklendiMetni("Ali", &ikisi), "Ali eklendi; POS uygulamasına ve yönetim paneline girebilir" + son);
  EXPECT_EQ(eklendiMetni("Ali", &hicbiri), "Ali eklendi" + son);
  // The first flag is the e-mail and the second the password; with both set the two names are
  // joined by "ve".
  EXPECT_EQ(kimlikNeMetni(true, false), "giriş e-postası");
  EXPECT_EQ(kimlikNeMetni(false, true), "giriş şifresi");
  EXPECT_EQ(kimlikNeMetni(true, true), "giriş e-postası ve giriş şifresi");
}

TEST(IndirimSiniri, TypedTextAsStored) {
  // Blank text and zero are different answers: "" and "  " give no value, while "abc", "-5" and
  // "1,5" give 0. A number above the range is cut to 100, as with "150", but the seven-digit
  // "9999999" gives 0.
  struct Durum {
    const char* yazilan;
    std::optional<int64_t> sonuc;
  } durumlar[] = {{"", std::nullopt}, {"  ", std::nullopt}, {"15", 15}, {"150", 100}, {"100", 100},
                  {"0", 0},           {"abc", 0},           {"-5", 0},  {"1,5", 0},   {"9999999", 0}};
  for (const auto& d : durumlar) EXPECT_EQ(limitCoz(d.yazilan), d.sonuc) << d.yazilan;
}

TEST(KisiyeOzelIstisna, PressingAKeyStoresOnlyWhatDiffersFromTheGroup) {
  const auto salon = grup("salon", {{"ikram", true}});
  const std::optional<std::string> garson = "garson";
  // On and off again while the group grants it: no override left.
  auto h = istisnaDegis({}, "ikram", garson, &salon);
  // The group grants `ikram`, so the first press has to store an explicit false.
  EXPECT_EQ(h, (YetkiHaritasi{{"ikram", false}}));
  EXPECT_EQ(istisnaSayisi(h, garson, &salon), 1);
  // The second press brings the answer back to the group's own, so the key is erased and not
  // stored as true. Later changes to the group then reach this person again.
  h = istisnaDegis(h, "ikram", garson, &salon);
  EXPECT_TRUE(h.empty());
  // A key the group lacks becomes a granting override.
  h = istisnaDegis({}, "iskonto", garson, &salon);
  EXPECT_EQ(h, (YetkiHaritasi{{"iskonto", true}}));
  // A stored override equal to the group's answer is not counted as an exception.
  EXPECT_EQ(istisnaSayisi({{"ikram", true}, {"iade", true}}, garson, &salon), 1);
  // A 'yonetici' group holds the till keys: pressing one takes it away.
  const auto yonetici = grup("yonetici");
  EXPECT_EQ(istisnaDegis({}, "kalem_iptal", garson, &yonetici), (YetkiHaritasi{{"kalem_iptal", false}}));
  // `ciro_gor` is not among the keys this kind of group holds by itself, so the same press grants
  // it, where `kalem_iptal` above was taken away.
  EXPECT_EQ(istisnaDegis({}, "ciro_gor", garson, &yonetici), (YetkiHaritasi{{"ciro_gor", true}}));

  // A person with no stored map and an empty edited map count as unchanged; otherwise the
  // comparison is by content, so a flipped value is a change.
  EXPECT_FALSE(haritaDegisti({}, std::nullopt));
  EXPECT_TRUE(haritaDegisti({{"ikram", false}}, YetkiHaritasi{{"ikram", true}}));
  EXPECT_FALSE(haritaDegisti({{"ikram", true}}, YetkiHaritasi{{"ikram", true}}));
}

TEST(GrupAdi, TurkishCaseIgnoredAndTheGroupItselfLeftOut) {
  std::vector<KullaniciGrubu> gruplar{grup("salon", {}, {}, std::nullopt, "Garsonlar"),
                                      grup("panel", {}, {}, std::nullopt, "İdare")};
  // Without a third argument no group is skipped, so a match with either name counts as taken.
  EXPECT_TRUE(grupAdiVar(gruplar, "garsonlar"));
  // Outer blanks are trimmed before the names are compared.
  EXPECT_TRUE(grupAdiVar(gruplar, "  GARSONLAR "));
  EXPECT_TRUE(grupAdiVar(gruplar, "idare"));
  EXPECT_FALSE(grupAdiVar(gruplar, "IDARE"));  // "I" is "ı" in Turkish
  // Passing the edited group's id skips that group, so it can be saved under the name it already
  // has.
  EXPECT_FALSE(grupAdiVar(gruplar, "Garsonlar", "g-salon"));
  // Blanks inside a name are kept, so this counts as a different name.
  EXPECT_FALSE(grupAdiVar(gruplar, "Garson lar"));
}

TEST(KullaniciListesi, FiltersSearchOrderAndCsv) {
  std::vector<KullaniciGrubu> gruplar{grup("salon", {}, {}, std::nullopt, "Garsonlar"),
                                      grup("panel", {}, {{"satis_rapor", true}}, std::nullopt, "Muhasebe")};
  // The rows are chosen for their gaps: u2 is inactive, u3 has quotes in the name and no e-mail,
  // u4 is an owner without a group, and u5 has neither a group nor the owner's role and so no
  // access.
  std::vector<KullaniciSatiri> satirlar{
      {.userId = "u1", .ad = "Şule", .eposta = "sule@ornek.co", .rol = "garson", .grupId = "g-salon"},
      {.userId = "u2", .ad = "Cem", .eposta = "cem@ornek.co", .aktif = false, .rol = "garson", .grupId = "g-salon"},
      {.userId = "u3", .ad = "Zeki \"Z\"", .eposta = "", .rol = "garson", .grupId = "g-panel"},
      {.userId = "u4", .ad = "Ayşe", .eposta = "ayse@ornek.co", .rol = "sahip"},
      {.userId = "u5", .ad = "İlker", .eposta = "ilker@ornek.co", .rol = "garson"},
  };
  // Joins the user ids in display order, each followed by a blank, which is why the expected
  // strings end in one.
  const auto adlar = [&](const KullaniciFiltresi& f) {
    std::string s;
    for (const auto& v : kullaniciGorunumleri(satirlar, gruplar, f)) s += v.satir.userId + " ";
    return s;
  };
  // An owner without a group still counts as "grupsuz", hence u4 beside u5. Sorting by "Aktif"
  // puts active people first and leaves ties in input order: u1 u3 u4 u5, then u2. Sorting by
  // "Yetki grubu" goes by the shown label: Garsonlar, Grup yok, Muhasebe, Sahip.
  struct Durum {
    KullaniciFiltresi f;
    std::string beklenen;
  } durumlar[] = {
      {{}, "u4 u2 u5 u1 u3 "},  // Turkish order: Ayşe, Cem, İlker, Şule, Zeki
      {{.sira = "Ad", .artan = false}, "u3 u1 u5 u2 u4 "},
      {{.durum = "pasif"}, "u2 "},
      {{.durum = "aktif", .erisim = "pos"}, "u4 u1 "},
      {{.erisim = "panel"}, "u4 u3 "},
      {{.erisim = "ikisi"}, "u4 "},
      {{.grup = "grupsuz"}, "u4 u5 "},
      {{.grup = "g-salon"}, "u2 u1 "},
      {{.arama = " GARSON "}, "u2 u1 "},  // by group label
      {{.arama = "ilk"}, "u5 "},          // "İlker" lower-cased the Turkish way
      {{.arama = "@ornek"}, "u4 u2 u5 u1 "},
      {{.sira = "Aktif"}, "u1 u3 u4 u5 u2 "},
      {{.sira = "Yetki grubu"}, "u1 u2 u5 u3 u4 "},
  };
  for (const auto& d : durumlar) EXPECT_EQ(adlar(d.f), d.beklenen) << d.f.arama << d.f.sira << d.f.grup;

  // The text starts with a UTF-8 byte order mark, which lets spreadsheet programs recognise the
  // encoding. Fields are quoted and separated by semicolons, a quote inside a field is doubled,
  // and CRLF stands between rows but not after the last one. An empty e-mail stays as an empty
  // quoted field.
  const auto csv = base::csvMetni(kullaniciCsv(kullaniciGorunumleri(satirlar, gruplar, {.grup = "g-panel"})));
  EXPECT_EQ(csv, "\xEF\xBB\xBF\"Ad\";\"E-posta\";\"Yetki grubu\";\"Erişim\";\"Aktif\"\r\n"
                 "\"Zeki \"\"Z\"\"\";\"\";\"Muhasebe\";\"Yönetim paneli\";\"Evet\"");
}

TEST(IsletmeKapanisi, TheTypedNameMatchesUnderTurkishCase) {
  // "IŞIK" lowers to "ışık" and matches, but "ISIK" lowers to "ısık", whose plain s differs from
  // ş. Outer blanks are ignored while a doubled inner blank is not. A blank entry never matches,
  // even against a blank business name, so an unnamed business cannot be confirmed by typing
  // nothing.
  struct Ad {
    const char *yazilan, *ad;
    bool eslesir;
  } adlar[] = {{"Çınar Kafe", "Çınar Kafe", true}, {"  çınar kafe ", "Çınar Kafe", true},
               {"IŞIK BAR", "ışık bar", true},     {"ISIK BAR", "ışık bar", false},
               {"istanbul", "İSTANBUL", true},     {"Çınar  Kafe", "Çınar Kafe", false},
               {"", "", false},                    {" ", "  ", false}};
  for (const auto& a : adlar) EXPECT_EQ(isletmeAdiEslesir(a.yazilan, a.ad), a.eslesir) << a.yazilan;
}

}  // namespace
}  // namespace tabvela::screens::ayarlar
