/*
 * Builds the SQL and parameters for payments, the open sales period and expenses; nothing is run
 * here. Each statement's first placeholder is the business id, followed by the others in list
 * order. Times are sorted through datetime(), with the raw text as second key for equal instants.
 */
#include "app/data/okuma/para_okuma.h"

#include <string>

#include "app/data/okuma/kapsam.h"

namespace tabvela::data::okuma {

// A payment that is no void and that no void points at.
#define GECERLI_ODEME                                                                           \
  " AND p.iptal_of IS NULL AND NOT EXISTS (SELECT 1 FROM payments v WHERE v.iptal_of = p.id"    \
  " AND v.business_id = p.business_id)"

// IS NOT also keeps payments whose method is NULL, which a plain <> would drop. If payment v voids
// payment p, neither is returned: v has iptal_of set and p is found by the NOT EXISTS.
Sorgu useBelgesizOdemelerSorgusu(std::string_view isletmeId, std::string_view tabId) {
  return kapsamli(
      "SELECT p.id, p.tutar, p.yontem FROM payments p WHERE p.business_id = ? AND p.tab_id = ?"
      " AND p.mali_belge_id IS NULL AND p.yontem IS NOT 'odenmez'" GECERLI_ODEME
      " ORDER BY datetime(p.created_at), p.created_at",
      isletmeId, {std::string(tabId)});
}

Sorgu useBelgeOdemeleriSorgusu(std::string_view isletmeId, std::string_view belgeId) {
  return kapsamli(
      "SELECT p.id, p.tutar, p.yontem FROM payments p WHERE p.business_id = ? AND p.mali_belge_id = ?" GECERLI_ODEME
      " ORDER BY datetime(p.created_at), p.created_at",
      isletmeId, {std::string(belgeId)});
}

#undef GECERLI_ODEME

// A period counts as open as long as kapandi_at is NULL.
Sorgu useAcikDonemSorgusu(std::string_view isletmeId) {
  return kapsamli(
      "SELECT id, sira_no, acildi_at, kapandi_at, acan_user, kapatan_user, not_ FROM satis_donemleri"
      " WHERE business_id = ? AND deleted_at IS NULL AND kapandi_at IS NULL LIMIT 1",
      isletmeId);
}

// The left joins keep expenses that have no type or group. A name stored on the expense wins over
// the group's name. The end is exclusive, so adjoining ranges never count an expense twice.
Sorgu useExpensesSorgusu(std::string_view isletmeId, std::string_view baslangic, std::string_view bitis) {
  return kapsamli(
      "SELECT g.id, g.tutar, g.odeme_tipi, g.aciklama, g.gider_at, g.created_at, g.giren_user, g.gider_tipi_id,"
      " COALESCE(g.tip_ad, gr.ad) AS tip_ad, t.grup_id, gr.ad AS grup_ad,"
      " COALESCE(gr.sistem_kod, g.kategori) AS grup_kod FROM giderler g"
      " LEFT JOIN gider_tipleri t ON t.id = g.gider_tipi_id AND t.business_id = g.business_id"
      " LEFT JOIN gider_gruplari gr ON gr.id = t.grup_id AND gr.business_id = g.business_id"
      " WHERE g.business_id = ? AND g.deleted_at IS NULL"
      " AND datetime(g.gider_at) >= datetime(?) AND datetime(g.gider_at) < datetime(?)"
      " ORDER BY datetime(g.gider_at) DESC, g.gider_at DESC",
      isletmeId, {std::string(baslangic), std::string(bitis)});
}

}  // namespace tabvela::data::okuma
