-- Sales periods are opened only here: at most one open period per business,
-- numbered 1, 2, 3 … within the business. The indexes keep both true whoever
-- writes the table.
CREATE UNIQUE INDEX satis_donemleri_tek_acik ON satis_donemleri (business_id)
  WHERE kapandi_at IS NULL AND deleted_at IS NULL;
CREATE UNIQUE INDEX satis_donemleri_sira_no ON satis_donemleri (business_id, sira_no);

-- Opens the business's sales period and returns it; when one is open already
-- (another till opened it a moment ago) that one is returned and nothing is
-- written. Every bill screen of the business may call this at once when the
-- first line of a bill lands: the calls of one business wait for each other.
CREATE FUNCTION rpc.satis_donemi_ac(p_business_id text, p_acildi_at text DEFAULT NULL, p_not text DEFAULT NULL)
  RETURNS satis_donemleri LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  d satis_donemleri;
  v_at timestamptz;
BEGIN
  IF p_business_id IS NULL OR NOT (p_business_id = ANY (tabvela_isletmelerim())) THEN
    PERFORM tabvela_yetkisiz('Bu işletmenin etkin üyesi değilsin.');
  END IF;
  IF nullif(btrim(p_acildi_at), '') IS NOT NULL THEN
    BEGIN
      v_at := p_acildi_at::timestamptz;
    EXCEPTION WHEN invalid_datetime_format OR datetime_field_overflow THEN
      RAISE EXCEPTION 'Açılış zamanı okunamadı: %', p_acildi_at USING ERRCODE = '22023';
    END;
  END IF;
  PERFORM pg_advisory_xact_lock(7261005, hashtext(p_business_id));
  SELECT * INTO d FROM satis_donemleri
   WHERE business_id = p_business_id AND kapandi_at IS NULL AND deleted_at IS NULL
   ORDER BY acildi_at, id LIMIT 1;
  IF FOUND THEN
    RETURN d;
  END IF;
  INSERT INTO satis_donemleri (business_id, acildi_at, acan_user, not_, sira_no, created_at, updated_at)
    VALUES (p_business_id, coalesce(v_at, now()), tabvela_uid(), nullif(btrim(p_not), ''),
            (SELECT coalesce(max(x.sira_no), 0) + 1 FROM satis_donemleri x WHERE x.business_id = p_business_id),
            now(), now())
    RETURNING * INTO d;
  RETURN d;
END $f$;

REVOKE ALL ON FUNCTION rpc.satis_donemi_ac(text, text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION rpc.satis_donemi_ac(text, text, text) TO tabvela_uye;
