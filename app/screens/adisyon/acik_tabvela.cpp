#include "app/screens/adisyon/transfer_kurallari.h"
#include "app/screens/adisyon/acik_tabvela.h"

#include <cmath>
#include <map>
#include <set>

#include "app/base/hata_kuyusu.h"
#include "app/base/metin.h"
#include "app/base/para.h"
#include "app/base/saat.h"
#include "app/base/uuid.h"
#include "app/data/adisyon/okumalar.h"
#include "app/data/adisyon/sunucu_bekle.h"
#include "app/data/adisyon/transfer.h"
#include "app/data/donem/donem.h"
#include "app/data/donem/okumalar.h"
#include "app/data/yetki/yetki_kancalari.h"
#include "app/data/katalog/islemler.h"
#include "app/data/adisyon/tab_islemleri.h"
#include "app/data/adisyon/kalem_islemleri.h"
#include "app/data/kanal.h"
#include "app/data/platform/platform_islemleri.h"
#include "app/data/katalog/okumalar.h"
#include "app/data/katalog/satis_cozumleyici.h"
#include "app/data/odeme/okumalar.h"
#include "app/data/senkron/red_kutusu.h"
#include "app/data/servis_sirasi.h"
#include "app/data/yapilandirma/yapilandirma_kancalari.h"
#include "app/screens/adisyon/barkod_okuyucu.h"
#include "app/screens/adisyon/baslik.h"
#include "app/screens/adisyon/cagri_noktalari.h"
#include "app/screens/adisyon/ekleme_hatti.h"
#include "app/screens/adisyon/grup_siparisi.h"
#include "app/screens/adisyon/eylem_sayfasi.h"
#include "app/screens/adisyon/kapanis.h"
#include "app/screens/adisyon/kisi_sayisi.h"
#include "app/screens/adisyon/kisi_sayisi_sayfasi.h"
#include "app/screens/adisyon/kombo_onerisi.h"
#include "app/screens/adisyon/gorunum_bantlari.h"
#include "app/screens/adisyon/kombo_sayfasi.h"
#include "app/screens/adisyon/menu_islemleri.h"
#include "app/screens/adisyon/otomatik_donem.h"
#include "app/screens/adisyon/paket_iptali.h"
#include "app/screens/adisyon/satir_islemleri.h"
#include "app/screens/adisyon/satir_sayfalari.h"
#include "app/screens/adisyon/satirlar.h"
#include "app/screens/adisyon/secim_islemleri.h"
#include "app/screens/adisyon/satis_siniri.h"
#include "app/screens/adisyon/secenek_sayfasi.h"
#include "app/screens/adisyon/siparis_sonrasi.h"
#include "app/screens/adisyon/toplamlar.h"
#include "app/screens/adisyon/urun_arama.h"
#include "app/screens/adisyon/urun_durumu.h"
#include "app/screens/adisyon/tus_takimi.h"
#include "app/screens/adisyon/urun_gruplari.h"
#include "app/screens/adisyon/urun_paneli.h"
#include "app/screens/adisyon/urun_sayfalari.h"
#include "app/screens/adisyon/yerlesim.h"
#include "app/screens/baslangic/oturum.h"
#include "app/screens/cerceve/app_shell.h"
#include "app/screens/musteri/musteri_bilgileri.h"
#include "app/screens/notlar/notlar_sayfasi.h"
#include "app/screens/odeme/fatura_talebi.h"
#include "app/screens/odeme/hesap_ikrami.h"
#include "app/screens/odeme/on_hesap.h"
#include "app/screens/odeme/okc_odeme.h"
#include "app/screens/odeme/okc_secimi.h"
#include "app/data/odeme/mali_kancalari.h"
#include "app/base/mali/fatura.h"
#include "app/screens/senkron/hesap_redleri.h"
#include "app/screens/senkron/red_uyarisi.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/ikon.h"
#include "app/ui/kit/isaret_kutusu.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kit/stil.h"
#include "app/ui/kit/uzun_basma.h"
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
constexpr double SATIR_UZUN_BASMA_MS = 400;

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

// The sheet open over the bill screen, at most one.
enum class Sayfa {
  Yok, Secenek, Secim, Kombo, Talimat, AdFiyat, Sinir, BilinmeyenBarkod,
  Tasima, KalemTasima, Notlar, Alerjenler, KalemNotu, Aksiyonlar, Satir, HizliOde, HesapIkrami, TabvelaIptal,
  TabvelaTemizle, KisiSayisi, MusteriBilgileri, HesapAc, PaketIptal, TalimatNotu, Transfer, SiraBandi, KoltukSecimi,
  Profil, FaturaTalebi
};
struct AcikSayfa {
  Sayfa tur = Sayfa::Yok;
  std::string id{};                        // the product, the row's key, or a scanned code
  std::optional<std::string> ad{};         // a name typed at sale (option sheet after the name sheet)
  std::optional<int64_t> fiyat{};          // a price typed at sale
  std::string satir{};                     // a combo being changed: its row's key
  bool liste = false;                      // the chooser opens in its list view
  std::string rakamlar{};                  // the chooser: the keypad's digits
  std::vector<std::string> kalemIdleri{};  // the line mover's lines
  bool gonderimden = false;                // the guest count asked for by a send
};

// Before a backend-only change: the bill is written if it was not yet, then
// the backend must hold it and the touched lines. Offline it fails at once.
Soz<> sunucuyaHazirla(ui::Islev<void()> olustur, std::string tabId, bool cevrimici, std::vector<std::string> ids) {
  olustur();
  if (!cevrimici) throw std::runtime_error(data::adisyon::SUNUCUYA_ULASMADI_METNI);
  co_await data::adisyon::tabvelaSunucudaBekle(std::move(tabId), std::move(ids));
}

// Combo suggestions dismissed ("Geç") per bill, for as long as the page lives.
std::map<std::string, std::set<std::string>>& gecilenOneriler() {
  static std::map<std::string, std::set<std::string>> m;
  return m;
}


// The name of a discount definition, when known.
using IndirimAdiBul = ui::Islev<std::optional<std::string>(const std::optional<std::string>&)>;

// `secili`: the selection mode's rows (none: not selecting), each with its check square.
// `uzunBas`: a long press on an unsent row (moving it to another course).
Node satirListesi(const tema::Renkler& r, const std::vector<GorunumSatiri>& satirlar, bool kapili,
                  const ui::Islev<void(const std::string&)>& satirAc, const IndirimAdiBul& indirimAdi,
                  const std::optional<std::string>& tabIndirimAdi, const std::set<std::string>* secili = nullptr,
                  const std::vector<size_t>* yalniz = nullptr,
                  const ui::Islev<void(const std::string&)>& uzunBas = {}, kit::UzunBasma* basma = nullptr) {
  Node n = div(cls("adisyon-satirlar"), attr("data-bolum", "satirlar"),
               style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 2)));
  std::vector<const GorunumSatiri*> liste;
  if (yalniz)
    for (size_t i : *yalniz) liste.push_back(&satirlar[i]);
  else
    for (const auto& s : satirlar) liste.push_back(&s);
  for (const auto* sp : liste) {
    const auto& s = *sp;
    Node ad = div(style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("min-width", 0)),
                  span(style(Stil().ek("font-weight", "600").ek("overflow-wrap", "anywhere")),
                       miktarMetni(s.adet) + " × " + s.ad));
    auto alt = [&](const std::string& m, Node ikon = {}) {
      return span(style(Stil().ek("font-size", 13).ek("color", r.metinSoluk)), std::move(ikon), m);
    };
    for (const auto& se : s.secenekler) ad.cocukEkle(alt("+ " + se.ad));
    for (const auto& b : s.bilesenler) ad.cocukEkle(alt("· " + b.ad));
    for (const auto& se : s.secimler) ad.cocukEkle(alt(se.grup.empty() ? se.secenek : se.grup + ": " + se.secenek));
    if (s.not_) ad.cocukEkle(alt(*s.not_, kit::metinIkonu("NotBalonIkon", 13)));
    if (s.iskonto > 0) ad.cocukEkle(alt(indirimAdi(s.indirimId).value_or("İndirim") + " −" + tl(s.iskonto)));
    else if (tabIndirimAdi && !s.ikram) ad.cocukEkle(alt(*tabIndirimAdi));
    if (kapili && !s.gonderildi) ad.cocukEkle(alt("Kaydedilmedi"));
    const std::string anahtar = s.anahtar;
    const bool isaretli = secili && secili->count(s.anahtar);
    if (secili)
      ad = div(style(Stil().ek("display", "flex").ek("gap", 8).ek("align-items", "flex-start").ek("min-width", 0)),
               kit::isaretKutusu(r, isaretli), std::move(ad));
    const bool uzunOlur = uzunBas && basma && !s.gonderildi && !secili;
    Node satir = div(cls("adisyon-satir"), attr("data-satir", s.anahtar), attr("role", "button"),
                     onClick([satirAc, anahtar, basma = uzunOlur ? basma : nullptr] {
                       if (basma && kit::tiklamayiYut(basma)) return;
                       if (satirAc) satirAc(anahtar);
                     }),
                     style(Stil()
                               .ek("cursor", "pointer")
                               .ek("display", "flex")
                               .ek("justify-content", "space-between")
                               .ek("gap", 8)
                               .ek("padding", "8px 0")
                               .ek("min-height", tema::DOKUNMA_MIN)
                               .ek("box-sizing", "border-box")
                               .ek("border-bottom", kit::kenarlik(r.kenar))
                               .ekIf(isaretli, "background", r.yuzey2)),
                     std::move(ad), span(style(Stil().ek("white-space", "nowrap").ek("font-weight", "600")), satirTutari(s)));
    if (secili) satir.ozellikEkle("aria-pressed", isaretli ? "true" : "false");
    if (uzunOlur)
      satir.isleyiciEkle("surukle", kit::uzunBasmaIsleyicisi(basma, SATIR_UZUN_BASMA_MS, [uzunBas, anahtar] { uzunBas(anahtar); }));
    n.cocukEkle(std::move(satir).anahtar(s.anahtar));
  }
  return n;
}

Node tusTakimi(const tema::Renkler& r, bool kapali, const std::string& rakamlar, ui::Islev<void()> acKapa,
               ui::Islev<void(const std::string&)> tus, Node eylem) {
  Node n = div(cls("adisyon-tus-takimi"), attr("data-bolum", "tus-takimi"),
               style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 6)));
  n.cocukEkle(button(type("button"), cls("adisyon-tus-baslik"),
                     style(Stil().ek("background", r.yuzey2).ek("color", r.metin).ek("border", kit::kenarlik(r.kenar))
                               .ek("border-radius", tema::Yaricap.sm).ek("padding", "8px 12px").ek("font", "inherit")
                               .ek("text-align", "left").ek("min-height", tema::DOKUNMA_MIN)),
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
  n.cocukEkle(std::move(eylem));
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

  const auto kalemler = data::adisyon::useTabItems(c, p.tabId);
  const auto odemeler = data::odeme::usePayments(c, p.tabId);
  const auto urunler = data::katalog::useProductsSonucu(data::katalog::useProducts(c).data);
  const auto masalar = data::adisyon::useTablesSonucu(data::adisyon::useTables(c).data);
  const auto alanlar = data::adisyon::useAreaList(c);
  const auto indirimler = data::katalog::useTanimliIndirimler(c);
  const auto servis = data::useServisAkisi(c, p.tabId);
  const bool kds = data::useKdsKullan(c);
  const bool barHesabiKullan = data::useBarHesabiKullan(c);
  const auto cozum = data::katalog::useSatisCozumleyici(c);
  const auto sinirlar = data::katalog::useSatisSinirlari(c);
  const auto donem = data::donem::useAcikDonem(c);
  const auto sonrasi = useSiparisSonrasiEylem(c);
  const auto grupBaglari = data::katalog::useUrunModifierBaglari(c);
  const auto secenekGruplari = data::katalog::useModifierGruplari(c);
  const auto secenekler = data::katalog::useModifierSecenekleri(c);
  const auto komboBilesenleri = data::katalog::useComboBilesenleri(c);
  const auto komboSecenekleri = data::katalog::useComboSecenekleri(c);
  const auto talimatlar = data::katalog::useUretimTalimatlari(c);
  const auto talimatSecenekleri = data::katalog::useUretimTalimatSecenekleri(c);
  const auto talimatBaglari = data::katalog::useUrunTalimatBaglari(c);
  const auto iptalSebepleri = data::katalog::useIptalSebepleri(c);
  const auto indirimKapsami = data::katalog::useIndirimGrupHaritasi(c);
  const auto odemeYontemleri = data::odeme::useOdemeYontemleri(c, true);
  // Quick pay offers the register's methods when this device uses it.
  const bool okcKullan = data::odeme::useOkcKipi(c) != "kapali" && odeme::useOkcTerminal(c).kullan;
  const auto tabSatiri = data::adisyon::useTabSonucu(data::adisyon::useTab(c, p.tabId).data);
  const auto transferler = data::adisyon::useTransferIslemleri(c);
  const bool siparisSonrasiCikis = data::useSiparisSonrasi(c) == "cikis";
  const auto oturumCikis = c.useContext(cerceve::CerceveOturumuBaglami).cikisYap;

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
  // The gate's send of the latest render; the guest-count sheet calls it again.
  auto& gonderYoluRef = c.useRef<ui::Islev<void(bool kisiAtla)>>();
  auto* gonderYolu = &gonderYoluRef.current;
  const ProfilDurumu profil =
      useProfilDurumu(c, p.businessId, p.tabProfilId, p.tabvelaYok || olusturulan.current == p.tabId,
                      !p.paketMeta ? "masa" : p.paketMeta->tip == "dogrudan" ? "dogrudan" : "diger");
  auto& kapanisMesgul = c.useRef<std::shared_ptr<bool>>();  // quick pay's and the closes' guard
  if (!kapanisMesgul.current) kapanisMesgul.current = std::make_shared<bool>(false);
  auto& donemKarari = c.useRef<OtomatikDonem>();
  auto sayfa = c.useState<AcikSayfa>(AcikSayfa{});
  // The bar account's name as typed in the actions sheet.
  auto barAdi = c.useState<std::shared_ptr<std::optional<std::string>>>(
      [] { return std::make_shared<std::optional<std::string>>(); });
  auto islem = c.useState<SatirIslemi>(SatirIslemi{});  // a row operation's sheet
  auto secimModu = c.useState(false);                     // several rows at once
  auto secili = c.useState(std::set<std::string>());      // the selected rows' keys
  auto koltuk = c.useState<std::optional<int64_t>>(std::nullopt);    // the seat new lines go to (none: shared)
  auto eklenenKoltuk = c.useState<int64_t>(0);                       // seats added on this screen
  auto siraSecimi = c.useState<std::optional<int64_t>>(std::nullopt);  // the course of new lines (none: the product's)
  auto eklenenSira = c.useState<int64_t>(0);                         // courses added on this screen
  auto gorunum = c.useState<std::optional<AdisyonGorunumu>>(std::nullopt);  // the view chosen (none: the default)
  auto* satirBasma = kit::useUzunBasma(c);
  auto* yon = &useYonlendirici(c);
  const auto izin = data::yetki::usePermissions(c, userId);
  const auto tabNotlari = notlar::useNotlar(c, p.tabId);
  auto& secimYolu = c.useRef<ui::Islev<void(const std::string&)>>();
  // Members of a choice group with options of their own, waiting for their option sheets.
  auto secenekKuyrugu = c.useState<std::vector<std::string>>(std::vector<std::string>());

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
  for (const auto& m : masalar)
    if (m.id == baslikMasa) {
      bg.masa.ad = m.ad;
      for (const auto& a : alanlar.data)
        if (a.metin("id") == m.areaId) bg.masa.alan = a.metin("ad");
    }
  bg.grupta = p.paketMeta && (p.tabGrupId || p.grupHedefMasaId);
  bg.cokAlan = alanlar.data.size() > 1;
  if (p.paketMeta) {
    bg.musteriAd = p.paketMeta->musteriAd;
    bg.siparisNo = p.paketMeta->siparisNo;
  }
  const std::string baslik = adisyonBasligi(bg);
  const auto onHesap = odeme::useOnHesapYazdirma(c, p.tabId, baslik);

  IndirimAdiBul indirimAdiBul = [tanimlar = indirimler.data](const std::optional<std::string>& id)
      -> std::optional<std::string> {
    if (!id) return std::nullopt;
    for (const auto& d : tanimlar)
      if (d.metin("id") == id) return d.metin("ad");
    return std::nullopt;
  };
  // While the bill discount comes from a definition, rows show its name.
  const std::optional<std::string> indirimAdi =
      p.iskontoDeger > 0 ? indirimAdiBul(p.iskontoIndirimId) : std::optional<std::string>();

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
  // Ensures the bill row exists before the first write of any kind.
  ui::Islev<void()> olustur = [p, userId, olusturulanP = &olusturulan.current, kalici = profil.kalici] {
    if (!p.tabvelaYok || *olusturulanP == p.tabId) return;
    if (p.paketMeta)
      data::adisyon::openPaketTab(p.businessId, userId, p.tabId,
                         {p.paketMeta->tip, p.paketMeta->siparisNo, p.paketMeta->musteriAd, p.paketMeta->musteriTel,
                          p.paketMeta->adres});
    else
      data::adisyon::openTab(p.businessId, p.tableId, userId, p.tabId);
    *olusturulanP = p.tabId;
    // The device's persistent profile starts the new bill (never its channel).
    if (kalici && !p.tabProfilId) data::adisyon::setTabProfil(p.tabId, kalici, std::nullopt);
  };
  ui::Islev<Soz<>(std::vector<std::string>)> sunucudaBekle =
      [olustur, tabId = p.tabId, cevrimici = ortam.cevrimici](std::vector<std::string> ids) {
        return sunucuyaHazirla(olustur, tabId, cevrimici, std::move(ids));
      };
  // The send options of an add: the gate, the channel, the course, the group.
  auto baglamYap = [servis, grupId = p.tabGrupId, grupHedef = p.grupHedefMasaId,
                    tip = p.paketMeta ? p.paketMeta->tip : std::string("masa")](int64_t urunSira) {
    data::adisyon::KalemBaglami kb;
    kb.gonderimKapisi = servis.gonderimKapisi;
    kb.tabTip = tip;
    kb.sira = servis.siraKullan ? urunSira : 0;
    if (grupId) kb.grupId = grupId;
    else if (grupHedef) kb.grupId = std::string("bekliyor");
    return kb;
  };
  // What a tap needs to know to wait for the guest count.
  const auto muhasebeGruplari = data::katalog::useMuhasebeGruplari(c);
  auto kisiBekleyen = c.useState<std::optional<Ekleme>>(std::nullopt);  // the product the count sheet holds
  std::set<std::string> zorunluGruplar, adisyondakiUrunler;
  for (const auto& g : muhasebeGruplari.data)
    if (g.sayi("kisi_sayisi_zorunlu").value_or(0) == 1) zorunluGruplar.insert(g.metin("id").value_or(""));
  for (const auto& k : kalemler.data)
    if (!k.modifierParentId)
      if (auto pid = k.productId) adisyondakiUrunler.insert(*pid);
  auto kisiSor = [sayfa, kisiBekleyen](const Ekleme& e) {
    kisiBekleyen.set(e);
    sayfa.set(AcikSayfa{.tur = Sayfa::KisiSayisi, .id = e.urunId});
  };
  auto calistir = [p, uid = userId, kds, baglamYap, kisiSor, zorunluGruplar, adisyondakiUrunler, cozum, sinirlar, urunSatirlari = urunler, rakamlar, sonEklenen, tusDurumu, genis,
                   olustur, profil, secilenKoltuk = *koltuk,
                   secilenSira = servis.siraKullan ? *siraSecimi : std::nullopt](const Ekleme& e) -> Soz<> {
    const data::katalog::Urun* u = nullptr;
    for (const auto& s : urunSatirlari)
      if (s.id == e.urunId) u = &s;
    if (!u && !e.urun) throw std::runtime_error("Ürün bulunamadı.");
    data::adisyon::SatisUrunu urun;
    if (e.urun) urun = *e.urun;
    else {
      urun.id = e.urunId;
      urun.ad = u->ad.value_or("");
      urun.fiyat = profil.fiyat(e.urunId, u->fiyat.value_or(0),
                                u->fiyatTipi == std::optional<std::string>("acik"));
    }
    data::CozumUrun yedek{e.urunId, u ? u->prepStation : urun.prepStation,
                          u ? u->kdvOrani : urun.kdvOrani, u ? u->muhasebeGrupId : std::nullopt,
                          std::nullopt, false};
    const data::SatisCozumu cz = data::satisCozumleId(e.urunId, yedek, cozum);
    urun.kdvOrani = cz.kdvOrani;
    urun.prepStation = cz.prepStation;
    urun.merkezId = cz.merkezId;
    std::vector<data::adisyon::CocukSatir> cocuklar = e.secenekler;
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
    const bool kisiBasi = u && u->kisiSayisinaBagli.value_or(0) == 1;
    if (u && kisiSayisiBekler({.kisiBasi = kisiBasi,
                               .grupZorunlu = zorunluGruplar.contains(u->muhasebeGrupId.value_or("")),
                               .kapili = baglamYap(0).gonderimKapisi,
                               .acikMiktar = e.koltuk || e.adet,
                               .tusAdet = tusAdet,
                               .adisyonda = adisyondakiUrunler.contains(e.urunId),
                               .kisi = p.kisiSayisi}) != KisiBekleme::Yok) {
      kisiSor(e);
      co_return;
    }
    const int adet = e.adet               ? *e.adet
                     : tusAdet > 1        ? tusAdet
                     : kisiBasi && p.kisiSayisi > 0 ? static_cast<int>(std::min<int64_t>(p.kisiSayisi, 99))
                                          : 1;
    // A limit-counted product never sells beyond what is left.
    if (u && u->comboStokSayac.value_or(0) == 1)
      if (auto it = sinirlar.find(e.urunId); it != sinirlar.end())
        if (auto uyari = satisSiniriUyarisi(urun.ad, it->second.kalan, adet)) {
          ui::uyar("Satış sınırı", *uyari);
          co_return;
        }
    olustur();
    const data::adisyon::KalemBaglami kb =
        baglamYap(secilenSira ? *secilenSira : e.sira.value_or(u ? u->servisSira.value_or(0) : 0));
    data::adisyon::addItem(p.businessId, p.tabId, urun, uid, kds, e.talimatlar, e.koltuk ? e.koltuk : secilenKoltuk, kb,
                  cocuklar, adet);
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
  // What a tap decides from: the catalogue's rows, copied, since the
  // handler outlives this render's results.
  struct DokunusVerisi {
    std::vector<data::katalog::Urun> urunler;
    data::Satirlar baglar, gruplar, secenekler, bilesenler, komboSecenekleri, talimatBaglari, talimatlar,
        talimatSecenekleri;
    std::set<std::string> bitenler;  // sold out by their sale limit
  };
  auto veri = std::make_shared<DokunusVerisi>(DokunusVerisi{
      urunler, grupBaglari.data, secenekGruplari.data, secenekler.data, komboBilesenleri.data,
      komboSecenekleri.data, talimatBaglari.data, talimatlar.data, talimatSecenekleri.data, {}});
  for (const auto& u : veri->urunler)
    if (u.comboStokSayac.value_or(0) == 1)
      if (auto it = sinirlar.find(u.id.value_or("")); it != sinirlar.end() && it->second.kalan <= 0)
        veri->bitenler.insert(it->first);
  const GrupKaynagi grupKaynagi{veri->baglar, veri->gruplar, veri->secenekler, veri->urunler};
  const KomboKaynagi komboKaynagi{veri->bilesenler, veri->komboSecenekleri, grupKaynagi, veri->bitenler};
  const TalimatKaynagi talimatKaynagi{veri->talimatBaglari, veri->talimatlar, veri->talimatSecenekleri};
  auto urunSatiri = [&](const std::string& id) { return data::tanim::idIle(urunler, std::optional<std::string>(id)); };
  // A tap on an available product: a sheet, a refusal, or the add.
  secimYolu.current = [hat, sayfa, veri](const std::string& id) {
    const GrupKaynagi g{veri->baglar, veri->gruplar, veri->secenekler, veri->urunler};
    const KomboKaynagi k{veri->bilesenler, veri->komboSecenekleri, g, veri->bitenler};
    const TalimatKaynagi t{veri->talimatBaglari, veri->talimatlar, veri->talimatSecenekleri};
    const UrunDokunusu d = urunDokunusu(id, {g, k, t});
    switch (d.tur) {
      case DokunusTuru::Uyari: ui::uyar(d.baslik, d.mesaj); return;
      case DokunusTuru::Secim: sayfa.set(AcikSayfa{.tur = Sayfa::Secim, .id = id}); return;
      case DokunusTuru::Kombo: sayfa.set(AcikSayfa{.tur = Sayfa::Kombo, .id = id}); return;
      case DokunusTuru::AdFiyat: sayfa.set(AcikSayfa{.tur = Sayfa::AdFiyat, .id = id}); return;
      case DokunusTuru::Secenek: sayfa.set(AcikSayfa{.tur = Sayfa::Secenek, .id = id}); return;
      case DokunusTuru::Talimat: sayfa.set(AcikSayfa{.tur = Sayfa::Talimat, .id = id}); return;
      case DokunusTuru::Ekle:
        if (auto h = hat.lock()) h->ekle(Ekleme{.urunId = id});
        return;
    }
  };
  auto* yol = &secimYolu.current;
  auto urunSec = [yol](const std::string& id) {
    if (*yol) (*yol)(id);
  };
  auto sayfaKapat = [sayfa] { sayfa.set(AcikSayfa{}); };
  Node sayfaNode = ui::bos();
  const data::katalog::Urun* sayfaUrunu = sayfa->id.empty() ? nullptr : urunSatiri(sayfa->id);
  const std::string sayfaUrunAd = sayfaUrunu ? sayfaUrunu->ad.value_or("") : std::string();
  // The option sheet's close opens the next member's waiting for one.
  auto secenekKapat = [sayfa, secenekKuyrugu] {
    auto k = *secenekKuyrugu;
    if (k.empty()) return sayfa.set(AcikSayfa{});
    const std::string siradaki = k.front();
    k.erase(k.begin());
    secenekKuyrugu.set(std::move(k));
    sayfa.set(AcikSayfa{.tur = Sayfa::Secenek, .id = siradaki});
  };
  if (sayfaUrunu && sayfa->tur == Sayfa::Secenek) {
    const std::string sid = sayfa->id;
    const std::string ad = sayfa->ad.value_or(sayfaUrunAd);
    const int64_t fiyat = sayfa->fiyat.value_or(sayfaUrunu->fiyat.value_or(0));
    // A name or price typed at sale travels with each unit.
    std::optional<data::adisyon::SatisUrunu> yazilan;
    if (sayfa->ad || sayfa->fiyat) yazilan = data::adisyon::SatisUrunu{.id = sid, .ad = ad, .fiyat = fiyat};
    sayfaNode = bilesen(SecenekSayfasi,
                        {.urunAd = ad,
                         .urunFiyat = fiyat,
                         .gruplar = urununGruplari(sid, grupKaynagi),
                         .genis = genis,
                         .onEkle =
                             [hat, secenekKapat, sid, yazilan](const std::vector<std::vector<SecenekSatiri>>& birimler) {
                               secenekKapat();
                               // Each included unit on its own, one after the other.
                               for (const auto& b : birimler) {
                                 Ekleme e{.urunId = sid, .adet = 1, .urun = yazilan};
                                 for (const auto& o : b)
                                   e.secenekler.push_back({o.urunId, o.ad, o.fiyat, std::nullopt, std::nullopt, std::nullopt});
                                 if (auto h = hat.lock()) h->ekle(std::move(e));
                               }
                             },
                         .onKapat = secenekKapat});
  } else if (sayfaUrunu && sayfa->tur == Sayfa::Secim) {
    const std::string gid = sayfa->id;
    const auto uyeler = grupUyeleri(gid, komboKaynagi);
    const auto fiyatKipi = sayfaUrunu->fiyatKipi;
    const SecimSiniri sinir{sayfaUrunu->secimMin.value_or(0), sayfaUrunu->secimMax};
    const int64_t sira = sayfaUrunu->servisSira.value_or(0);
    sayfaNode = bilesen(SecimSayfasi,
                        {.grupAd = sayfaUrunAd,
                         .sinir = sinir,
                         .fiyatKipi = fiyatKipi,
                         .uyeler = uyeler,
                         .onEkle =
                             [hat, sayfa, secenekKuyrugu, uyeler, fiyatKipi, sira](const std::vector<std::string>& secili) {
                               const UyeSonucu sonuc = uyeSonucu(uyeler, secili);
                               for (const auto& id : sonuc.dogrudan)
                                 for (const auto& u : uyeler)
                                   if (u.urunId == id)
                                     if (auto h = hat.lock())
                                       h->ekle(Ekleme{.urunId = id,
                                                      .urun = data::adisyon::SatisUrunu{.id = id, .ad = u.ad,
                                                                               .fiyat = uyeFiyati(fiyatKipi, u)},
                                                      .sira = sira});
                               // Members with options follow, each in its own sheet.
                               std::vector<std::string> kuyruk = sonuc.secenekSirasi;
                               if (kuyruk.empty()) return sayfa.set(AcikSayfa{});
                               const std::string ilk = kuyruk.front();
                               kuyruk.erase(kuyruk.begin());
                               secenekKuyrugu.set(std::move(kuyruk));
                               sayfa.set(AcikSayfa{.tur = Sayfa::Secenek, .id = ilk});
                             },
                         .onKapat = sayfaKapat});
  } else if (sayfaUrunu && sayfa->tur == Sayfa::Talimat) {
    const std::string sid = sayfa->id;
    sayfaNode = bilesen(TalimatSayfasi, {.urunAd = sayfaUrunAd,
                                         .talimatlar = urununTalimatlari(sid, talimatKaynagi),
                                         .onEkle =
                                             [hat, sayfaKapat, sid](const std::vector<data::adisyon::KatliSecim>& secimler) {
                                               sayfaKapat();
                                               if (auto h = hat.lock())
                                                 h->ekle(Ekleme{.urunId = sid, .talimatlar = secimler});
                                             },
                                         .onKapat = sayfaKapat});
  } else if (sayfaUrunu && sayfa->tur == Sayfa::AdFiyat) {
    const std::string sid = sayfa->id;
    const bool secenekli = !urununGruplari(sid, grupKaynagi).empty();
    const int64_t listeFiyat = sayfaUrunu->fiyat.value_or(0);
    sayfaNode = bilesen(AdFiyatSayfasi,
                        {.urunAd = sayfaUrunAd,
                         .adSorulur = sayfaUrunu->adDegistirilebilir.value_or(0) == 1,
                         .fiyatSorulur = sayfaUrunu->fiyatTipi == std::optional<std::string>("acik"),
                         .onEkle =
                             [hat, sayfa, sid, secenekli, listeFiyat](const std::string& ad, std::optional<int64_t> fiyat) {
                               if (secenekli)
                                 return sayfa.set(AcikSayfa{.tur = Sayfa::Secenek, .id = sid, .ad = ad, .fiyat = fiyat});
                               sayfa.set(AcikSayfa{});
                               if (auto h = hat.lock())
                                 h->ekle(Ekleme{.urunId = sid,
                                                .urun = data::adisyon::SatisUrunu{.id = sid, .ad = ad,
                                                                         .fiyat = fiyat.value_or(listeFiyat)}});
                             },
                         .onKapat = sayfaKapat});
  } else if (sayfaUrunu && sayfa->tur == Sayfa::Kombo) {
    const std::string kid = sayfa->id;
    const auto slotlar = comboSlotlari(kid, komboKaynagi);
    // Changing a combo on the bill: its parts' choices, and its lines to replace.
    std::optional<ComboSecimi> onceki;
    std::vector<std::string> eskiIdler;
    if (!sayfa->satir.empty())
      for (const auto& sr : satirlar)
        if (sr.anahtar == sayfa->satir) {
          std::vector<MevcutParca> parcalar;
          for (const auto& b : sr.bilesenler) {
            MevcutParca mp{b.urunId, {}};
            for (const auto& k : kalemler.data)
              if (k.id == b.id)
                for (const auto& se : k.secimler) mp.secimler.push_back({se.grup, se.secenek, se.fiyat});
            parcalar.push_back(std::move(mp));
          }
          onceki = oncekiSecim(slotlar, parcalar);
          eskiIdler = sr.kalemIdleri;
        }
    const data::CozumUrun basYedek{kid, std::nullopt, sayfaUrunu->kdvOrani, sayfaUrunu->muhasebeGrupId,
                                   std::nullopt, false};
    const data::adisyon::KomboBasi bas{kid, sayfaUrunAd, data::satisCozumleId(kid, basYedek, cozum).kdvOrani,
                                       sayfaUrunu->fiyat.value_or(0)};
    const int64_t basSira = sayfaUrunu->servisSira.value_or(0);
    const bool degisim = !eskiIdler.empty();
    sayfaNode = bilesen(
        KomboSayfasi,
        {.komboAd = sayfaUrunAd,
         .komboFiyat = bas.birimFiyat,
         .slotlar = slotlar,
         .onceki = onceki,
         .dugme = degisim ? "Değişikliği uygula" : "Tabvelaya ekle",
         .genis = genis,
         .onEkle =
             [hat, sayfaKapat, slotlar, bas, basSira, eskiIdler, degisim, olustur, baglamYap, cozum, kds, uid = userId,
              bid = p.businessId, tabId = p.tabId](const ComboSecimi& secim) {
               // Combos share the add's busy flag: refused while another add runs.
               if (auto h = hat.lock(); !h || h->mesgul()) return;
               sayfaKapat();
               data::adisyon::KomboBasi kombo = bas;
               kombo.birimFiyat = comboFiyati(bas.birimFiyat, slotlar, secim);
               std::vector<data::adisyon::KomboParcasi> parcalar;
               for (const auto& pc : comboParcalari(slotlar, secim)) {
                 const data::SatisCozumu cz = data::satisCozumleId(
                     pc.urunId, {pc.urunId, pc.prepStation, pc.kdvOrani, std::nullopt, std::nullopt, false}, cozum);
                 std::vector<data::adisyon::KatliSecim> katli;
                 for (const auto& ks : pc.secimler) katli.push_back({ks.grup, ks.secenek, ks.fiyat});
                 parcalar.push_back({pc.urunId, pc.urunAd, cz.prepStation, cz.kdvOrani, cz.merkezId,
                                     data::adisyon::katliSecimMetni(katli), pc.ekFiyat, pc.listeFiyat});
               }
               try {
                 olustur();
                 const data::adisyon::KalemBaglami kb = baglamYap(basSira);
                 if (degisim)
                   data::adisyon::komboBilesenDegistir(bid, tabId, kombo, parcalar, uid, kds, kb, eskiIdler,
                                              {bid, uid, tabId, std::string("Bileşen değişti")});
                 else
                   data::adisyon::addCombo(bid, tabId, kombo, parcalar, uid, kds, kb);
               } catch (...) {
                 ui::uyar(degisim ? "Değiştirilemedi" : "Kombo menü eklenemedi",
                          base::hataMetni(std::current_exception()));
               }
             },
         .onKapat = sayfaKapat});
  } else if (sayfa->tur == Sayfa::BilinmeyenBarkod) {
    std::vector<BarkodUrunu> adaylar;
    for (const auto& u : urunler)
      if (u.tip != std::optional<std::string>("grup") && u.tekBasinaSatilmaz.value_or(0) != 1)
        adaylar.push_back({u.id.value_or(""), u.ad.value_or(""), u.barkod});
    sayfaNode = bilesen(BilinmeyenBarkodSayfasi,
                        {.kod = sayfa->id,
                         .urunler = std::move(adaylar),
                         .onBagla = [](const BarkodUrunu& u, std::optional<std::string> liste) {
                           return data::katalog::importUrunPatch(u.id, std::move(liste));
                         },
                         .onYeniUrun = [yon] { yon->push("/ayarlar/urun/yeni"); },
                         .onKapat = sayfaKapat});
  } else if (sayfaUrunu && sayfa->tur == Sayfa::Sinir) {
    const std::string sid = sayfa->id;
    std::optional<int64_t> sinir;
    double kalan = 0;
    if (auto it = sinirlar.find(sid); it != sinirlar.end()) {
      sinir = it->second.sinir;
      kalan = it->second.kalan;
    }
    sayfaNode = bilesen(SinirSayfasi,
                        {.urunAd = sayfaUrunAd,
                         .sinir = sinir,
                         .kalan = kalan,
                         .onKaydet =
                             [bid = p.businessId, sid, userId, bildiri, ad = sayfaUrunAd](std::optional<int64_t> n) {
                               try {
                                 data::platform::satisSiniriAyarla(bid, sid, n, userId);
                               } catch (...) {
                                 return Soz<>::hatali(std::current_exception());
                               }
                               bildiri.set(sinirBildirimi(ad, n));
                               return Soz<>::hazir();
                             },
                         .onKapat = sayfaKapat});
  }

  // Moves, merges and notes. A new or empty bill has nothing to move.
  const bool kayitli = !p.tabvelaYok || olusturulan.current == p.tabId;
  const bool yeniVeyaBos = !kayitli || bosTabvela;
  const std::string kanal = p.paketMeta ? p.paketMeta->tip : std::string("masa");
  const bool kanalTabvelasi = kanal == "dogrudan" || kanal == "bar";
  const bool tasinabilir = (kanal == "masa" || kanalTabvelasi) && izin.can("masa_tasi");
  const bool kalemTasinabilir = kayitli && kanal != "dogrudan" && izin.can("kalem_tasi");
  const std::string tasimaEtiketi = kanalTabvelasi ? "Masaya al" : "Masa değiştir";
  // Group orders of direct sales; holding a direct sale. (Hooks run on every render.)
  const bool grupAcik = data::useGrupSiparisAyar(c).aktif;
  const bool bekletIzni = data::useBekletIzni(c);
  const bool grupSiparisi = kanal == "dogrudan" && grupAcik;
  const bool bekletilebilir = kanal == "dogrudan" && bekletIzni && kayitli;
  ui::Islev<Soz<>()> grupHazirla = [sunucudaBekle] { return sunucudaBekle({}); };
  useGrupaKatilma(c, {.businessId = p.businessId, .tabId = p.tabId, .hedefMasa = p.grupHedefMasaId,
                      .kayitli = kayitli, .grupta = p.tabGrupId.has_value(),
                      .gonderimKapisi = servis.gonderimKapisi, .hazirla = grupHazirla});
  auto beklet = [yon] { yon->replace("/satis?yeni=" + base::uuid()); };
  std::optional<std::string> alanId;
  for (const auto& m : masalar)
    if (m.id == p.tableId) alanId = m.areaId;
  auto tasimaAc = [sayfa, rakamlar] {
    sayfa.set(AcikSayfa{.tur = Sayfa::Tasima, .rakamlar = *rakamlar});
  };
  auto kalemTasimaAc = [sayfa](std::vector<std::string> ids) {
    sayfa.set(AcikSayfa{.tur = Sayfa::KalemTasima, .kalemIdleri = std::move(ids)});
  };
  auto notlarAc = [sayfa](notlar::NotTuru t) {
    sayfa.set(AcikSayfa{.tur = t == notlar::NotTuru::Alerjen ? Sayfa::Alerjenler : Sayfa::Notlar});
  };
  auto bildir = [bildiri](const std::string& m) { bildiri.set(m); };
  auto& iptalAcilisRef = c.useRef<ui::Islev<void()>>();
  auto* iptalAcilisi = &iptalAcilisRef.current;
  {
    const std::string acilis = p.acilis;
    c.useEffect(
        [acilis, sayfa, iptalAcilis = iptalAcilisi] {
          if (acilis == "tasi" || acilis == "birlestir") sayfa.set(AcikSayfa{.tur = Sayfa::Tasima});
          else if (acilis == "indirim") sayfa.set(AcikSayfa{.tur = Sayfa::Aksiyonlar});
          else if (acilis == "iptal" && *iptalAcilis) (*iptalAcilis)();
        },
        acilis);
  }
  // "yazdir" prints the pre-bill once the bill's lines have loaded, when it has any.
  {
    auto& yazdirBekliyor = c.useRef<bool>(false);
    auto* bekliyor = &yazdirBekliyor.current;
    c.useEffect([bekliyor, yazdir = p.acilis == "yazdir"] { if (yazdir) *bekliyor = true; }, p.acilis);
    const bool yuklendi = !kalemler.isLoading;
    c.useEffect(
        [bekliyor, yuklendi, bos = kalemler.data.empty(), onHesap] {
          if (!*bekliyor || !yuklendi) return;
          *bekliyor = false;
          if (!bos) onHesap();
        },
        p.acilis, yuklendi, kalemler.data.size());
  }
  const GorunumSatiri* acikSatir = nullptr;
  if (sayfa->tur == Sayfa::Satir || sayfa->tur == Sayfa::KalemNotu)
    for (const auto& s : satirlar)
      if (s.anahtar == sayfa->id) acikSatir = &s;
  // A row's sheet closes by itself when its row is gone.
  c.useEffect(
      [sayfa, yok = (sayfa->tur == Sayfa::Satir || sayfa->tur == Sayfa::KalemNotu) && !acikSatir] {
        if (yok) sayfa.set(AcikSayfa{});
      },
      (sayfa->tur == Sayfa::Satir || sayfa->tur == Sayfa::KalemNotu) && !acikSatir);

  DisSayfaGirdisi disGirdi{.tabId = p.tabId,
                           .baslik = baslik,
                           .kanalTabvelasi = kanalTabvelasi,
                           .net = t.net,
                           .indirimli = p.iskontoTip.has_value() && p.iskontoDeger > 0,
                           .alanId = alanId,
                           .liste = sayfa->liste,
                           .rakamlar = sayfa->rakamlar,
                           .onRakamTemizle = [rakamlar] { rakamlar.set(""); },
                           .gonderimKapisi = servis.gonderimKapisi,
                           .dar = !genis,
                           .kalemIdleri = sayfa->kalemIdleri,
                           .sunucudaBekle = sunucudaBekle,
                           .onKapat = sayfaKapat,
                           .onBildiri = bildir};
  // The row operations: what they read, copied for the handlers.
  auto satirVerisi = std::make_shared<SatirVerisi>();
  satirVerisi->satirlar = satirlar;
  satirVerisi->kalemler = kalemler.data;
  for (const auto& u : urunler)
    satirVerisi->urunler[u.id.value_or("")] = {u.indirimEdilebilir.value_or(1) != 0,
                                                        u.ikramEdilebilir.value_or(1) != 0,
                                                        u.muhasebeGrupId};
  for (const auto& d : indirimler.data) {
    const std::string id = d.metin("id").value_or("");
    satirVerisi->indirimler.push_back({id, d.metin("ad").value_or(""), d.metin("tip").value_or("yuzde"),
                                       d.sayi("deger").value_or(0), d.metin("grup").value_or("")});
    satirVerisi->ozelTutar[id] = d.sayi("ozel_tutar").value_or(0) == 1;
  }
  satirVerisi->kapsam = indirimKapsami;
  for (const auto& se : iptalSebepleri.data)
    if (se.sayi("aktif").value_or(1) == 1 && se.metin("tur") != std::optional<std::string>("iade"))
      satirVerisi->sebepler.push_back({se.metin("id").value_or(""), se.metin("ad").value_or(""),
                                       se.sayi("stok_geri_ver").value_or(0) == 1});
  const SatirBaglami satirBaglami{
      .businessId = p.businessId,
      .tabId = p.tabId,
      .userId = userId,
      .kapili = servis.gonderimKapisi,
      .siraKullan = servis.siraKullan,
      .masa = kanal == "masa",
      .geriAl = izin.can("kalem_geri_al"),
      .iptal = izin.can("kalem_iptal"),
      .ikram = izin.can("ikram"),
      .iskonto = izin.can("iskonto"),
      .tavan = izin.iskontoLimitYuzde,
      .iskontoTip = p.iskontoTip,
      .iskontoIndirimId = p.iskontoIndirimId,
      .iskontoDeger = p.iskontoDeger,
      .brut = t.brut,
      .kisiSayisi = p.kisiSayisi + *eklenenKoltuk,
      .veri = satirVerisi,
      .islem = islem,
      .olustur = olustur,
      .sunucudaBekle = sunucudaBekle,
      .bildir = bildir,
      .ekle = [hat](Ekleme e) { if (auto h = hat.lock()) h->ekle(std::move(e)); },
      .secili = *secili,
      .secimBitir = [secimModu, secili] {
        secimModu.set(false);
        secili.set(std::set<std::string>());
      }};
  // The menu's discount buttons and a scanned discount code: the latest
  // render's bill (the product panel keeps its first closures).
  auto& indirimYoluRef = c.useRef<ui::Islev<void(const std::string&)>>();
  indirimYoluRef.current = [satirBaglami](const std::string& id) { tabIndirimiUygula(satirBaglami, id); };
  auto* indirimYolu = &indirimYoluRef.current;
  // The instruction, profile and transfer buttons, the same way.
  auto menuGirdisi = std::make_shared<MenuIslemGirdisi>(MenuIslemGirdisi{
      .businessId = p.businessId, .tabId = p.tabId, .userId = userId, .cariTahsilat = izin.can("cari_tahsilat"),
      .tabProfilId = p.tabProfilId, .profil = profil, .canliOdemeVar = canliOdemeVar(odemeler.data),
      .adaylar = profilFiyatAdaylari(kalemler.data, urunler), .talimatlar = talimatlar.data,
      .talimatSecenekleri = talimatSecenekleri.data, .transferler = transferler.data, .olustur = olustur,
      .sunucudaBekle = sunucudaBekle,
      .kanal = p.paketMeta ? p.paketMeta->tip : std::string("masa"), .masasiz = p.tableId.empty(),
      .ac = [sayfa](MenuSayfasi m, std::string id) {
        sayfa.set(AcikSayfa{.tur = m == MenuSayfasi::Talimat   ? Sayfa::TalimatNotu
                                   : m == MenuSayfasi::Transfer ? Sayfa::Transfer
                                                                : Sayfa::Profil,
                            .id = std::move(id)});
      },
      .kapat = [sayfa] { sayfa.set(AcikSayfa{}); },
      .git = [yon](std::string rota) { yon->push(rota); }});
  auto& menuYoluRef = c.useRef<MenuYollari>();
  menuYoluRef.current = menuYollari(menuGirdisi);
  auto* menuYolu = &menuYoluRef.current;
  auto yolla = [menuYolu](ui::Islev<void(const std::string&)> MenuYollari::*f) {
    return [menuYolu, f](const std::string& id) { if (menuYolu->*f) (menuYolu->*f)(id); };
  };
  const IslemIsleyicileri menuIsleyicileri{.onIndirim = [indirimYolu](const std::string& id) {
                                             if (*indirimYolu) (*indirimYolu)(id);
                                           },
                                           .onTalimat = yolla(&MenuYollari::talimat),
                                           .onProfil = yolla(&MenuYollari::profil),
                                           .onTransfer = yolla(&MenuYollari::transfer)};
  {
    // An operation's sheet on a row closes by itself when the row is gone.
    bool satirYok = islem->tur != IslemSayfasi::Yok && !islem->satir.empty();
    for (const auto& sr : satirlar)
      if (sr.anahtar == islem->satir) satirYok = false;
    c.useEffect([islem, satirYok] { if (satirYok) islem.set(SatirIslemi{}); }, satirYok);
  }
  // Quick pay, the close without money and the void: the bill's figures and
  // the member's keys, copied for the flows.
  std::vector<std::string> gonderilmemisIdler;
  if (servis.gonderimKapisi)
    for (const auto& k : kalemler.data)
      if (!k.gonderildiAt) gonderilmemisIdler.push_back(k.id.value_or(""));
  const bool grupta = p.paketMeta && gruptaMi(p.tabGrupId.has_value(), p.grupHedefMasaId.has_value());
  KapanisBaglami kapanis{.businessId = p.businessId, .tabId = p.tabId, .userId = userId, .baslik = baslik};
  kapanis.girdi = {.kayitli = kayitli, .bos = bosTabvela, .kanal = kanal, .kalan = t.kalan, .odenen = t.odenen,
                   .yetki = {.odemeAl = izin.can("odeme_al"), .hesapKapat = izin.can("hesap_kapat"),
                             .ikram = izin.can("ikram"), .odenmez = izin.can("tabvela_odenmez"),
                             .tabvelaIptal = izin.can("tabvela_iptal"), .kalemIptal = izin.can("kalem_iptal")}};
  for (const auto& s : satirlar) {
    const bool bekliyor = gonderilmemis(s, servis.gonderimKapisi);
    const auto birim = static_cast<int64_t>(std::ceil(s.adet));
    kapanis.birimSayisi += birim;
    if (!bekliyor) {
      kapanis.girdi.uretimde = true;
      kapanis.uretimdeBirim += birim;
    }
    if (!kapanis.iptalReddi && !iptalEdebilir(bekliyor, izin.can("kalem_geri_al"), izin.can("kalem_iptal"))) {
      const Ret ret = iptalYetkisiYok(s);
      kapanis.iptalReddi = std::make_pair(ret.baslik, ret.mesaj);
    }
  }
  for (const auto& k : kalemler.data) kapanis.canliKalemler.push_back(k.id.value_or(""));
  if (satirlar.size() == 1) kapanis.tekAd = satirlar.front().ad;
  kapanis.gonderilecekler = odemedenOnceGonderilecekler(servis.gonderimKapisi, grupta, gonderilmemisIdler);
  kapanis.grupta = grupta;
  kapanis.grupIcinAcildi = p.grupHedefMasaId.has_value();
  kapanis.grupMasaId = p.paketMeta ? (p.tabGrupMasaId ? p.tabGrupMasaId : p.grupHedefMasaId) : std::nullopt;
  kapanis.grupMasaAd = bg.masa.ad.value_or("");
  kapanis.iptalTutar = t.brut;
  kapanis.iptalKalem = static_cast<int64_t>(kalemler.data.size());
  kapanis.yon = yon;
  if (siparisSonrasiCikis) kapanis.cikis = oturumCikis;
  kapanis.mesgul = kapanisMesgul.current;
  const auto faturaTalebi = !tabSatiri ? std::nullopt : mali::faturaTalebiCoz(tabSatiri->faturaTalebi.value_or(""));
  kapanis.faturaVar = faturaTalebi.has_value();
  std::vector<HizliYontem> okcHizli;
  if (okcKullan)
    for (const auto& y : odeme::okcYontemleri(odemeYontemleri.data))
      okcHizli.push_back({y.id, y.ad, y.tip, y.okcTipi, y.firma});
  std::vector<HizliYontem> hizliYontemler;
  for (const auto& y : odemeYontemleri.data)
    if (hizliYontemMi(y.metin("tip").value_or("")))
      hizliYontemler.push_back({y.metin("id").value_or(""), y.metin("ad").value_or(""), y.metin("tip").value_or("")});
  auto hizliOdeAc = [sayfa, kapanis] {
    const HizliOdemeKarari k = hizliOdemeKarari(kapanis.girdi);
    if (k.tur == HizliOdemeKarari::Tur::Uyari) return ui::uyar(k.baslik, k.mesaj);
    if (k.tur == HizliOdemeKarari::Tur::Ode) sayfa.set(AcikSayfa{.tur = Sayfa::HizliOde});
  };
  auto iptalBaslat = [sayfa, kapanis] {
    tabvelaIptalBaslat(kapanis, [sayfa] { sayfa.set(AcikSayfa{.tur = Sayfa::TabvelaIptal}); });
  };
  *iptalAcilisi = iptalBaslat;
  const auto notSayisi = notlar::notSayilari(tabNotlari, p.not_.has_value());
  notlar::TabvelaHazirla hazirla = [sunucudaBekle] { return sunucudaBekle({}); };
  switch (sayfa->tur) {
    case Sayfa::Tasima: sayfaNode = disSayfa(DisSayfa::Tasima, disGirdi); break;
    case Sayfa::KalemTasima: sayfaNode = disSayfa(DisSayfa::KalemTasima, disGirdi); break;
    case Sayfa::Notlar:
    case Sayfa::Alerjenler:
      sayfaNode = bilesen(notlar::NotlarSayfasi,
                          notlar::NotlarSayfasiProps{p.tabId,
                                                     sayfa->tur == Sayfa::Alerjenler ? notlar::NotTuru::Alerjen
                                                                                     : notlar::NotTuru::Not,
                                                     p.not_, hazirla, sayfaKapat});
      break;
    case Sayfa::KalemNotu:
      if (acikSatir)
        sayfaNode = bilesen(notlar::KalemNotuSayfasi,
                            notlar::KalemNotuSayfasiProps{p.tabId, acikSatir->ad, acikSatir->kalemIdleri,
                                                          acikSatir->not_.value_or(""), hazirla, sayfaKapat});
      break;
    case Sayfa::Aksiyonlar: {
      EylemBolumu hesap{"Hesap", {}};
      if (kanal == "masa" && tasinabilir && kayitli)
        hesap.eylemler.push_back({"Başka masaya taşı", "Boş masaya taşınır; dolu masayla birleştirilir", tasimaAc});
      if (kalemTasinabilir)
        hesap.eylemler.push_back({"Kalemleri başka masaya taşı", "Yalnız kaydedilmiş kalemler taşınabilir",
                                  [kalemTasimaAc] { kalemTasimaAc({}); }});
      EylemBolumu notBolumu{"Notlar",
                            {{"Alerjen", notlar::eylemAltMetni(notSayisi.alerjen),
                              [notlarAc] { notlarAc(notlar::NotTuru::Alerjen); }},
                             {"Not", notlar::eylemAltMetni(notSayisi.not_),
                              [notlarAc] { notlarAc(notlar::NotTuru::Not); }}}};
      if (!genis && (!hizliYontemler.empty() || !okcHizli.empty()))
        hesap.eylemler.push_back({"Hızlı öde", "Kalanın tamamı seçilen yöntemle tahsil edilir, hesap kapanır",
                                  hizliOdeAc, yeniVeyaBos});
      if (!genis && kanal != "dogrudan")
        hesap.eylemler.push_back({"Ön hesap yazdır", "Müşteriye uzatılan taslak hesap — mali fiş değildir", onHesap, !kayitli});
      if (tabvelaIptalGorunur(kapanis.girdi))
        hesap.eylemler.push_back({tabvelaIptalEtiketi(kanal), "", iptalBaslat});
      if (paketIptalGorunur(kapanis.girdi))
        hesap.eylemler.push_back({"Siparişi iptal et", "", [kapanis, sayfa] {
                                    paketIptalBaslat(kapanis, [sayfa] { sayfa.set(AcikSayfa{.tur = Sayfa::PaketIptal}); });
                                  }});
      if (izin.can("cari_tahsilat"))
        hesap.eylemler.push_back({"Bakiye yükle", "Müşterinin hesabına ön ödeme — ciroya girmez",
                                  [menuYolu] { menuYolu->transfer(BAKIYE_YUKLE_SAYFASI); }});
      if (!genis && bekletilebilir)
        hesap.eylemler.push_back({"Beklet", "Satış açık kalır, Siparişler ekranından geri açılır", beklet});
      EylemBolumu fatura{"Fatura ve ikram", {}};
      if (hesapIkramiGorunur(kapanis.girdi))
        fatura.eylemler.push_back({"Hesap ikramı",
                                   tl(t.kalan) + " tahsilatsız kapanır — ikram ya da tahsil edilemedi; fiş kesilmez",
                                   [sayfa, kapanis] {
                                     hesapIkramiAc(kapanis, [sayfa] { sayfa.set(AcikSayfa{.tur = Sayfa::HesapIkrami}); });
                                   }});
      if (kayitli && okcKullan) {
        auto faturaAc = [sayfa] { sayfa.set(AcikSayfa{.tur = Sayfa::FaturaTalebi}); };
        fatura.eylemler.push_back(faturaTalebi ? SayfaEylemi{"Fatura bilgilerini değiştir",
                                                             faturaTalebi->unvan + " · " + faturaTalebi->seriNo, faturaAc}
                                               : SayfaEylemi{"Müşteri fatura istiyor",
                                                             "Fatura önce kesilir; ÖKC satış fişi yerine bilgi fişi basar", faturaAc});
      }
      std::vector<EylemBolumu> bolumler = tabIslemBolumleri(satirBaglami);
      bolumler.insert(bolumler.begin(), std::move(hesap));
      bolumler.push_back(profilBolumu(menuGirdisi));
      bolumler.push_back(std::move(fatura));
      bolumler.push_back(std::move(notBolumu));
      // A direct sale opens a named bar account here; a bar account is renamed.
      Node barHesabi = ui::bos();
      ui::Islev<void()> aksiyonKapat = sayfaKapat;
      const auto barAcilisi = screens::musteri::BarHesabiAcilisi{
          .isletme = p.businessId, .tabId = p.tabId, .userId = userId, .kayitli = kayitli,
          .hazirla = [sunucudaBekle] { return sunucudaBekle({}); },
          .git = [yon](const std::string& rota) { yon->replace(rota); }};
      if (kanal == "dogrudan" && barHesabiKullan) {
        barHesabi = bilesen(screens::musteri::BarHesabiAlani,
                            screens::musteri::BarHesabiAlaniProps{.onAc = [sayfa, barAcilisi](const std::string& ad) {
                              if (base::kirp(ad).empty()) return sayfa.set(AcikSayfa{.tur = Sayfa::HesapAc});
                              sayfa.set(AcikSayfa{});
                              screens::musteri::barHesabiniAc(barAcilisi, ad);
                            }});
      } else if (kanal == "bar") {
        const std::string eski = p.paketMeta->musteriAd;
        if (!**barAdi) **barAdi = eski;  // kept while the sheet is open
        barHesabi = bilesen(screens::musteri::BarHesabiAlani,
                            screens::musteri::BarHesabiAlaniProps{.barHesabi = true, .ilkAd = eski,
                                                         .onDegisim = [ad = *barAdi](const std::string& s) { *ad = s; }});
        aksiyonKapat = [sayfaKapat, ad = *barAdi, eski, bid = p.businessId, tabId = p.tabId, hazirla = barAcilisi.hazirla] {
          sayfaKapat();
          const std::string yeni = ad->value_or(eski);
          ad->reset();
          screens::musteri::barHesabiniAdlandir(bid, tabId, eski, yeni, hazirla);
        };
      }
      sayfaNode = bilesen(EylemSayfasi, EylemSayfasiProps{.baslik = "Aksiyonlar",
                                                          .bolumler = std::move(bolumler),
                                                          .onKapat = aksiyonKapat,
                                                          .ust = std::move(barHesabi)});
      break;
    }
    case Sayfa::MusteriBilgileri:
      sayfaNode = bilesen(screens::musteri::MusteriBilgileri,
                          screens::musteri::MusteriBilgileriProps{.isletme = p.businessId, .tabId = p.tabId, .kanal = kanal,
                                                         .adOdak = sayfa->liste, .userId = userId, .olustur = olustur,
                                                         .hazirla = [sunucudaBekle] { return sunucudaBekle({}); },
                                                         .onKapat = sayfaKapat});
      break;
    case Sayfa::HesapAc:
      sayfaNode = bilesen(screens::musteri::HesapAcSayfasi,
                          screens::musteri::HesapAcSayfasiProps{
                              .onAc = [sayfaKapat, a = screens::musteri::BarHesabiAcilisi{
                                                       .isletme = p.businessId, .tabId = p.tabId, .userId = userId,
                                                       .kayitli = kayitli,
                                                       .hazirla = [sunucudaBekle] { return sunucudaBekle({}); },
                                                       .git = [yon](const std::string& rota) { yon->replace(rota); }}](
                                         const std::string& ad) {
                                sayfaKapat();
                                screens::musteri::barHesabiniAc(a, ad);
                              },
                              .onKapat = sayfaKapat});
      break;
    case Sayfa::Satir:
      if (acikSatir) {
        const GorunumSatiri& sr = *acikSatir;
        std::vector<SayfaEylemi> islemler;
        const std::string anahtar = sr.anahtar;
        islemler.push_back({sr.not_ ? "Notu düzenle" : "Not ekle", "",
                            [sayfa, anahtar] { sayfa.set(AcikSayfa{.tur = Sayfa::KalemNotu, .id = anahtar}); }});
        if (sr.tur == SatirTuru::Kombo && sr.urunId) {
          const std::string kid = *sr.urunId;
          const bool gonderildi = sr.gonderildi;
          const auto adet = sr.orneklar.size();
          const bool tanimli = !comboSlotlari(kid, komboKaynagi).empty();
          islemler.push_back({"Bileşenleri değiştir", "", [sayfa, kid, anahtar, gonderildi, adet, tanimli] {
                                if (gonderildi)
                                  return ui::uyar("Mutfak başladı",
                                                  "Bu menünün hazırlığı başladı; bileşen değiştirilemez. Satırı sebep "
                                                  "göstererek iptal edip yenisini ekle.");
                                if (adet > 1)
                                  return ui::uyar("Birden çok menü",
                                                  "Bu satırda " + std::to_string(adet) +
                                                      " menü var. Bileşen değiştirmek için önce \"−\" ile adedi 1'e "
                                                      "düşür — hangi setin değişeceği başka türlü belli olmaz.");
                                if (!tanimli)
                                  return ui::uyar("Menü tanımı yok", "Bu menünün tanımı değişmiş ya da silinmiş; "
                                                                     "bileşen seçimi açılamıyor.");
                                sayfa.set(AcikSayfa{.tur = Sayfa::Kombo, .id = kid, .satir = anahtar});
                              }});
        }
        if (kanal == "masa" && sr.gonderildi && kalemTasinabilir)
          islemler.push_back({"Başka masaya taşı", "", [kalemTasimaAc, ids = sr.kalemIdleri] { kalemTasimaAc(ids); }});
        sayfaNode = bilesen(EylemSayfasi, satirSayfasi(satirBaglami, sr, std::move(islemler), sayfaKapat));
      }
      break;
    case Sayfa::HizliOde:
      sayfaNode = bilesen(HizliOdeSayfasi, HizliOdeSayfasiProps{
                                               .kalan = t.kalan,
                                               .okcYontemleri = okcHizli,
                                               .yontemler = hizliYontemler,
                                               .onSec = [sayfaKapat, kapanis](const HizliYontem& y) {
                                                 sayfaKapat();
                                                 if (y.okcTipi) hizliOdeOkc(kapanis, y);
                                                 else hizliOde(kapanis, y);
                                               },
                                               .onKapat = sayfaKapat});
      break;
    case Sayfa::HesapIkrami:
      sayfaNode = bilesen(odeme::HesapIkramiSayfasi,
                          odeme::HesapIkramiProps{
                              .kalan = t.kalan,
                              .genis = genis,
                              .ikramEngeli = odeme::ikramEngeli(kapanis.girdi.yetki.ikram, t.odenen),
                              .tahsilEdilemediAcik = kapanis.girdi.yetki.odenmez,
                              .onIkram = [sayfaKapat, kapanis](const std::string& sebep) {
                                sayfaKapat();
                                hesapIkramEt(kapanis, sebep);
                              },
                              .onTahsilEdilemedi = [sayfaKapat, kapanis] {
                                sayfaKapat();
                                tahsilEdilemedi(kapanis);
                              },
                              .onKapat = sayfaKapat});
      break;
    case Sayfa::FaturaTalebi:
      sayfaNode = bilesen(odeme::FaturaTalebiSayfasi,
                          odeme::FaturaTalebiSayfasiProps{.tabId = p.tabId, .net = t.net, .mevcut = faturaTalebi,
                                                          .genis = genis, .onKapat = sayfaKapat});
      break;
    case Sayfa::TabvelaIptal:
    case Sayfa::TabvelaTemizle: {
      // The whole bill's reason: for its void, or for clearing it.
      const bool iptal = sayfa->tur == Sayfa::TabvelaIptal;
      sayfaNode = bilesen(SebepSayfasi, {.baslik = iptal ? "Tabvela iptal" : "Tabvelayı temizle",
                                         .sebepler = satirVerisi->sebepler,
                                         .onOnayla = [sayfaKapat, kapanis, iptal](const IptalSebebi& s) {
                                           sayfaKapat();
                                           if (iptal) tabvelaIptalEt(kapanis, data::Sebep{s.id, s.ad});
                                           else tabvelaTemizleBitir(kapanis, data::Sebep{s.id, s.ad});
                                         },
                                         .onKapat = sayfaKapat});
      break;
    }
    case Sayfa::KisiSayisi: {
      std::set<std::string> kisiyeBagli;
      for (const auto& u : urunler)
        if (u.kisiSayisinaBagli.value_or(0) == 1) kisiyeBagli.insert(u.id.value_or(""));
      // A product that waits for the count is added once the count is stored.
      const std::optional<Ekleme> bekleyen = sayfa->id.empty() ? std::nullopt : *kisiBekleyen;
      const bool bekleyenKisiBasi = bekleyen && kisiyeBagli.contains(bekleyen->urunId);
      auto kisiyiKaydet = [sayfaKapat, olustur, hat, kisiyeBagli, kalemlerKopya = kalemler.data, eski = p.kisiSayisi,
                         kapili = servis.gonderimKapisi, bid = p.businessId, uid = userId, tabId = p.tabId, bekleyen,
                         bekleyenKisiBasi, adisyondakiUrunler, kisiBekleyen](int64_t n) {
        sayfaKapat();
        kisiBekleyen.set(std::nullopt);
        try {
          olustur();
          data::adisyon::setKisiSayisi(tabId, n);
          if (bekleyen) {
            // The product the count was asked for: a per-person one comes once, as many as the guests.
            std::optional<Ekleme> ekle;
            if (!bekleyenKisiBasi) ekle = bekleyen;
            else if (n > 0 && !adisyondakiUrunler.contains(bekleyen->urunId))
              ekle = Ekleme{.urunId = bekleyen->urunId, .adet = static_cast<int>(std::min<int64_t>(n, 99))};
            if (n > 0) {
              const KisiAyari a = kisiAyari(kalemlerKopya, kisiyeBagli, n, kapili);
              if (!a.iptal.empty())
                data::adisyon::cancelItems(a.iptal, {bid, uid, tabId, std::string("Kişi sayısı azaldı")});
              if (auto h = hat.lock())
                for (const auto& e : a.eklenecek) h->ekle(Ekleme{.urunId = e.urunId, .adet = e.adet});
            }
            if (ekle)
              if (auto h = hat.lock()) h->ekle(*ekle);
            return true;
          }
          if (n == 0 || n == eski) return true;
          const KisiAyari a = kisiAyari(kalemlerKopya, kisiyeBagli, n, kapili);
          if (!a.iptal.empty())
            data::adisyon::cancelItems(a.iptal, {bid, uid, tabId, std::string("Kişi sayısı azaldı")});
          if (auto h = hat.lock())
            for (const auto& e : a.eklenecek) h->ekle(Ekleme{.urunId = e.urunId, .adet = e.adet});
          if (!a.kalanlar.empty()) {
            std::string liste;
            for (size_t i = 0; i < a.kalanlar.size(); ++i) liste += (i ? ", " : "") + a.kalanlar[i];
            ui::uyar("Kişi sayısından fazla kalem var",
                     liste + " mutfağa gittiği için kendiliğinden çıkarılmadı. Gerekirse kaleme dokunup iptal et.");
          }
        } catch (...) {
          ui::uyar("Kaydedilemedi", base::hataMetni(std::current_exception()));
          return false;
        }
        return true;
      };
      // Opened by a send: once the count is stored the send goes on, past this check.
      auto kaydetKisi = [kisiyiKaydet, gonderimden = sayfa->gonderimden, gonderYolu](int64_t n) {
        if (kisiyiKaydet(n) && gonderimden && *gonderYolu) (*gonderYolu)(true);
      };
      sayfaNode = bilesen(KisiSayisiSayfasi,
                          KisiSayisiSayfasiProps{
                              .kisi = p.kisiSayisi,
                              .bekleyen = bekleyen ? kisiBeklemeMetni(bekleyenKisiBasi ? KisiBekleme::KisiBasi
                                                                                       : KisiBekleme::Zorunlu,
                                                                      [&] {
                                                                        const auto* u = urunSatiri(bekleyen->urunId);
                                                                        return u ? u->ad.value_or("") : std::string();
                                                                      }())
                                          : sayfa->gonderimden ? kisiBeklemeMetni(KisiBekleme::Zorunlu, "")
                                                               : std::string(),
                              .kayitli = kayitli,
                              .bolunebilir = !yeniVeyaBos,
                              .onKaydet = kaydetKisi,
                              .onBol = [sayfaKapat, yon, tabId = p.tabId](int64_t n) {
                                sayfaKapat();
                                try {
                                  data::adisyon::setKisiSayisi(tabId, n);
                                } catch (...) {
                                  // the split still opens; the count is only a figure for reports
                                }
                                yon->push("/odeme/" + tabId + "?bol=esit");
                              },
                              .onKapat = sayfaKapat});
      break;
    }
    case Sayfa::PaketIptal:
      sayfaNode = bilesen(IkramSayfasi, IkramSayfasiProps{.urunAd = baslik,
                                                          .onIkram = [sayfaKapat, kapanis](const std::string& sebep) {
                                                            sayfaKapat();
                                                            paketIptalEt(kapanis, sebep);
                                                          },
                                                          .onKapat = sayfaKapat,
                                                          .baslik = "Paket iptal",
                                                          .dugme = "Onayla"});
      break;
    case Sayfa::SiraBandi:
      sayfaNode = siraBandiSayfasi({.sira = std::stoll(sayfa->id),
                                    .enSira = std::min<int64_t>(data::MAX_SIRA, enYuksekSira(*satirVerisi) + *eklenenSira),
                                    .kalemIdleri = sayfa->kalemIdleri,
                                    .tabId = p.tabId,
                                    .sunucudaBekle = sunucudaBekle,
                                    .onKapat = sayfaKapat});
      break;
    case Sayfa::KoltukSecimi:
      sayfaNode = koltukSecimSayfasi(
          *koltuk, std::min<int64_t>(99, enYuksekKoltuk(*satirVerisi, p.kisiSayisi + *eklenenKoltuk)),
          [koltuk](std::optional<int64_t> k) { koltuk.set(k); }, sayfaKapat);
      break;
    case Sayfa::Profil: sayfaNode = menuSayfasi(MenuSayfasi::Profil, "", menuGirdisi); break;
    case Sayfa::TalimatNotu: sayfaNode = menuSayfasi(MenuSayfasi::Talimat, sayfa->id, menuGirdisi); break;
    case Sayfa::Transfer: sayfaNode = menuSayfasi(MenuSayfasi::Transfer, sayfa->id, menuGirdisi); break;
    default: break;  // the product sheets are drawn above
  }
  if (islem->tur != IslemSayfasi::Yok) sayfaNode = islemSayfasi(satirBaglami);
  auto sinirAc = [sayfa](const std::string& id) { sayfa.set(AcikSayfa{.tur = Sayfa::Sinir, .id = id}); };
  // The combo suggestion under the bill lines (send gate, stored bill).
  auto oneriSurumu = c.useState(0);  // re-renders after "Geç"
  auto& oneriSuruyor = c.useRef<bool>(false);
  Node oneriBandi = ui::bos();
  if (servis.gonderimKapisi && kayitli) {
    std::vector<KomboAdayi> adaylar;
    std::set<std::string> onerenGruplar;
    for (const auto& u : urunler) {
      if (u.comboOtoOner.value_or(0) != 1) continue;
      const std::string id = u.id.value_or("");
      if (u.tip == std::optional<std::string>("grup")) onerenGruplar.insert(id);
      if (u.tip == std::optional<std::string>("combo"))
        adaylar.push_back({id, u.ad.value_or(""), u.fiyat.value_or(0), comboSlotlari(id, komboKaynagi)});
    }
    const auto oneri = komboOnerisiBul(
        kalemler.data, adaylar, [&](const std::string& g) { return onerenGruplar.count(g) > 0; },
        gecilenOneriler()[p.tabId]);
    if (oneri) {
      const KomboAdayi kb = *oneri->kombo;
      const data::katalog::Urun* ku = urunSatiri(kb.id);
      data::adisyon::KomboBasi bas{kb.id, kb.ad, ku ? ku->kdvOrani : std::nullopt, oneri->komboFiyat};
      std::vector<data::adisyon::KomboParcasi> parcalar;
      std::vector<std::string> idler;
      for (const auto& e : oneri->eslesmeler) {
        std::vector<data::adisyon::KatliSecim> katli;
        int64_t ek = e.secenek->fiyatFarki;
        for (const auto& [ad, f] : e.secenekler) {
          katli.push_back({"", ad, f});
          ek += f;
        }
        const data::SatisCozumu cz = data::satisCozumleId(
            e.secenek->urunId, {e.secenek->urunId, e.secenek->prepStation, e.secenek->kdvOrani, std::nullopt, std::nullopt, false},
            cozum);
        parcalar.push_back({e.secenek->urunId, e.secenek->urunAd, cz.prepStation, cz.kdvOrani, cz.merkezId,
                            data::adisyon::katliSecimMetni(katli), ek, e.secenek->listeFiyat});
        idler.push_back(e.kalemId);
        idler.insert(idler.end(), e.secenekKalemleri.begin(), e.secenekKalemleri.end());
      }
      const data::adisyon::KomboCevirme cevirme{oneri->komboFiyat, tl(oneri->ayriToplam), kb.ad};
      auto* suruyor = &oneriSuruyor.current;
      // Writes the combo and cancels the lines in one transaction: never both charged, never the sale lost.
      auto cevir = [suruyor, hat, bas, parcalar, idler, cevirme, baglamYap, kds, uid = userId, bid = p.businessId,
                    tabId = p.tabId, sira = ku ? ku->servisSira.value_or(0) : 0] {
        if (*suruyor) return;
        if (auto h = hat.lock(); !h || h->mesgul()) return;
        *suruyor = true;
        try {
          data::adisyon::komboyaCevir(bid, tabId, bas, parcalar, uid, kds, baglamYap(sira), idler, {bid, uid, tabId, std::nullopt},
                             cevirme);
        } catch (...) {
          ui::uyar("Kombo menü eklenemedi", base::hataMetni(std::current_exception()));
        }
        *suruyor = false;
      };
      auto gec = [tabId = p.tabId, id = kb.id, oneriSurumu] {
        gecilenOneriler()[tabId].insert(id);
        oneriSurumu.set(*oneriSurumu + 1);
      };
      oneriBandi = div(cls("adisyon-kombo-onerisi"), attr("data-bolum", "kombo-onerisi"),
                       style(Stil().ek("display", "flex").ek("flex-wrap", "wrap").ek("align-items", "center").ek("gap", 8)
                                 .ek("padding", 10).ek("margin", "8px 0").ek("border-radius", tema::Yaricap.md)
                                 .ek("background", r.sariZemin).ek("color", r.sariYazi)),
                       div(style(Stil().ek("flex", "1").ek("min-width", 0)),
                           strong("Kombo menü: " + kb.ad),
                           div(style(Stil().ek("font-size", 13)), oneriAciklamasi(*oneri))),
                       bilesen(kit::Buton, {.etiket = "Geç", .onPress = gec, .tur = kit::ButonTur::sessiz}),
                       bilesen(kit::Buton, {.etiket = "Menüye çevir", .onPress = cevir, .tur = kit::ButonTur::birincil}));
    }
  }

  // A tap on a row opens its sheet, or while selecting toggles it.
  auto satirAc = [sayfa, secimModu, secili](const std::string& anahtar) {
    if (!*secimModu) return sayfa.set(AcikSayfa{.tur = Sayfa::Satir, .id = anahtar});
    auto s = *secili;
    if (!s.erase(anahtar)) s.insert(anahtar);
    secili.set(std::move(s));
  };

  auto tus = [rakamlar, kapanis, sayfa](const std::string& k) {
    if (k == "C") {
      if (!rakamlar->empty()) rakamlar.set("");
      else tabvelaTemizle(kapanis, [sayfa] { sayfa.set(AcikSayfa{.tur = Sayfa::TabvelaTemizle}); });
      return;
    }
    rakamlar.set(tusRakam(*rakamlar, k));
  };
  auto tusAcKapa = [tusDurumu] { tusDurumu.ayarla(!tusDurumu.kapali); };

  std::map<std::string, double> adisyondaki;
  const auto profilFiyatlari = profil.urunFiyatlari(urunler);
  for (const auto& s : satirlar)
    if (s.urunId) adisyondaki[*s.urunId] += s.adet;

  // Unsent lines under a send gate, for "Kaydet".
  const std::vector<std::string> gonderilmemis = gonderilmemisIdler;
  int64_t gonderilmemisAdet = 0;
  for (const auto& s : satirlar)
    if (!s.gonderildi) gonderilmemisAdet += static_cast<int64_t>(s.adet);

  const std::string tabId = p.tabId;
  const std::string sonraRota = p.paketMeta ? (p.paketMeta->tip == "dogrudan" ? "" : "/siparisler") : "/masalar";
  const bool dogrudan = p.paketMeta && p.paketMeta->tip == "dogrudan";
  // What the send must ask first: the guest count an unsent line's group
  // requires, and the customer of the bill's profile (the stored one, else
  // the one in force).
  GonderimGirdisi gg{.kisi = p.kisiSayisi};
  {
    std::set<std::string> bekleyenUrunler;
    for (const auto& k : kalemler.data)
      if (!k.gonderildiAt)
        if (auto pid = k.productId) bekleyenUrunler.insert(*pid);
    for (const auto& u : urunler)
      if (bekleyenUrunler.contains(u.id.value_or("")) &&
          zorunluGruplar.contains(u.muhasebeGrupId.value_or("")))
        gg.kisiGerekli = true;
    const data::adisyon::SiparisProfili* tp = profil.bul(p.tabProfilId);
    if (!tp && profil.etkin) tp = &*profil.etkin;
    if (tp && tp->musteriZorunlu) gg.musteriProfili = tp->ad;
    auto dolu = [](const std::optional<std::string>& a, const std::string& b) {
      return a && !base::kirp(*a).empty() ? *a : b;
    };
    gg.musteriAd = dolu(p.musteriAd, p.paketMeta ? p.paketMeta->musteriAd : "");
    gg.musteriTel = dolu(p.musteriTel, p.paketMeta ? p.paketMeta->musteriTel : "");
  }
  gonderYoluRef.current = [gonderilmemis, gonderiliyor, sonrasi, sonraRota, dogrudan, gg, sayfa](bool kisiAtla) {
    if (*gonderiliyor || gonderilmemis.empty()) return;
    GonderimGirdisi g = gg;
    g.kisiAtla = kisiAtla;
    const GonderimKarari k = gonderimKarari(g);
    if (k.tur == GonderimKarari::Tur::KisiSor) return sayfa.set(AcikSayfa{.tur = Sayfa::KisiSayisi, .gonderimden = true});
    if (k.tur == GonderimKarari::Tur::MusteriSor) {
      ui::uyar(k.baslik, k.mesaj);
      return sayfa.set(AcikSayfa{.tur = Sayfa::MusteriBilgileri, .liste = true});
    }
    gonderiliyor.set(true);
    try {
      data::adisyon::sendItems(gonderilmemis, true);
      if (!dogrudan) sonrasi(sonraRota);
    } catch (...) {
      ui::uyar("Kaydedilemedi", base::hataMetni(std::current_exception()));
    }
    gonderiliyor.set(false);
  };
  auto kaydet = [gonderYolu] { (*gonderYolu)(false); };
  auto ode = [yon, tabId, kapanis, net = t.net] {
    if (net == 0 && kapanis.girdi.bos) return ui::uyar("Boş tabvela", "Bu tabvelada kalem yok.");
    if (!kapanis.gonderilecekler.empty()) {
      try {
        data::adisyon::sendItems(kapanis.gonderilecekler, true);
      } catch (...) {
        return ui::uyar("Sipariş kaydedilemedi", base::hataMetni(std::current_exception()));
      }
    }
    yon->push("/odeme/" + tabId);
  };

  // Header.
  Node ust = div(cls("adisyon-ust"), attr("data-bolum", "ust"),
                 style(Stil().ek("display", "flex").ek("align-items", "center").ek("gap", 8).ek("flex-wrap", "wrap")
                           .ek("padding", "8px 0")),
                 h2(style(Stil().ek("margin", 0).ek("font-size", 20).ek("flex", "1").ek("min-width", 0)
                              .ek("overflow-wrap", "anywhere")),
                    baslik),
                 bilesen(SyncBadge),
                 *secimModu
                     ? bilesen(kit::Buton, {.etiket = "DÜZENLEME", .onPress = satirBaglami.secimBitir,
                                            .tur = kit::ButonTur::aksanCerceve})
                     : bilesen(kit::Buton, {.etiket = "Aksiyonlar",
                                            .onPress = [sayfa] { sayfa.set(AcikSayfa{.tur = Sayfa::Aksiyonlar}); },
                                            .tur = kit::ButonTur::ikincil, .disabled = bosTabvela}));

  // Seats are in use on a table bill with guests or lines written to seats.
  const int64_t enKoltukNo =
      kanal == "masa" ? std::min<int64_t>(99, enYuksekKoltuk(*satirVerisi, p.kisiSayisi + *eklenenKoltuk)) : 0;
  const bool koltukVar = enKoltukNo > 0;
  // The chip bar: table bills, stored bills and the selection mode.
  Node cipBari = ui::bos();
  if (kanal == "masa" || kayitli || *secimModu) {
    // Drawn from the start, so the first line adds no component before the
    // product grid (a tap in flight keeps its handler).
    Node secCipi = *secimModu
                   ? ui::bos()
                   : span(attr("data-secim-ac", ""),
                          bilesen(kit::Cip, kit::CipProps{.etiket = "Seç", .onPress = [secimModu] { secimModu.set(true); }}));
    Node kisiCipi = kanal != "masa" ? ui::bos()
                                    : span(attr("data-kisi-ac", ""),
                                           bilesen(kit::Cip, kit::CipProps{
                                                                 .etiket = p.kisiSayisi > 0
                                                                               ? std::to_string(p.kisiSayisi) + " kişi"
                                                                               : std::string("Kişi sayısı"),
                                                                 .aktif = p.kisiSayisi > 0,
                                                                 .onPress = [sayfa] {
                                                                   sayfa.set(AcikSayfa{.tur = Sayfa::KisiSayisi});
                                                                 }}));
    Node musteriCipi = data::teslimatEkseni(kanal) || *secimModu
                           ? ui::bos()
                           : bilesen(screens::musteri::MusteriCipi, screens::musteri::MusteriCipiProps{
                                                               .tabId = p.tabId, .onPress = [sayfa] {
                                                                 sayfa.set(AcikSayfa{.tur = Sayfa::MusteriBilgileri});
                                                               }});
    Node grupCipi = grupSiparisi && kayitli
                        ? bilesen(GrupCipi, GrupCipiProps{.businessId = p.businessId, .tabId = p.tabId,
                                                          .grupta = p.tabGrupId.has_value(),
                                                          .gonderimKapisi = servis.gonderimKapisi,
                                                          .hazirla = grupHazirla})
                        : ui::bos();
    Node hazirCipi = bilesen(HazirBildirCipi,
                             HazirBildirCipiProps{.businessId = p.businessId, .tabId = p.tabId,
                                                  .gorunur = kanal == "masa" && kayitli && p.musteriTel &&
                                                             !base::kirp(*p.musteriTel).empty()});
    cipBari = div(cls("adisyon-cip-bari"), style(Stil().ek("padding", "0 0 8px").ek("display", "flex").ek("gap", 8)
                                                     .ek("flex-wrap", "wrap")),
                  std::move(kisiCipi), std::move(musteriCipi), std::move(grupCipi), std::move(hazirCipi), std::move(secCipi),
                  bilesen(notlar::NotCipleri, notlar::NotCipleriProps{p.tabId, p.not_.has_value(), notlarAc}));
    // The order profile's chip while this device offers profiles; keyed, as is the view chip after it.
    if (!profil.sunulan.empty())
      cipBari.cocukEkle(span(attr("data-profil-ac", ""),
                             bilesen(kit::Cip, kit::CipProps{.etiket = profilCipiEtiketi(*menuGirdisi),
                                                             .aktif = p.tabProfilId.has_value(),
                                                             .onPress = [sayfa] {
                                                               sayfa.set(AcikSayfa{.tur = Sayfa::Profil});
                                                             }}))
                            .anahtar("profil"));
    // The view chip, last, so it never shifts the chips before it; drawn
    // before the first line too, so that line adds no component before the
    // product grid (a tap in flight keeps its handler).
    const auto secenekler = gorunumSecenekleri(servis.siraKullan, koltukVar);
    if (secenekler.size() > 1) {
      std::vector<kit::SegmentSecenegi> ss;
      for (const auto g : secenekler) ss.push_back({std::string(gorunumAdi(g)), std::string(gorunumAdi(g))});
      cipBari.cocukEkle(span(attr("data-gorunum-sec", ""),
                             bilesen(kit::Segment, kit::SegmentProps{
                                                       .secenekler = std::move(ss),
                                                       .secili = std::string(gorunumAdi(gecerliGorunum(
                                                           *gorunum, servis.siraKullan, koltukVar))),
                                                       .onSec = [gorunum, secenekler](const std::string& id) {
                                                         for (const auto g : secenekler)
                                                           if (gorunumAdi(g) == id) gorunum.set(g);
                                                       }}))
                            .anahtar("gorunum"));
    }
  }
  // The seat bar and the course bar of a table bill: what new lines get.
  Node koltukBari = ui::bos(), siraBari = ui::bos();
  if (kanal == "masa") {
    const int64_t enKoltuk = std::min<int64_t>(99, enYuksekKoltuk(*satirVerisi, p.kisiSayisi + *eklenenKoltuk));
    if (enKoltuk > 0) {
      Node b = div(cls("adisyon-koltuk-bari"), attr("data-bolum", "koltuk-bari"),
                   style(Stil().ek("display", "flex").ek("flex-wrap", "wrap").ek("align-items", "center").ek("gap", 6)
                             .ek("padding", "0 0 8px")));
      if (genis) b.cocukEkle(span(style(Stil().ek("font-size", 13).ek("color", r.metinAcik)), "Koltuk seç"));
      b.cocukEkle(bilesen(kit::Cip, {.etiket = "Ortak", .aktif = !*koltuk, .onPress = [koltuk] { koltuk.set(std::nullopt); }}));
      for (int64_t n = 1; n <= enKoltuk; ++n)
        b.cocukEkle(bilesen(kit::Cip, {.etiket = std::to_string(n), .aktif = *koltuk == n,
                                       .onPress = [koltuk, n] { koltuk.set(n); }})
                        .anahtar("k" + std::to_string(n)));
      if (*eklenenKoltuk < 99 - p.kisiSayisi && enKoltuk < 99)
        b.cocukEkle(bilesen(kit::Cip, {.etiket = "+", .onPress = [eklenenKoltuk, koltuk, enKoltuk] {
                                         eklenenKoltuk.set(*eklenenKoltuk + 1);
                                         koltuk.set(enKoltuk + 1);
                                       }}));
      koltukBari = std::move(b);
    }
    if (servis.siraKullan) {
      const int64_t enSira = std::min<int64_t>(data::MAX_SIRA, enYuksekSira(*satirVerisi) + *eklenenSira);
      Node b = div(cls("adisyon-sira-bari"), attr("data-bolum", "sira-bari"),
                   style(Stil().ek("display", "flex").ek("flex-wrap", "wrap").ek("align-items", "center").ek("gap", 6)
                             .ek("padding", "0 0 8px")),
                   span(style(Stil().ek("font-size", 13).ek("font-weight", "700").ek("color", r.metinAcik)), "SIRA"),
                   bilesen(kit::Cip, {.etiket = "Oto", .aktif = !*siraSecimi,
                                      .onPress = [siraSecimi] { siraSecimi.set(std::nullopt); }}));
      for (const int64_t n : data::siraNolari(static_cast<double>(enSira)))
        b.cocukEkle(bilesen(kit::Cip, {.etiket = data::siraAdi(n), .aktif = *siraSecimi == n,
                                       .onPress = [siraSecimi, n] { siraSecimi.set(n); }})
                        .anahtar("s" + std::to_string(n)));
      if (enSira < data::MAX_SIRA)
        b.cocukEkle(bilesen(kit::Cip, {.etiket = "+", .onPress = [eklenenSira, siraSecimi, enSira] {
                                         eklenenSira.set(*eklenenSira + 1);
                                         siraSecimi.set(enSira + 1);
                                       }}));
      b.cocukEkle(bilesen(kit::Cip, {.etiket = "Sırasız", .aktif = *siraSecimi == std::optional<int64_t>(data::SIRASIZ),
                                     .onPress = [siraSecimi] { siraSecimi.set(data::SIRASIZ); }}));
      siraBari = std::move(b);
    }
  }
  Node secimBolumu = ui::bos();
  if (*secimModu) {
    auto tusC = tus;
    secimBolumu = secimBari(r, satirBaglami,
                            {.koltukVar = kanal == "masa",
                             .tasi = kalemTasinabilir ? ui::Islev<void(std::vector<std::string>)>(kalemTasimaAc)
                                                      : ui::Islev<void(std::vector<std::string>)>(),
                             .temizle = [tusC] { tusC("C"); },
                             .sec = [secili](std::set<std::string> s) { secili.set(std::move(s)); }});
  }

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
    if (kayitli) {
      m.ozellikEkle("role", "button");
      m.ozellikEkle("tabindex", "0");
      m.isleyiciEkle(tiklaninca(kit::Eylem([sayfa] { sayfa.set(AcikSayfa{.tur = Sayfa::MusteriBilgileri}); })));
    }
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
    const std::set<std::string>* sec = *secimModu ? &*secili : nullptr;
    // A long press moves an unsent row to another course.
    ui::Islev<void(const std::string&)> siraTasi;
    if (servis.siraKullan)
      siraTasi = [islem = satirBaglami.islem](const std::string& a) {
        islem.set({.tur = IslemSayfasi::Sira, .satir = a});
      };
    const AdisyonGorunumu g = gecerliGorunum(*gorunum, servis.siraKullan, koltukVar);
    if (g == AdisyonGorunumu::Sirayla) {
      govde.cocukEkle(satirListesi(r, satirlar, servis.gonderimKapisi, satirAc, indirimAdiBul, indirimAdi, sec, nullptr,
                                   siraTasi, satirBasma));
    } else {
      Node gruplar = div(cls("adisyon-gruplar"), attr("data-gorunum", std::string(gorunumAdi(g))));
      const auto liste = g == AdisyonGorunumu::KoltugaGore ? koltugaGore(satirlar) : sirayaGore(satirlar, kalemler.data);
      for (const auto& grup : liste) {
        Node bant = ui::bos();
        if (g == AdisyonGorunumu::KoltugaGore) {
          bant = koltukBandi(r, grup);
        } else if (!grup.bant.empty()) {
          ui::Islev<void()> bas;
          if (!grup.gonderilmemisKalemler.empty())
            bas = [sayfa, n = grup.sira, ids = grup.gonderilmemisKalemler] {
              sayfa.set(AcikSayfa{.tur = Sayfa::SiraBandi, .id = std::to_string(n), .kalemIdleri = ids});
            };
          else if (kanal == "masa" && kalemTasinabilir)
            bas = [kalemTasimaAc, ids = grup.kalemler] { kalemTasimaAc(ids); };
          bant = siraBandi(r, grup, bas, [satirBaglami, n = grup.sira] { siraHazirla(satirBaglami, n); });
        }
        gruplar.cocukEkle(div(cls("adisyon-grup"), attr("data-grup", grup.anahtar), std::move(bant),
                              satirListesi(r, satirlar, servis.gonderimKapisi, satirAc, indirimAdiBul, indirimAdi, sec,
                                           &grup.satirlar, siraTasi, satirBasma))
                              .anahtar(grup.anahtar));
      }
      govde.cocukEkle(std::move(gruplar));
    }
    govde.cocukEkle(std::move(oneriBandi));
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
               std::move(ust), bilesen(HesapRedleri, {.tabId = p.tabId, .masaId = p.tableId}), std::move(cipBari),
               std::move(koltukBari), std::move(siraBari), std::move(secimBolumu),
               std::move(musteri), std::move(govde), toplamBlogu(r, t, p.iskontoTip, p.iskontoDeger, indirimAdi),
               std::move(bildiriSatiri), std::move(altBar));
  };

  // The keyboard-wedge barcode reader, listening to the whole page while no
  // sheet is open; a scanned code finds a product, a discount code or nobody.
  auto& okuyucu = c.useRef<BarkodOkuyucu>();
  auto& taramaYolu = c.useRef<ui::Islev<void(const std::string&)>>();
  {
    std::vector<IndirimKodu> kodlar;
    for (const auto& d : indirimler.data)
      if (d.sayi("aktif").value_or(1) == 1) kodlar.push_back({d.metin("id").value_or(""), d.metin("kod")});
    taramaYolu.current = [veri, yol, sayfa, kodlar, bos = bosTabvela, indirimYolu,
                          menuYonet = izin.can("menu_yonet")](const std::string& kod) {
      struct Aday {
        const data::katalog::Urun* s;
        std::optional<std::string> sku, barkod;
      };
      std::vector<Aday> adaylar;
      for (const auto& u : veri->urunler) adaylar.push_back({&u, u.sku, u.barkod});
      const Aday* a = barkodlaBul(adaylar, kod, [](const Aday& x) {
        return AranacakAlanlar{"", x.sku ? std::optional<std::string_view>(*x.sku) : std::nullopt,
                               x.barkod ? std::optional<std::string_view>(*x.barkod) : std::nullopt};
      });
      std::optional<BulunanUrun> bulunan;
      if (a)
        bulunan = BulunanUrun{a->s->ad.value_or(""), a->s->tekBasinaSatilmaz.value_or(0) == 1,
                              urunMusaitDegil(a->s->tukendi.value_or(0) == 1, a->s->tukendiBitis,
                                              base::simdi())};
      const TaramaKarari k = taramaKarari(kod, bulunan, kodlar, bos, menuYonet);
      switch (k.tur) {
        case TaramaTuru::Urun:
          if (*yol) (*yol)(a->s->id.value_or(""));
          return;
        case TaramaTuru::Indirim:
          if (k.indirimId && *indirimYolu) (*indirimYolu)(*k.indirimId);
          return;
        case TaramaTuru::BilinmeyenBarkod: sayfa.set(AcikSayfa{.tur = Sayfa::BilinmeyenBarkod, .id = kod}); return;
        default: ui::uyar(k.baslik, k.mesaj); return;
      }
    };
  }
  auto* okuyucuP = &okuyucu.current;
  auto* taramaP = &taramaYolu.current;
  // A code typed into the product search and sent with Enter: a discount's
  // code applies it as a scan would; any other text stays a search.
  auto& aramaKoduRef = c.useRef<ui::Islev<void(const std::string&)>>();
  {
    std::vector<IndirimKodu> kodlar;
    for (const auto& d : indirimler.data)
      if (d.sayi("aktif").value_or(1) == 1) kodlar.push_back({d.metin("id").value_or(""), d.metin("kod")});
    aramaKoduRef.current = [kodlar, bos = bosTabvela, indirimYolu, arama, aramaAcik](const std::string& yazilan) {
      const TaramaKarari k = taramaKarari(yazilan, std::nullopt, kodlar, bos, false);
      if (k.tur == TaramaTuru::Indirim) {
        if (k.indirimId && *indirimYolu) (*indirimYolu)(*k.indirimId);
      } else if (k.tur == TaramaTuru::OnceKalemEkle) {
        ui::uyar(k.baslik, k.mesaj);
      } else {
        return;
      }
      arama.set("");
      aramaAcik.set(false);
    };
  }
  auto* aramaKoduP = &aramaKoduRef.current;
  const bool okuyucuAcik = sayfa->tur == Sayfa::Yok && islem->tur == IslemSayfasi::Yok;
  auto tusDinle = [okuyucuP, taramaP, okuyucuAcik](const Olay& o) {
    if (!okuyucuAcik) return;
    // The page hands over only keys typed outside fields.
    const TusSonucu r = okuyucuP->tus({o.tus, base::simdi(), o.ctrl, o.alt, o.meta, false});
    if (r.kod && *taramaP) (*taramaP)(*r.kod);
  };

  const AdisyonYerlesimi y = adisyonYerlesimi(icerik);
  Node tusEylemi = ui::bos();
  if (tasinabilir || !hizliYontemler.empty() || !okcHizli.empty() || kanal != "dogrudan" || bekletilebilir) {
    tusEylemi = div(cls("adisyon-tus-eylemi"), style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 4)));
    auto ipucu = [&](const char* m) { return span(style(Stil().ek("font-size", 12).ek("color", r.metinSoluk)), m); };
    if (tasinabilir) {
      tusEylemi.cocukEkle(bilesen(kit::Buton, {.etiket = tasimaEtiketi, .onPress = tasimaAc, .tur = kit::ButonTur::ikincil,
                                               .tamGenislik = true, .disabled = yeniVeyaBos}));
      tusEylemi.cocukEkle(ipucu("Tuş takımına masa numarası yazıp dokunursan doğrudan o masaya atar"));
    }
    if (!hizliYontemler.empty() || !okcHizli.empty()) {
      tusEylemi.cocukEkle(bilesen(kit::Buton, {.etiket = "Hızlı Öde", .onPress = hizliOdeAc, .tur = kit::ButonTur::ikincil,
                                               .tamGenislik = true, .disabled = yeniVeyaBos}));
      tusEylemi.cocukEkle(ipucu("Ödeme yöntemini seçince kalan tutarın tamamı tahsil edilir ve hesap kapanır"));
    }
    if (kanal != "dogrudan")
      tusEylemi.cocukEkle(bilesen(kit::Buton, {.etiket = "Ön Hesap", .onPress = onHesap, .tur = kit::ButonTur::ikincil,
                                               .tamGenislik = true, .disabled = !kayitli}));
    if (bekletilebilir)
      tusEylemi.cocukEkle(bilesen(kit::Buton, {.etiket = "Beklet", .onPress = beklet, .tur = kit::ButonTur::ikincil,
                                               .tamGenislik = true}));
  }
  Node tuslar = tusTakimi(r, tusDurumu.kapali, *rakamlar, tusAcKapa, tus, std::move(tusEylemi));
  if (y.genis) {
    Node urunKolonu = div(style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 8)
                                    .ek("flex", "1").ek("min-width", 0)),
                          std::move(tuslar),
                          bilesen(UrunPaneli, {.izgaraGenisligi = y.izgaraGenisligi, .genis = true,
                                               .adisyondakiAdet = adisyondaki, .onSec = urunSec,
                                               .menuYonet = izin.can("menu_yonet"), .onUzunBas = sinirAc,
                                               .isleyiciler = menuIsleyicileri, .profilFiyatlari = profilFiyatlari,
                                               .fiyatBandi = fiyatBandi(profil.etkin ? &*profil.etkin : nullptr)}));
    Node kok = div(cls("adisyon-ekrani"), attr("data-ekran", "adisyon"), attr("data-tus-dinle", ""), onKeyDown(tusDinle),
                   attr("data-yerlesim", "genis"),
                   style(Stil().ek("display", "flex").ek("gap", 12).ek("align-items", "flex-start")
                             .ek("padding", 12).ek("color", r.metin)));
    if (solElli) {
      kok.cocukEkle(std::move(urunKolonu));
      kok.cocukEkle(adisyonKolonu(y.adisyonGenisligi));
    } else {
      kok.cocukEkle(adisyonKolonu(y.adisyonGenisligi));
      kok.cocukEkle(std::move(urunKolonu));
    }
    kok.cocukEkle(std::move(sayfaNode));
    return kok;
  }

  // Phone: one pane at a time.
  if (!*menuPani) {
    Node bar = div(cls("adisyon-pano-bar"), style(Stil().ek("display", "flex").ek("gap", 8).ek("padding", "8px 0")));
    if (tasinabilir)
      bar.cocukEkle(bilesen(kit::Buton, {.etiket = tasimaEtiketi, .onPress = tasimaAc, .tur = kit::ButonTur::ikincil,
                                         .tamGenislik = true, .disabled = yeniVeyaBos}));
    bar.cocukEkle(bilesen(kit::Buton, {.etiket = "Ürün ekle", .onPress = [menuPani] { menuPani.set(true); },
                                       .tur = kit::ButonTur::birincil, .tamGenislik = true}));
    return div(cls("adisyon-ekrani"), attr("data-ekran", "adisyon"), attr("data-tus-dinle", ""), onKeyDown(tusDinle),
                   attr("data-yerlesim", "dar"),
               style(Stil().ek("padding", 8).ek("color", r.metin)), std::move(bar), adisyonKolonu(0), std::move(sayfaNode));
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
                                          .tur = kit::ButonTur::sessiz}),
                     // The seat new lines go to; keyed, so its coming never shifts the buttons after it.
                     koltukVar ? span(attr("data-koltuk-hapi", ""),
                                      bilesen(kit::Cip, kit::CipProps{
                                                            .etiket = koltukHapiEtiketi(*koltuk),
                                                            .aktif = koltuk->has_value(),
                                                            .onPress = [sayfa] {
                                                              sayfa.set(AcikSayfa{.tur = Sayfa::KoltukSecimi});
                                                            }}))
                                     .anahtar("koltuk-hapi")
                               : ui::bos(),
                     bilesen(kit::Buton, {.etiket = "Tuş takımı", .onPress = tusAcKapa, .tur = kit::ButonTur::ikincil})
                         .anahtar("tus"),
                     bilesen(kit::Buton, {.etiket = "Ara", .onPress = [aramaAcik] { aramaAcik.set(!*aramaAcik); },
                                          .tur = kit::ButonTur::ikincil})
                         .anahtar("ara"),
                     bilesen(kit::Buton, {.etiket = "Menüyü kapat · " + tlKurussuz(t.net), .onPress = menuyuKapat,
                                          .tur = kit::ButonTur::birincil})
                         .anahtar("kapat"));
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
                                           .tur = kit::ButonTur::sessiz})));
      if (*siparisAcik) s.cocukEkle(satirListesi(r, satirlar, servis.gonderimKapisi, satirAc, indirimAdiBul, indirimAdi));
    }
    serit = std::move(s);
  }
  return div(cls("adisyon-ekrani"), attr("data-ekran", "adisyon"), attr("data-tus-dinle", ""), onKeyDown(tusDinle),
                   attr("data-yerlesim", "dar"), attr("data-pano", "menu"),
             style(Stil().ek("padding", 8).ek("color", r.metin)), std::move(menuBas),
             bilesen(HesapRedleri, {.tabId = p.tabId, .masaId = p.tableId}), std::move(serit),
             tusDurumu.kapali ? ui::bos() : std::move(tuslar),
             bilesen(UrunPaneli, {.izgaraGenisligi = std::max(0, icerik - 16), .genis = false,
                                  .adisyondakiAdet = adisyondaki, .onSec = urunSec, .aramaAcik = *aramaAcik,
                                  .arama = *arama, .onArama = [arama](const std::string& s) { arama.set(s); },
                                  .onAramaGonder = [aramaKoduP, arama] { if (*aramaKoduP) (*aramaKoduP)(*arama); },
                                  .menuYonet = izin.can("menu_yonet"), .onUzunBas = sinirAc,
                                  .isleyiciler = menuIsleyicileri, .profilFiyatlari = profilFiyatlari,
                                  .fiyatBandi = fiyatBandi(profil.etkin ? &*profil.etkin : nullptr)}),
             std::move(sayfaNode));
}

}  // namespace tabvela::screens::adisyon
