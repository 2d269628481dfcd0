/*
 * Derives the menus, the highlighted entry and the redirects from the navigation catalogue and the
 * member's permissions, keeping no state between calls. girisGorunur decides on a single entry,
 * and the till drawer, the panel sidebar and the search filter the catalogue through it.
 * rotaKorumasi judges paths by rules of its own, so hiding an entry does not by itself close its
 * route. A change of access therefore usually has to be considered in both places.
 */
#include "app/screens/cerceve/gezinme.h"

#include <algorithm>

#include "app/base/derleme.h"
#include "app/base/metin.h"

namespace tabvela::screens::cerceve {
namespace {

bool izinVar(const UyeGorunumu& u, const std::string& k) { return u.izinler.count(k) > 0; }

// The till section doubles as the panel's "Satış" for till-capable members.
bool panelBolumu(const NavBolumu& b, const UyeGorunumu& u) {
  if (b.mod != BolumModu::pos) return true;
  return !b.paneldeBaslik.empty() && u.posKullanabilir;
}

std::string bolumBasligi(const NavBolumu& b, CerceveModu mod) {
  return mod == CerceveModu::yonetim && !b.paneldeBaslik.empty() ? b.paneldeBaslik : b.baslik;
}

// Can return a section without entries; panelMenusu and menuAra drop those.
MenuBolumu gorunenBolum(const NavBolumu& b, const UyeGorunumu& u, CerceveModu mod) {
  MenuBolumu m{bolumBasligi(b, mod), b.ikon, b.tekil, {}};
  for (const auto& n : b.girisler)
    if (girisGorunur(b, n, u, mod)) m.girisler.push_back(n);
  return m;
}

}  // namespace

bool sahipMi(const UyeGorunumu& u) { return u.rol == "sahip"; }
bool yoneticiMi(const UyeGorunumu& u) { return sahipMi(u) || u.boUyesi; }
// An owner placed in the time-clock group keeps the full menu.
bool mesaiYalnizMi(const UyeGorunumu& u) { return u.grupTip == "mesai" && !sahipMi(u); }

CerceveModu cerceveModu(bool panelHedefi, const UyeGorunumu& u) {
  return panelHedefi && yoneticiMi(u) ? CerceveModu::yonetim : CerceveModu::pos;
}

// The time-clock rule comes first and settles the matter, whatever keys the member holds. In the
// till the owner needs the member key like anyone else; the owner's exemption below concerns panel
// keys.
bool girisGorunur(const NavBolumu& b, const NavGirisi& n, const UyeGorunumu& u, CerceveModu mod) {
  if (mesaiYalnizMi(u)) return n.rota == "/mesai" && mod == CerceveModu::pos;
  if (n.kuryeGerekli && !KURYE_GORUNUR) return false;
  if (n.yonetici && !yoneticiMi(u)) return false;
  if (n.kdsGerekli && !u.kdsKullan) return false;
  if (n.sahip && !sahipMi(u)) return false;
  if (mod == CerceveModu::pos) {
    if (b.mod == BolumModu::yonetim || n.posdaYok) return false;
    return n.yetki.empty() || izinVar(u, n.yetki);
  }
  if (!panelBolumu(b, u) || n.paneldeYok) return false;
  // In the panel an entry that carries a panel key is governed by that key.
  if (!n.yetki.empty() && n.boYetki.empty() && !izinVar(u, n.yetki)) return false;
  // While the panel keys are loading the entry is shown, so the menu does not start out nearly
  // empty for a panel member.
  if (!n.boYetki.empty() && u.boHazir && !sahipMi(u) && !u.boIzinler.count(n.boYetki)) return false;
  return true;
}

// Filters the catalogue once, then deals the visible entries out to the fixed groups in the order
// the groups name their routes.
std::vector<MenuBolumu> posCekmecesi(const UyeGorunumu& u) {
  std::vector<NavGirisi> gorunen;
  for (const auto& b : navKatalogu())
    for (const auto& n : b.girisler)
      if (girisGorunur(b, n, u, CerceveModu::pos)) gorunen.push_back(n);
  std::vector<MenuBolumu> sonuc;
  // Routes already placed. A group without routes takes what the groups before it left over, so it
  // belongs after those that name theirs.
  std::set<std::string> alinan;
  for (const auto& t : posCekmeceGruplari()) {
    MenuBolumu m{t.baslik, "", false, {}};
    if (t.rotalar.empty()) {  // the rest, in catalogue order
      for (const auto& n : gorunen)
        if (!alinan.count(n.rota)) m.girisler.push_back(n);
    } else {
      // insert() succeeds once per route, so a route listed twice in the catalogue still appears
      // once.
      for (const auto& r : t.rotalar)
        for (const auto& n : gorunen)
          if (n.rota == r && alinan.insert(r).second) m.girisler.push_back(n);
    }
    if (!m.girisler.empty()) sonuc.push_back(std::move(m));
  }
  return sonuc;
}

bool stokModulundeMi(std::string_view yol) {
  auto icinde = [](std::string_view y) {
    for (const auto& b : navKatalogu())
      if (b.modul == STOK_MODULU)
        for (const auto& n : b.girisler)
          if (altindaMi(y, n.rota)) return true;
    return false;
  };
  if (icinde(yol)) return true;
  // Climbs a single breadcrumb level: "/imalat/recete-sec" counts as stock because its parent
  // does.
  const auto ust = ekranBasligi(yol).ust;
  return ust && icinde(ust->second);
}

std::vector<MenuBolumu> panelMenusu(std::string_view yol, const UyeGorunumu& u) {
  const CerceveModu mod = CerceveModu::yonetim;
  const bool modulde = stokModulundeMi(yol);
  std::vector<MenuBolumu> sonuc;
  const NavGirisi& ana = anaSayfaGirisi();
  // girisGorunur needs a section, and the home entry is handled apart from the catalogue. The
  // management mode lets it pass the section check.
  static const NavBolumu ANA_BOLUM{.baslik = "", .mod = BolumModu::yonetim};
  if (modulde) {
    // Works on a copy, so the shared home entry keeps its icon. The way out of the module is
    // offered without asking girisGorunur.
    NavGirisi geri = ana;
    geri.ikon = "DoluChevronIkon";
    sonuc.push_back({"", "", true, {geri}});
  } else if (girisGorunur(ANA_BOLUM, ana, u, mod)) {
    sonuc.push_back({"", "", true, {ana}});
  }
  std::vector<MenuBolumu> modul;
  // Position of the first lower section in sonuc. An index is kept because push_back may
  // invalidate iterators.
  std::size_t altBasi = std::string::npos;
  for (const auto& b : navKatalogu()) {
    MenuBolumu m = gorunenBolum(b, u, mod);
    if (m.girisler.empty()) continue;
    // Outside the module its sections are collected just to learn whether one of them is visible;
    // a single "Stok" entry then takes their place.
    if (b.modul == STOK_MODULU) {
      if (modulde) sonuc.push_back(std::move(m));
      else modul.push_back(std::move(m));
      continue;
    }
    if (modulde) continue;
    if (b.grup == BolumGrubu::alt && altBasi == std::string::npos) altBasi = sonuc.size();
    sonuc.push_back(std::move(m));
  }
  if (!modulde && !modul.empty()) {
    NavGirisi stok{.etiket = "Stok", .ikon = "DoluStokIkon", .rota = "/stok"};
    const auto yer = altBasi == std::string::npos ? sonuc.end() : sonuc.begin() + static_cast<long>(altBasi);
    sonuc.insert(yer, MenuBolumu{"Stok", "DoluStokIkon", true, {stok}});
  }
  return sonuc;
}

std::vector<MenuBolumu> menuAra(std::string_view terim, const UyeGorunumu& u, CerceveModu mod) {
  // An empty or blank term is found in every text, so the result is then the whole visible menu by
  // section.
  const std::string t = base::trKucuk(base::kirp(terim));
  auto uyar = [&t](std::string_view s) { return base::trKucuk(s).find(t) != std::string::npos; };
  std::vector<MenuBolumu> sonuc;
  for (const auto& b : navKatalogu()) {
    MenuBolumu m = gorunenBolum(b, u, mod);
    if (m.girisler.empty()) continue;
    // A match in the heading keeps all visible entries of the section; otherwise each entry must
    // match by itself.
    if (!uyar(m.baslik)) {
      std::erase_if(m.girisler, [&](const NavGirisi& n) {
        return !uyar(n.etiket) && std::none_of(n.esAnlamlilar.begin(), n.esAnlamlilar.end(), uyar);
      });
      if (m.girisler.empty()) continue;
    }
    sonuc.push_back(std::move(m));
  }
  return sonuc;
}

std::string aktifGiris(std::string_view yol, const std::vector<std::string>& rotalar) {
  std::string y(yol);
  // Tries the path itself, then up to three breadcrumb parents. The limit also ends a chain of
  // parents that runs in a circle.
  for (int kaldirma = 0; kaldirma <= 3; ++kaldirma) {
    const std::string* en = nullptr;
    for (const auto& r : rotalar) {
      bool uyar;
      // A prefix test, so that "/masa/12" belongs to "/masalar". "/ayarlar" below matches itself
      // alone, or it would light up for every settings page.
      if (r == "/masalar") uyar = y.rfind("/masa", 0) == 0;
      else if (r == "/ayarlar") uyar = y == r;
      else if (r == "/ayarlar/kullanicilar") uyar = altindaMi(y, r) || altindaMi(y, "/ayarlar/kullanici");
      else uyar = altindaMi(y, r);
      // The longest match wins: "/stok/sayim/3" fits "/stok" and "/stok/sayim" and gives the
      // latter.
      if (uyar && (!en || r.size() > en->size())) en = &r;
    }
    if (en) return *en;
    const auto ust = ekranBasligi(y).ust;
    if (!ust || ust->second == y) break;
    y = ust->second;
  }
  return {};
}

namespace {

// Compared as plain text, not by path segment: "/rapor" also covers any route whose first word
// merely begins that way. A new waiter route must avoid these beginnings.
constexpr std::string_view YONETICI_ONEKLERI[] = {
    "/ayarlar", "/rapor", "/tum-raporlar", "/satis-ozeti", "/satis-raporu", "/saatlik-satis", "/siparis-raporlari",
    "/indirim-duzeltmeler", "/indirim-kirilimi", "/iptal-duzeltmeler", "/personel-performansi", "/urun-raporlari",
    "/kurye-mutabakat", "/panel", "/gider", "/zayi", "/stok", "/vardiya", "/z-mutabakat", "/musteriler"};

bool yonetimRotasinda(std::string_view yol) {
  for (const auto& r : yonetimRotalari())
    if (altindaMi(yol, r)) return true;
  return false;
}

// A route of the till sections: an entry route of a 'pos' or 'her' section
// the till can list.
bool posBolumRotasi(std::string_view yol, bool altDahil) {
  for (const auto& b : navKatalogu()) {
    if (b.mod == BolumModu::yonetim) continue;
    for (const auto& n : b.girisler)
      if (!n.posdaYok && (altDahil ? altindaMi(yol, n.rota) : yol == n.rota)) return true;
  }
  return false;
}

bool panelRotasi(std::string_view yol) {
  if (altindaMi(yol, anaSayfaGirisi().rota)) return true;
  for (const auto& b : navKatalogu()) {
    if (b.mod == BolumModu::pos) continue;
    for (const auto& n : b.girisler)
      if (!n.paneldeYok && altindaMi(yol, n.rota)) return true;
  }
  return false;
}

// A till route in the panel's sense: "/ayarlar" and below, or a 'pos'
// section's route and below.
bool panelIcinPosRotasi(std::string_view yol) {
  if (altindaMi(yol, "/ayarlar")) return true;
  for (const auto& b : navKatalogu())
    if (b.mod == BolumModu::pos)
      for (const auto& n : b.girisler)
        if (altindaMi(yol, n.rota)) return true;
  return false;
}

}  // namespace

// The first rule that applies decides, so their order matters. Each target must pass the rules
// itself, or the frame would replace routes endlessly.
std::optional<std::string> rotaKorumasi(std::string_view yol, const UyeGorunumu& u, CerceveModu mod) {
  const bool yonetici = yoneticiMi(u);
  // Waits for boHazir, so a member whose panel permissions are still loading is not sent away too
  // early.
  if (u.boHazir && u.rol && !yonetici) {
    for (auto o : YONETICI_ONEKLERI)
      if (yol.substr(0, o.size()) == o) {
        // Leaves the prefix loop, not the function: the rules below still apply to a cashier on
        // "/vardiya".
        if (altindaMi(yol, "/vardiya") && izinVar(u, "kasa_kapat")) break;
        return "/masalar";
      }
  }
  if (mod == CerceveModu::pos && u.panelUyesi && yol != "/") return "/";
  if (mesaiYalnizMi(u)) {
    if (!altindaMi(yol, "/mesai")) return "/mesai";
    return std::nullopt;
  }
  if (mod == CerceveModu::pos) {
    // A till entry is excused by its exact route only. The owner may stay on "/ayarlar/isletme",
    // while "/stok/sayim/9" leads to "/masalar".
    if ((u.rol || u.panelUyesi) && yonetimRotasinda(yol) && yol != "/ayarlar" && !posBolumRotasi(yol, false))
      return "/masalar";
    return std::nullopt;
  }
  const std::string PANEL = anaSayfaGirisi().rota;
  // PANEL is exempt because it is the target of this redirect; a member without its key would
  // otherwise be sent there from there.
  if (u.boHazir && !sahipMi(u) && yol != PANEL) {
    // The longest keyed route decides, so a page with a key of its own is not opened by the key of
    // a shorter route above it.
    const NavGirisi* en = nullptr;
    for (const auto& b : navKatalogu())
      for (const auto& n : b.girisler)
        if (!n.boYetki.empty() && altindaMi(yol, n.rota) && (!en || n.rota.size() > en->rota.size())) en = &n;
    if (en && !u.boIzinler.count(en->boYetki)) return PANEL;
  }
  // A settings path that a panel section also lists stays open, as "/ayarlar/qr" does;
  // "/ayarlar/yapilandirma" goes to PANEL.
  if (!u.posKullanabilir && panelIcinPosRotasi(yol) && !panelRotasi(yol)) return PANEL;
  return std::nullopt;
}

}  // namespace tabvela::screens::cerceve
