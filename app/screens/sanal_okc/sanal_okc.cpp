// "/sanal-okc": the cashier's screen of the virtual register. It lists the
// baskets the backend sent to the register, locks and pays one, cancels an
// issued receipt, takes the Z report, and can make the register's completion
// notice repeat, get lost or arrive late. Everything goes through the `okc`
// server function; the bill's payments and close come back by sync.
#include <map>

#include "app/base/para.h"
#include "app/data/hub/hata.h"
#include "app/data/hub/sorgu.h"
#include "app/data/odeme/sanal_okc.h"
#include "app/data/kanca/isletme.h"
#include "app/data/odeme/mali_kancalari.h"
#include "app/screens/odeme/parcalar.h"
#include "app/screens/sanal_okc/kurallar.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kit/stil.h"
#include "app/ui/onay.h"
#include "app/ui/ortam.h"
#include "app/ui/tema/tema.h"

namespace tabvela::screens::sanal_okc {
namespace {

using namespace ui;
using base::formatKurus;
using json = nlohmann::json;
using kit::Stil;


// One action at a time: the buttons are off meanwhile, the baskets reload after it.
Soz<> eylem(Durum<bool> mesgul, std::string ad, ui::Islev<Soz<>()> is) {
  if (mesgul.get()) co_return;
  mesgul.set(true);
  std::exception_ptr hata;
  try {
    co_await is();
  } catch (...) {
    hata = std::current_exception();
  }
  mesgul.set(false);
  data::hub::veriDegisti();
  if (hata) uyar(ad + " yapılamadı", data::hub::kullaniciHatasi(hata));
}

Soz<> odemeyiAl(std::string isletme, std::string sepet, json odemeler, std::string davranis, Durum<std::string> secili) {
  const json cevap = co_await data::odeme::sanalOde(isletme, sepet, odemeler, bildirimHatasi(davranis));
  secili.set("");
  if (cevap.value("webhook", "") == "kayip")
    uyar("Fiş kesildi, webhook gönderilmedi",
         "Fiş no " + (cevap.contains("fis_no") ? cevap["fis_no"].dump() : std::string("—")) +
             ". Süpürücü sepeti sorgulayıp tabvelayı 1 dakika içinde kapatmalı.");
}

std::string metin(const json& j, const char* ad, const char* yoksa = "") {
  const auto it = j.find(ad);
  return it != j.end() && it->is_string() && !it->get<std::string>().empty() ? it->get<std::string>() : yoksa;
}
int64_t sayi(const json& j, const char* ad) {
  const auto it = j.find(ad);
  return it != j.end() && it->is_number() ? base::yuvarla(it->get<double>()) : 0;
}
// A register document of a basket (its body, a receipt's answer); none reads as an empty object.
json belge(const std::string& metin) {
  json j = json::parse(metin, nullptr, false);
  return j.is_object() ? j : json::object();
}

Node SanalOkcEkrani(Ctx& c) {
  const auto& r = tema::useRenkler(c);
  const std::string isletme = data::useIsletmeId(c);
  const std::string kip = data::odeme::useOkcKipi(c);
  const bool genis = useOrtam(c).genislik >= 900;
  auto secili = c.useState<std::string>("");
  auto tutarlar = c.useState<std::map<int64_t, std::string>>(std::map<int64_t, std::string>{});
  auto davranis = c.useState<std::string>("normal");
  auto mesgul = c.useState(false);
  const bool acik = kip == "sanal" && !isletme.empty();
  const auto q = data::odeme::useSanalSepetler(c, isletme, acik);
  const Stil soluk = Stil().ek("margin", 0).ek("color", r.metinSoluk);
  auto sayfa = [&](Node icerik) { return odeme::KapaliSayfa(r, "sanal-okc", "Sanal ÖKC", std::move(icerik)); };

  if (!acik)
    return sayfa(bilesen(kit::BosDurum,
                         kit::BosDurumProps{.baslik = "Sanal ÖKC kapalı",
                                            .alt = "Bu işletme sanal ÖKC kipinde değil. Sanal kip yalnız geliştirme ve demo"
                                                   " içindir; yönetim panelinde ÖKC ayarlarından açılır."}));
  if (!q.yuklendi && !q.error) return sayfa(bilesen(kit::Yukleniyor));

  Node afis = div(attr("data-sanal-afis", "1"),
                  style(Stil().ek("display", "flex").ek("gap", 8).ek("align-items", "center").ek("flex-wrap", "wrap")
                            .ek("padding", "10px 12px").ek("border-radius", 10).ek("background", r.kirmiziZemin)
                            .ek("color", r.kirmiziYazi)),
                  bilesen(kit::Rozet, kit::RozetProps{.metin = "SANAL ÖKC", .ton = kit::RozetTon::kirmizi}),
                  span("Test cihazıdır, mali değeri yoktur. Kesilen fişler GİB'e gitmez."));
  Node hataSatiri = q.error ? p(attr("data-yukleme-hatasi", "1"), style(Stil().ek("margin", 0).ek("color", r.kirmiziYazi)),
                                data::hub::kullaniciHatasi(q.error))
                            : bos();

  const bool m = mesgul.get();

  // Left: waiting baskets, issued receipts, the Z report.
  Node sol = parca(h3(style(Stil().ek("margin", 0)), "Bekleyen sepetler"),
                   p(style(soluk), "Terminal " + (q.terminalId.empty() ? std::string("—") : q.terminalId) +
                                       " · Z " + std::to_string(q.zNo) + " · son fiş " + std::to_string(q.fisNo)));
  const data::odeme::SanalSepet* seciliSepet = nullptr;
  int bekleyen = 0, kesilen = 0;
  Node fisler = div(style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 6)));
  for (const auto& s : q.sepetler) {
    const std::string& id = s.id;
    const json govde = belge(s.govde);
    const std::string baslik = metin(govde, "title", "Tabvela");
    if (s.durum == 0) {
      ++bekleyen;
      if (id == secili.get()) seciliSepet = &s;
      std::string alt = metin(govde, "filter");
      const std::string adet = std::to_string(govde.value("items", json::array()).size()) + " kalem";
      alt = alt.empty() ? adet : alt + " · " + adet;
      if (s.kilitli) alt += " · kilitli";
      sol.cocukEkle(button(
          type("button"), attr("data-sepet", id), bayrak("disabled", m),
          onClick([secili, tutarlar, id, toplam = s.toplam, govde] {
            secili.set(id);
            std::map<int64_t, std::string> t;
            for (const auto& [tip, tutar] : ilkTutarlar(toplam, govde)) t[tip] = base::kurusToInput(tutar);
            tutarlar.set(t);
          }),
          style(Stil().ek("all", "unset").ek("box-sizing", "border-box").ek("width", "100%").ek("cursor", "pointer")
                    .ek("display", "flex").ek("justify-content", "space-between").ek("gap", 8).ek("padding", "10px 12px")
                    .ek("border-radius", 10).ek("color", r.metin)
                    .ek("border", kit::kenarlik(id == secili.get() ? r.aksan : r.kenar))),
          div(style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("min-width", 0)),
              strong(style(Stil().ek("overflow-wrap", "anywhere")), baslik), small(style(soluk), alt)),
          strong(style(Stil().ek("white-space", "nowrap")), formatKurus(s.toplam))));
    } else if (kesilen < 12) {
      ++kesilen;
      const bool iptal = s.durum == 99;
      const json sonuc = belge(s.sonuc);
      const json d = sonuc.value("data", json::object());
      const std::string no = d.contains("receiptNo") ? d["receiptNo"].dump() : "—";
      Node satir = div(attr("data-fis", id), style(Stil().ek("display", "flex").ek("justify-content", "space-between")
                                                         .ek("gap", 8).ek("align-items", "center").ek("flex-wrap", "wrap")),
                       div(style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("min-width", 0)),
                           span(style(Stil().ek("text-decoration", iptal ? "line-through" : "none")
                                          .ek("overflow-wrap", "anywhere")),
                                "Fiş " + no + " · " + baslik),
                           small(style(soluk), iptal ? std::string("İptal edildi") : fisOdemeleri(sonuc))));
      if (!iptal)
        satir.cocukEkle(bilesen(
            kit::Buton,
            kit::ButonProps{.etiket = "Fiş iptal", .onPress = [isletme, id, no, mesgul]() -> Soz<> {
                              const bool evet = co_await onayla(
                                  "Fiş iptal", "Fiş " + no + " cihazda iptal edilsin mi? Uygulamaya \"fiş iptal edildi\" bildirimi gider.",
                                  "İptal et", OnaySecenekleri{.tehlike = true});
                              if (evet) co_await eylem(mesgul, "Fiş iptali", [isletme, id] { return data::odeme::sanalFisIptal(isletme, id); });
                            },
                            .tur = kit::ButonTur::tehlike, .disabled = m}));
      fisler.cocukEkle(std::move(satir));
    }
  }
  if (bekleyen == 0) sol.cocukEkle(p(style(soluk), "ÖKC'de bekleyen sepet yok. POS'ta bir tabvelaya ürün ekleyin."));
  sol.cocukEkle(h3(style(Stil().ek("margin", "12px 0 0")), "Kesilen fişler"));
  sol.cocukEkle(std::move(fisler));
  sol.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "Z raporu al",
                                                     .onPress = [isletme, mesgul]() -> Soz<> {
                                                       const bool evet = co_await onayla(
                                                           "Z raporu al", "Gün sonu Z raporu alınsın mı? Fiş sayacı sıfırlanır.", "Z al");
                                                       if (evet) co_await eylem(mesgul, "Z raporu", [isletme] { return data::odeme::sanalZAl(isletme); });
                                                     },
                                                     .tur = kit::ButonTur::ikincil, .tamGenislik = true, .disabled = m}));

  // Right: the chosen basket and its payment.
  Node sag = parca();
  if (!seciliSepet) {
    sag.cocukEkle(p(style(soluk), "Ödeme almak için soldan bir sepet seçin."));
  } else {
    const data::odeme::SanalSepet& s = *seciliSepet;
    const std::string id = s.id;
    const json govde = belge(s.govde);
    const int64_t toplam = s.toplam;
    const bool kilitli = s.kilitli;
    sag.cocukEkle(h3(style(Stil().ek("margin", 0).ek("overflow-wrap", "anywhere")), metin(govde, "title", "Tabvela")));
    if (!metin(govde, "filter").empty()) sag.cocukEkle(p(style(soluk), metin(govde, "filter")));
    for (const auto& k : govde.value("items", json::array())) {
      if (!k.is_object()) continue;
      sag.cocukEkle(odeme::Satir(r, odeme::adetMetni(static_cast<double>(sayi(k, "quantity")) / 1000.0) + " × " + metin(k, "name"),
                                 formatKurus(satirTutari(k))));
      sag.cocukEkle(small(style(soluk), "K" + std::to_string(sayi(k, "sectionNo")) + " · %" +
                                            odeme::adetMetni(static_cast<double>(sayi(k, "taxPercent")) / 100.0)));
      if (k.contains("adjust") && k["adjust"].is_object())
        sag.cocukEkle(odeme::Satir(r, metin(k["adjust"], "description", "İndirim"),
                                   "−" + formatKurus(sayi(k["adjust"], "totalValue"))));
    }
    if (govde.contains("adjust") && govde["adjust"].is_object()) {
      const json& a = govde["adjust"];
      sag.cocukEkle(odeme::Satir(r, metin(a, "description", "İndirim"),
                                 std::string(sayi(a, "discountOrSurcharge") == 1 ? "+" : "−") + formatKurus(sayi(a, "value"))));
    }
    sag.cocukEkle(odeme::Satir(r, "Toplam", formatKurus(toplam), true));
    sag.cocukEkle(h3(style(Stil().ek("margin", "12px 0 0")), "Ödeme"));
    int64_t girilen = 0;
    for (const auto& [tip, _] : tutarlar.get()) girilen += base::parseTLtoKurus(tutarlar.get().at(tip));
    const int64_t kalan = toplam - girilen;
    for (const auto& t : odemeTipleri()) {
      const int64_t kod = t.kod;
      const auto it = tutarlar.get().find(kod);
      const std::string deger = it == tutarlar.get().end() ? "" : it->second;
      sag.cocukEkle(div(
          attr("data-odeme-tipi", std::to_string(kod)),
          style(Stil().ek("display", "flex").ek("gap", 8).ek("align-items", "flex-end")),
          div(style(Stil().ek("flex", "1").ek("min-width", 0)),
              bilesen(kit::Alan, kit::AlanProps{.etiket = t.ad,
                                                .cocuk = bilesen(kit::TutarInput, kit::TutarInputProps{
                                                                                      .deger = deger,
                                                                                      .onDegisim = [tutarlar, kod](const std::string& v) {
                                                                                        tutarlar.guncelle([&](auto m2) {
                                                                                          m2[kod] = v;
                                                                                          return m2;
                                                                                        });
                                                                                      }})})),
          bilesen(kit::Buton, kit::ButonProps{.etiket = "Kalan",
                                              .onPress = [tutarlar, kod, kalan, deger] {
                                                const int64_t yeni = std::max<int64_t>(0, base::parseTLtoKurus(deger) + kalan);
                                                tutarlar.guncelle([&](auto m2) {
                                                  m2[kod] = base::kurusToInput(yeni);
                                                  return m2;
                                                });
                                              },
                                              .tur = kit::ButonTur::sessiz})));
    }
    sag.cocukEkle(p(attr("data-kalan", "1"),
                    style(Stil().ek("margin", 0).ek("font-weight", 600).ek("color", kalan == 0 ? r.yesilMetin : r.sariYazi)),
                    kalanMetni(kalan)));
    sag.cocukEkle(small(style(soluk), "Test: webhook davranışı"));
    sag.cocukEkle(bilesen(kit::Segment, kit::SegmentProps{.secenekler = {{"normal", "Normal"},
                                                                         {"tekrar", "Webhook 5 kez"},
                                                                         {"kayip", "Webhook kaybolsun"},
                                                                         {"gecikme", "10 sn gecikme"}},
                                                          .secili = davranis.get(),
                                                          .onSec = [davranis](const std::string& v) { davranis.set(v); }}));
    sag.cocukEkle(bilesen(
        kit::Buton,
        kilitli ? kit::ButonProps{.etiket = "Vazgeç (kilidi aç)",
                                  .onPress = [isletme, id, mesgul]() -> Soz<> {
                                    co_await eylem(mesgul, "Vazgeçme", [isletme, id] { return data::odeme::sanalVazgec(isletme, id); });
                                  },
                                  .tur = kit::ButonTur::ikincil, .tamGenislik = true, .disabled = m}
                : kit::ButonProps{.etiket = "Ödemeye başla (kilitle)",
                                  .onPress = [isletme, id, mesgul]() -> Soz<> {
                                    co_await eylem(mesgul, "Kilitleme", [isletme, id] { return data::odeme::sanalKilitle(isletme, id); });
                                  },
                                  .tur = kit::ButonTur::ikincil, .tamGenislik = true, .disabled = m}));
    json odemeler = json::array();
    for (const auto& [tip, v] : tutarlar.get())
      if (const int64_t t = base::parseTLtoKurus(v); t > 0) odemeler.push_back({{"tip", tip}, {"tutar", t}});
    sag.cocukEkle(bilesen(kit::Buton,
                          kit::ButonProps{.etiket = "Ödemeyi al · fiş kes",
                                          .onPress = [isletme, id, odemeler, d = davranis.get(), secili, mesgul]() -> Soz<> {
                                            co_await eylem(mesgul, "Ödeme", [isletme, id, odemeler, d, secili] {
                                              return odemeyiAl(isletme, id, odemeler, d, secili);
                                            });
                                          },
                                          .tur = kit::ButonTur::yesil, .buyuk = true, .tamGenislik = true,
                                          .disabled = m || kalan != 0 || odemeler.empty()}));
  }

  const Stil panel = Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 8).ek("min-width", 0);
  Node govde = div(style(Stil().ek("display", "flex").ek("flex-direction", genis ? "row" : "column").ek("gap", 12)
                             .ek("align-items", "flex-start")),
                   div(attr("data-panel", "sepetler"), style(Stil(panel).ek("flex", "1").ek("width", genis ? "auto" : "100%")),
                       odeme::Kutu(r, std::move(sol))),
                   div(attr("data-panel", "odeme"), style(Stil(panel).ek("flex", "1").ek("width", genis ? "auto" : "100%")),
                       odeme::Kutu(r, std::move(sag))));
  return sayfa(parca(std::move(afis), std::move(hataSatiri), std::move(govde)));
}

}  // namespace
}  // namespace tabvela::screens::sanal_okc

TABVELA_EKRAN("sanal-okc", tabvela::screens::sanal_okc::SanalOkcEkrani);
