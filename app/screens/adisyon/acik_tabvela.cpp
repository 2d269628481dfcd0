#include "app/screens/adisyon/acik_tabvela.h"

#include <cmath>

#include "app/base/hata_kuyusu.h"
#include "app/base/para.h"
#include "app/data/donem/donem.h"
#include "app/data/islemler/adisyon.h"
#include "app/data/islemler/kalem.h"
#include "app/data/kanal.h"
#include "app/data/okuma/katalog_kancasi.h"
#include "app/data/senkron/red_kutusu.h"
#include "app/data/veri/veri.h"
#include "app/screens/adisyon/baslik.h"
#include "app/screens/adisyon/cagri_noktalari.h"
#include "app/screens/adisyon/ekleme_hatti.h"
#include "app/screens/adisyon/otomatik_donem.h"
#include "app/screens/adisyon/satirlar.h"
#include "app/screens/adisyon/satis_siniri.h"
#include "app/screens/adisyon/secenek_sayfasi.h"
#include "app/screens/adisyon/siparis_sonrasi.h"
#include "app/screens/adisyon/toplamlar.h"
#include "app/screens/adisyon/tus_takimi.h"
#include "app/screens/adisyon/urun_gruplari.h"
#include "app/screens/adisyon/urun_paneli.h"
#include "app/screens/adisyon/yerlesim.h"
#include "app/screens/baslangic/oturum.h"
#include "app/screens/cerceve/app_shell.h"
#include "app/screens/senkron/red_uyarisi.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/stil.h"
#include "app/ui/onay.h"
#include "app/ui/ortam.h"
#include "app/ui/tema/tema.h"
#include "app/ui/yonlendirici.h"
#include "app/ui/zaman_kancalari.h"

namespace tabvela::screens::adisyon {
namespace {

using namespace ui;
using kit::Stil;

constexpr double BILDIRI_MS = 2600;

std::string tl(int64_t k) { return base::formatKurus(k); }
std::string tlKurussuz(int64_t k) { return base::formatKurus(k, {.kurussuz = true}); }

// The row's amount as the bill shows it: "İkram", else max(0, price × qty − line discount).
std::string satirTutari(const GorunumSatiri& s) {
  if (s.ikram) return "İkram";
  const auto brut = static_cast<int64_t>(std::llround(static_cast<double>(s.birimFiyat) * s.adet));
  return tl(std::max<int64_t>(0, brut - s.iskonto));
}

// The totals block: subtotal, complimentary, discount, total, VAT, paid, remaining.
Node toplamBlogu(const tema::Renkler& r, const Toplamlar& t, const std::optional<std::string>& iskontoTip,
                 int64_t iskontoDeger, const std::optional<std::string>& indirimAdi) {
  auto satir = [&](const std::string& ad, const std::string& deger, bool kalin = false) {
    return div(cls("adisyon-toplam-satir"),
               style(Stil()
                         .ek("display", "flex")
                         .ek("justify-content", "space-between")
                         .ek("gap", 8)
                         .ek("font-size", kalin ? 18 : 14)
                         .ek("font-weight", kalin ? "700" : "400")
                         .ek("color", kalin ? r.metin : r.metinAcik)),
               span(ad), span(deger));
  };
  Node n = div(cls("adisyon-toplamlar"), attr("data-bolum", "toplamlar"),
               style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 4).ek("padding", "8px 0")
                         .ek("border-top", kit::kenarlik(r.kenar))));
  if (t.iskonto > 0 || t.ikramSayisi > 0) n.cocukEkle(satir("Ara toplam", tl(t.brut + t.ikramToplam)));
  if (t.ikramSayisi > 0)
    n.cocukEkle(satir("İkram (" + std::to_string(t.ikramSayisi) + " kalem)", "−" + tl(t.ikramToplam)));
  if (t.iskonto > 0) {
    std::string ad = indirimAdi ? *indirimAdi : "İndirim ";
    if (!indirimAdi && iskontoTip == "yuzde") ad += "%" + std::to_string(iskontoDeger);
    n.cocukEkle(satir(ad, "−" + tl(t.iskonto)));
  }
  n.cocukEkle(satir("Toplam", tl(t.net), true));
  if (t.kdv.size() > 3) {
    int64_t toplam = 0;
    for (const auto& k : t.kdv) toplam += k.kdv;
    n.cocukEkle(satir("KDV (toplam)", tl(toplam)));
  } else {
    for (const auto& k : t.kdv) n.cocukEkle(satir("İçindeki KDV %" + std::to_string(k.oran), tl(k.kdv)));
  }
  if (t.odenen != 0) {
    n.cocukEkle(satir("Ödenen", tl(t.odenen)));
    n.cocukEkle(satir("Kalan", tl(t.kalan)));
  }
  return n;
}

Node satirListesi(const tema::Renkler& r, const std::vector<GorunumSatiri>& satirlar, bool kapili) {
  Node n = div(cls("adisyon-satirlar"), attr("data-bolum", "satirlar"),
               style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 2)));
  for (const auto& s : satirlar) {
    Node ad = div(style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("min-width", 0)),
                  span(style(Stil().ek("font-weight", "600").ek("overflow-wrap", "anywhere")),
                       miktarMetni(s.adet) + " × " + s.ad));
    auto alt = [&](const std::string& m) {
      return span(style(Stil().ek("font-size", 13).ek("color", r.metinSoluk)), m);
    };
    for (const auto& se : s.secenekler) ad.cocukEkle(alt("+ " + se.ad));
    for (const auto& b : s.bilesenler) ad.cocukEkle(alt("· " + b.ad));
    for (const auto& se : s.secimler) ad.cocukEkle(alt(se.grup.empty() ? se.secenek : se.grup + ": " + se.secenek));
    if (s.not_) ad.cocukEkle(alt(*s.not_));
    if (kapili && !s.gonderildi) ad.cocukEkle(alt("Kaydedilmedi"));
    n.cocukEkle(div(cls("adisyon-satir"), attr("data-satir", s.anahtar),
                    style(Stil()
                              .ek("display", "flex")
                              .ek("justify-content", "space-between")
                              .ek("gap", 8)
                              .ek("padding", "8px 0")
                              .ek("border-bottom", kit::kenarlik(r.kenar))),
                    std::move(ad), span(style(Stil().ek("white-space", "nowrap").ek("font-weight", "600")), satirTutari(s)))
                    .anahtar(s.anahtar));
  }
  return n;
}

Node tusTakimi(const tema::Renkler& r, bool kapali, const std::string& rakamlar, std::function<void()> acKapa,
               std::function<void(const std::string&)> tus) {
  Node n = div(cls("adisyon-tus-takimi"), attr("data-bolum", "tus-takimi"),
               style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 6)));
  n.cocukEkle(button(type("button"), cls("adisyon-tus-baslik"),
                     style(Stil().ek("background", r.yuzey2).ek("color", r.metin).ek("border", kit::kenarlik(r.kenar))
                               .ek("border-radius", tema::Yaricap.sm).ek("padding", "8px 12px").ek("font", "inherit")
                               .ek("text-align", "left").ek("min-height", 40)),
                     onClick([acKapa] { acKapa(); }), tusBasligi(kapali, rakamlar)));
  if (kapali) return n;
  Node tuslar = div(style(Stil().ek("display", "grid").ek("grid-template-columns", "repeat(3, 1fr)").ek("gap", 6)));
  for (const char* t : {"7", "8", "9", "4", "5", "6", "1", "2", "3", "C", "0", "00"}) {
    const std::string k = t;
    tuslar.cocukEkle(button(type("button"), cls("adisyon-tus"), attr("data-tus", k),
                            style(Stil().ek("background", r.yuzey).ek("color", r.metin)
                                      .ek("border", kit::kenarlik(r.kenar)).ek("border-radius", tema::Yaricap.sm)
                                      .ek("font", "inherit").ek("font-size", 18).ek("font-weight", "600")
                                      .ek("min-height", 44)),
                            onClick([tus, k] { tus(k); }), k)
                         .anahtar(k));
  }
  n.cocukEkle(std::move(tuslar));
  return n;
}

}  // namespace

Node AcikTabvela(Ctx& c, const AcikTabvelaProps& p) {
  const auto& r = tema::useRenkler(c);
  const bool solElli = tema::useSolElli(c);
  const auto& ortam = useOrtam(c);
  const int icerik = cerceve::useIcerikGenislik(c);
  const auto& auth = baslangic::useAuth(c);
  const auto& personel = baslangic::useAktifPersonel(c);
  const std::optional<std::string> userId = personel.personelUserId ? personel.personelUserId : auth.userId;

  const auto kalemler = data::hub::useTabItems(c, p.tabId);
  const auto odemeler = data::hub::usePayments(c, p.tabId);
  const auto urunler = data::hub::useProducts(c);
  const auto masalar = data::hub::useTables(c);
  const auto alanlar = data::hub::useAreaList(c);
  const auto indirimler = data::hub::useTanimliIndirimler(c);
  const auto servis = data::hub::useServisAkisi(c, p.tabId);
  const bool kds = data::hub::useKdsKullan(c);
  const auto cozum = data::hub::useSatisCozumleyici(c);
  const auto sinirlar = data::useSatisSinirlari(c);
  const auto donem = data::hub::useAcikDonem(c);
  const auto sonrasi = useSiparisSonrasiEylem(c);
  const auto grupBaglari = data::hub::useUrunModifierBaglari(c);
  const auto secenekGruplari = data::hub::useModifierGruplari(c);
  const auto secenekler = data::hub::useModifierSecenekleri(c);

  const std::string tusTuru = p.paketMeta ? "dogrudan" : "masa";
  const auto tusDurumu = useTusTakimiKapali(c, tusTuru);
  auto rakamlar = c.useState(std::string());
  auto bildiri = c.useState<std::optional<std::string>>(std::nullopt);
  auto menuPani = c.useState(false);  // phone: the menu pane instead of the bill
  auto arama = c.useState(std::string());
  auto aramaAcik = c.useState(false);
  auto sonEklenen = c.useState(std::string());
  auto siparisAcik = c.useState(false);
  auto gonderiliyor = c.useState(false);
  auto& olusturulan = c.useRef<std::string>();  // the bill id this instance created
  auto& donemKarari = c.useRef<OtomatikDonem>();
  auto secenekUrunu = c.useState<std::optional<std::string>>(std::nullopt);  // the open option sheet's product
  auto& secimYolu = c.useRef<std::function<void(const std::string&)>>();

  useTimeout(c, BILDIRI_MS, [bildiri] { bildiri.set(std::nullopt); }, *bildiri);

  const auto satirlar = gorunumSatirlari(kalemler.data);
  std::vector<int64_t> odenenler;
  for (const auto& o : odemeler.data) odenenler.push_back(o.sayi("tutar").value_or(0));
  const Toplamlar t = toplamlar(kalemler.data, p.iskontoTip, p.iskontoDeger, odenenler);
  const bool bosTabvela = kalemler.data.empty();

  // Title.
  BaslikGirdisi bg;
  bg.kanal = p.paketMeta ? std::optional<std::string>(p.paketMeta->tip) : std::nullopt;
  const std::string baslikMasa = p.paketMeta ? p.tabGrupMasaId.value_or(p.grupHedefMasaId.value_or("")) : p.tableId;
  for (const auto& m : masalar.data)
    if (m.metin("id") == baslikMasa) {
      bg.masa.ad = m.metin("ad");
      for (const auto& a : alanlar.data)
        if (a.metin("id") == m.metin("area_id")) bg.masa.alan = a.metin("ad");
    }
  bg.grupta = p.paketMeta && (p.tabGrupId || p.grupHedefMasaId);
  bg.cokAlan = alanlar.data.size() > 1;
  if (p.paketMeta) {
    bg.musteriAd = p.paketMeta->musteriAd;
    bg.siparisNo = p.paketMeta->siparisNo;
  }
  const std::string baslik = adisyonBasligi(bg);

  std::optional<std::string> indirimAdi;
  if (p.iskontoIndirimId)
    for (const auto& d : indirimler.data)
      if (d.metin("id") == p.iskontoIndirimId) indirimAdi = d.metin("ad");

  // The sales period opens by itself once the bill has lines, online only.
  const bool ilkIndirme = data::useIlkIndirmeBitti(c);
  const DonemDurumu dd{ortam.cevrimici, ilkIndirme, !donem.isLoading, !donem.data.empty(),
                       static_cast<int64_t>(kalemler.data.size())};
  {
    const std::string bid = p.businessId;
    auto* karar = &donemKarari.current;
    c.useEffect(
        [karar, dd, bid] {
          if (!karar->acilmali(dd)) return;
          data::donem::vardiyaAc(bid).sonra([karar](const Soz<data::donem::AcilanDonem>& s) {
            if (s.hataliMi()) karar->basarisiz();
          });
        },
        dd.cevrimici, dd.ilkIndirmeBitti, dd.donemYuklendi, dd.donemAcik, dd.kalemSayisi);
  }

  // The add pipeline: one add's steps with this render's values.
  const bool genis = adisyonYerlesimi(icerik).genis;
  auto calistir = [p, userId, kds, servis, cozum, sinirlar, urunSatirlari = urunler.data, rakamlar, sonEklenen, tusDurumu, genis,
                   olusturulanP = &olusturulan.current](const Ekleme& e) -> Soz<> {
    const data::Satir* u = nullptr;
    for (const auto& s : urunSatirlari)
      if (s.metin("id") == e.urunId) u = &s;
    if (!u && !e.urun) throw std::runtime_error("Ürün bulunamadı.");
    data::SatisUrunu urun;
    if (e.urun) urun = *e.urun;
    else {
      urun.id = e.urunId;
      urun.ad = u->metin("ad").value_or("");
      urun.fiyat = u->sayi("fiyat").value_or(0);
    }
    data::CozumUrun yedek{e.urunId, u ? u->metin("prep_station") : urun.prepStation,
                          u ? u->sayi("kdv_orani") : urun.kdvOrani, u ? u->metin("muhasebe_grup_id") : std::nullopt,
                          std::nullopt, false};
    const data::SatisCozumu cz = data::satisCozumleId(e.urunId, yedek, cozum);
    urun.kdvOrani = cz.kdvOrani;
    urun.prepStation = cz.prepStation;
    urun.merkezId = cz.merkezId;
    std::vector<data::CocukSatir> cocuklar = e.secenekler;
    for (auto& ck : cocuklar) {
      if (!ck.productId) {
        ck.kdvOrani = ck.kdvOrani.value_or(cz.kdvOrani);
        continue;
      }
      const data::SatisCozumu cc = data::satisCozumleId(*ck.productId, {*ck.productId, ck.prepStation, cz.kdvOrani,
                                                                        std::nullopt, std::nullopt, false},
                                                        cozum);
      ck.kdvOrani = cc.kdvOrani;
      if (cc.prepStation != "yok") {
        ck.prepStation = cc.prepStation;
        ck.merkezId = cc.merkezId;
      }
    }
    const int tusAdet = tusMiktari(*rakamlar);
    const int adet = e.adet ? *e.adet : tusAdet > 1 ? tusAdet : 1;
    // A limit-counted product never sells beyond what is left.
    if (u && u->sayi("combo_stok_sayac").value_or(0) == 1)
      if (auto it = sinirlar.find(e.urunId); it != sinirlar.end())
        if (auto uyari = satisSiniriUyarisi(urun.ad, it->second.kalan, adet)) {
          ui::uyar("Satış sınırı", *uyari);
          co_return;
        }
    if (p.tabvelaYok && *olusturulanP != p.tabId) {
      if (p.paketMeta)
        data::openPaketTab(p.businessId, userId, p.tabId,
                           {p.paketMeta->tip, p.paketMeta->siparisNo, p.paketMeta->musteriAd, p.paketMeta->musteriTel,
                            p.paketMeta->adres});
      else
        data::openTab(p.businessId, p.tableId, userId, p.tabId);
      *olusturulanP = p.tabId;
    }
    data::KalemBaglami kb;
    kb.gonderimKapisi = servis.gonderimKapisi;
    kb.tabTip = p.paketMeta ? p.paketMeta->tip : std::string("masa");
    kb.sira = servis.siraKullan ? e.sira.value_or(u ? u->sayi("servis_sira").value_or(0) : 0) : 0;
    if (p.tabGrupId) kb.grupId = p.tabGrupId;
    else if (p.grupHedefMasaId) kb.grupId = std::string("bekliyor");
    data::addItem(p.businessId, p.tabId, urun, userId, kds, e.talimatlar, e.koltuk, kb, cocuklar, adet);
    rakamlar.set("");
    if (!genis) {
      sonEklenen.set(std::to_string(adet) + " × " + urun.ad);
      if (!tusDurumu.kapali) tusDurumu.ayarla(true);
    }
    co_return;
  };
  auto hataGoster = [](const std::string& b, const std::string& m) { ui::uyar(b, m); };
  auto& hatRef = c.useRef<std::shared_ptr<EklemeHatti>>();
  if (!hatRef.current) hatRef.current = EklemeHatti::yap(calistir, hataGoster);
  else hatRef.current->ayarla(calistir, hataGoster);
  std::weak_ptr<EklemeHatti> hat = hatRef.current;
  const GrupKaynagi grupKaynagi{grupBaglari.data, secenekGruplari.data, secenekler.data, urunler.data};
  // A product with option groups opens the option sheet; any other is added.
  // The rows are copied: the handler outlives this render's results.
  secimYolu.current = [hat, secenekUrunu, baglar = grupBaglari.data, gruplar = secenekGruplari.data,
                       secenekSatirlari = secenekler.data, urunSatirlari = urunler.data](const std::string& id) {
    if (!urununGruplari(id, {baglar, gruplar, secenekSatirlari, urunSatirlari}).empty()) {
      secenekUrunu.set(id);
      return;
    }
    // Choice groups, combos and products named or priced at sale need their
    // own sheet; added as a plain line they would be charged and sent wrong.
    for (const auto& u : urunSatirlari) {
      if (u.metin("id") != id) continue;
      const auto tip = u.metin("tip").value_or("urun");
      if (tip == "grup" || tip == "combo" || u.sayi("ad_degistirilebilir").value_or(0) == 1 ||
          u.metin("fiyat_tipi") == std::optional<std::string>("acik")) {
        ui::uyar("Ürün eklenemedi", "Bu ürünün seçim ekranı bu sürümde yok; ürün hesaba eklenmedi.");
        return;
      }
    }
    if (auto h = hat.lock()) h->ekle(Ekleme{.urunId = id});
  };
  auto* yol = &secimYolu.current;
  auto urunSec = [yol](const std::string& id) {
    if (*yol) (*yol)(id);
  };
  Node sayfa = ui::bos();
  if (*secenekUrunu) {
    const std::string sid = **secenekUrunu;
    const data::Satir* su = nullptr;
    for (const auto& u : urunler.data)
      if (u.metin("id") == sid) su = &u;
    if (su)
      sayfa = bilesen(SecenekSayfasi,
                      {.urunAd = su->metin("ad").value_or(""),
                       .urunFiyat = su->sayi("fiyat").value_or(0),
                       .gruplar = urununGruplari(sid, grupKaynagi),
                       .genis = adisyonYerlesimi(icerik).genis,
                       .onEkle =
                           [hat, secenekUrunu, sid](const std::vector<std::vector<SecenekSatiri>>& birimler) {
                             secenekUrunu.set(std::nullopt);
                             // Each included unit on its own, one after the other.
                             for (const auto& b : birimler) {
                               Ekleme e{.urunId = sid, .adet = 1};
                               for (const auto& o : b)
                                 e.secenekler.push_back({o.urunId, o.ad, o.fiyat, std::nullopt, std::nullopt, std::nullopt});
                               if (auto h = hat.lock()) h->ekle(std::move(e));
                             }
                           },
                       .onKapat = [secenekUrunu] { secenekUrunu.set(std::nullopt); }});
  }

  const CagriBaglami cagri{p.businessId, p.tabId, p.tableId};
  auto tus = [rakamlar, cagri](const std::string& k) {
    if (k == "C") {
      if (!rakamlar->empty()) rakamlar.set("");
      else tabvelaTemizle(cagri);
      return;
    }
    rakamlar.set(tusRakam(*rakamlar, k));
  };
  auto tusAcKapa = [tusDurumu] { tusDurumu.ayarla(!tusDurumu.kapali); };

  std::map<std::string, double> adisyondaki;
  for (const auto& s : satirlar)
    if (s.urunId) adisyondaki[*s.urunId] += s.adet;

  // Unsent lines under a send gate, for "Kaydet".
  std::vector<std::string> gonderilmemis;
  if (servis.gonderimKapisi)
    for (const auto& k : kalemler.data)
      if (!k.satir.metin("gonderildi_at")) gonderilmemis.push_back(k.satir.metin("id").value_or(""));
  int64_t gonderilmemisAdet = 0;
  for (const auto& s : satirlar)
    if (!s.gonderildi) gonderilmemisAdet += static_cast<int64_t>(s.adet);

  auto* yon = &useYonlendirici(c);
  const std::string tabId = p.tabId;
  const std::string sonraRota = p.paketMeta ? (p.paketMeta->tip == "dogrudan" ? "" : "/siparisler") : "/masalar";
  const bool dogrudan = p.paketMeta && p.paketMeta->tip == "dogrudan";
  auto kaydet = [gonderilmemis, gonderiliyor, sonrasi, sonraRota, dogrudan] {
    if (*gonderiliyor || gonderilmemis.empty()) return;
    gonderiliyor.set(true);
    try {
      data::sendItems(gonderilmemis, true);
      if (!dogrudan) sonrasi(sonraRota);
    } catch (...) {
      ui::uyar("Kaydedilemedi", base::hataMetni(std::current_exception()));
    }
    gonderiliyor.set(false);
  };
  auto ode = [yon, tabId] { yon->push("/odeme/" + tabId); };

  // Header.
  Node ust = div(cls("adisyon-ust"), attr("data-bolum", "ust"),
                 style(Stil().ek("display", "flex").ek("align-items", "center").ek("gap", 8).ek("flex-wrap", "wrap")
                           .ek("padding", "8px 0")),
                 h2(style(Stil().ek("margin", 0).ek("font-size", 20).ek("flex", "1").ek("min-width", 0)
                              .ek("overflow-wrap", "anywhere")),
                    baslik),
                 bilesen(SyncBadge),
                 bilesen(kit::Buton, {.etiket = "Aksiyonlar", .onPress = [cagri] { aksiyonlarAc(cagri); },
                                      .tur = kit::ButonTur::ikincil, .kucuk = true, .disabled = bosTabvela}));

  // The customer block of take-away and delivery.
  Node musteri = ui::bos();
  if (p.paketMeta && data::teslimatEkseni(p.paketMeta->tip)) {
    Node m = div(cls("adisyon-musteri"), style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 2)
                                                   .ek("font-size", 14).ek("color", r.metinAcik)));
    const auto& pm = *p.paketMeta;
    if (pm.musteriAd.empty() && pm.musteriTel.empty() && pm.adres.empty()) {
      m.cocukEkle(span("+ Müşteri, telefon veya adres ekle"));
    } else {
      if (!pm.musteriAd.empty()) m.cocukEkle(span("Müşteri: " + pm.musteriAd));
      if (!pm.musteriTel.empty()) m.cocukEkle(span("Tel: " + pm.musteriTel));
      if (!pm.adres.empty()) m.cocukEkle(span("Adres: " + pm.adres));
      m.cocukEkle(span(style(Stil().ek("color", r.metinSoluk)), "Düzenlemek için dokun"));
    }
    if (p.tabvelaYok && olusturulan.current != p.tabId)
      m.cocukEkle(span(style(Stil().ek("color", r.sariYazi)),
                       "⚠ Bu sipariş henüz kaydedilmedi — ilk ürünü ekleyince oluşur. Şimdi çıkarsan "
                       "müşteri/telefon/adres kaybolur."));
    musteri = std::move(m);
  }

  // Bill body.
  Node govde = parca();
  if (satirlar.empty()) {
    govde.cocukEkle(div(cls("adisyon-bos"), attr("data-bolum", "bos"),
                        style(Stil().ek("padding", "24px 0").ek("text-align", "center").ek("color", r.metinSoluk)),
                        el("p", style(Stil().ek("margin", "0 0 4px")), "Henüz kalem yok."),
                        el("p", style(Stil().ek("margin", 0)),
                           genis ? (solElli ? "Soldaki ürünlere dokun." : "Sağdaki ürünlere dokun.")
                                 : "Ürün ekle’ye dokun.")));
  } else {
    govde.cocukEkle(satirListesi(r, satirlar, servis.gonderimKapisi));
  }
  Node altBar = div(cls("adisyon-alt"), attr("data-bolum", "alt"),
                    style(Stil().ek("display", "flex").ek("gap", 8).ek("padding", "8px 0")));
  if (servis.gonderimKapisi)
    altBar.cocukEkle(bilesen(kit::Buton, {.etiket = "Kaydet · " + std::to_string(gonderilmemisAdet) + " Kalem",
                                          .onPress = kaydet, .tur = kit::ButonTur::ikincil, .tamGenislik = true,
                                          .busy = *gonderiliyor, .disabled = gonderilmemis.empty()}));
  altBar.cocukEkle(bilesen(kit::Buton, {.etiket = t.kalan > 0 ? "Öde · " + tl(t.kalan) : std::string("Öde"),
                                        .onPress = ode, .tur = kit::ButonTur::birincil, .tamGenislik = true,
                                        .disabled = bosTabvela}));

  Node bildiriSatiri = *bildiri ? div(cls("adisyon-bildiri"), attr("role", "status"),
                                      style(Stil().ek("color", r.yesilMetin).ek("font-size", 14)), **bildiri)
                                : ui::bos();

  auto adisyonKolonu = [&](int genislik) {
    return div(cls("adisyon-kolon"), attr("data-bolum", "adisyon"),
               style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("min-width", 0)
                         .ekIf(genislik > 0, "width", genislik).ekIf(genislik > 0, "flex", "none")
                         .ek("background", r.yuzey).ek("border", kit::kenarlik(r.kenar))
                         .ek("border-radius", tema::Yaricap.md).ek("padding", "0 12px")),
               std::move(ust), std::move(musteri), std::move(govde), toplamBlogu(r, t, p.iskontoTip, p.iskontoDeger, indirimAdi),
               std::move(bildiriSatiri), std::move(altBar));
  };

  const AdisyonYerlesimi y = adisyonYerlesimi(icerik);
  Node tuslar = tusTakimi(r, tusDurumu.kapali, *rakamlar, tusAcKapa, tus);
  if (y.genis) {
    Node urunKolonu = div(style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 8)
                                    .ek("flex", "1").ek("min-width", 0)),
                          std::move(tuslar),
                          bilesen(UrunPaneli, {.izgaraGenisligi = y.izgaraGenisligi, .genis = true,
                                               .adisyondakiAdet = adisyondaki, .onSec = urunSec}));
    Node kok = div(cls("adisyon-ekrani"), attr("data-ekran", "adisyon"), attr("data-yerlesim", "genis"),
                   style(Stil().ek("display", "flex").ek("gap", 12).ek("align-items", "flex-start")
                             .ek("padding", 12).ek("color", r.metin)));
    if (solElli) {
      kok.cocukEkle(std::move(urunKolonu));
      kok.cocukEkle(adisyonKolonu(y.adisyonGenisligi));
    } else {
      kok.cocukEkle(adisyonKolonu(y.adisyonGenisligi));
      kok.cocukEkle(std::move(urunKolonu));
    }
    kok.cocukEkle(std::move(sayfa));
    return kok;
  }

  // Phone: one pane at a time.
  if (!*menuPani) {
    Node bar = div(cls("adisyon-pano-bar"), style(Stil().ek("display", "flex").ek("gap", 8).ek("padding", "8px 0")));
    if (!p.paketMeta)
      bar.cocukEkle(bilesen(kit::Buton, {.etiket = "Başka masaya taşı", .onPress = [cagri] { tasimaAc(cagri); },
                                         .tur = kit::ButonTur::ikincil, .tamGenislik = true, .disabled = bosTabvela}));
    bar.cocukEkle(bilesen(kit::Buton, {.etiket = "Ürün ekle", .onPress = [menuPani] { menuPani.set(true); },
                                       .tur = kit::ButonTur::birincil, .tamGenislik = true}));
    return div(cls("adisyon-ekrani"), attr("data-ekran", "adisyon"), attr("data-yerlesim", "dar"),
               style(Stil().ek("padding", 8).ek("color", r.metin)), std::move(bar), adisyonKolonu(0), std::move(sayfa));
  }
  auto menuyuKapat = [menuPani, arama, aramaAcik, rakamlar, sonEklenen] {
    menuPani.set(false);
    arama.set("");
    aramaAcik.set(false);
    rakamlar.set("");
    sonEklenen.set("");
  };
  Node menuBas = div(cls("adisyon-menu-bas"),
                     style(Stil().ek("display", "flex").ek("gap", 6).ek("flex-wrap", "wrap").ek("align-items", "center")
                               .ek("padding", "8px 0")),
                     bilesen(kit::Buton, {.etiket = "‹ Kategoriler", .onPress = [aramaAcik] { aramaAcik.set(false); },
                                          .tur = kit::ButonTur::sessiz, .kucuk = true}),
                     bilesen(kit::Buton, {.etiket = "Tuş takımı", .onPress = tusAcKapa, .tur = kit::ButonTur::ikincil,
                                          .kucuk = true}),
                     bilesen(kit::Buton, {.etiket = "Ara", .onPress = [aramaAcik] { aramaAcik.set(!*aramaAcik); },
                                          .tur = kit::ButonTur::ikincil, .kucuk = true}),
                     bilesen(kit::Buton, {.etiket = "Menüyü kapat · " + tlKurussuz(t.net), .onPress = menuyuKapat,
                                          .tur = kit::ButonTur::birincil, .kucuk = true}));
  if (!sonEklenen->empty())
    menuBas.cocukEkle(span(cls("adisyon-son-eklenen"), style(Stil().ek("width", "100%").ek("color", r.metinAcik)),
                           *sonEklenen));
  Node serit = ui::bos();
  if (tusDurumu.kapali) {
    Node s = div(cls("adisyon-siparis-seridi"),
                 style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 4).ek("padding", 8)
                           .ek("background", r.yuzey2).ek("border-radius", tema::Yaricap.sm)));
    if (satirlar.empty()) {
      s.cocukEkle(span("Sipariş boş"));
    } else {
      s.cocukEkle(div(style(Stil().ek("display", "flex").ek("justify-content", "space-between").ek("align-items", "center")),
                      span("Sipariş · " + std::to_string(satirlar.size()) + " kalem · " + tl(t.net)),
                      bilesen(kit::Buton, {.etiket = *siparisAcik ? "Kapat" : "Gör",
                                           .onPress = [siparisAcik] { siparisAcik.set(!*siparisAcik); },
                                           .tur = kit::ButonTur::sessiz, .kucuk = true})));
      if (*siparisAcik) s.cocukEkle(satirListesi(r, satirlar, servis.gonderimKapisi));
    }
    serit = std::move(s);
  }
  return div(cls("adisyon-ekrani"), attr("data-ekran", "adisyon"), attr("data-yerlesim", "dar"), attr("data-pano", "menu"),
             style(Stil().ek("padding", 8).ek("color", r.metin)), std::move(menuBas), std::move(serit),
             tusDurumu.kapali ? ui::bos() : std::move(tuslar),
             bilesen(UrunPaneli, {.izgaraGenisligi = std::max(0, icerik - 16), .genis = false,
                                  .adisyondakiAdet = adisyondaki, .onSec = urunSec, .aramaAcik = *aramaAcik,
                                  .arama = *arama, .onArama = [arama](const std::string& s) { arama.set(s); }}),
             std::move(sayfa));
}

}  // namespace tabvela::screens::adisyon
