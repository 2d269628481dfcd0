#include "app/screens/adisyon/satir_islemleri.h"

#include <algorithm>
#include <cmath>

#include "app/base/hata_kuyusu.h"
#include "app/base/para.h"
#include "app/base/tarih.h"
#include "app/data/adisyon/satir_yazimlari.h"
#include "app/data/hub/hata.h"
#include "app/data/adisyon/tab_islemleri.h"
#include "app/data/adisyon/indirim.h"
#include "app/data/servis_sirasi.h"
#include "app/screens/adisyon/islem_yardimcilari.h"
#include "app/screens/adisyon/satis_siniri.h"
#include "app/screens/adisyon/secim_islemleri.h"
#include "app/ui/onay.h"

namespace tabvela::screens::adisyon {
namespace {

using ui::Soz;

std::string tl(int64_t k) { return base::formatKurus(k); }

using yardim::baglam;
using yardim::kapsami;
using yardim::koltukNolari;
using yardim::kuralBulucu;
using yardim::kurali;
using yardim::sonucla;
using yardim::tanimi;

const GorunumSatiri* satirBul(const SatirVerisi& v, const std::string& anahtar) {
  for (const auto& s : v.satirlar)
    if (s.anahtar == anahtar) return &s;
  return nullptr;
}

// ---- cancel ----------------------------------------------------------------

void iptalEt(const SatirBaglami& b, const GorunumSatiri& s, bool birim) {
  const bool yeni = gonderilmemis(s, b.kapili);
  if (!iptalEdebilir(yeni, b.geriAl, b.iptal)) {
    const Ret r = iptalYetkisiYok(s);
    return ui::uyar(r.baslik, r.mesaj);
  }
  const std::vector<std::string> ids = birim ? birimKalemleri(s) : s.kalemIdleri;
  const double miktar = birim && s.tur != SatirTuru::Kombo ? 1 : s.adet;
  const data::adisyon::KalemOzeti ozet{s.ad, miktar,
                              s.ikram ? 0 : static_cast<int64_t>(std::llround(static_cast<double>(s.birimFiyat) * miktar))};
  if (yeni) {
    try {
      data::adisyon::cancelItems(ids, baglam(b, std::string("Geri al")), std::nullopt, ozet);
    } catch (...) {
      ui::uyar("İşlem başarısız", base::hataMetni(std::current_exception()));
    }
    return;
  }
  b.islem.set({.tur = IslemSayfasi::Sebep, .satir = s.anahtar, .kalemIdleri = ids, .baslik = iptalBasligi(s, birim),
               .ozet = ozet});
}

// ---- complimentary ---------------------------------------------------------

Soz<> ikramYap(SatirBaglami b, GorunumSatiri s, std::string sebep) {
  if (s.iskonto > 0) {
    co_await b.sunucudaBekle(s.kalemIdleri);
    std::vector<data::adisyon::IndirimliKalem> kalemler;
    for (const auto& k : indirimeUygun(b.veri->kalemler, s.kalemIdleri, [](const auto&) { return UrunKurali{}; },
                                       std::nullopt, true)
                             .kalemler)
      kalemler.push_back(k);
    co_await data::adisyon::setItemDiscount(b.tabId, kalemler, std::nullopt);
  }
  data::adisyon::setItemsIkram(s.kalemIdleri, true, baglam(b, sebep));
}

void ikramAc(const SatirBaglami& b, const GorunumSatiri& s) {
  if (!kurali(*b.veri, s.urunId).ikramEdilebilir)
    return ui::uyar("İkram edilemez",
                    s.ad + " için ikram kapalı (ürün ayarı: İkram edilebilir — Hayır).");
  b.islem.set({.tur = IslemSayfasi::Ikram, .satir = s.anahtar});
}

// ---- discounts -------------------------------------------------------------

Soz<> satiraIndirim(SatirBaglami b, GorunumSatiri s, std::optional<data::adisyon::IndirimTanimi> tanim) {
  co_await b.sunucudaBekle(s.kalemIdleri);
  // A complimentary row becomes chargeable in the same backend write.
  const auto u = indirimeUygun(b.veri->kalemler, s.kalemIdleri, kuralBulucu(b.veri), std::nullopt, true);
  co_await data::adisyon::setItemDiscount(b.tabId, u.kalemler, tanim);
}

void satirIndirimiUygula(const SatirBaglami& b, const GorunumSatiri& s, const IndirimSecenegi& d) {
  if (data::adisyon::tavaniAsar(satirBrutu(s), d.tip, d.deger, b.tavan)) return yardim::tavanAsildi(b);
  const std::string bildiri = s.ad + " kalemine indirim eklendi";
  auto bildir = b.bildir;
  sonucla(satiraIndirim(b, s, tanimi(d)), "İndirim uygulanamadı", [bildir, bildiri] { if (bildir) bildir(bildiri); });
}

void satirIndirimiSec(const SatirBaglami& b, const GorunumSatiri& s, const IndirimSecenegi& d) {
  const UrunKurali k = kurali(*b.veri, s.urunId);
  if (!k.indirimEdilebilir)
    return ui::uyar("İndirim uygulanamaz", s.ad + " için indirim kapalı (ürün ayarı: İndirim uygulanabilir — Hayır).");
  if (const auto kapsam = kapsami(*b.veri, d.id); kapsam && (!k.muhasebeGrupId || !kapsam->count(*k.muhasebeGrupId)))
    return ui::uyar("Kapsam dışı", "\"" + d.ad + "\" yalnız seçili muhasebe gruplarındaki ürünlere uygulanır; " + s.ad +
                                       " kapsamda değil.");
  if (b.veri->ozelTutar.count(d.id) && b.veri->ozelTutar.at(d.id))
    return b.islem.set({.tur = IslemSayfasi::OzelIndirim, .satir = s.anahtar, .indirim = d});
  satirIndirimiUygula(b, s, d);
}

std::optional<Ret> tabIndirimiUygula(const SatirBaglami& b, const IndirimSecenegi& d) {
  const auto kapsam = kapsami(*b.veri, d.id);
  const auto u = indirimeUygun(b.veri->kalemler, {}, kuralBulucu(b.veri), kapsam);
  const Ret kapsamda{"Kapsamda kalem yok", "\"" + d.ad +
                                                "\" yalnız seçili muhasebe gruplarındaki ürünlere işler; tabvelada "
                                                "uygun kalem yok."};
  if (!kapsam && u.kapali == 0) {
    if (data::adisyon::tavaniAsar(b.brut, d.tip, d.deger, b.tavan)) return std::nullopt;
    b.olustur();
    data::adisyon::setDiscount(b.tabId, d.tip == "yuzde" ? "yuzde" : "tutar", d.deger, baglam(b, d.ad),
                      d.id.empty() ? std::nullopt : std::optional<std::string>(d.id));
    if (b.bildir) b.bildir("Tabvelaya indirim eklendi");
    return Ret{};
  }
  if (u.kalemler.empty())
    return kapsam ? kapsamda
                  : Ret{"Kapsamda kalem yok",
                        "\"" + d.ad + "\" uygulanacak kalem yok — tabveladaki kalemler indirime kapalı."};
  if (data::adisyon::tavaniAsar(u.toplam, d.tip, d.deger, b.tavan)) return std::nullopt;
  std::string bildiri = "\"" + d.ad + "\" " + std::to_string(u.kalemler.size()) + " kaleme uygulandı";
  if (u.kapali > 0) bildiri += " · indirime kapalı kalemler hariç";
  std::vector<std::string> ids;
  for (const auto& k : u.kalemler) ids.push_back(k.id);
  auto bekle = b.sunucudaBekle;
  auto tabId = b.tabId;
  auto kalemler = u.kalemler;
  auto bildir = b.bildir;
  auto t = tanimi(d);
  sonucla(
      [](auto bekle, std::vector<std::string> ids, std::string tabId, std::vector<data::adisyon::IndirimliKalem> kalemler,
         data::adisyon::IndirimTanimi t) -> Soz<> {
        co_await bekle(ids);
        co_await data::adisyon::setItemDiscount(tabId, kalemler, t);
      }(bekle, ids, tabId, kalemler, t),
      "İndirim uygulanamadı", [bildir, bildiri] { if (bildir) bildir(bildiri); });
  return Ret{};
}

// The bill discount chosen on the actions sheet, with its value known.
void tabIndirimi(const SatirBaglami& b, const IndirimSecenegi& d) {
  const auto r = tabIndirimiUygula(b, d);
  if (!r) return yardim::tavanAsildi(b);
  if (!r->baslik.empty()) ui::uyar(r->baslik, r->mesaj);
}

std::vector<std::string> tasiyanKalemler(const SatirVerisi& v, const std::string& indirimId) {
  std::vector<std::string> ids;
  for (const auto& k : v.kalemler)
    if (k.iskontoIndirimId == indirimId && k.iskontoKurus.value_or(0) > 0)
      ids.push_back(k.id.value_or(""));
  return ids;
}

void tabIndirimiSec(const SatirBaglami& b, const IndirimSecenegi& d) {
  if (d.uygulandi) {
    const auto ids = tasiyanKalemler(*b.veri, d.id);
    if (!ids.empty()) {
      std::vector<data::adisyon::IndirimliKalem> kalemler;
      for (const auto& id : ids) kalemler.push_back({id, 0});
      auto bekle = b.sunucudaBekle;
      sonucla(
          [](auto bekle, std::vector<std::string> ids, std::string tabId,
             std::vector<data::adisyon::IndirimliKalem> kalemler) -> Soz<> {
            co_await bekle(ids);
            co_await data::adisyon::setItemDiscount(tabId, kalemler, std::nullopt);
          }(bekle, ids, b.tabId, kalemler),
          "İndirim kaldırılamadı");
    }
    if (b.iskontoIndirimId == d.id && b.iskontoDeger > 0) {
      try {
        data::adisyon::setDiscount(b.tabId, "", 0, baglam(b, d.ad));
      } catch (...) {
        ui::uyar("İndirim kaldırılamadı", base::hataMetni(std::current_exception()));
      }
    }
    return;
  }
  const auto kapsam = kapsami(*b.veri, d.id);
  if (kapsam && indirimeUygun(b.veri->kalemler, {}, kuralBulucu(b.veri), kapsam).kalemler.empty())
    return ui::uyar("Kapsamda kalem yok", "\"" + d.ad +
                                              "\" yalnız seçili muhasebe gruplarındaki ürünlere işler; tabvelada "
                                              "uygun kalem yok.");
  if (b.veri->ozelTutar.count(d.id) && b.veri->ozelTutar.at(d.id))
    return b.islem.set({.tur = IslemSayfasi::OzelIndirim, .indirim = d});
  tabIndirimi(b, d);
}

std::vector<IndirimSecenegi> isaretli(const SatirBaglami& b, ui::Islev<bool(const IndirimSecenegi&)> uygulandi) {
  std::vector<IndirimSecenegi> v = b.veri->indirimler;
  for (auto& d : v) d.uygulandi = uygulandi(d);
  return v;
}

// ---- seats and courses -----------------------------------------------------

std::vector<data::SiraKalemi> siraKalemleri(const std::vector<const data::adisyon::TabKalemi*>& k) {
  std::vector<data::SiraKalemi> v;
  for (const auto* x : k)
    v.push_back({x->gonderildiAt.has_value(), x->hazirlaAt.has_value(),
                 x->durum.value_or("")});
  return v;
}

std::map<int64_t, std::vector<data::SiraKalemi>> siralar(const SatirVerisi& v) {
  std::map<int64_t, std::vector<const data::adisyon::TabKalemi*>> m;
  for (const auto& k : v.kalemler)
    if (!k.modifierParentId) m[k.servisSira.value_or(0)].push_back(&k);
  std::map<int64_t, std::vector<data::SiraKalemi>> s;
  for (const auto& [n, k] : m) s[n] = siraKalemleri(k);
  return s;
}



}  // namespace

void siraHazirla(const SatirBaglami& b, int64_t sira) {
  auto calistir = [tabId = b.tabId, sira] { sonucla(data::adisyon::hazirlaSira(tabId, sira), "İşlem başarısız"); };
  if (const auto alt = data::atlananSira(sira, siralar(*b.veri))) {
    const std::string a = data::siraAdi(*alt), s = data::siraAdi(sira);
    ui::onayla(a + " henüz istenmedi",
               s + " şimdi hazırlanırsa " + a + " mutfakta beklemeye devam eder. Masaya önce sonraki sıra gidebilir.",
               "Şimdi hazırla")
        .sonra([calistir](const Soz<bool>& r) {
          if (!r.hataliMi() && r.deger()) calistir();
        });
    return;
  }
  calistir();
}

int64_t enYuksekKoltuk(const SatirVerisi& v, int64_t kisiSayisi) {
  int64_t en = kisiSayisi;
  for (const auto& s : v.satirlar)
    if (s.koltuk) en = std::max(en, *s.koltuk);
  return std::min<int64_t>(99, en);
}

int64_t enYuksekSira(const SatirVerisi& v) {
  int64_t en = 1;
  for (const auto& s : v.satirlar) en = std::max(en, s.servisSira);
  return std::min(data::MAX_SIRA, en);
}

EylemSayfasiProps satirSayfasi(const SatirBaglami& b, const GorunumSatiri& s, std::vector<SayfaEylemi> ekEylemler,
                               ui::Islev<void()> kapat) {
  EylemSayfasiProps p{.baslik = s.ad, .onKapat = kapat};
  p.bilgiler.push_back({"Durum", satirDurumMetni(s, b.kapili)});
  if (s.gonderildiAt) p.bilgiler.push_back({"Kaydedildi", base::saatEtiketi(*s.gonderildiAt)});
  if (s.hazirlaAt) p.bilgiler.push_back({"Hazırlandı", base::saatEtiketi(*s.hazirlaAt)});
  p.bilgiler.push_back({"Birim fiyat", tl(s.birimFiyat)});
  const bool koltukta = b.masa && enYuksekKoltuk(*b.veri, b.kisiSayisi) > 0;
  if (koltukta) p.bilgiler.push_back({"Yazıldığı koltuk", s.koltuk ? "Koltuk " + std::to_string(*s.koltuk) : "Ortak"});

  const bool yeni = gonderilmemis(s, b.kapili);
  const GorunumSatiri satir = s;
  // Quantity: "−" cancels one unit, "+" repeats the row.
  EylemBolumu miktar{"Miktar · " + miktarMetni(s.adet), {}};
  miktar.eylemler.push_back({"−", "Bir adet " + std::string(yeni ? "kaldır" : "iptal et"),
                             [b, satir] { iptalEt(b, satir, true); }});
  if (s.tur != SatirTuru::Kombo && s.urunId) {
    Ekleme e{.urunId = *s.urunId, .koltuk = s.koltuk, .adet = 1};
    int64_t fiyat = s.birimFiyat;
    if (s.tur == SatirTuru::Secenekli) {
      for (const auto& o : s.secenekler) {
        fiyat -= o.fiyat;
        e.secenekler.push_back({o.urunId, o.ad, o.fiyat, std::nullopt, std::nullopt, std::nullopt});
      }
    } else {
      for (const auto& se : s.secimler) {
        fiyat -= se.fiyat;
        e.talimatlar.push_back({se.grup, se.secenek, se.fiyat});
      }
    }
    data::adisyon::SatisUrunu u;
    u.id = s.urunId;
    u.ad = s.ad;
    u.fiyat = fiyat;
    u.not_ = s.not_;
    e.urun = u;
    auto ekle = b.ekle;
    miktar.eylemler.push_back({"+", "Bir adet daha ekle", [ekle, e] { if (ekle) ekle(e); }});
  }

  EylemBolumu islemler{"İşlemler", std::move(ekEylemler)};
  islemler.eylemler.push_back({tumSatirIptalEtiketi(s, yeni), "", [b, satir] { iptalEt(b, satir, false); }});
  if (b.masa && koltukta)
    islemler.eylemler.push_back({"Başka koltuğa taşı", "", [b, satir] {
                                   b.islem.set({.tur = IslemSayfasi::Koltuk, .satir = satir.anahtar});
                                 }});
  if (b.siraKullan && !s.gonderildi)
    islemler.eylemler.push_back({"Başka sıraya taşı", data::siraAdi(s.servisSira), [b, satir] {
                                   b.islem.set({.tur = IslemSayfasi::Sira, .satir = satir.anahtar});
                                 }});

  EylemBolumu ikram{"İkram", {}};
  if (b.ikram) {
    if (s.ikram)
      ikram.eylemler.push_back({"İkramı kaldır", "", [b, satir] {
                                  try {
                                    data::adisyon::setItemsIkram(satir.kalemIdleri, false, baglam(b));
                                  } catch (...) {
                                    ui::uyar("İkram kaldırılamadı", base::hataMetni(std::current_exception()));
                                  }
                                }});
    else
      ikram.eylemler.push_back({"İkram yap", "", [b, satir] { ikramAc(b, satir); }});
  }
  EylemBolumu indirim{"İndirim", {}};
  if (b.iskonto) {
    indirim.eylemler.push_back({"İndirim uygula", "", [b, satir] {
                                  b.islem.set({.tur = IslemSayfasi::SatirIndirim, .satir = satir.anahtar});
                                }});
    if (s.iskonto > 0)
      indirim.eylemler.push_back({"İndirimi kaldır", "−" + tl(s.iskonto), [b, satir] {
                                    sonucla(satiraIndirim(b, satir, std::nullopt), "İndirim kaldırılamadı");
                                  }});
  }
  p.bolumler = {std::move(miktar), std::move(islemler), std::move(ikram), std::move(indirim)};
  return p;
}

void tabIndirimiUygula(const SatirBaglami& b, const std::string& indirimId) {
  if (!b.iskonto) return ui::uyar("Yetki yok", "İndirim yetkin yok.");
  for (const auto& d : b.veri->indirimler)
    if (d.id == indirimId) return tabIndirimiSec(b, d);  // applied again, never toggled off
  ui::uyar("İndirim yok", "Bu butonun indirimi silinmiş ya da pasif.");
}

std::vector<EylemBolumu> tabIslemBolumleri(const SatirBaglami& b) {
  std::vector<EylemBolumu> v;
  if (b.iskonto) {
    EylemBolumu indirim{"İndirim uygula", {}};
    const auto liste = isaretli(b, [&](const IndirimSecenegi& d) {
      return !tasiyanKalemler(*b.veri, d.id).empty() || (b.iskontoIndirimId == d.id && b.iskontoDeger > 0);
    });
    for (const auto& d : liste)
      indirim.eylemler.push_back({d.ad, indirimEtiketi(d.tip, d.deger) + (d.uygulandi ? " · uygulandı — kaldırmak için dokun" : ""),
                                  [b, d] { tabIndirimiSec(b, d); }});
    v.push_back(std::move(indirim));
  }
  if (b.siraKullan) {
    EylemBolumu servis{"Servis", {}};
    for (const auto& [no, kalemler] : siralar(*b.veri)) {
      const int64_t n = no;  // a structured binding cannot be captured here
      if (data::hazirlanabilir(n, kalemler))
        servis.eylemler.push_back({"Şimdi hazırla — " + data::siraAdi(n), "Mutfağa \"bu sıraya başla\" der",
                                   [b, n] { siraHazirla(b, n); }});
    }
    v.push_back(std::move(servis));
  }
  return v;
}

ui::Node islemSayfasi(const SatirBaglami& b) {
  const SatirIslemi& i = *b.islem;
  auto kapat = [islem = b.islem] { islem.set(SatirIslemi{}); };
  const GorunumSatiri* s = i.satir.empty() ? nullptr : satirBul(*b.veri, i.satir);
  if (i.tur == IslemSayfasi::Yok || (!i.satir.empty() && !s)) return ui::bos();
  switch (i.tur) {
    case IslemSayfasi::Sebep:
      return ui::bilesen(SebepSayfasi,
                         {.baslik = i.baslik,
                          .sebepler = b.veri->sebepler,
                          .onOnayla =
                              [b, i, kapat](const IptalSebebi& sebep) {
                                kapat();
                                try {
                                  if (!i.iptalSatirlari.empty()) {
                                    data::adisyon::cancelRows(i.iptalSatirlari, baglam(b), data::Sebep{sebep.id, sebep.ad});
                                    if (b.secimBitir) b.secimBitir();
                                  } else {
                                    data::adisyon::cancelItems(i.kalemIdleri, baglam(b), data::Sebep{sebep.id, sebep.ad}, i.ozet);
                                  }
                                } catch (...) {
                                  ui::uyar("İşlem başarısız", base::hataMetni(std::current_exception()));
                                }
                              },
                          .onKapat = kapat});
    case IslemSayfasi::Ikram: {
      const GorunumSatiri satir = *s;
      return ui::bilesen(IkramSayfasi, {.urunAd = s->ad,
                                        .onIkram =
                                            [b, satir, kapat](const std::string& sebep) {
                                              kapat();
                                              sonucla(ikramYap(b, satir, sebep), "İkram uygulanamadı");
                                            },
                                        .onKapat = kapat});
    }
    case IslemSayfasi::SatirIndirim: {
      const GorunumSatiri satir = *s;
      return ui::bilesen(IndirimSayfasi,
                         {.baslik = s->ad + " · indirim",
                          .alt = s->ikram ? "İkram uygulanmış satır indirimle ücretli olur." : "",
                          .indirimler = isaretli(b, [&](const IndirimSecenegi& d) {
                            return s->iskonto > 0 && s->indirimId == d.id;
                          }),
                          .onSec = [b, satir, kapat](const IndirimSecenegi& d) {
                            kapat();
                            satirIndirimiSec(b, satir, d);
                          },
                          .onKapat = kapat});
    }
    case IslemSayfasi::SecimIkram:
    case IslemSayfasi::SecimIndirim:
    case IslemSayfasi::SecimKoltuk: return secimSayfasi(b);
    case IslemSayfasi::OzelIndirim: {
      if (!i.secim.empty()) return secimSayfasi(b);
      std::optional<GorunumSatiri> satir = s ? std::optional<GorunumSatiri>(*s) : std::nullopt;
      int64_t taban = b.brut;
      if (satir) taban = satirBrutu(*satir);
      else if (const auto kapsam = kapsami(*b.veri, i.indirim.id))
        taban = indirimeUygun(b.veri->kalemler, {}, kuralBulucu(b.veri), kapsam).toplam;
      return ui::bilesen(OzelIndirimSayfasi, {.indirim = i.indirim,
                                              .taban = taban,
                                              .tavan = b.tavan,
                                              .onUygula =
                                                  [b, i, satir, kapat](int64_t deger) {
                                                    kapat();
                                                    IndirimSecenegi d = i.indirim;
                                                    d.deger = deger;
                                                    if (satir) satirIndirimiUygula(b, *satir, d);
                                                    else tabIndirimi(b, d);
                                                  },
                                              .onKapat = kapat});
    }
    case IslemSayfasi::Koltuk: {
      const int64_t en = enYuksekKoltuk(*b.veri, b.kisiSayisi);
      const auto ids = s->kalemIdleri;
      return ui::bilesen(NumaraSayfasi,
                         {.baslik = s->ad + " · koltuk",
                          .alt = "Kalem kimin hesabına yazılsın?",
                          .bosEtiket = "Ortak",
                          .not_ = "“Ortak” kalemler kimseye yazılmaz; koltuğa göre bölerken kişi sayısına eşit dağıtılır.",
                          .numaralar = koltukNolari(en),
                          .etiket = [](int64_t n) { return "Koltuk " + std::to_string(n); },
                          .secili = s->koltuk,
                          .seciliBos = !s->koltuk,
                          .artiVar = en < 99,
                          .onSec =
                              [b, ids, kapat](std::optional<int64_t> n) {
                                kapat();
                                auto bekle = b.sunucudaBekle;
                                sonucla(
                                    [](auto bekle, std::vector<std::string> ids, std::string tabId,
                                       std::optional<int64_t> n) -> Soz<> {
                                      co_await bekle(ids);
                                      co_await data::adisyon::setItemsKoltuk(tabId, ids, n);
                                    }(bekle, ids, b.tabId, n),
                                    "Koltuk atanamadı");
                              },
                          .onKapat = kapat});
    }
    case IslemSayfasi::Sira: {
      const int64_t en = enYuksekSira(*b.veri);
      const auto ids = s->kalemIdleri;
      return ui::bilesen(NumaraSayfasi,
                         {.baslik = s->ad + " · servis sırası",
                          .alt = "Bu kalem hangi kapta gitsin?",
                          .bosEtiket = "Sırasız",
                          .not_ = "“Sırasız” kalemler beklemez — gönderirken doğrudan mutfağa/bara gider. Gönderilmiş "
                                  "kalemin sırası değiştirilemez.",
                          .numaralar = data::siraNolari(static_cast<double>(en)),
                          .etiket = [](int64_t n) { return data::siraAdi(n); },
                          .secili = s->servisSira > 0 ? std::optional<int64_t>(s->servisSira) : std::nullopt,
                          .seciliBos = s->servisSira == 0,
                          .artiVar = en < data::MAX_SIRA,
                          .onSec =
                              [b, ids, kapat](std::optional<int64_t> n) {
                                kapat();
                                auto bekle = b.sunucudaBekle;
                                sonucla(
                                    [](auto bekle, std::vector<std::string> ids, std::string tabId, int64_t n) -> Soz<> {
                                      co_await bekle(ids);
                                      co_await data::adisyon::setItemsSira(tabId, ids, n);
                                    }(bekle, ids, b.tabId, n.value_or(data::SIRASIZ)),
                                    "Sıra değiştirilemedi");
                              },
                          .onKapat = kapat});
    }
    default: return ui::bos();
  }
}

}  // namespace tabvela::screens::adisyon
