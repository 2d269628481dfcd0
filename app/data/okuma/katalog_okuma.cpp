#include "app/data/okuma/katalog_okuma.h"

#include "app/data/okuma/kapsam.h"

namespace tabvela::data::okuma {

#define KAPSAM " WHERE business_id = ? AND deleted_at IS NULL"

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

const std::array<std::string_view, 16> ORDER_PROFIL_ALANLARI = {
    "ad",         "kod",           "tip",                "fiyat_listesi_id",  "otomatik",
    "oncelik",    "aktif",         "takeaway_modu",      "siparis_tamamlama", "hazirlik_suresi_dk",
    "musteri_zorunlu", "teslim_kodu_fiste", "taslak_fis_olusturunca", "taslak_fis_hazirlaninca",
    "sonraki_siparislerde", "odenmemis_kalemlere",
};

Sorgu useOrderProfiliZamanlariSorgusu(std::string_view isletmeId) {
  return kapsamli(
      "SELECT id, profil_id, gunler, baslangic_dk, bitis_dk, dogrudan_satis, masa_siparisi, aktif"
      " FROM order_profili_zaman" KAPSAM,
      isletmeId);
}

Sorgu useIndirimMuhasebeGruplariSorgusu(std::string_view isletmeId, std::string_view indirimId) {
  return kapsamli("SELECT grup_id FROM indirim_muhasebe_gruplari WHERE business_id = ? AND indirim_id = ?",
                  isletmeId,
                  {std::string(indirimId.empty() ? "00000000-0000-0000-0000-000000000000" : indirimId)});
}

// The newest row of a product decides; rows of one second are told apart by
// the order they reached this device (ids are random).
Sorgu useSatisSinirlariSorgusu(std::string_view isletmeId) {
  return kapsamli(
      "SELECT s.product_id, s.sinir, s.sinir - COALESCE((SELECT SUM(k.miktar) FROM order_items k"
      " WHERE k.business_id = s.business_id AND k.product_id = s.product_id AND k.durum IS NOT 'iptal'"
      " AND k.deleted_at IS NULL AND datetime(k.created_at) >= datetime(s.baslangic)), 0) AS kalan"
      " FROM satis_sinirlari s"
      " WHERE s.business_id = ? AND s.deleted_at IS NULL AND s.sinir IS NOT NULL"
      " AND NOT EXISTS (SELECT 1 FROM satis_sinirlari d WHERE d.business_id = s.business_id"
      " AND d.product_id = s.product_id AND d.deleted_at IS NULL"
      " AND (datetime(d.baslangic) > datetime(s.baslangic)"
      " OR (datetime(d.baslangic) = datetime(s.baslangic) AND d.rowid > s.rowid)))",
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
