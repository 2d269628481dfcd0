// "/masalar": the tables of one floor area as cards whose colours and texts
// tell at a glance which are free, whose bill is whose, which have gone
// quiet, have unsent lines, are partly paid or have food ready; with guest
// calls, pending QR orders, the member's own sales and the onboarding guide
// above them. A card opens the table's bill ("/masa/{id}").
#include <algorithm>

#include "app/base/metin.h"
#include "app/base/para.h"
#include "app/base/saat.h"
#include "app/base/tarih.h"
#include "app/data/adisyon/okumalar.h"
#include "app/data/adisyon/salon.h"
#include "app/data/hub/hata.h"
#include "app/data/yetki/yetki_kancalari.h"
#include "app/data/kanca/isletme.h"
#include "app/data/adisyon/okumalar.h"
#include "app/data/yapilandirma/yapilandirma_kancalari.h"
#include "app/screens/adisyon/masa_karti.h"
#include "app/screens/adisyon/masa_numarasi.h"
#include "app/screens/baslangic/oturum.h"
#include "app/screens/cerceve/app_shell.h"
#include "app/screens/masalar/hap_dugme.h"
#include "app/screens/masalar/masa_kartlari.h"
#include "app/screens/masalar/masalar_kurallari.h"
#include "app/screens/masalar/rehber.h"
#include "app/screens/senkron/red_uyarisi.h"
#include "app/ui/istek_kimligi.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kit/ikon.h"
#include "app/ui/kit/modal_sheet.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kit/stil.h"
#include "app/ui/onay.h"
#include "app/ui/tema/tema.h"
#include "app/ui/yonlendirici.h"
#include "app/ui/zaman_kancalari.h"

namespace tabvela::screens::masalar {
namespace {

using namespace ui;
using kit::Stil;
using tema::Yaricap;
using tema::Yazi;

constexpr double TIK_MS = 30'000;

struct Alan {
  std::string id, ad;
};

// "Masa seç": the number pad of narrow screens.
struct NumaraSayfasiProps {
  std::vector<adisyon::NumaraliMasa> masalar;
  std::optional<std::string> alanId;
  ui::Islev<void(const std::string&)> ac;  // a table id
  ui::Islev<void()> onKapat;
};
Node NumaraSayfasi(Ctx& c, const NumaraSayfasiProps& p) {
  const tema::Renkler& r = tema::useRenkler(c);
  auto yazilan = c.useState<std::string>(std::string());
  std::vector<Node> tuslar;
  auto tus = [&](std::string etiket, ui::Islev<void()> f, bool pasif = false) {
    tuslar.push_back(button(type("button"), cls("kit-tus masa-no-tus"), ariaLabel(etiket), bayrak("disabled", pasif),
                            style(Stil()
                                      .ek("min-height", 60)
                                      .ek("border-radius", Yaricap.md)
                                      .ek("border", kit::kenarlik(r.kenar))
                                      .ek("background", pasif ? r.panel : (etiket == "Aç" ? r.aksanEylemDolgu : r.yuzey))
                                      .ek("color", pasif ? r.metinPanel : (etiket == "Aç" ? r.aksanMetin : r.metin))
                                      .yazi(Yazi.altBaslik)),
                            onClick(std::move(f)), etiket));
  };
  for (char d : std::string("789456123"))
    tus(std::string(1, d), [yazilan, d] { yazilan.set(adisyon::masaNoTus(*yazilan, d)); });
  tus("⌫", [yazilan] {
    auto s = *yazilan;
    if (!s.empty()) s.pop_back();
    yazilan.set(s);
  });
  tus("0", [yazilan] { yazilan.set(adisyon::masaNoTus(*yazilan, '0')); });
  auto props = p;
  tus(
      "Aç",
      [props, yazilan] {
        const auto n = adisyon::numarayaGore(props.masalar, *yazilan, adisyon::HangiSayi::Ilk, props.alanId);
        if (n.sayi == adisyon::NumaraSayisi::Yok) {
          uyar("Masa bulunamadı", "\"" + *yazilan + "\" numaralı masa yok.");
          return;
        }
        if (n.sayi == adisyon::NumaraSayisi::Cok) {
          uyar("Birden çok masa", "\"" + *yazilan + "\" birden çok masayla eşleşiyor. Masalardan seç.");
          return;
        }
        if (props.ac) props.ac(n.eslesenler.front()->id);
      },
      yazilan->empty());
  auto kapat = p.onKapat;
  return bilesen(kit::ModalSheet,
                 kit::ModalSheetProps{
                     .baslik = "Masa seç",
                     .alt = "Masa numarasını yazın",
                     .onKapat = [kapat] { if (kapat) kapat(); },
                     .kapatEtiketi = "Geri",
                     .cocuk = div(cls("masa-no"), style("display:flex;flex-direction:column;gap:12px"),
                                  div(style(Stil()
                                                .ek("min-height", 56)
                                                .ek("display", "flex")
                                                .ek("align-items", "center")
                                                .ek("justify-content", "center")
                                                .ek("border-radius", Yaricap.md)
                                                .ek("background", r.yuzey2)
                                                .ek("color", yazilan->empty() ? r.metinSoluk : r.metin)
                                                .yazi(Yazi.tutar)),
                                      yazilan->empty() ? std::string("—") : *yazilan),
                                  div(style("display:grid;grid-template-columns:repeat(3,1fr);gap:8px"),
                                      std::move(tuslar)))});
}

Node Bant(const tema::Renkler& r, std::string_view zemin, std::string_view yazi, std::vector<Node> icerik,
          std::string sinif) {
  return div(cls("masalar-bant " + sinif),
             style(Stil()
                       .ek("display", "flex")
                       .ek("align-items", "center")
                       .ek("gap", "10px")
                       .ek("flex-wrap", "wrap")
                       .ek("padding", "10px 14px")
                       .ek("border-radius", Yaricap.md)
                       .ek("background", zemin)
                       .ek("color", yazi)
                       .yazi(Yazi.govdeGuclu)),
             std::move(icerik));
  (void)r;
}

Node MasalarEkrani(Ctx& c) {
  const tema::Renkler& r = tema::useRenkler(c);
  const auto& isletme = data::useAktifIsletme(c);
  const auto& personel = baslangic::useAktifPersonel(c);
  const auto izin = data::yetki::usePermissions(c, personel.personelUserId);
  auto& nav = useYonlendirici(c);
  const auto masaRows = data::adisyon::useTables(c);
  const auto alanRows = data::adisyon::useAreaList(c);
  const auto acikRows = data::adisyon::useOpenTabs(c);
  const auto esikAyar = data::useHareketsizEsik(c);
  const int genislik = cerceve::useIcerikGenislik(c);
  const bool ustBar = cerceve::useUstBarVar(c);
  auto simdi = c.useState<base::ZamanMs>(base::simdi());
  useInterval(c, TIK_MS, [simdi] { simdi.set(base::simdi()); });
  auto seciliAlan = c.useState<std::optional<std::string>>(std::optional<std::string>());
  auto arama = c.useState<std::string>(std::string());
  auto numaraAcik = c.useState<bool>(false);
  auto alanMenusu = c.useState<bool>(false);
  auto olusturuluyor = c.useState<bool>(false);
  // The set-up's request id, the same for every retry of it.
  const auto istek = useIstekKimligi(c);

  const bool tum = izin.can("tum_masalar_gor");
  const std::string benim = personel.personelUserId.value_or("");
  const bool yonetici = izin.rol == std::optional<std::string>("sahip") || izin.rol == std::optional<std::string>("yonetici");
  const bool kendiCiro = izin.hazir && izin.can("kendi_ciro_gor") && !izin.can("ciro_gor");
  const auto gun = base::gunAraligi(*simdi);
  const auto satis = data::adisyon::useBenimSatisim(c, gun.startUtc, gun.endUtc,
                                                    kendiCiro);
  const auto cagriRows = data::adisyon::useMasaCagrilari(c);
  const int64_t qr = data::adisyon::useBekleyenQrSiparisi(c);

  // Guards, once permissions are known.
  c.useEffect(
      [&nav, izin]() {
        if (!izin.hazir) return;
        if (izin.grupTip == std::optional<std::string>("panel")) nav.replace("/");
        else if (!izin.can("salon_gor")) nav.replace(izin.can("paket_gor") ? "/siparisler" : "/kds");
      },
      izin.hazir, izin.grupTip, izin.can("salon_gor"), izin.can("paket_gor"));

  if (!isletme.hazir) return bilesen(kit::Yukleniyor);
  if (!isletme.isletmeId) {
    auto yenile = isletme.yenile;
    return div(cls("masalar-isletmesiz"),
               style("display:flex;flex-direction:column;gap:14px;align-items:center;padding:48px 16px;text-align:center"),
               ui::p(style(Stil().ek("margin", "0").yazi(Yazi.altBaslik)), "Henüz işletme yok."),
               bilesen(kit::Buton,
                       kit::ButonProps{.etiket = *olusturuluyor ? "Oluşturuluyor…" : "İşletmeni Oluştur",
                                       .onPress = [olusturuluyor, yenile, istek]() -> Soz<> {
                                         if (*olusturuluyor) co_return;
                                         olusturuluyor.set(true);
                                         std::exception_ptr hata;
                                         try {
                                           auto k = data::adisyon::createDemoBusiness(istek.id());
                                           co_await k;
                                         } catch (...) {
                                           hata = std::current_exception();
                                         }
                                         olusturuluyor.set(false);
                                         if (hata) uyar("Hata", data::hub::kullaniciHatasi(hata));
                                         else yenile();
                                       },
                                       .buyuk = true,
                                       .disabled = *olusturuluyor}),
               ui::p(style(Stil().ek("margin", "0").ek("color", r.metinSoluk).yazi(Yazi.yardimci)),
                     "Masalar + demo ürünler otomatik gelir. İkinci cihazda aynı hesapla giriş yapınca senkron olur."));
  }

  // The floor and the open bills.
  std::vector<Alan> alanlar;
  for (const auto& a : alanRows.data) alanlar.push_back({a.metin("id").value_or(""), a.metin("ad").value_or("")});
  struct Acik {
    std::string tabId;
    std::optional<std::string> acanAd;
    adisyon::AcikMasa m;
  };
  std::map<std::string, Acik> acikMasa;
  for (const auto& t : acikRows.data) {
    const auto masa = t.metin("table_id");
    if (!masa || acikMasa.count(*masa)) continue;
    Acik a;
    a.tabId = t.metin("id").value_or("");
    a.acanAd = t.metin("acan_ad");
    a.m.acanUser = t.metin("acan_user");
    a.m.acildiAt = t.metin("acildi_at").value_or("");
    a.m.sonKalemAt = t.metin("son_hareket_at");
    a.m.gonderilmemis = t.sayi("gonderilmemis_kalem").value_or(0);
    a.m.hazir = t.sayi("hazir_kalem").value_or(0);
    a.m.brut = t.sayi("brut").value_or(0);
    a.m.iskonto = a.m.brut - base::netKurus(static_cast<double>(a.m.brut), t.metin("iskonto_tip").value_or(""),
                                            static_cast<double>(t.sayi("iskonto_deger").value_or(0)));
    a.m.odenen = t.sayi("odenen").value_or(0);
    acikMasa[*masa] = std::move(a);
  }
  struct Masa {
    int64_t sira;
    std::string ad;
    std::string id;
    std::optional<std::string> alanId;
    std::optional<int64_t> kapasite;
  };
  std::vector<Masa> masalar;
  for (const auto& m : data::adisyon::useTablesSonucu(masaRows.data))
    masalar.push_back({m.sira.value_or(0), m.ad.value_or(""), m.id.value_or(""), m.areaId, m.kapasite});
  std::stable_sort(masalar.begin(), masalar.end(), [](const Masa& a, const Masa& b) { return base::masaSiraKarsilastir(a, b); });
  std::vector<MasaOzeti> ozet;
  for (const auto& m : masalar) {
    auto it = acikMasa.find(m.id);
    ozet.push_back({m.id, m.ad, m.alanId, it == acikMasa.end() ? std::nullopt : it->second.m.acanUser,
                    it != acikMasa.end()});
  }

  // The selected area: the first when nothing is.
  std::optional<size_t> secili;
  for (size_t i = 0; i < alanlar.size(); ++i)
    if (seciliAlan->has_value() && alanlar[i].id == **seciliAlan) secili = i;
  if (!secili && !alanlar.empty()) secili = 0;
  const std::optional<std::string> alanId = secili ? std::optional(alanlar[*secili].id) : std::nullopt;
  const auto sekme = adisyon::alanSekmeleri(alanlar.size(), secili);

  adisyon::HareketsizEsikleri esik = esikAyar.acik ? adisyon::HareketsizEsikleri{esikAyar.sariDk, esikAyar.kirmiziDk}
                                                   : adisyon::HareketsizEsikleri::kapali();
  auto* navp = &nav;
  auto ac = [navp](const std::string& masaId) { navp->push("/masa/" + masaId); };
  const auto olcu = adisyon::kartOlcusu(genislik);
  const bool kompakt = genislik < 600;

  std::vector<KartGirdisi> kartlar;
  for (const auto& m : masalar) {
    if (alanId && m.alanId != alanId) continue;
    if (!alanId && m.alanId && !alanlar.empty()) continue;
    auto it = acikMasa.find(m.id);
    const std::optional<std::string> acanAd = it == acikMasa.end() ? std::nullopt : it->second.acanAd;
    const bool gorunur = it != acikMasa.end() && (tum || it->second.m.acanUser == std::optional(benim));
    if (!aramaEslesir(*arama, m.ad, gorunur ? acanAd : std::nullopt)) continue;
    KartGirdisi k;
    k.masaId = m.id;
    k.ad = m.ad;
    k.kapasite = m.kapasite;
    if (it != acikMasa.end()) {
      k.acik = it->second.m;
      k.acanAd = acanAd;
    }
    k.durum = adisyon::masaDurumu({k.acik, benim, tum, esik}, *simdi);
    k.sure = k.acik ? adisyon::masaSureMetni(k.durum, *k.acik, *simdi) : "";
    k.isaret = k.acik ? std::optional(sahipIsareti(k.acik->acanUser, acanAd, benim, tum)) : std::nullopt;
    kartlar.push_back(std::move(k));
  }

  // Area tabs.
  std::vector<Node> sekmeler;
  auto doluluk = [&](const std::string& id) { return alanDolulugu(ozet, id, benim, tum).metin(); };
  for (size_t i : sekme.gorunen) {
    const auto& a = alanlar[i];
    const std::string id = a.id;
    sekmeler.push_back(bilesen(kit::Cip, kit::CipProps{.etiket = a.ad + " " + doluluk(a.id),
                                                       .aktif = secili == i,
                                                       .onPress = [seciliAlan, id] { seciliAlan.set(id); }})
                           .anahtar(a.id));
  }
  if (sekme.fazla > 0)
    sekmeler.push_back(bilesen(kit::Cip, kit::CipProps{.etiket = "+" + std::to_string(sekme.fazla) + " Alan Daha",
                                                       .onPress = [alanMenusu] { alanMenusu.set(true); }})
                           .anahtar("+fazla"));
  if (ustBar) sekmeler.push_back(div(style("margin-left:auto"), bilesen(screens::SyncBadge)));

  // Banners.
  std::vector<Node> bantlar;
  if (yonetici && izin.hazir)
    bantlar.push_back(bilesen(BaslangicRehberi, BaslangicRehberiProps{*isletme.isletmeId}));
  if (kendiCiro && satis.hazir && satis.adet > 0)
    bantlar.push_back(Bant(r, r.yesilZemin, r.yesilMetin,
                           {span("Bugün senin satışın"),
                            span(style("margin-left:auto"),
                                 base::formatKurus(satis.toplam) + " · " + std::to_string(satis.adet) + " ürün")},
                           "masalar-satisim"));
  if (qr > 0)
    bantlar.push_back(Bant(r, r.maviZemin, r.maviYazi,
                           {span(std::to_string(qr) + " sipariş onayı bekliyor"),
                            hapDugme("onayla", "#ffffff", r.mavi, [navp] { navp->push("/siparisler"); })},
                           "masalar-qr"));
  {
    std::vector<Cagri> cagrilar;
    for (const auto& s : cagriRows.data)
      cagrilar.push_back({s.metin("id").value_or(""), s.metin("table_id"), s.metin("sebep").value_or("cagri"),
                          s.metin("created_at").value_or("")});
    const std::string isl = *isletme.isletmeId;
    for (const auto& g : cagriGruplari(cagrilar, ozet)) {
      const auto idler = g.idler;
      bantlar.push_back(Bant(
          r, r.sariZemin, r.sariYazi,
          {kit::ikon("ZilIkon", r.sariYazi, 18), span(g.metin),
           span(style(Stil().yazi(Yazi.yardimci)), base::sureEtiketi(g.enEski)),
           hapDugme("gördüm", r.sariYazi, "", [isl, idler]() -> Soz<> {
                    std::exception_ptr hata;
                    try {
                      auto g = data::adisyon::gorulduCagri(isl, idler);
                      co_await g;
                    } catch (...) {
                      hata = std::current_exception();
                    }
                    if (hata) uyar("Çağrı kapatılamadı", data::hub::kullaniciHatasi(hata));
                  })},
          "masalar-cagri"));
    }
  }
  if (!ustBar) {
    const std::string bolge = secili ? alanlar[*secili].ad : std::string("Bölge");
    const auto d = alanDolulugu(ozet, alanId, benim, tum);
    bantlar.push_back(div(cls("masalar-serit"),
                          style(Stil().ek("display", "flex").ek("align-items", "center").ek("gap", "10px").yazi(Yazi.govdeGuclu)),
                          span(isletme.isletmeAd), bilesen(screens::SyncBadge),
                          span(style(Stil().ek("margin-left", "auto").ek("color", r.metinSoluk).yazi(Yazi.yardimci)),
                               tum ? bolge + " • " + d.metin() + " dolu" : bolge)));
  }

  // Search and the number pad button.
  Node arac = div(
      cls("masalar-arac"), style("display:flex;gap:8px;align-items:center"),
      div(style("flex:1;min-width:0"),
          bilesen(kit::Input, kit::InputProps{.deger = *arama,
                                              .onDegisim = [arama](const std::string& s) { arama.set(s); },
                                              .placeholder = "Masa ara…",
                                              .tip = "search",
                                              .erisimEtiketi = "Masa ara…"})),
      kompakt ? button(type("button"), cls("masalar-numara"), ariaLabel("Masa seç"),
                       style(Stil()
                                 .ek("min-width", 46)
                                 .ek("min-height", 46)
                                 .ek("border-radius", Yaricap.md)
                                 .ek("border", kit::kenarlik(r.kenar))
                                 .ek("background", r.yuzey)
                                 .ek("color", r.metin)
                                 .ek("cursor", "pointer")),
                       onClick([numaraAcik] { numaraAcik.set(true); }), kit::ikon("KlavyeIkon", r.metin, 20))
              : bos());

  Node icerik;
  if (kartlar.empty() && masaRows.isLoading) {
    icerik = bilesen(kit::Yukleniyor);
  } else if (kartlar.empty() && arama->empty()) {
    icerik = div(cls("masalar-bos"), style("display:flex;flex-direction:column;gap:10px;align-items:center;padding:40px 16px;text-align:center"),
                 strong(style(Stil().yazi(Yazi.altBaslik)), alanId ? "Bu bölgede masa yok" : "Henüz masa yok"),
                 span(style(Stil().ek("color", r.metinSoluk)), "Masa Düzeni ekranından bu bölgeye masa ekleyebilirsin."),
                 yonetici ? bilesen(kit::Buton, kit::ButonProps{.etiket = "Masa Düzeni",
                                                               .onPress = [navp] { navp->push("/ayarlar/masalar"); },
                                                               .tur = kit::ButonTur::ikincil})
                          : bos());
  } else {
    icerik = bilesen(MasaKartlari, MasaKartlariProps{std::move(kartlar), olcu, kompakt, ac});
  }

  std::vector<adisyon::NumaraliMasa> numarali;
  for (const auto& m : masalar) numarali.push_back({m.id, m.ad, m.alanId});
  Node numara = *numaraAcik
                    ? bilesen(NumaraSayfasi,
                              NumaraSayfasiProps{numarali, alanId,
                                                 [navp, numaraAcik, acikMasa, tum, benim](const std::string& id) {
                                                   auto it = acikMasa.find(id);
                                                   if (it != acikMasa.end() && !tum &&
                                                       it->second.m.acanUser != std::optional(benim)) {
                                                     uyar("Bu masa sende değil", "Bu masaya başka bir personel bakıyor.");
                                                     return;
                                                   }
                                                   numaraAcik.set(false);
                                                   navp->push("/masa/" + id);
                                                 },
                                                 [numaraAcik] { numaraAcik.set(false); }})
                    : bos();
  Node menu = bos();
  if (*alanMenusu) {
    std::vector<Node> secenekler;
    for (size_t i = 0; i < alanlar.size(); ++i) {
      const std::string id = alanlar[i].id;
      secenekler.push_back(bilesen(kit::Buton, kit::ButonProps{.etiket = alanlar[i].ad + " " + doluluk(id),
                                                              .onPress = [seciliAlan, alanMenusu, id] {
                                                                seciliAlan.set(id);
                                                                alanMenusu.set(false);
                                                              },
                                                              .tur = secili == i ? kit::ButonTur::birincil
                                                                                 : kit::ButonTur::ikincil,
                                                              .tamGenislik = true}));
    }
    menu = bilesen(kit::ModalSheet, kit::ModalSheetProps{.baslik = "Bölge",
                                                         .onKapat = [alanMenusu] { alanMenusu.set(false); },
                                                         .cocuk = div(style("display:flex;flex-direction:column;gap:8px"),
                                                                      std::move(secenekler))});
  }

  // A phone's three card columns are sized to the width less 40: 12 at each
  // side and two 8 gaps, so the row fills the screen.
  return main_(cls("masalar-ekrani"), attr("data-ekran", "masalar"),
               style(std::string("display:flex;flex-direction:column;gap:12px;box-sizing:border-box;min-height:100%;padding:") +
                     (kompakt ? "16px 12px" : "16px")),
               std::move(bantlar),
               sekmeler.empty() ? bos()
                                : div(cls("masalar-sekmeler"), style("display:flex;gap:8px;flex-wrap:wrap;align-items:center"),
                                      std::move(sekmeler)),
               std::move(arac), std::move(icerik), std::move(numara), std::move(menu));
}

}  // namespace
}  // namespace tabvela::screens::masalar

TABVELA_EKRAN("masalar", tabvela::screens::masalar::MasalarEkrani);
