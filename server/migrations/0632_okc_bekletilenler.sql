-- The fiscal rows the worker parked (0550), listed for the fiscal queue: a
-- queued bill, a basket's periodic query, a virtual register's notice. One
-- row per bill in the shape of the open fiscal jobs (tur 'bekletildi', ref
-- the latest parking time in UTC), the bill named as the tills name it.
-- Rights as for the open fiscal jobs.
CREATE FUNCTION rpc.web_okc_bekletilenler(p_business_id text)
  RETURNS TABLE (tur text, tab_id text, tutar bigint, ref text, baslik text, tab_tip text)
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
#variable_conflict use_column
BEGIN
  PERFORM tabvela_liste_isletmesi(p_business_id);
  IF NOT (yetkili(p_business_id, 'odeme_al') OR yetkili(p_business_id, 'kasa_kapat')
          OR bo_yetkili(p_business_id, 'mali_rapor')) THEN
    PERFORM tabvela_yetkisiz('Mali işleri görme yetkiniz yok.');
  END IF;
  RETURN QUERY
  WITH b AS (
    SELECT k.tab_id, k.bekletildi_at FROM okc_esitleme_kuyrugu k
     WHERE k.business_id = p_business_id AND k.bekletildi_at IS NOT NULL
    UNION ALL
    SELECT s.tab_id, s.bekletildi_at FROM okc_sepetler s
     WHERE s.business_id = p_business_id AND s.bekletildi_at IS NOT NULL
    UNION ALL
    SELECT d.tab_id, n.bekletildi_at FROM okc_sanal_bildirimler n
      JOIN okc_sanal_sepetler ss ON ss.sepet_id = n.sepet_id
      JOIN mali_belgeler d ON d.id = ss.belge_id
     WHERE n.business_id = p_business_id AND n.bekletildi_at IS NOT NULL AND n.teslim_edildi_at IS NULL
  ), g AS (
    SELECT b.tab_id, max(b.bekletildi_at) AS an FROM b GROUP BY b.tab_id
  )
  SELECT 'bekletildi'::text, g.tab_id, 0::bigint, to_char(g.an AT TIME ZONE 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS"Z"'),
         nullif(btrim(CASE WHEN t.table_id IS NOT NULL THEN m.ad
                           WHEN t.tip = 'bar' THEN t.musteri_ad
                           ELSE t.siparis_no END), ''),
         t.tip
    FROM g
    LEFT JOIN tabs t ON t.id = g.tab_id AND t.business_id = p_business_id
    LEFT JOIN tables_ m ON m.id = t.table_id AND m.business_id = p_business_id
   ORDER BY g.an DESC, g.tab_id;
END $f$;
REVOKE ALL ON FUNCTION rpc.web_okc_bekletilenler(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION rpc.web_okc_bekletilenler(text) TO tabvela_uye;
