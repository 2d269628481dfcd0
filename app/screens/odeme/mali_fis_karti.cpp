#include "app/screens/odeme/mali_fis_karti.h"

#include <exception>
#include <set>

#include "app/base/mali/panel.h"
#include "app/base/metin.h"
#include "app/base/para.h"
#include "app/data/odeme/mali_islemleri.h"
#include "app/data/odeme/mali_kancalari.h"
#include "app/data/odeme/okumalar.h"
#include "app/screens/odeme/parcalar.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/stil.h"
#include "app/ui/onay.h"
#include "app/ui/tema/tema.h"

namespace tabvela::screens::odeme {

using namespace ui;
using kit::Stil;

namespace {

struct GirdiProps {
  std::string belgeId, businessId;
  bool senkron = true;  // the document itself has arrived
  mali::BelgeDurumu durum;
  bool kismi = false;  // a later generation has a receipt
};

std::string odemeAdi(const std::string& y) { return y == "nakit" ? "Nakit" : y == "kart" ? "Kart" : y; }

Node Girdi(Ctx& c, const GirdiProps& p) {
  const auto& r = tema::useRenkler(c);
  const auto odemeler = data::odeme::useBelgeOdemeleri(c, p.senkron ? p.belgeId : std::string());
  auto fisNo = c.useState(std::string());
  auto zNo = c.useState(std::string());
  const auto& d = p.durum;
  const std::string_view sol = d.durum == "elle" ? r.sari : d.durum == "iptal" ? r.kirmizi : r.yesil;
  Node g = div(cls("mali-fis-girdisi"), attr("data-mali-durum", d.durum),
               style(Stil().ek("border-left", kit::kenarlik(sol, 4)).ek("padding", "6px 10px").ek("display", "flex")
                         .ek("flex-direction", "column").ek("gap", 4)),
               strong(mali::durumAdi(d.durum)));
  if (d.fis)
    g.cocukEkle(span(attr("data-fis-no", d.fis->fisNo), "Fiş no " + d.fis->fisNo + (d.fis->zNo.empty() ? "" : " · Z " + d.fis->zNo) +
                                                            (d.fis->kaynak == "manuel" ? " · elle eşlendi" : "")));
  if (p.senkron && d.fis && !odemeler.data.empty()) {
    int64_t toplam = 0;
    std::vector<std::string> turler;
    for (const auto& o : odemeler.data) {
      toplam += o.sayi("tutar").value_or(0);
      const std::string a = odemeAdi(o.metin("yontem").value_or(""));
      if (std::find(turler.begin(), turler.end(), a) == turler.end()) turler.push_back(a);
    }
    std::string t;
    for (const auto& a : turler) t += (t.empty() ? "" : " + ") + a;
    g.cocukEkle(span(base::formatKurus(toplam) + " · " + t));
  }
  std::string anomali;
  bool karar = false;
  for (const auto& a : d.anomaliler) {
    if (a == "eksik_sepet" && p.kismi) continue;
    if (a == "iptal_karar_bekliyor") karar = true;
    anomali += (anomali.empty() ? "" : " · ") + mali::anomaliAdi(a);
  }
  if (p.kismi && std::find(d.anomaliler.begin(), d.anomaliler.end(), "eksik_sepet") != d.anomaliler.end())
    g.cocukEkle(small("Kısmi fiş — kalan ayrı fişte kesildi."));
  if (!anomali.empty())
    g.cocukEkle(small(style(Stil().ek("color", r.kirmizi)), anomali + (karar ? " — Mali Fişler ekranından karar verin." : "")));
  if (d.durum == "elle") {
    if (!p.senkron) {
      g.cocukEkle(small("Senkron bekleniyor — bağlantı gelince fiş no girilebilir."));
    } else {
      auto esle = [fisNo, zNo, belgeId = p.belgeId, businessId = p.businessId] {
        try {
          const std::string z(base::kirp(*zNo));
          data::odeme::okcFisEsle(businessId, belgeId, *fisNo, z.empty() ? std::nullopt : std::optional<std::string>(z));
        } catch (const std::exception& e) {
          return uyar("Eşlenemedi", e.what());
        }
        fisNo.set("");
        zNo.set("");
      };
      auto rakam = [](const std::string& s) {
        std::string o;
        for (char ch : s)
          if (base::rakam(ch)) o += ch;
        return o;
      };
      g.cocukEkle(div(style(Stil().ek("display", "flex").ek("flex-wrap", "wrap").ek("gap", 8).ek("align-items", "flex-end")),
                      bilesen(kit::Alan, kit::AlanProps{.etiket = "ÖKC fiş no", .dolu = !fisNo->empty(),
                                                        .cocuk = bilesen(kit::Input, kit::InputProps{
                                                                             .deger = *fisNo,
                                                                             .onDegisim = [fisNo, rakam](const std::string& s) { fisNo.set(rakam(s)); },
                                                                             .placeholder = "Ör. 1047", .klavye = "numeric",
                                                                             .erisimEtiketi = "ÖKC fiş no"})}),
                      bilesen(kit::Alan, kit::AlanProps{.etiket = "Z no (isteğe bağlı)", .dolu = !zNo->empty(),
                                                        .cocuk = bilesen(kit::Input, kit::InputProps{
                                                                             .deger = *zNo,
                                                                             .onDegisim = [zNo, rakam](const std::string& s) { zNo.set(rakam(s)); },
                                                                             .placeholder = "Ör. 58", .klavye = "numeric",
                                                                             .erisimEtiketi = "Z no"})}),
                      bilesen(kit::Buton, kit::ButonProps{.etiket = "Fişi eşle", .onPress = esle,
                                                          .disabled = base::kirp(*fisNo).empty()})));
    }
  }
  return g;
}

}  // namespace

Node MaliFisKarti(Ctx& c, const MaliFisKartiProps& p) {
  const auto& r = tema::useRenkler(c);
  const auto mb = data::odeme::useMaliBelgeler(c, p.tabId);
  const auto belgeler = data::odeme::maliBelgeListesi(mb.belgeler);
  const auto olaylar = data::odeme::maliOlayListesi(mb.olaylar);
  std::set<std::string> bilinen;
  for (const auto& b : belgeler) bilinen.insert(b.id);
  struct Giris {
    std::string id;
    int64_t nesil;
    bool senkron;
    mali::BelgeDurumu d;
  };
  std::vector<Giris> girisler;
  for (const auto& b : belgeler) {
    std::vector<mali::Olay> kendi;
    for (const auto& e : olaylar)
      if (e.belgeId == b.id) kendi.push_back(e);
    girisler.push_back({b.id, b.nesil, true, mali::maliDurum(kendi)});
  }
  std::vector<mali::Olay> bekleyen;
  for (const auto& e : olaylar)
    if (!bilinen.count(e.belgeId)) bekleyen.push_back(e);
  if (!bekleyen.empty()) girisler.push_back({bekleyen.front().belgeId, 0, false, mali::maliDurum(bekleyen)});

  Node liste = div(cls("mali-fis-karti"), attr("data-kart", "mali-fis"),
                   style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 8)));
  bool var = false;
  for (const auto& g : girisler) {
    if (g.d.durum == "silindi" || g.d.durum == "sepet_yok") continue;
    bool kismi = false;
    for (const auto& o : girisler)
      if (o.senkron && o.nesil > g.nesil && o.d.fis && o.d.durum != "iptal") kismi = true;
    var = true;
    liste.cocukEkle(bilesen(Girdi, GirdiProps{.belgeId = g.id, .businessId = p.businessId, .senkron = g.senkron, .durum = g.d,
                                              .kismi = kismi})
                        .anahtar(g.id));
  }
  if (!var)
    return Kutu(r, div(attr("data-kart", "mali-fis"), strong("Mali fiş yok"),
                       ui::p(style(Stil().ek("margin", "4px 0 0")), "Bu tabvela için ÖKC'de fiş kaydı bulunmuyor.")));
  return Kutu(r, std::move(liste));
}

Node ElleFisKarti(Ctx& c, const ElleFisKartiProps& p) {
  const auto& r = tema::useRenkler(c);
  const auto fisler = data::odeme::useTabMaliFisleri(c, p.tabId);
  auto no = c.useState(std::string());
  if (!fisler.data.empty()) {
    Node liste = div(attr("data-kart", "elle-fis"), style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 4)),
                     strong("Mali fiş eşlendi"));
    for (const auto& f : fisler.data) {
      const std::string fisNo = f.metin("okc_fis_no").value_or("");
      liste.cocukEkle(span(attr("data-fis-no", fisNo), "Fiş no " + (fisNo.empty() ? std::string("—") : fisNo) + " · " +
                                                          base::formatKurus(f.sayi("tutar").value_or(0))));
    }
    return Kutu(r, std::move(liste));
  }
  auto kaydet = [no, p] {
    try {
      data::odeme::recordFiscalManual({p.businessId, p.tabId, *no, "", std::nullopt, p.net, p.userId});
    } catch (const std::exception& e) {
      return uyar("Fiş kaydedilemedi", e.what());
    }
    no.set("");
  };
  return Kutu(
      r, div(attr("data-kart", "elle-fis"), style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 6)),
             strong("Mali fiş eşlenmedi"), small("ÖKC cihazından kesilen fişin numarasını gir; kayda bağlansın."),
             div(style(Stil().ek("display", "flex").ek("flex-wrap", "wrap").ek("gap", 8).ek("align-items", "flex-end")),
                 bilesen(kit::Alan, kit::AlanProps{.etiket = "Mali fiş no", .dolu = !no->empty(),
                                                   .cocuk = bilesen(kit::Input, kit::InputProps{
                                                                        .deger = *no,
                                                                        .onDegisim = [no](const std::string& s) { no.set(base::trBuyuk(s)); },
                                                                        .erisimEtiketi = "Mali fiş no"})}),
                 bilesen(kit::Buton, kit::ButonProps{.etiket = "Fişi Kaydet", .onPress = kaydet,
                                                     .disabled = base::kirp(*no).empty()}))));
}

}  // namespace tabvela::screens::odeme
