-- The caller's own sales in a window (the table overview's "today"): what the
-- caller entered on bills, as one row with `toplam` (kuruş, complimentary
-- lines left out) and `adet` (items: option rows and combo parts are part of
-- their item). Cancelled and deleted lines, voided and deleted bills and
-- refunds do not count.
CREATE FUNCTION rpc.web_benim_satisim(p_business_id text, p_start timestamptz, p_end timestamptz)
  RETURNS TABLE (toplam bigint, adet bigint) LANGUAGE plpgsql STABLE SECURITY DEFINER
  SET search_path = pg_catalog, public, pg_temp AS $f$
BEGIN
  IF NOT yetkili(p_business_id, 'ciro_gor') THEN
    PERFORM tabvela_anahtar_denetle(p_business_id, 'kendi_ciro_gor', NULL, false);
  END IF;
  RETURN QUERY
  SELECT coalesce(round(sum(coalesce(k.birim_fiyat, 0) * coalesce(k.miktar, 1)) FILTER (WHERE coalesce(k.ikram, 0) = 0)),
                  0)::bigint,
         coalesce(round(sum(coalesce(k.miktar, 1)) FILTER (WHERE k.modifier_parent_id IS NULL
                                                             AND k.combo_parent_id IS NULL)), 0)::bigint
    FROM order_items k
    JOIN tabs t ON t.id = k.tab_id AND t.business_id = k.business_id
   WHERE k.business_id = p_business_id AND k.ekleyen_user = tabvela_uid()
     AND k.created_at >= p_start AND k.created_at < p_end
     AND k.deleted_at IS NULL AND k.durum IS DISTINCT FROM 'iptal' AND k.iade_of IS NULL
     AND t.deleted_at IS NULL AND t.durum IS DISTINCT FROM 'iptal' AND t.iade_of IS NULL;
END $f$;

REVOKE ALL ON FUNCTION rpc.web_benim_satisim(text, timestamptz, timestamptz) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION rpc.web_benim_satisim(text, timestamptz, timestamptz) TO tabvela_uye;
