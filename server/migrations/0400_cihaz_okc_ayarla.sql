-- The register choice of the device in hand. Any member of the device's
-- business may have it send to a register and pick one of the business's
-- registers; only a member with okc_kullanim_kapat may take the register
-- away from it (its payments would then go without receipts). Runs as the
-- owner, so the settings key the device editor needs is not asked here.
CREATE FUNCTION rpc.cihaz_okc_ayarla(p_cihaz_id text, p_kullan boolean, p_okc_cihaz_id text DEFAULT NULL)
  RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  v_isletme text;
BEGIN
  SELECT c.business_id INTO v_isletme FROM cihazlar c WHERE c.id = p_cihaz_id AND c.deleted_at IS NULL FOR UPDATE;
  IF v_isletme IS NULL OR NOT (v_isletme = ANY (tabvela_isletmelerim())) THEN
    RAISE EXCEPTION 'Cihaz bulunamadı.' USING ERRCODE = 'P0001';
  END IF;
  IF p_kullan IS NULL THEN
    RAISE EXCEPTION 'p_kullan true ya da false olmalı.' USING ERRCODE = '22023';
  END IF;
  IF NOT p_kullan AND NOT yetkili(v_isletme, 'okc_kullanim_kapat') THEN
    PERFORM tabvela_yetkisiz('ÖKC cihazını kullanıma kapatma yetkiniz bulunmamaktadır.');
  END IF;
  IF p_okc_cihaz_id IS NOT NULL AND NOT EXISTS (
       SELECT 1 FROM okc_cihazlari o WHERE o.id = p_okc_cihaz_id AND o.business_id = v_isletme AND o.deleted_at IS NULL) THEN
    RAISE EXCEPTION 'ÖKC cihazı bulunamadı.' USING ERRCODE = 'P0001';
  END IF;
  UPDATE cihazlar SET okc_kullan = CASE WHEN p_kullan THEN 1 ELSE 0 END,
                      okc_cihaz_id = coalesce(p_okc_cihaz_id, okc_cihaz_id), updated_at = now()
   WHERE id = p_cihaz_id;
END $f$;
REVOKE ALL ON FUNCTION rpc.cihaz_okc_ayarla(text, boolean, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION rpc.cihaz_okc_ayarla(text, boolean, text) TO tabvela_uye;
