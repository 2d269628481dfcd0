-- Stock on hand of the business's stock-tracked products, one row each:
-- the latest count (its counted quantity; 0 without a count), plus the
-- movements recorded after it, less the units sold on live bill lines since
-- then (not for products whose sales do not deduct stock). Members of the
-- business only.
CREATE FUNCTION rpc.web_stok_durum(p_business_id text)
  RETURNS TABLE (product_id text, stok double precision) LANGUAGE plpgsql STABLE SECURITY DEFINER
  SET search_path = pg_catalog, public, pg_temp AS $f$
BEGIN
  IF p_business_id IS NULL OR NOT (p_business_id = ANY (tabvela_isletmelerim())) THEN
    PERFORM tabvela_yetkisiz('Bu işletmenin etkin üyesi değilsin.');
  END IF;
  RETURN QUERY
  WITH urun AS (
    SELECT p.id, coalesce(p.stok_satis_dusmez, 0) = 1 AS dusmez
      FROM products p
     WHERE p.business_id = p_business_id AND coalesce(p.stok_takip, 0) = 1 AND p.deleted_at IS NULL
  ), sayim AS (
    SELECT DISTINCT ON (h.product_id) h.product_id, coalesce(h.sayilan, 0) AS miktar,
           coalesce(h.hareket_at, h.created_at) AS at
      FROM stok_hareket h
     WHERE h.business_id = p_business_id AND h.tip = 'sayim' AND h.deleted_at IS NULL
     ORDER BY h.product_id, coalesce(h.hareket_at, h.created_at) DESC, h.id DESC
  )
  SELECT u.id,
         coalesce(s.miktar, 0)
         + coalesce((SELECT sum(coalesce(h.delta, 0)) FROM stok_hareket h
                      WHERE h.business_id = p_business_id AND h.product_id = u.id AND h.deleted_at IS NULL
                        AND h.tip IS DISTINCT FROM 'sayim'
                        AND (s.at IS NULL OR coalesce(h.hareket_at, h.created_at) > s.at)), 0)
         - CASE WHEN u.dusmez THEN 0 ELSE
             coalesce((SELECT sum(coalesce(k.miktar, 1)) FROM order_items k
                        JOIN tabs t ON t.id = k.tab_id AND t.business_id = k.business_id
                       WHERE k.business_id = p_business_id AND k.product_id = u.id
                         AND k.deleted_at IS NULL AND k.durum IS DISTINCT FROM 'iptal'
                         AND t.deleted_at IS NULL AND t.durum IS DISTINCT FROM 'iptal'
                         AND (s.at IS NULL OR k.created_at > s.at)), 0)
           END
    FROM urun u LEFT JOIN sayim s ON s.product_id = u.id
   ORDER BY u.id;
END $f$;

REVOKE ALL ON FUNCTION rpc.web_stok_durum(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION rpc.web_stok_durum(text) TO tabvela_uye;
