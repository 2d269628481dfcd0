#include "app/data/adisyon/okumalar.h"
#include "app/screens/odeme/fis_islemleri.h"

#include <set>

#include "app/base/para.h"
#include "app/base/uuid.h"
#include "app/data/hub/hata.h"
#include "app/data/katalog/okumalar.h"
#include "app/data/odeme/okumalar.h"
#include "app/data/odeme/sunucu_islemleri.h"
#include "app/data/odeme/mali_kancalari.h"
#include "app/data/mutfak/fis_html.h"
#include "app/screens/odeme/fis_iadesi.h"
#include "app/screens/odeme/fis_yuku.h"
#include "app/screens/odeme/parcalar.h"
#include "app/screens/odeme/yontem_formu.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/isaret_kutusu.h"
#include "app/ui/kit/modal_sheet.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kit/stil.h"
#include "app/ui/kit/tus_takimi.h"
#include "app/ui/onay.h"
#include "app/ui/tema/tema.h"

namespace tabvela::screens::odeme {
namespace {

using namespace ui;
using base::formatKurus;
using kit::Stil;

enum class Adim { menu, kalem, tutar, yontem, sebep };

const char* const OKC_IADE_NOTU =
    "ÖKC'de iade belgesi yok: iadeyi GİDER PUSULASIYLA belgeleyin (7 gün içinde), numarasını Mali Fişler'den eşleyin. "
    "Kartla ödendiyse parayı ÖKC'nin banka uygulamasından iade edin.";

// One action of the menu: its name and what it does (or why it is off).
Node Islem(const tema::Renkler& r, const std::string& veri, const std::string& ad, const std::string& aciklama,
           bool pasif, kit::Eylem bas, bool tehlike = false) {
  return button(type("button"), attr("data-islem", veri), bayrak("disabled", pasif), onClick(bas.fn()),
                style(Stil().ek("all", "unset").ek("box-sizing", "border-box").ek("width", "100%")
                          .ek("cursor", pasif ? "default" : "pointer").ek("padding", "10px 12px")
                          .ek("border-radius", 10).ek("background", pasif ? r.yuzey : r.yuzey2)
                          .ek("border", pasif ? "1px dashed " + std::string(r.kenarGuclu) : kit::kenarlik(r.kenar))
                          .ek("display", "flex").ek("flex-direction", "column").ek("gap", 2)),
                // A disabled action stays readable: muted, on a dashed card, not faded.
                strong(style(Stil().ek("color", pasif ? r.metinSoluk : tehlike ? r.kirmiziYazi : r.metin)), ad),
                small(style(Stil().ek("color", r.metinSoluk).ek("overflow-wrap", "anywhere")), aciklama));
}

Node Grup(const tema::Renkler& r, const std::string& ad) {
  return strong(style(Stil().ek("color", r.metinSoluk).ek("font-size", 13).ek("margin-top", 6)), ad);
}

Node Not(const tema::Renkler& r, const std::string& metin) {
  return p(style(Stil().ek("margin", 0).ek("color", r.metinSoluk).ek("font-size", 13)), metin);
}

}  // namespace

Node FisIslemleriSheet(Ctx& c, const FisIslemleriProps& p) {
  const auto& r = tema::useRenkler(c);
  const auto kalemSonuc = data::adisyon::useTabItems(c, p.tabId);
  const auto odemeSonuc = data::odeme::usePayments(c, p.tabId);
  const auto iadeSonuc = data::adisyon::useIadeler(c, p.tabId);
  const auto adetSonuc = data::adisyon::useIadeEdilenAdetler(c, p.tabId);
  const auto sebepSonuc = data::katalog::useIptalSebepleri(c);
  const auto masaSonuc = data::adisyon::useOpenTabForTable(c, p.tableId.value_or(""));
  const bool maliKip = data::odeme::useOkcKipi(c) != "kapali";
  const auto yuk = useFisYuku(c, p.tabId);

  auto adim = c.useState(Adim::menu);
  auto donus = c.useState(Adim::menu);  // where the reason step goes back to
  auto secim = c.useState(std::set<std::string>());
  auto serbest = c.useState(false);
  auto yenidenAc = c.useState(false);
  auto tutarMetni = c.useState(std::string());
  auto yontemOdeme = c.useState<std::optional<std::string>>(std::nullopt);
  auto mesgul = c.useState(false);
  // The refund attempt's client id: made at the first try and kept by the
  // form, so a retry after a lost answer is the same request to the backend.
  auto iadeIstegi = c.useState(std::string());

  const FisIadeDurumu d = fisIadeDurumu(iadeKalemGirdileri(kalemSonuc.data), iadeEdilenAdetler(adetSonuc.data),
                                        iadeOdemeGirdileri(odemeSonuc.data), geriVerilenler(iadeSonuc.data), p.odenen);
  const bool masaDolu = p.tableId && !masaSonuc.data.empty();
  const bool iadeVar = !iadeSonuc.data.empty();
  const bool iadeEdilemez = d.enCok == 0 || !d.secilebilirVar;
  const std::optional<int64_t> serbestTutari =
      *serbest ? std::optional<int64_t>(serbestTutar(d, base::parseTLtoKurus(*tutarMetni))) : std::nullopt;
  const int64_t tutar = serbestTutari ? *serbestTutari : secilenTutar(d, *secim);
  std::string yontemler;
  for (const auto& o : d.odemeler) yontemler += (yontemler.empty() ? "" : ",") + o.yontem;

  auto sebebeGec = [adim, donus](Adim geri) {
    donus.set(geri);
    adim.set(Adim::sebep);
  };
  auto secVeSebep = [=](bool acarak) {
    yenidenAc.set(acarak);
    serbest.set(false);
    secim.set(tumSecilebilir(d));
    sebebeGec(Adim::menu);
  };

  // A reason was chosen: the refund, confirmed, in one backend call.
  auto iadeYap = [=, onAc = p.onAc, onKapat = p.onKapat, tabId = p.tabId, baslik = p.baslik, tableId = p.tableId](
                     const std::string& sebepId, const std::string& sebepAd) {
    if (*mesgul) return;
    const IadePlani plan = iadePlani(d, *secim, serbestTutari, *yenidenAc);
    if (!plan.hata.empty()) {
      uyar("İade yapılamadı", plan.hata);
      return;
    }
    auto calis = [=] {
      mesgul.set(true);
      std::string istekId = *iadeIstegi;
      if (istekId.empty()) {
        istekId = base::uuid();
        iadeIstegi.set(istekId);
      }
      data::odeme::iadeEt(tabId, plan.kalemler, plan.odemeler, sebepId, istekId, plan.yeniKalemler)
          .sonra([=](const Soz<data::odeme::IadeSonucu>& s) {
            if (s.hataliMi()) {
              mesgul.set(false);
              uyar("İade edilemedi", data::hub::kullaniciHatasi(s.hata()));
              return;
            }
            iadeIstegi.set(std::string());
            const auto sonuc = s.deger();
            onKapat();
            if (plan.yeniKalemler) {
              if (onAc) onAc(tableId ? "/masa/" + *tableId : "/paket/" + sonuc.yeniId.value_or(""));
            } else if (maliKip) {
              uyar("İade kaydedildi",
                   "Gider pusulasını düzenleyin; numarasını Mali Fişler'de \"Eşleme bekliyor\" satırından girin.");
            }
          });
    };
    if (plan.yeniKalemler) return calis();
    const std::string ne = plan.kalemler.empty() ? "serbest tutar" : std::to_string(plan.kalemler.size()) + " kalem";
    onayla("İadeyi onayla",
           baslik + " · " + ne + " · " + formatKurus(plan.tutar) + " geri verilecek.\n\nSebep: " + sebepAd +
               "\n\nOrijinal fiş DEĞİŞMEZ; ayrı bir iade kaydı oluşur. " +
               (maliKip ? OKC_IADE_NOTU : "Mali fiş kesildiyse iade gider pusulasıyla belgelenir."),
           "İade et", OnaySecenekleri{.tehlike = true})
        .sonra([calis](const Soz<bool>& s) {
          if (!s.hataliMi() && s.deger()) calis();
        });
  };

  Node govde = div(style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 8)));
  auto geri = [&](Adim hedef) {
    govde.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "‹ Geri", .onPress = [adim, hedef] { adim.set(hedef); },
                                                       .tur = kit::ButonTur::sessiz}));
  };
  std::string baslik = "Fiş işlemleri", alt = p.baslik + " · " + formatKurus(p.odenen);
  Node altAksiyon;
  std::string sagEtiket;
  kit::Eylem onSag;

  switch (*adim) {
    case Adim::menu: {
      if (d.geriVerilen > 0) {
        govde.cocukEkle(div(bilesen(kit::Rozet, kit::RozetProps{.metin = "İade edilmiş", .ton = kit::RozetTon::kirmizi})));
        govde.cocukEkle(Not(r, "Bu fişten " + formatKurus(d.geriVerilen) + " geri verildi. Kalan iade edilebilir tutar " +
                                   formatKurus(d.enCok) + "."));
      }
      if (p.iadeYetkisi || p.yontemYetkisi) govde.cocukEkle(Grup(r, "Ödeme"));
      if (p.iadeYetkisi) {
        std::string acAciklama = "Fişi iade eder ve aynı kalemlerle yeni, ÖDENMEMİŞ bir tabvela açar";
        bool acPasif = true;
        if (maliKip)
          acAciklama = "ÖKC kipinde kullanılmaz: kesilmiş fiş değişmez. Ödeme tipi yanlışsa yöntemi değiştirin, kalem "
                       "yanlışsa iade edin.";
        else if (masaDolu)
          acAciklama = p.baslik + " üzerinde şu an açık bir tabvela var — önce onu kapat";
        else
          acPasif = iadeEdilemez;
        govde.cocukEkle(Islem(r, "iade-ac", "Geri aç", acAciklama, acPasif || *mesgul, [secVeSebep] {
          onayla("Fişi iade edip yeniden açalım mı?",
                 "Ödeme İADE EDİLİR ve aynı kalemlerle yeni, ÖDENMEMİŞ bir tabvela açılır. Orijinal fiş değişmez — "
                 "iadesi onu nötrler. Mali fiş kesildiyse iade gider pusulasıyla belgelenir.",
                 "İade et ve aç", OnaySecenekleri{.tehlike = true})
              .sonra([secVeSebep](const Soz<bool>& s) {
                if (!s.hataliMi() && s.deger()) secVeSebep(true);
              });
        }, true));
        govde.cocukEkle(Islem(r, "iade-tum", "Fişi iade et",
                              "Tüm kalemleri iade eder — orijinal fişe dokunulmaz, ayrı iade kaydı doğar",
                              iadeEdilemez || *mesgul, [secVeSebep] { secVeSebep(false); }));
        govde.cocukEkle(Islem(r, "iade-kalem", "Kalem iadesi", "Seçtiğin kalemleri iade eder (kısmi iade)",
                              iadeEdilemez || *mesgul, [adim, secim, serbest, yenidenAc] {
                                secim.set({});
                                serbest.set(false);
                                yenidenAc.set(false);
                                adim.set(Adim::kalem);
                              }));
      }
      if (p.yontemYetkisi) {
        const bool baskaGun = p.bugun == false;
        govde.cocukEkle(Islem(r, "yontem", "Ödeme yöntemini değiştir",
                              baskaGun ? "Yalnız aynı iş günü içinde kapanmış fişte yapılabilir"
                                       : "Para iade edilmez — yalnız raporlanan yöntem düzeltilir (nakit sanılan "
                                         "tahsilat aslında kartsa)",
                              baskaGun || iadeVar || d.odemeler.empty() || *mesgul, [adim, yontemOdeme] {
                                yontemOdeme.set(std::nullopt);
                                adim.set(Adim::yontem);
                              }));
      }
      if (!p.iadeYetkisi && !p.yontemYetkisi) govde.cocukEkle(Not(r, "Bu fiş için elinde işlem yok."));
      if (p.iadeYetkisi)
        govde.cocukEkle(Islem(r, "iade-serbest", "Serbest tutar iadesi",
                              "Kalem seçmeden, belirlediğin tutarı geri verir (kısmi/serbest iade)",
                              d.enCok == 0 || *mesgul, [adim, serbest, yenidenAc, tutarMetni] {
                                serbest.set(true);
                                yenidenAc.set(false);
                                tutarMetni.set("");
                                adim.set(Adim::tutar);
                              }));
      govde.cocukEkle(Grup(r, "Gönder"));
      govde.cocukEkle(Islem(r, "kopya", "Müşteri kopyası yazdır",
                            "Fişin bir kopyası — MALİ FİŞ DEĞİLDİR, mali fiş ÖKC cihazından kesilir", !yuk,
                            [yuk, baslik = p.baslik] {
                              if (!yuk) return;
                              auto g = *yuk;
                              g.masa = baslik;
                              bool basildi = false;
                              try {
                                basildi = data::mutfak::printOnHesap(g);
                              } catch (const std::exception&) {
                              }
                              if (!basildi) uyar("Yazdırılamadı", "Yazdırma penceresi açılamadı.");
                            }));
      govde.cocukEkle(Not(r, "Bahşişi satırdaki Bahşiş kutusundan düzeltirsin."));
      if (p.geriAcYetkisi)
        govde.cocukEkle(Not(r, "Ödemeye dokunmadan hesabı yeniden açman gerekiyorsa (yanlış/erken kapanış, mali fiş de "
                               "kesilmediyse) Kapalı Tabvelalar’daki “Geri Aç” yolunu kullan."));
      break;
    }
    case Adim::kalem: {
      baslik = "İade edilecek kalem";
      alt = p.baslik;
      geri(Adim::menu);
      if (d.kalemler.empty()) {
        govde.cocukEkle(strong("Kalem yok"));
        govde.cocukEkle(Not(r, "Bu fişte iade edilebilir kalem bulunmuyor."));
      }
      for (const auto& k : d.kalemler) {
        const bool secili = secim->count(k.id) > 0;
        std::string ad = (k.kalan > 1 ? adetMetni(k.kalan) + "× " : "") + k.ad;
        const std::string not_ = k.ikram ? "İkram — para alınmadı, iade edilemez"
                                 : k.kalan <= 0 ? "Tamamı iade edildi"
                                                : "";
        const int64_t t = base::yuvarla(static_cast<double>(k.netBirim) * std::max(1.0, k.kalan));
        govde.cocukEkle(button(
            type("button"), attr("data-kalem", k.id), bayrak("disabled", !k.secilebilir),
            onClick([secim, id = k.id] {
              auto s = *secim;
              if (!s.erase(id)) s.insert(id);
              secim.set(std::move(s));
            }),
            style(Stil().ek("all", "unset").ek("box-sizing", "border-box").ek("width", "100%").ek("display", "flex")
                      .ek("align-items", "center").ek("gap", 10).ek("padding", "8px 4px")
                      .ek("cursor", k.secilebilir ? "pointer" : "default").ekIf(!k.secilebilir, "opacity", "0.55")
                      .ek("border-bottom", kit::kenarlik(r.kenar))),
            kit::isaretKutusu(r, secili),
            span(style(Stil().ek("flex", "1").ek("min-width", "0").ek("display", "flex").ek("flex-direction", "column")),
                 span(style(Stil().ek("overflow-wrap", "anywhere")), ad),
                 not_.empty() ? bos() : Ipucu(r, not_)),
            span(style(Stil().ek("white-space", "nowrap")), formatKurus(t))));
      }
      const auto hepsi = tumSecilebilir(d);
      if (!hepsi.empty()) {
        const bool tumu = *secim == hepsi;
        sagEtiket = tumu ? "Seçimi kaldır" : "Tümünü seç";
        onSag = [secim, tumu, hepsi] { secim.set(tumu ? std::set<std::string>{} : hepsi); };
      }
      const int64_t t = secilenTutar(d, *secim);
      altAksiyon = bilesen(kit::Buton, kit::ButonProps{.etiket = "İleri" + (secim->empty() ? "" : " · " + formatKurus(t)),
                                                      .onPress = [sebebeGec] { sebebeGec(Adim::kalem); },
                                                      .tamGenislik = true, .disabled = secim->empty() || t == 0});
      break;
    }
    case Adim::tutar: {
      baslik = "İade tutarı";
      alt = p.baslik;
      geri(Adim::menu);
      govde.cocukEkle(Satir(r, "En çok iade edilebilir", formatKurus(d.enCok), true));
      govde.cocukEkle(bilesen(kit::TutarGosterge, kit::TutarGostergeProps{.metin = tutarMetni->empty() ? "0" : *tutarMetni}));
      govde.cocukEkle(bilesen(kit::TutarTusTakimi,
                              kit::TutarTusTakimiProps{.deger = *tutarMetni,
                                                       .onDegis = [tutarMetni](const std::string& s) { tutarMetni.set(s); },
                                                       .hizli = {10, 20, 50, 100}}));
      altAksiyon = bilesen(kit::Buton, kit::ButonProps{.etiket = "İleri", .onPress = [sebebeGec] { sebebeGec(Adim::tutar); },
                                                      .tamGenislik = true, .disabled = tutar == 0});
      break;
    }
    case Adim::yontem: {
      baslik = "Ödeme yöntemini değiştir";
      alt = p.baslik;
      const IadeOdemeSatiri* secilen = nullptr;
      for (const auto& o : d.odemeler)
        if (*yontemOdeme == o.id) secilen = &o;
      if (!secilen) {
        geri(Adim::menu);
        govde.cocukEkle(Not(r, "Hangi tahsilatın yöntemi yanlış girildi? Dokun, sonra doğru yöntemi seç."));
        if (d.odemeler.empty()) {
          govde.cocukEkle(strong("Tahsilat yok"));
          govde.cocukEkle(Not(r, "Bu fişte yöntemi değiştirilecek bir tahsilat yok."));
        }
        for (const auto& o : d.odemeler)
          govde.cocukEkle(Islem(r, "odeme-" + o.id, yontemAdi(o.yontem), formatKurus(o.tutar), false,
                                [yontemOdeme, id = o.id] { yontemOdeme.set(id); }));
      } else {
        govde.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "‹ Geri",
                                                           .onPress = [yontemOdeme] { yontemOdeme.set(std::nullopt); },
                                                           .tur = kit::ButonTur::sessiz}));
        govde.cocukEkle(Not(r, "Yeni yöntemi seç. Para iade edilmez; yalnız raporlanan yöntem düzeltilir."));
        for (const char* yeni : {"nakit", "kart"}) {
          if (secilen->yontem == yeni) continue;
          const std::string eski = yontemAdi(secilen->yontem), yeniAd = yontemAdi(yeni);
          govde.cocukEkle(Islem(r, std::string("yeni-") + yeni, yeniAd, formatKurus(secilen->tutar), *mesgul,
                                [=, id = secilen->id, onKapat = p.onKapat, y = std::string(yeni)] {
                                  onayla("Ödeme yöntemini değiştir",
                                         eski + " → " + yeniAd +
                                             "\n\nPara İADE EDİLMEZ; yalnız raporlanan yöntem düzeltilir. Eski tahsilat "
                                             "ters kayıtla kapanır, yeni yöntemle yeni satır yazılır — defterde ikisi de "
                                             "görünür.",
                                         "Değiştir", OnaySecenekleri{.tehlike = false})
                                      .sonra([=](const Soz<bool>& s) {
                                        if (s.hataliMi() || !s.deger() || *mesgul) return;
                                        mesgul.set(true);
                                        data::odeme::odemeYontemDegistir(id, y).sonra([=](const Soz<>& s2) {
                                          if (s2.hataliMi()) {
                                            mesgul.set(false);
                                            uyar("Yöntem değiştirilemedi", data::hub::kullaniciHatasi(s2.hata()));
                                            return;
                                          }
                                          onKapat();
                                        });
                                      });
                                }));
        }
      }
      govde.cocukEkle(Not(r, "Yalnız aynı iş günü içinde kapanmış fiş için ve çevrimiçiyken yapılabilir."));
      break;
    }
    case Adim::sebep: {
      baslik = "İade sebebi";
      alt = *yenidenAc ? formatKurus(tutar) + " iade edilecek, aynı kalemlerle yeni tabvela açılacak"
                       : formatKurus(tutar) + " geri verilecek";
      geri(*donus);
      if (!d.odemeler.empty())
        govde.cocukEkle(Not(r, "Para " + yontemlerMetni(yontemler) +
                                   " olarak geri verilir — tahsilat hangi yöntemle alındıysa iade de oraya yazılır."));
      bool var = false;
      for (const auto& s : sebepSonuc.data) {
        if (s.metin("tur") != "iade" || s.sayi("aktif").value_or(1) == 0) continue;
        var = true;
        const std::string ad = s.metin("ad").value_or("");
        govde.cocukEkle(Islem(r, "sebep-" + s.metin("id").value_or(""), ad,
                              s.sayi("stok_geri_ver").value_or(0) ? "Ürün stoğa geri döner" : "Ürün stoğa dönmez — fire",
                              *mesgul, [iadeYap, id = s.metin("id").value_or(""), ad] { iadeYap(id, ad); }));
      }
      if (!var) {
        govde.cocukEkle(strong("İade sebebi tanımlı değil"));
        govde.cocukEkle(Not(r, "Ayarlar ▸ İptal & İade Sebepleri ekranından türü İADE olan en az bir sebep ekle. Sebepsiz "
                               "iade kaydedilemez."));
      }
      break;
    }
  }
  return bilesen(kit::ModalSheet, kit::ModalSheetProps{.baslik = baslik, .alt = alt, .genis = p.genis, .onKapat = p.onKapat,
                                                       .altAksiyon = std::move(altAksiyon), .sagEtiket = sagEtiket,
                                                       .onSag = onSag, .cocuk = std::move(govde)});
}

}  // namespace tabvela::screens::odeme
