-- Closing the sales period, and the three reads of the period screen.

-- Closes an open period of one of the caller's businesses. Only a member with
-- the drawer-close key closes; a period that is closed already stays as it was
-- (two tills closing at once: the second is told so). Bills stay open.
CREATE FUNCTION rpc.satis_donemi_kapat(p_donem_id text, p_kapandi_at text DEFAULT NULL, p_not text DEFAULT NULL)
  RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  d satis_donemleri;
  v_at timestamptz;
BEGIN
  SELECT * INTO d FROM satis_donemleri
   WHERE id = p_donem_id AND deleted_at IS NULL AND business_id = ANY (tabvela_isletmelerim());
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Satış dönemi bulunamadı.' USING ERRCODE = 'P0002';
  END IF;
  PERFORM tabvela_anahtar_denetle(d.business_id, 'kasa_kapat', NULL, false);
  IF nullif(btrim(p_kapandi_at), '') IS NOT NULL THEN
    BEGIN
      v_at := p_kapandi_at::timestamptz;
    EXCEPTION WHEN invalid_datetime_format OR datetime_field_overflow THEN
      RAISE EXCEPTION 'Kapanış zamanı okunamadı: %', p_kapandi_at USING ERRCODE = '22023';
    END;
  END IF;
  -- The same lock as the opening, so a close and an open of one business
  -- never interleave.
  PERFORM pg_advisory_xact_lock(7261005, hashtext(d.business_id));
  SELECT * INTO d FROM satis_donemleri WHERE id = d.id FOR UPDATE;
  IF d.kapandi_at IS NOT NULL THEN
    RAISE EXCEPTION 'Bu satış dönemi zaten kapatılmış.' USING ERRCODE = 'P0001';
  END IF;
  v_at := coalesce(v_at, now());
  IF v_at < d.acildi_at THEN
    RAISE EXCEPTION 'Kapanış zamanı dönemin açılışından önce olamaz.' USING ERRCODE = '22023';
  END IF;
  UPDATE satis_donemleri
     SET kapandi_at = v_at, kapatan_user = tabvela_uid(), not_ = coalesce(nullif(btrim(p_not), ''), not_),
         updated_at = now()
   WHERE id = d.id;
END $f$;

REVOKE ALL ON FUNCTION rpc.satis_donemi_kapat(text, text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION rpc.satis_donemi_kapat(text, text, text) TO tabvela_uye;

-- Who collected what in a window: one row per collecting member and payment
-- kind, in the order of first collection. A reversal (a row with iptal_of)
-- nets its amount against the kind it reverses and is no payment of its own.
CREATE FUNCTION rpc.web_shift_sales(p_business_id text, p_start timestamptz, p_end timestamptz)
  RETURNS TABLE (alan_user text, ad text, yontem text, toplam bigint, adet bigint)
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
BEGIN
  PERFORM tabvela_anahtar_denetle(p_business_id, 'ciro_gor', NULL, false);
  RETURN QUERY
  SELECT p.alan_user,
         (SELECT u.ad FROM business_members u WHERE u.business_id = p.business_id AND u.user_id = p.alan_user
           ORDER BY u.id LIMIT 1),
         p.yontem, coalesce(sum(p.tutar), 0)::bigint, (count(*) FILTER (WHERE p.iptal_of IS NULL))::bigint
    FROM payments p
   WHERE p.business_id = p_business_id AND p.created_at >= p_start AND p.created_at < p_end
   GROUP BY p.business_id, p.alan_user, p.yontem
   ORDER BY min(p.created_at), p.alan_user NULLS LAST, p.yontem;
END $f$;

REVOKE ALL ON FUNCTION rpc.web_shift_sales(text, timestamptz, timestamptz) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION rpc.web_shift_sales(text, timestamptz, timestamptz) TO tabvela_uye;

-- Tips taken in a window, per waiter and kind; reversals net as above.
CREATE FUNCTION rpc.web_bahsis_rapor(p_business_id text, p_start timestamptz, p_end timestamptz)
  RETURNS TABLE (garson_user text, ad text, yontem text, toplam bigint)
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
BEGIN
  PERFORM tabvela_anahtar_denetle(p_business_id, 'ciro_gor', NULL, false);
  RETURN QUERY
  SELECT b.garson_user,
         (SELECT u.ad FROM business_members u WHERE u.business_id = b.business_id AND u.user_id = b.garson_user
           ORDER BY u.id LIMIT 1),
         b.yontem, coalesce(sum(b.tutar), 0)::bigint
    FROM bahsis b
   WHERE b.business_id = p_business_id AND coalesce(b.odendi_at, b.created_at) >= p_start
     AND coalesce(b.odendi_at, b.created_at) < p_end
   GROUP BY b.business_id, b.garson_user, b.yontem
   ORDER BY min(coalesce(b.odendi_at, b.created_at)), b.garson_user NULLS LAST, b.yontem;
END $f$;

REVOKE ALL ON FUNCTION rpc.web_bahsis_rapor(text, timestamptz, timestamptz) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION rpc.web_bahsis_rapor(text, timestamptz, timestamptz) TO tabvela_uye;

-- Clock-in and clock-out events in a window, oldest first.
CREATE FUNCTION rpc.web_mesai_olaylar(p_business_id text, p_start timestamptz, p_end timestamptz)
  RETURNS TABLE (id text, user_id text, tip text, at timestamptz, eslesen_id text, beyan_bahsis bigint)
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
BEGIN
  PERFORM tabvela_anahtar_denetle(p_business_id, 'ciro_gor', NULL, false);
  RETURN QUERY
  SELECT m.id, m.user_id, m.tip, m.at, m.eslesen_id, m.beyan_bahsis
    FROM personel_mesai m
   WHERE m.business_id = p_business_id AND m.deleted_at IS NULL AND m.at >= p_start AND m.at < p_end
   ORDER BY m.at, m.id;
END $f$;

REVOKE ALL ON FUNCTION rpc.web_mesai_olaylar(text, timestamptz, timestamptz) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION rpc.web_mesai_olaylar(text, timestamptz, timestamptz) TO tabvela_uye;
