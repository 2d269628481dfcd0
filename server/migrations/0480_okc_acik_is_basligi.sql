-- The open fiscal jobs name their bill as the tills do: the table's name for
-- a table bill, the customer's for a bar account, else the order number
-- (none: the till shows the channel's name from `tab_tip`). The rows and the
-- rights are the earlier function's, which is kept out of the remote
-- procedures and called from here.
ALTER FUNCTION rpc.web_okc_acik_isler(text, timestamptz) SET SCHEMA public;
ALTER FUNCTION public.web_okc_acik_isler(text, timestamptz) RENAME TO okc_acik_is_satirlari;
REVOKE ALL ON FUNCTION public.okc_acik_is_satirlari(text, timestamptz) FROM PUBLIC, tabvela_uye;

CREATE FUNCTION rpc.web_okc_acik_isler(p_business_id text, p_bas timestamptz DEFAULT NULL)
  RETURNS TABLE (tur text, tab_id text, tutar bigint, ref text, baslik text, tab_tip text)
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
  SELECT i.tur, i.tab_id, i.tutar, i.ref,
         nullif(btrim(CASE WHEN t.table_id IS NOT NULL THEN m.ad
                           WHEN t.tip = 'bar' THEN t.musteri_ad
                           ELSE t.siparis_no END), ''),
         t.tip
    FROM public.okc_acik_is_satirlari(p_business_id, p_bas) i
    LEFT JOIN tabs t ON t.id = i.tab_id AND t.business_id = p_business_id
    LEFT JOIN tables_ m ON m.id = t.table_id AND m.business_id = p_business_id
$f$;
REVOKE ALL ON FUNCTION rpc.web_okc_acik_isler(text, timestamptz) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION rpc.web_okc_acik_isler(text, timestamptz) TO tabvela_uye;
