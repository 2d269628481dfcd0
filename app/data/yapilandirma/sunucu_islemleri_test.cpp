// The profile operations and the settings API against a real backend: what a
// copy carries, the list's counts and order, the settings written back and
// read resolved, the refusals in the words the screens show, and the
// device's profile chosen the same way online and from the local database.
#include "app/data/yapilandirma/sunucu_islemleri.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/data/kanca/isletme.h"
#include "app/data/yapilandirma/fis_gorunum_kancasi.h"
#include "app/data/yapilandirma/isletme_ayar.h"
#include "app/data/yapilandirma/secim_durumlari.h"
#include "app/data/yapilandirma/test_destek.h"
#include "app/data/yerel/veritabani.h"

namespace tabvela::data {
namespace {

using json = nlohmann::json;
using yap_test::bitmis;
using yap_test::reddi;

// Each test starts with the owner signed in through the page's client, no local database and an
// empty device id. sql() goes through the test server's own connection instead, so a test can
// plant and inspect rows whichever user is signed in.
class YapIslemleri : public yap_test::SunucuFiksturu {};

// The profiles are copied in a chain, default to y-1 to y-2, so the last one also shows that a
// copy can itself be a source.
TEST_F(YapIslemleri, ACopyCarriesEverySettingAndTheListCountsDevicesAndEvents) {
  const std::string vars = varsayilanId();
  const std::string menu = sql("INSERT INTO menuler (business_id, ad) VALUES ($1, 'Akşam') RETURNING id", {isletme_});
  // Columns no screen sets still travel with a copy.
  bitmis(ayarYaz(isletme_,
                 json{{"varsayilan_menu_id", menu},
                      {"kapali_profiller", {"op-1"}},
                      {"fis_yazdirma_profili_id", "yp-1"},
                      {"fis_qr_acik", 1},
                      {"on_hesapta_kdv_orani", 1},
                      {"satista_kdv_orani_goster", 1}}
                     .dump(),
                 std::nullopt));

  // The blanks around the name are deliberate: the stored name is expected trimmed, and the
  // returned id is the "y-1" passed in.
  const std::string yeni = bitmis(yapilandirmaOlustur("y-1", isletme_, "  Garson tableti ", vars));
  const Satir k = bitmis(yapSatiriAl(isletme_, yeni));
  EXPECT_EQ(k.metin("ad"), "Garson tableti");
  // The default flag is the one column checked here that must not travel: the source has 1 and the
  // copy 0, otherwise the business would have two defaults.
  EXPECT_EQ(k.sayi("varsayilan"), 0);
  EXPECT_EQ(k.metin("menu_id"), menu);
  EXPECT_EQ(kapaliProfillerCoz(k["kapali_profiller"]), std::vector<std::string>{"op-1"});
  EXPECT_EQ(k.metin("fis_yazdirma_profili_id"), "yp-1");
  for (const char* c : {"fis_qr_acik", "on_hesapta_kdv_orani", "satista_kdv_orani_goster"}) EXPECT_EQ(k.sayi(c), 1) << c;
  EXPECT_EQ(k.metin("servis_akisi"), "gonder");  // the default's own values

  // This copy has to be taken before the menu of `yeni` is cleared below. It keeps "Akşam" while
  // its source ends with no menu, which shows that the two rows are independent after copying.
  const std::string bar = bitmis(yapilandirmaOlustur("y-2", isletme_, "Çay ocağı", yeni));
  bitmis(yapilandirmaAdDegistir(bar, "Bahçe"));
  bitmis(yapilandirmaMenuDegistir(yeni, std::nullopt));
  // POS devices and timed events count for their profile, or for the default
  // without one; other device kinds and deleted rows not at all.
  for (const auto& [profil, tip, silinmis] : std::vector<std::tuple<std::optional<std::string>, std::string, bool>>{
           {std::nullopt, "pos", false}, {yeni, "pos", false}, {yeni, "pos", false}, {yeni, "kds", false},
           {bar, "pos", true}})
    sql("INSERT INTO cihazlar (business_id, tip, yapilandirma_id, deleted_at) VALUES ($1, $2, $3, $4) RETURNING id",
        {isletme_, tip, profil, silinmis ? std::optional<std::string>("2026-01-01T00:00:00Z") : std::nullopt});
  // One event has no profile and counts for the default, the other belongs to `bar`; `yeni` gets
  // none and must still be listed, with 0.
  for (const auto& profil : std::vector<std::optional<std::string>>{std::nullopt, bar})
    sql("INSERT INTO zamanli_olaylar (business_id, yapilandirma_id) VALUES ($1, $2) RETURNING id", {isletme_, profil});

  const auto liste = bitmis(yapilandirmaListesi(isletme_));
  // Device counts by hand: the device without a profile gives the default 1; `yeni` has two POS
  // devices and a kds one that is left out, so 2; the only device of `bar` is deleted, so 0.
  // "Bahçe" precedes "Garson tableti" by name, although it was created later.
  const std::vector<YapilandirmaOzeti> beklenen = {
      {vars, "İlk POS ayarı", true, menu, "Akşam", 1, 1},
      {bar, "Bahçe", false, menu, "Akşam", 0, 1},
      {yeni, "Garson tableti", false, std::nullopt, std::nullopt, 2, 0},
  };
  EXPECT_EQ(liste, beklenen);

  // The deleted profile must disappear from both ways of reading: the list falls from 3 to 2, and
  // asking for it by id is refused as if it did not exist.
  bitmis(yapilandirmaSil(bar));
  EXPECT_EQ(bitmis(yapilandirmaListesi(isletme_)).size(), 2u);
  EXPECT_EQ(reddi(yapSatiriAl(isletme_, bar)).message, "Yapılandırma bulunamadı.");
}

TEST_F(YapIslemleri, RefusalsComeBackInTheScreensWords) {
  const std::string vars = varsayilanId();
  const std::string ikinci = bitmis(yapilandirmaOlustur("y-3", isletme_, "Bar", vars));
  // Created without a profile, so the waiter's refused binding can later be told from a successful
  // one by looking at this column.
  const std::string cihaz = sql("INSERT INTO cihazlar (business_id, tip) VALUES ($1, 'pos') RETURNING id", {isletme_});
  // `cagri` holds the call unexecuted. Building a table sends nothing; each request goes out when
  // its loop reaches it, as the user signed in at that moment. An empty `kod` stands for the
  // fixed-message errors raised when a write touched no row.
  struct Durum {
    const char* ad;
    std::function<sunucu::BackendHatasi()> cagri;
    std::string kod, mesaj;
  };
  const std::string ADI_VAR = "Bu adla bir kayıt zaten var.", AD_UZUNLUGU = "Ad 1–60 karakter olmalı.";
  // The codes are PostgreSQL's: 23505 for a unique violation, 23514 for a failed check. "Bar "
  // collides with "Bar" only because names are trimmed first, and for the same reason three blanks
  // count as a name of length 0. The 61 letters are one past the limit. The last four cases carry
  // no code, so their message is all that tells them apart.
  const Durum sahipIcin[] = {
      {"duplicate name", [&] { return reddi(yapilandirmaOlustur("y-4", isletme_, "Bar ", vars)); }, "23505", ADI_VAR},
      {"rename to a taken name", [&] { return reddi(yapilandirmaAdDegistir(ikinci, "İlk POS ayarı")); }, "23505",
       ADI_VAR},
      {"61 characters", [&] { return reddi(yapilandirmaOlustur("y-5", isletme_, std::string(61, 'a'), vars)); }, "23514",
       AD_UZUNLUGU},
      {"blank name", [&] { return reddi(yapilandirmaAdDegistir(ikinci, "   ")); }, "23514", AD_UZUNLUGU},
      {"deleting the default", [&] { return reddi(yapilandirmaSil(vars)); }, "",
       "Silinemedi: ilk POS ayarı silinemez ya da bu işlem için yönetici yetkisi gerekli."},
      {"unknown device", [&] { return reddi(cihazaYapilandirmaAta("yok", ikinci)); }, "",
       "POS ayarı değiştirilemedi: bu cihaz henüz kayıtlı değil ya da yönetici yetkisi gerekli."},
      {"unknown profile", [&] { return reddi(yapilandirmaMenuDegistir("yok", std::nullopt)); }, "", YETKI_GEREKLI},
      {"source missing", [&] { return reddi(yapilandirmaOlustur("y-6", isletme_, "Kopya", "yok")); }, "",
       "Yapılandırma bulunamadı."},
  };
  for (const auto& d : sahipIcin) {
    const auto h = d.cagri();
    EXPECT_EQ(h.code, d.kod) << d.ad;
    EXPECT_EQ(h.message, d.mesaj) << d.ad;
  }
  // The two are the default and "Bar". The count is compared as text because sql() returns the
  // first cell as a string.
  EXPECT_EQ(sql("SELECT count(*) FROM pos_yapilandirmalari WHERE business_id = $1 AND deleted_at IS NULL", {isletme_}),
            "2");  // nothing written by the refused calls

  // A waiter without the key: every write is refused by the backend itself.
  garsonOlarakGir("garson@ornek.co", "{}");
  // 42501 is PostgreSQL's insufficient-privilege code. The messages are left empty because the
  // loop below compares only the code. The two settings cases cover both targets, the business row
  // and a profile row.
  const Durum garsonIcin[] = {
      {"create", [&] { return reddi(yapilandirmaOlustur("y-7", isletme_, "Teras", vars)); }, "42501", ""},
      {"rename", [&] { return reddi(yapilandirmaAdDegistir(ikinci, "Teras")); }, "42501", ""},
      {"delete", [&] { return reddi(yapilandirmaSil(ikinci)); }, "42501", ""},
      {"assign a device", [&] { return reddi(cihazaYapilandirmaAta(cihaz, ikinci)); }, "42501", ""},
      {"business setting", [&] { return reddi(setIsletmeAyar(isletme_, {.kdsKullan = false}, std::nullopt)); },
       "42501", ""},
      {"profile setting", [&] { return reddi(setHareketsizEsik(isletme_, {true, 10, 20}, ikinci)); }, "42501", ""},
  };
  for (const auto& d : garsonIcin) EXPECT_EQ(d.cagri().code, d.kod) << d.ad;
  // coalesce turns the null of an unbound device into '-', so the expectation states plainly that
  // no profile was assigned.
  EXPECT_EQ(sql("SELECT coalesce(yapilandirma_id, '-') FROM cihazlar WHERE id = $1", {cihaz}), "-");
  // Reading stays open to every member.
  EXPECT_EQ(bitmis(yapilandirmaListesi(isletme_)).size(), 2u);

  // The key given personally is enough to bind a device.
  garsonOlarakGir("menuci@ornek.co", R"({"menu_yonet": true})");
  // The same device and profile that were refused for the first waiter. The role is still
  // 'garson', so the personal key is what makes the difference.
  bitmis(cihazaYapilandirmaAta(cihaz, ikinci));
  EXPECT_EQ(sql("SELECT yapilandirma_id FROM cihazlar WHERE id = $1", {cihaz}), ikinci);
}

TEST_F(YapIslemleri, SettingsAreWrittenToTheirRowsAndReadBackResolved) {
  const std::string ikinci = bitmis(yapilandirmaOlustur("y-8", isletme_, "Garson", varsayilanId()));
  // Turns the send gate and courses on first; without this the later write, which only switches
  // the gate off, would have no course setting to clear.
  bitmis(setIsletmeAyar(isletme_, {.gonderimKapisi = true, .siraKullan = true}, ikinci));
  EXPECT_TRUE(bitmis(getIsletmeAyar(isletme_, ikinci)).siraKullan);

  const BahsisOneri oneri{.tip = "tutar", .tutarlar = {500, 1000, 1500}};
  // One call mixes business settings with profile settings, so it exercises the split between the
  // two rows. Fields left out here, such as waAcik, biletGorunum and grupToplamSn, are checked
  // below for their unchanged values.
  bitmis(setIsletmeAyar(isletme_,
                        {.ruhsatTuru = "restoran",
                         .onayGerekli = true,
                         .kdsKullan = false,
                         .qrMenuId = std::optional<std::string>("qm-1"),
                         .bildirimTel = "  0555 111 22 33 ",
                         .varsayilanMenuId = std::optional<std::string>("m-1"),
                         .fisGorunum = FisGorunum{.isletmeAdi = false, .kdvHaricToplam = true},
                         .girisEkrani = "masalar",
                         .grupAktif = true,
                         .grupAraSn = 60,
                         .urunSutun = 4,
                         .urunSutunTel = 3,
                         .kapaliProfiller = std::vector<std::string>{"op-1", "op-2"},
                         .bahsisOneri = std::optional<BahsisOneri>(oneri),
                         .gonderimKapisi = false},
                        ikinci));
  const IsletmeAyar a = bitmis(getIsletmeAyar(isletme_, ikinci));
  EXPECT_EQ(a.yapilandirmaId, ikinci);
  EXPECT_EQ(a.yapilandirmaAd, "Garson");
  EXPECT_FALSE(a.yapilandirmaVarsayilan);
  EXPECT_EQ(a.ruhsatTuru, "restoran");
  EXPECT_TRUE(a.onayGerekli);
  EXPECT_FALSE(a.waAcik);
  EXPECT_FALSE(a.kdsKullan);
  EXPECT_EQ(a.qrMenuId, "qm-1");
  // The number was written with blanks on both sides and comes back trimmed.
  EXPECT_EQ(a.bildirimTel, "0555 111 22 33");
  EXPECT_EQ(a.varsayilanMenuId, "m-1");
  EXPECT_EQ(a.fisGorunum, (FisGorunum{.isletmeAdi = false, .kdvHaricToplam = true}));
  EXPECT_EQ(a.biletGorunum, BILET_GORUNUM_VARSAYILAN);
  EXPECT_EQ(a.girisEkrani, "masalar");
  EXPECT_TRUE(a.grupAktif);
  EXPECT_EQ(a.grupAraSn, 60);
  // Only the interval of 60 was written; the total was left out and still reads 360.
  EXPECT_EQ(a.grupToplamSn, 360);
  // Two separately written fields, 4 and 3, are read back as one pair.
  EXPECT_EQ(a.urunSutun, (UrunSutun{4, 3}));
  EXPECT_EQ(a.kapaliProfiller, (std::vector<std::string>{"op-1", "op-2"}));
  EXPECT_EQ(a.bahsisOneri, oneri);
  // Switching to instant service turned courses off in the same write.
  EXPECT_FALSE(a.gonderimKapisi);
  // Read from the row itself, because the resolved siraKullan could be false merely because the
  // gate is off. The stored value must really have gone from 1 to 0.
  EXPECT_EQ(sql("SELECT servis_sira_kullan FROM pos_yapilandirmalari WHERE id = $1", {ikinci}), "0");
  // The business part went to the business row, the default profile untouched.
  EXPECT_EQ(sql("SELECT kds_kullan FROM businesses WHERE id = $1", {isletme_}), "0");
  // No profile id means the default profile, whose entry screen must still be "satis" after
  // "masalar" was written to the other one.
  EXPECT_EQ(bitmis(getIsletmeAyar(isletme_, std::nullopt)).girisEkrani, "satis");

  // Both fields are given but empty, which is a request to clear them. The blank phone is stored
  // as null, seen as '-' below, yet reads back as an empty string; the tip suggestion written
  // earlier reads back as none.
  bitmis(setIsletmeAyar(isletme_, {.bildirimTel = "  ", .bahsisOneri = std::optional<BahsisOneri>()}, ikinci));
  const IsletmeAyar b = bitmis(getIsletmeAyar(isletme_, ikinci));
  EXPECT_EQ(b.bildirimTel, "");
  EXPECT_EQ(b.bahsisOneri, std::nullopt);
  EXPECT_EQ(sql("SELECT coalesce(bildirim_tel, '-') FROM businesses WHERE id = $1", {isletme_}), "-");

  // The idle warning: an invalid pair falls back to the defaults, the switch is kept.
  bitmis(setHareketsizEsik(isletme_, {false, 50, 50}, ikinci));
  // The rejected pair 50/50 comes back as 40/80 with the switch still false, while the valid pair
  // 15/30 written to the default below is returned as given.
  EXPECT_EQ(bitmis(getHareketsizEsik(isletme_, ikinci)), (HareketsizEsik{false, 40, 80}));
  bitmis(setHareketsizEsik(isletme_, {true, 15, 30}, std::nullopt));
  EXPECT_EQ(bitmis(getHareketsizEsik(isletme_, std::nullopt)), (HareketsizEsik{true, 15, 30}));
}

// A probe component that prints two of the hook's flags as text, so the test can look for them in
// the rendered page.
ui::Node FisGorunumu(ui::Ctx& c) {
  const FisGorunum f = useFisGorunum(c);
  return ui::p(std::string("isletmeAdi=") + (f.isletmeAdi ? "1" : "0") + " kdvHaric=" + (f.kdvHaricToplam ? "1" : "0"));
}

TEST_F(YapIslemleri, TheReceiptViewFollowsTheDevicesProfileOnTheBackend) {
  const std::string garson = bitmis(yapilandirmaOlustur("y-9", isletme_, "Garson", varsayilanId()));
  // This id has to match the planted device row, since the backend picks the profile by it.
  cihazKimligiAyarla("c-1");
  sql("INSERT INTO cihazlar (id, business_id, tip, yapilandirma_id) VALUES ('c-1', $1, 'pos', $2) RETURNING id",
      {isletme_, garson});
  host::TestHost h(ui::saglayici(IsletmeBaglami, isletme_, ui::bilesen(FisGorunumu)));
  EXPECT_NE(h.html().find("isletmeAdi=1 kdvHaric=0"), std::string::npos) << h.html();

  // A write through the settings API shows at once; the default's own does not apply.
  bitmis(setIsletmeAyar(isletme_, {.fisGorunum = FisGorunum{.isletmeAdi = false, .kdvHaricToplam = true}}, garson));
  // Written last and with the plain defaults on purpose: a hook reading the default profile would
  // show 1 and 0 here instead of the 0 and 1 expected.
  bitmis(setIsletmeAyar(isletme_, {.fisGorunum = FisGorunum{}}, std::nullopt));
  h.calis();
  EXPECT_NE(h.html().find("isletmeAdi=0 kdvHaric=1"), std::string::npos) << h.html();
  // A change from another device arrives with the next poll.
  sql("UPDATE pos_yapilandirmalari SET fis_isletme_adi = 1 WHERE id = $1 RETURNING id", {garson});
  // Direct SQL does not pass through the write functions, so nothing re-runs the read until the
  // 5-second interval has elapsed. Only one column changed, hence 1 and 1: the second flag keeps
  // the value written before.
  h.ilerlet(5000);
  EXPECT_NE(h.html().find("isletmeAdi=1 kdvHaric=1"), std::string::npos) << h.html();
}

// The device's profile online agrees with the local database's choice on the
// shared case table; a failure gives none.
TEST_F(YapIslemleri, TheDevicesProfileIsTheSameOnlineAndLocally) {
  namespace ys = yap_secim;
  // The signed-in owner is made a member of each business in the case table, because the online
  // reads run as that user.
  for (const char* b : {"b1", "b2", "b3"}) {
    sql("INSERT INTO businesses (id, ad) VALUES ($1, $1) RETURNING id", {std::string(b)});
    sql("INSERT INTO business_members (business_id, user_id, rol, aktif) VALUES ($1, $2, 'garson', 1) RETURNING id",
        {std::string(b), sahip_});
  }
  // Clears whatever profiles the new businesses already have, so that only the rows of the case
  // table take part in the choice.
  sql("DELETE FROM pos_yapilandirmalari WHERE business_id IN ('b1', 'b2', 'b3') RETURNING id");
  auto yerel = Veritabani::ac(":memory:");
  // `belki` and `deger` carry the same nullable text in the two forms needed: an optional string
  // for the backend's parameters and a Deger for the local statements.
  auto belki = [](std::optional<std::string_view> s) {
    return s ? std::optional<std::string>(std::string(*s)) : std::nullopt;
  };
  auto deger = [](std::optional<std::string_view> s) { return s ? Deger(std::string(*s)) : Deger(); };
  // Both databases are filled from the same table in one pass, so a differing answer can only come
  // from how the profile is chosen.
  yerel->yakalamadan([&](Islem& i) {
    for (const auto& p : ys::PROFILLER) {
      const std::optional<std::string> silindi =
          p.silinmis ? std::optional<std::string>("2026-01-01 00:00:00") : std::nullopt;
      // $1 is used twice, giving each profile its id as its name too.
      sql("INSERT INTO pos_yapilandirmalari (id, business_id, ad, varsayilan, deleted_at) VALUES ($1, $2, $1, $3, $4)"
          " RETURNING id",
          {std::string(p.id), std::string(p.business), std::to_string(p.varsayilan), silindi});
      i.execute("INSERT INTO pos_yapilandirmalari (id, business_id, varsayilan, deleted_at) VALUES (?, ?, ?, ?)",
                {std::string(p.id), std::string(p.business), int64_t{p.varsayilan}, deger(silindi)});
    }
    for (const auto& c : ys::CIHAZLAR) {
      sql("INSERT INTO cihazlar (id, business_id, yapilandirma_id) VALUES ($1, $2, $3) RETURNING id",
          {std::string(c.id), std::string(c.business), belki(c.yapilandirma)});
      i.execute("INSERT INTO cihazlar (id, business_id, yapilandirma_id) VALUES (?, ?, ?)",
                {std::string(c.id), std::string(c.business), deger(c.yapilandirma)});
    }
  });
  // Kept before ownership moves into yerelDbAyarla, to recognise the database by address in the
  // loop below.
  Veritabani* yerelDbi = yerel.get();
  yerelDbAyarla(std::move(yerel));
  for (const auto& d : ys::CIHAZ_DURUMLARI) {
    cihazKimligiAyarla(std::string(d.cihaz));
    const auto beklenen = belki(d.beklenen);
    // Without the local database the call would ask the backend and could still give the expected
    // answer, so each round first makes sure that this database is the one installed.
    ASSERT_EQ(yerelDb(), yerelDbi);
    EXPECT_EQ(bitmis(aktifYapilandirmaId(std::string(d.business))), beklenen) << "yerel " << d.business << "/" << d.cihaz;
  }
  // Removing the local database forces the second pass over the same cases to go to the backend.
  yerelDbAyarla(nullptr);
  for (const auto& d : ys::CIHAZ_DURUMLARI) {
    cihazKimligiAyarla(std::string(d.cihaz));
    EXPECT_EQ(bitmis(aktifYapilandirmaId(std::string(d.business))), belki(d.beklenen))
        << "çevrimiçi " << d.business << "/" << d.cihaz;
  }
  // With the connection cut and no local database, the call must settle with no profile rather
  // than with an error.
  s_.ag().kopuk = true;
  cihazKimligiAyarla("c-garson");
  EXPECT_EQ(bitmis(aktifYapilandirmaId("b1")), std::nullopt);
}

}  // namespace
}  // namespace tabvela::data
