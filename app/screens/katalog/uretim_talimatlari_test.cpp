// The instruction import on local rows: a file dropped on the open sheet is
// read like a chosen one and previewed against what is already defined; a
// spreadsheet that cannot be read says why.
#include <gtest/gtest.h>

#include "app/data/kanca/isletme.h"
#include "app/data/yerel/yerel_db.h"
#include "app/host/test_host.h"
#include "app/screens/cerceve/app_shell.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/onay.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::katalog {
namespace {

using namespace ui;

// Plain substring test: the checks look at raw markup, so an expected text must match the rendered
// HTML byte for byte, escaped characters included.
bool var(const std::string& html, const std::string& s) { return html.find(s) != std::string::npos; }

// The tests run against rows inserted in SetUp, in an in-memory database that starts empty, so the
// counts and orders they expect follow from those inserts alone.
class TalimatAktarimi : public ::testing::Test {
 protected:
  void SetUp() override {
    // The database has to be installed before the inserts, which reach it through yerelDb().
    data::yerelDbAyarla(data::Veritabani::ac(":memory:"));
    data::yerelDb()->execute(
        "INSERT INTO uretim_talimatlari (id, business_id, ad, tip, aktif, sira) VALUES ('t1', 'b1', 'Pişirme derecesi',"
        " 'tek', 1, 0)");
    // 'Orta' has sira 0 and 'Çok pişmiş' sira 1; the move test starts from this order, and the
    // import test needs 'Orta' to exist already.
    data::yerelDb()->execute(
        "INSERT INTO uretim_talimat_secenekleri (id, business_id, talimat_id, ad, aktif, sira) VALUES ('s1', 'b1', 't1',"
        " 'Orta', 1, 0), ('s2', 'b1', 't1', 'Çok pişmiş', 1, 1)");
  }
  void TearDown() override {
    detay::onayKuyrugunuTemizle();
    data::yerelDbAyarla(nullptr);
  }
  // The business id in the context must equal the business_id of the inserted rows. The member
  // carries menu_yonet with both ready flags set, and OnayKatmani stands beside the screen stack
  // inside the same providers.
  Node kok() {
    cerceve::UyeGorunumu u{.rol = "sahip", .izinler = {"menu_yonet"}, .izinlerHazir = true, .boHazir = true};
    return saglayici(data::IsletmeBaglami, std::string("b1"),
                     saglayici(cerceve::UyeBaglami, u,
                               parca(bilesen(EkranYigini, EkranYiginiProps{.adres = "/ayarlar/uretim-talimatlari"}),
                                     bilesen(OnayKatmani))));
  }
  void birak(host::TestHost& h, SecilenDosya d) {
    h.olay(h.hid("dosya", "talimat-aktarimi"), {.tur = "dosya", .dosyalar = {std::move(d)}});
  }
};

TEST_F(TalimatAktarimi, ADroppedFileIsPreviewedAgainstWhatIsDefined) {
  host::TestHost h(kok());
  h.tikla(">Üretim Talimatları</button>");
  h.tikla(">İçe aktar<");
  ASSERT_TRUE(var(h.html(), "Dosyanı buraya sürükle")) << h.html();
  EXPECT_TRUE(var(h.html(), "Talimat · Tip · Seçenek kolonlu .csv ya da .xlsx"));
  EXPECT_TRUE(var(h.html(), "data-dosya=\".csv,.txt,.xlsx,.xls\""));

  // Three data rows name two instructions: the second differs from the first only in its
  // lower-case "p" and joins the stored one. 'Orta' is stored too, so 'Az pişmiş' and 'Acı' are
  // the 2 new choices and 'Sos' the 1 new instruction.
  birak(h, {"talimat.csv", "text/csv",
            "Talimat;Tip;Seçenek\r\nPişirme derecesi;Tek seçim;Orta\r\npişirme derecesi;Tek seçim;Az pişmiş\r\n"
            "Sos;Çoklu seçim;Acı\r\n"});
  EXPECT_TRUE(var(h.html(), "Dosya: talimat.csv")) << h.html();
  EXPECT_TRUE(var(h.html(), "1 yeni talimat · 2 yeni seçenek eklenecek.")) << h.html();

  // The name ends in .xls and the MIME type is empty, while the content is plain text, so the
  // reader's own error has to reach the sheet.
  birak(h, {"bozuk.xls", "", "bu bir excel değil"});
  EXPECT_TRUE(var(h.html(), "Dosya: bozuk.xls"));
  EXPECT_TRUE(var(h.html(), "Dosya okunamadı: Excel dosyası bozuk ya da eksik.")) << h.html();
  EXPECT_FALSE(var(h.html(), "yeni talimat ·")) << "the earlier file's preview is gone";
}

TEST_F(TalimatAktarimi, AChoiceMovesByItsNamedActions) {
  host::TestHost h(kok());
  yonlendirici()->push("/ayarlar/uretim-talimati/t1");
  h.calis();
  // Renders afresh on each call and compares where the two input values stand. The order has to be
  // read again after each click, so this is a function and not a stored result.
  const auto sira = [&] { return h.html().find("value=\"Orta\"") < h.html().find("value=\"Çok pişmiş\""); };
  ASSERT_TRUE(var(h.html(), "aria-label=\"Aşağı taşı\"")) << h.html();
  EXPECT_TRUE(sira());
  h.tikla("aria-label=\"Aşağı taşı\"");
  EXPECT_FALSE(sira()) << "the first choice went down";
  h.tikla("aria-label=\"Aşağı taşı\"");
  EXPECT_TRUE(sira()) << "the first row is now the other one";
}

}  // namespace
}  // namespace tabvela::screens::katalog
