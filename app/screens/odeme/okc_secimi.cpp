#include "app/screens/odeme/okc_secimi.h"

#include <exception>

#include "app/base/hata_kuyusu.h"
#include "app/data/odeme/okc_istemci.h"
#include "app/data/odeme/mali_kancalari.h"
#include "app/data/odeme/okumalar.h"
#include "app/data/yerel/yerel_db.h"
#include "app/screens/odeme/parcalar.h"
#include "app/ui/eleman.h"
#include "app/ui/hizmetler.h"
#include "app/ui/kit/stil.h"
#include "app/ui/onay.h"
#include "app/ui/tema/tema.h"

namespace tabvela::screens::odeme {

using namespace ui;
using kit::Stil;

std::optional<std::string> etkinOkc(const std::optional<std::string>& secili, const data::Satirlar& aktifler) {
  if (!secili || secili->empty()) return std::nullopt;
  for (const auto& r : aktifler)
    if (r.metin("id") == secili) return secili;
  return std::nullopt;
}

namespace {
// The choice used to live in this page's storage; the device row holds it now.
bool eskiAnahtarlarSilindi = false;

struct Gecersiz {
  bool kullan = true;
  std::optional<std::string> cihazId;
  bool operator==(const Gecersiz&) const = default;
};

// The override shows at once; a refused write takes it back.
Soz<> terminalYaz(Durum<std::optional<Gecersiz>> ustune, Gecersiz y) {
  ustune.set(y);
  try {
    co_await data::odeme::cihazOkcAyarla(data::cihazKimligi(), y.kullan, y.cihazId);
  } catch (...) {
    ustune.set(std::nullopt);
    throw;
  }
}
}  // namespace

OkcTerminal useOkcTerminal(Ctx& c) {
  const auto kayitli = data::odeme::useCihazOkc(c);
  auto ustune = c.useState<std::optional<Gecersiz>>(std::nullopt);
  c.useEffect([ustune] { ustune.set(std::nullopt); }, kayitli.kullan, kayitli.cihazId.value_or(""));
  c.useEffect(
      [] {
        if (eskiAnahtarlarSilindi) return;
        eskiAnahtarlarSilindi = true;
        try {
          depoSil("tabvela.okc.kullan");
          depoSil("tabvela.okc.cihaz");
        } catch (...) {
          base::yut("okc")(std::current_exception());
        }
      },
      0);
  OkcTerminal t;
  t.kullan = ustune->has_value() ? (*ustune)->kullan : kayitli.kullan;
  t.cihazId = ustune->has_value() ? (*ustune)->cihazId : kayitli.cihazId;
  t.yuklendi = kayitli.yuklendi;
  t.kullanAyarla = [ustune, cihaz = t.cihazId](bool k) { return terminalYaz(ustune, {k, cihaz}); };
  t.cihazAyarla = [ustune](std::string id) { return terminalYaz(ustune, {true, id}); };
  return t;
}

Node OkcSecimi(Ctx& c, const OkcSecimiProps& p) {
  const auto& r = tema::useRenkler(c);
  const std::string kip = data::odeme::useOkcKipi(c);
  const auto aktifler = data::odeme::useAktifOkcCihazlari(c);
  const auto t = useOkcTerminal(c);
  const auto secili = etkinOkc(t.cihazId, aktifler.data);
  std::optional<std::string> ilkAd, seciliAd;
  for (const auto& a : aktifler.data) {
    if (!ilkAd) ilkAd = a.metin("ad");
    if (secili && a.metin("id") == secili) seciliAd = a.metin("ad");
  }
  Node govde = div(attr("data-okc-secimi", ""),
                   style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 12).ek("color", r.metin)
                             .ek("padding", p.tamEkran ? "12px" : "0")),
                   ui::p(style(Stil().ek("margin", "0").ek("color", r.metinAcik)),
                     "Bu ayar yalnız bu cihazı etkiler. Yönetim panelinde POS › Cihazlar'dan da değiştirilebilir; "
                     "değiştirmek için internet gerekir."));
  if (kip == "kapali") {
    govde.cocukEkle(Kutu(r, ui::p("İşletmede ÖKC kapalı. Yönetim panelinde Donanım › ÖKC'den açılır.")));
    return govde;
  }
  auto hata = [](const char* baslik) {
    return [baslik](const Soz<>& s) {
      if (s.hataliMi()) uyar(baslik, base::hataMetni(s.hata()));
    };
  };
  auto sec = [&](bool kullan) {
    return [kullan, t, kapatabilir = p.kapatabilir, hata] {
      if (kullan == t.kullan) return;
      if (!kullan && !kapatabilir) return uyar("Yetki yok", "ÖKC cihazını kullanıma kapatma yetkiniz bulunmamaktadır.");
      t.kullanAyarla(kullan).sonra(hata("Değiştirilemedi"));
    };
  };
  const std::string kullanAlt = "Ödeme " + (seciliAd ? *seciliAd : ilkAd ? *ilkAd : std::string()) +
                                (seciliAd || ilkAd ? " cihazına gider, fiş oradan" : "");
  govde.cocukEkle(div(strong("ÖKC"),
                      SecimSatiri(r, "Kullan", seciliAd || ilkAd ? kullanAlt : "Ödeme ÖKC'ye gider, fiş cihazdan", t.kullan,
                                  sec(true), "okc-kullan", !t.yuklendi || t.kullan),
                      SecimSatiri(r, "Kullanılmaz", "Yalnız normal ödeme tipleri", !t.kullan, sec(false), "okc-kullanma",
                                  !t.yuklendi || !t.kullan)));
  govde.cocukEkle(small(style(Stil().ek("color", r.metinSoluk)),
                        t.kullan ? "Ödeme ekranında \"ÖKC ödeme tipleri\" ve \"Normal ödeme tipleri\" birlikte görünür."
                                 : "Bu cihazda ödeme ekranı yalnız normal ödeme tiplerini gösterir; mali fiş kesilmez. Başka "
                                   "cihazdan ÖKC'ye gönderilmiş hesabın beklemesi yine görünür."));
  if (t.kullan && aktifler.data.size() > 1) {
    Node liste = div(strong("Bu cihaz hangi ÖKC'ye göndersin?"));
    for (const auto& a : aktifler.data) {
      const std::string id = a.metin("id").value_or("");
      const std::string alt = a.metin("terminal_id").value_or(a.metin("marka_model").value_or(""));
      liste.cocukEkle(SecimSatiri(r, a.metin("ad").value_or(""), alt, secili == id,
                                  [t, id, hata] { t.cihazAyarla(id).sonra(hata("Değiştirilemedi")); }, "okc-" + id,
                                  !t.yuklendi));
    }
    liste.cocukEkle(small(style(Stil().ek("color", r.metinSoluk)),
                          secili ? "Cihazda bekleyen hesap gönderildiği ÖKC'de kalır; seçim yeni gönderimlere uygulanır."
                                 : "Henüz seçilmedi. Seçilene kadar ödeme " + ilkAd.value_or("ilk ÖKC") + " cihazına gider."));
    govde.cocukEkle(std::move(liste));
  }
  return govde;
}

}  // namespace tabvela::screens::odeme
