#include "app/base/saat.h"
#include "app/base/tarih.h"
#include "app/data/deneme/kanca_test_tabani.h"
#include "app/data/personel/okumalar.h"
#include "app/data/platform/okumalar.h"
#include "app/data/senkron/red_kutusu.h"
#include "app/data/yapilandirma/okumalar.h"

namespace tabvela::data::kanca_test {
namespace {

using ui::Ctx;

// Business b1 at 2026-12-15 12:00 UTC: a platform order on an open bill with
// two lines and one on a closed bill, a connection with a store command, a
// licence type, a clock-in of u1 an hour ago and two rejected writes.
class PlatformPersonelKancalari : public KancaTabani {
 protected:
  void SetUp() override {
    KancaTabani::SetUp();
    base::saatKaynagiAyarla([] { return *base::utcMetinDate("2026-12-15 12:00:00"); });
    satirlar_ = {
        "INSERT INTO businesses (id, ruhsat_turu) VALUES ('b1', 'genel')",
        "INSERT INTO tabs (id, business_id, durum) VALUES ('t1', 'b1', 'acik'), ('t2', 'b1', 'kapali')",
        "INSERT INTO order_items (id, business_id, tab_id) VALUES ('k1', 'b1', 't1'), ('k2', 'b1', 't1')",
        "INSERT INTO platform_baglantilari (id, business_id, ad, hazirlik_suresi_dk, deleted_at) VALUES"
        " ('pb1', 'b1', 'Yemek A', 20, NULL), ('pb2', 'b1', 'Silinen', 5, '2026-12-01 00:00:00')",
        "INSERT INTO platform_siparisleri (id, business_id, baglanti_id, tab_id) VALUES"
        " ('ps1', 'b1', 'pb1', 't1'), ('ps2', 'b1', 'pb1', 't2')",
        "INSERT INTO platform_komutlari (id, business_id, platform_siparis_id, baglanti_id, tur, durum, created_at)"
        " VALUES ('pk1', 'b1', 'ps1', 'pb1', 'kabul', 'tamam', '2026-12-15 10:00:00'),"
        " ('pk2', 'b1', NULL, 'pb1', 'magaza_kapat', 'bekliyor', '2026-12-15T10:00:00Z')",
        "INSERT INTO personel_mesai (id, business_id, user_id, tip, at) VALUES"
        " ('pm1', 'b1', 'u1', 'giris', '2026-12-15T11:00:00.000Z')",
        "INSERT INTO senkron_reddi (id, tablo, created_at) VALUES ('sr1', 'tabs', '2026-12-15 10:00:00'),"
        " ('sr2', 'payments', '2026-12-15 11:00:00')",
    };
    okunmayan_ = "INSERT INTO giderler (id, business_id, tutar) VALUES ('g1', 'b1', 100)";
  }
  void TearDown() override {
    base::saatKaynagiAyarla({});
    KancaTabani::TearDown();
  }
};

std::string mesai(const personel::MesaiDurumu& m) {
  return "mesaide=" + std::to_string(m.mesaide) + " hazir=" + std::to_string(m.hazir);
}

TEST_F(PlatformPersonelKancalari, GiveTheirRowsAndFollowTheTablesTheyRead) {
  calistir({
      {"usePlatformSiparisleri",
       [](Ctx& c) {
         return satirlar(platform::usePlatformSiparisleri(c), {"id", "hazirlik_suresi_dk", "kalem_sayisi", "son_komut_tur"});
       },
       "ps1:20:2:kabul",
       "INSERT INTO platform_komutlari (id, business_id, platform_siparis_id, tur, created_at) VALUES"
       " ('pk3', 'b1', 'ps1', 'hazir', '2026-12-15 11:00:00')",
       "ps1:20:2:hazir"},
      {"usePlatformBaglantilari",
       [](Ctx& c) { return satirlar(platform::usePlatformBaglantilari(c), {"id", "magaza_komut_tur", "magaza_komut_durum"}); },
       "pb1:magaza_kapat:bekliyor",
       "INSERT INTO platform_komutlari (id, business_id, baglanti_id, tur, durum, created_at) VALUES"
       " ('pk4', 'b1', 'pb1', 'magaza_ac', 'bekliyor', '2026-12-15 11:00:00')",
       "pb1:magaza_ac:bekliyor"},
      {"useRuhsatTuru",
       [](Ctx& c) {
         const auto r = yapilandirma::useRuhsatTuru(c);
         return r.ruhsat.tur + " beyanli=" + std::to_string(r.ruhsat.beyanli) + " hazir=" + std::to_string(r.hazir);
       },
       "genel beyanli=1 hazir=1", "UPDATE businesses SET ruhsat_turu = NULL", "indirimli beyanli=0 hazir=1"},
      // A clock-in synced with an ISO time; a later local clock-out ends it.
      {"useMesaideMi", [](Ctx& c) { return mesai(personel::useMesaideMi(c, std::string("u1"))); }, "mesaide=1 hazir=1",
       "INSERT INTO personel_mesai (id, business_id, user_id, tip, at) VALUES"
       " ('pm2', 'b1', 'u1', 'cikis', '2026-12-15 11:30:00')",
       "mesaide=0 hazir=1"},
      {"useMesaideMi without a user", [](Ctx& c) { return mesai(personel::useMesaideMi(c, std::nullopt)); },
       "mesaide=0 hazir=0",
       "INSERT INTO personel_mesai (id, business_id, user_id, tip, at) VALUES"
       " ('pm3', 'b1', NULL, 'giris', '2026-12-15 11:30:00')",
       "mesaide=0 hazir=0"},
      {"useSenkronReddi", [](Ctx& c) { return satirlar(useSenkronReddi(c), {"id", "tablo"}); },
       "sr2:payments|sr1:tabs",
       "INSERT INTO senkron_reddi (id, tablo, created_at) VALUES ('sr3', 'giderler', '2026-12-15T11:30:00Z')",
       "sr3:giderler|sr2:payments|sr1:tabs"},
  });
}

}  // namespace
}  // namespace tabvela::data::kanca_test
