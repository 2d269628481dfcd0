-- Every business has its default cash drawer from the start, and a till
-- without a drawer of its own counts its cash there: a new owner's first
-- drawer close has a drawer to close.

-- The default drawer of a business, made when it has none: named "Kasa"
-- with the new-drawer defaults. A live drawer of that name that is not the
-- default already becomes the default instead (the name is unique).
CREATE FUNCTION tabvela_varsayilan_cekmece(p_business text) RETURNS text LANGUAGE plpgsql
  SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  v_id text;
BEGIN
  SELECT k.id INTO v_id FROM kasa_cekmeceleri k
   WHERE k.business_id = p_business AND k.varsayilan = 1 AND k.deleted_at IS NULL
   ORDER BY k.created_at NULLS LAST, k.id LIMIT 1;
  IF FOUND THEN
    RETURN v_id;
  END IF;
  UPDATE kasa_cekmeceleri k SET varsayilan = 1, updated_at = now()
   WHERE k.id = (SELECT a.id FROM kasa_cekmeceleri a
                  WHERE a.business_id = p_business AND a.deleted_at IS NULL
                    AND tabvela_merkez_ad_anahtari(a.ad) = tabvela_merkez_ad_anahtari('Kasa')
                  ORDER BY a.created_at NULLS LAST, a.id LIMIT 1)
  RETURNING k.id INTO v_id;
  IF FOUND THEN
    RETURN v_id;
  END IF;
  INSERT INTO kasa_cekmeceleri (business_id, ad, varsayilan, sayim, acilis_tutari, nakit_disi_dahil, yazici_portu,
                                nakitte_ac, nakit_disinda_ac, acmak_yetki_gerekir, created_at, updated_at)
    VALUES (p_business, 'Kasa', 1, 'zorunlu', 0, 0, 'birincil', 1, 0, 0, now(), now())
    RETURNING id INTO v_id;
  RETURN v_id;
END $f$;
REVOKE ALL ON FUNCTION tabvela_varsayilan_cekmece(text) FROM PUBLIC;

SELECT tabvela_varsayilan_cekmece(b.id) FROM businesses b;

-- A new business gets its default drawer with its starter set.
CREATE OR REPLACE FUNCTION tabvela_isletme_kur(p_kullanici uuid, p_ad text DEFAULT NULL, p_sahip_ad text DEFAULT NULL)
  RETURNS text LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  v_id text;
  v_meta jsonb;
  v_ad text;
BEGIN
  -- Two first visits of the same user at once make one business.
  PERFORM pg_advisory_xact_lock(7261004, hashtext(p_kullanici::text));
  SELECT b.id INTO v_id FROM businesses b
   WHERE b.owner_id = p_kullanici AND b.anonim_at IS NULL ORDER BY b.created_at, b.id LIMIT 1;
  IF FOUND THEN
    RETURN v_id;
  END IF;
  SELECT u.metadata INTO v_meta FROM auth_users u WHERE u.id = p_kullanici;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Kullanıcı bulunamadı.' USING ERRCODE = '42501';
  END IF;
  v_ad := nullif(btrim(coalesce(p_ad, v_meta ->> 'isletme_adi')), '');
  IF v_ad IS NULL THEN
    RAISE EXCEPTION 'İşletme adı gerekli.' USING ERRCODE = '22023';
  END IF;
  INSERT INTO businesses (ad, telefon, owner_id, created_at)
    VALUES (v_ad, nullif(btrim(v_meta ->> 'telefon'), ''), p_kullanici, now()) RETURNING id INTO v_id;
  INSERT INTO business_members (business_id, user_id, rol, ad, aktif)
    VALUES (v_id, p_kullanici::text, 'sahip', nullif(btrim(coalesce(p_sahip_ad, v_meta ->> 'isim')), ''), 1);
  PERFORM tabvela_demo_katalog(v_id);
  PERFORM tabvela_varsayilan_cekmece(v_id);
  RETURN v_id;
END $f$;
REVOKE ALL ON FUNCTION tabvela_isletme_kur(uuid, text, text) FROM PUBLIC;

-- The drawer a device's cash counts towards: its own live drawer; the
-- default when its drawer was deleted; the default too for a till (POS
-- device) bound to none. Other devices without a drawer count nowhere.
CREATE OR REPLACE FUNCTION tabvela_cihaz_cekmecesi(p_business text, p_cihaz text) RETURNS text
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
  SELECT k.id
    FROM cihazlar c
    JOIN kasa_cekmeceleri k ON k.business_id = c.business_id AND k.deleted_at IS NULL
     AND (k.id = c.kasa_cekmecesi_id
          OR (k.varsayilan = 1 AND (c.kasa_cekmecesi_id IS NOT NULL OR coalesce(c.tip, 'pos') = 'pos')))
   WHERE c.id = p_cihaz AND c.business_id = p_business AND c.deleted_at IS NULL
   ORDER BY coalesce(k.id = c.kasa_cekmecesi_id, false) DESC, k.created_at NULLS LAST, k.id
   LIMIT 1 $f$;

-- The device's drawer as the till reads it, by the same rule: the rule runs
-- as its owner, the drawer row is read as the member (so only a drawer of
-- the member's own business comes back).
GRANT EXECUTE ON FUNCTION tabvela_cihaz_cekmecesi(text, text) TO tabvela_uye;
CREATE OR REPLACE FUNCTION rpc.web_cihaz_kasa_cekmecesi(p_business_id text, p_cihaz_id text)
  RETURNS TABLE (id text, ad text, varsayilan bigint, sayim text, acilis_tutari bigint, nakit_disi_dahil bigint,
                 yazici_id text, yazici_portu text, nakitte_ac bigint, nakit_disinda_ac bigint,
                 acmak_yetki_gerekir bigint)
  LANGUAGE sql STABLE AS $f$
  SELECT k.id, k.ad, k.varsayilan, k.sayim, k.acilis_tutari, k.nakit_disi_dahil, k.yazici_id, k.yazici_portu,
         k.nakitte_ac, k.nakit_disinda_ac, k.acmak_yetki_gerekir
    FROM kasa_cekmeceleri k
   WHERE k.business_id = p_business_id AND k.id = tabvela_cihaz_cekmecesi(p_business_id, p_cihaz_id)
$f$;
