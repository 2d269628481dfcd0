#include "app/data/odeme/mali_okumalari.h"

#include "app/data/tanim/kapsam.h"

namespace tabvela::data::odeme {

using okuma::isletmeParam;
using okuma::kapsamli;
using okuma::metinVeyaBos;

// A payment that is no void and that no void points at.
#define GECERLI_ODEME                                                                           \
  " AND p.iptal_of IS NULL AND NOT EXISTS (SELECT 1 FROM payments v WHERE v.iptal_of = p.id"    \
  " AND v.business_id = p.business_id)"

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

Sorgu useOkcKipiSorgusu(std::string_view isletmeId) {
  return kapsamli("SELECT okc_kipi FROM businesses WHERE id = ?", isletmeId);
}

std::string useOkcKipiSonucu(const Satirlar& satirlar) {
  const std::string k = satirlar.empty() ? "" : metinVeyaBos(satirlar.front(), "okc_kipi");
  return k == "sanal" || k == "canli" ? k : "kapali";
}

Sorgu useAktifOkcCihazlariSorgusu(std::string_view isletmeId) {
  return kapsamli(
      "SELECT id, ad, terminal_id, marka_model FROM okc_cihazlari"
      " WHERE business_id = ? AND deleted_at IS NULL AND aktif = 1 ORDER BY datetime(created_at), created_at",
      isletmeId);
}

Sorgu useAktifOkcCihaziSorgusu(std::string_view isletmeId) {
  return kapsamli(
      "SELECT id, ad, saglayici, terminal_id, marka_model, mali_parametreler FROM okc_cihazlari"
      " WHERE business_id = ? AND deleted_at IS NULL AND aktif = 1 ORDER BY datetime(created_at), created_at"
      " LIMIT 1",
      isletmeId);
}

// The data of an event as JSON: NULL for text that is not JSON, so one bad
// row cannot fail the whole statement.
#define VERI(alias, yol) "CASE WHEN json_valid(" alias ".veri) THEN json_extract(" alias ".veri, '" yol "') END"

MaliBelgelerSorgulari useMaliBelgelerSorgulari(std::string_view isletmeId, std::string_view tabId) {
  const std::string tab(tabId);
  const char* belgeleri =
      " (SELECT d.id FROM mali_belgeler d WHERE d.business_id = ? AND d.tab_id = ?)";
  return {
      kapsamli("SELECT id, nesil, sanal, baslik, created_at FROM mali_belgeler"
               " WHERE business_id = ? AND tab_id = ? AND kapsam = 'tabvela' ORDER BY nesil DESC",
               isletmeId, {tab}),
      kapsamli(std::string("SELECT o.id, o.belge_id, o.tur, o.kaynak, o.veri, o.created_at FROM mali_belge_olaylari o"
                           " WHERE o.business_id = ? AND (o.belge_id IN") +
                   belgeleri + " OR " VERI("o", "$.tab_id") " = ?)"
                   " ORDER BY datetime(o.created_at), o.created_at",
               isletmeId, {isletmeParam(isletmeId), tab, tab}),
      kapsamli(std::string("SELECT s.belge_id, s.surum_no, s.toplam, s.created_at, s.kapsanan_gonderimler"
                           " FROM mali_belge_surumleri s WHERE s.business_id = ? AND s.belge_id IN") +
                   belgeleri + " ORDER BY s.surum_no DESC",
               isletmeId, {isletmeParam(isletmeId), tab}),
  };
}

MaliFisKuyruguSorgulari useMaliFisKuyruguSorgulari(std::string_view isletmeId, std::string_view simdi) {
  // Whether document d has an event of kind `tur` (and, for anomalies, the
  // awaiting-decision subtype).
#define OLAY(tur) "EXISTS (SELECT 1 FROM mali_belge_olaylari e WHERE e.belge_id = d.id AND e.tur = '" tur "'"
  const std::string ilgili =
      " FROM mali_belgeler d WHERE d.business_id = ? AND ("
      "datetime(d.created_at) >= datetime(?, '-7 days')"
      " OR (d.tur = 'iade_eslemesi' AND NOT " OLAY("manuel_eslendi") "))"
      " OR (" OLAY("elle_satildi") ") AND NOT " OLAY("manuel_eslendi") "))"
      " OR (" OLAY("anomali") " AND " VERI("e", "$.alt_tur") " = 'iptal_karar_bekliyor')"
      " AND NOT " OLAY("iptal_karari") ")))";
#undef OLAY
  const std::vector<Deger> p{std::string(simdi)};
  return {
      kapsamli("SELECT d.id, d.business_id, d.tab_id, d.nesil, d.tur, d.baslik, d.sanal, d.created_at" + ilgili +
                   " ORDER BY datetime(d.created_at) DESC, d.created_at DESC",
               isletmeId, p),
      kapsamli("SELECT o.id, o.belge_id, o.tur, o.kaynak, o.veri, o.created_at FROM mali_belge_olaylari o"
               " WHERE o.business_id = ? AND o.belge_id IN (SELECT d.id" +
                   ilgili + ") ORDER BY datetime(o.created_at), o.created_at",
               isletmeId, {isletmeParam(isletmeId), std::string(simdi)}),
  };
}

#undef VERI

Sorgu useOkcKisimEslemeSorgusu(std::string_view isletmeId) {
  return kapsamli(
      "SELECT g.id, g.ad, g.okc_kisim_no, vp.oran,"
      " (SELECT count(*) FROM products p JOIN vergi_profilleri pp ON pp.id = p.vergi_profili_id"
      " AND pp.business_id = p.business_id"
      " WHERE p.business_id = g.business_id AND p.muhasebe_grup_id = g.id AND p.deleted_at IS NULL"
      " AND pp.oran <> COALESCE(vp.oran, -1)) AS farkli_urun"
      " FROM muhasebe_gruplari g"
      " LEFT JOIN vergi_profilleri vp ON vp.id = g.vergi_profili_id AND vp.business_id = g.business_id"
      " WHERE g.business_id = ? AND g.deleted_at IS NULL AND COALESCE(g.aktif, 1) = 1 ORDER BY g.sira, g.ad COLLATE TR",
      isletmeId);
}

}  // namespace tabvela::data::odeme
