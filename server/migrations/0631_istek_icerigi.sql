-- A form keeps its attempt id until a save succeeds. Retried after a failure
-- whose answer was lost, the backend already holds the first try; if the
-- user changed the form in between, answering the repeat with the first
-- result would report values as saved that never were. Such a repeat is
-- refused with SQLSTATE TVIST (409) instead, and the text says what to do.
CREATE FUNCTION tabvela_istek_farki(p_adet bigint) RETURNS void LANGUAGE plpgsql AS $f$
BEGIN
  IF p_adet > 0 THEN
    RAISE EXCEPTION 'Bu kayıt ilk denemede önceki bilgileriyle kaydedildi; sonradan yaptığın değişiklikler yazılmadı. Sayfayı yenileyip kaydı açarak düzelt.'
      USING ERRCODE = 'TVIST';
  END IF;
END $f$;
REVOKE ALL ON FUNCTION tabvela_istek_farki(bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION tabvela_istek_farki(bigint) TO tabvela_uye;

-- A procedure's request keeps the digest of its arguments with its answer.
ALTER TABLE istek_cevaplari ADD COLUMN ozet text;

CREATE FUNCTION tabvela_istek_cevabi(p_business text, p_istek text, p_yordam text, p_ozet text) RETURNS jsonb
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  v_cevap jsonb := tabvela_istek_cevabi(p_business, p_istek, p_yordam);
BEGIN
  IF v_cevap IS NOT NULL AND p_ozet IS DISTINCT FROM
     (SELECT coalesce(i.ozet, p_ozet) FROM istek_cevaplari i WHERE i.business_id = p_business AND i.istek_id = p_istek) THEN
    PERFORM tabvela_istek_farki(1);
  END IF;
  RETURN v_cevap;
END $f$;
REVOKE ALL ON FUNCTION tabvela_istek_cevabi(text, text, text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION tabvela_istek_cevabi(text, text, text, text) TO tabvela_uye;

CREATE FUNCTION tabvela_istek_kaydet(p_business text, p_istek text, p_yordam text, p_cevap jsonb, p_ozet text)
  RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
BEGIN
  IF p_istek IS NULL OR p_business IS NULL THEN
    RETURN;
  END IF;
  INSERT INTO istek_cevaplari (business_id, istek_id, yordam, cevap, ozet)
    VALUES (p_business, p_istek, p_yordam, p_cevap, p_ozet);
END $f$;
REVOKE ALL ON FUNCTION tabvela_istek_kaydet(text, text, text, jsonb, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION tabvela_istek_kaydet(text, text, text, jsonb, text) TO tabvela_uye;

-- The menu's copy, its copy to another business and its import make rows
-- under ids of their own: they take the form's request id as the copies of
-- products do. Their bodies stay as they are, moved out of the callable
-- schema; they run as the caller, so the caller keeps the right to run them.
ALTER FUNCTION rpc.menu_cogalt(text, text) RENAME TO tabvela_menu_cogalt;
ALTER FUNCTION rpc.tabvela_menu_cogalt(text, text) SET SCHEMA public;
ALTER FUNCTION rpc.menu_isletmeye_kopyala(text, text) RENAME TO tabvela_menu_isletmeye_kopyala;
ALTER FUNCTION rpc.tabvela_menu_isletmeye_kopyala(text, text) SET SCHEMA public;
ALTER FUNCTION rpc.menu_ice_aktar(text, jsonb, boolean) RENAME TO tabvela_menu_ice_aktar;
ALTER FUNCTION rpc.tabvela_menu_ice_aktar(text, jsonb, boolean) SET SCHEMA public;

CREATE FUNCTION rpc.menu_cogalt(p_menu text, p_ad text, p_istek_id text DEFAULT NULL) RETURNS text
  LANGUAGE plpgsql SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  v_isletme text := (SELECT m.business_id FROM menuler m WHERE m.id = p_menu);
  v_ozet text := md5(jsonb_build_array(p_menu, p_ad)::text);
  v_cevap jsonb := tabvela_istek_cevabi(v_isletme, p_istek_id, 'menu_cogalt', v_ozet);
BEGIN
  IF v_cevap IS NOT NULL THEN
    RETURN v_cevap #>> '{}';
  END IF;
  v_cevap := to_jsonb(tabvela_menu_cogalt(p_menu, p_ad));
  PERFORM tabvela_istek_kaydet(v_isletme, p_istek_id, 'menu_cogalt', v_cevap, v_ozet);
  RETURN v_cevap #>> '{}';
END $f$;

CREATE FUNCTION rpc.menu_isletmeye_kopyala(p_menu text, p_hedef text, p_istek_id text DEFAULT NULL) RETURNS jsonb
  LANGUAGE plpgsql SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  v_isletme text := (SELECT m.business_id FROM menuler m WHERE m.id = p_menu);
  v_ozet text := md5(jsonb_build_array(p_menu, p_hedef)::text);
  v_cevap jsonb := tabvela_istek_cevabi(v_isletme, p_istek_id, 'menu_isletmeye_kopyala', v_ozet);
BEGIN
  IF v_cevap IS NOT NULL THEN
    RETURN v_cevap;
  END IF;
  v_cevap := tabvela_menu_isletmeye_kopyala(p_menu, p_hedef);
  PERFORM tabvela_istek_kaydet(v_isletme, p_istek_id, 'menu_isletmeye_kopyala', v_cevap, v_ozet);
  RETURN v_cevap;
END $f$;

CREATE FUNCTION rpc.menu_ice_aktar(p_menu text, p_satirlar jsonb, p_degistir boolean DEFAULT false,
                                   p_istek_id text DEFAULT NULL) RETURNS integer
  LANGUAGE plpgsql SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  v_isletme text := (SELECT m.business_id FROM menuler m WHERE m.id = p_menu);
  v_ozet text := md5(jsonb_build_array(p_menu, p_satirlar, p_degistir)::text);
  v_cevap jsonb := tabvela_istek_cevabi(v_isletme, p_istek_id, 'menu_ice_aktar', v_ozet);
BEGIN
  IF v_cevap IS NOT NULL THEN
    RETURN (v_cevap #>> '{}')::integer;
  END IF;
  v_cevap := to_jsonb(tabvela_menu_ice_aktar(p_menu, p_satirlar, p_degistir));
  PERFORM tabvela_istek_kaydet(v_isletme, p_istek_id, 'menu_ice_aktar', v_cevap, v_ozet);
  RETURN (v_cevap #>> '{}')::integer;
END $f$;

REVOKE ALL ON FUNCTION rpc.menu_cogalt(text, text, text), rpc.menu_isletmeye_kopyala(text, text, text),
  rpc.menu_ice_aktar(text, jsonb, boolean, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION rpc.menu_cogalt(text, text, text), rpc.menu_isletmeye_kopyala(text, text, text),
  rpc.menu_ice_aktar(text, jsonb, boolean, text) TO tabvela_uye;

-- A first visit's set-up retried after a lost answer finds the business its
-- first try made for this account under the same request id and answers
-- with it, instead of "already belongs to a business".
CREATE OR REPLACE FUNCTION rpc.create_business(p_ad text DEFAULT NULL, p_sahip_ad text DEFAULT NULL,
                                               p_tip text DEFAULT 'cafe', p_istek_id text DEFAULT NULL)
  RETURNS text LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  v_id text;
  v_ozet text := md5(jsonb_build_array(p_ad, p_sahip_ad, p_tip)::text);
BEGIN
  IF tabvela_uid() IS NULL THEN
    RAISE EXCEPTION 'Oturum gerekli.' USING ERRCODE = '42501';
  END IF;
  IF p_istek_id IS NOT NULL AND length(p_istek_id) NOT BETWEEN 1 AND 64 THEN
    RAISE EXCEPTION 'İstek kimliği 1-64 karakter olmalı.' USING ERRCODE = '22023';
  END IF;
  -- The same lock as the set-up's, so the check and the set-up are one step.
  PERFORM pg_advisory_xact_lock(7261004, hashtext(tabvela_uid()));
  IF p_istek_id IS NOT NULL THEN
    SELECT b.id INTO v_id
      FROM istek_cevaplari i JOIN businesses b ON b.id = i.business_id
     WHERE i.istek_id = p_istek_id AND i.yordam = 'create_business' AND b.owner_id::text = tabvela_uid();
    IF v_id IS NOT NULL THEN
      PERFORM tabvela_istek_cevabi(v_id, p_istek_id, 'create_business', v_ozet);
      RETURN v_id;
    END IF;
  END IF;
  IF EXISTS (SELECT 1 FROM business_members m WHERE m.user_id = tabvela_uid()) THEN
    RAISE EXCEPTION 'Bu hesap zaten bir işletmeye bağlı.' USING ERRCODE = 'P0001';
  END IF;
  v_id := tabvela_isletme_kur(tabvela_uid()::uuid, p_ad, p_sahip_ad);
  PERFORM tabvela_istek_kaydet(v_id, p_istek_id, 'create_business', to_jsonb(v_id), v_ozet);
  RETURN v_id;
END $f$;
REVOKE ALL ON FUNCTION rpc.create_business(text, text, text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION rpc.create_business(text, text, text, text) TO tabvela_uye;
DROP FUNCTION rpc.create_business(text, text, text);
