#include "app/data/katalog/okumalar.h"

#include "app/data/katalog/satis_cozumleyici.h"
#include "app/data/tanim/kapsam_kancasi.h"

namespace tabvela::data::katalog {

using tanim::AYAR_ARALIK_MS;
using tanim::ElOkumasi;
using tanim::Kosul;
using tanim::KosulTuru;
using tanim::OkumaTanimi;

const OkumaTanimi POS_MENULER{
    {"menuler", "id, ad, aktif, sira, yayinlandi_at, taslak_degisiklik=1", "sira, ad"}, {}, tanim::SIK_ARALIK_MS,
    "usePosMenuler"};
const OkumaTanimi MENU_EKRANLAR{
    {"menu_ekranlar", "id, menu_id, parent_ekran_id, ad, renk, sira, arka_plan=0, yonetici_only=0, coklu_secim=0",
     "sira, ad"},
    {}, tanim::SIK_ARALIK_MS, "useMenuEkranlar"};
const OkumaTanimi MENU_BUTONLAR{
    {"menu_butonlar",
     "id, ekran_id, tip='urun', product_id, alt_ekran_id, indirim_id, talimat_id, profil_id, transfer_id, web_url, ad,"
     " renk, arka_plan=0, yonetici_only=0, sira",
     "sira"},
    {}, tanim::SIK_ARALIK_MS, "useMenuButonlar"};
const OkumaTanimi MENU_YAYINLARI{
    {"menu_yayin", "menu_id, icerik, yayinlandi_at", "", false}, {}, tanim::SIK_ARALIK_MS, "useMenuYayinlari"};
const OkumaTanimi PRODUCTS{
    {"products",
     "id, ad, fiyat, prep_station, tip='urun', category_id, kdv_orani, birim, tukendi, tukendi_bitis, stok_takip, pos_ad,"
     " uretim_ad, barkod, sku, secim_min, secim_max, fiyat_kipi, fiyat_tipi, servis_sira, tek_basina_satilmaz=0,"
     " muhasebe_grup_id, kisi_sayisina_bagli=0, indirim_edilebilir=1, ikram_edilebilir=1, ad_degistirilebilir=0,"
     " combo_stok_sayac=0, pos_renk, servis_sirasi_devam=0, once_ara_toplam=0, combo_oto_oner=0,"
     " hesap_combo_tek_satir=0",
     "ad"},
    {{"aktif", KosulTuru::Esit, int64_t{1}}, {"tip", KosulTuru::DegilVeyaBos, std::string("modifier")}},
    tanim::SIK_ARALIK_MS,
    "useProducts"};
const OkumaTanimi CATEGORIES{
    {"menu_categories", "id, ad, sira, servis_sira", "sira, ad"}, {}, tanim::SIK_ARALIK_MS, "useCategories"};
const OkumaTanimi MODIFIER_GRUPLARI{
    {"modifier_gruplari", "id, ad, sku, min_secim, max_secim, sira, aktif", "sira, ad"}, {}, tanim::SIK_ARALIK_MS,
    "useModifierGruplari"};
const OkumaTanimi MODIFIER_SECENEKLERI{
    {"modifier_secenekleri", "id, grup_id, ad, fiyat_farki, varsayilan, sira, aktif, product_id", "sira, ad"}, {},
    tanim::SIK_ARALIK_MS, "useModifierSecenekleri"};
const OkumaTanimi URUN_MODIFIER_BAGLARI{
    {"urun_modifier_gruplari", "id, product_id, grup_id, sira", "sira"}, {}, tanim::SIK_ARALIK_MS,
    "useUrunModifierBaglari"};
const OkumaTanimi COMBO_BILESENLERI{
    {"combo_bilesenleri", "id, combo_product_id, grup_product_id, ad, min_secim, max_secim, tip, sira, aktif",
     "sira, ad"},
    {}, tanim::SIK_ARALIK_MS, "useComboBilesenleri"};
const OkumaTanimi COMBO_SECENEKLERI{
    {"combo_secenekleri", "id, bilesen_id, grup_product_id, product_id, fiyat_farki, varsayilan, sira, aktif", "sira"},
    {}, tanim::SIK_ARALIK_MS, "useComboSecenekleri"};
const OkumaTanimi FIYAT_LISTE_KALEMLERI{
    {"fiyat_listesi_kalem", "id, liste_id, product_id, fiyat"}, {}, tanim::SIK_ARALIK_MS, "useFiyatListeKalemleri"};
const OkumaTanimi ORDER_PROFILLERI{
    {"order_profilleri",
     "id, ad, kod, tip, fiyat_listesi_id, otomatik, oncelik, aktif, takeaway_modu='kapali', siparis_tamamlama='odeme',"
     " hazirlik_suresi_dk, musteri_zorunlu=0, teslim_kodu_fiste=0, taslak_fis_olusturunca=0,"
     " taslak_fis_hazirlaninca=0, sonraki_siparislerde=0, odenmemis_kalemlere=0",
     "oncelik desc, ad"},
    {}, tanim::SIK_ARALIK_MS, "useOrderProfilleri"};
const std::array<std::string_view, 16> ORDER_PROFIL_ALANLARI = {
    "ad",         "kod",           "tip",                "fiyat_listesi_id",  "otomatik",
    "oncelik",    "aktif",         "takeaway_modu",      "siparis_tamamlama", "hazirlik_suresi_dk",
    "musteri_zorunlu", "teslim_kodu_fiste", "taslak_fis_olusturunca", "taslak_fis_hazirlaninca",
    "sonraki_siparislerde", "odenmemis_kalemlere",
};
const OkumaTanimi ORDER_PROFILI_ZAMANLARI{
    {"order_profili_zaman", "id, profil_id, gunler, baslangic_dk, bitis_dk, dogrudan_satis, masa_siparisi, aktif"}, {},
    tanim::SIK_ARALIK_MS, "useOrderProfiliZamanlari"};
const OkumaTanimi URETIM_TALIMATLARI{
    {"uretim_talimatlari", "id, ad, tip, aktif, sira, diyez=0", "sira, ad"}, {}, tanim::SIK_ARALIK_MS,
    "useUretimTalimatlari"};
const OkumaTanimi URETIM_TALIMAT_SECENEKLERI{
    {"uretim_talimat_secenekleri", "id, talimat_id, ad, aktif, sira", "sira, ad"}, {}, tanim::SIK_ARALIK_MS,
    "useUretimTalimatSecenekleri"};
const OkumaTanimi URUN_TALIMAT_BAGLARI{
    {"urun_talimat_baglari", "id, product_id, talimat_id"}, {}, tanim::SIK_ARALIK_MS, "useUrunTalimatBaglari"};
const OkumaTanimi URUN_VERGI_BAGLARI{
    {"products", "id, vergi_profili_id"}, {{"vergi_profili_id", KosulTuru::BosDegil}}, tanim::SIK_ARALIK_MS,
    "useUrunVergiBaglari"};
const OkumaTanimi TANIMLI_INDIRIMLER{
    {"tanimli_indirimler",
     "id, ad, tip, deger, ozel_tutar=0, grup, kod, qr_ile=0, vergisiz=0, fise_yaz=0, zayi_isaretler=0, aktif, sira",
     "sira, ad"},
    {{"aktif", KosulTuru::Esit, int64_t{1}, 0}},
    tanim::SIK_ARALIK_MS,
    "useTanimliIndirimler"};
const OkumaTanimi INDIRIM_GRUP_BAGLARI{
    {"indirim_muhasebe_gruplari", "indirim_id, grup_id", "", false}, {}, tanim::SIK_ARALIK_MS,
    "useIndirimGrupHaritasi"};
const OkumaTanimi INDIRIM_MUHASEBE_GRUPLARI{
    {"indirim_muhasebe_gruplari", "grup_id", "", false}, {tanim::argumanla("indirim_id", 0)}, tanim::SIK_ARALIK_MS,
    "useIndirimMuhasebeGruplari"};
const OkumaTanimi IPTAL_SEBEPLERI{
    {"iptal_sebepleri",
     "id, ad, tur='iptal', stok_geri_ver, aktif, sira, fis_yazdir=0, uretim_fisi_yazdir=1, created_at", "sira, ad"},
    {}, tanim::SIK_ARALIK_MS, "useIptalSebepleri"};

const OkumaTanimi KATALOG_KAYITLARI{
    {"products",
     "id, ad, fiyat, prep_station, tip='urun', category_id, kdv_orani, birim='adet', tukendi=0, tukendi_bitis, stok_takip=0,"
     " pos_ad, uretim_ad, barkod, sku, secim_min, secim_max, fiyat_tipi='sabit', servis_sira, tek_basina_satilmaz=0,"
     " muhasebe_grup_id, kisi_sayisina_bagli=0, indirim_edilebilir=1, ikram_edilebilir=1, ad_degistirilebilir=0,"
     " combo_stok_sayac=0, pos_renk, servis_sirasi_devam=0, once_ara_toplam=0, aktif=1, gorsel_path,"
     " damga_kazandirir=0, uretim_tek_satir=1, stok_satis_dusmez=0, kritik_stok, alkollu=0, hazirlik_gerekmez=0,"
     " fiyat_kipi, combo_oto_oner=0, hesap_combo_tek_satir=0",
     "ad"},
    {}, tanim::SIK_ARALIK_MS, "useKatalogKayitlari"};
const OkumaTanimi MUHASEBE_GRUPLARI{
    {"muhasebe_gruplari", "id, ad, muhasebe_kodu, vergi_profili_id, kisi_sayisi_zorunlu=0, sira, aktif=1", "sira, ad"}, {},
    tanim::SIK_ARALIK_MS,
    "useMuhasebeGruplari"};
const OkumaTanimi VERGI_PROFILLERI{
    {"vergi_profilleri", "id, ad, aciklama, oran, sira", "sira, ad"}, {}, tanim::SIK_ARALIK_MS, "useVergiProfilleri"};
const OkumaTanimi VERGI_ORANLARI{
    {"vergi_oranlari", "id, kod, ad, oran, muhasebe_hesap_kodu, sira", "oran, kod"}, {}, tanim::SIK_ARALIK_MS,
    "useVergiOranlari"};
const OkumaTanimi VERGI_KURALLARI{
    {"vergi_kurallari", "id, profil_id, oran_id, baslangic, bitis, kaynak, sira", "sira"}, {}, tanim::SIK_ARALIK_MS,
    "useVergiKurallari"};
const OkumaTanimi GRUP_MERKEZ_BAGLARI{
    {"muhasebe_grup_merkez", "id, grup_id, merkez_id, ikincil=0"}, {}, tanim::SIK_ARALIK_MS, "useGrupMerkezBaglari"};
const OkumaTanimi GRUP_ISTATISTIK{
    {"muhasebe_grup_istatistik", "id, grup_id, kategori_id, deger_id"}, {}, tanim::SIK_ARALIK_MS, "useGrupIstatistik"};
const OkumaTanimi FIYAT_LISTELERI{
    {"fiyat_listeleri", "id, ad, aktif=1", "ad"}, {}, tanim::SIK_ARALIK_MS, "useFiyatListeleri"};
const OkumaTanimi URUN_RECETELERI{
    {"urun_recete", "id, product_id, malzeme_product_id, miktar, sira", "sira"}, {}, tanim::SIK_ARALIK_MS,
    "useReceteler"};
const OkumaTanimi ISTATISTIK_KATEGORILERI{
    {"istatistik_kategorileri", "id, ad, sira", "sira, ad"}, {}, tanim::SIK_ARALIK_MS, "useIstatistikKategorileri"};
const OkumaTanimi ISTATISTIK_DEGERLERI{
    {"istatistik_degerleri", "id, kategori_id, ad, sira", "sira, ad"}, {}, tanim::SIK_ARALIK_MS,
    "useIstatistikDegerleri"};
const OkumaTanimi URUN_ISTATISTIK{
    {"urun_istatistik", "id, product_id, kategori_id, deger_id"}, {}, tanim::SIK_ARALIK_MS, "useUrunIstatistik"};

namespace {

Sorgu enCokSatanlar(std::string_view i, const std::vector<Deger>& a) {
  return useTopProductIdsSorgusu(i, tanim::sayiArguman(a, 0));
}

}  // namespace

// Counts every line the business ever sold: the bill screen is drawn first,
// and an added line shows before the count is run again.
const ElOkumasi TOP_PRODUCT_IDS{.ad = "useTopProductIds", .yerel = enCokSatanlar, .prosedur = "web_top_product_ids",
                                .parametreler = {"p_adet"}, .kolonlar = "product_id, n", .sira = "n desc",
                                .ilkCizimdenSonra = true};

const std::vector<const ElOkumasi*>& elOkumalari() {
  static const std::vector<const ElOkumasi*> L = {&TOP_PRODUCT_IDS, &VERGI_KURAL_ORANLARI};
  return L;
}

const std::vector<const OkumaTanimi*>& okumalar() {
  static const std::vector<const OkumaTanimi*> L = {
      &POS_MENULER,        &MENU_EKRANLAR,      &MENU_BUTONLAR,         &MENU_YAYINLARI,   &PRODUCTS,
      &CATEGORIES,         &MODIFIER_GRUPLARI,  &MODIFIER_SECENEKLERI,  &URUN_MODIFIER_BAGLARI,
      &COMBO_BILESENLERI,  &COMBO_SECENEKLERI,  &FIYAT_LISTE_KALEMLERI, &ORDER_PROFILLERI,
      &URETIM_TALIMATLARI, &URETIM_TALIMAT_SECENEKLERI, &URUN_TALIMAT_BAGLARI, &URUN_VERGI_BAGLARI,
      &TANIMLI_INDIRIMLER, &INDIRIM_GRUP_BAGLARI, &IPTAL_SEBEPLERI, &KATALOG_KAYITLARI, &MUHASEBE_GRUPLARI,
      &VERGI_PROFILLERI, &FIYAT_LISTELERI, &URUN_RECETELERI, &ISTATISTIK_KATEGORILERI, &ISTATISTIK_DEGERLERI,
      &URUN_ISTATISTIK, &VERGI_ORANLARI, &VERGI_KURALLARI, &GRUP_MERKEZ_BAGLARI, &GRUP_ISTATISTIK,
      &ORDER_PROFILI_ZAMANLARI, &INDIRIM_MUHASEBE_GRUPLARI, &COZUM_VERGI_PROFILLERI, &COZUM_MUHASEBE_GRUPLARI,
      &COZUM_URUN_MERKEZLERI, &COZUM_GRUP_MERKEZLERI, &COZUM_URUNLERI, &COZUM_RUHSAT, &COZUM_MERKEZLERI};
  return L;
}

SorguSonucu usePosMenuler(ui::Ctx& c) { return tanim::useOkuma(c, POS_MENULER); }
SorguSonucu useMenuEkranlar(ui::Ctx& c) { return tanim::useOkuma(c, MENU_EKRANLAR); }
SorguSonucu useMenuButonlar(ui::Ctx& c) { return tanim::useOkuma(c, MENU_BUTONLAR); }
SorguSonucu useMenuYayinlari(ui::Ctx& c) { return tanim::useOkuma(c, MENU_YAYINLARI); }
SorguSonucu useProducts(ui::Ctx& c) { return tanim::useOkuma(c, PRODUCTS); }
SorguSonucu useCategories(ui::Ctx& c) { return tanim::useOkuma(c, CATEGORIES); }
SorguSonucu useModifierGruplari(ui::Ctx& c) { return tanim::useOkuma(c, MODIFIER_GRUPLARI); }
SorguSonucu useModifierSecenekleri(ui::Ctx& c) { return tanim::useOkuma(c, MODIFIER_SECENEKLERI); }
SorguSonucu useUrunModifierBaglari(ui::Ctx& c) { return tanim::useOkuma(c, URUN_MODIFIER_BAGLARI); }
SorguSonucu useComboBilesenleri(ui::Ctx& c) { return tanim::useOkuma(c, COMBO_BILESENLERI); }
SorguSonucu useComboSecenekleri(ui::Ctx& c) { return tanim::useOkuma(c, COMBO_SECENEKLERI); }
SorguSonucu useFiyatListeKalemleri(ui::Ctx& c) { return tanim::useOkuma(c, FIYAT_LISTE_KALEMLERI); }
SorguSonucu useOrderProfilleri(ui::Ctx& c) { return tanim::useOkuma(c, ORDER_PROFILLERI); }
SorguSonucu useOrderProfiliZamanlari(ui::Ctx& c) { return tanim::useOkuma(c, ORDER_PROFILI_ZAMANLARI); }
SorguSonucu useUretimTalimatlari(ui::Ctx& c) { return tanim::useOkuma(c, URETIM_TALIMATLARI); }
SorguSonucu useUretimTalimatSecenekleri(ui::Ctx& c) { return tanim::useOkuma(c, URETIM_TALIMAT_SECENEKLERI); }
SorguSonucu useUrunTalimatBaglari(ui::Ctx& c) { return tanim::useOkuma(c, URUN_TALIMAT_BAGLARI); }
SorguSonucu useUrunVergiBaglari(ui::Ctx& c) { return tanim::useOkuma(c, URUN_VERGI_BAGLARI); }
SorguSonucu useTanimliIndirimler(ui::Ctx& c, bool yalnizAktif) {
  return tanim::useOkuma(c, TANIMLI_INDIRIMLER, {int64_t{yalnizAktif}});
}
SorguSonucu useIptalSebepleri(ui::Ctx& c) { return tanim::useOkuma(c, IPTAL_SEBEPLERI); }
SorguSonucu useKatalogKayitlari(ui::Ctx& c) { return tanim::useOkuma(c, KATALOG_KAYITLARI); }
SorguSonucu useMuhasebeGruplari(ui::Ctx& c) { return tanim::useOkuma(c, MUHASEBE_GRUPLARI); }
SorguSonucu useVergiProfilleri(ui::Ctx& c) { return tanim::useOkuma(c, VERGI_PROFILLERI); }
SorguSonucu useVergiOranlari(ui::Ctx& c) { return tanim::useOkuma(c, VERGI_ORANLARI); }
SorguSonucu useVergiKurallari(ui::Ctx& c) { return tanim::useOkuma(c, VERGI_KURALLARI); }
SorguSonucu useGrupMerkezBaglari(ui::Ctx& c) { return tanim::useOkuma(c, GRUP_MERKEZ_BAGLARI); }
SorguSonucu useGrupIstatistik(ui::Ctx& c) { return tanim::useOkuma(c, GRUP_ISTATISTIK); }
SorguSonucu useFiyatListeleri(ui::Ctx& c) { return tanim::useOkuma(c, FIYAT_LISTELERI); }
SorguSonucu useReceteler(ui::Ctx& c) { return tanim::useOkuma(c, URUN_RECETELERI); }
SorguSonucu useIstatistikKategorileri(ui::Ctx& c) { return tanim::useOkuma(c, ISTATISTIK_KATEGORILERI); }
SorguSonucu useIstatistikDegerleri(ui::Ctx& c) { return tanim::useOkuma(c, ISTATISTIK_DEGERLERI); }
SorguSonucu useUrunIstatistik(ui::Ctx& c) { return tanim::useOkuma(c, URUN_ISTATISTIK); }

std::map<std::string, std::set<std::string>> indirimGrupHaritasi(const Satirlar& satirlar) {
  std::map<std::string, std::set<std::string>> o;
  for (const auto& s : satirlar) {
    auto indirim = s.metin("indirim_id");
    auto grup = s.metin("grup_id");
    if (indirim && grup) o[*indirim].insert(*grup);
  }
  return o;
}

std::map<std::string, std::set<std::string>> useIndirimGrupHaritasi(ui::Ctx& c) {
  return indirimGrupHaritasi(tanim::useOkuma(c, INDIRIM_GRUP_BAGLARI).data);
}

// An empty id is no discount either: NULL matches nothing here and asks the
// backend nothing.
SorguSonucu useIndirimMuhasebeGruplari(ui::Ctx& c, const std::optional<std::string>& indirimId) {
  return tanim::useOkuma(c, INDIRIM_MUHASEBE_GRUPLARI,
                         {indirimId && !indirimId->empty() ? Deger(*indirimId) : Deger()});
}

std::vector<std::string> useTopProductIds(ui::Ctx& c, int64_t adet) {
  return useTopProductIdsSonucu(tanim::useOkuma(c, TOP_PRODUCT_IDS, {adet}).data);
}

std::map<std::string, SatisSiniri> useSatisSinirlari(ui::Ctx& c) {
  return useSatisSinirlariSonucu(kapsamliOku(c, useSatisSinirlariSorgusu).data);
}

}  // namespace tabvela::data::katalog
