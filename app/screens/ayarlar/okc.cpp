// "/ayarlar/okc": the business's fiscal mode, its first active register and
// the mapping of accounting groups to the register's departments. The mode
// is a backend write; reading the parameters goes through the register's
// server function; the virtual register and the mapping are local writes.
#include <set>

#include "app/base/metin.h"
#include "app/base/para.h"
#include "app/data/hub/hata.h"
#include "app/data/odeme/mali_islemleri.h"
#include "app/data/kanal.h"
#include "app/data/kanca/isletme.h"
#include "app/data/odeme/okc_ayarlari.h"
#include "app/data/adisyon/okumalar.h"
#include "app/data/odeme/mali_kancalari.h"
#include "app/screens/ayarlar/okc_kurallari.h"
#include "app/screens/odeme/parcalar.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kit/stil.h"
#include "app/ui/onay.h"
#include "app/ui/tema/tema.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::ayarlar {
namespace {

using namespace ui;
using base::formatKurus;
using kit::Stil;

struct KipIstegi {
  std::string isletme, eski, yeni;
  int64_t odemeliAcik = 0;
  std::optional<std::string> saglayici;
  bool cihazVar = false;
};

Soz<> kipDegistir(KipIstegi k) {
  if (const auto e = kipEngeli(k.eski, k.yeni, k.odemeliAcik, k.saglayici)) {
    uyar(e->baslik, e->mesaj);
    co_return;
  }
  const bool evet = co_await onayla("ÖKC kipi: " + kipAdi(k.yeni), kipOnayMetni(k.yeni), "Değiştir");
  if (!evet) co_return;
  std::exception_ptr hata;
  try {
    if (k.yeni == "sanal" && !k.cihazVar) data::odeme::okcSanalCihazKur(k.isletme);
    co_await data::odeme::okcKipiDegistir(k.isletme, k.yeni);
  } catch (...) {
    hata = std::current_exception();
  }
  if (hata) uyar("Değiştirilemedi", data::hub::kullaniciHatasi(hata));
}

Node Baslik(const std::string& s) { return h3(style(Stil().ek("margin", 0)), s); }

Node OkcEkrani(Ctx& c) {
  const auto& r = tema::useRenkler(c);
  const std::string isletme = data::useIsletmeId(c);
  auto* yon = &useYonlendirici(c);
  const std::string kip = data::odeme::useOkcKipi(c);
  const auto cihaz = data::odeme::useAktifOkcCihazi(c);
  const auto gruplar = data::odeme::useOkcKisimEsleme(c);
  const auto odemeli = data::adisyon::useOdemeliAcikTabvelalar(c);
  auto& calisiyor = c.useRef(false);
  auto okuyor = c.useState(false);
  const Stil soluk = Stil().ek("margin", 0).ek("color", r.metinSoluk);

  // 1. The mode.
  const std::optional<std::string> saglayici = cihaz ? cihaz->metin("saglayici") : std::nullopt;
  const KipIstegi temel{isletme, kip, "", static_cast<int64_t>(odemeli.data.size()), saglayici, cihaz.has_value()};
  Node kipKutusu = parca(Baslik("Kip"),
                         p(style(soluk), "ÖKC kipinde ödeme ekranı tahsilat almaz; sepet cihaza gider, ödeme cihazda alınır."));
  kipKutusu.cocukEkle(bilesen(
      kit::Segment,
      kit::SegmentProps{.secenekler = {{"kapali", "Kapalı"}, {"sanal", "Sanal (test)"}, {"canli", "Canlı"}},
                        .secili = kip,
                        .onSec = [temel, &calisiyor](const std::string& yeni) {
                          if (calisiyor.current || yeni == temel.eski) return;
                          calisiyor.current = true;
                          KipIstegi k = temel;
                          k.yeni = yeni;
                          kipDegistir(k).sonra([&calisiyor](const Soz<>&) { calisiyor.current = false; });
                        }}));
  if (kip == "kapali" && !odemeli.data.empty()) {
    Node liste = div(style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 4)));
    for (const auto& t : odemeli.data) {
      std::string ad = t.metin("masa_ad").value_or("");
      if (ad.empty()) ad = std::string(base::kirp(t.metin("siparis_no").value_or("")));
      if (ad.empty()) {
        const auto tip = t.metin("tip");
        ad = std::string(data::kanalAd(tip ? std::optional<std::string_view>(*tip) : std::nullopt));
      }
      const std::string id = t.metin("id").value_or("");
      liste.cocukEkle(button(type("button"), attr("data-odemeli", id), onClick([yon, id] { yon->push("/odeme/" + id); }),
                             style(Stil().ek("all", "unset").ek("box-sizing", "border-box").ek("width", "100%")
                                       .ek("cursor", "pointer").ek("display", "flex").ek("justify-content", "space-between")
                                       .ek("gap", 8).ek("padding", "6px 0").ek("color", r.metin)),
                             span(style(Stil().ek("overflow-wrap", "anywhere")), ad),
                             span(style(Stil().ek("white-space", "nowrap")),
                                  formatKurus(t.sayi("odenen").value_or(0)) + " ödendi ›")));
    }
    kipKutusu.cocukEkle(div(style(Stil().ek("border", kit::kenarlik(r.kenarGuclu)).ek("border-radius", 10)
                                      .ek("padding", 10)),
                            strong("ÖKC açılmadan önce kapatılmalı"),
                            p(style(soluk), "Bu tabvelalarda uygulamada alınmış ödeme var; parası ÖKC dışında alındı."),
                            std::move(liste)));
  }
  if (kip == "sanal")
    kipKutusu.cocukEkle(div(style(Stil().ek("display", "flex").ek("gap", 8).ek("align-items", "center").ek("flex-wrap", "wrap")),
                            bilesen(kit::Rozet, kit::RozetProps{.metin = "SANAL", .ton = kit::RozetTon::kirmizi}),
                            span("Kesilen fişlerin mali değeri yoktur. Gerçek satışta kullanılmaz.")));

  // 2. The register.
  Node cihazKutusu = parca(Baslik("Cihaz"));
  std::vector<OkcKisim> kisimlar;
  if (!cihaz) {
    cihazKutusu.cocukEkle(strong("ÖKC cihazı tanımlı değil"));
    cihazKutusu.cocukEkle(p(style(soluk), "ÖKC cihazınız kurulumda buraya bağlanır. Denemek için kipi Sanal yapın."));
  } else {
    kisimlar = kisimlarOku(cihaz->metin("mali_parametreler"));
    std::vector<std::string> parcalar;
    if (auto m = cihaz->metin("marka_model"); m && !m->empty()) parcalar.push_back(*m);
    if (auto t = cihaz->metin("terminal_id"); t && !t->empty()) parcalar.push_back("Terminal " + *t);
    std::string alt;
    for (const auto& s : parcalar) alt += (alt.empty() ? "" : " · ") + s;
    const bool sanal = saglayici == "sanal";
    cihazKutusu.cocukEkle(div(
        style(Stil().ek("display", "flex").ek("gap", 8).ek("align-items", "center").ek("flex-wrap", "wrap")),
        strong(cihaz->metin("ad").value_or("")),
        bilesen(kit::Rozet, kit::RozetProps{.metin = sanal ? "Sanal" : saglayici == "token" ? "Token" : "Elle",
                                            .ton = sanal ? kit::RozetTon::kirmizi : kit::RozetTon::notr})));
    if (!alt.empty()) cihazKutusu.cocukEkle(p(style(soluk), alt));
    const std::string cihazId = cihaz->metin("id").value_or("");
    Node dugmeler = div(style(Stil().ek("display", "flex").ek("gap", 8).ek("flex-wrap", "wrap")),
                        bilesen(kit::Buton, kit::ButonProps{.etiket = "Parametreleri oku", .onPress = [okuyor, cihazId] {
                                                              if (*okuyor) return;
                                                              okuyor.set(true);
                                                              data::odeme::okcParametreOku(cihazId).sonra(
                                                                  [okuyor](const Soz<int64_t>& s) {
                                                                    okuyor.set(false);
                                                                    if (s.hataliMi())
                                                                      uyar("Okunamadı", data::hub::kullaniciHatasi(s.hata()));
                                                                    else
                                                                      uyar("Parametreler okundu",
                                                                           std::to_string(s.deger()) + " kısım cihazdan alındı.");
                                                                  });
                                                            },
                                                            .tur = kit::ButonTur::ikincil, .busy = *okuyor}));
    if (sanal)
      dugmeler.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "Sanal ÖKC kasiyer ekranı",
                                                            .onPress = [yon] { yon->push("/sanal-okc"); },
                                                            .tur = kit::ButonTur::ikincil}));
    cihazKutusu.cocukEkle(std::move(dugmeler));
  }

  // 3. The department mapping.
  Node eslemeKutusu = bos();
  if (cihaz) {
    eslemeKutusu = parca(Baslik("Kısım eşleme"),
                         p(style(soluk), "Her muhasebe grubunu cihazdaki bir kısma bağlayın. Grubun KDV oranı kısmın oranıyla "
                                         "aynı olmalı. Boş bırakılan grup, cihazda aynı KDV'li tek kısım varsa ona yazılır."));
    if (kisimlar.empty())
      eslemeKutusu.cocukEkle(p(style(soluk), "Önce \"Parametreleri oku\" ile cihazın kısımlarını alın."));
    for (const auto& g : gruplar.data) {
      const std::string id = g.metin("id").value_or(""), ad = g.metin("ad").value_or("");
      std::optional<double> oran;
      const auto& o = g["oran"];
      if (const auto* v = std::get_if<double>(&o)) oran = *v;
      else if (const auto* v = std::get_if<int64_t>(&o)) oran = static_cast<double>(*v);
      const auto esli = g.sayi("okc_kisim_no");
      const auto e = grupEslemesi(oran, esli, g.sayi("farkli_urun").value_or(0), kisimlar);
      Node cipler = div(style(Stil().ek("display", "flex").ek("gap", 6).ek("flex-wrap", "wrap")));
      for (const auto& k : kisimlar) {
        const bool uygun = kisimUygun(oran, k);
        const bool secili = esli == k.no;
        std::string etiket = "K" + std::to_string(k.no) + " " + k.ad + " · " +
                             oranMetni(static_cast<double>(k.kdvBazPuan) / 100);
        if (secili) etiket += " ✓";
        else if (e.otomatik == k.no) etiket += " · otomatik";
        else if (!uygun) etiket += " · KDV farklı";
        cipler.cocukEkle(odeme::Cip(
            r, etiket, secili,
            [=] {
              if (!uygun && !secili) {
                uyar("Bu kısım seçilemez", "\"" + ad + "\" " + (oran ? oranMetni(*oran) : std::string("%?")) +
                                               " KDV'li; \"" + k.ad + "\" kısmı " +
                                               oranMetni(static_cast<double>(k.kdvBazPuan) / 100) +
                                               ". ÖKC bu satışı \"H99 Geçersiz Departman\" ile reddeder.");
                return;
              }
              try {
                data::odeme::okcKisimAta(id, secili ? std::nullopt : std::optional<int64_t>(k.no));
              } catch (const std::exception& x) {
                uyar("Kaydedilemedi", x.what());
              }
            },
            "kisim-" + id + "-" + std::to_string(k.no), !uygun && !secili));
      }
      eslemeKutusu.cocukEkle(div(attr("data-grup", id),
                                 style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 4)
                                           .ek("padding", "8px 0").ek("border-top", kit::kenarlik(r.kenar))),
                                 strong(ad), small(style(Stil().ek("color", r.metinSoluk)), e.kdv),
                                 e.not_.empty() ? bos() : small(style(Stil().ek("color", r.kirmiziYazi)), e.not_),
                                 std::move(cipler)));
    }
  }

  return odeme::KapaliSayfa(r, "okc", "ÖKC",
                            parca(odeme::Kutu(r, std::move(kipKutusu), "okc-kip"),
                                  odeme::Kutu(r, std::move(cihazKutusu), "okc-cihaz"),
                                  cihaz ? odeme::Kutu(r, std::move(eslemeKutusu), "okc-esleme") : bos()),
                            "Yazar kasa bağlantısı — mali fiş ÖKC cihazında kesilir.");
}

}  // namespace
}  // namespace tabvela::screens::ayarlar

TABVELA_EKRAN("ayarlar/okc", tabvela::screens::ayarlar::OkcEkrani);
