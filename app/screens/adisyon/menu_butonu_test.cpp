/*
 * Runs one table of buttons through islemButonu against a small fixed set of targets and compares
 * face, icon, action, target and message. Each kind that needs a target appears with one that
 * resolves and one that does not, and the manager-only flag is tried with and without the right.
 * The target set holds references, so the containers are named variables that live as long as the
 * test.
 */
#include "app/screens/adisyon/menu_butonu.h"

#include <gtest/gtest.h>

namespace tabvela::screens::adisyon {
namespace {

using data::menu::MenuButonu;

TEST(MenuButonu, FaceIconAndWhatATapDoesByKind) {
  // One entry for each kind of target; ids absent from here, such as "i9" or "x9", stand for
  // deleted or inactive ones.
  const std::vector<data::menu::MenuEkrani> ekranlar = {{.id = "e2", .ad = "Tatlılar"}};
  const std::map<std::string, std::string> indirimler = {{"i1", "Öğrenci"}}, talimatlar = {{"t1", "Pişirme"}},
                                           profiller = {{"o1", "Paket"}}, transferler = {{"x1", "Borç tahsilatı"}};
  const IslemHedefleri h{ekranlar, indirimler, talimatlar, profiller, transferler};
  struct D {
    const char* ne;
    MenuButonu b;
    bool menuYonet;
    const char* yuz;
    const char* ikon;
    IslemTuru tur;
    const char* hedef;
    const char* mesaj;
  };
  // A row whose target is missing shows the dash unless the button has its own name: the discount
  // "i9" gives "—", while the deleted instruction keeps "Az pişmiş". That instruction row sets no
  // id at all, which takes the same path as an unknown id. The web rows show that blanks around an
  // address are dropped, that an upper-case scheme is accepted and kept as written, and that the
  // refusal message repeats the address. In the manager rows the icon is the lock with or without
  // the right; only the action differs.
  const D durumlar[] = {
      {"a sub-screen named after its target", {.tip = "alt_ekran", .altEkranId = "e2"}, false, "Tatlılar", "›",
       IslemTuru::AltEkran, "e2", ""},
      {"the button's own name, trimmed, wins", {.tip = "alt_ekran", .ad = "  Soğuk  ", .altEkranId = "e2"}, false,
       "Soğuk", "›", IslemTuru::AltEkran, "e2", ""},
      {"a sub-screen whose screen is gone does nothing", {.tip = "alt_ekran", .altEkranId = "yok"}, false, "—", "›",
       IslemTuru::Hicbiri, "", ""},
      {"a web address", {.tip = "web", .webUrl = " https://ornek.com.tr/menu "}, false, "Web", "PopOutIkon", IslemTuru::Web,
       "https://ornek.com.tr/menu", ""},
      {"plain http opens too", {.tip = "web", .ad = "Site", .webUrl = "HTTP://ornek.com"}, false, "Site", "PopOutIkon",
       IslemTuru::Web, "HTTP://ornek.com", ""},
      {"script is refused", {.tip = "web", .webUrl = "javascript:alert(1)"}, false, "Web", "PopOutIkon", IslemTuru::Uyari, "",
       "Bağlantı açılamadı: javascript:alert(1)"},
      {"files and other schemes are refused", {.tip = "web", .webUrl = "file:///etc/passwd"}, false, "Web", "PopOutIkon",
       IslemTuru::Uyari, "", "Bağlantı açılamadı: file:///etc/passwd"},
      {"a link without an address", {.tip = "web"}, false, "Web", "PopOutIkon", IslemTuru::Uyari, "", "Bağlantı açılamadı: "},
      {"an active discount", {.tip = "indirim", .indirimId = "i1"}, false, "Öğrenci", "%", IslemTuru::Indirim, "i1", ""},
      {"a deleted or passive discount", {.tip = "indirim", .indirimId = "i9"}, false, "—", "%", IslemTuru::Uyari, "",
       "Bu butonun indirimi silinmiş ya da pasif."},
      {"an instruction", {.tip = "talimat", .talimatId = "t1"}, false, "Pişirme", "MutfakIkon", IslemTuru::Talimat, "t1", ""},
      {"a deleted instruction", {.tip = "talimat", .ad = "Az pişmiş"}, false, "Az pişmiş", "MutfakIkon", IslemTuru::Uyari,
       "", "Bu butonun üretim talimatı silinmiş."},
      {"an order profile", {.tip = "siparis_profili", .profilId = "o1"}, false, "Paket", "₺", IslemTuru::Profil, "o1",
       ""},
      {"a deleted order profile", {.tip = "siparis_profili", .profilId = "o9"}, false, "—", "₺", IslemTuru::Uyari, "",
       "Bu butonun sipariş profili silinmiş ya da pasif."},
      {"a transfer keeps its own name", {.tip = "transfer", .ad = "Kapora", .transferId = "x1"}, false, "Kapora", "⇄",
       IslemTuru::Transfer, "x1", ""},
      {"a transfer named after its operation", {.tip = "transfer", .transferId = "x1"}, false, "Borç tahsilatı", "⇄",
       IslemTuru::Transfer, "x1", ""},
      {"a deleted or closed transfer", {.tip = "transfer", .ad = "Kapora", .transferId = "x9"}, false, "Kapora", "⇄",
       IslemTuru::Uyari, "", "Bu butonun transfer işlemi silinmiş ya da kapalı."},
      {"an unknown kind", {.tip = "yeni_tur"}, false, "—", "₺", IslemTuru::Hicbiri, "", ""},
      {"a manager button refused to a member", {.tip = "web", .yoneticiOnly = true, .webUrl = "https://ornek.com"},
       false, "Web", "KilitIkon", IslemTuru::Uyari, "", "Bu butona yalnızca yönetici dokunabilir."},
      {"a manager button for a manager", {.tip = "indirim", .yoneticiOnly = true, .indirimId = "i1"}, true, "Öğrenci",
       "KilitIkon", IslemTuru::Indirim, "i1", ""},
  };
  for (const auto& d : durumlar) {
    // The targets stay the same for all rows, so a difference in outcome comes from the button or
    // from menuYonet.
    const IslemButonu o = islemButonu(d.b, h, d.menuYonet);
    EXPECT_EQ(o.yuz, d.yuz) << d.ne;
    EXPECT_EQ(o.ikon, d.ikon) << d.ne;
    EXPECT_EQ(o.tur, d.tur) << d.ne;
    // An empty target is expected for each warning, so a refused tap carries nothing that could be
    // opened or applied.
    EXPECT_EQ(o.hedef, d.hedef) << d.ne;
    EXPECT_EQ(o.mesaj, d.mesaj) << d.ne;
  }
}

}  // namespace
}  // namespace tabvela::screens::adisyon
