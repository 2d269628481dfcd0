-- A till gets the business's default drawer when it registers, so a new
-- owner's first drawer close has one to close; a till bound to none (a
-- manager took it off the default drawer) counts its cash nowhere, as the
-- drawer editor says.

-- The drawer a device's cash counts towards: its own live drawer; the
-- default when its drawer was deleted (its devices move there); none for a
-- device bound to none.
CREATE OR REPLACE FUNCTION tabvela_cihaz_cekmecesi(p_business text, p_cihaz text) RETURNS text
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
  SELECT k.id
    FROM cihazlar c
    JOIN kasa_cekmeceleri k ON k.business_id = c.business_id AND k.deleted_at IS NULL
     AND (k.id = c.kasa_cekmecesi_id OR (k.varsayilan = 1 AND c.kasa_cekmecesi_id IS NOT NULL))
   WHERE c.id = p_cihaz AND c.business_id = p_business AND c.deleted_at IS NULL
   ORDER BY coalesce(k.id = c.kasa_cekmecesi_id, false) DESC, k.created_at NULLS LAST, k.id
   LIMIT 1 $f$;

-- Tills bound to none have counted towards the default drawer until now:
-- they are bound to it, so their cash goes on counting where it did.
UPDATE cihazlar c SET kasa_cekmecesi_id = tabvela_varsayilan_cekmece(c.business_id), updated_at = now()
 WHERE c.kasa_cekmecesi_id IS NULL AND coalesce(c.tip, 'pos') = 'pos' AND c.deleted_at IS NULL
   AND c.business_id IS NOT NULL;

-- Device heartbeat. The device id grants nothing: the caller must be an active
-- member of the business, and a device row of another business is never
-- touched. A name given by a manager is kept; a deleted device comes back as
-- a new one. A till (POS device) that registers, new or come back, is bound
-- to the business's default drawer; a report never changes the binding of a
-- device already registered. Details without a column here (model, system,
-- clock, state) are accepted and not stored.
CREATE OR REPLACE FUNCTION rpc.cihaz_bildir(p_id text, p_business_id text, p_ad text DEFAULT NULL, p_tip text DEFAULT 'pos',
                                 p_platform text DEFAULT NULL, p_surum text DEFAULT NULL, p_menu_id text DEFAULT NULL,
                                 p_menu_bildir boolean DEFAULT false, p_model text DEFAULT NULL,
                                 p_os_surumu text DEFAULT NULL, p_saat_dilimi text DEFAULT NULL,
                                 p_cihaz_saati text DEFAULT NULL, p_basladi_at text DEFAULT NULL,
                                 p_derleme text DEFAULT NULL, p_durum text DEFAULT NULL)
  RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  c record;
  v_cekmece text;
BEGIN
  IF p_business_id IS NULL OR NOT (p_business_id = ANY (tabvela_isletmelerim())) THEN
    RAISE EXCEPTION 'Bu işletmenin etkin üyesi değilsin.' USING ERRCODE = '42501';
  END IF;
  IF p_id IS NULL OR p_id !~* '^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$' THEN
    RAISE EXCEPTION 'Cihaz kimliği geçersiz.' USING ERRCODE = '22023';
  END IF;
  IF p_tip IS NULL OR p_tip NOT IN ('pos', 'kds', 'yonetim') THEN
    RAISE EXCEPTION 'Cihaz türü geçersiz: %', p_tip USING ERRCODE = '22023';
  END IF;
  IF p_platform IS NOT NULL AND p_platform NOT IN ('ios', 'android', 'web') THEN
    RAISE EXCEPTION 'Platform geçersiz: %', p_platform USING ERRCODE = '22023';
  END IF;
  SELECT x.business_id, x.deleted_at INTO c FROM cihazlar x WHERE x.id = p_id FOR UPDATE;
  IF FOUND AND c.business_id IS DISTINCT FROM p_business_id THEN
    RAISE EXCEPTION 'Bu cihaz başka bir işletmeye kayıtlı.' USING ERRCODE = '42501';
  END IF;
  IF p_tip = 'pos' AND (NOT FOUND OR c.deleted_at IS NOT NULL) THEN
    v_cekmece := tabvela_varsayilan_cekmece(p_business_id);
  END IF;
  IF c.business_id IS NULL THEN
    INSERT INTO cihazlar (id, business_id, ad, tip, platform, uygulama_surumu, son_gorulme, menu_id, aktif,
                          kasa_cekmecesi_id, created_at, updated_at)
      VALUES (p_id, p_business_id, p_ad, p_tip, p_platform, p_surum, now(),
              CASE WHEN p_menu_bildir THEN p_menu_id END, 1, v_cekmece, now(), now());
  ELSIF c.deleted_at IS NOT NULL THEN
    UPDATE cihazlar SET ad = p_ad, tip = p_tip, platform = p_platform, uygulama_surumu = p_surum, son_gorulme = now(),
                        menu_id = CASE WHEN p_menu_bildir THEN p_menu_id END, aktif = 1, yazdirma_profili_id = NULL,
                        yapilandirma_id = NULL, okc_cihaz_id = NULL, okc_kullan = NULL, kasa_cekmecesi_id = v_cekmece,
                        deleted_at = NULL, created_at = now(), updated_at = now()
     WHERE id = p_id;
  ELSE
    UPDATE cihazlar SET ad = coalesce(ad, p_ad), tip = p_tip, platform = p_platform, uygulama_surumu = p_surum,
                        son_gorulme = now(), menu_id = CASE WHEN p_menu_bildir THEN p_menu_id ELSE menu_id END,
                        updated_at = now()
     WHERE id = p_id;
  END IF;
END $f$;

-- Drawer names in Turkish order, as the till's list sorts them (numbers by
-- their value, case and accents after the letters).
CREATE COLLATION IF NOT EXISTS tabvela_tr (provider = icu, locale = 'tr-u-kn-true');

CREATE OR REPLACE FUNCTION rpc.web_kasa_cekmeceleri(p_business_id text)
  RETURNS TABLE (id text, ad text, varsayilan bigint, sayim text, acilis_tutari bigint, nakit_disi_dahil bigint,
                 yazici_id text, yazici_portu text, nakitte_ac bigint, nakit_disinda_ac bigint,
                 acmak_yetki_gerekir bigint, cihaz_sayisi bigint)
  LANGUAGE sql STABLE AS $f$
  SELECT k.id, k.ad, k.varsayilan, k.sayim, k.acilis_tutari, k.nakit_disi_dahil, k.yazici_id, k.yazici_portu,
         k.nakitte_ac, k.nakit_disinda_ac, k.acmak_yetki_gerekir,
         (SELECT count(*) FROM cihazlar c WHERE c.kasa_cekmecesi_id = k.id AND c.business_id = k.business_id
             AND c.deleted_at IS NULL AND c.tip = 'pos')::bigint
    FROM kasa_cekmeceleri k
   WHERE k.business_id = p_business_id AND k.deleted_at IS NULL
   ORDER BY coalesce(k.varsayilan, 0) DESC, k.ad COLLATE tabvela_tr NULLS FIRST, k.id
$f$;
