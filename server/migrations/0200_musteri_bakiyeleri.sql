-- Each customer's balance as the payment screen's account and balance closes
-- show it: positive = the customer owes, negative = prepaid. Bills closed on
-- account and purchases from the balance raise it (a void, which carries no
-- customer of its own, counts for the customer of the payment it voids);
-- collections and top-ups lower it and balance refunds, stored negative,
-- raise it again. For members who may take payments or see the turnover.
CREATE FUNCTION rpc.web_customer_balances(p_business_id text)
  RETURNS TABLE (musteri_id text, bakiye bigint)
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
#variable_conflict use_column
BEGIN
  PERFORM tabvela_liste_isletmesi(p_business_id);
  IF NOT (yetkili(p_business_id, 'odeme_al') OR yetkili(p_business_id, 'ciro_gor')) THEN
    PERFORM tabvela_yetkisiz('Bu işlem için yetkin yok.');
  END IF;
  RETURN QUERY
  WITH hareket AS (
    SELECT coalesce(p.musteri_id, o.musteri_id) AS musteri_id, p.tutar
      FROM payments p
      LEFT JOIN payments o ON o.id = p.iptal_of AND o.business_id = p.business_id
     WHERE p.business_id = p_business_id AND p.yontem IN ('acik_hesap', 'bakiye')
    UNION ALL
    SELECT t.musteri_id, -t.tutar FROM cari_tahsilat t WHERE t.business_id = p_business_id
  )
  SELECT h.musteri_id, coalesce(sum(h.tutar), 0)::bigint
    FROM hareket h JOIN musteriler m ON m.id = h.musteri_id AND m.business_id = p_business_id
   GROUP BY h.musteri_id
   ORDER BY h.musteri_id;
END $f$;
REVOKE ALL ON FUNCTION rpc.web_customer_balances(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION rpc.web_customer_balances(text) TO tabvela_uye;
