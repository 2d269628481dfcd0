// "/ayarlar/fis-sablonu": the rows printed above and below the pre-bill and
// the sales slip, with a 32-column preview. The fiscal receipt comes from
// the register and is not affected.
#include "app/base/metin.h"
#include "app/data/hub/hata.h"
#include "app/data/kanca/isletme.h"
#include "app/data/mutfak/fis_metni.h"
#include "app/data/mutfak/sablon_yazmalari.h"
#include "app/data/mutfak/fis_sablonu.h"
#include "app/screens/ayarlar/kullanici_kancalari.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/istek_kimligi.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kit/kart.h"
#include "app/ui/kit/modal_sheet.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kkit/liste.h"
#include "app/ui/onay.h"
#include "app/ui/tema/tema.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::mutfak {
namespace {

using namespace ui;
namespace m = data::mutfak;
using data::mutfak::FisSablonSatiri;

// What the list shows of a row: placeholders as their chip labels.
std::string okunur(const std::string& metin) {
  std::string s = metin;
  for (const auto& y : m::YER_TUTUCULAR)
    for (size_t i = s.find(y.kod); i != std::string::npos; i = s.find(y.kod, i + 1))
      s.replace(i, std::string(y.kod).size(), std::string("[") + y.etiket + "]");
  for (size_t i = s.find("@QR@("); i != std::string::npos; i = s.find("@QR@(", i + 1)) {
    const size_t son = s.find(')', i);
    s.replace(i, son == std::string::npos ? 4 : son + 1 - i, "[QR kod]");
  }
  return base::kirp(s).empty() ? "Boş satır" : s;
}

std::string bicimi(const FisSablonSatiri& s) {
  std::vector<std::string> p = {s.hiza == "sol" ? "Sola" : s.hiza == "sag" ? "Sağa" : "Ortaya"};
  if (s.kalin) p.push_back("kalın");
  if (s.buyukHarf) p.push_back("büyük harf");
  if (s.ciftGenislik) p.push_back("çift genişlik");
  if (s.ciftYukseklik) p.push_back("çift yükseklik");
  if (s.unvanKullan) p.push_back("unvan");
  std::string o;
  for (size_t i = 0; i < p.size(); ++i) o += (i ? " · " : "") + p[i];
  return o;
}

m::FisGirdisi ornek(const std::string& isletme, const std::string& kip) {
  m::FisGirdisi g;
  g.kip = kip == "normal" ? "satis" : "on_hesap";
  g.isletme = isletme;
  g.masa = "Masa 7";
  g.kisiSayisi = 2;
  g.kalemler = {{"Menemen", 1, 18000}, {"Çay", 2, 5000}};
  g.net = 23000;
  g.kdvDokum = {{10, 2091}};
  g.tarih = "08.12.2026 19:42";
  if (kip == "normal") g.odenen = 23000, g.kalan = 0;
  return g;
}

struct Duzenlenen {
  FisSablonSatiri satir;
  bool yeni = true;
  bool operator==(const Duzenlenen&) const = default;
};

Node FisSablonuEkrani(Ctx& c) {
  const auto& r = tema::useRenkler(c);
  auto& nav = useYonlendirici(c);
  const auto y = ayarlar::useYetkim(c);
  const auto& isletme = data::useAktifIsletme(c);
  const auto sablon = data::mutfak::useFisSablonu(c);
  const auto kip = c.useState(std::string("on_hesap"));
  const auto duzenlenen = c.useState(std::optional<Duzenlenen>{});
  const auto kaydediyor = c.useState(false);
  // A new line's id, the same for every retry of its save.
  const auto istek = useIstekKimligi(c);

  if (!y.hazir) return bilesen(kit::Yukleniyor);
  if (!y.pos.can("menu_yonet") && !y.bo.canBo("ayar"))
    return bilesen(kit::YetkiYok, kit::YetkiYokProps{.mesaj = "Fiş şablonunu düzenleme yetkiniz yok."});

  std::vector<FisSablonSatiri> baslik, dipnot;
  for (const auto& s : sablon.satirlar)
    if (s.kip == *kip) (s.bolge == "dipnot" ? dipnot : baslik).push_back(s);
  const data::mutfak::IsletmeKunyesi kunye = sablon.kunye.value_or(data::mutfak::IsletmeKunyesi{});
  const std::string soluk = "font-size:13px;color:" + std::string(r.metinSoluk);

  const auto liste = [&](const char* bolge, const std::vector<FisSablonSatiri>& satirlar, const char* bosMetin) {
    std::vector<Node> o;
    for (const auto& s : satirlar) {
      const auto eksik = m::eksikKunyeAlanlari(s, kunye);
      std::string eksikMetin;
      for (size_t i = 0; i < eksik.size(); ++i) eksikMetin += (i ? ", " : "") + eksik[i];
      const Duzenlenen d{s, false};
      o.push_back(button(type("button"), cls("sablon-satiri"), onClick([duzenlenen, d] { duzenlenen.set(d); }),
                         style("display:block;width:100%;text-align:left;font:inherit;cursor:pointer;padding:10px 0;"
                               "background:none;border:0;border-top:1px solid " + std::string(r.kenar) +
                               ";color:" + std::string(r.metin)),
                         div(style("font-weight:600;overflow-wrap:anywhere"), okunur(s.metin)),
                         div(style(soluk), bicimi(s)),
                         eksik.empty() ? bos()
                                       : div(style("font-size:13px;color:" + std::string(r.turuncuDolgu)),
                                             eksikMetin + " girilmemiş, bu satır basılmaz."))
                      .anahtar(s.id));
    }
    if (o.empty()) o.push_back(div(style(soluk + ";padding:8px 0"), bosMetin));
    const std::string b = bolge;
    const std::vector<FisSablonSatiri> mevcut = satirlar;
    const std::string kipDegeri = *kip;
    const bool ilkBaslik = b == "baslik" && satirlar.empty();
    return parca(parca(std::move(o)),
                 bilesen(kit::Buton,
                         kit::ButonProps{.etiket = b == "baslik" ? "+ Başlık satırı ekle" : "+ Dipnot satırı ekle",
                                         .onPress =
                                             [duzenlenen, b, mevcut, kipDegeri, ilkBaslik] {
                                               FisSablonSatiri s;
                                               s.kip = kipDegeri;
                                               s.bolge = b;
                                               s.sira = m::yeniSira(mevcut, b);
                                               if (ilkBaslik) s.metin = "@ISLETME@";
                                               duzenlenen.set(Duzenlenen{s, true});
                                             },
                                         .tur = kit::ButonTur::sessiz}));
  };

  auto g = ornek(isletme.isletmeAd, *kip);
  g.sablon = data::mutfak::fisSablonuKur(sablon.satirlar, sablon.kunye, *kip);

  Node sayfa = bos();
  if (*duzenlenen) {
    const Duzenlenen d = **duzenlenen;
    const auto guncelle = [duzenlenen, d](auto fn) {
      Duzenlenen yeni = d;
      fn(yeni.satir);
      duzenlenen.set(yeni);
    };
    std::vector<Node> bilgi;
    for (const auto& yt : m::YER_TUTUCULAR) {
      const std::string kod = yt.kod;
      bilgi.push_back(bilesen(kit::Cip, kit::CipProps{.etiket = yt.etiket, .onPress = [guncelle, kod] {
                                                        guncelle([kod](FisSablonSatiri& s) {
                                                          s.metin += (s.metin.empty() ? "" : " ") + kod;
                                                        });
                                                      }}));
    }
    bilgi.push_back(bilesen(kit::Cip, kit::CipProps{.etiket = "QR kod", .onPress = [guncelle] {
                                                      guncelle([](FisSablonSatiri& s) {
                                                        s.metin += std::string(s.metin.empty() ? "" : " ") + "@QR@(https://)";
                                                      });
                                                    }}));
    std::vector<Node> hizalar;
    for (const auto& h : std::vector<std::pair<std::string, std::string>>{{"sol", "Sola"}, {"orta", "Ortaya"}, {"sag", "Sağa"}}) {
      const std::string kod = h.first;
      hizalar.push_back(bilesen(kit::Cip, kit::CipProps{.etiket = h.second, .aktif = d.satir.hiza == kod,
                                                        .onPress = [guncelle, kod] {
                                                          guncelle([kod](FisSablonSatiri& s) { s.hiza = kod; });
                                                        }}));
    }
    struct Bayrak {
      const char* ad;
      const char* ipucu;
      bool FisSablonSatiri::*alan;
    };
    std::vector<Node> bayraklar;
    for (const Bayrak b : {Bayrak{"Kalın", "", &FisSablonSatiri::kalin},
                           Bayrak{"Büyük harf", "", &FisSablonSatiri::buyukHarf},
                           Bayrak{"Çift genişlik", "Yalnız yazıcıda görünür.", &FisSablonSatiri::ciftGenislik},
                           Bayrak{"Çift yükseklik", "Yalnız yazıcıda görünür.", &FisSablonSatiri::ciftYukseklik},
                           Bayrak{"İşletme adı yerine ticari unvan",
                                  "Satırdaki işletme adı, İşletme bilgilerindeki ticari unvanla basılır.",
                                  &FisSablonSatiri::unvanKullan}}) {
      const auto alan = b.alan;
      bayraklar.push_back(div(style("display:flex;align-items:center;gap:12px;margin-top:10px"),
                              div(style("flex:1"), div(b.ad), *b.ipucu ? div(style(soluk), b.ipucu) : bos()),
                              bilesen(kit::Anahtar, kit::AnahtarProps{.deger = d.satir.*alan,
                                                                      .onDegis = [guncelle, alan](bool v) {
                                                                        guncelle([alan, v](FisSablonSatiri& s) { s.*alan = v; });
                                                                      },
                                                                      .erisimEtiketi = b.ad})));
    }
    const std::string isletmeId = isletme.isletmeId.value_or("");
    const auto kaydet = [=]() -> Soz<> {
      if (*kaydediyor) co_return;
      kaydediyor.set(true);
      try {
        FisSablonSatiri s = d.satir;
        if (d.yeni)
          s.id = co_await m::addFisSablonSatir(istek.id(), isletmeId, s);
        co_await m::updateFisSablonSatir(s);
        istek.yenile();
        duzenlenen.set(std::nullopt);
      } catch (...) {
        uyar("Kaydedilemedi", data::hub::kullaniciHatasi(std::current_exception()));
      }
      kaydediyor.set(false);
    };
    const std::string silId = d.satir.id;
    const std::string bolgeAdi = d.satir.bolge == "dipnot" ? "dipnot satırı" : "başlık satırı";
    sayfa = bilesen(
        kit::ModalSheet,
        kit::ModalSheetProps{
            .baslik = d.yeni ? "Yeni " + bolgeAdi : base::basHarfBuyuk(bolgeAdi),
            .alt = "Değişiklik bu fiş türünün sonraki basımlarına uygulanır.",
            .onKapat = [duzenlenen] { duzenlenen.set(std::nullopt); },
            .altAksiyon = div(
                style("display:flex;gap:8px;justify-content:flex-end;flex-wrap:wrap"),
                d.yeni ? bos()
                       : bilesen(kit::Buton,
                                 kit::ButonProps{.etiket = "Kaldır",
                                                 .onPress = [silId, duzenlenen]() -> Soz<> {
                                                   const bool evet = co_await onayla(
                                                       "Satır kaldırılsın mı?",
                                                       "Satır fişten çıkar. Geri almak için yeniden eklemen gerekir.",
                                                       "Kaldır");
                                                   if (!evet) co_return;
                                                   try {
                                                     co_await m::silFisSablonSatir(silId);
                                                     duzenlenen.set(std::nullopt);
                                                   } catch (...) {
                                                     uyar("Kaydedilemedi",
                                                          data::hub::kullaniciHatasi(std::current_exception()));
                                                   }
                                                 },
                                                 .tur = kit::ButonTur::tehlike}),
                bilesen(kit::Buton, kit::ButonProps{.etiket = "Vazgeç",
                                                    .onPress = [duzenlenen] { duzenlenen.set(std::nullopt); },
                                                    .tur = kit::ButonTur::ikincil}),
                bilesen(kit::Buton, kit::ButonProps{.etiket = d.yeni ? "Ekle" : "Kaydet", .onPress = kaydet,
                                                    .busy = *kaydediyor})),
            .cocuk = parca(
                bilesen(kit::Alan,
                        kit::AlanProps{.etiket = "Metin", .ipucu = "Bilgi girilmemişse o satır basılmaz.",
                                       .cocuk = bilesen(kit::Input,
                                                        kit::InputProps{.deger = d.satir.metin,
                                                                        .onDegisim = [guncelle](const std::string& v) {
                                                                          guncelle([v](FisSablonSatiri& s) { s.metin = v; });
                                                                        },
                                                                        .placeholder = "ör. Bizi tercih ettiğiniz için teşekkürler",
                                                                        .erisimEtiketi = "Metin"})}),
                div(style("font-weight:600;margin-top:10px"), "Bilgi ekle"),
                div(style("display:flex;flex-wrap:wrap;gap:6px;margin-top:6px"), parca(std::move(bilgi))),
                div(style("font-weight:600;margin-top:12px"), "Hizalama"),
                div(style("display:flex;flex-wrap:wrap;gap:6px;margin-top:6px"), parca(std::move(hizalar))),
                parca(std::move(bayraklar)))});
  }

  return main_(
      cls("fis-sablonu"), attr("data-ekran", "fis-sablonu"),
      style("padding:16px;max-width:1100px;margin:0 auto;box-sizing:border-box;color:" + std::string(r.metin)),
      bilesen(kkit::KListeSayfa,
              kkit::KListeSayfaProps{
                  .baslik = "Fiş Şablonu",
                  .altBaslik = "Ön hesap ve satış fişinin üstünde ve altında basılan satırlar. Mali fiş ÖKC "
                               "cihazından çıkar, bu şablondan etkilenmez.",
                  .eylemEtiketi = "İşletme bilgileri",
                  .onEylem = [&nav] { nav.push("/ayarlar/isletme"); },
                  .eylemler = bilesen(kkit::KSekmeler,
                                      kkit::KSekmelerProps{.sekmeler = {{"on_hesap", "Ön hesap"}, {"normal", "Satış fişi"}},
                                                           .secili = *kip,
                                                           .onSec = [kip](const std::string& s) { kip.set(s); }}),
                  .cocuk = div(
                      style("display:flex;flex-wrap:wrap;gap:16px;padding:16px"),
                      div(style("flex:1 1 320px;min-width:0"),
                          h2(style("font-size:16px;margin:0 0 4px"), "Başlık satırları"),
                          liste("baslik", baslik, "Başlık satırı yok — fişin üstünde yalnız işletme adı yazar."),
                          h2(style("font-size:16px;margin:16px 0 4px"), "Dipnot satırları"),
                          liste("dipnot", dipnot, "Dipnot satırı yok.")),
                      div(style("flex:0 1 340px;min-width:0"), h2(style("font-size:16px;margin:0 0 4px"), "Önizleme"),
                          el("pre", cls("fis-onizleme"),
                             style("font-family:'Courier New',monospace;font-size:12px;background:#fff;color:#000;"
                                   "padding:12px;border-radius:8px;border:1px solid " + std::string(r.kenar) +
                                   ";white-space:pre;overflow-x:auto;margin:0"),
                             m::onHesapMetin(g)),
                          div(style(soluk + ";margin-top:6px"),
                              "Kalemler, toplam ve KDV dökümü sistemindir, şablonla değişmez. Çift genişlik ve çift "
                              "yükseklik yalnız yazıcıda görünür.")))}),
      std::move(sayfa));
}

}  // namespace
}  // namespace tabvela::screens::mutfak

TABVELA_EKRAN("ayarlar/fis-sablonu", tabvela::screens::mutfak::FisSablonuEkrani);
