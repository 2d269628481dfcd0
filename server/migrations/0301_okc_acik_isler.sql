-- The open fiscal jobs of a business: what the drawer close and the Z
-- reconciliation must see before a period is done. Bills closed in a fiscal
-- mode with money taken outside the register count from p_bas (the period's
-- start; none: all); a hand sale without its receipt number, a refund without
-- its document, a cancelled receipt awaiting a decision and a rest that did
-- not match its basket stay open until they are resolved.
CREATE FUNCTION rpc.web_okc_acik_isler(p_business_id text, p_bas timestamptz DEFAULT NULL)
  RETURNS TABLE (tur text, tab_id text, tutar bigint, ref text)
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
#variable_conflict use_column
BEGIN
  PERFORM tabvela_liste_isletmesi(p_business_id);
  IF NOT (yetkili(p_business_id, 'odeme_al') OR yetkili(p_business_id, 'kasa_kapat')
          OR bo_yetkili(p_business_id, 'mali_rapor')) THEN
    PERFORM tabvela_yetkisiz('Mali işleri görme yetkiniz yok.');
  END IF;
  RETURN QUERY
  WITH belge AS (
    SELECT d.id, d.tab_id, d.tur, d.created_at,
           EXISTS (SELECT 1 FROM mali_belge_olaylari e WHERE e.belge_id = d.id AND e.tur = 'manuel_eslendi') AS eslendi,
           EXISTS (SELECT 1 FROM mali_belge_olaylari e WHERE e.belge_id = d.id AND e.tur = 'iptal_karari') AS karar
      FROM mali_belgeler d WHERE d.business_id = p_business_id AND d.kapsam = 'tabvela'
  ), odeme AS (
    SELECT p.tab_id, p.mali_belge_id, p.tutar, p.yontem, p.created_at FROM payments p
     WHERE p.business_id = p_business_id AND p.iptal_of IS NULL AND coalesce(p.tutar, 0) > 0
       AND NOT EXISTS (SELECT 1 FROM payments v WHERE v.iptal_of = p.id)
  )
  SELECT 'fissiz_kapali'::text, t.id,
         (SELECT sum(o.tutar) FROM odeme o WHERE o.tab_id = t.id AND o.mali_belge_id IS NULL AND o.yontem <> 'odenmez')::bigint,
         NULL::text
    FROM tabs t
   WHERE t.business_id = p_business_id AND t.durum = 'kapali' AND t.deleted_at IS NULL AND t.iade_of IS NULL
     AND t.okc_istendi_at IS NOT NULL AND (p_bas IS NULL OR t.kapandi_at >= p_bas)
     AND EXISTS (SELECT 1 FROM odeme o WHERE o.tab_id = t.id AND o.mali_belge_id IS NULL AND o.yontem <> 'odenmez')
     AND NOT EXISTS (SELECT 1 FROM mali_belge_olaylari e WHERE e.business_id = p_business_id AND e.tur = 'elle_satildi'
                       AND jsonb_typeof(e.veri) = 'object' AND e.veri ->> 'tab_id' = t.id)
  UNION ALL
  SELECT 'elle_eslenmemis', b.tab_id,
         (SELECT max(CASE WHEN (e.veri ->> 'tutar') ~ '^-?[0-9]{1,15}$' THEN (e.veri ->> 'tutar')::bigint END)
            FROM mali_belge_olaylari e WHERE e.belge_id = b.id AND e.tur = 'elle_satildi'),
         b.id
    FROM belge b
   WHERE NOT b.eslendi AND EXISTS (SELECT 1 FROM mali_belge_olaylari e WHERE e.belge_id = b.id AND e.tur = 'elle_satildi')
  UNION ALL
  SELECT 'iade_eslenmemis', b.tab_id,
         abs(coalesce((SELECT sum(p.tutar) FROM payments p WHERE p.tab_id = b.tab_id), 0))::bigint,
         CASE WHEN b.created_at < now() - interval '7 days' THEN 'gecikti' END
    FROM belge b WHERE b.tur = 'iade_eslemesi' AND NOT b.eslendi
  UNION ALL
  SELECT 'karar_bekliyor', b.tab_id,
         (SELECT sum(o.tutar) FROM odeme o WHERE o.mali_belge_id = b.id)::bigint, b.id
    FROM belge b
   WHERE NOT b.karar AND EXISTS (SELECT 1 FROM mali_belge_olaylari e WHERE e.belge_id = b.id AND e.tur = 'anomali'
                                   AND e.veri ->> 'alt_tur' = 'iptal_karar_bekliyor')
  UNION ALL
  SELECT 'kalan_eslesmiyor', b.tab_id,
         (SELECT max(CASE WHEN (e.veri ->> 'kalan') ~ '^-?[0-9]{1,15}$' THEN (e.veri ->> 'kalan')::bigint END)
            FROM mali_belge_olaylari e WHERE e.belge_id = b.id AND e.tur = 'anomali' AND e.veri ->> 'alt_tur' = 'kalan_eslesmiyor'),
         b.id
    FROM belge b
   WHERE EXISTS (SELECT 1 FROM mali_belge_olaylari e WHERE e.belge_id = b.id AND e.tur = 'anomali'
                   AND e.veri ->> 'alt_tur' = 'kalan_eslesmiyor');
END $f$;
REVOKE ALL ON FUNCTION rpc.web_okc_acik_isler(text, timestamptz) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION rpc.web_okc_acik_isler(text, timestamptz) TO tabvela_uye;
