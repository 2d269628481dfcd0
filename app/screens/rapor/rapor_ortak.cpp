/*
 * Turns the signed-in person's rights and the picked date range into what a sales report needs for
 * its reads, and draws the parts around the figures. A screen takes the window from
 * useRaporAraligi, adds the right from useRaporIzni as the enabling flag in pencere(), and reads
 * with the result. The drawing functions keep no state: selected days come in as props and changes
 * go out through callbacks. The functions named use... are hooks, so a screen calls them on every
 * render, ahead of any early return.
 */
#include "app/screens/rapor/rapor_ortak.h"

#include <algorithm>

#include "app/base/tarih.h"
#include "app/data/yetki/yetki_kancalari.h"
#include "app/screens/baslangic/oturum.h"
#include "app/screens/cerceve/app_shell.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kit/stil.h"
#include "app/ui/kkit/stil.h"
#include "app/ui/tema/tema.h"

namespace tabvela::screens::rapor {

using namespace ui;
using kit::Stil;

// Both permission sources are read unconditionally and either one can grant the right. The answer
// counts as ready only once both have loaded, so callers test hazir before var; otherwise a right
// still loading would look like a refusal.
RaporIzni useRaporIzni(Ctx& c) {
  const auto personel = baslangic::useAktifPersonel(c).personelUserId;
  const auto izin = data::yetki::usePermissions(c, personel);
  const auto bo = data::yetki::useBoPermissions(c, personel);
  return {izin.hazir && bo.hazir, izin.can("ciro_gor") || bo.canBo("satis_rapor")};
}

// Converts the window's instants to UTC text for the reads; with etkin false the screen can call
// its read hook while the right is unknown or missing.
data::rapor::RaporPenceresi pencere(const std::string& isletme, const tabvela::rapor::Pencere& p, bool etkin) {
  return {isletme, base::dateUtcMetin(p.bas), base::dateUtcMetin(p.bit), etkin};
}

// An empty title drops the whole header row, and the tools in araclar with it. ui::p is qualified
// because the props parameter p hides the element function.
Node RaporSayfasi(Ctx& c, const RaporSayfasiProps& p) {
  const auto s = kkit::useKStil(c);
  return div(attr("data-ekran", p.ekran), cls("rapor-sayfa"), style(s.sayfa),
             p.baslik.empty() ? bos() :
             div(style("display:flex;flex-wrap:wrap;align-items:flex-start;justify-content:space-between;gap:12px;"
                       "margin-bottom:16px;"),
                 div(style("flex:1 1 220px;min-width:0;"), h1(cls("k-baslik"), style(s.sayfaBaslik), p.baslik),
                     p.altBaslik.empty() ? bos() : ui::p(cls("k-alt-baslik"), style(s.altBaslik), p.altBaslik)),
                 div(style("display:flex;flex-wrap:wrap;align-items:center;gap:8px;max-width:100%;"), p.araclar)),
             p.cocuk);
}

RaporAraligi useRaporAraligi(Ctx& c) {
  RaporAraligi o{.secim = secici::useAralikSecimi(c, {.varsayilan = "son7"}), .pencere = {}};
  // A bound that does not parse becomes instant 0 instead of throwing on an empty optional.
  o.pencere = {base::utcMetinDate(o.secim.aralik.startUtc).value_or(0), base::utcMetinDate(o.secim.aralik.endUtc).value_or(0),
               o.secim.aralik.etiket};
  // At least 1, so a caller can divide by the day count.
  o.gunSayisi = std::max(1, base::araliktakiGunSayisi(o.secim.aralik));
  o.tekGun = !base::cokGunlu(o.secim.aralik);
  return o;
}

Node indirDugmesi(Ctx&, ui::Islev<void()> indir) {
  return bilesen(kit::Buton, kit::ButonProps{.etiket = "İndir", .onPress = [indir] { indir(); }, .tur = kit::ButonTur::ikincil,
                                             .kucuk = true});
}

// The switch is inclusive: 1000 gives two columns, 999 one. minmax(0,1fr) lets a column shrink
// below its content's width, so a wide chart cannot push the grid out.
Node kartIzgarasi(int icerikGenisligi, std::vector<Node> kartlar) {
  const bool iki = icerikGenisligi >= 1000;
  Node n = div(cls("rapor-izgara"), style(Stil()
                                              .ek("display", "grid")
                                              .ek("grid-template-columns", iki ? "minmax(0,1fr) minmax(0,1fr)" : "minmax(0,1fr)")
                                              .ek("gap", 16)
                                              .ek("margin-top", 16)));
  for (auto& k : kartlar) n.cocukEkle(std::move(k));
  return n;
}

Node GunCipleri(Ctx&, const GunCipleriProps& p) {
  Node n = div(cls("gun-cipleri"), style("display:flex;flex-wrap:wrap;gap:6px;"));
  auto f = p.onDegis;
  // The first chip stands for no filter: it is lit while the set is empty and sends an empty set
  // when pressed. The callback is copied into f because the press comes after p is gone.
  n.cocukEkle(bilesen(kit::Cip, kit::CipProps{.etiket = p.tumuEtiketi, .aktif = p.secili.empty(),
                                              .onPress = [f] { if (f) f({}); }}));
  for (int g = 0; g < 7; ++g) {
    // Each chip carries the set as it will be after its own press. With {0, 4} selected, chip 0
    // sends {4} and chip 2 sends {0, 2, 4}; switching off the last day sends the empty set, which
    // means all days again.
    auto yeni = p.secili;
    if (yeni.count(g)) yeni.erase(g);
    else yeni.insert(g);
    n.cocukEkle(bilesen(kit::Cip, kit::CipProps{.etiket = GUN_KISA[g], .aktif = p.secili.count(g) > 0,
                                                .onPress = [f, yeni] { if (f) f(yeni); }, .coklu = true}));
  }
  return n;
}

// The set iterates in ascending order, so days read from Monday on whatever the order of clicks.
// Values index GUN_KISA directly and must lie in 0..6; an empty set gives an empty text.
std::string gunlerMetni(const std::set<int>& gunler) {
  std::string o;
  for (int g : gunler) o += (o.empty() ? "" : ", ") + std::string(GUN_KISA[g]);
  return o;
}

std::vector<grafik::KpiProps> tabvelaKpileri(const tabvela::rapor::DonemOzeti& oz, const tabvela::rapor::DonemOzeti& karsi,
                                             bool karsilastir) {
  using tabvela::rapor::liraMetni;
  // Without a comparison there is no change at all, which differs from a change of zero.
  auto degisim = [&](int64_t x, int64_t y) {
    return karsilastir ? tabvela::rapor::yuzdeDegisim(static_cast<double>(x), static_cast<double>(y)) : std::nullopt;
  };
  // With no guests recorded, the two guest figures show a dash and no change, since a 0 would read
  // as a measured value.
  const bool kisili = oz.kisi > 0;
  return {
      {.etiket = "Tabvela", .deger = std::to_string(oz.tabvela), .degisim = degisim(oz.tabvela, karsi.tabvela)},
      {.etiket = "Tabvela ort.", .deger = liraMetni(static_cast<double>(oz.tabvelaOrt)),
       .degisim = degisim(oz.tabvelaOrt, karsi.tabvelaOrt), .ipucu = "Ciro ÷ tabvela"},
      {.etiket = "Kişi", .deger = kisili ? std::to_string(oz.kisi) : "—",
       .degisim = kisili ? degisim(oz.kisi, karsi.kisi) : std::nullopt, .ipucu = "Ağırlanan misafir sayısı (tabveladaki kişi)"},
      {.etiket = "Kişi ort.", .deger = kisili ? liraMetni(static_cast<double>(oz.kisiOrt)) : "—",
       .degisim = kisili ? degisim(oz.kisiOrt, karsi.kisiOrt) : std::nullopt,
       .ipucu = kisili ? "Yalnız kişi sayısı girilmiş tabvelalardan" : "Tabvelalara kişi sayısı girilmemiş"},
  };
}

// 50999 of 83999 gives "%60,7". A zero total is answered first to avoid dividing by it. The
// percent sign must stay the first character: the hourly report's CSV cuts it off with substr(1).
std::string payMetni(int64_t tutar, int64_t toplam) {
  if (toplam == 0) return "%0,0";
  return "%" + tabvela::rapor::birOndalik(static_cast<double>(tutar) / static_cast<double>(toplam) * 100);
}

}  // namespace tabvela::screens::rapor
