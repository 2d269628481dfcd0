/*
 * Holds the navigation catalogue as in-memory data and answers route questions from it. katalogYap
 * assembles the sections from small entry builders and navKatalogu keeps the result; the
 * management route list, the menu check and the heading table are derived from it. The home entry
 * stands outside the catalogue, so those three add it themselves. The drawer groups and the route
 * table are written by hand and repeat route strings, so a changed route must be changed there
 * too. Each shared table is built on first use and only read afterwards.
 */
#include "app/screens/cerceve/katalog.h"

#include <algorithm>

namespace tabvela::screens::cerceve {
namespace {

// Entry shorthands: the conditions read like the catalogue tables.
NavGirisi g(std::string etiket, std::string ikon, std::string rota) {
  return NavGirisi{.etiket = std::move(etiket), .ikon = std::move(ikon), .rota = std::move(rota)};
}
// Sets both permission fields at once, so leaving out the last argument stores an empty boYetki.
// Wrapping an entry in this twice keeps only the outer pair. It takes the entry by value and
// returns it, as the other wrappers do, which is what lets them nest in a single expression.
NavGirisi yetkili(NavGirisi n, std::string yetki, std::string boYetki = {}) {
  n.yetki = std::move(yetki);
  n.boYetki = std::move(boYetki);
  return n;
}
NavGirisi yonetici(NavGirisi n) {
  n.yonetici = true;
  return n;
}
// Settings entries leave yetki empty and carry the key "ayar" in boYetki, on top of the yonetici
// flag. Use it only where that exact pair is wanted; an entry with another key spells out
// yonetici(yetkili(...)) itself, as "/ayarlar/roller" does.
NavGirisi ayar(std::string etiket, std::string ikon, std::string rota) {
  return yonetici(yetkili(g(std::move(etiket), std::move(ikon), std::move(rota)), "", "ayar"));
}
// Replaces the whole synonym list instead of adding to it, so pass every word in one call.
NavGirisi esAnlam(NavGirisi n, std::vector<std::string> s) {
  n.esAnlamlilar = std::move(s);
  return n;
}
NavGirisi paneldeYok(NavGirisi n) {
  n.paneldeYok = true;
  return n;
}
NavGirisi posdaYok(NavGirisi n) {
  n.posdaYok = true;
  return n;
}
// Fixes the icon and the boYetki key for the stock, production and purchasing sections. Only yetki
// varies: it is "menu_yonet" unless given, and "/zayi" is the one entry that passes its own,
// "zayi_yonet".
NavGirisi stokGirisi(std::string etiket, std::string rota, std::string yetki = "menu_yonet") {
  return yonetici(yetkili(g(std::move(etiket), "StokIkon", std::move(rota)), std::move(yetki), "musteri_stok"));
}

// The order of the pushes is the order callers see. It also matters for headings: when a route
// occurs twice, basliklarYap keeps the first label it meets. Designated initialisers must follow
// the field order of NavBolumu, and a field that is left out, such as grup, takes its default from
// the struct.
std::vector<NavBolumu> katalogYap() {
  std::vector<NavBolumu> k;
  k.push_back({.baslik = "İşletme", .altBaslik = "Günlük operasyon", .ikon = "DoluSatisIkon", .mod = BolumModu::pos,
               .grup = BolumGrubu::ana, .paneldeBaslik = "Satış",
               .girisler = {
                   yetkili(g("Doğrudan Satış", "SepetIkon", "/satis"), "salon_gor"),
                   yetkili(g("Masalar", "MasaIkon", "/masalar"), "salon_gor"),
                   yetkili(g("Siparişler", "PaketIkon", "/siparisler"), "salon_gor"),
                   yetkili(g("Müşteri", "KisiIkon", "/musteri"), "salon_gor"),
                   paneldeYok([] {
                     // Flags without a wrapper of their own are set in a lambda that is called on
                     // the spot, so the entry can still be written in place inside the list. The
                     // outer paneldeYok then works on the finished entry.
                     auto n = g("Üretim Ekranı", "MutfakIkon", "/kds");
                     n.kdsGerekli = true;
                     return n;
                   }()),
                   paneldeYok(yonetici(g("Kapalı Tabvelalar", "DefterIkon", "/kapali"))),
                   paneldeYok(yetkili(g("Ödemeler", "KartIkon", "/odemeler"), "odeme_al")),
                   paneldeYok(yetkili(g("Raporlar", "RaporIkon", "/pos-raporlar"), "kendi_ciro_gor")),
                   paneldeYok(esAnlam(yetkili(g("Kasa Çekmecesi", "KasaIkon", "/kasa-cekmecesi"), "nakit_hareket"),
                                      {"nakit ekle", "nakit çıkar", "para çıkar", "bozuk para"})),
                   paneldeYok(yetkili(g("Fişler", "ListeIkon", "/fisler"), "odeme_al")),
                   paneldeYok(esAnlam(yetkili(g("Mali Fişler", "DefterIkon", "/mali-fisler"), "odeme_al"),
                                      {"ökc", "fiş eşleme", "elle satış"})),
                   paneldeYok(yetkili(g("Zamanlı Olaylar", "TakvimIkon", "/zamanli-olaylar"), "salon_gor")),
               }});
  // "/ayarlar/isletme" is listed here and again under "İşletme Ayarları" with another label. Code
  // that looks an entry up by route alone would find this one first, so the heading table has its
  // own row for that path.
  k.push_back({.baslik = "Cihaz", .ikon = "DoluCihazIkon", .mod = BolumModu::pos,
               .girisler = {
                   g("Görünüm", "DuzenIkon", "/gorunum"),
                   esAnlam([] {
                     auto n = g("Hesabı sil", "CopIkon", "/ayarlar/isletme");
                     n.sahip = true;
                     return n;
                   }(),
                           {"hesap", "işletmeyi kapat", "hesap kapat", "üyelik"}),
                   esAnlam(yonetici(g("Cihaz & Yazıcı", "YaziciIkon", "/ayarlar")),
                           {"pos ayarı", "kontrol merkezi", "cihaz yapılandırması", "mutfak ekranı", "istasyon"}),
                   esAnlam(g("ÖKC", "KasaIkon", "/okc-terminal"), {"yazar kasa", "ökc cihazını kullan", "terminal"}),
               }});
  k.push_back({.baslik = "Raporlar", .ikon = "DoluRaporIkon", .mod = BolumModu::yonetim, .grup = BolumGrubu::ana,
               .girisler = {
                   yonetici(yetkili(g("Satış Performansı", "GrafikIkon", "/satis-ozeti"), "ciro_gor", "satis_rapor")),
                   yonetici(yetkili(g("Tüm Raporlar", "RaporIkon", "/tum-raporlar"), "", "satis_rapor")),
                   esAnlam(yonetici(yetkili(g("Kasa Hareketleri", "NakitIkon", "/kasa-hareketleri"), "ciro_gor",
                                            "satis_rapor")),
                           {"nakit çıkar", "nakit ekle", "kasa defteri"}),
                   ayar("Gün Dilimleri", "SaatIkon", "/ayarlar/gun-dilimleri"),
               }});
  // These entries use yonetici alone, so both permission strings keep their defaults. Switching
  // one to ayar would not be a mere shorthand: it would also put the "ayar" key in boYetki.
  k.push_back({.baslik = "Menü", .ikon = "DoluMenuIkon", .mod = BolumModu::yonetim,
               .girisler = {
                   yonetici(g("Ürün Listesi", "ListeIkon", "/ayarlar/urun-listesi")),
                   esAnlam(yonetici(g("Menü Yönetimi", "DuzenIkon", "/ayarlar/menuler")),
                           {"menüler", "pos menüleri", "buton düzeni"}),
                   yonetici(g("Üretim Talimatları", "NotBalonIkon", "/ayarlar/uretim-talimatlari")),
                   yonetici(g("Muhasebe Grupları", "DefterIkon", "/ayarlar/muhasebe-gruplari")),
                   yonetici(g("Fiyat Listeleri", "ListeIkon", "/ayarlar/fiyat-listeleri")),
               }});
  k.push_back({.baslik = "POS", .ikon = "DoluTabletIkon", .mod = BolumModu::yonetim,
               .girisler = {
                   ayar("Cihazlar", "DoluCihazIkon", "/ayarlar/cihazlar"),
                   esAnlam(ayar("POS Ayarları", "AyarIkon", "/ayarlar/pos-ayarlari"),
                           {"yapılandırma", "bahşiş", "hesap bölme", "servis modu", "grup siparişi", "bar hesabı", "ayar",
                            "açılış ekranı", "gönder"}),
               }});
  // The two entries ask for different boYetki keys: the user list takes "ayar" through the
  // builder, while the role list needs "kullanici" and is therefore spelled out.
  k.push_back({.baslik = "Kullanıcılar ve Yetkiler", .ikon = "DoluYetkiIkon", .mod = BolumModu::yonetim,
               .girisler = {
                   ayar("Kullanıcılar", "KisilerIkon", "/ayarlar/kullanicilar"),
                   yonetici(yetkili(g("Yetki grupları", "KilitIkon", "/ayarlar/roller"), "", "kullanici")),
               }});
  k.push_back({.baslik = "İşletme Ayarları", .ikon = "DoluIsletmeIkon", .mod = BolumModu::yonetim,
               .girisler = {
                   [] {
                     // Built with ayar first and then marked sahip, so the owner flag comes on top
                     // of the settings key and doesn't replace it.
                     auto n = ayar("İşletme / Hesap", "DukkanIkon", "/ayarlar/isletme");
                     n.sahip = true;
                     return n;
                   }(),
                   ayar("Bölge & Masa Düzeni", "MasaIkon", "/ayarlar/masalar"),
                   ayar("Sipariş Profilleri", "ListeIkon", "/ayarlar/siparis-profilleri"),
               }});
  k.push_back({.baslik = "Donanım", .ikon = "DoluYaziciIkon", .mod = BolumModu::yonetim,
               .girisler = {
                   ayar("Yazıcılar", "YaziciIkon", "/ayarlar/yazicilar"),
                   ayar("Yazdırma Profilleri", "YaziciIkon", "/ayarlar/yazdirma-profilleri"),
                   ayar("Baskı İşleri", "ListeIkon", "/ayarlar/baski-isleri"),
                   ayar("Üretim Merkezleri", "MutfakIkon", "/ayarlar/uretim-merkezleri"),
                   ayar("Kasa Çekmeceleri", "KasaIkon", "/ayarlar/kasa-cekmeceleri"),
                   ayar("ÖKC", "KasaIkon", "/ayarlar/okc"),
               }});
  // The only section with the mode her, so placement is decided entry by entry through paneldeYok
  // and posdaYok. yonetimRotalari takes just the posdaYok entries from here: "/mesai-ozeti" is in
  // that list, while "/mesai" and the unmarked "/gider" are not. Adding or dropping a mark
  // therefore changes that list as well.
  k.push_back({.baslik = "Operasyon", .ikon = "DoluOperasyonIkon", .mod = BolumModu::her,
               .girisler = {
                   paneldeYok(g("Mesai Takibi", "SaatIkon", "/mesai")),
                   paneldeYok(yetkili(g("Kasa Kapanışı", "KasaIkon", "/kasa"), "kasa_kapat")),
                   posdaYok(yetkili(g("Mesai Özeti", "SaatIkon", "/mesai-ozeti"), "mesai_yonet")),
                   posdaYok(yetkili(g("Aylık Mesai", "TakvimIkon", "/mesai-aylik"), "mesai_yonet")),
                   posdaYok(yetkili(g("Yeni Mesai", "SaatIkon", "/mesai-yeni"), "mesai_yonet")),
                   posdaYok(ayar("Transfer İşlemleri", "DevirIkon", "/ayarlar/transfer-islemleri")),
                   yonetici(yetkili(g("Giderler", "GiderIkon", "/gider"), "gider_yonet")),
                   [] {
                     auto n = yonetici(yetkili(g("Kurye Mutabakatı", "PaketIkon", "/kurye-mutabakat"), "ciro_gor"));
                     n.kuryeGerekli = true;
                     return n;
                   }(),
               }});
  k.push_back({.baslik = "Ödeme", .ikon = "DoluOdemeIkon", .mod = BolumModu::yonetim,
               .girisler = {
                   ayar("Ödeme Yöntemleri", "KartIkon", "/ayarlar/odeme-yontemleri"),
                   yonetici(yetkili(g("Alacaklar", "DefterIkon", "/alacaklar"), "ciro_gor")),
                   ayar("Fiş Şablonu", "ListeIkon", "/ayarlar/fis-sablonu"),
                   ayar("İndirimler", "IndirimIkon", "/ayarlar/indirimler"),
                   ayar("Vergi Profilleri", "DefterIkon", "/ayarlar/vergi"),
                   ayar("İptal & İade Sebepleri", "YasakIkon", "/ayarlar/iptal-sebepleri"),
                   yonetici(yetkili(g("Bahşiş", "BahsisIkon", "/bahsis"), "ciro_gor")),
               }});
  k.push_back({.baslik = "Müşteriler", .ikon = "DoluMusteriIkon", .mod = BolumModu::yonetim,
               .girisler = {
                   yonetici(yetkili(g("Müşteriler / Cari", "KisilerIkon", "/musteriler"), "", "musteri_stok")),
                   yonetici(yetkili(g("Sadakat (Damga)", "YildizIkon", "/ayarlar/sadakat"), "", "musteri_stok")),
               }});
  // A section marked tekil holds a single entry with the same label as the section, here and under
  // "Entegrasyonlar". Keep it at one entry when editing.
  k.push_back({.baslik = "QR Menü", .ikon = "DoluQrIkon", .mod = BolumModu::yonetim, .grup = BolumGrubu::alt,
               .tekil = true, .girisler = {ayar("QR Menü", "QrIkon", "/ayarlar/qr")}});
  // This section and the two after it carry the same modul value, so they are tied to one module
  // together. The constant is converted to std::string explicitly to fit the field.
  k.push_back({.baslik = "Stok yönetimi", .ikon = "DoluStokIkon", .mod = BolumModu::yonetim, .grup = BolumGrubu::alt,
               .modul = std::string(STOK_MODULU),
               .girisler = {
                   stokGirisi("Stok ürünleri", "/stok/urunler"),
                   stokGirisi("Stok seviyeleri", "/stok"),
                   stokGirisi("Stok sayımları", "/stok/sayim"),
                   stokGirisi("Stok konumları", "/stok/konum"),
                   stokGirisi("Hedef stok seviyeleri", "/stok/par"),
                   stokGirisi("Fire ve Zayi", "/zayi", "zayi_yonet"),
               }});
  k.push_back({.baslik = "İmalat", .ikon = "DoluImalatIkon", .mod = BolumModu::yonetim, .grup = BolumGrubu::alt,
               .modul = std::string(STOK_MODULU),
               .girisler = {
                   stokGirisi("Reçeteler", "/imalat/receteler"),
                   stokGirisi("İmalat partileri", "/imalat/partiler"),
                   stokGirisi("Parti geçmişi", "/imalat/gecmis"),
               }});
  k.push_back({.baslik = "Satın alma", .ikon = "DoluSatinAlmaIkon", .mod = BolumModu::yonetim,
               .grup = BolumGrubu::alt, .modul = std::string(STOK_MODULU),
               .girisler = {
                   stokGirisi("Satın alma siparişleri", "/satinalma/siparisler"),
                   stokGirisi("Tedarikçiler", "/satinalma/tedarikciler"),
                   stokGirisi("Tekrarlayan siparişler", "/satinalma/tekrar"),
                   stokGirisi("Satın alma raporu", "/satinalma/rapor"),
               }});
  k.push_back({.baslik = "Entegrasyonlar", .ikon = "DoluEntegrasyonIkon", .mod = BolumModu::yonetim,
               .grup = BolumGrubu::alt, .tekil = true,
               .girisler = {esAnlam(ayar("Entegrasyonlar", "DoluEntegrasyonIkon", "/ayarlar/entegrasyonlar"),
                                    {"online sipariş", "yemek platformu", "paket servis platformu"})}});
  return k;
}

}  // namespace

// A function-local static is initialised once, on the first call, even when several threads arrive
// together. The returned reference stays valid until the program shuts down, so callers may keep
// it or point into it.
const std::vector<NavBolumu>& navKatalogu() {
  static const std::vector<NavBolumu> k = katalogYap();
  return k;
}

// Kept apart from the sections, so a walk over navKatalogu never meets it. Any new code that needs
// all menu routes has to add this entry by hand, as the functions below do.
const NavGirisi& anaSayfaGirisi() {
  static const NavGirisi n = yonetici(yetkili(g("Ana Sayfa", "DoluEvIkon", "/panel"), "ciro_gor", "satis_rapor"));
  return n;
}

// Groups name entries by route only, and the strings must equal the catalogue's routes exactly for
// a lookup to find them. Not every till entry is placed: "/ayarlar" from the "Cihaz" section is in
// no group, and the last group has an empty route list.
const std::vector<CekmeceGrubuTanimi>& posCekmeceGruplari() {
  static const std::vector<CekmeceGrubuTanimi> t = {
      {"", {"/satis", "/masalar", "/siparisler", "/musteri", "/fisler"}},
      {"Hareketler", {"/pos-raporlar", "/odemeler", "/kapali", "/mali-fisler"}},
      {"Profil", {"/mesai", "/gorunum", "/ayarlar/isletme"}},
      {"Genel ayarlar", {"/kasa-cekmecesi", "/kasa", "/okc-terminal", "/kds", "/zamanli-olaylar"}},
      {"Diğer işlemler", {}},
  };
  return t;
}

// The home route comes first, followed by the others in catalogue order. The strings are copied
// into the vector, and nothing removes duplicates, so a route listed twice in management sections
// would appear twice.
const std::vector<std::string>& yonetimRotalari() {
  static const std::vector<std::string> r = [] {
    std::vector<std::string> v{anaSayfaGirisi().rota};
    // A management section gives all its entries, a till section none, and a section with the mode
    // her only those marked posdaYok. That is why the till's "/ayarlar/isletme" adds nothing,
    // while the one under "İşletme Ayarları" does.
    for (const auto& b : navKatalogu())
      for (const auto& n : b.girisler)
        if (b.mod == BolumModu::yonetim || (b.mod == BolumModu::her && n.posdaYok)) v.push_back(n.rota);
    return v;
  }();
  return r;
}

// Compares whole paths, so a detail page doesn't count as a menu route: "/stok/sayim" gives true,
// "/stok/sayim/7" gives false, and so does "/stok/sayim/" with its closing slash. Use altindaMi
// when pages below a route should count too.
bool menuRotasiMi(std::string_view yol) {
  if (yol == anaSayfaGirisi().rota) return true;
  for (const auto& b : navKatalogu())
    for (const auto& n : b.girisler)
      if (n.rota == yol) return true;
  return false;
}

// Matches on whole segments: "/stok/sayim" lies under "/stok", but "/stoklar" doesn't, because the
// character after the prefix must be a slash. The size check comes first and keeps that index
// inside yol. Pass rota without a closing slash: with "/masa/" the path "/masa/5" fails, as the
// character tested is then '5'.
bool altindaMi(std::string_view yol, std::string_view rota) {
  if (yol == rota) return true;
  // Without this, the root would depend on the slash test below; it is meant to match itself
  // alone, which the line above has already settled.
  if (rota == "/") return false;
  return yol.size() > rota.size() && yol.substr(0, rota.size()) == rota && yol[rota.size()] == '/';
}

namespace {

// onek is compared as plain leading text, not by segment, so whether it ends in a slash decides
// which paths it covers.
struct BaslikSatiri {
  std::string onek;
  EkranBasligi b;
};

std::vector<BaslikSatiri> basliklarYap() {
  using Ust = std::pair<std::string, std::string>;
  // Parent labels are written out here and not read from the catalogue, where this route is called
  // "Tüm Raporlar". Renaming a catalogue entry leaves these texts as they are.
  const Ust RAPORLAR{"Raporlar", "/tum-raporlar"};
  const Ust URUN_LISTESI{"Ürün Listesi", "/ayarlar/urun-listesi"};
  // A row ending in a slash covers only the pages below it: "/stok/sayim/" takes "/stok/sayim/7"
  // and leaves "/stok/sayim" to its catalogue label. A row without one covers the path itself and
  // whatever continues it, as "/ayarlar/fiyat-listesi" does for both "/ayarlar/fiyat-listesi/3"
  // and "/ayarlar/fiyat-listesi-profiller". Rows may have an empty title and still supply a
  // parent. The order of rows doesn't decide a match, since ekranBasligi looks for the longest
  // one.
  std::vector<BaslikSatiri> t = {
      {"/masa/", {"Tabvela", {}}},
      {"/paket/", {"Paket Siparişi", {}}},
      {"/bar/", {"Bar Hesabı", {}}},
      {"/odeme/", {"Hesap Öde", {}}},
      {"/kendi-raporum", {"Kendi Raporum", Ust{"Raporlar", "/pos-raporlar"}}},
      {"/satis-raporu", {"Satış Kırılımı", RAPORLAR}},
      {"/saatlik-satis", {"Saatlik Satış", RAPORLAR}},
      {"/siparis-raporlari", {"Sipariş Raporları", RAPORLAR}},
      {"/indirim-kirilimi", {"İndirim & İkram Kırılımı", RAPORLAR}},
      {"/iptal-duzeltmeler", {"İptal & Düzeltmeler", RAPORLAR}},
      {"/indirim-duzeltmeler", {"İptal & Düzeltmeler", RAPORLAR}},
      {"/personel-performansi", {"Personel Performansı", RAPORLAR}},
      {"/urun-raporlari", {"Ürün Satışları", RAPORLAR}},
      {"/urun-karmasi", {"Ürün Karması", RAPORLAR}},
      {"/islem-gecmisi", {"Değişiklik Geçmişi", RAPORLAR}},
      {"/z-mutabakat", {"Z Mutabakatı", RAPORLAR}},
      {"/vardiya", {"Satış Dönemi", {}}},
      {"/yardim", {"Yardım merkezi", {}}},
      {"/senkron-reddi", {"Reddedilen Yazmalar", {}}},
      {"/sanal-okc", {"Sanal ÖKC", {}}},
      {"/geri-bildirim", {"Geri Bildirimler", {}}},
      {"/siparis-onay", {"QR Sipariş Onayı", {}}},
      {"/ayarlar/urun/", {"", URUN_LISTESI}},
      {"/ayarlar/combo/", {"", URUN_LISTESI}},
      {"/ayarlar/secenek/", {"", URUN_LISTESI}},
      {"/ayarlar/secenek-grubu/", {"", URUN_LISTESI}},
      {"/ayarlar/urun-grubu/", {"", URUN_LISTESI}},
      {"/ayarlar/coklu-urun", {"", URUN_LISTESI}},
      {"/ayarlar/urun-ice-aktar", {"", URUN_LISTESI}},
      {"/ayarlar/ice-aktar", {"", URUN_LISTESI}},
      {"/ayarlar/muhasebe-grubu/", {"", Ust{"Muhasebe Grupları", "/ayarlar/muhasebe-gruplari"}}},
      {"/ayarlar/uretim-talimati/", {"", Ust{"Üretim Talimatları", "/ayarlar/uretim-talimatlari"}}},
      {"/ayarlar/menu", {"Menü Yönetimi", {}}},
      {"/ayarlar/menu-duzen/", {"", Ust{"Menü Yönetimi", "/ayarlar/menuler"}}},
      {"/ayarlar/fiyat-listesi", {"", Ust{"Fiyat Listeleri", "/ayarlar/fiyat-listeleri"}}},
      {"/ayarlar/yapilandirma", {"", Ust{"POS Ayarları", "/ayarlar/pos-ayarlari"}}},
      {"/ayarlar/zamanli-olaylar", {"Zamanlı Olaylar", {}}},
      {"/ayarlar/zamanli-olaylar/", {"", Ust{"Zamanlı Olaylar", "/ayarlar/zamanli-olaylar"}}},
      {"/ayarlar/gider-tipleri", {"Gider tipleri", Ust{"Giderler", "/gider"}}},
      {"/stok/sayim/", {"Sayım", Ust{"Stok sayımları", "/stok/sayim"}}},
      {"/stok/urun/", {"Stok ürünü", Ust{"Stok ürünleri", "/stok/urunler"}}},
      {"/zayi/", {"Fire kaydı", Ust{"Fire ve Zayi", "/zayi"}}},
      {"/imalat/recete/", {"Reçete", Ust{"Reçeteler", "/imalat/receteler"}}},
      {"/imalat/recete-sec", {"Reçete seç", Ust{"İmalat partileri", "/imalat/partiler"}}},
      {"/imalat/parti-yeni", {"Yeni parti", Ust{"İmalat partileri", "/imalat/partiler"}}},
      {"/imalat/gecmis/", {"Parti", Ust{"Parti geçmişi", "/imalat/gecmis"}}},
      {"/satinalma/siparisler/", {"Sipariş", Ust{"Satın alma siparişleri", "/satinalma/siparisler"}}},
      {"/satinalma/tedarikciler/", {"Tedarikçi", Ust{"Tedarikçiler", "/satinalma/tedarikciler"}}},
      {"/satinalma/tekrar/", {"Tekrarlayan sipariş", Ust{"Tekrarlayan siparişler", "/satinalma/tekrar"}}},
      {"/satinalma/rapor/", {"Satın alma raporu", Ust{"Satın alma raporu", "/satinalma/rapor"}}},
      {"/musteriler/", {"Müşteri", Ust{"Müşteriler / Cari", "/musteriler"}}},
      {"/ayarlar/kullanici/", {"Kullanıcı", Ust{"Kullanıcılar", "/ayarlar/kullanicilar"}}},
      {"/ayarlar/roller/", {"Yetki grubu", Ust{"Yetki grupları", "/ayarlar/roller"}}},
      {"/gider/", {"Gider", Ust{"Giderler", "/gider"}}},
      {"/ayarlar/isletme", {"İşletme / Hesap", {}}},  // the till lists it as "Hesabı sil"
  };
  // Every other catalogue route is titled with its entry's label.
  auto ekle = [&t](const NavGirisi& n) {
    // Rows already present win, so the handwritten ones must be in t before the catalogue is
    // added. For "/ayarlar/isletme" this keeps "İşletme / Hesap" and skips both catalogue entries.
    // Only an identical prefix blocks an entry; "/gider/" doesn't stop "/gider" from getting its
    // row.
    for (const auto& s : t)
      if (s.onek == n.rota) return;
    // Done after the scan has ended, because growing t may move its rows and invalidate the loop's
    // iterators.
    t.push_back({n.rota, {n.etiket, {}}});
  };
  ekle(anaSayfaGirisi());
  for (const auto& b : navKatalogu())
    for (const auto& n : b.girisler) ekle(n);
  return t;
}

}  // namespace

// The longest matching prefix wins. "/stok/sayim/7" starts with "/stok" (5 characters),
// "/stok/sayim" (11) and "/stok/sayim/" (12), so it is headed "Sayım" with "Stok sayımları" as
// parent. Length also settles lookalikes: "/kasa-cekmecesi" starts with "/kasa" too, but its own
// row is longer. A route that loses its row may thus silently take the heading of a shorter one.
EkranBasligi ekranBasligi(std::string_view yol) {
  static const std::vector<BaslikSatiri> t = basliklarYap();
  // Points into the static table, which no longer changes once built, so the pointer holds through
  // the loop; the caller receives a copy of the heading.
  const BaslikSatiri* en = nullptr;
  for (const auto& s : t)
    if (yol.substr(0, s.onek.size()) == s.onek && (!en || s.onek.size() > en->onek.size())) en = &s;
  // Reached when no prefix fits, as for an empty path, "/" or "/login".
  return en ? en->b : EkranBasligi{"tabvela", {}};
}

// Patterns are plain strings in which a bracketed segment such as [id] stands for a variable part.
// The list isn't sorted for a first-match search: "/gider/[id]" comes before "/gider/yeni", so
// whoever matches against it must prefer the literal segment. It isn't derived from the catalogue,
// so a new entry there needs its route added here by hand.
const std::vector<std::string>& rotaTablosu() {
  static const std::vector<std::string> r = {
    "/alacaklar",    "/ayarlar/baski-isleri",    "/ayarlar/cihazlar/[id]",    "/ayarlar/cihazlar",    
"/ayarlar/coklu-urun",    "/ayarlar/combo/[id]",    "/ayarlar/entegrasyonlar/[platform]",    
"/ayarlar/entegrasyonlar/eslestirme",    "/ayarlar/entegrasyonlar",    "/ayarlar/fis-sablonu",    
"/ayarlar/fiyat-listeleri",    "/ayarlar/fiyat-listesi-profiller",    "/ayarlar/fiyat-listesi/[id]",    
"/ayarlar/gider-tipleri",    "/ayarlar/gun-dilimleri",    "/ayarlar/ice-aktar",    "/ayarlar",    
"/ayarlar/indirimler/[id]",    "/ayarlar/indirimler",    "/ayarlar/iptal-sebepleri",    "/ayarlar/isletme",   
 "/ayarlar/kasa-cekmeceleri/[id]",    "/ayarlar/kasa-cekmeceleri",    "/ayarlar/kullanici/[id]",    
"/ayarlar/kullanici/yeni",    "/ayarlar/kullanicilar",    "/ayarlar/masalar",    "/ayarlar/menu-duzen/[id]",  
  "/ayarlar/menu",    "/ayarlar/menuler",    "/ayarlar/muhasebe-grubu/[id]",    "/ayarlar/muhasebe-gruplari", 
   "/ayarlar/odeme-yontemleri/[id]",    "/ayarlar/odeme-yontemleri",    "/ayarlar/okc",    
"/ayarlar/pos-ayarlari",    "/ayarlar/qr",    "/ayarlar/roller/[id]",    "/ayarlar/roller",    
"/ayarlar/roller/yeni",    "/ayarlar/sadakat",    "/ayarlar/secenek-grubu/[id]",    "/ayarlar/secenek/[id]",  
  "/ayarlar/siparis-profilleri/[id]",    "/ayarlar/siparis-profilleri",    
"/ayarlar/transfer-islemleri/[id]",    "/ayarlar/transfer-islemleri",    "/ayarlar/uretim-merkezleri/[id]",   
 "/ayarlar/uretim-merkezleri",    "/ayarlar/uretim-talimati/[id]",    "/ayarlar/uretim-talimatlari",    
"/ayarlar/urun-grubu/[id]",    "/ayarlar/urun-ice-aktar",    "/ayarlar/urun-listesi",    
"/ayarlar/urun/[id]",    "/ayarlar/vergi",    "/ayarlar/yapilandirma",    "/ayarlar/yazdirma-profilleri",    
"/ayarlar/yazicilar",    "/ayarlar/zamanli-olaylar/[id]",    "/ayarlar/zamanli-olaylar",    "/bahsis",    
"/bar/[id]",    "/fisler",    "/geri-bildirim",    "/gider",    "/gider/[id]",    "/gider/yeni",    
"/gorunum",    "/imalat/gecmis",    "/imalat/gecmis/[id]",    "/imalat/parti-yeni",    "/imalat/partiler",    
"/imalat/recete-sec",    "/imalat/recete/[id]",    "/imalat/receteler",    "/",    "/indirim-duzeltmeler",    
"/indirim-kirilimi",    "/iptal-duzeltmeler",    "/islem-gecmisi",    "/k/[id]",    "/kapali",    
"/kasa-cekmecesi",    "/kasa-hareketleri",    "/kasa",    "/kds",    "/kendi-raporum",    "/kurye-mutabakat", 
   "/login",    "/m/[token]",    "/mali-fisler",    "/masa/[id]",    "/masalar",    "/mesai-aylik",    
"/mesai-ozeti",    "/mesai-yeni",    "/mesai",    "/musteri",    "/musteriler",    "/musteriler/[id]",    
"/musteriler/hesap-ozeti",    "/odeme/[tabId]",    "/odemeler",    "/okc-terminal",    "/paket/[id]",    
"/panel",    "/personel-performansi",    "/pos-raporlar",    "/saatlik-satis",    "/sanal-okc",    
"/satinalma/rapor",    "/satinalma/rapor/[id]",    "/satinalma/siparisler",    "/satinalma/siparisler/[id]",  
  "/satinalma/tedarikciler",    "/satinalma/tedarikciler/[id]",    "/satinalma/tekrar",    
"/satinalma/tekrar/[id]",    "/satis-ozeti",    "/satis-raporu",    "/satis",    "/senkron-reddi",    
"/sifre-yenile",    "/siparis-onay",    "/siparis-raporlari",    "/siparisler",    "/stok",    "/stok/konum", 
   "/stok/par",    "/stok/sayim/[id]",    "/stok/sayim/detay/[id]",    "/stok/sayim",    "/stok/urun/[id]",   
 "/stok/urunler",    "/t/[id]",    "/tum-raporlar",    "/urun-karmasi",    "/urun-raporlari",    "/vardiya",  
  "/yardim/[bolum]/[makale]",    "/yardim",    "/yasal/gizlilik",    "/yasal/hesap-silme",    "/z-mutabakat", 
   "/zamanli-olaylar",    "/zayi",    "/zayi/[id]",    "/zayi/yeni"
  };
  return r;
}

}  // namespace tabvela::screens::cerceve
