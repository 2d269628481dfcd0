/*
 * Mounts a small component that prints the configuration hooks' results as text, then looks for
 * expected fragments in the rendered HTML. The fixture gives each test a new in-memory database
 * with one business, a default profile `p-v`, a second profile `p-g` assigned to device `c1`, and
 * two bills. The local database and the device id are shared state outside the component tree, so
 * they are set before a host is built and reset afterwards.
 */
#include "app/data/yapilandirma/yapilandirma_kancalari.h"

#include <gtest/gtest.h>

#include "app/data/kanca/isletme.h"
#include "app/data/yerel/yerel_db.h"
#include "app/host/test_host.h"
#include "app/ui/eleman.h"

namespace tabvela::data {
namespace {

using namespace ui;

struct Props {
  std::optional<std::string> tab;
  bool operator==(const Props&) const = default;
};

// Prints what the hooks give, one field per item.
Node Ayarlar(Ctx& c, const Props& pr) {
  // Only the service flow takes the bill id. The other hooks get nothing but the context, so a
  // bill can change `kapi` and `sira` but not the rest.
  const auto g = useGirisEkrani(c);
  const auto s = useServisAkisi(c, pr.tab);
  const auto sutun = useUrunSutun(c);
  const auto esik = useHareketsizEsik(c);
  const auto ayar = useCihazPosAyari(c);
  const auto kapali = useKapaliProfiller(c);
  return p("giris=" + g.ekran + " kapi=" + std::to_string(s.gonderimKapisi) + " sira=" + std::to_string(s.siraKullan) +
           " sutun=" + std::to_string(sutun.tablet) + "/" + std::to_string(sutun.tel) +
           " sari=" + std::to_string(esik.sariDk) + " profil=" + ayar.ad.value_or("-") +
           " kapali=" + std::to_string(kapali.size()) + " kds=" + std::to_string(useKdsKullan(c)) +
           " beklet=" + std::to_string(useBekletIzni(c)));
}

class YapilandirmaKancalari : public ::testing::Test {
 protected:
  void SetUp() override {
    yerelDbAyarla(Veritabani::ac(":memory:"));
    cihazKimligiAyarla("c1");
    // Seeding through `yakalamadan` keeps these rows out of the upload queue.
    yerelDb()->yakalamadan([](Islem& t) {
      t.execute("INSERT INTO businesses (id, kds_kullan) VALUES ('b1', 0)");
      t.execute("INSERT INTO pos_yapilandirmalari (id, business_id, ad, varsayilan, servis_akisi) VALUES"
                " ('p-v', 'b1', 'İlk', 1, 'aninda'),"
                " ('p-g', 'b1', 'Garson', 0, 'gonder')");
      // The list holds one text and one number, and the tests expect `kapali=1`: the number is not
      // counted.
      t.execute("UPDATE pos_yapilandirmalari SET giris_ekrani = 'masalar', servis_sira_kullan = 1, urun_sutun = 4,"
                " hareketsiz_sari_dk = 20, hareketsiz_kirmizi_dk = 30, kapali_profiller = '[\"op1\",2]',"
                " dogrudan_beklet = 0 WHERE id = 'p-g'");
      t.execute("INSERT INTO cihazlar (id, business_id, yapilandirma_id) VALUES ('c1', 'b1', 'p-g')");
      // `t-yok` names `p-sil`, which is not inserted, so its own profile cannot be found.
      t.execute("INSERT INTO tabs (id, business_id, yapilandirma_id) VALUES ('t-v', 'b1', 'p-v'), ('t-yok', 'b1', 'p-sil')");
    });
  }
  void TearDown() override {
    yerelDbAyarla(nullptr);
    cihazKimligiAyarla("");
  }
  static Node kok(std::optional<std::string> tab, std::string isletme = "b1") {
    return saglayici(IsletmeBaglami, std::move(isletme), bilesen(Ayarlar, {.tab = std::move(tab)}));
  }
};

TEST_F(YapilandirmaKancalari, TheDevicesProfileResolvedAndABillsOwnFlow) {
  struct D { std::optional<std::string> tab; const char* beklenen; };
  // The later expectations stop after `sira`, yet keep `giris=masalar`: the entry screen stays the
  // device's even when the bill's flow comes from `p-v`.
  const D durumlar[] = {
      {std::nullopt, "giris=masalar kapi=1 sira=1 sutun=4/2 sari=20 profil=Garson kapali=1 kds=0 beklet=0"},
      {"t-v", "giris=masalar kapi=0 sira=0"},    // the bill keeps the profile it was opened with
      {"t-yok", "giris=masalar kapi=0 sira=0"},  // a bill whose profile is gone reads the default
      {"t-bilinmeyen", "giris=masalar kapi=1 sira=1"},  // no bill row: the device's
  };
  for (const auto& d : durumlar) {
    host::TestHost h(kok(d.tab));
    EXPECT_NE(h.html().find(d.beklenen), std::string::npos) << h.html();
  }
}

TEST_F(YapilandirmaKancalari, FollowsChangesAndDefaultsWithoutRows) {
  host::TestHost h(kok(std::nullopt));
  // The host is already mounted here, so the new text after `calis()` must come from the hooks
  // noticing the write. A NULL profile id matches no row, which leaves the default `p-v`.
  yerelDb()->execute("UPDATE cihazlar SET yapilandirma_id = NULL WHERE id = 'c1'");
  h.calis();
  EXPECT_NE(h.html().find("giris=satis kapi=0 sira=0 sutun=3/2 sari=40 profil=İlk kapali=0 kds=0 beklet=1"),
            std::string::npos)
      << h.html();
  // Unknown business: nothing matches, every value is its default.
  host::TestHost bos(kok(std::nullopt, ""));
  // `kds` turns to 1 because no business row is found; above it was 0 from the row of `b1`.
  EXPECT_NE(bos.html().find("giris=satis kapi=0 sira=0 sutun=3/2 sari=40 profil=- kapali=0 kds=1 beklet=1"),
            std::string::npos)
      << bos.html();
}

}  // namespace
}  // namespace tabvela::data
