/*
 * Runs the navigation rules without drawing anything, mostly against the real catalogue, so a
 * change to the catalogue's entries, order or wording can fail these tests as well as a change to
 * the rules. A few member builders supply the permission sets, and small helpers flatten menus
 * into routes or titles for comparison. The larger tests are tables whose first column names the
 * case and is printed when it fails. The last test checks the catalogue itself.
 */
#include "app/screens/cerceve/gezinme.h"

#include <gtest/gtest.h>

#include <map>

namespace tabvela::screens::cerceve {
namespace {

using M = CerceveModu;

// Members as the frame sees them.
UyeGorunumu garson(std::set<std::string> izin = {"salon_gor"}) {
  // What is not named stays at its default: no panel membership, no kitchen display, not
  // till-capable in the panel.
  return {.rol = "garson", .grupTip = "salon", .izinler = std::move(izin), .izinlerHazir = true, .boHazir = true};
}
// The member keys are spelled out because girisGorunur asks the owner for them too. Panel keys are
// left empty, since the owner is exempt from those, and boUyesi stays false so that rol alone
// makes this member a manager.
UyeGorunumu sahip() {
  UyeGorunumu u = garson({"salon_gor", "odeme_al", "kendi_ciro_gor", "nakit_hareket", "kasa_kapat", "gider_yonet",
                          "ciro_gor", "mesai_yonet", "menu_yonet", "zayi_yonet"});
  u.rol = "sahip";
  u.posKullanabilir = true;
  return u;
}
// posKullanabilir stays false, so in the panel this member does not get the till section, although
// the till itself is open to him.
UyeGorunumu panelci(std::set<std::string> bo) {  // a till waiter who also enters the panel
  UyeGorunumu u = garson();
  u.boUyesi = true;
  u.boIzinler = std::move(bo);
  return u;
}
// Holds salon_gor on purpose: the tables show that the group closes "/masalar" even with that key.
UyeGorunumu mesaici() {
  UyeGorunumu u = garson({"salon_gor"});
  u.grupTip = "mesai";
  return u;
}

// Section borders are lost and order is kept, so a comparison also pins the order of the entries;
// a test that cares about grouping compares basliklar as well.
std::vector<std::string> rotalar(const std::vector<MenuBolumu>& m) {
  std::vector<std::string> r;
  for (const auto& b : m)
    for (const auto& n : b.girisler) r.push_back(n.rota);
  return r;
}
std::vector<std::string> basliklar(const std::vector<MenuBolumu>& m) {
  std::vector<std::string> r;
  for (const auto& b : m) r.push_back(b.baslik);
  return r;
}

// A route counts as visible when any section shows it. The home entry is asked for separately, in
// a management section made here, the same way panelMenusu does it.
bool gorunur(std::string_view rota, const UyeGorunumu& u, M mod) {
  for (const auto& b : navKatalogu())
    for (const auto& n : b.girisler)
      if (n.rota == rota && girisGorunur(b, n, u, mod)) return true;
  if (rota == anaSayfaGirisi().rota) {
    const NavBolumu yonetim{.mod = BolumModu::yonetim};
    return girisGorunur(yonetim, anaSayfaGirisi(), u, mod);
  }
  return false;
}

TEST(Gezinme, EntryConditionsInBothFrameModes) {
  UyeGorunumu kdsli = garson();
  kdsli.kdsKullan = true;
  // A panel member with no keys whose permissions are still loading: the entry must be visible for
  // now.
  UyeGorunumu yukleniyor = panelci({});
  yukleniyor.boHazir = false;
  struct D {
    const char* ad;
    std::string_view rota;
    UyeGorunumu u;
    M mod;
    bool beklenen;
  };
  // Neighbouring rows mostly change one condition, so a failure points at one check in
  // girisGorunur. "/gider" takes two: a panel member passes the manager check but lacks the member
  // key and does not see it in the till. "/satis-ozeti" in the panel shows the reverse: the entry
  // carries a panel key, so the missing member key is not asked for. The owner's
  // "/kurye-mutabakat" row depends on KURYE_GORUNUR being off and changes with it.
  const D durumlar[] = {
      {"yetki granted", "/masalar", garson(), M::pos, true},
      {"yetki missing", "/odemeler", garson(), M::pos, false},
      {"yetki granted (odeme_al)", "/odemeler", garson({"odeme_al"}), M::pos, true},
      {"yonetici: waiter", "/kapali", garson(), M::pos, false},
      {"yonetici: owner", "/kapali", sahip(), M::pos, true},
      {"yonetici: panel member", "/kapali", panelci({}), M::pos, true},
      {"yonetici and yetki: manager without the key", "/gider", panelci({}), M::pos, false},
      {"yonetici and yetki: owner", "/gider", sahip(), M::pos, true},
      {"sahip: panel member", "/ayarlar/isletme", panelci({"ayar"}), M::pos, false},
      {"sahip: owner", "/ayarlar/isletme", sahip(), M::pos, true},
      {"kdsGerekli off", "/kds", garson(), M::pos, false},
      {"kdsGerekli on", "/kds", kdsli, M::pos, true},
      {"posdaYok in the till", "/mesai-ozeti", sahip(), M::pos, false},
      {"posdaYok in the panel", "/mesai-ozeti", sahip(), M::yonetim, true},
      {"paneldeYok in the panel", "/mesai", sahip(), M::yonetim, false},
      {"paneldeYok in the till", "/mesai", garson({}), M::pos, true},
      {"management section never in the till", "/ayarlar/yazicilar", sahip(), M::pos, false},
      {"courier features are off", "/kurye-mutabakat", sahip(), M::pos, false},
      {"time-clock member sees only /mesai", "/masalar", mesaici(), M::pos, false},
      {"time-clock member's /mesai", "/mesai", mesaici(), M::pos, true},
      {"panel: boYetki granted", "/ayarlar/yazicilar", panelci({"ayar"}), M::yonetim, true},
      {"panel: boYetki missing", "/ayarlar/yazicilar", panelci({"satis_rapor"}), M::yonetim, false},
      {"panel: boYetki before the panel keys load", "/ayarlar/yazicilar", yukleniyor, M::yonetim, true},
      {"panel: owner needs no panel key", "/ayarlar/yazicilar", sahip(), M::yonetim, true},
      {"panel: boYetki waives the member key", "/satis-ozeti", panelci({"satis_rapor"}), M::yonetim, true},
      {"panel: member key without boYetki", "/alacaklar", panelci({}), M::yonetim, false},
      {"panel: home entry", "/panel", panelci({"satis_rapor"}), M::yonetim, true},
      {"panel: home entry without the key", "/panel", panelci({"ayar"}), M::yonetim, false},
      {"panel: till section for a till-capable member", "/masalar", sahip(), M::yonetim, true},
      {"panel: till section otherwise", "/masalar", panelci({"ayar"}), M::yonetim, false},
      {"panel: till-only device section", "/gorunum", sahip(), M::yonetim, false},
  };
  // EXPECT lets the remaining rows run after a failure, so one run shows every case that a change
  // has moved.
  for (const auto& d : durumlar) EXPECT_EQ(gorunur(d.rota, d.u, d.mod), d.beklenen) << d.ad;
}

TEST(Gezinme, WaiterDrawerGroupsInTheTill) {
  auto m = posCekmecesi(garson());
  // The first group has no heading. "Hareketler" and "Diğer işlemler", which the owner gets below,
  // are absent here because nothing in them is visible to a waiter.
  EXPECT_EQ(basliklar(m), (std::vector<std::string>{"", "Profil", "Genel ayarlar"}));
  EXPECT_EQ(rotalar(m), (std::vector<std::string>{"/satis", "/masalar", "/siparisler", "/musteri", "/mesai",
                                                  "/gorunum", "/okc-terminal", "/zamanli-olaylar"}));
  UyeGorunumu kdsli = garson();
  kdsli.kdsKullan = true;
  // "/zamanli-olaylar" held index 7 before; "/kds" now takes it, so it belongs between
  // "/okc-terminal" and that entry.
  EXPECT_EQ(rotalar(posCekmecesi(kdsli)).at(7), "/kds");

  auto s = posCekmecesi(sahip());
  EXPECT_EQ(basliklar(s), (std::vector<std::string>{"", "Hareketler", "Profil", "Genel ayarlar", "Diğer işlemler"}));
  // The group at the end holds what the owner may see beyond the other groups; a new visible entry
  // that no group names turns up here.
  EXPECT_EQ(s.back().girisler.size(), 2u);
  EXPECT_EQ(rotalar({s.back()}), (std::vector<std::string>{"/ayarlar", "/gider"}));
}

TEST(Gezinme, SearchBySynonymSectionTitleAndTurkishCase) {
  // The spaces around the term are trimmed, and "bozuk" is found as a synonym, not as a label. The
  // result still comes under its section's heading.
  auto r = menuAra("  bozuk ", sahip(), M::pos);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].baslik, "İşletme");
  EXPECT_EQ(rotalar(r), (std::vector<std::string>{"/kasa-cekmecesi"}));

  // The capital dotted İ has to become a plain i for "CİHAZ" to match, which lower-casing by ASCII
  // rules would not do.
  auto cihaz = menuAra("CİHAZ", sahip(), M::pos);  // a section title keeps the section whole
  EXPECT_EQ(rotalar(cihaz), (std::vector<std::string>{"/gorunum", "/ayarlar/isletme", "/ayarlar", "/okc-terminal"}));

  EXPECT_EQ(rotalar(menuAra("ökc", garson(), M::pos)), (std::vector<std::string>{"/okc-terminal"}))
      << "Mali Fişler matches by synonym but is hidden from this waiter";
  EXPECT_TRUE(menuAra("yazıcılar", sahip(), M::pos).empty()) << "panel entries are not the till's";
  // The same term as above finds the entry once the mode is the panel: search filters by
  // visibility before it compares text.
  EXPECT_EQ(rotalar(menuAra("yazıcılar", sahip(), M::yonetim)), (std::vector<std::string>{"/ayarlar/yazicilar"}));
  // The heading is the one the till section carries in the panel, because gorunenBolum picks the
  // title by mode.
  EXPECT_EQ(basliklar(menuAra("doğrudan", sahip(), M::yonetim)), (std::vector<std::string>{"Satış"}));
}

TEST(Gezinme, ActiveEntryOfARoute) {
  // A list made for this test instead of the catalogue, so the expectations depend on matching and
  // breadcrumbs, not on who may see what.
  const std::vector<std::string> r = {"/satis", "/masalar", "/pos-raporlar", "/ayarlar", "/ayarlar/kullanicilar",
                                      "/stok", "/stok/sayim"};
  // "/satis-ozeti" is not below "/satis", since whole path segments are compared.
  // "/ayarlar/yazicilar" finds nothing because "/ayarlar" stands for itself alone. "/stok/sayim/3"
  // fits two entries and takes the longer one, while "/stok/konum" falls back to "/stok".
  const std::map<std::string, std::string> durumlar = {
      {"/masa/12", "/masalar"},
      {"/masalar", "/masalar"},
      {"/satis", "/satis"},
      {"/satis-ozeti", ""},
      {"/ayarlar", "/ayarlar"},
      {"/ayarlar/yazicilar", ""},
      {"/ayarlar/kullanici/7", "/ayarlar/kullanicilar"},
      {"/stok/sayim/3", "/stok/sayim"},
      {"/stok/konum", "/stok"},
      {"/kendi-raporum", "/pos-raporlar"},  // lifted to its breadcrumb parent
      {"/bilinmeyen", ""},
  };
  for (const auto& [yol, beklenen] : durumlar) EXPECT_EQ(aktifGiris(yol, r), beklenen) << yol;
}

TEST(Gezinme, RouteGuards) {
  // kasa_kapat is the one key that excuses a member who is not a manager from a manager prefix,
  // and it does so for "/vardiya" only.
  UyeGorunumu kasiyer = garson({"salon_gor", "kasa_kapat"});
  // Has no rol at all. In the till every route but "/" sends this member to "/", where the
  // redirect must stop.
  UyeGorunumu panelRolu{.panelUyesi = true, .izinlerHazir = true, .boUyesi = true, .boIzinler = {"ayar"},
                        .boHazir = true};
  // A waiter for whom the manager check has to wait, so he stays even on "/ayarlar".
  UyeGorunumu yuklenmedi = garson();
  yuklenmedi.boHazir = false;
  // An empty result means the member stays. It is a typed constant so that the table rows can hold
  // it next to the route strings.
  const std::optional<std::string> KAL;
  struct D {
    const char* ad;
    std::string_view yol;
    UyeGorunumu u;
    M mod;
    std::optional<std::string> beklenen;
  };
  // Taken through the rules: the owner on "/stok/sayim/9" is a manager, so the prefix check is
  // passed over, but the path lies below a management route and is no exact till entry, which
  // gives "/masalar". On "/ayarlar/roller/5" the member with ayar is still turned back, because
  // the longest keyed route asks for another key. "/mesai-ozeti" shows that a time-clock member's
  // "/mesai" is matched as a whole segment. The "/panel" row guards against a redirect to the page
  // one is already on.
  const D durumlar[] = {
      {"waiter on /ayarlar", "/ayarlar", garson(), M::pos, "/masalar"},
      {"waiter on a report", "/satis-raporu", garson(), M::pos, "/masalar"},
      {"waiter before the panel keys load", "/ayarlar", yuklenmedi, M::pos, KAL},
      {"waiter on /vardiya", "/vardiya", garson(), M::pos, "/masalar"},
      {"cashier with kasa_kapat on /vardiya", "/vardiya", kasiyer, M::pos, KAL},
      {"waiter on his own routes", "/masa/4", garson(), M::pos, KAL},
      {"panel-only member on the till", "/masalar", panelRolu, M::pos, "/"},
      {"panel-only member at the start", "/", panelRolu, M::pos, KAL},
      {"time-clock member elsewhere", "/masalar", mesaici(), M::pos, "/mesai"},
      {"time-clock member below /mesai", "/mesai/gecmis", mesaici(), M::pos, KAL},
      {"time-clock member on /mesai-ozeti", "/mesai-ozeti", mesaici(), M::pos, "/mesai"},
      {"owner on /stok in the till", "/stok", sahip(), M::pos, "/masalar"},
      {"owner on /ayarlar/urun-listesi in the till", "/ayarlar/urun-listesi", sahip(), M::pos, "/masalar"},
      {"owner on /ayarlar/isletme in the till", "/ayarlar/isletme", sahip(), M::pos, KAL},
      {"owner on /ayarlar in the till", "/ayarlar", sahip(), M::pos, KAL},
      {"owner below a management route", "/stok/sayim/9", sahip(), M::pos, "/masalar"},
      {"owner on a bill", "/odeme/1", sahip(), M::pos, KAL},
      {"panel: owner on the product list", "/ayarlar/urun-listesi", sahip(), M::yonetim, KAL},
      {"panel: member without ayar on printers", "/ayarlar/yazicilar", panelci({"satis_rapor"}), M::yonetim, "/panel"},
      {"panel: member with ayar on printers", "/ayarlar/yazicilar", panelci({"ayar"}), M::yonetim, KAL},
      {"panel: the longest keyed route decides", "/ayarlar/roller/5", panelci({"ayar"}), M::yonetim, "/panel"},
      {"panel: home without its key stays", "/panel", panelci({"ayar"}), M::yonetim, KAL},
      {"panel: not till-capable on /masalar", "/masalar", panelci({"ayar"}), M::yonetim, "/panel"},
      {"panel: till-capable on /masalar", "/masalar", sahip(), M::yonetim, KAL},
      {"panel: not till-capable on a device setting", "/ayarlar/yapilandirma", panelci({"ayar"}), M::yonetim,
       "/panel"},
      {"panel: not till-capable on a panel route below /ayarlar", "/ayarlar/qr", panelci({"ayar"}), M::yonetim, KAL},
      {"panel: the panel-only notice holds in the till mode", "/ayarlar/qr", panelRolu, M::pos, "/"},
  };
  // Compares optionals, so "stay" and a redirect to an empty route would count as different
  // answers.
  for (const auto& d : durumlar) EXPECT_EQ(rotaKorumasi(d.yol, d.u, d.mod), d.beklenen) << d.ad;
}

TEST(Gezinme, FrameModeFollowsTheBuildAndTheMember) {
  EXPECT_EQ(cerceveModu(false, sahip()), M::pos);
  EXPECT_EQ(cerceveModu(true, sahip()), M::yonetim);
  // Membership is enough for the panel frame; which keys the member holds matters later, for the
  // entries and routes.
  EXPECT_EQ(cerceveModu(true, panelci({})), M::yonetim);
  EXPECT_EQ(cerceveModu(true, garson()), M::pos);
}

TEST(PanelMenusu, StockModuleFoldsAndOpens) {
  // Outside the stock module: the module must appear as one entry, placed before the lower
  // sections.
  auto disari = panelMenusu("/ayarlar/menuler", sahip());
  auto b = basliklar(disari);
  EXPECT_EQ(b.front(), "");
  EXPECT_EQ(disari.front().girisler.at(0).rota, "/panel");
  EXPECT_EQ(b.at(1), "Satış") << "the till section for a till-capable owner";
  const auto stok = std::find(b.begin(), b.end(), "Stok");
  // An ASSERT, because the next line reads the element after "Stok" and must not run when there is
  // none.
  ASSERT_TRUE(stok != b.end() && stok + 1 != b.end());
  // "QR Menü" is the first lower section, and panelMenusu inserts the folded entry right in front
  // of it.
  EXPECT_EQ(*(stok + 1), "QR Menü");
  EXPECT_EQ(std::count(b.begin(), b.end(), "Stok yönetimi"), 0);

  // Inside the module the other sections are gone; what remains is the way back and the stock
  // sections under their own headings.
  auto icinde = panelMenusu("/stok/sayim", sahip());
  EXPECT_EQ(basliklar(icinde), (std::vector<std::string>{"", "Stok yönetimi", "İmalat", "Satın alma"}));
  // The way back keeps the home entry's label and route; only its icon is exchanged.
  EXPECT_EQ(icinde.front().girisler.at(0).etiket, "Ana Sayfa");
  EXPECT_EQ(icinde.front().girisler.at(0).rota, "/panel");
  EXPECT_TRUE(stokModulundeMi("/stok/sayim/detay/4"));
  EXPECT_TRUE(stokModulundeMi("/imalat/recete-sec")) << "by its breadcrumb parent";
  // The route begins with the same letters as "/stok" but is a different segment, so the module
  // must not open.
  EXPECT_FALSE(stokModulundeMi("/stokculuk"));

  // The ayar key covers neither the stock sections nor home. The first section therefore has a
  // heading, whereas the home section would have come first with an empty one.
  auto anahtarsiz = panelMenusu("/panel", panelci({"ayar"}));
  const auto ab = basliklar(anahtarsiz);
  EXPECT_EQ(std::count(ab.begin(), ab.end(), "Stok"), 0)
      << "no stock key, no module entry";
  EXPECT_NE(anahtarsiz.front().baslik, "") << "no home entry without its panel key";
}

TEST(Katalog, RoutesTitlesAndManagementSet) {
  EXPECT_EQ(rotaTablosu().size(), 149u);
  const std::set<std::string> tablo(rotaTablosu().begin(), rotaTablosu().end());
  // The set has as many members as the list, so no route is in the table twice. Adding or removing
  // a route means changing both numbers.
  EXPECT_EQ(tablo.size(), 149u);
  // An entry whose route is missing from the table would lead the member to a page the application
  // does not know.
  for (const auto& b : navKatalogu())
    for (const auto& n : b.girisler) EXPECT_TRUE(tablo.count(n.rota)) << "entry without a route: " << n.rota;
  for (const auto& r : yonetimRotalari()) EXPECT_TRUE(tablo.count(r)) << r;
  EXPECT_EQ(yonetimRotalari().size(), 51u);

  struct D {
    std::string_view yol, baslik, ust;
  };
  // An empty ust means no breadcrumb parent. "/masa/3" and the unknown route differ in the capital
  // letter, which tells a title of its own from the fallback. "/ayarlar/urun/5" has an empty title
  // and yet a parent, so the two are looked up independently of each other. "/stok/sayim/2" has
  // the page above it as parent, and "/kendi-raporum" one that its path does not reveal.
  const D durumlar[] = {{"/masa/3", "Tabvela", ""},
                        {"/masalar", "Masalar", ""},
                        {"/kendi-raporum", "Kendi Raporum", "/pos-raporlar"},
                        {"/saatlik-satis", "Saatlik Satış", "/tum-raporlar"},
                        {"/ayarlar", "Cihaz & Yazıcı", ""},
                        {"/ayarlar/urun/5", "", "/ayarlar/urun-listesi"},
                        {"/ayarlar/urun-listesi", "Ürün Listesi", ""},
                        {"/stok/sayim/2", "Sayım", "/stok/sayim"},
                        {"/ayarlar/isletme", "İşletme / Hesap", ""},
                        {"/bilinmeyen", "tabvela", ""}};
  for (const auto& d : durumlar) {
    const auto b = ekranBasligi(d.yol);
    EXPECT_EQ(b.baslik, d.baslik) << d.yol;
    EXPECT_EQ(b.ust ? b.ust->second : "", d.ust) << d.yol;
  }
  // The device page's title is its own: a settings route below it that has no
  // row of its own would be titled after the device page.
  for (const auto& r : rotaTablosu())
    if (r.rfind("/ayarlar/", 0) == 0) EXPECT_NE(ekranBasligi(r).baslik, "Cihaz & Yazıcı") << r;
}

}  // namespace
}  // namespace tabvela::screens::cerceve
