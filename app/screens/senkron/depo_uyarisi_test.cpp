// A device store that keeps failing: after the third failed write in a row
// the banner shows, waiters of durability are released (the held screen and
// the upload go on from memory) and local operations are refused with a
// clear text; one write that goes through ends it all.
#include <gtest/gtest.h>

#include <deque>

#include "app/data/yerel/bellek_vfs.h"
#include "app/data/yerel/yerel_db.h"
#include "app/host/test_host.h"
#include "app/screens/senkron/depo_uyarisi.h"
#include "app/ui/eleman.h"

namespace tabvela::screens {
namespace {

using namespace ui;

struct ElleDepo : data::SayfaDeposu {
  std::deque<std::function<void(bool)>>* bekleyen;
  explicit ElleDepo(std::deque<std::function<void(bool)>>* b) : bekleyen(b) {}
  void yaz(data::SayfaYazimi, std::function<void(bool)> bitti) override { bekleyen->push_back(std::move(bitti)); }
};

TEST(DepoArizasi, ALastingStoreFailureIsShownReleasesWaitersAndRefusesLocalWrites) {
  std::deque<std::function<void(bool)>> bekleyen;
  const auto cevapla = [&](bool ok) {
    ASSERT_FALSE(bekleyen.empty());
    auto f = std::move(bekleyen.front());
    bekleyen.pop_front();
    f(ok);
  };
  data::bellekVfsKur(std::make_unique<ElleDepo>(&bekleyen));
  data::yerelDbAyarla(data::Veritabani::ac("tabvela.db", data::BELLEK_VFS));
  cevapla(true);  // the schema
  host::TestHost h(bilesen(DepoArizaUyarisi));
  const auto gorunur = [&] { return h.html().find("Cihazın depolaması yazılamıyor") != std::string::npos; };

  data::yerelDbGerekli().execute("INSERT INTO tabs (id, business_id) VALUES ('t1', 'b1')");
  bool serbest = false;
  data::kaliciOlunca(data::sonTaahhut(), [&] { serbest = true; });
  for (int i = 1; i < data::DEPO_ARIZA_ESIGI; ++i) {
    cevapla(false);
    data::yeniden();
    h.calis();
    EXPECT_FALSE(gorunur()) << "a passing failure is retried quietly";
    EXPECT_FALSE(serbest);
  }
  cevapla(false);
  h.calis();
  EXPECT_TRUE(gorunur()) << h.html();
  EXPECT_TRUE(serbest) << "nothing waits for a durability that will not come";
  EXPECT_THROW(data::yerelDbGerekli(), data::DepoArizasi);
  // The change is still in memory, queued for the upload.
  EXPECT_EQ(data::yerelDb()->getAll("SELECT id FROM tabs").size(), 1u);

  data::yeniden();
  cevapla(true);
  h.calis();
  EXPECT_FALSE(gorunur());
  EXPECT_NO_THROW(data::yerelDbGerekli());

  data::yerelDbAyarla(nullptr);
  data::bellekVfsSifirla();
}

}  // namespace
}  // namespace tabvela::screens
