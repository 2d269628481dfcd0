#include "app/data/adisyon/el_okumalari.h"

#include "app/data/yerel/json_deger.h"
#include "app/data/tanim/kapsam.h"
#include "app/data/yapilandirma_secimi.h"

namespace tabvela::data::adisyon {

using okuma::kapsamli;
using okuma::metinVeyaBos;
// A line the kitchen has: the bill's profile has no send gate, or the line
// was sent. Live lines are the joined ones (undeleted lines of the bill).
#define MUTFAKTA "(b.servis_akisi IS NOT 'gonder' OR k.gonderildi_at IS NOT NULL)"
#define CANLI "k.id IS NOT NULL AND k.durum IS NOT 'iptal'"

Sorgu useOpenTabsSorgusu(std::string_view isletmeId) {
  return kapsamli(
      std::string(
          "SELECT tb.id, tb.table_id, tb.acan_user,"
          " (SELECT u.ad FROM business_members u WHERE u.business_id = tb.business_id AND u.user_id = tb.acan_user"
          " LIMIT 1) AS acan_ad,"
          " tb.acildi_at, tb.kisi_sayisi, tb.iskonto_tip, tb.iskonto_deger, tb.on_hesap_at,"
          // Newest as an instant: synced lines carry ISO text, local ones do not.
          " COALESCE(MAX(CASE WHEN " CANLI " THEN datetime(k.created_at) END), tb.acildi_at) AS son_hareket_at,"
          " COALESCE(SUM(k.durum IN ('yeni', 'hazirlaniyor', 'hazir') AND " MUTFAKTA "), 0) AS bekleyen_kalem,"
          " COALESCE(SUM(k.durum = 'hazir'), 0) AS hazir_kalem,"
          " COALESCE(SUM(k.durum = 'yeni' AND k.gonderildi_at IS NULL AND b.servis_akisi IS 'gonder'), 0)"
          " AS gonderilmemis_kalem,"
          " CAST(ROUND(COALESCE(SUM(CASE WHEN " CANLI " AND COALESCE(k.ikram, 0) = 0"
          " THEN k.birim_fiyat * k.miktar END), 0)) AS INTEGER) AS brut,"
          " (SELECT COALESCE(SUM(p.tutar), 0) FROM payments p WHERE p.tab_id = tb.id"
          " AND p.business_id = tb.business_id) AS odenen,"
          " MAX(CASE WHEN " CANLI " AND " MUTFAKTA " AND k.servis_sira > 0 THEN k.servis_sira END) AS aktif_sira,"
          " COALESCE(mu.ad, tb.musteri_ad, tb.musteri_tel) AS musteri_ad_g"
          " FROM tabs tb") +
          TAB_YAP_JOIN +
          " LEFT JOIN order_items k ON k.tab_id = tb.id AND k.business_id = tb.business_id AND k.deleted_at IS NULL"
          " LEFT JOIN musteriler mu ON mu.id = tb.musteri_id AND mu.business_id = tb.business_id"
          " WHERE tb.business_id = ? AND tb.durum = 'acik' AND tb.deleted_at IS NULL"
          " AND (tb.tip = 'masa' OR tb.tip IS NULL)"
          " GROUP BY tb.id",
      isletmeId);
}

#undef MUTFAKTA
#undef CANLI

std::vector<Secim> parseSecimler(const Deger& secimler) {
  std::vector<Secim> o;
  const auto j = jsonMetniOku(secimler);
  if (!j || !j->is_array()) return o;
  for (const auto& e : *j) {
    if (!e.is_object()) continue;
    auto d = e.find("diyez");
    o.push_back({jsonMetin(e, "grup"), jsonMetin(e, "secenek"), jsonTam(e, "fiyat"),
                 d != e.end() && d->is_boolean() && d->get<bool>()});
  }
  return o;
}

const std::vector<tanim::Alan<TabKalemi>>& TabKalemi::alanlar() {
  using K = TabKalemi;
  static const std::vector<tanim::Alan<K>> A = {
      {"id", &K::id},
      {"product_id", &K::productId},
      {"urun_ad", &K::urunAd},
      {"prep_station", &K::prepStation},
      {"durum", &K::durum},
      {"not_", &K::not_},
      {"combo_parent_id", &K::comboParentId},
      {"combo_ad", &K::comboAd},
      {"modifier_parent_id", &K::modifierParentId},
      {"gonderildi_at", &K::gonderildiAt},
      {"hazirla_at", &K::hazirlaAt},
      {"iskonto_indirim_id", &K::iskontoIndirimId},
      {"gonderim_id", &K::gonderimId},
      {"birim_fiyat", &K::birimFiyat},
      {"ikram", &K::ikram},
      {"koltuk", &K::koltuk},
      {"servis_sira", &K::servisSira},
      {"iskonto_kurus", &K::iskontoKurus},
      {"kdv_orani", &K::kdvOrani},
      {"miktar", &K::miktar},
  };
  return A;
}

TabKalemi::TabKalemi(const Satir& s, std::vector<Secim> secim) : TabKalemi(tanim::satirdan<TabKalemi>(s)) {
  secimler = std::move(secim);
}

double TabKalemi::adet() const {
  if (const auto* i = std::get_if<int64_t>(&miktar)) return static_cast<double>(*i);
  if (const auto* r = std::get_if<double>(&miktar)) return *r;
  return 1;
}

std::vector<TabKalemi> useTabItemsSonucu(const Satirlar& satirlar) {
  std::vector<TabKalemi> o;
  o.reserve(satirlar.size());
  for (const auto& s : satirlar) o.emplace_back(s, parseSecimler(s["secimler"]));
  return o;
}

Sorgu useAcikTabvelaSayisiSorgusu(std::string_view isletmeId) {
  return kapsamli(
      // No row when there is none, as the backend's twin gives for an unknown business.
      "SELECT count(*) AS n FROM tabs WHERE business_id = ? AND durum = 'acik' AND deleted_at IS NULL"
      " HAVING count(*) > 0",
      isletmeId);
}

int64_t useAcikTabvelaSayisiSonucu(const Satirlar& satirlar) {
  return satirlar.empty() ? 0 : satirlar.front().sayi("n").value_or(0);
}

Sorgu useTabMusteriSorgusu(std::string_view isletmeId, std::string_view tabId) {
  return kapsamli(
      "SELECT tb.musteri_id, tb.musteri_ad AS serbest_ad, tb.musteri_tel AS serbest_tel,"
      " tb.adres AS serbest_adres, (op.tip IS 'self') AS cevrimici,"
      " m.ad AS m_ad, m.soyad AS m_soyad, m.tel AS m_tel, m.eposta AS m_eposta, m.adres AS m_adres,"
      " m.not_ AS m_not FROM tabs tb"
      " LEFT JOIN order_profilleri op ON op.id = tb.order_profili_id AND op.business_id = tb.business_id"
      " LEFT JOIN musteriler m ON m.id = tb.musteri_id AND m.business_id = tb.business_id"
      " WHERE tb.business_id = ? AND tb.id = ? AND tb.deleted_at IS NULL LIMIT 1",
      isletmeId, {std::string(tabId)});
}

Sorgu useIadelerSorgusu(std::string_view isletmeId, std::string_view tabId) {
  return kapsamli(
      "SELECT r.id, r.iade_sebep_id, r.kapandi_at,"
      " -(SELECT COALESCE(SUM(p.tutar), 0) FROM payments p WHERE p.tab_id = r.id"
      " AND p.business_id = r.business_id) AS geri_verilen"
      " FROM tabs r WHERE r.business_id = ? AND r.iade_of = ? AND r.deleted_at IS NULL"
      " ORDER BY datetime(r.kapandi_at), r.kapandi_at",
      isletmeId, {std::string(tabId)});
}

Sorgu useIadeEdilenAdetlerSorgusu(std::string_view isletmeId, std::string_view tabId) {
  return kapsamli(
      "SELECT k.iade_of, -SUM(k.miktar) AS adet FROM order_items k"
      " JOIN tabs r ON r.id = k.tab_id AND r.business_id = k.business_id"
      " WHERE r.business_id = ? AND r.iade_of = ? AND r.deleted_at IS NULL"
      " AND k.deleted_at IS NULL AND k.iade_of IS NOT NULL GROUP BY k.iade_of",
      isletmeId, {std::string(tabId)});
}

Sorgu useIadeDokumuSorgusu(std::string_view isletmeId, std::string_view tabId) {
  return kapsamli(
      "SELECT urun_ad, miktar, birim_fiyat, kdv_orani FROM order_items"
      " WHERE business_id = ? AND tab_id = ? AND deleted_at IS NULL AND durum IS NOT 'iptal'"
      " ORDER BY datetime(created_at), created_at",
      isletmeId, {std::string(tabId)});
}

// Lines of the business's open bills, with their product when it has one.
#define ACIK_KALEMLER                                                                       \
  " FROM order_items k"                                                                     \
  " JOIN tabs tb ON tb.id = k.tab_id AND tb.business_id = k.business_id"                    \
  " JOIN products p ON p.id = k.product_id AND p.business_id = k.business_id"               \
  " WHERE k.business_id = ? AND k.deleted_at IS NULL AND tb.durum = 'acik' AND tb.deleted_at IS NULL"

Sorgu useServisDevamKalemleriSorgusu(std::string_view isletmeId) {
  return kapsamli(
      "SELECT k.tab_id, CASE WHEN trim(COALESCE(p.uretim_ad, '')) <> '' THEN p.uretim_ad ELSE k.urun_ad END AS ad,"
      " k.servis_sira, SUM(COALESCE(k.miktar, 1)) AS adet, k.merkez_id, k.prep_station,"
      " p.category_id AS kategori_id" ACIK_KALEMLER
      " AND p.servis_sirasi_devam = 1 AND k.durum IS NOT 'iptal' AND k.modifier_parent_id IS NULL"
      " AND k.servis_sira > 0"
      " GROUP BY k.tab_id, 2, k.servis_sira, k.merkez_id, k.prep_station, p.category_id",
      isletmeId);
}

Sorgu useKomboUretimAdlariSorgusu(std::string_view isletmeId) {
  return kapsamli(
      "SELECT k.id, trim(p.uretim_ad) AS uretim_ad" ACIK_KALEMLER
      " AND k.combo_ad IS NOT NULL AND k.combo_parent_id IS NULL AND trim(COALESCE(p.uretim_ad, '')) <> ''",
      isletmeId);
}

#undef ACIK_KALEMLER

std::map<std::string, std::string> useKomboUretimAdlariSonucu(const Satirlar& satirlar) {
  std::map<std::string, std::string> o;
  for (const auto& s : satirlar) o[metinVeyaBos(s, "id")] = metinVeyaBos(s, "uretim_ad");
  return o;
}

Sorgu useOdemeliAcikTabvelalarSorgusu(std::string_view isletmeId) {
  return kapsamli(
      "SELECT tb.id, tb.tip, tb.table_id, t.ad AS masa_ad, tb.siparis_no, SUM(p.tutar) AS odenen FROM tabs tb"
      " JOIN payments p ON p.tab_id = tb.id AND p.business_id = tb.business_id"
      " LEFT JOIN tables_ t ON t.id = tb.table_id AND t.business_id = tb.business_id"
      " WHERE tb.business_id = ? AND tb.durum = 'acik' AND tb.deleted_at IS NULL"
      " GROUP BY tb.id HAVING SUM(p.tutar) > 0",
      isletmeId);
}

Sorgu useDevirPersoneliSorgusu(std::string_view isletmeId) {
  return kapsamli(
      "SELECT user_id, ad FROM business_members WHERE business_id = ? AND aktif = 1"
      " AND COALESCE(rol, '') NOT IN ('mutfak', 'panel') ORDER BY ad COLLATE TR",
      isletmeId);
}

}  // namespace tabvela::data::adisyon
