// "/odeme/[tabId]": takes the money for one open bill and closes it when the
// payments cover it. Every payment, tip, close and fiscal payment plan is a
// local write, so the screen works offline. In the normal branch each
// payment appends a payment row; in the fiscal branch the device stores a
// payment plan on the bill and the register's payments and the close come
// back by sync, while the waiting panel shows what the register does.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <map>

#include "app/base/hata_kuyusu.h"
#include "app/base/para.h"
#include "app/base/saat.h"
#include "app/base/tahsilat/bahsis.h"
#include "app/base/tahsilat/kapsam.h"
#include "app/base/mali/fatura.h"
#include "app/base/mali/panel.h"
#include "app/base/mali/plan.h"
#include "app/base/tarih.h"
#include "app/data/adisyon/okumalar.h"
#include "app/data/katalog/okumalar.h"
#include "app/data/odeme/mali_islemleri.h"
#include "app/data/odeme/okc_istemci.h"
#include "app/data/odeme/mali_kancalari.h"
#include "app/data/adisyon/tab_islemleri.h"
#include "app/data/adisyon/kalem_islemleri.h"
#include "app/data/odeme/odeme_islemleri.h"
#include "app/data/adisyon/tahsilatsiz.h"
#include "app/data/adisyon/odeyip_kapat.h"
#include "app/data/hub/hata.h"
#include "app/data/kanca/isletme.h"
#include "app/data/mutfak/fis_yazdir.h"
#include "app/data/odeme/musteriler.h"
#include "app/data/odeme/okumalar.h"
#include "app/data/yapilandirma/ayarlar.h"
#include "app/data/yapilandirma/yapilandirma_kancalari.h"
#include "app/screens/baslangic/oturum.h"
#include "app/screens/cerceve/app_shell.h"
#include "app/screens/odeme/hesap_ikrami.h"
#include "app/screens/odeme/fatura_talebi.h"
#include "app/screens/odeme/mali_fis_karti.h"
#include "app/screens/odeme/okc_odeme.h"
#include "app/screens/odeme/okc_paneli.h"
#include "app/screens/odeme/okc_secimi.h"
#include "app/screens/odeme/musteri_sayfasi.h"
#include "app/screens/odeme/bolme_paneli.h"
#include "app/screens/odeme/fis_girdisi.h"
#include "app/screens/odeme/fis_yuku.h"
#include "app/screens/odeme/odeme_hesabi.h"
#include "app/screens/odeme/parcalar.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/istek_kimligi.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/ikon.h"
#include "app/ui/kit/modal_sheet.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kit/stil.h"
#include "app/ui/kit/tus_takimi.h"
#include "app/ui/onay.h"
#include "app/ui/tema/tema.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::odeme {
namespace {

using namespace ui;
using base::formatKurus;
using kit::Stil;

enum class Tus { yok, odenecek, alinan, bahsis, okcBahsis };

using tema::Renkler;

struct IslemBaglamiHazirla {
  std::string businessId;
  std::optional<std::string> userId;
  std::string tabId;
};

Node OdemeEkrani(Ctx& c) {
  const auto& rota = useRota(c);
  const std::string tabId = rota.param("tabId");
  const bool esitBol = rota.param("bol") == "esit";
  auto* yon = &useYonlendirici(c);
  const std::string businessId = data::useIsletmeId(c);
  const auto personel = baslangic::useAktifPersonel(c).personelUserId;
  const auto& uye = c.useContext(cerceve::UyeBaglami);
  auto can = [&uye](const char* anahtar) { return uye.izinler.count(anahtar) > 0; };
  const auto tabSatiri = data::adisyon::useTabSonucu(data::adisyon::useTab(c, tabId).data);
  const auto kalemSonuc = data::adisyon::useTabItems(c, tabId);
  const auto odemeSonuc = data::odeme::usePayments(c, tabId);
  const auto yontemSonuc = data::odeme::useOdemeYontemleri(c, true);
  const auto masalar = data::adisyon::useTablesSonucu(data::adisyon::useTables(c).data);
  const auto bahsisAyari = data::useBahsisAyari(c);
  const auto bahsisOneri = data::bahsisOneriCoz(bahsisAyari.oneriHam).value_or(data::BAHSIS_ONERI_VARSAYILAN);
  const bool bolmeKullan = data::useBolmeKullan(c);
  const auto servis = data::useServisAkisi(c, tabId);
  const std::string sonrasi = data::useSiparisSonrasi(c);
  const auto cikis = c.useContext(cerceve::CerceveOturumuBaglami).cikisYap;
  const int genislik = cerceve::useIcerikGenislik(c);
  const auto& r = tema::useRenkler(c);
  const auto urunler = data::katalog::useProductsSonucu(data::katalog::useProducts(c).data);
  const std::string isletmeAd = data::useAktifIsletme(c).isletmeAd;
  const auto yazdir = data::mutfak::useOnHesapYazdir(c);
  const std::string okcKipi = data::odeme::useOkcKipi(c);
  const auto okcTerminal = useOkcTerminal(c);
  const auto aktifOkc = data::odeme::useAktifOkcCihazlari(c);
  const auto maliBelgeler = data::odeme::useMaliBelgeler(c, tabId);

  auto yontem = c.useState<std::optional<Yontem>>(std::nullopt);
  auto odenecek = c.useState(OdenecekTutar{});
  auto alinan = c.useState<int64_t>(0);
  auto bahsis = c.useState<int64_t>(0);
  auto tus = c.useState(Tus::yok);
  auto tusMetni = c.useState(std::string());
  auto odemelerAcik = c.useState(false);
  auto ikramAcik = c.useState(false);
  auto musteriSayfasi = c.useState<std::optional<KapanisTuru>>(std::nullopt);
  auto mesgul = c.useState(false);
  // The id of a customer added from the sheet, one per attempt.
  const auto yeniMusteri = useIstekKimligi(c);
  auto beklenen = c.useState<size_t>(0);
  auto bolme = c.useState(bolmeBaslangici(esitBol, std::nullopt));
  auto bolAcik = c.useState(esitBol);  // the split sheet of narrow screens
  auto fisYazdir = c.useState(false);
  auto sade = c.useState(false);  // method tiles without icons (wide screens)
  // The fiscal branch: the pick came from "ÖKC ödeme tipleri", or "Parçalı";
  // this screen sent a plan; the plan was withdrawn here.
  auto okcSecildi = c.useState(false);
  auto parcali = c.useState(false);
  auto okcGonderildi = c.useState(false);
  auto okcGeriCekildi = c.useState(false);
  auto okcGonderiliyor = c.useState(false);
  auto faturaAcik = c.useState(false);
  auto okcSecimAcik = c.useState(false);
  auto& okcSecimSoruldu = c.useRef(false);
  auto& oncekiAcik = c.useRef<std::optional<bool>>(std::nullopt);
  auto& panelGorundu = c.useRef(false);  // the panel was up while the bill was open
  auto& kisiAlindi = c.useRef(false);
  auto& oncekiKalan = c.useRef<std::optional<int64_t>>(std::nullopt);
  const auto musteriler = data::odeme::useMusteriler(c, businessId, can("ciro_gor") || can("odeme_al"),
                                                     musteriSayfasi->has_value());

  // The bill title and money.
  const data::adisyon::Tab* tab = tabSatiri ? &*tabSatiri : nullptr;
  std::optional<std::string> masaAd;
  if (tab)
    if (const auto* m = data::tanim::idIle(masalar, tab->tableId)) masaAd = m->ad;
  const auto kalemler = hesapKalemleri(kalemSonuc.data);
  // The lines still to pay: what the live payments' item scopes have not
  // covered. The fiscal register's receipted batches join the scope here.
  std::vector<tahsilat::KapsamliOdeme> kapsamli;
  // A register's payment stands for its receipt, whose version's scope is
  // counted below: its own copy would count the rows twice.
  for (const auto& p : odemeSonuc.data)
    kapsamli.push_back({p.metin("id").value_or(""), p.metin("iptal_of"),
                        p.metin("mali_belge_id") ? std::nullopt : p.metin("kalem_kapsam")});
  // Issued receipts' scopes first, then the live payments'.
  const auto mBelgeler = data::odeme::maliBelgeListesi(maliBelgeler.belgeler);
  const auto mOlaylar = data::odeme::maliOlayListesi(maliBelgeler.olaylar);
  auto kapsanan = mali::fislenmisKapsam(mBelgeler, mOlaylar, data::odeme::maliSurumListesi(maliBelgeler.surumler));
  for (auto& k : tahsilat::odemeKapsami(kapsamli)) kapsanan.push_back(std::move(k));
  const auto kalanKalemler = kapsanan.empty() ? kalemler : tahsilat::kalanKalemler(kalemler, kapsanan);
  std::map<std::string, double> kalanMiktar, odenmisMiktar;
  for (const auto& k : kalanKalemler) kalanMiktar[k.id] = k.miktar;
  for (const auto& k : tahsilat::odenmisKalemler(kalemler, kalanKalemler)) odenmisMiktar[k.id] = k.miktar;
  std::vector<int64_t> tutarlar;
  for (const auto& p : odemeSonuc.data) tutarlar.push_back(p.sayi("tutar").value_or(0));
  const std::string iskontoTip = tab ? tab->iskontoTip.value_or("") : "";
  const double iskontoDeger = tab ? static_cast<double>(tab->iskontoDeger.value_or(0)) : 0;
  const auto hesap = tahsilat::hesapDurumu(kalemler, iskontoTip, iskontoDeger, tutarlar);
  const size_t odemeSayisi = odemeSonuc.data.size();
  const std::optional<int64_t> kisiSayisi = tab ? tab->kisiSayisi : std::nullopt;

  // The amount to pay follows the rest; a busy payment ends once its row is read.
  c.useEffect(
      [odenecek, k = hesap.kalan] { odenecek.set(kalanaUy(*odenecek, k)); },
      hesap.kalan);
  // The split steps on when a payment lowers the rest.
  c.useEffect(
      [bolme, &oncekiKalan, k = hesap.kalan] {
        if (oncekiKalan.current && k < *oncekiKalan.current) bolme.set(odemeSonrasi(*bolme));
        oncekiKalan.current = k;
      },
      hesap.kalan);
  // The person count starts at the bill's guests once the bill is read.
  c.useEffect(
      [bolme, &kisiAlindi, kisiSayisi, var = tab != nullptr] {
        if (!var || kisiAlindi.current) return;
        kisiAlindi.current = true;
        if (kisiSayisi && *kisiSayisi > 0) bolme.set(kisiDegistir(*bolme, *kisiSayisi));
      },
      tab != nullptr);
  c.useEffect(
      [mesgul, beklenen, odemeSayisi] {
        if (*mesgul && *beklenen > 0 && odemeSayisi >= *beklenen) {
          mesgul.set(false);
          beklenen.set(0);
        }
      },
      odemeSayisi);

  const std::string baslik = tab ? odemeBasligi(*tab, masaAd) : "";
  const bool acik = tab && tab->durum == "acik";
  const bool dogrudan = tab && tab->tip == "dogrudan";
  const std::string donus = dogrudan ? "/satis" : "/masalar";
  const std::optional<std::string> tableId = tab ? tab->tableId : std::nullopt;
  const bool grupSiparisi = tab && tab->grupId.value_or("") != "";
  const bool genis = genislik >= 980;
  // Fiscal mode with this device on the register; a waiting panel also for
  // a basket another device sent.
  const bool okcModu = okcKipi != "kapali";
  const bool okcKullan = okcModu && okcTerminal.kullan;
  const auto plan = tab ? mali::planCoz(tab->okcOdemePlani.value_or("")) : std::nullopt;
  const auto fatura = tab ? mali::faturaTalebiCoz(tab->faturaTalebi.value_or("")) : std::nullopt;
  const bool panelVar = acik && okcModu && !*okcGeriCekildi &&
                        (*okcGonderildi || canliMaliBelge(mBelgeler, mOlaylar, plan.has_value()));
  const bool fisliBittiMi = fisliBitti(mBelgeler, mOlaylar, plan.has_value());
  c.useEffect(
      [okcGonderildi, fisliBittiMi] {
        if (fisliBittiMi) okcGonderildi.set(false);
      },
      fisliBittiMi);
  const bool bolmeVar = acik && !dogrudan && bolmeKullan && hesap.kalan > 0 && !panelVar && !*parcali;

  // With the send gate, lines not yet sent go to the kitchen as the bill is
  // paid (a group order's lines are sent by its own flow). A failure is
  // left to the bill screen.
  std::string gonderilmemis;
  if (acik && servis.gonderimKapisi && !grupSiparisi)
    for (const auto& k : kalemSonuc.data)
      if (!k.gonderildiAt) gonderilmemis += k.id.value_or("") + "\n";
  c.useEffect(
      [gonderilmemis] {
        if (gonderilmemis.empty()) return;
        std::vector<std::string> ids;
        for (size_t a = 0, b; (b = gonderilmemis.find('\n', a)) != std::string::npos; a = b + 1)
          ids.push_back(gonderilmemis.substr(a, b - a));
        try {
          data::adisyon::sendItems(ids);
        } catch (const std::exception&) {
        }
      },
      gonderilmemis);
  // Narrow screens list the methods; a picked method opens its own step,
  // which the top bar leaves again.
  const bool yontemAdimi = !genis && acik && !panelVar && (yontem->has_value() || *parcali);
  std::optional<cerceve::UstBarOzel> ustBar;
  if (yontemAdimi)
    ustBar = cerceve::UstBarOzel{"‹ Yöntemler",
                                 *parcali ? std::string("Parçalı") : (*okcSecildi ? "ÖKC " : "") + (*yontem)->ad, false,
                                 [yontem, alinan, parcali, okcSecildi] {
                                   yontem.set(std::nullopt);
                                   parcali.set(false);
                                   okcSecildi.set(false);
                                   alinan.set(0);
                                 },
                                 std::nullopt};
  else if (tab)
    ustBar = cerceve::UstBarOzel{
        acik ? "Vazgeç" : "Kapat", baslik + " (" + formatKurus(hesap.net) + ")", acik,
        [yon, donus, acik, tableId] {
          if (yon->back()) return;
          yon->replace(acik && tableId ? "/masa/" + *tableId : donus);
        },
        bolmeVar && !genis ? std::optional<cerceve::SagLink>(cerceve::SagLink{"Böl", [bolAcik] { bolAcik.set(true); }})
                           : std::nullopt};
  cerceve::useUstBarOzel(c, std::move(ustBar));

  // After a close: a table group order asks for one more order; else the
  // profile may sign out, or the screen leaves.
  const std::string masaAdi = masaAd.value_or("bu masa");
  auto kapandi = [yon, donus, sonrasi, cikis, grup = grupSiparisi && tableId, tableId, masaAdi] {
    if (grup) {
      onayla("Grup siparişi", masaAdi + " için bir sipariş daha alınsın mı?", "Evet, bir tane daha",
             OnaySecenekleri{.vazgecEtiket = "Hayır, bitir", .tehlike = false})
          .sonra([yon, donus, tableId](const Soz<bool>& s) {
            if (!s.hataliMi() && s.deger()) yon->replace("/satis?grupMasa=" + *tableId);
            else yon->replace(donus);
          });
      return;
    }
    if (sonrasi == "cikis" && cikis) {
      cikis();
      return;
    }
    yon->replace(donus);
  };
  // The close came by sync while the waiting panel was up (the register's
  // receipt paid the bill): the screen leaves as after its own close.
  if (acik) panelGorundu.current = panelVar;
  c.useEffect(
      [&oncekiAcik, &panelGorundu, acik, kapandi, var = tab != nullptr] {
        if (!var) return;
        if (oncekiAcik.current && *oncekiAcik.current && !acik && panelGorundu.current) kapandi();
        oncekiAcik.current = acik;
      },
      acik, tab != nullptr);
  // With several registers and none chosen for this device, it is asked once.
  const bool secimGerekli = okcKullan && !aktifOkc.isLoading && okcTerminal.yuklendi && aktifOkc.data.size() > 1 &&
                            !etkinOkc(okcTerminal.cihazId, aktifOkc.data);
  c.useEffect(
      [&okcSecimSoruldu, okcSecimAcik, secimGerekli] {
        if (!secimGerekli || okcSecimSoruldu.current) return;
        okcSecimSoruldu.current = true;
        okcSecimAcik.set(true);
      },
      secimGerekli);

  auto ekran = [&](Node icerik) {
    return main_(cls("odeme-ekrani"), attr("data-ekran", "odeme"),
                 style(Stil().ek("padding", 12).ek("color", r.metin).ek("background", r.zemin).ek("min-height", "100%")
                           .ek("box-sizing", "border-box")),
                 std::move(icerik));
  };
  if (!tab) return ekran(p(cls("odeme-yukleniyor"), "Tabvela yükleniyor…"));

  const std::string donusEtiketi = dogrudan ? "Yeni satış" : "Masalara dön";
  auto geriDon = [yon, donus] { yon->replace(donus); };
  if (!acik)
    return ekran(Kutu(r, parca(h2(baslik + " — hesap kapandı"), Satir(r, "Tahsil edilen", formatKurus(hesap.odenen), true),
                              okcModu && (!mBelgeler.empty() || !mOlaylar.empty())
                                  ? bilesen(MaliFisKarti, MaliFisKartiProps{.tabId = tabId, .businessId = businessId})
                                  : bilesen(ElleFisKarti, ElleFisKartiProps{.tabId = tabId, .businessId = businessId,
                                                                            .net = hesap.net, .userId = personel}),
                              bilesen(kit::Buton, kit::ButonProps{.etiket = donusEtiketi, .onPress = geriDon, .tamGenislik = true}))));
  if (uye.izinlerHazir && !can("odeme_al") && hesap.kalan > 0)
    return ekran(Kutu(r, parca(h2(baslik),
                              p("Tahsilat yetkin yok — hesabı kasa ya da müdür kapatır. Yetkiyi işletme sahibi "
                                "Kullanıcılar ekranından açabilir."),
                              bilesen(kit::Buton, kit::ButonProps{.etiket = donusEtiketi, .onPress = geriDon, .tur = kit::ButonTur::ikincil}))));

  const std::optional<std::string> acan = tab->acanUser ? tab->acanUser : personel;
  const bool kapatabilir = can("hesap_kapat");
  const bool nakitBenzeri = yontem->has_value() && ((*yontem)->nakitBenzeri || (*yontem)->tip == "nakit");
  const BolmeGirdisi bolmeGirdisi{tahsilat::grupla(fisGirdileri(kalemSonuc.data, &kalanMiktar)), kalanKalemler,
                                  hesap.net, hesap.brut, hesap.kalan};
  const BolmeSonucu bolmeSon = bolmeSonucu(*bolme, bolmeGirdisi);
  const int64_t tutar = odenecekTutari(odenecek->tutar, odenecek->elle,
                                       bolmeVar ? std::optional<int64_t>(bolmeSon.tutar) : std::nullopt, hesap.kalan);
  // A typed amount pays no lines; chosen lines are the payment's scope.
  const std::vector<std::string> kapsam = bolmeVar && !odenecek->elle && bolme->mod == BolmeModu::kalemler
                                              ? tahsilat::secimKapsami(bolmeSon.secim)
                                              : std::vector<std::string>{};
  const int64_t toplam = tahsilat::tezgahToplami(tutar, *bahsis);
  const int64_t alinanGoster = std::max(*alinan, toplam);

  auto kapat = [tabId, personel, kapandi, mesgul] {
    try {
      data::adisyon::closeTab(tabId, personel);
    } catch (const std::exception& e) {
      mesgul.set(false);
      uyar("Kapatılamadı", e.what());
      return;
    }
    kapandi();
  };
  // Record: the payment, its tip and (when the payment reaches the rest) the
  // close in one local write, so no failure leaves a paid bill open. A second
  // tap while one is in flight does nothing.
  auto ode = [=, tabSatir = *tab] {
    if (*mesgul || !yontem->has_value()) return;
    const Kayit k = odemeKaydi(tutar, hesap.kalan, kapatabilir);
    if (k.tutar == 0) return;
    const Yontem y = **yontem;
    // The slip goes out before the write, in the tap that may still open a
    // window; a failed print does not hold the payment back.
    if (*fisYazdir) {
      try {
        if (!yazdir(odemeFisi(fisGovdesi({.kip = "satis", .isletme = isletmeAd, .masa = baslik,
                                          .tarih = fisTarihi(base::simdi()), .tab = &tabSatir,
                                          .kalemler = &kalemSonuc.data, .urunler = &urunler,
                                          .odenen = hesap.odenen}),
                              k.tutar)))
          uyar("Fiş yazdırılamadı", "Yazdırma penceresi açılamadı.");
      } catch (const std::exception& e) {
        uyar("Fiş yazdırılamadı", e.what());
      }
    }
    mesgul.set(true);
    beklenen.set(odemeSayisi + 1);
    std::optional<data::odeme::BahsisEki> ek;
    if (*bahsis > 0) ek = data::odeme::BahsisEki{*bahsis, y.tip == "nakit" ? "nakit" : "kart", acan};
    try {
      data::adisyon::odeyipKapat({.businessId = businessId, .tabId = tabId, .userId = personel, .tutar = k.tutar,
                                  .yontem = y.tip, .yontemId = y.id, .kapsam = kapsam, .bahsis = ek,
                                  .kapat = k.kapatir});
    } catch (const std::exception& e) {
      mesgul.set(false);
      beklenen.set(0);
      uyar("Ödeme alınamadı", e.what());
      return;
    }
    bahsis.set(0);
    yontem.set(std::nullopt);
    alinan.set(0);
    odenecek.set({0, false});
    if (k.kapatir) kapandi();
  };

  // Summary: the receipt lines, or the split panel where it stands in them.
  auto payYazdir = [yazdir, pk = PayKaynagi{.isletme = isletmeAd, .masa = baslik, .musteri = tab->musteriAd.value_or(""),
                                            .not_ = tab->not_.value_or(""), .kisiSayisi = kisiSayisi.value_or(0),
                                            .durum = *bolme, .girdi = bolmeGirdisi, .sonuc = bolmeSon,
                                            .kalanSatirlar = fisGirdileri(kalemSonuc.data, &kalanMiktar)}] {
    try {
      PayKaynagi k = pk;
      k.tarih = fisTarihi(base::simdi());
      if (!yazdir(payOnHesabi(k))) uyar("Ön hesap yazdırılamadı", "Yazdırma penceresi açılamadı.");
    } catch (const std::exception& e) {
      uyar("Ön hesap yazdırılamadı", e.what());
    }
  };
  Node payDugmesi = bilesen(kit::Buton, kit::ButonProps{
                                            .etiket = "Bu payın ön hesabını yazdır" +
                                                      (bolmeSon.etiket.empty() ? std::string()
                                                                               : " · " + bolmeSon.etiket + " · " +
                                                                                     formatKurus(bolmeSon.tutar)),
                                            .onPress = payYazdir, .tur = kit::ButonTur::ikincil, .tamGenislik = true,
                                            .disabled = bolmeSon.tutar <= 0});
  auto bolmePaneli = [&] {
    return parca(bilesen(BolmePaneli, BolmePaneliProps{
                                    .durum = *bolme, .girdi = bolmeGirdisi,
                                    .odenmis = tahsilat::grupla(fisGirdileri(kalemSonuc.data, &odenmisMiktar)),
                                    // A touch of the panel ends a typed amount.
                                    .onDegis = [bolme, odenecek](BolmeDurumu y) {
                                      bolme.set(std::move(y));
                                      odenecek.set({0, false});
                                    }}),
                 payDugmesi);
  };
  Node ozet = div(cls("odeme-ozet-satirlar"));
  if (bolmeVar && genis) {
    ozet.cocukEkle(bolmePaneli());
  } else {
    for (const auto& f : tahsilat::grupla(fisGirdileri(kalemSonuc.data))) {
      std::string secenek;
      for (const auto& o : f.secenekler) secenek += (secenek.empty() ? "" : " · ") + o.ad;
      for (const auto& b : f.bilesenler) secenek += (secenek.empty() ? "" : " · ") + b;
      ozet.cocukEkle(div(Satir(r, adetMetni(f.adet) + "× " + f.ad,
                               f.ikram ? std::string("İKRAM")
                                       : formatKurus(base::yuvarla(static_cast<double>(f.birimFiyat) * f.adet))),
                         secenek.empty() ? bos() : Ipucu(r, secenek)));
    }
  }
  const auto odemeler = alinanOdemeler(odemeSonuc.data);
  if (*parcali && genis && !panelVar)
    ozet.cocukEkle(div(attr("data-parcali-kilit", ""), style(Stil().ek("display", "flex").ek("gap", 8).ek("align-items", "center")
                                                                .ek("color", r.metinSoluk)),
                       kit::ikon("KilitIkon", r.metinSoluk, 18), span("Parçalı ödemede bölme cihazda yapılır")));
  Node ozetKutu = Kutu(r, parca(h3("Sipariş özeti"), std::move(ozet), Satir(r, "Toplam", formatKurus(hesap.net), true),
                                hesap.odenen > 0 ? Satir(r, "Kalan", formatKurus(hesap.kalan), true) : bos(),
                                bolmeVar && genis && tutar != hesap.kalan ? Satir(r, "Seçili", formatKurus(tutar), true) : bos(),
                                odemeler.empty() ? bos()
                                                 : Cip(r, "Ödemeler · " + std::to_string(odemeler.size()), false,
                                                       [odemelerAcik] { odemelerAcik.set(true); }, "odemeler")),
                       "odeme-ozet");

  // Methods: the register's payment types first when this device uses it.
  // Rows with icons; on wide screens "Sade görünüm" turns them into tiles.
  const bool karo = genis && *sade;
  auto grupKutusu = [karo] {
    return karo ? div(style(Stil().ek("display", "flex").ek("flex-wrap", "wrap").ek("gap", 8)))
                : div(style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 6)));
  };
  Node yontemler = div(cls("odeme-yontemleri"), style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 8)));
  Node yontemBasi = div(style(Stil().ek("display", "flex").ek("align-items", "center").ek("gap", 8).ek("flex-wrap", "wrap")),
                        h3(style(Stil().ek("margin", "0").ek("flex", "1")), "Ödeme yöntemleri"));
  if (genis)
    yontemBasi.cocukEkle(div(style(Stil().ek("display", "flex").ek("align-items", "center").ek("gap", 6)
                                         .ek("font-size", 13).ek("color", r.metinSoluk)),
                               "Sade görünüm",
                               bilesen(kit::Anahtar, kit::AnahtarProps{.deger = *sade,
                                                                       .onDegis = [sade](bool v) { sade.set(v); },
                                                                       .erisimEtiketi = "Sade görünüm"})));
  yontemler.cocukEkle(std::move(yontemBasi));
  if (!yontem->has_value()) yontemler.cocukEkle(small(style(Stil().ek("color", r.metinSoluk)), "Devam etmek için yöntem seç"));
  const auto okcYontemListesi = okcYontemleri(yontemSonuc.data);
  if (okcKullan) {
    Node satir = grupKutusu();
    for (const auto& y : okcYontemListesi) {
      const bool secili = *okcSecildi && yontem->has_value() && (*yontem)->id == y.id;
      const Yontem yy{y.id, y.ad, y.tip, false};
      satir.cocukEkle(YontemDugmesi(r, "ÖKC " + y.ad, "KasaIkon", secili, [yontem, yy, secili, alinan, okcSecildi, parcali] {
        yontem.set(secili ? std::nullopt : std::optional<Yontem>(yy));
        okcSecildi.set(!secili);
        parcali.set(false);
        alinan.set(0);
      }, "okc-yontem-" + y.id, karo));
    }
    satir.cocukEkle(YontemDugmesi(r, "Parçalı · cihazda bölünür", "KasaIkon", *parcali,
                                  [yontem, parcali, okcSecildi, alinan, secili = *parcali] {
                                    yontem.set(std::nullopt);
                                    okcSecildi.set(!secili);
                                    parcali.set(!secili);
                                    alinan.set(0);
                                  },
                                  "okc-parcali", karo));
    yontemler.cocukEkle(div(attr("data-grup", "okc"), strong(style(Stil().ek("color", r.metinSoluk).ek("font-size", 13)), "ÖKC ödeme tipleri"), satir));
  }
  bool ilkNormal = true;
  for (const auto& g : yontemGruplari(yontemSonuc.data)) {
    Node satir = grupKutusu();
    for (const auto& y : g.yontemler) {
      const bool secili = !*okcSecildi && yontem->has_value() && (*yontem)->id == y.id;
      satir.cocukEkle(YontemDugmesi(r, y.ad, yontemIkonu(y.tip), secili, [yontem, y, secili, alinan, okcSecildi, parcali] {
        yontem.set(secili ? std::nullopt : std::optional<Yontem>(y));
        okcSecildi.set(false);
        parcali.set(false);
        alinan.set(0);
      }, "yontem-" + y.id, karo));
    }
    const std::string gb = okcKullan && ilkNormal ? "Normal ödeme tipleri · " + g.baslik : g.baslik;
    ilkNormal = false;
    yontemler.cocukEkle(div(strong(style(Stil().ek("color", r.metinSoluk).ek("font-size", 13)), gb), satir));
  }
  // Closing what is left on a customer's account or balance, or without money.
  const bool ikramEdebilir = can("ikram"), odenmezKapatabilir = can("tabvela_odenmez");
  if (hesap.kalan > 0) {
    Node kapanis = grupKutusu();
    kapanis.cocukEkle(YontemDugmesi(r, "Bakiye", "KisiIkon", false,
                                    [musteriSayfasi] { musteriSayfasi.set(KapanisTuru::bakiye); }, "bakiye", karo));
    if (can("acik_hesap_ac"))
      kapanis.cocukEkle(YontemDugmesi(r, "Veresiye", "DefterIkon", false,
                                      [musteriSayfasi] { musteriSayfasi.set(KapanisTuru::veresiye); }, "veresiye", karo));
    if (ikramEdebilir || odenmezKapatabilir)
      kapanis.cocukEkle(YontemDugmesi(r, "Hesap ikramı", "IkramIkon", false, [ikramAcik] { ikramAcik.set(true); },
                                      "hesap-ikrami", karo));
    yontemler.cocukEkle(div(strong(style(Stil().ek("color", r.metinSoluk).ek("font-size", 13)), "Diğer kapanış"),
                            std::move(kapanis)));
  }
  Node yontemKutu = Kutu(r, std::move(yontemler), "odeme-yontem-kutusu");

  // Action panel.
  auto tusAc = [tus, tusMetni](Tus t, int64_t deger) {
    tusMetni.set(deger > 0 ? base::kurusToInput(deger) : std::string());
    tus.set(t);
  };
  Node eylem = div(cls("odeme-eylem"), style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 10)));
  const bool okcDali = okcKullan && (*okcSecildi || *parcali);
  std::optional<OkcYontemi> okcYontem;
  if (*okcSecildi && yontem->has_value())
    for (const auto& y : okcYontemListesi)
      if (y.id == (*yontem)->id) okcYontem = y;
  const OkcGonderim okcG = okcGonderimi({.kalan = hesap.kalan, .odenecek = tutar, .elle = odenecek->elle, .parcali = *parcali,
                                         .secim = kapsam.empty() ? std::vector<tahsilat::Secilen>{} : bolmeSon.secim,
                                         .bahsis = tab->okcBahsis.value_or(0), .kapsanan = kapsanan,
                                         .iskontolu = !iskontoTip.empty() && iskontoDeger > 0,
                                         .yontemAdi = okcYontem ? std::optional<std::string>(okcYontem->ad) : std::nullopt,
                                         .faturali = fatura.has_value()});
  if (okcDali && hesap.kalan > 0) {
    auto gonder = [=] {
      if (*okcGonderiliyor || *mesgul) return;
      const mali::OdemePlani pl = gonderimPlani(okcG, *parcali ? std::nullopt : okcYontem);
      okcGeriCekildi.set(false);
      try {
        data::odeme::okcIstendiIsaretle(tabId, mali::planYaz(pl));
      } catch (const std::exception& e) {
        return uyar("ÖKC'ye gönderilemedi", e.what());
      }
      okcGonderildi.set(true);
      okcGonderiliyor.set(true);
      // The pick is spent: what follows the panel (a rest) is chosen anew.
      yontem.set(std::nullopt);
      okcSecildi.set(false);
      parcali.set(false);
      alinan.set(0);
      odenecek.set({0, false});
      data::odeme::okcSimdiGonder(tabId).sonra([okcGonderiliyor](const Soz<>& s) {
        okcGonderiliyor.set(false);
        if (s.hataliMi())
          uyar("ÖKC'ye gönderilemedi", hamHataCevir(base::hataMetni(s.hata())) +
                                           "\n\nSeçim kaydedildi; bağlantı gelince sepet cihaza kendiliğinden gider.");
      });
    };
    eylem.cocukEkle(*parcali ? div(attr("data-tutar", "odenecek"), Satir(r, "Ödenecek tutar", formatKurus(okcG.gosterilen), true),
                                   Ipucu(r, okcG.altMetin))
                             : TutarKarti(r, "Ödenecek tutar", okcG.gosterilen, okcG.altMetin,
                                          [tusAc, tutar] { tusAc(Tus::odenecek, tutar); }, "odenecek"));
    if (okcYontem && okcYontem->okcTipi == 1) {
      Node hizli = div(style(Stil().ek("display", "flex").ek("flex-wrap", "wrap").ek("gap", 6)));
      const int64_t goster = std::max(*alinan, okcG.gosterilen);
      for (int64_t h : tahsilat::hizliTutarlar(okcG.gosterilen))
        hizli.cocukEkle(Cip(r, kurussuz(h), goster == h, [alinan, h] { alinan.set(h); }, "hizli-" + std::to_string(h)));
      hizli.cocukEkle(Cip(r, "Serbest", false, [tusAc, goster] { tusAc(Tus::alinan, goster); }, "serbest"));
      eylem.cocukEkle(div(strong("Alınan tutar"), hizli));
      eylem.cocukEkle(Satir(r, "Para üstü", formatKurus(std::max<int64_t>(0, goster - okcG.gosterilen)), true));
    }
    if (can("odeme_al") && bahsisAyari.acik && okcG.gonderilecek >= hesap.kalan) {
      eylem.cocukEkle(TutarKarti(r, "Bahşiş ekle", okcG.bahsis, "Fişe ayrı \"Bahşiş\" kalemi olarak yazılır, cihaz tutara ekler.",
                                 [tusAc, b = okcG.bahsis] { tusAc(Tus::okcBahsis, b); }, "okc-bahsis"));
    }
    // The document: a sales receipt, or the invoice information slip.
    Node belge = div(attr("data-okc-belge", fatura ? "fatura" : "fis"),
                     style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 6)), strong("Belge"),
                     div(style(Stil().ek("display", "flex").ek("gap", 6).ek("flex-wrap", "wrap")),
                         Cip(r, "Mali fiş", !fatura, [tabId, f = fatura.has_value()] {
                           if (!f) return;
                           onayla("Fatura bilgisi kaldırılsın mı?",
                                  "Sepet normal mali fiş olarak gider. Faturayı kestiyseniz portalda iptal etmeniz gerekir.", "Kaldır")
                               .sonra([tabId](const Soz<bool>& s) {
                                 if (s.hataliMi() || !s.deger()) return;
                                 try {
                                   data::odeme::okcFaturaTalebiKaydet(tabId, std::nullopt);
                                 } catch (const std::exception& e) {
                                   uyar("Kaldırılamadı", e.what());
                                 }
                               });
                         }, "belge-fis"),
                         Cip(r, "Fatura", fatura.has_value(), [faturaAcik] { faturaAcik.set(true); }, "belge-fatura")));
    if (fatura)
      belge.cocukEkle(div(style(Stil().ek("display", "flex").ek("gap", 8).ek("align-items", "center").ek("flex-wrap", "wrap")),
                          span(mali::faturaBelgeAdi(fatura->belgeTuru) + " " + fatura->seriNo + " · " + fatura->unvan),
                          bilesen(kit::Buton, kit::ButonProps{.etiket = "Değiştir", .onPress = [faturaAcik] { faturaAcik.set(true); },
                                                              .tur = kit::ButonTur::ikincil})));
    else if (mali::faturaGerekir(okcG.gosterilen, base::yerelGun()))
      belge.cocukEkle(small(style(Stil().ek("color", r.sariYazi)), "Tutar fatura sınırını aşıyor — fatura kesilmeli."));
    eylem.cocukEkle(std::move(belge));
    eylem.cocukEkle(div(attr("data-okc-bilgi", ""), style(Stil().ek("background", r.bilgiZemin).ek("color", r.bilgiYazi)
                                                               .ek("border-radius", 10).ek("padding", "10px 12px")),
                        strong(okcG.bilgiBaslik), ui::p(style(Stil().ek("margin", "4px 0 0")), okcG.bilgiMetin)));
    const bool planVarMi = *parcali || okcYontem.has_value();
    eylem.cocukEkle(bilesen(kit::Buton, kit::ButonProps{
                                            .etiket = okcG.engel ? *okcG.engel
                                                      : *okcGonderiliyor
                                                          ? std::string("Gönderiliyor…")
                                                          : "ÖKC'ye gönder · " +
                                                                (okcG.kalemPlani ? std::to_string(okcG.kalemPlani->size()) + " kalem · "
                                                                                 : std::string()) +
                                                                formatKurus(okcG.gosterilen),
                                            .onPress = gonder, .buyuk = true, .tamGenislik = true,
                                            .busy = *okcGonderiliyor,
                                            .disabled = *okcGonderiliyor || *mesgul || hesap.kalan == 0 || !planVarMi ||
                                                        okcG.engel.has_value()}));
  } else if (hesap.kalan == 0) {
    eylem.cocukEkle(p(hesap.odenen > 0 ? "Ödeme tamamlandı." : "Ödenecek tutar yok."));
    eylem.cocukEkle(kapatabilir ? bilesen(kit::Buton, kit::ButonProps{.etiket = "Tabvelayı Kapat", .onPress = [kapat, mesgul] {
                                                   if (*mesgul) return;
                                                   mesgul.set(true);
                                                   kapat();
                                                 }, .buyuk = true, .tamGenislik = true, .busy = *mesgul})
                                : p("Tabvelayı kapatma yetkin yok — kasa ya da müdür kapatacak."));
  } else {
    eylem.cocukEkle(TutarKarti(r, "Ödenecek tutar", tutar, "Kısmi ödeme için düzenle",
                               [tusAc, tutar] { tusAc(Tus::odenecek, tutar); }, "odenecek"));
    if (nakitBenzeri) {
      Node hizli = div(style(Stil().ek("display", "flex").ek("flex-wrap", "wrap").ek("gap", 6)));
      for (int64_t h : tahsilat::hizliTutarlar(toplam))
        hizli.cocukEkle(Cip(r, kurussuz(h), alinanGoster == h, [alinan, h] { alinan.set(h); }, "hizli-" + std::to_string(h)));
      hizli.cocukEkle(Cip(r, "Serbest", false, [tusAc, alinanGoster] { tusAc(Tus::alinan, alinanGoster); }, "serbest"));
      eylem.cocukEkle(div(strong("Alınan tutar"), hizli));
    }
    if (can("odeme_al") && bahsisAyari.acik) {
      eylem.cocukEkle(TutarKarti(r, "Bahşiş ekle", *bahsis, "Ayrı deftere yazılır, ciroya girmez",
                                 [tusAc, b = *bahsis] { tusAc(Tus::bahsis, b); }, "bahsis"));
      if (nakitBenzeri)
        eylem.cocukEkle(small(style(Stil().ek("color", r.metinSoluk)), "Alınan tutarın fazlası para üstüdür; bahşişi ayrıca yaz."));
    }
    if (nakitBenzeri)
      eylem.cocukEkle(Satir(r, "Para üstü", formatKurus(tahsilat::tezgahParaUstu(alinanGoster, tutar, *bahsis, true)), true));
    eylem.cocukEkle(div(attr("data-fis-yazdir", ""),
                          style(Stil().ek("display", "flex").ek("align-items", "center").ek("justify-content", "space-between")
                                    .ek("gap", 8).ek("color", r.metin)),
                          span("Fiş yazdır"),
                          bilesen(kit::Anahtar, kit::AnahtarProps{.deger = *fisYazdir,
                                                                  .onDegis = [fisYazdir](bool v) { fisYazdir.set(v); },
                                                                  .erisimEtiketi = "Fiş yazdır"})));
    eylem.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "Öde · " + formatKurus(toplam), .onPress = ode, .buyuk = true,
                                   .tamGenislik = true, .busy = *mesgul,
                                   .disabled = !yontem->has_value() || tutar == 0}));
  }
  Node eylemKutu = Kutu(r, std::move(eylem), "odeme-eylem-kutusu");
  // The waiting panel stands in for the methods and the actions.
  if (panelVar) {
    auto geriCek = [tabId, okcGeriCekildi, okcGonderildi] {
      data::odeme::okcGeriCek(tabId);  // a failure is the panel's to show
      okcGeriCekildi.set(true);
      okcGonderildi.set(false);
      data::odeme::okcSimdiGonder(tabId).sonra([](const Soz<>&) {});
    };
    yontemKutu = Kutu(r, bilesen(OkcOdemePaneli,
                                 OkcOdemePaneliProps{.tabId = tabId, .businessId = businessId, .net = hesap.net,
                                                     .odenen = hesap.odenen, .yontemler = yontemSonuc.data, .userId = personel,
                                                     .elleSatis = can("okc_elle_satis"), .odemeIptal = can("odeme_iptal"),
                                                     .genis = genislik >= 700, .fatura = fatura,
                                                     .planOdemeAdi = planOdemeAdi(plan, yontemSonuc.data),
                                                     .kalemPlani = plan && plan->kalemler.has_value(), .onGeriCek = geriCek,
                                                     .onKapandi = kapandi, .onFatura = [faturaAcik] { faturaAcik.set(true); }}),
                      "okc-panel-kutusu");
    eylemKutu = bos();
  }

  // The keypad sheet of the three amounts.
  Node sheet = bos();
  if (*tus != Tus::yok) {
    const Tus t = *tus;
    const std::string bas = t == Tus::odenecek ? "Ödenecek tutar" : t == Tus::alinan ? "Alınan tutar" : "Bahşiş";
    const bool okcBahsis = t == Tus::okcBahsis;
    const std::string alt = t == Tus::odenecek ? "Kalan " + formatKurus(hesap.kalan) + " — kısmi ödeme için azalt"
                            : t == Tus::alinan ? "Müşterinin verdiği tutar"
                                               : "Ayrı deftere yazılır, ciroya girmez";
    auto kapatTus = [tus] { tus.set(Tus::yok); };
    auto uygula = [=] {
      const int64_t v = base::parseTLtoKurus(*tusMetni);
      if (t == Tus::odenecek) {
        const int64_t yeni = std::clamp<int64_t>(v, 0, hesap.kalan);
        odenecek.set({yeni, yeni > 0});
      } else if (t == Tus::alinan && okcDali) {
        alinan.set(std::max<int64_t>(0, v));  // shown only: the register takes the money
      } else if (t == Tus::alinan) {
        const auto s = alinanGirildi(v, tutar, hesap.kalan);
        alinan.set(s.alinan);
        if (s.kismi) odenecek.set({*s.kismi, true});
      } else if (okcBahsis) {
        // The register's tip is on the bill at once: the basket carries it.
        try {
          data::odeme::okcBahsisYaz(tabId, static_cast<double>(v));
        } catch (const std::exception& e) {
          return uyar("Bahşiş yazılamadı", e.what());
        }
      } else {
        bahsis.set(std::max<int64_t>(0, v));
      }
      tus.set(Tus::yok);
    };
    Node oneriler = bos();
    if (t == Tus::bahsis || okcBahsis) {
      oneriler = div(style(Stil().ek("display", "flex").ek("flex-wrap", "wrap").ek("gap", 6)));
      for (const auto& s : tahsilat::bahsisSecenekleri(bahsisOneri, tutar))
        oneriler.cocukEkle(Cip(r, (s.etiket.empty() ? "" : s.etiket + " · ") + kurussuz(s.tutar), false,
                               [tusMetni, v = s.tutar] { tusMetni.set(base::kurusToInput(v)); }, "oneri-" + std::to_string(s.tutar)));
    }
    sheet = bilesen(
        kit::ModalSheet, kit::ModalSheetProps{.baslik = bas, .alt = alt, .genis = genislik >= 700, .onKapat = kapatTus,
            .altAksiyon = bilesen(kit::Buton, kit::ButonProps{.etiket = "Tamam", .onPress = uygula, .tamGenislik = true}),
            .cocuk = parca(oneriler, bilesen(kit::TutarGosterge, kit::TutarGostergeProps{.metin = tusMetni->empty() ? "0" : *tusMetni}),
                           bilesen(kit::TutarTusTakimi, kit::TutarTusTakimiProps{.deger = *tusMetni,
                                                   .onDegis = [tusMetni](const std::string& s) { tusMetni.set(s); },
                                                   .oneri = true}))});
  }

  // The payments taken, with their take-back.
  if (*odemelerAcik) {
    Node liste = div(cls("odeme-listesi"));
    for (const auto& o : odemeler) {
      Node satir = div(style(Stil().ek("display", "flex").ek("justify-content", "space-between").ek("align-items", "center")
                                 .ek("gap", 8).ek("padding", "6px 0")),
                       span(odemeEtiketi(o.yontem) + " · " + formatKurus(o.tutar) + (o.iptalEdildi ? "  (iptal edildi)" : "")));
      if (!o.iptalEdildi && can("odeme_iptal"))
        satir.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "Geri al", .onPress = [o, businessId, personel, tabId] {
                                         onayla("Ödemeyi geri al",
                                                formatKurus(o.tutar) + " " + odemeEtiketi(o.yontem) +
                                                    " ödemesi iptal edilsin mi? Kalan tutar geri açılır.",
                                                "Geri al")
                                             .sonra([o, businessId, personel, tabId](const Soz<bool>& s) {
                                               if (s.hataliMi() || !s.deger()) return;
                                               try {
                                                 data::odeme::voidPayment({o.id, o.tutar, o.yontem},
                                                                   {businessId, personel, tabId, std::nullopt});
                                               } catch (const std::exception& e) {
                                                 uyar("Ödeme iptal edilemedi", e.what());
                                               }
                                             });
                                       }, .tur = kit::ButonTur::ikincil}));
      liste.cocukEkle(std::move(satir));
    }
    sheet = bilesen(kit::ModalSheet, kit::ModalSheetProps{.baslik = "Alınan ödemeler", .alt = "Toplam " + formatKurus(hesap.odenen),
                                .genis = genislik >= 700, .onKapat = [odemelerAcik] { odemelerAcik.set(false); },
                                .cocuk = std::move(liste)});
  }

  // The whole rest on a customer's account or balance, then the close; they
  // need no close right. A tip cannot ride on either.
  if (musteriSayfasi->has_value()) {
    const KapanisTuru tur = **musteriSayfasi;
    const int64_t kalan = hesap.kalan;
    const bool bahsisVar = *bahsis > 0;
    auto yaz = [=](const std::string& musteriId) {
      if (*mesgul) return;
      if (bahsisVar) {
        uyar("Bahşiş alınamaz", std::string(tur == KapanisTuru::veresiye ? "Veresiye" : "Bakiyeden öde") +
                                    " ile kapanan tabvelaya bahşiş eklenemez. Bahşişi kaldırın ya da nakit veya kartla "
                                    "ayrıca alın.");
        return;
      }
      mesgul.set(true);
      const data::IslemBaglami b{businessId, personel, tabId, std::nullopt};
      try {
        data::adisyon::musteriyleKapat(tur == KapanisTuru::veresiye ? data::adisyon::MusteriKapanisi::veresiye
                                                                    : data::adisyon::MusteriKapanisi::bakiye,
                                       businessId, tabId, kalan, musteriId, b);
      } catch (const std::exception& e) {
        mesgul.set(false);
        uyar("Kapatılamadı", e.what());
        return;
      }
      musteriSayfasi.set(std::nullopt);
      kapandi();
    };
    sheet = bilesen(MusteriSayfasi,
                    MusteriSayfasiProps{
                        .tur = tur, .kalan = kalan, .genis = genislik >= 700, .musteriler = musteriler.musteriler,
                        .bakiyeler = musteriler.bakiyeler, .bagliId = tab->musteriId, .mesgul = *mesgul,
                        .onSec = yaz,
                        .onEkle = [yaz, businessId, bahsisVar, yeniMusteri](const std::string& yazilan) {
                          if (bahsisVar) return yaz("");  // refused with the tip's text
                          auto [ad, soyad] = adSoyad(yazilan);
                          // A name typed anew is another customer, not a retry.
                          const std::string tur = ad + "\n" + soyad.value_or("");
                          data::odeme::addMusteri(yeniMusteri.id(tur), businessId, ad, soyad)
                              .sonra([yaz, yeniMusteri, tur](const Soz<std::string>& s) {
                                if (s.hataliMi()) return uyar("Müşteri eklenemedi", data::hub::kullaniciHatasi(s.hata()));
                                yeniMusteri.yenile(tur);
                                yaz(s.deger());
                              });
                        },
                        .onKapat = [musteriSayfasi] { musteriSayfasi.set(std::nullopt); }});
  }

  if (*ikramAcik) {
    const IslemBaglamiHazirla baglam{businessId, personel, tabId};
    auto bitti = [ikramAcik, kapandi] {
      ikramAcik.set(false);
      kapandi();
    };
    sheet = bilesen(HesapIkramiSayfasi,
                    HesapIkramiProps{
                        .kalan = hesap.kalan, .genis = genislik >= 700,
                        .ikramEngeli = ikramEngeli(ikramEdebilir, hesap.odenen),
                        .tahsilEdilemediAcik = odenmezKapatabilir,
                        .onIkram = [baglam, bitti](const std::string& sebep) {
                          try {
                            data::adisyon::hesabiIkramEt({baglam.businessId, baglam.userId, baglam.tabId, sebep});
                          } catch (const std::exception& e) {
                            uyar("Kapatılamadı", e.what());
                            return;
                          }
                          bitti();
                        },
                        .onTahsilEdilemedi = [baglam, bitti, k = hesap.kalan] {
                          try {
                            data::adisyon::tahsilEdilemediKapat(baglam.businessId, baglam.tabId, k,
                                                       {baglam.businessId, baglam.userId, baglam.tabId, std::nullopt});
                          } catch (const std::exception& e) {
                            uyar("Kapatılamadı", e.what());
                            return;
                          }
                          bitti();
                        },
                        .onKapat = [ikramAcik] { ikramAcik.set(false); }});
  }

  if (*faturaAcik)
    sheet = bilesen(FaturaTalebiSayfasi, FaturaTalebiSayfasiProps{.tabId = tabId, .net = hesap.net, .mevcut = fatura,
                                                                  .genis = genislik >= 700,
                                                                  .onKapat = [faturaAcik] { faturaAcik.set(false); }});
  if (*okcSecimAcik)
    sheet = bilesen(kit::ModalSheet, kit::ModalSheetProps{.baslik = "ÖKC", .genis = genislik >= 700,
                                                          .onKapat = [okcSecimAcik] { okcSecimAcik.set(false); },
                                                          .cocuk = bilesen(OkcSecimi, OkcSecimiProps{.kapatabilir = can("okc_kullanim_kapat")})});
  if (bolmeVar && !genis && *bolAcik && sheet.tur() == Node::Tur::Bos)
    sheet = bilesen(kit::ModalSheet,
                    kit::ModalSheetProps{
                        .baslik = "Böl", .alt = "Kalan " + formatKurus(hesap.kalan), .genis = genislik >= 700,
                        .onKapat = [bolAcik] { bolAcik.set(false); },
                        .altAksiyon = bilesen(kit::Buton, kit::ButonProps{.etiket = "Ödemeye geç · " + formatKurus(tutar),
                                                                          .onPress = [bolAcik] { bolAcik.set(false); },
                                                                          .tamGenislik = true}),
                        .cocuk = bolmePaneli()});
  if (!genis) {
    Node liste = div(cls("odeme-panelleri"), style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 12)));
    if (yontemAdimi) {
      liste.cocukEkle(p(cls("odeme-baglam"), style(Stil().ek("margin", "0").ek("color", r.metinSoluk)),
                        baslik + " (" + formatKurus(hesap.net) + ")" +
                            (hesap.odenen > 0 ? " · Kalan " + formatKurus(hesap.kalan) : "")));
      liste.cocukEkle(std::move(eylemKutu));
    } else {
      if (hesap.odenen > 0)
        liste.cocukEkle(Kutu(r, parca(Satir(r, "Toplam", formatKurus(hesap.net), true),
                                      Satir(r, "Kalan", formatKurus(hesap.kalan), true),
                                      Cip(r, "Ödemeler · " + std::to_string(odemeler.size()), false,
                                          [odemelerAcik] { odemelerAcik.set(true); }, "odemeler")),
                             "odeme-toplam"));
      liste.cocukEkle(std::move(yontemKutu));
      // Nothing left to pay: the close is offered without a method.
      if (hesap.kalan == 0) liste.cocukEkle(std::move(eylemKutu));
    }
    return ekran(parca(std::move(liste), std::move(sheet)));
  }
  return ekran(parca(
      div(cls("odeme-panelleri"),
          style(Stil().ek("display", "grid").ek("gap", 12)
                    .ek("grid-template-columns", panelVar ? "minmax(0,1fr) minmax(0,2fr)"
                                                          : "minmax(0,1fr) minmax(0,1fr) minmax(0,1fr)")),
          std::move(ozetKutu), std::move(yontemKutu), std::move(eylemKutu)),
      std::move(sheet)));
}

}  // namespace
}  // namespace tabvela::screens::odeme

TABVELA_EKRAN("odeme/[tabId]", tabvela::screens::odeme::OdemeEkrani);
