// The permission catalogue: the 34 POS keys in the order and sections every
// permission editor shows, and the five management-panel keys. Plain
// constants, so the backend can enforce exactly the same keys.
#pragma once

#include <span>
#include <string_view>

namespace tabvela::data::yetki {

// Till keys are what a 'yonetici' group holds; management keys it never
// holds without a personal override.
inline constexpr std::string_view EKSEN_POS = "pos";
inline constexpr std::string_view EKSEN_YONETIM = "yonetim";

struct YetkiTanimi {
  std::string_view anahtar, etiket, aciklama;
  bool riskli;  // shown with a warning sign and a red edge
  std::string_view eksen;
};

// Catalogue order: the sections below are consecutive runs of this array.
inline constexpr YetkiTanimi YETKILER[] = {
    // Masa & Tabvela
    {"salon_gor", "Salonu gör",
     "Masalar ve Sipariş Onayı. Kapalıysa yalnız Paket/KDS ekranı açılır", false, EKSEN_POS},
    {"paket_gor", "Paket / Gel-al siparişleri",
     "Siparişler ekranında Paket / Gel-al sekmesini görür", false, EKSEN_POS},
    {"kalem_geri_al", "Kalem geri al",
     "Mutfağa düşmemiş (yeni) kalemi geri alır — yazım hatası", false, EKSEN_POS},
    {"kalem_iptal", "Kalem iptal",
     "Hazırlanan/teslim kalemi iptal eder (zayi)", true, EKSEN_POS},
    {"ikram", "İkram",
     "Bir ürünü ücretsiz (ikram) yapar", false, EKSEN_POS},
    {"iskonto", "İndirim",
     "Tabvelaya yüzde indirim uygular", false, EKSEN_POS},
    {"fiyat_degistir", "Fiyat değiştir",
     "Kalemin birim fiyatını menü fiyatından farklı girer — indirim değildir, satış o fiyattan doğar", true, EKSEN_POS},
    {"masa_tasi", "Masa taşı / birleştir",
     "Tabvelayı başka masaya taşır", false, EKSEN_POS},
    {"kalem_tasi", "Kalem taşı",
     "Tabveladaki tek bir siparişi başka masaya aktarır (mutfağa gitmiş kalemler)", false, EKSEN_POS},
    {"tabvela_iptal", "Tabvela iptal",
     "Komple hesabı iptal eder", true, EKSEN_POS},
    {"tabvela_geri_ac", "Tabvela geri aç",
     "Kapanmış tabvelayı tekrar açar", true, EKSEN_POS},
    // Para & Kasa
    {"odeme_al", "Ödeme al (tahsilat)",
     "Tabvelaya nakit/kart tahsilat işler — \"kasa\" görevinin özü", false, EKSEN_POS},
    {"hesap_kapat", "Hesabı kapat",
     "Bakiyesi biten tabvelayı kapatır; ayrı tutulabilir (parayı garson alır, kapanışı müdür yapar)", false, EKSEN_POS},
    {"odeme_iptal", "Ödeme iptal",
     "Alınan ödemeyi geri alır (ters kayıt)", true, EKSEN_POS},
    {"iade", "İade",
     "KAPANMIŞ satışı iade eder — ayrı iade tabvelası doğar, orijinal fişe dokunulmaz", true, EKSEN_POS},
    {"okc_elle_satis", "ÖKC'de elle satış",
     "ÖKC'ye ulaşılamayınca satışı cihazda elle girip hesabı uygulamada kapatır — fiş no sonra eşlenir", true, EKSEN_POS},
    {"okc_kullanim_kapat", "ÖKC cihazını kullanıma kapat",
     "Bu cihazda ÖKC'yi kapatır — ödemeler fişsiz (normal ödeme tipleriyle) alınır", true, EKSEN_POS},
    {"tabvela_odenmez", "Hesap ikramı (ödenmez)",
     "Kalan bakiyeyi tahsilatsız kapatır — kasadan para çıkışı eşdeğeri", true, EKSEN_POS},
    {"acik_hesap_ac", "Veresiye (açık hesap)",
     "Hesabı müşterinin cari borcuna yazar", true, EKSEN_POS},
    {"cari_tahsilat", "Tahsilat & transfer",
     "Müşteri borcunu tahsil eder, kapora alır — borcu silmek nakit almaya eşdeğerdir", true, EKSEN_POS},
    {"kasa_kapat", "Kasa kapanışı",
     "Gün sonu çekmeceyi sayar ve kapanışı kaydeder — açık/fazla burada ortaya çıkar", true, EKSEN_POS},
    {"nakit_hareket", "Kasaya nakit ekle / çıkar",
     "Kasa çekmecesine bozuk para koyar veya kasadan nakit alır — sebep zorunlu, beklenen nakde işler", true, EKSEN_POS},
    {"cekmece_ac", "Satışsız çekmece aç",
     "Satış olmadan kasa çekmecesini açar — her açılış kayda geçer", true, EKSEN_POS},
    // Yönetim
    {"menu_yonet", "Menü yönetimi",
     "Ürün, kategori, fiyat düzenler", false, EKSEN_YONETIM},
    {"salon_yonet", "Salon & masa",
     "Bölge ve masaları düzenler", false, EKSEN_YONETIM},
    {"gider_yonet", "Gider yönetimi",
     "İşletme giderlerini görür ve girer", true, EKSEN_YONETIM},
    {"zayi_yonet", "Zayi / fire",
     "Zayi/fire kaydı görür ve girer", false, EKSEN_YONETIM},
    {"personel_yonet", "Personel",
     "Personel ekler ve yetki verir", true, EKSEN_YONETIM},
    {"vergi_yonet", "Vergi ayarları",
     "KDV oranlarını, vergi profillerini ve kurallarını düzenler", true, EKSEN_YONETIM},
    // Görünürlük & Raporlar
    {"ciro_gor", "Ciro & rapor",
     "Gün sonu cirosunu ve raporları görür", true, EKSEN_YONETIM},
    {"kendi_ciro_gor", "Kendi satışım",
     "YALNIZ kendi açtığı tabvelaların günlük toplamını görür (işletme cirosunu değil)", false, EKSEN_POS},
    {"tum_masalar_gor", "Tüm masalar",
     "Kendi değil tüm masaları görür", false, EKSEN_POS},
    {"islem_log_gor", "İşlem geçmişi",
     "Kim ne yaptı kaydını görür", false, EKSEN_YONETIM},
    {"mesai_yonet", "Mesai yönetimi",
     "Tüm personelin giriş-çıkış saatlerini görür ve düzenler (kendi mesain herkeste açık)", true, EKSEN_YONETIM},
};

struct YetkiBolumu {
  std::string_view baslik;
  std::span<const YetkiTanimi> yetkiler;
};

inline constexpr YetkiBolumu YETKI_GRUPLARI[] = {
    {"Masa & Tabvela", std::span(YETKILER).subspan(0, 11)},
    {"Para & Kasa", std::span(YETKILER).subspan(11, 12)},
    {"Yönetim", std::span(YETKILER).subspan(23, 6)},
    {"Görünürlük & Raporlar", std::span(YETKILER).subspan(29, 5)},
};

// The definition of a POS key; nullptr for a key the catalogue lacks.
const YetkiTanimi* yetkiTanimi(std::string_view anahtar);
// 'pos' or 'yonetim'; empty for an unknown key.
std::string_view YETKI_EKSEN(std::string_view anahtar);

struct BoYetkiTanimi {
  std::string_view anahtar, etiket, aciklama;
  std::string_view gerekir;  // a key that must be on while this one is; empty when none
};

inline constexpr BoYetkiTanimi BO_YETKILER[] = {
    {"ayar", "Ayarlar ve yapılandırma", "POS, İşletme Ayarları, Donanım, Operasyon ve Ödeme bölümlerini düzenler.", ""},
    {"kullanici", "Kullanıcı yönetimi", "Tüm kullanıcıları ve yetkilerini yönetir.", "ayar"},
    {"satis_rapor", "Satış raporları", "Satış raporu panosunu ve satış raporlarını görür.", ""},
    {"mali_rapor", "Mali raporlar", "KDV ve mali raporları görür.", ""},
    {"musteri_stok", "Müşteriler ve stok", "Müşteriler ve Stok bölümlerine erişir.", ""},
};

}  // namespace tabvela::data::yetki
