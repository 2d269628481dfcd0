-- A procedure that creates records under ids of its own (a copy) cannot take
-- the form's id as its row's id: it records the form's request id with its
-- answer instead, once per business, and a repeat of the id gets that answer
-- without a second run. Only the helpers below read or write the table.
CREATE TABLE istek_cevaplari (
  business_id text NOT NULL REFERENCES businesses (id),
  istek_id text NOT NULL,
  yordam text NOT NULL,
  cevap jsonb,
  created_at timestamptz NOT NULL DEFAULT now(),
  PRIMARY KEY (business_id, istek_id)
);
ALTER TABLE istek_cevaplari ENABLE ROW LEVEL SECURITY;
REVOKE ALL ON istek_cevaplari FROM PUBLIC;

-- The answer `p_yordam` gave to request `p_istek` of the business, or NULL
-- when it has none (no id sent, or the caller is no member: the procedure's
-- own checks then speak). Repeats of one id wait for each other until the
-- first one's transaction ends. An id already used by another procedure is
-- refused.
CREATE FUNCTION tabvela_istek_cevabi(p_business text, p_istek text, p_yordam text) RETURNS jsonb
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  r istek_cevaplari;
BEGIN
  IF p_istek IS NULL OR p_business IS NULL OR NOT (p_business = ANY (tabvela_isletmelerim())) THEN
    RETURN NULL;
  END IF;
  IF length(p_istek) NOT BETWEEN 1 AND 64 THEN
    RAISE EXCEPTION 'İstek kimliği 1-64 karakter olmalı.' USING ERRCODE = '22023';
  END IF;
  PERFORM pg_advisory_xact_lock(hashtext('tabvela.istek'), hashtext(p_business || '/' || p_istek));
  SELECT * INTO r FROM istek_cevaplari WHERE business_id = p_business AND istek_id = p_istek;
  IF NOT FOUND THEN
    RETURN NULL;
  END IF;
  IF r.yordam <> p_yordam THEN
    RAISE EXCEPTION 'Bu istek kimliği başka bir işlemde kullanılmış.' USING ERRCODE = '23505';
  END IF;
  RETURN coalesce(r.cevap, 'null'::jsonb);
END $f$;
REVOKE ALL ON FUNCTION tabvela_istek_cevabi(text, text, text) FROM PUBLIC;

-- Records the answer of request `p_istek` (nothing without an id).
CREATE FUNCTION tabvela_istek_kaydet(p_business text, p_istek text, p_yordam text, p_cevap jsonb) RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
BEGIN
  IF p_istek IS NULL OR p_business IS NULL THEN
    RETURN;
  END IF;
  INSERT INTO istek_cevaplari (business_id, istek_id, yordam, cevap) VALUES (p_business, p_istek, p_yordam, p_cevap);
END $f$;
REVOKE ALL ON FUNCTION tabvela_istek_kaydet(text, text, text, jsonb) FROM PUBLIC;

-- The copies of a product and of an option group take the request id. Their
-- bodies stay as they are, moved out of the callable schema.
ALTER FUNCTION rpc.urun_kopyala(text, text) RENAME TO tabvela_urun_kopyala;
ALTER FUNCTION rpc.tabvela_urun_kopyala(text, text) SET SCHEMA public;
REVOKE ALL ON FUNCTION tabvela_urun_kopyala(text, text) FROM PUBLIC, tabvela_uye;
ALTER FUNCTION rpc.secenek_grubu_kopyala(text, text, text) RENAME TO tabvela_secenek_grubu_kopyala;
ALTER FUNCTION rpc.tabvela_secenek_grubu_kopyala(text, text, text) SET SCHEMA public;
REVOKE ALL ON FUNCTION tabvela_secenek_grubu_kopyala(text, text, text) FROM PUBLIC, tabvela_uye;

CREATE FUNCTION rpc.urun_kopyala(p_product_id text, p_yeni_ad text, p_istek_id text DEFAULT NULL) RETURNS text
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  v_isletme text := (SELECT p.business_id FROM products p WHERE p.id = p_product_id);
  v_cevap jsonb := tabvela_istek_cevabi(v_isletme, p_istek_id, 'urun_kopyala');
BEGIN
  IF v_cevap IS NOT NULL THEN
    RETURN v_cevap #>> '{}';
  END IF;
  v_cevap := to_jsonb(tabvela_urun_kopyala(p_product_id, p_yeni_ad));
  PERFORM tabvela_istek_kaydet(v_isletme, p_istek_id, 'urun_kopyala', v_cevap);
  RETURN v_cevap #>> '{}';
END $f$;
REVOKE ALL ON FUNCTION rpc.urun_kopyala(text, text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION rpc.urun_kopyala(text, text, text) TO tabvela_uye;

CREATE FUNCTION rpc.secenek_grubu_kopyala(p_grup_id text, p_yeni_ad text, p_sku text DEFAULT NULL,
                                          p_istek_id text DEFAULT NULL) RETURNS text
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  v_isletme text := (SELECT g.business_id FROM modifier_gruplari g WHERE g.id = p_grup_id);
  v_cevap jsonb := tabvela_istek_cevabi(v_isletme, p_istek_id, 'secenek_grubu_kopyala');
BEGIN
  IF v_cevap IS NOT NULL THEN
    RETURN v_cevap #>> '{}';
  END IF;
  v_cevap := to_jsonb(tabvela_secenek_grubu_kopyala(p_grup_id, p_yeni_ad, p_sku));
  PERFORM tabvela_istek_kaydet(v_isletme, p_istek_id, 'secenek_grubu_kopyala', v_cevap);
  RETURN v_cevap #>> '{}';
END $f$;
REVOKE ALL ON FUNCTION rpc.secenek_grubu_kopyala(text, text, text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION rpc.secenek_grubu_kopyala(text, text, text, text) TO tabvela_uye;
