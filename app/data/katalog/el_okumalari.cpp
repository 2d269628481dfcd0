#include "app/data/katalog/el_okumalari.h"

#include "app/data/tanim/kapsam.h"

namespace tabvela::data::katalog {

using okuma::kapsamli;

#define KAPSAM " WHERE business_id = ? AND deleted_at IS NULL"

Sorgu useTopProductIdsSorgusu(std::string_view isletmeId, int64_t adet) {
  return kapsamli(
      "SELECT product_id, count(*) AS n FROM order_items" KAPSAM
      " AND product_id IS NOT NULL AND durum IS NOT 'iptal' GROUP BY product_id ORDER BY n DESC, product_id LIMIT ?",
      isletmeId, {adet});
}

std::vector<std::string> useTopProductIdsSonucu(const Satirlar& satirlar) {
  std::vector<std::string> o;
  for (const auto& s : satirlar)
    if (auto id = s.metin("product_id")) o.push_back(*id);
  return o;
}

Sorgu useVergiKuralOranlariSorgusu(std::string_view isletmeId) {
  return kapsamli(
      "SELECT k.profil_id, k.sira, r.oran, k.baslangic, k.bitis FROM vergi_kurallari k"
      " JOIN vergi_oranlari r ON r.id = k.oran_id AND r.business_id = k.business_id AND r.deleted_at IS NULL"
      " WHERE k.business_id = ? AND k.deleted_at IS NULL ORDER BY k.sira, k.id",
      isletmeId);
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

}  // namespace tabvela::data::katalog
