-- The catalogue's reads with sums or joins, for a page without a local
-- database: each gives, in one request, the rows its local statement gives on
-- a till (same columns, filters, counts and order), so the device no longer
-- fetches several tables and counts or joins them itself. They run as the
-- caller, under row-level security.

-- The products of the most live lines of the business (every line, not the
-- newest ones only), at most p_adet of them (no bound when negative, as the
-- local engine reads a negative limit); a tie goes to the smaller id, in
-- byte order like the local engine's.
CREATE FUNCTION rpc.web_top_product_ids(p_business_id text, p_adet bigint)
  RETURNS TABLE (product_id text, n bigint)
  LANGUAGE sql STABLE AS $f$
  SELECT k.product_id, count(*)::bigint AS n
    FROM order_items k
   WHERE k.business_id = p_business_id AND k.deleted_at IS NULL AND k.product_id IS NOT NULL
     AND k.durum IS DISTINCT FROM 'iptal'
   GROUP BY k.product_id
   ORDER BY n DESC, k.product_id COLLATE "C"
   LIMIT CASE WHEN p_adet < 0 THEN NULL ELSE p_adet END
$f$;

-- The tax rules of the business with the rate each names; a rule whose rate
-- was deleted no longer applies. By order, ties by id.
CREATE FUNCTION rpc.web_vergi_kural_oranlari(p_business_id text)
  RETURNS TABLE (profil_id text, sira bigint, oran bigint, baslangic text, bitis text)
  LANGUAGE sql STABLE AS $f$
  SELECT k.profil_id, k.sira, r.oran, k.baslangic, k.bitis
    FROM vergi_kurallari k
    JOIN vergi_oranlari r ON r.id = k.oran_id AND r.business_id = k.business_id AND r.deleted_at IS NULL
   WHERE k.business_id = p_business_id AND k.deleted_at IS NULL
   ORDER BY k.sira NULLS FIRST, k.id COLLATE "C"
$f$;

REVOKE ALL ON FUNCTION rpc.web_top_product_ids(text, bigint), rpc.web_vergi_kural_oranlari(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION rpc.web_top_product_ids(text, bigint), rpc.web_vergi_kural_oranlari(text) TO tabvela_uye;
