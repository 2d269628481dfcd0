#include "app/data/okuma/katalog_okuma.h"

#include "app/data/okuma/kapsam.h"

namespace tabvela::data::okuma {

#define KAPSAM " WHERE business_id = ? AND deleted_at IS NULL"

Sorgu usePosMenulerSorgusu(std::string_view isletmeId) {
  return kapsamli(
      "SELECT id, ad, aktif, sira, yayinlandi_at, COALESCE(taslak_degisiklik, 1) AS taslak_degisiklik"
      " FROM menuler" KAPSAM " ORDER BY sira, ad",
      isletmeId);
}

Sorgu useMenuEkranlarSorgusu(std::string_view isletmeId) {
  return kapsamli(
      "SELECT id, menu_id, parent_ekran_id, ad, renk, sira, COALESCE(arka_plan, 0) AS arka_plan,"
      " COALESCE(yonetici_only, 0) AS yonetici_only, COALESCE(coklu_secim, 0) AS coklu_secim"
      " FROM menu_ekranlar" KAPSAM " ORDER BY sira, ad",
      isletmeId);
}

Sorgu useMenuButonlarSorgusu(std::string_view isletmeId) {
  return kapsamli(
      "SELECT id, ekran_id, COALESCE(tip, 'urun') AS tip, product_id, alt_ekran_id, indirim_id, talimat_id,"
      " profil_id, transfer_id, web_url, ad, renk, COALESCE(arka_plan, 0) AS arka_plan,"
      " COALESCE(yonetici_only, 0) AS yonetici_only, sira FROM menu_butonlar" KAPSAM " ORDER BY sira",
      isletmeId);
}

Sorgu useMenuYayinlariSorgusu(std::string_view isletmeId) {
  return kapsamli("SELECT menu_id, icerik, yayinlandi_at FROM menu_yayin WHERE business_id = ?", isletmeId);
}

Sorgu useProductsSorgusu(std::string_view isletmeId) {
  return kapsamli(
      "SELECT id, ad, fiyat, prep_station, COALESCE(tip, 'urun') AS tip, category_id, kdv_orani, birim, tukendi,"
      " tukendi_bitis, stok_takip, pos_ad, uretim_ad, barkod, sku, secim_min, secim_max, fiyat_kipi, fiyat_tipi,"
      " servis_sira, COALESCE(tek_basina_satilmaz, 0) AS tek_basina_satilmaz, muhasebe_grup_id,"
      " COALESCE(kisi_sayisina_bagli, 0) AS kisi_sayisina_bagli,"
      " COALESCE(indirim_edilebilir, 1) AS indirim_edilebilir, COALESCE(ikram_edilebilir, 1) AS ikram_edilebilir,"
      " COALESCE(ad_degistirilebilir, 0) AS ad_degistirilebilir, COALESCE(combo_stok_sayac, 0) AS combo_stok_sayac,"
      " pos_renk, COALESCE(servis_sirasi_devam, 0) AS servis_sirasi_devam,"
      " COALESCE(once_ara_toplam, 0) AS once_ara_toplam, COALESCE(combo_oto_oner, 0) AS combo_oto_oner,"
      " COALESCE(hesap_combo_tek_satir, 0) AS hesap_combo_tek_satir"
      " FROM products" KAPSAM " AND aktif = 1 AND COALESCE(tip, 'urun') <> 'modifier' ORDER BY ad",
      isletmeId);
}

Sorgu useCategoriesSorgusu(std::string_view isletmeId) {
  return kapsamli("SELECT id, ad, sira, servis_sira FROM menu_categories" KAPSAM " ORDER BY sira, ad", isletmeId);
}

Sorgu useTopProductIdsSorgusu(std::string_view isletmeId, int64_t adet) {
  return kapsamli(
      "SELECT product_id, count(*) AS n FROM order_items" KAPSAM
      " AND product_id IS NOT NULL AND durum IS NOT 'iptal' GROUP BY product_id ORDER BY n DESC LIMIT ?",
      isletmeId, {adet});
}

std::vector<std::string> useTopProductIdsSonucu(const Satirlar& satirlar) {
  std::vector<std::string> o;
  for (const auto& s : satirlar)
    if (auto id = s.metin("product_id")) o.push_back(*id);
  return o;
}

Sorgu useModifierGruplariSorgusu(std::string_view isletmeId) {
  return kapsamli("SELECT id, ad, sku, min_secim, max_secim, sira, aktif FROM modifier_gruplari" KAPSAM
                  " ORDER BY sira, ad",
                  isletmeId);
}

Sorgu useModifierSecenekleriSorgusu(std::string_view isletmeId) {
  return kapsamli("SELECT id, grup_id, ad, fiyat_farki, varsayilan, sira, aktif, product_id FROM modifier_secenekleri"
                  KAPSAM " ORDER BY sira, ad",
                  isletmeId);
}

Sorgu useUrunModifierBaglariSorgusu(std::string_view isletmeId) {
  return kapsamli("SELECT id, product_id, grup_id, sira FROM urun_modifier_gruplari" KAPSAM " ORDER BY sira",
                  isletmeId);
}

Sorgu useComboBilesenleriSorgusu(std::string_view isletmeId) {
  return kapsamli(
      "SELECT id, combo_product_id, grup_product_id, ad, min_secim, max_secim, tip, sira, aktif"
      " FROM combo_bilesenleri" KAPSAM " ORDER BY sira, ad",
      isletmeId);
}

Sorgu useComboSecenekleriSorgusu(std::string_view isletmeId) {
  return kapsamli(
      "SELECT id, bilesen_id, grup_product_id, product_id, fiyat_farki, varsayilan, sira, aktif"
      " FROM combo_secenekleri" KAPSAM " ORDER BY sira",
      isletmeId);
}

Sorgu useFiyatListeKalemleriSorgusu(std::string_view isletmeId) {
  return kapsamli("SELECT id, liste_id, product_id, fiyat FROM fiyat_listesi_kalem" KAPSAM, isletmeId);
}

const std::array<std::string_view, 16> ORDER_PROFIL_ALANLARI = {
    "ad",         "kod",           "tip",                "fiyat_listesi_id",  "otomatik",
    "oncelik",    "aktif",         "takeaway_modu",      "siparis_tamamlama", "hazirlik_suresi_dk",
    "musteri_zorunlu", "teslim_kodu_fiste", "taslak_fis_olusturunca", "taslak_fis_hazirlaninca",
    "sonraki_siparislerde", "odenmemis_kalemlere",
};

Sorgu useOrderProfilleriSorgusu(std::string_view isletmeId) {
  return kapsamli(
      "SELECT id, ad, kod, tip, fiyat_listesi_id, otomatik, oncelik, aktif,"
      " COALESCE(takeaway_modu, 'kapali') AS takeaway_modu, COALESCE(siparis_tamamlama, 'odeme') AS siparis_tamamlama,"
      " hazirlik_suresi_dk, COALESCE(musteri_zorunlu, 0) AS musteri_zorunlu,"
      " COALESCE(teslim_kodu_fiste, 0) AS teslim_kodu_fiste,"
      " COALESCE(taslak_fis_olusturunca, 0) AS taslak_fis_olusturunca,"
      " COALESCE(taslak_fis_hazirlaninca, 0) AS taslak_fis_hazirlaninca,"
      " COALESCE(sonraki_siparislerde, 0) AS sonraki_siparislerde,"
      " COALESCE(odenmemis_kalemlere, 0) AS odenmemis_kalemlere"
      " FROM order_profilleri" KAPSAM " ORDER BY oncelik DESC, ad",
      isletmeId);
}

Sorgu useOrderProfiliZamanlariSorgusu(std::string_view isletmeId) {
  return kapsamli(
      "SELECT id, profil_id, gunler, baslangic_dk, bitis_dk, dogrudan_satis, masa_siparisi, aktif"
      " FROM order_profili_zaman" KAPSAM,
      isletmeId);
}

Sorgu useUretimTalimatlariSorgusu(std::string_view isletmeId) {
  return kapsamli("SELECT id, ad, tip, aktif, sira, COALESCE(diyez, 0) AS diyez FROM uretim_talimatlari" KAPSAM
                  " ORDER BY sira, ad",
                  isletmeId);
}

Sorgu useUretimTalimatSecenekleriSorgusu(std::string_view isletmeId) {
  return kapsamli("SELECT id, talimat_id, ad, aktif, sira FROM uretim_talimat_secenekleri" KAPSAM
                  " ORDER BY sira, ad",
                  isletmeId);
}

Sorgu useUrunTalimatBaglariSorgusu(std::string_view isletmeId) {
  return kapsamli("SELECT id, product_id, talimat_id FROM urun_talimat_baglari" KAPSAM, isletmeId);
}

Sorgu useUrunVergiBaglariSorgusu(std::string_view isletmeId) {
  return kapsamli("SELECT id, vergi_profili_id FROM products" KAPSAM " AND vergi_profili_id IS NOT NULL", isletmeId);
}

Sorgu useTanimliIndirimlerSorgusu(std::string_view isletmeId, bool yalnizAktif) {
  return kapsamli(
      "SELECT id, ad, tip, deger, COALESCE(ozel_tutar, 0) AS ozel_tutar, grup, kod, COALESCE(qr_ile, 0) AS qr_ile,"
      " COALESCE(vergisiz, 0) AS vergisiz, COALESCE(fise_yaz, 0) AS fise_yaz,"
      " COALESCE(zayi_isaretler, 0) AS zayi_isaretler, aktif, sira"
      " FROM tanimli_indirimler" KAPSAM " AND (? = 0 OR aktif = 1) ORDER BY sira, ad",
      isletmeId, {int64_t{yalnizAktif}});
}

Sorgu useIndirimMuhasebeGruplariSorgusu(std::string_view isletmeId, std::string_view indirimId) {
  return kapsamli("SELECT grup_id FROM indirim_muhasebe_gruplari WHERE business_id = ? AND indirim_id = ?",
                  isletmeId,
                  {std::string(indirimId.empty() ? "00000000-0000-0000-0000-000000000000" : indirimId)});
}

Sorgu useIndirimGrupHaritasiSorgusu(std::string_view isletmeId) {
  return kapsamli("SELECT indirim_id, grup_id FROM indirim_muhasebe_gruplari WHERE business_id = ?", isletmeId);
}

std::map<std::string, std::set<std::string>> useIndirimGrupHaritasiSonucu(const Satirlar& satirlar) {
  std::map<std::string, std::set<std::string>> o;
  for (const auto& s : satirlar) {
    auto indirim = s.metin("indirim_id");
    auto grup = s.metin("grup_id");
    if (indirim && grup) o[*indirim].insert(*grup);
  }
  return o;
}

Sorgu useIptalSebepleriSorgusu(std::string_view isletmeId) {
  return kapsamli(
      "SELECT id, ad, COALESCE(tur, 'iptal') AS tur, stok_geri_ver, aktif, sira, COALESCE(fis_yazdir, 0) AS fis_yazdir,"
      " COALESCE(uretim_fisi_yazdir, 1) AS uretim_fisi_yazdir, created_at FROM iptal_sebepleri" KAPSAM
      " ORDER BY sira, ad",
      isletmeId);
}

Sorgu useSatisSinirlariSorgusu(std::string_view isletmeId) {
  return kapsamli(
      "SELECT s.product_id, s.sinir, s.sinir - COALESCE((SELECT SUM(k.miktar) FROM order_items k"
      " WHERE k.business_id = s.business_id AND k.product_id = s.product_id AND k.durum IS NOT 'iptal'"
      " AND k.deleted_at IS NULL AND datetime(k.created_at) >= datetime(s.baslangic)), 0) AS kalan"
      " FROM satis_sinirlari s"
      " WHERE s.business_id = ? AND s.deleted_at IS NULL AND s.sinir IS NOT NULL"
      " AND NOT EXISTS (SELECT 1 FROM satis_sinirlari d WHERE d.business_id = s.business_id"
      " AND d.product_id = s.product_id AND d.deleted_at IS NULL AND d.sinir IS NOT NULL"
      " AND (datetime(d.baslangic) > datetime(s.baslangic)"
      " OR (datetime(d.baslangic) = datetime(s.baslangic) AND d.id > s.id)))",
      isletmeId);
}

std::map<std::string, SatisSiniri> useSatisSinirlariSonucu(const Satirlar& satirlar) {
  std::map<std::string, SatisSiniri> o;
  for (const auto& s : satirlar) {
    auto urun = s.metin("product_id");
    if (!urun) continue;
    double kalan = 0;
    if (const auto* r = std::get_if<double>(&s["kalan"])) kalan = *r;
    else if (auto i = s.sayi("kalan")) kalan = static_cast<double>(*i);
    o[*urun] = {s.sayi("sinir").value_or(0), kalan};
  }
  return o;
}

#undef KAPSAM

}  // namespace tabvela::data::okuma
