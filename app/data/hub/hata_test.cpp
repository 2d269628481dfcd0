// The wording of errors, as one table over both functions, and the time
// conversions between the backend and the local form.
#include "app/data/hub/hata.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/data/hub/sorgu_zaman.h"
#include "app/data/hub/yaz.h"
#include "app/ui/konsol.h"

namespace tabvela::data::hub {
namespace {

const std::string AG = AG_HATASI_METNI;
const std::string YETKI = YETKI_HATASI_METNI;
const std::string BEKLENMEYEN = BEKLENMEYEN_HATA_METNI;
const std::string KAYIT_VAR = "Bu kayıt zaten var; sayfayı yenileyip tekrar deneyin.";
const std::string KURAL = "Kayıt kurallara uymadığı için yazılamadı. Sayfayı yenileyip tekrar deneyin.";

struct Durum {
  std::string code, mesaj;
  std::string kullanici;  // kullaniciHatasi of {code, mesaj}
  std::string ham;        // hamHataCevir of mesaj
};

const std::vector<Durum> DURUMLAR = {
    {"P0001", "Masa dolu", "Masa dolu", "Masa dolu"},
    {"22023", "Tutar sıfırdan büyük olmalı", "Tutar sıfırdan büyük olmalı", "Tutar sıfırdan büyük olmalı"},
    {"23505", "duplicate key value violates unique constraint \"tabs_pkey\"", BEKLENMEYEN, KAYIT_VAR},
    {"42501", "new row violates row-level security policy for table \"tabs\"", YETKI, YETKI},
    {"42501", "Bu işlem için yetkiniz yok", YETKI, "Bu işlem için yetkiniz yok"},
    {"", "Failed to fetch", AG, AG},
    {"", "NetworkError when attempting to fetch resource.", AG, AG},
    {"", "Network request failed", AG, AG},
    {"", "Load failed", AG, AG},
    {"", "Request TIMEOUT", AG, "Request TIMEOUT"},
    {"P0001", "network unreachable", AG, "network unreachable"},  // the network wins over the code
    {"42501", "permission denied for function yetkili", YETKI, YETKI},
    {"23503", "insert or update on table \"tab_items\" violates foreign key constraint \"tab_items_tab_id_fkey\"", BEKLENMEYEN,
     KURAL},
    {"23514", "new row for relation \"tabs\" violates check constraint \"tabs_kisi_check\"", BEKLENMEYEN, KURAL},
    {"23502", "null value in column \"ad\" violates not-null constraint", BEKLENMEYEN, KURAL},
    {"23514", "violates the check", BEKLENMEYEN, "violates the check"},  // no " constraint" after the kind
    {"PGRST116", "JSON object requested, multiple (or no) rows returned", BEKLENMEYEN,
     "JSON object requested, multiple (or no) rows returned"},
};

TEST(HataMetni, KullaniciHatasiAndHamHataCevirAsOneTable) {
  std::vector<std::string> konsol;
  ui::konsolAyarla([&](const std::string& s) { konsol.push_back(s); });
  for (const auto& d : DURUMLAR) {
    SCOPED_TRACE(d.code + " " + d.mesaj);
    const sunucu::BackendHatasi h{d.code, d.mesaj, 400};
    EXPECT_EQ(kullaniciHatasi(std::make_exception_ptr(SunucuHatasi(h))), d.kullanici);
    EXPECT_EQ(kullaniciHatasi(h), d.kullanici);
    EXPECT_EQ(hamHataCevir(d.mesaj), d.ham);
  }
  // Errors without a code, and thrown values that are no errors.
  EXPECT_EQ(kullaniciHatasi(std::make_exception_ptr(std::runtime_error("Failed to fetch"))), AG);
  EXPECT_EQ(kullaniciHatasi(std::make_exception_ptr(std::string("load failed"))), AG);
  konsol.clear();
  EXPECT_EQ(kullaniciHatasi(std::make_exception_ptr(std::runtime_error("Masa dolu"))), BEKLENMEYEN)
      << "a rule message counts only with its code";
  ASSERT_EQ(konsol.size(), 1u);
  EXPECT_EQ(konsol[0].rfind("[kullaniciHatasi]", 0), 0u) << konsol[0];
  ui::konsolAyarla({});
}

TEST(HataMetni, AServerFunctionsFailureIsThrownInPlainWords) {
  struct F {
    std::string govde, beklenen;
  };
  const std::vector<F> durumlar = {
      {R"({"error":"Bu e-posta zaten kayıtlı"})", "Bu e-posta zaten kayıtlı"},
      {R"({"error":"duplicate key value violates unique constraint \"x\""})", KAYIT_VAR},
      {R"({"error":{"kod":1}})", ISLEM_TAMAMLANAMADI_METNI},
      {"null", ISLEM_TAMAMLANAMADI_METNI},  // the network: no body at all
      {"<html>", ISLEM_TAMAMLANAMADI_METNI},
  };
  for (const auto& d : durumlar) {
    sunucu::Cevap c;
    c.hata = sunucu::BackendHatasi{"", "x", 500};
    c.veri = d.govde;
    try {
      fonksiyonHatasiAt(c);
      ADD_FAILURE() << "did not throw";
    } catch (const std::exception& e) {
      EXPECT_EQ(std::string(e.what()), d.beklenen) << d.govde;
    }
  }
}

TEST(SorguZaman, BackendTimesInTheLocalFormAndBoundsBack) {
  struct Z {
    std::string girdi, yerel;
  };
  const std::vector<Z> durumlar = {
      {"2026-12-14T09:30:05.123Z", "2026-12-14 09:30:05"},
      {"2026-12-14T12:30:05+03:00", "2026-12-14 09:30:05"},
      {"2026-12-14 09:30:05", "2026-12-14 09:30:05"},
      {"dün", "dün"},  // unreadable: passed on unchanged
      {"", ""},
  };
  for (const auto& z : durumlar) EXPECT_EQ(yerelZamanMetni(z.girdi), z.yerel) << z.girdi;
  EXPECT_EQ(sunucuZamanMetni("2026-12-14 09:30:05"), "2026-12-14T09:30:05Z");

  nlohmann::json rows = nlohmann::json::parse(
      R"([{"acildi_at":"2026-12-14T09:30:05.000Z","kapandi_at":null,"ad":"2026-12-14T09:30:05.000Z"}])");
  zamanlariYerellestir(rows, {"acildi_at", "kapandi_at"});
  EXPECT_EQ(rows[0]["acildi_at"], "2026-12-14 09:30:05");
  EXPECT_TRUE(rows[0]["kapandi_at"].is_null());
  EXPECT_EQ(rows[0]["ad"], "2026-12-14T09:30:05.000Z") << "only the named columns";
}

}  // namespace
}  // namespace tabvela::data::hub
