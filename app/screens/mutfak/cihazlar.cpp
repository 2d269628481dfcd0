// "/ayarlar/cihazlar": every tablet, phone and browser that opened the app,
// active and switched-off ones on two tabs; and "/ayarlar/cihazlar/[id]",
// the editor of one device's name, POS setting, drawer and receipt profile.
#include <algorithm>

#include "app/base/metin.h"
#include "app/base/tarih.h"
#include "app/data/hub/hata.h"
#include "app/data/kanca/isletme.h"
#include "app/data/kasa/okumalar.h"
#include "app/data/mutfak/cihaz_yazmalari.h"
#include "app/data/mutfak/okumalar.h"
#include "app/data/tanim/kapsam.h"
#include "app/data/odeme/mali_kancalari.h"
#include "app/data/yapilandirma/sunucu_islemleri.h"
#include "app/screens/mutfak/donanim_parcalari.h"
#include "app/ui/ayrilma.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kit/kart.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kit/sayfa_basligi.h"
#include "app/ui/kkit/liste.h"
#include "app/ui/kkit/sayfalama.h"
#include "app/ui/onay.h"
#include "app/ui/ortam.h"
#include "app/ui/tema/tema.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::mutfak {
namespace {

using namespace ui;
namespace m = data::mutfak;
using data::okuma::metinVeyaBos;

struct Cihaz {
  std::string id, ad;
  std::optional<std::string> tip, platform, surum, sonGorulme, yazdirmaProfiliId, yapilandirmaId, kasaCekmecesiId;
  bool aktif = true;
  bool okcKullan = true;
  std::optional<std::string> okcCihazId;
  bool operator==(const Cihaz&) const = default;
};
Cihaz cihazCevir(const data::Satir& s) {
  return {metinVeyaBos(s, "id"),
          metinVeyaBos(s, "ad"),
          s.metin("tip"),
          s.metin("platform"),
          s.metin("uygulama_surumu"),
          s.metin("son_gorulme"),
          s.metin("yazdirma_profili_id"),
          s.metin("yapilandirma_id"),
          s.metin("kasa_cekmecesi_id"),
          s.sayi("aktif").value_or(1) != 0,
          s.sayi("okc_kullan").value_or(1) != 0,
          s.metin("okc_cihaz_id")};
}
std::string ya(const std::optional<std::string>& s) { return s && !s->empty() ? *s : "-"; }

Node CihazlarEkrani(Ctx& c) {
  const auto& r = tema::useRenkler(c);
  const auto& ortam = useOrtam(c);
  const auto& rota = useRota(c);
  auto& nav = useYonlendirici(c);
  const auto cihazlar = m::useCihazlar(c);
  const auto sekme = c.useState(std::string("etkin"));
  const auto acik = c.useState(std::string());

  // Narrowed to the devices of one POS setting (the default one also takes those without).
  const std::string yapilandirma = rota.param("yapilandirma");
  const bool varsayilan = rota.param("vars") == "1";
  std::vector<Cihaz> etkin, pasif;
  for (const auto& s : cihazlar.data) {
    Cihaz d = cihazCevir(s);
    if (!yapilandirma.empty() && d.yapilandirmaId != yapilandirma && !(varsayilan && !d.yapilandirmaId)) continue;
    (d.aktif ? etkin : pasif).push_back(std::move(d));
  }
  const auto& liste = *sekme == "etkin" ? etkin : pasif;
  const auto sayfa = kkit::useKSayfalama(c, liste);
  const bool genis = ortam.genislik >= 900;
  const auto simdi = base::simdi();

  std::vector<Node> satirlar;
  for (const auto& d : sayfa.dilim) {
    const bool bagli = m::cihazBagli(d.sonGorulme, simdi);
    const Node durum =
        bilesen(kit::Rozet, kit::RozetProps{.metin = bagli ? "Bağlı" : "Bağlı değil",
                                            .ton = bagli ? kit::RozetTon::yesil : kit::RozetTon::kirmizi});
    const std::string son = d.sonGorulme ? base::tarihSaatTam(*d.sonGorulme) : "-";
    const std::string tipAd = ya(m::cihazTipAdi(d.tip));
    const bool acilmis = *acik == d.id;
    const std::string id = d.id;
    const Cihaz cihaz = d;
    std::vector<kkit::KSatirMenuOgesi> menu;
    const auto aktifYap = [cihaz](bool v) {
      m::updateCihaz(cihaz.id, {.ad = cihaz.ad, .yazdirmaProfiliId = cihaz.yazdirmaProfiliId, .aktif = v})
          .sonra([](const Soz<>& s) {
            if (s.hataliMi()) uyar("Değiştirilemedi", data::hub::kullaniciHatasi(s.hata()));
          });
    };
    if (d.aktif) {
      menu.push_back({"Devre dışı bırak", [cihaz, aktifYap] {
                        onayla("“" + cihaz.ad + "” devre dışı bırakılsın mı?",
                               "Cihaz Devre dışı sekmesine taşınır. Kayıt silinmez; ad ve yazdırma profili korunur.",
                               "Devre dışı bırak")
                            .sonra([aktifYap](const Soz<bool>& e) {
                              if (!e.hataliMi() && e.deger()) aktifYap(false);
                            });
                      }});
    } else {
      menu.push_back({"Etkinleştir", [aktifYap] { aktifYap(true); }});
      menu.push_back({"Sil",
                      [cihaz] {
                        onayla("“" + cihaz.ad + "” silinsin mi?",
                               "Cihaz tekrar bağlanırsa yeni kayıt olarak döner; verdiğiniz ad ve yazdırma profili "
                               "kaybolur.",
                               "Sil")
                            .sonra([id = cihaz.id](const Soz<bool>& e) {
                              if (e.hataliMi() || !e.deger()) return;
                              m::softDeleteCihaz(id).sonra([](const Soz<>& s) {
                                if (s.hataliMi()) uyar("Silinemedi", data::hub::kullaniciHatasi(s.hata()));
                              });
                            });
                      },
                      true});
    }
    std::vector<Node> hucreler;
    hucreler.push_back(
        bilesen(kit::Buton, kit::ButonProps{.etiket = acilmis ? "▾" : "▸",
                                            .onPress = [acik, id, acilmis] { acik.set(acilmis ? "" : id); },
                                            .tur = kit::ButonTur::sessiz,
                                            .kucuk = true}));
    hucreler.push_back(div(style("flex:2;min-width:0"),
                           bilesen(kkit::KAdHucresi, kkit::KAdHucresiProps{.ad = d.ad.empty() ? "-" : d.ad})));
    if (genis) {
      hucreler.push_back(bilesen(kkit::KHucre, kkit::KHucreProps{.metin = son}));
      hucreler.push_back(div(style("flex:1"), durum));
      hucreler.push_back(bilesen(kkit::KHucre, kkit::KHucreProps{.metin = ya(d.surum)}));
      hucreler.push_back(bilesen(kkit::KHucre, kkit::KHucreProps{.metin = tipAd}));
    } else {
      hucreler.push_back(div(style("flex:1"), durum));
    }
    hucreler.push_back(bilesen(kkit::KSatirMenu, kkit::KSatirMenuProps{.secenekler = std::move(menu)}));
    std::vector<std::pair<const char*, std::string>> ayrinti = {{"Cihaz kimliği", d.id},
                                                                {"Platform", ya(m::platformAdi(d.platform))}};
    if (!genis)
      ayrinti.insert(ayrinti.end(), {{"Son etkinlik", son}, {"Uygulama sürümü", ya(d.surum)}, {"Cihaz türü", tipAd}});
    std::vector<Node> acilan;
    if (acilmis)
      for (const auto& [ad, deger] : ayrinti)
        acilan.push_back(div(style("display:flex;gap:8px;font-size:13px;padding:2px 0 2px 44px"),
                             span(style("color:" + std::string(r.envMetinSoluk) + ";min-width:130px"), ad),
                             span(style("overflow-wrap:anywhere;min-width:0"), deger)));
    satirlar.push_back(
        div(cls("cihaz-satiri"), attr("data-cihaz", d.id),
            bilesen(kkit::KSatir, kkit::KSatirProps{.onPress = [&nav, id] { nav.push("/ayarlar/cihazlar/" + id); },
                                                    .cocuk = parca(std::move(hucreler))}),
            parca(std::move(acilan)))
            .anahtar(d.id));
  }
  Node govde = satirlar.empty() && !cihazlar.isLoading
                   ? bilesen(kkit::KBosSatir,
                             kkit::KBosSatirProps{
                                 .metin = *sekme == "etkin" ? "Henüz cihaz yok. Uygulama bir tablette ya da tarayıcıda "
                                                              "açıldığında birkaç saniye içinde burada görünür."
                                                            : "Devre dışı cihaz yok."})
                   : parca(std::move(satirlar));
  std::vector<std::pair<std::string, double>> kolonlar = {{"", 0.3}, {"Ad", 2}};
  if (genis)
    kolonlar.insert(kolonlar.end(),
                    {{"Son etkinlik", 1}, {"Cihaz durumu", 1}, {"Uygulama sürümü", 1}, {"Cihaz türü", 1}});
  else
    kolonlar.push_back({"Durum", 1});
  const std::string ayarAd = rota.param("ayarAd");
  Node alt = yapilandirma.empty()
                 ? bos()
                 : div(style("font-size:13px;margin-bottom:8px;color:" + std::string(r.envMetinSoluk)),
                       (ayarAd.empty() ? std::string("Seçilen") : ayarAd) + " POS ayarına bağlı cihazlar. ",
                       button(type("button"), cls("kit-link"), onClick([&nav] { nav.replace("/ayarlar/cihazlar"); }),
                              style("background:none;border:0;font:inherit;cursor:pointer;padding:0;color:" +
                                    std::string(r.mavi)),
                              "Tüm cihazları göster"));
  const auto setSayfa = sayfa.setSayfa;
  return bilesen(
      kkit::KListeSayfa,
      kkit::KListeSayfaProps{
          .baslik = "Cihazlar",
          .altBaslik = yapilandirma.empty() ? "Uygulamanın açıldığı her tablet, telefon ve tarayıcı buraya "
                                              "kendiliğinden düşer."
                                            : "",
          .eylemler =
              bilesen(kkit::KSekmeler,
                      kkit::KSekmelerProps{.sekmeler = {{"etkin", "Etkin (" + std::to_string(etkin.size()) + ")"},
                                                        {"pasif", "Devre dışı (" + std::to_string(pasif.size()) + ")"}},
                                           .secili = *sekme,
                                           .onSec =
                                               [sekme, setSayfa](const std::string& s) {
                                                 sekme.set(s);
                                                 setSayfa(0);
                                               }}),
          .ustEk = std::move(alt),
          .kartUst = bilesen(kkit::KTabloBaslik, kkit::KTabloBaslikProps{.kolonlar = kolonlar, .menuKolonu = true}),
          .cocuk = parca(std::move(govde), bilesen(kkit::KSayfalama, kkit::KSayfalamaProps{.toplam = sayfa.toplam,
                                                                                           .sayfa = sayfa.sayfa,
                                                                                           .onSayfa = setSayfa}))});
}

// The editor's form: what the save compares against the stored device.
struct CihazFormu {
  std::string ad;
  std::optional<std::string> yazdirmaProfiliId, yapilandirmaId, kasaCekmecesiId;
  std::optional<std::string> okc;  // the register; none: "Kullanılmaz"
  bool operator==(const CihazFormu&) const = default;
};

Node CihazEditoru(Ctx& c) {
  const auto& r = tema::useRenkler(c);
  const auto& rota = useRota(c);
  auto& nav = useYonlendirici(c);
  const std::string isletme = data::useIsletmeId(c);
  const auto cihazlar = m::useCihazlar(c);
  const auto profiller = m::useYazdirmaProfilleri(c);
  const auto cekmeceler = data::kasa::useKasaCekmeceleri(c);
  const std::string okcKipi = data::odeme::useOkcKipi(c);
  const auto okcCihazlari = data::odeme::useAktifOkcCihazlari(c);
  const auto posAyarlari = c.useState(std::vector<data::YapilandirmaOzeti>{});
  const auto form = c.useState(std::optional<CihazFormu>{});
  const auto adEksik = c.useState(false);
  const auto kaydediliyor = c.useState(false);
  auto& kaydedilmemis = ui::useKaydedilmemisIsareti(c);
  c.useEffect(
      [posAyarlari, isletme] {
        if (isletme.empty()) return;
        data::yapilandirmaListesi(isletme).sonra([posAyarlari](const Soz<std::vector<data::YapilandirmaOzeti>>& s) {
          if (!s.hataliMi()) posAyarlari.set(s.deger());
        });
      },
      isletme);

  const std::string id = rota.param("id");
  std::optional<Cihaz> cihaz;
  for (const auto& s : cihazlar.data)
    if (metinVeyaBos(s, "id") == id) cihaz = cihazCevir(s);
  if (!cihaz) return bilesen(kit::Yukleniyor);

  // The register: "Kullanılmaz" when switched off, else its own, else the first.
  std::optional<std::string> okcKayitli;
  if (cihaz->okcKullan) {
    for (const auto& o : okcCihazlari.data)
      if (o.metin("id") == cihaz->okcCihazId) okcKayitli = cihaz->okcCihazId;
    if (!okcKayitli && !okcCihazlari.data.empty()) okcKayitli = okcCihazlari.data.front().metin("id");
  }
  const CihazFormu kayitli{cihaz->ad, cihaz->yazdirmaProfiliId, cihaz->yapilandirmaId, cihaz->kasaCekmecesiId, okcKayitli};
  const CihazFormu f = form->value_or(kayitli);
  const auto degistir = [form, f](auto fn) {
    CihazFormu y = f;
    fn(y);
    form.set(y);
  };
  const bool pos = cihaz->tip == "pos";
  const std::string soluk = "font-size:13px;color:" + std::string(r.metinSoluk);

  std::vector<Node> posCipleri;
  std::optional<std::string> varsayilanAyar;
  for (const auto& a : *posAyarlari)
    if (a.varsayilan) varsayilanAyar = a.id;
  const auto seciliAyar = f.yapilandirmaId ? f.yapilandirmaId : varsayilanAyar;
  for (const auto& a : *posAyarlari) {
    const std::string aid = a.id;
    posCipleri.push_back(
        bilesen(kit::Cip, kit::CipProps{.etiket = a.ad, .aktif = seciliAyar == aid, .onPress = [degistir, aid] {
                                          degistir([aid](CihazFormu& y) { y.yapilandirmaId = aid; });
                                        }}));
  }
  std::vector<Node> cekmeceCipleri;
  cekmeceCipleri.push_back(
      bilesen(kit::Cip, kit::CipProps{.etiket = "Çekmecesiz", .aktif = !f.kasaCekmecesiId, .onPress = [degistir] {
                                        degistir([](CihazFormu& y) { y.kasaCekmecesiId.reset(); });
                                      }}));
  for (const auto& k : cekmeceler.data) {
    const std::string kid = k.id;
    cekmeceCipleri.push_back(
        bilesen(kit::Cip, kit::CipProps{.etiket = k.ad, .aktif = f.kasaCekmecesiId == kid, .onPress = [degistir, kid] {
                                          degistir([kid](CihazFormu& y) { y.kasaCekmecesiId = kid; });
                                        }}));
  }

  const bool okcGoster = pos && (okcKipi == "sanal" || okcKipi == "canli") && !okcCihazlari.data.empty();
  std::vector<Node> okcCipleri;
  for (const auto& o : okcCihazlari.data) {
    const std::string oid = o.metin("id").value_or("");
    const std::string tid = o.metin("terminal_id").value_or("");
    okcCipleri.push_back(bilesen(kit::Cip, kit::CipProps{.etiket = o.metin("ad").value_or("") + (tid.empty() ? "" : " · " + tid),
                                                         .aktif = f.okc == oid, .onPress = [degistir, oid] {
                                                           degistir([oid](CihazFormu& y) { y.okc = oid; });
                                                         }}));
  }
  okcCipleri.push_back(bilesen(kit::Cip, kit::CipProps{.etiket = "Kullanılmaz", .aktif = !f.okc, .onPress = [degistir] {
                                                         degistir([](CihazFormu& y) { y.okc.reset(); });
                                                       }}));
  const bool degisti = f != kayitli;
  kaydedilmemis.ayarla(degisti);
  const std::string cihazId = cihaz->id;
  const auto kaydet = [=, &nav]() -> Soz<> {
    if (*kaydediliyor || !degisti) co_return;
    if (base::kirp(f.ad).empty()) {
      adEksik.set(true);
      co_return;
    }
    kaydediliyor.set(true);
    m::CihazAlanlari a{.ad = f.ad, .yazdirmaProfiliId = f.yazdirmaProfiliId, .yapilandirmaId = f.yapilandirmaId};
    if (f.kasaCekmecesiId != kayitli.kasaCekmecesiId) a.kasaCekmecesiId = f.kasaCekmecesiId;
    // "Kullanılmaz" keeps the register it had, for when it is used again.
    if (f.okc != kayitli.okc) {
      a.okcKullan = f.okc.has_value();
      a.okcCihazId = f.okc ? f.okc : cihaz->okcCihazId;
    }
    try {
      co_await m::updateCihaz(cihazId, a);
      kaydediliyor.set(false);
      if (!nav.back()) nav.replace("/ayarlar/cihazlar");
    } catch (...) {
      kaydediliyor.set(false);
      uyar("Kaydedilemedi", data::hub::kullaniciHatasi(std::current_exception()));
    }
  };

  std::string bilgi = ya(m::cihazTipAdi(cihaz->tip)) + " · " +
                      m::platformAdi(cihaz->platform).value_or("platform bilinmiyor") + " · " +
                      (cihaz->surum ? "sürüm " + *cihaz->surum : std::string("sürüm bilinmiyor"));
  return main_(
      cls("cihaz-editoru"), attr("data-ekran", "cihaz-editoru"),
      style("padding:16px;max-width:1000px;margin:0 auto;box-sizing:border-box;color:" + std::string(r.metin)),
      bilesen(kit::SayfaBasligi,
              kit::SayfaBasligiProps{.baslik = cihaz->ad.empty() ? "-" : cihaz->ad,
                                     .alt = "Cihazın adı, POS ayarı, kasa çekmecesi, ÖKC'si ve fiş yazıcısı.",
                                     .sag = bilesen(kit::Buton, kit::ButonProps{.etiket = "Kaydet",
                                                                                .onPress = kaydet,
                                                                                .busy = *kaydediliyor,
                                                                                .disabled = !degisti})}),
      Bolum(c, "TEMEL BİLGİLER",
            parca(bilesen(AdAlani, AdAlaniProps{.etiket = "Cihaz adı",
                                                .hata = "Cihaz adı gerekli",
                                                .placeholder = "ör. Kasa tableti, Teras 1",
                                                .deger = f.ad,
                                                .eksik = *adEksik,
                                                .onDegis =
                                                    [degistir, adEksik](const std::string& s) {
                                                      adEksik.set(false);
                                                      degistir([&](CihazFormu& y) { y.ad = s; });
                                                    }}),
                  pos ? parca(div(style("font-weight:600;margin-top:12px"), "POS ayarı"),
                              div(style("display:flex;flex-wrap:wrap;gap:8px;margin-top:6px"),
                                  parca(std::move(posCipleri))),
                              div(style(soluk + ";margin-top:4px"),
                                  "Yeni ayar cihaza hemen geçer; açık siparişler açıldıkları ayarla sürer."),
                              div(style("font-weight:600;margin-top:12px"), "Kasa çekmecesi"),
                              div(style("display:flex;flex-wrap:wrap;gap:8px;margin-top:6px"),
                                  parca(std::move(cekmeceCipleri))),
                              div(style(soluk + ";margin-top:4px"),
                                  f.kasaCekmecesiId ? "Bu cihazdan alınan nakit bu çekmecenin kapanışına sayılır."
                                                    : "Bu cihazdan alınan nakit hiçbir çekmeceye sayılmaz."),
                              okcGoster ? parca(div(attr("data-alan", "okc"), style("font-weight:600;margin-top:12px"), "ÖKC"),
                                                div(style("display:flex;flex-wrap:wrap;gap:8px;margin-top:6px"),
                                                    parca(std::move(okcCipleri))),
                                                div(style(soluk + ";margin-top:4px"),
                                                    "Kullanılmaz seçilirse bu cihazın ödeme ekranında yalnız normal ödeme "
                                                    "tipleri görünür."))
                                        : bos())
                      : bos(),
                  div(style("font-weight:600;margin-top:12px"), "Cihaz bilgisi"), div(style(soluk), bilgi),
                  div(style(soluk + ";overflow-wrap:anywhere"), cihaz->id))),
      Bolum(
          c, "YAZDIRMA",
          parca(div(style(soluk),
                    "Masanın bölgesinde yazdırma profili yoksa fiş bu cihazın profiline basılır. Masasız "
                    "satışta (gel-al, paket) doğrudan bu profil kullanılır."),
                bilesen(YazdirmaProfiliSecici,
                        YazdirmaProfiliSeciciProps{
                            .etiket = "Fiş yazıcısı",
                            .aciklama = "Kâğıda basma henüz yapılmıyor; seçim kaydedilir ve baskı gelince kullanılır.",
                            .deger = f.yazdirmaProfiliId,
                            .onSec =
                                [degistir](std::optional<std::string> p) {
                                  degistir([p](CihazFormu& y) { y.yazdirmaProfiliId = p; });
                                },
                            .profiller = profiller.data}))));
}

}  // namespace
}  // namespace tabvela::screens::mutfak

TABVELA_EKRAN("ayarlar/cihazlar", tabvela::screens::mutfak::CihazlarEkrani);
TABVELA_EKRAN("ayarlar/cihazlar/[id]", tabvela::screens::mutfak::CihazEditoru);
