// The overview's cards rendered: each state's texts on the card, and a tap
// on a locked card refusing with its message instead of opening the table.
#include "app/screens/masalar/masa_kartlari.h"

#include <gtest/gtest.h>

#include "app/base/tarih.h"
#include "app/host/test_host.h"
#include "app/ui/eleman.h"
#include "app/ui/onay.h"

namespace tabvela::screens::masalar {
namespace {

using adisyon::MasaDurumu;

bool var(const std::string& html, const std::string& s) { return html.find(s) != std::string::npos; }

KartGirdisi kart(std::string id, MasaDurumu d, int64_t brut = 0, int64_t odenen = 0) {
  KartGirdisi k;
  k.masaId = id;
  k.ad = "Masa " + id;
  k.durum = d;
  if (d != MasaDurumu::Bos) {
    adisyon::AcikMasa m;
    m.acanUser = "o";
    m.brut = brut;
    m.odenen = odenen;
    k.acik = m;
    k.acanAd = "Ece Kaya";
    k.sure = "12dk";
    k.isaret = SahipIsareti{false, "E", false};
  }
  return k;
}

TEST(MasaKartlari, EachStateShowsItsTextsAndALockedCardRefusesToOpen) {
  std::vector<std::string> acilan;
  MasaKartlariProps p;
  p.kartlar = {kart("1", MasaDurumu::Bos), kart("2", MasaDurumu::Kilitli, 5000), kart("3", MasaDurumu::Kismi, 10000, 4000),
               kart("4", MasaDurumu::Hazir, 2500)};
  p.kartlar[0].kapasite = 8;
  p.ac = [&acilan](const std::string& id) { acilan.push_back(id); };
  host::TestHost h(ui::parca(ui::bilesen(MasaKartlari, p), ui::bilesen(ui::OnayKatmani)));
  const std::string& html = h.html();
  struct D {
    const char* durum;
    std::vector<const char*> metinler;
  };
  const D durumlar[] = {
      {"data-masa=\"1\" data-durum=\"bos\"", {"VIP Hazır", "Boş"}},
      {"data-masa=\"2\" data-durum=\"kilitli\"", {"Ece Kaya", "Durum", "Dolu", "Kilitli"}},
      {"data-masa=\"3\" data-durum=\"kismi\"", {"Kalan Tutar", "60 ₺ kaldı", "Kısmi Ödendi"}},
      {"data-masa=\"4\" data-durum=\"hazir\"", {"Tutar", "25 ₺", "Mutfak Hazır"}},
  };
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.durum);
    const auto bas = html.find(d.durum);
    ASSERT_NE(bas, std::string::npos);
    const auto son = html.find("data-masa=", bas + 1);
    const std::string kartHtml = html.substr(bas, son == std::string::npos ? std::string::npos : son - bas);
    for (const char* m : d.metinler) EXPECT_TRUE(var(kartHtml, m)) << m << " in " << kartHtml;
  }
  h.tikla("data-masa=\"2\"");
  EXPECT_TRUE(acilan.empty());
  ASSERT_EQ(ui::onayKuyrugu().size(), 1u);
  EXPECT_EQ(ui::onayKuyrugu().front().baslik, "Bu masa sende değil");
  EXPECT_EQ(ui::onayKuyrugu().front().mesaj, "Bu masaya başka bir personel bakıyor.");
  ui::detay::onayKuyrugunuTemizle();
  h.tikla("data-masa=\"4\"");
  EXPECT_EQ(acilan, (std::vector<std::string>{"4"}));
}

}  // namespace
}  // namespace tabvela::screens::masalar
