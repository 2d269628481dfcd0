#include "app/screens/ayarlar/menu_ortak.h"

#include "app/base/csv_oku.h"
#include "app/base/hata_kuyusu.h"
#include "app/base/metin.h"
#include "app/base/xls_oku.h"
#include "app/base/xlsx_oku.h"
#include "app/data/menu/menu_csv.h"
#include "app/data/menu/yazmalar.h"
#include "app/data/hub/hata.h"
#include "app/ui/eleman.h"
#include "app/ui/istek_kimligi.h"
#include "app/ui/hizmetler.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/modal_sheet.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kkit/csv_indir.h"
#include "app/ui/kkit/form.h"
#include "app/ui/kkit/stil.h"
#include "app/ui/onay.h"

namespace tabvela::screens::ayarlar {
namespace {

using namespace ui;
namespace kit = ui::kit;
namespace kkit = ui::kkit;
using data::menu::PosMenu;

bool adAyni(const std::string& a, const std::string& b) {
  return base::trKucuk(base::kirp(a)) == base::trKucuk(base::kirp(b));
}

// The file the import sheet read: its name, its rows or its reading error.
struct Dosya {
  std::string ad;
  std::vector<base::CsvSatir> satirlar;
  std::string hata;
  bool okunuyor = false;  // a workbook waits for the page to unpack it
  bool operator==(const Dosya& o) const {
    return ad == o.ad && hata == o.hata && okunuyor == o.okunuyor && satirlar == o.satirlar;
  }
};

void adKullaniliyor(const std::string& ad) {
  uyar("Bu ad kullanılıyor", "\"" + std::string(base::kirp(ad)) + "\" adında bir menü zaten var. Başka bir ad yaz.");
}

}  // namespace

std::vector<Node> menuRozetleri(const PosMenu& m) {
  std::vector<Node> o;
  if (!m.yayinlandiAt)
    o.push_back(bilesen(kit::Rozet, kit::RozetProps{.metin = "Yayınlanmadı"}));
  else if (m.taslakDegisiklik)
    o.push_back(bilesen(kit::Rozet, kit::RozetProps{.metin = "Yayınlanmamış değişiklik", .ton = kit::RozetTon::sari}));
  else
    o.push_back(bilesen(kit::Rozet, kit::RozetProps{.metin = "Yayında", .ton = kit::RozetTon::yesil}));
  if (!m.aktif) o.push_back(bilesen(kit::Rozet, kit::RozetProps{.metin = "Pasif"}));
  return o;
}

bool menuKullaniliyor(const std::string& menuId, const std::vector<data::YapilandirmaOzeti>& profiller) {
  for (const auto& y : profiller)
    if (y.menuId == menuId) return true;
  return false;
}

namespace {

data::menu::CsvUrun csvUrunu(const data::katalog::Urun& u, bool aktif) {
  return {.id = u.id.value_or(""),
          .ad = u.ad.value_or(""),
          .sku = u.sku,
          .aktif = aktif,
          .tekBasinaSatilmaz = u.tekBasinaSatilmaz.value_or(0) == 1};
}

}  // namespace

std::vector<data::menu::CsvUrun> csvUrunleri(const std::vector<data::katalog::Urun>& urunler) {
  std::vector<data::menu::CsvUrun> o;
  for (const auto& u : urunler) o.push_back(csvUrunu(u, true));  // the products read gives the active ones only
  return o;
}

std::vector<data::menu::CsvUrun> csvUrunleri(const std::vector<data::katalog::KatalogUrunu>& kayitlar) {
  std::vector<data::menu::CsvUrun> o;
  for (const auto& k : kayitlar) o.push_back(csvUrunu(k, k.aktif.value_or(1) == 1));
  return o;
}

void menuCsvIndir(const PosMenu& m, const data::menu::MenuVerisi& v, const std::vector<data::katalog::Urun>& urunler) {
  const auto satirlar = data::menu::menuCsvSatirlari(m.id, v.ekranlar, v.butonlar, csvUrunleri(urunler));
  if (satirlar.size() <= 1) {
    uyar("Dışa aktarılacak bir şey yok", "Bu menüde ürün butonu bulunmuyor.");
    return;
  }
  csvIndir(base::dosyaAdi("menu-" + m.ad), satirlar);
}

void menuSilOnayi(const PosMenu& m, ui::Islev<void()> bitti) {
  std::string metin = "\"" + m.ad + "\" siliniyor. Bu işlem geri alınamaz.";
  if (m.yayinlandiAt) metin += " Menü YAYINDA: silinirse onu kullanan cihazlar kategori düzenine döner.";
  metin += " Ürünler silinmez — yalnız yerleşim gider.";
  const std::string id = m.id;
  onayla("Menüyü sil", metin, "Sil").sonra([id, bitti](const Soz<bool>& evet) {
    if (evet.hataliMi() || !evet.deger()) return;
    data::menu::deletePosMenu(id).sonra([bitti](const Soz<>& s) {
      if (s.hataliMi()) {
        uyar("Hata", "Menü silinemedi. " + base::hataMetni(s.hata()));
        return;
      }
      if (bitti) bitti();
    });
  });
}

Node MenuAdSayfasi(Ctx& c, const MenuAdSayfasiProps& p) {
  auto ad = c.useState(p.menu ? p.menu->ad : std::string());
  auto aktif = c.useState(p.menu ? p.menu->aktif : true);
  auto mesgul = c.useState(false);
  // The new record's id, the same for every retry of its save.
  const auto istek = useIstekKimligi(c);
  auto hata = c.useState(std::string());
  const MenuAdSayfasiProps q = p;
  auto kaydet = [q, ad, aktif, mesgul, hata, istek] {
    if (*mesgul) return;
    if (base::kirp(*ad).empty()) {
      hata.set("Ad gerekli.");
      return;
    }
    for (const auto& m : q.menuler)
      if ((!q.menu || m.id != q.menu->id) && adAyni(m.ad, *ad)) {
        adKullaniliyor(*ad);
        return;
      }
    mesgul.set(true);
    auto bitir = [q, ad, mesgul](const std::string& id, std::exception_ptr e) {
      mesgul.set(false);
      if (!e) {
        q.bitti(id);
        return;
      }
      try {
        std::rethrow_exception(e);
      } catch (const data::hub::SunucuHatasi& h) {
        if (h.code == "23505") return adKullaniliyor(*ad);
      } catch (...) {
      }
      uyar("Hata", "Menü kaydedilemedi.");
    };
    if (q.menu) {
      const std::string id = q.menu->id;
      data::menu::updatePosMenu(id, *ad, *aktif).sonra([bitir, id](const Soz<>& s) {
        bitir(id, s.hataliMi() ? s.hata() : nullptr);
      });
    } else {
      data::menu::addPosMenu(istek.id(), q.isletmeId, *ad).sonra([bitir](const Soz<std::string>& s) {
        bitir(s.hataliMi() ? "" : s.deger(), s.hataliMi() ? s.hata() : nullptr);
      });
    }
  };
  Node govde = div(cls("menu-ad-sayfasi"),
                   bilesen(kit::Alan, kit::AlanProps{.etiket = "Menü adı",
                                                     .zorunlu = true,
                                                     .eksik = !hata->empty(),
                                                     .hata = *hata,
                                                     .dolu = !ad->empty(),
                                                     .cocuk = bilesen(kit::Input, kit::InputProps{
                                                                                      .deger = *ad,
                                                                                      .onDegisim =
                                                                                          [ad, hata](const std::string& v) {
                                                                                            ad.set(v);
                                                                                            hata.set("");
                                                                                          },
                                                                                      .placeholder =
                                                                                          "ör. Ana Menü / Kahvaltı Menüsü",
                                                                                      .autoFocus = true,
                                                                                      .erisimEtiketi = "Menü adı",
                                                                                      .onGonder = kaydet})}));
  if (p.menu)
    govde.cocukEkle(bilesen(
        kit::Alan,
        kit::AlanProps{.etiket = "Durum",
                       .ipucu = "Pasif menü cihaz seçiminde görünmez; kullanan cihaz kategori düzenine döner.",
                       .cocuk = bilesen(kit::Segment, kit::SegmentProps{.secenekler = {{"aktif", "Aktif"}, {"pasif", "Pasif"}},
                                                                        .secili = *aktif ? "aktif" : "pasif",
                                                                        .onSec = [aktif](const std::string& v) {
                                                                          aktif.set(v == "aktif");
                                                                        }})}));
  return bilesen(kit::ModalSheet,
                 kit::ModalSheetProps{
                     .baslik = p.menu ? "Menüyü yeniden adlandır" : "Yeni menü",
                     .alt = "POS buton yerleşimi. Menü cihazlara POS › POS Ayarları'ndan bağlanır.",
                     .onKapat = p.onKapat,
                     .altAksiyon = bilesen(kit::Buton, kit::ButonProps{.etiket = "Kaydet",
                                                                       .onPress = kaydet,
                                                                       .tamGenislik = true,
                                                                       .busy = *mesgul}),
                     .cocuk = std::move(govde)});
}

Node MenuIceAktarSayfasi(Ctx& c, const MenuIceAktarProps& p) {
  auto dosya = c.useState(Dosya{});
  auto degistir = c.useState(false);
  auto deneme = c.useState(false);
  auto mesgul = c.useState(false);
  auto sonuc = c.useState(std::string());
  auto hata = c.useState(std::string());
  // The import's request id, the same for every retry of it.
  const auto istek = useIstekKimligi(c);
  const auto& r = kkit::useKStil(c);
  const auto plan = data::menu::iceAktarmaPlani(dosya->satirlar, csvUrunleri(p.urunler));
  const bool okundu = !dosya->ad.empty() && dosya->hata.empty() && !dosya->okunuyor;

  auto sec = [dosya, sonuc, hata](const Olay& o) {
    if (o.dosyalar.empty()) return;
    const auto& f = o.dosyalar.front();
    const std::string ad = base::trKucuk(f.ad);
    const auto biter = [&](std::string_view u) { return ad.size() >= u.size() && ad.compare(ad.size() - u.size(), u.size(), u) == 0; };
    sonuc.set("");
    hata.set("");
    if (biter(".xlsx")) {
      // The workbook's XML parts come from the page; only the newest file chosen is kept.
      dosya.set({f.ad, {}, "", true});
      zipAc(f.icerik).sonra([dosya, ad = f.ad](const Soz<std::map<std::string, std::string>>& z) {
        if (dosya->ad != ad || !dosya->okunuyor) return;
        if (z.hataliMi()) return dosya.set({ad, {}, base::hataMetni(z.hata())});
        auto okuma = base::xlsxSatirlariOku(z.deger());
        dosya.set({ad, okuma.hata ? std::vector<base::CsvSatir>{} : std::move(okuma.satirlar), okuma.hata.value_or("")});
      });
      return;
    }
    if (biter(".xls")) {
      auto okuma = base::xlsSatirlariOku(f.icerik);
      dosya.set({f.ad, okuma.hata ? std::vector<base::CsvSatir>{} : std::move(okuma.satirlar), okuma.hata.value_or("")});
      return;
    }
    if (!biter(".csv") && !biter(".txt")) {
      dosya.set({f.ad, {}, "Desteklenmeyen dosya türü"});
      return;
    }
    auto okuma = base::csvSatirlariOku(f.icerik);
    dosya.set({f.ad, okuma.hata ? std::vector<base::CsvSatir>{} : std::move(okuma.satirlar), okuma.hata.value_or("")});
  };
  const MenuIceAktarProps q = p;
  auto uygula = [q, plan, degistir, deneme, mesgul, sonuc, hata, istek] {
    if (*mesgul || plan.cokFazla) return;
    if (*deneme) {
      sonuc.set(data::menu::denemeSonucu(plan));
      return;
    }
    mesgul.set(true);
    data::menu::menuIceAktar(istek.id(), q.menuId, plan.gecerli, *degistir).sonra([q, mesgul, hata, istek](const Soz<int64_t>& s) {
      mesgul.set(false);
      if (s.hataliMi()) {
        hata.set(base::hataMetni(s.hata()));
        return;
      }
      istek.yenile();
      q.onKapat();
    });
  };

  Node govde = div(cls("menu-ice-aktar"), style("display:flex;flex-direction:column;gap:12px;"),
                   ui::p(style("margin:0;color:" + std::string(r.r->metinSoluk) + ";"), "Beklenen kolonlar: ",
                      strong("SKU"), " ve ", strong("Ekran"),
                      ". Alt ekran, ana ekran ile \"##\" arasına yazılır (ör. Sıcak##Çaylar). Buton adı, Renk ve Zemin "
                      "kolonları isteğe bağlıdır."),
                   div(cls("menu-ice-sec"), onDosya(".csv,.txt,.xlsx,.xls,text/csv", sec),
                       bilesen(kit::Buton, kit::ButonProps{.etiket = "Dosya seç", .tur = kit::ButonTur::ikincil})));
  if (!dosya->ad.empty()) govde.cocukEkle(div(cls("menu-ice-dosya"), "Dosya: " + dosya->ad));
  if (dosya->okunuyor) govde.cocukEkle(div(cls("menu-ice-okunuyor"), attr("role", "status"), "Dosya okunuyor…"));
  if (!dosya->hata.empty())
    govde.cocukEkle(div(cls("menu-ice-okuma-hatasi"), attr("role", "alert"),
                        style("color:" + std::string(r.r->kirmizi) + ";"), dosya->hata));
  if (okundu) {
    if (plan.cokFazla) {
      govde.cocukEkle(div(cls("menu-ice-cok"), attr("role", "alert"), style("color:" + std::string(r.r->kirmizi) + ";"),
                          data::menu::cokFazlaMetni(plan)));
    } else {
      govde.cocukEkle(div(cls("menu-ice-ozet"), data::menu::iceOzeti(plan, *degistir)));
      for (const auto& h : data::menu::iceHataSatirlari(plan))
        govde.cocukEkle(div(cls("menu-ice-hata"), style("color:" + std::string(r.r->kirmizi) + ";"), h));
    }
    govde.cocukEkle(bilesen(kkit::KOnaySatir,
                            kkit::KOnaySatirProps{.deger = *degistir,
                                                  .onDegis = [degistir](bool v) { degistir.set(v); },
                                                  .etiket = "Menüyü dosyanın içeriğiyle değiştir (mevcut ekran ve "
                                                            "butonlar silinir)"}));
    govde.cocukEkle(bilesen(kkit::KOnaySatir,
                            kkit::KOnaySatirProps{.deger = *deneme,
                                                  .onDegis = [deneme, sonuc](bool v) {
                                                    deneme.set(v);
                                                    sonuc.set("");
                                                  },
                                                  .etiket = "Deneme (hiçbir şey yazılmaz, yalnız sonuç gösterilir)"}));
  }
  if (!sonuc->empty())
    govde.cocukEkle(div(cls("menu-ice-deneme"), attr("role", "status"), strong("Deneme sonucu"), " ", *sonuc));
  if (!hata->empty())
    govde.cocukEkle(div(cls("menu-ice-uygulama-hatasi"), attr("role", "alert"),
                        style("color:" + std::string(r.r->kirmizi) + ";"), *hata));
  const std::string etiket = std::string(*deneme ? "Denemeyi çalıştır" : "Uygula") + " (" +
                             std::to_string(plan.gecerli.size()) + ")";
  return bilesen(kit::ModalSheet,
                 kit::ModalSheetProps{
                     .baslik = "Menüyü içe aktar",
                     .alt = "Biçim: SKU · Ekran (alt ekran için ##). Dışa aktarma aynı biçimi verir.",
                     .onKapat = p.onKapat,
                     .altAksiyon = bilesen(kit::Buton, kit::ButonProps{.etiket = etiket,
                                                                       .onPress = uygula,
                                                                       .tamGenislik = true,
                                                                       .busy = *mesgul,
                                                                       .disabled = !okundu || plan.cokFazla ||
                                                                                   plan.gecerli.empty()}),
                     .cocuk = std::move(govde)});
}

}  // namespace tabvela::screens::ayarlar
