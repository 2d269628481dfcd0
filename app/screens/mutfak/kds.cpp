// "/kds": the kitchen display. One ticket per open bill with the sent, not
// yet delivered lines of the station chosen on this device; a tap moves the
// lines a step, on the backend, so every kitchen screen sees the same state.
#include "app/base/metin.h"
#include "app/data/hub/hata.h"
#include "app/data/mutfak/kds.h"
#include "app/data/mutfak/merkez_yonlendirme.h"
#include "app/data/okuma/uretim_merkezi_kancasi.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kit/stil.h"
#include "app/ui/onay.h"
#include "app/ui/tema/tema.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::mutfak {
namespace {

using namespace ui;
namespace m = data::mutfak;

std::string adetMetni(double a) {
  const auto tam = static_cast<int64_t>(a);
  if (static_cast<double>(tam) == a) return std::to_string(tam);
  std::string s = std::to_string(a);
  while (!s.empty() && s.back() == '0') s.pop_back();
  for (auto& ch : s)
    if (ch == '.') ch = ',';
  return s;
}

const char* adimIsareti(const std::string& durum) {
  if (durum == "yeni") return "▶";
  if (durum == "hazirlaniyor") return "🔔";
  return "✓";
}

kit::RozetTon biletTonu(const m::KdsBileti& b) {
  if (b.beklemede) return kit::RozetTon::sari;
  if (b.durum == "hazir") return kit::RozetTon::yesil;
  if (b.durum == "hazirlaniyor") return kit::RozetTon::mavi;
  return kit::RozetTon::notr;
}

struct BiletProps {
  m::KdsBileti bilet;
};

Node Bilet(Ctx& c, const BiletProps& p) {
  const auto& r = tema::useRenkler(c);
  const auto& b = p.bilet;
  const std::string kenar = b.durum == "hazir" ? std::string(r.yesil) : b.durum == "hazirlaniyor" ? std::string(r.mavi)
                                                                                                 : std::string(r.kenar);
  std::vector<Node> satirlar;
  for (const auto& s : b.satirlar) {
    const auto ids = s.idler;
    const auto durum = s.durum;
    satirlar.push_back(
        div(cls("kds-satir"), attr("data-kds-satir", s.ad), attr("data-durum", s.durum),
            style(kit::Stil()
                      .ek("display", "flex")
                      .ek("align-items", "center")
                      .ek("gap", "8px")
                      .ek("padding", "8px 0")
                      .ek("border-top", "1px solid " + std::string(r.kenar))
                      .str()),
            strong(style("min-width:28px;font-size:18px"), adetMetni(s.miktar)),
            div(style("flex:1;min-width:0"), div(style("font-size:16px;font-weight:600;overflow-wrap:anywhere"), s.ad),
                s.not_ ? div(style("font-size:13px;color:" + std::string(r.metinSoluk)), "📝 " + *s.not_) : bos()),
            bilesen(kit::Buton, kit::ButonProps{.etiket = adimIsareti(s.durum),
                                                .onPress = [ids, durum]() -> Soz<> {
                                                  try {
                                                    co_await m::advanceItem(ids, durum);
                                                  } catch (...) {
                                                    uyar("İşlem başarısız",
                                                         data::hub::kullaniciHatasi(std::current_exception()));
                                                  }
                                                },
                                                .tur = s.durum == "yeni" ? kit::ButonTur::ikincil : kit::ButonTur::yesil,
                                                .kucuk = false}))
            .anahtar(s.idler.front()));
  }
  return div(cls("kds-bilet"), attr("data-kds-bilet", b.ad),
             style(kit::Stil()
                       .ek("flex", "0 0 268px")
                       .ek("width", "268px")
                       .ek("background", r.yuzey)
                       .ek("color", r.metin)
                       .ek("border", "2px solid " + kenar)
                       .ek("border-radius", "12px")
                       .ek("padding", "12px")
                       .ek("box-sizing", "border-box")
                       .str()),
             div(style("display:flex;justify-content:space-between;align-items:baseline;gap:8px"),
                 div(small(style("color:" + std::string(r.metinSoluk)), b.etiket),
                     div(style("font-size:20px;font-weight:700"), b.ad)),
                 bilesen(kit::Rozet, kit::RozetProps{.metin = b.maxDk >= 10 ? std::to_string(b.maxDk) + " dk" : "",
                                                     .ton = biletTonu(b)})),
             div(style("font-size:13px;color:" + std::string(r.metinSoluk) + ";margin:4px 0 6px"),
                 "Kişi " + (b.kisiSayisi > 0 ? std::to_string(b.kisiSayisi) : std::string("—"))),
             b.beklemede ? div(style("font-weight:700;color:" + std::string(r.turuncuDolgu)), "BEKLEMEDE") : bos(),
             parca(std::move(satirlar)));
}

Node KdsEkrani(Ctx& c) {
  const auto& r = tema::useRenkler(c);
  auto& nav = useYonlendirici(c);
  const auto merkezler = data::useUretimMerkezleri(c);
  const auto istasyon = m::useKdsIstasyon(c);
  const auto kalemlerSonucu = m::useKdsItems(c);
  const auto ayarlarAcik = c.useState(false);

  std::vector<m::KdsKalemi> kalemler;
  for (const auto& s : kalemlerSonucu.data) kalemler.push_back(m::kdsKalemiCevir(s));
  const auto* secili = m::merkeziCoz(istasyon.istasyon, merkezler.merkezler, merkezler.kurallar);
  const auto biletler = m::kdsBiletleri(kalemler, secili, merkezler, base::simdi());
  size_t aktif = 0;
  for (const auto& b : biletler)
    for (const auto& s : b.satirlar) aktif += s.idler.size();

  Node ayarlar = bos();
  if (*ayarlarAcik) {
    std::vector<Node> secenekler;
    const auto secenek = [&](const std::string& id, const std::string& ad) {
      const bool bu = secili ? secili->id == id : id == m::TUM_MERKEZLER;
      const auto ayarla = istasyon.ayarla;
      secenekler.push_back(bilesen(kit::Cip, kit::CipProps{.etiket = (bu ? "✓ " : "") + ad, .aktif = bu,
                                                           .onPress = [ayarla, id] { ayarla(id); }}));
    };
    secenek(m::TUM_MERKEZLER, m::TUM_MERKEZLER_AD);
    for (const auto& mk : merkezler.merkezler) secenek(mk.id, mk.ad);
    ayarlar = div(cls("kds-ayarlar"),
                  style(kit::Stil()
                            .ek("background", r.yuzey)
                            .ek("border", "1px solid " + std::string(r.kenar))
                            .ek("border-radius", "12px")
                            .ek("padding", "12px")
                            .ek("margin-bottom", "12px")
                            .str()),
                  div(style("font-weight:700"), "KDS ayarları"),
                  div(style("font-size:13px;color:" + std::string(r.metinSoluk) + ";margin-bottom:8px"),
                      "Bu cihaza özeldir"),
                  div(style("font-size:14px;margin-bottom:6px"), "İstasyon — bu tahta hangi üretim merkezini gösterecek"),
                  div(style("display:flex;flex-wrap:wrap;gap:8px;margin-bottom:12px"), parca(std::move(secenekler))),
                  bilesen(kit::Buton, kit::ButonProps{.etiket = "Üretim ekranından çık",
                                                      .onPress = [&nav] { nav.replace("/masalar"); },
                                                      .tur = kit::ButonTur::ikincil}),
                  div(style("font-size:13px;color:" + std::string(r.metinSoluk) + ";margin-top:4px"),
                      "Satış ekranlarına döner"));
  }

  Node govde;
  if (kalemlerSonucu.isLoading && kalemlerSonucu.data.empty()) {
    govde = bilesen(kit::Yukleniyor);
  } else if (biletler.empty()) {
    govde = bilesen(kit::BosDurum, kit::BosDurumProps{.baslik = "Tüm siparişler hazır",
                                                      .alt = "Yeni sipariş düştüğünde burada görünür."});
  } else {
    std::vector<Node> kartlar;
    for (const auto& b : biletler) kartlar.push_back(bilesen(Bilet, BiletProps{b}).anahtar(b.tabId));
    govde = div(cls("kds-biletler"),
                style("display:flex;gap:12px;overflow-x:auto;align-items:flex-start;padding-bottom:8px"),
                parca(std::move(kartlar)));
  }

  return main_(cls("kds-ekrani"), attr("data-ekran", "kds"),
               style(kit::Stil()
                         .ek("padding", "12px")
                         .ek("min-height", "100%")
                         .ek("box-sizing", "border-box")
                         .ek("background", r.zemin)
                         .ek("color", r.metin)
                         .str()),
               div(style("display:flex;align-items:center;gap:10px;margin-bottom:12px;flex-wrap:wrap"),
                   h1(style("font-size:20px;margin:0"), secili ? secili->ad : std::string(m::TUM_MERKEZLER_AD)),
                   bilesen(kit::Rozet, kit::RozetProps{.metin = std::to_string(aktif), .ton = kit::RozetTon::aksan}),
                   div(style("flex:1")),
                   bilesen(kit::Buton, kit::ButonProps{.etiket = "⚙",
                                                       .onPress = [ayarlarAcik] { ayarlarAcik.set(!*ayarlarAcik); },
                                                       .tur = kit::ButonTur::ikincil})),
               std::move(ayarlar), std::move(govde));
}

}  // namespace
}  // namespace tabvela::screens::mutfak

TABVELA_EKRAN("kds", tabvela::screens::mutfak::KdsEkrani);
