// Order profiles: a night window belongs to the evening it starts on, the
// automatic choice follows priority then list order and the sale kind, and
// a happy-hour list only ever lowers a price.
#include "app/data/adisyon/siparis_profili.h"

#include <gtest/gtest.h>

namespace tabvela::data::adisyon {
namespace {

// Monday 0 … Sunday 6.
base::YerelTarih an(int gun, int saat, int dakika) { return {2026, 12, 14 + gun, gun, saat, dakika}; }
constexpr int64_t CUMA = 1 << 4, PERSEMBE = 1 << 3;

TEST(SiparisProfili, TimeWindows) {
  const ProfilZamani gece{"p", CUMA, 22 * 60, 2 * 60, true, true, true};
  const ProfilZamani aksam{"p", 127, 17 * 60, 19 * 60, true, true, true};
  struct Durum {
    const char* ad;
    ProfilZamani z;
    base::YerelTarih t;
    bool beklenen;
  } durumlar[] = {
      {"Friday 23:30 in a Friday night window", gece, an(4, 23, 30), true},
      {"Saturday 01:30 still Friday's night", gece, an(5, 1, 30), true},
      {"Saturday 23:30 is not Friday", gece, an(5, 23, 30), false},
      {"Friday 01:30 belongs to Thursday, which is not set", gece, an(4, 1, 30), false},
      {"Friday 01:30 with Thursday set", {"p", CUMA | PERSEMBE, 22 * 60, 2 * 60, true, true, true}, an(4, 1, 30), true},
      {"18:59 inside 17:00-19:00", aksam, an(2, 18, 59), true},
      {"19:00 is the end, outside", aksam, an(2, 19, 0), false},
      {"17:00 is the start, inside", aksam, an(2, 17, 0), true},
  };
  for (const auto& d : durumlar) EXPECT_EQ(zamanPencereAktif(d.z, d.t), d.beklenen) << d.ad;
}

TEST(SiparisProfili, AutomaticChoice) {
  auto profil = [](const char* id, int64_t oncelik, bool otomatik = true) {
    SiparisProfili p;
    p.id = id;
    p.ad = id;
    p.oncelik = oncelik;
    p.otomatik = otomatik;
    return p;
  };
  // Listed as the read orders them: priority descending, then name.
  const std::vector<SiparisProfili> profiller = {profil("yuksek", 5), profil("a-esit", 1), profil("b-esit", 1),
                                                 profil("elle", 9, false)};
  const std::vector<ProfilZamani> zamanlar = {
      {"yuksek", 127, 12 * 60, 14 * 60, false, true, true},  // table orders only, at noon
      {"a-esit", 127, 17 * 60, 19 * 60, true, true, true},
      {"b-esit", 127, 17 * 60, 19 * 60, true, true, true},
      {"elle", 127, 0, 23 * 60 + 59, true, true, true},      // not automatic: never chosen by itself
      {"b-esit", 127, 8 * 60, 9 * 60, true, true, false},    // an inactive row counts for nothing
  };
  struct Durum {
    const char* ad;
    std::optional<std::string> secili;
    base::YerelTarih t;
    std::optional<std::string_view> tur;
    const char* beklenen;  // null: none
  } durumlar[] = {
      {"the chosen profile wins at any time", "elle", an(0, 3, 0), "masa", "elle"},
      {"a chosen id that is gone falls back to the automatic one", "silinmis", an(0, 13, 0), "masa", "yuksek"},
      {"the highest priority in its window", std::nullopt, an(0, 13, 0), "masa", "yuksek"},
      {"a direct sale does not take the table-only row", std::nullopt, an(0, 13, 0), "dogrudan", nullptr},
      {"equal priority: the first listed", std::nullopt, an(0, 18, 0), "dogrudan", "a-esit"},
      {"a bar account never gets an automatic profile", std::nullopt, an(0, 18, 0), "diger", nullptr},
      {"an inactive row does not apply", std::nullopt, an(0, 8, 30), "masa", nullptr},
  };
  for (const auto& d : durumlar) {
    const SiparisProfili* p = aktifProfilSec(profiller, zamanlar, d.secili, d.t, d.tur);
    EXPECT_EQ(p ? p->id : std::string("yok"), d.beklenen ? d.beklenen : "yok") << d.ad;
  }
}

TEST(SiparisProfili, BasePrice) {
  SiparisProfili liste;
  liste.fiyatListesiId = "L";
  SiparisProfili hh = liste;
  hh.tip = "happyhour";
  SiparisProfili listesiz;
  const ListeFiyatlari fiyatlar = {{{"L", "cay"}, 2000}, {{"L", "su"}, 1500}};
  struct Durum {
    const char* ad;
    const char* urun;
    int64_t fiyat;
    bool acik;
    const SiparisProfili* profil;
    int64_t beklenen;
  } durumlar[] = {
      {"no profile: the product's price", "cay", 2500, false, nullptr, 2500},
      {"a profile without a list", "cay", 2500, false, &listesiz, 2500},
      {"the list's price", "cay", 2500, false, &liste, 2000},
      {"a list price above the product's is kept outside a happy hour", "su", 1000, false, &liste, 1500},
      {"a happy hour never raises a price", "su", 1000, false, &hh, 1000},
      {"a happy hour lowers it", "cay", 2500, false, &hh, 2000},
      {"no item in the list", "kola", 3000, false, &liste, 3000},
      {"an open-priced product keeps its price", "cay", 2500, true, &liste, 2500},
  };
  for (const auto& d : durumlar)
    EXPECT_EQ(resolveTabanFiyat(d.urun, d.fiyat, d.acik, d.profil, fiyatlar), d.beklenen) << d.ad;

  // Repricing touches only the lines whose price would change to something above 0.
  const ListeFiyatlari sifirli = {{{"L", "cay"}, 2000}, {{"L", "bedava"}, 0}};
  const std::vector<FiyatAdayi> adaylar = {{"k1", "cay", 2500, 2500, false}, {"k2", "cay", 2000, 2500, false},
                                           {"k3", "bedava", 900, 900, false}, {"k4", "kola", 3000, 3500, false},
                                           {"k5", "cay", 4000, 2500, true}};
  EXPECT_EQ(fiyatiDegisecekler(adaylar, liste, sifirli), (std::vector<std::string>{"k1", "k4"}))
      << "k2 already has the list price, k3 would drop to 0, k5 is open-priced; k4 goes back to its catalogue price";
}

// The editor's times and the list's "Zaman" column.
TEST(SiparisProfili, TimesReadAsHoursAndMinutesAndTheListSaysWhen) {
  struct Saat {
    const char* metin;
    std::optional<int64_t> dk;
  } saatler[] = {{"16:00", 960}, {"9:05", 545}, {" 23:59 ", 1439}, {"00:00", 0}, {"24:00", std::nullopt},
                 {"12:60", std::nullopt}, {"1600", std::nullopt}, {"1:2", std::nullopt}, {"123:00", std::nullopt},
                 {"ab:cd", std::nullopt}, {"", std::nullopt}, {"-1:00", std::nullopt}};
  for (const auto& d : saatler) EXPECT_EQ(saatDakikasi(d.metin), d.dk) << d.metin;
  EXPECT_EQ(dakikaSaati(545), "09:05");
  EXPECT_EQ(gunlerMetni(127), "Her gün");
  EXPECT_EQ(gunlerMetni(1 | 4 | 64), "Pzt, Çar, Paz");
  EXPECT_EQ(gunlerMetni(0), "Gün seçilmedi");

  SiparisProfili p;
  p.id = "p";
  p.otomatik = true;
  const ProfilZamani hh{"p", 1 | 2, 17 * 60, 19 * 60, true, true, true};
  ProfilZamani kapali = hh;
  kapali.aktif = false;
  const ProfilZamani gece{"p", 127, 22 * 60, 2 * 60, true, false, true};
  const ProfilZamani baska{"q", 127, 0, 60, true, true, true};
  EXPECT_EQ(profilZamanMetni(p, {kapali, hh, baska}), "Pzt, Sal · 17:00–19:00");
  EXPECT_EQ(profilZamanMetni(p, {hh, gece}), "Pzt, Sal · 17:00–19:00 · +1 zaman");
  EXPECT_EQ(profilZamanMetni(p, {kapali, baska}), "POS'ta elle") << "no active row of its own";
  p.otomatik = false;
  EXPECT_EQ(profilZamanMetni(p, {hh}), "POS'ta elle");
}

// A save is refused for the first fault, in this order.
TEST(SiparisProfili, ASaveIsRefusedForItsFirstFault) {
  const ZamanFormu iyi{};
  ZamanFormu esit = iyi, bicimsiz = iyi, tursuz = iyi, gece = iyi;
  esit.baslangic = esit.bitis = "10:00";
  bicimsiz.bitis = "7 pm";
  tursuz.dogrudanSatis = tursuz.masaSiparisi = false;
  gece.baslangic = "22:00";
  gece.bitis = "02:00";
  struct Durum {
    const char* ad;
    ProfilFormu f;
    const char* baslik;  // "" for a save that goes through
  } durumlar[] = {
      {"a name and a good row", {.ad = "Akşam", .zamanlar = {iyi}}, ""},
      {"no rows at all", {.ad = "Akşam"}, ""},
      {"a row crossing midnight", {.ad = "Gece", .zamanlar = {gece}}, ""},
      {"a blank name", {.ad = "  ", .zamanlar = {esit}}, "Ad gerekli"},
      {"preparation none", {.ad = "A", .hazirlikSuresiDk = std::nullopt}, ""},
      {"preparation 0", {.ad = "A", .hazirlikSuresiDk = 0}, ""},
      {"preparation 480", {.ad = "A", .hazirlikSuresiDk = 480}, ""},
      {"preparation 481", {.ad = "A", .hazirlikSuresiDk = 481}, "Süre geçersiz"},
      {"preparation negative", {.ad = "A", .hazirlikSuresiDk = -5}, "Süre geçersiz"},
      {"an unreadable time", {.ad = "A", .zamanlar = {iyi, bicimsiz}}, "Saat geçersiz"},
      {"10:00–10:00", {.ad = "A", .zamanlar = {esit}}, "Saat geçersiz"},
      {"no sale kind", {.ad = "A", .zamanlar = {tursuz}}, "Sipariş türü seç"},
  };
  for (const auto& d : durumlar) {
    const auto r = profilKaydiReddi(d.f);
    EXPECT_EQ(r ? r->first : "", d.baslik) << d.ad;
  }
  EXPECT_EQ(profilKaydiReddi({.ad = "A", .zamanlar = {esit}})->second, "Başlangıç ve bitiş aynı olamaz.");
  EXPECT_EQ(profilKaydiReddi({.ad = "A", .zamanlar = {bicimsiz}})->second, "Saatleri SS:DD olarak gir (ör. 16:00).");
}

}  // namespace
}  // namespace tabvela::data::adisyon
