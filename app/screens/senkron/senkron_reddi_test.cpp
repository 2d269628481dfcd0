// The rejected-writes banner and inbox, rendered from a small inbox fixture:
// what each row explains, which details open, and that removal asks first.
#include <gtest/gtest.h>

#include "app/data/yerel/yerel_db.h"
#include "app/host/test_host.h"
#include "app/screens/senkron/red_uyarisi.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/onay.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens {
namespace {

using namespace ui;

Node RozetEkrani(Ctx&) { return div(attr("data-ekran", "rozet"), bilesen(SyncBadge)); }
TABVELA_EKRAN("test-rozet", RozetEkrani);

bool var(const std::string& html, const std::string& s) { return html.find(s) != std::string::npos; }
size_t adet(const std::string& html, const std::string& s) {
  size_t n = 0;
  for (size_t i = html.find(s); i != std::string::npos; i = html.find(s, i + 1)) ++n;
  return n;
}

class RedKutusu : public ::testing::Test {
 protected:
  void SetUp() override { data::yerelDbAyarla(data::Veritabani::ac(":memory:")); }
  void TearDown() override {
    detay::onayKuyrugunuTemizle();
    data::yerelDbAyarla(nullptr);
  }
  void red(const std::string& id, const std::string& zaman, std::optional<std::string> kod, std::optional<std::string> mesaj,
           std::optional<std::string> veri) {
    auto d = [](const std::optional<std::string>& s) { return s ? data::Deger(*s) : data::Deger(); };
    data::yerelDb()->execute(
        "INSERT INTO senkron_reddi (id, business_id, tablo, op, kayit_id, veri, hata_kod, hata_mesaj, created_at)"
        " VALUES (?, 'b1', 'tabs', 'PUT', ?, ?, ?, ?, ?)",
        {id, "kayit-" + id, d(veri), d(kod), d(mesaj), zaman});
  }
  Node yigin(const std::string& adres) { return parca(bilesen(EkranYigini, {.adres = adres}), bilesen(OnayKatmani)); }
};

TEST_F(RedKutusu, TheBannerCountsRefusalsOpensTheInboxAndHidesWithoutThem) {
  host::TestHost h(yigin("/test-rozet"));
  EXPECT_FALSE(var(h.html(), "reddedildi"));
  red("r1", "2026-12-15 10:00:00", "23505", "duplicate key", "{}");
  h.calis();
  EXPECT_TRUE(var(h.html(), ">1 yazma reddedildi<")) << h.html();
  red("r2", "2026-12-15 10:01:00", "23503", "fk", "{}");
  h.calis();
  EXPECT_TRUE(var(h.html(), ">2 yazma reddedildi<"));
  EXPECT_TRUE(var(h.html(), "aria-label=\"2 yazma reddedildi, ayrıntı için dokun\""));
  EXPECT_FALSE(var(h.html(), "Bağlantı yok"));
  h.tikla("yazma reddedildi");
  EXPECT_TRUE(var(h.html(), "data-ekran=\"senkron-reddi\"")) << h.html();

  // Offline the badge says so; with no local database the banner is gone.
  host::TestHost cevrimdisi(yigin("/test-rozet"), Ortam{.cevrimici = false});
  EXPECT_TRUE(var(cevrimdisi.html(), "Bağlantı yok"));
  data::yerelDbAyarla(nullptr);
  host::TestHost cevrimici(yigin("/test-rozet"));
  EXPECT_FALSE(var(cevrimici.html(), "reddedildi"));
}

TEST_F(RedKutusu, TheInboxExplainsEachRowAndRemovesOnlyAfterConfirmation) {
  host::TestHost bos(yigin("/senkron-reddi"));
  EXPECT_TRUE(var(bos.html(), "Reddedilen yazma yok"));
  EXPECT_TRUE(var(bos.html(), "Çevrimdışı girilen her kayıt sunucuya ulaştı."));

  red("eski", "2026-12-15 09:00:00", "23505", "duplicate key value", R"({"id":"t1","durum":"acik"})");
  host::TestHost h(yigin("/senkron-reddi"));
  EXPECT_TRUE(var(h.html(), "1 kayıt · en yenisi üstte"));
  EXPECT_FALSE(var(h.html(), "Hepsini çıkar")) << "one row has no remove-all";

  // Code table, else the backend's message, else a fixed text.
  red("yeni", "2026-12-15T11:00:00.000Z", "XX000", "sunucu patladı", "düz metin");
  red("kodsuz", "2026-12-15 10:00:00", std::nullopt, std::nullopt, std::nullopt);
  h.calis();
  const std::string s = h.html();
  EXPECT_TRUE(var(s, "3 kayıt · en yenisi üstte"));
  EXPECT_TRUE(var(s, "En sık sebep: aynı masaya iki cihazdan tabvela açılması."));
  EXPECT_TRUE(var(s, ">sunucu patladı<"));
  EXPECT_TRUE(var(s, ">Bilinmeyen hata<"));
  EXPECT_TRUE(var(s, "SQLSTATE 23505 · kayıt kayit-eski"));
  EXPECT_TRUE(var(s, "kod yok · kayıt kayit-kodsuz"));
  EXPECT_LT(s.find("kayit-yeni"), s.find("kayit-kodsuz"));
  EXPECT_LT(s.find("kayit-kodsuz"), s.find("kayit-eski"));

  // One card open at a time; JSON indented, other text raw, none marked.
  struct Ayrinti {
    const char* kart;
    const char* govde;
    bool mesaj;
  };
  for (const auto& a : {Ayrinti{"kayit-eski", "{\n  &quot;durum&quot;: &quot;acik&quot;,\n  &quot;id&quot;: &quot;t1&quot;\n}", true},
                        Ayrinti{"kayit-yeni", "düz metin", true}, Ayrinti{"kayit-kodsuz", "(gövde yok)", false}}) {
    h.tikla(a.kart);
    const std::string o = h.html();
    EXPECT_TRUE(var(o, a.govde)) << a.kart << o;
    EXPECT_EQ(var(o, "Sunucu mesajı"), a.mesaj) << a.kart;
    EXPECT_EQ(adet(o, ">Gövde<"), 1u) << "one card open at a time";
  }
  h.tikla("kayit-kodsuz");
  EXPECT_FALSE(var(h.html(), ">Gövde<"));

  // Removing one asks, and "no" keeps it.
  h.tikla("kayit-eski");
  h.tikla("Kutudan çıkar");
  ASSERT_EQ(onayKuyrugu().size(), 1u);
  EXPECT_EQ(onayKuyrugu()[0].baslik, "Kaydı kutudan çıkar");
  EXPECT_TRUE(onayKuyrugu()[0].tehlike);
  EXPECT_EQ(onayKuyrugu()[0].onayEtiket, "Çıkar");
  onayCoz(onayKuyrugu()[0].no, false);
  h.calis();
  EXPECT_TRUE(var(h.html(), "3 kayıt"));
  h.tikla("Kutudan çıkar");
  onayCoz(onayKuyrugu()[0].no, true);
  h.calis();
  EXPECT_TRUE(var(h.html(), "2 kayıt"));
  EXPECT_FALSE(var(h.html(), "kayit-eski"));

  h.tikla("Hepsini çıkar");
  ASSERT_EQ(onayKuyrugu().size(), 1u);
  EXPECT_EQ(onayKuyrugu()[0].baslik, "2 kaydı kutudan çıkar");
  EXPECT_EQ(onayKuyrugu()[0].mesaj,
            "Hepsi cihazdan SİLİNİR ve geri getirilemez. Reddedilen veri sunucuya gitmiş olmaz — telafi edilmesi "
            "gerekenler varsa önce gövdelerini not al.");
  onayCoz(onayKuyrugu()[0].no, true);
  h.calis();
  EXPECT_TRUE(var(h.html(), "Reddedilen yazma yok"));
}

}  // namespace
}  // namespace tabvela::screens
