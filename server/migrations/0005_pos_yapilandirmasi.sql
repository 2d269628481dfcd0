-- POS configuration profiles: every business has exactly one default, names
-- are unique within a business and 1–60 characters long, and the procedures
-- choose exactly the profile the devices' local queries choose.
ALTER TABLE pos_yapilandirmalari
  ADD CONSTRAINT pos_yapilandirmalari_ad_uzunluk CHECK (ad IS NULL OR char_length(btrim(ad)) BETWEEN 1 AND 60);
CREATE UNIQUE INDEX pos_yapilandirmalari_ad_tek ON pos_yapilandirmalari (business_id, btrim(ad))
  WHERE deleted_at IS NULL;
CREATE UNIQUE INDEX pos_yapilandirmalari_tek_varsayilan ON pos_yapilandirmalari (business_id)
  WHERE varsayilan = 1 AND deleted_at IS NULL;

-- The default profile of a new business: table service, and a new order after
-- each one, as the editor presents the defaults.
CREATE FUNCTION tabvela_varsayilan_yapilandirma() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = public AS $f$
BEGIN
  INSERT INTO pos_yapilandirmalari (business_id, ad, varsayilan, servis_akisi, siparis_sonrasi, created_at, updated_at)
    VALUES (NEW.id, 'İlk POS ayarı', 1, 'gonder', 'yeni', now(), now());
  RETURN NULL;
END $f$;
CREATE TRIGGER businesses_varsayilan_yapilandirma AFTER INSERT ON businesses
  FOR EACH ROW EXECUTE FUNCTION tabvela_varsayilan_yapilandirma();
INSERT INTO pos_yapilandirmalari (business_id, ad, varsayilan, servis_akisi, siparis_sonrasi, created_at, updated_at)
  SELECT b.id, 'İlk POS ayarı', 1, 'gonder', 'yeni', now(), now() FROM businesses b
   WHERE NOT EXISTS (SELECT 1 FROM pos_yapilandirmalari y WHERE y.business_id = b.id AND y.varsayilan = 1
                       AND y.deleted_at IS NULL);

-- The default profile can be renamed and re-pointed, never deleted.
CREATE FUNCTION tabvela_varsayilan_silinmez() RETURNS trigger LANGUAGE plpgsql AS $f$
BEGIN
  IF OLD.varsayilan = 1 AND NEW.deleted_at IS NOT NULL AND OLD.deleted_at IS NULL THEN
    RAISE EXCEPTION 'İlk POS ayarı silinemez.' USING ERRCODE = 'P0001';
  END IF;
  RETURN NEW;
END $f$;
CREATE TRIGGER pos_yapilandirmalari_varsayilan_silinmez BEFORE UPDATE ON pos_yapilandirmalari
  FOR EACH ROW EXECUTE FUNCTION tabvela_varsayilan_silinmez();

-- The device's profile: of the undeleted profiles of the business that are the
-- default or the one its device row names, the device's own wins.
CREATE FUNCTION rpc.cihaz_yapilandirmasi(p_business_id text, p_cihaz_id text DEFAULT NULL)
  RETURNS SETOF pos_yapilandirmalari LANGUAGE sql STABLE AS $f$
  SELECT b.* FROM public.pos_yapilandirmalari b
   WHERE b.business_id = p_business_id AND b.deleted_at IS NULL
     AND (coalesce(b.varsayilan, 0) = 1
          OR b.id = (SELECT c.yapilandirma_id FROM public.cihazlar c WHERE c.id = nullif(p_cihaz_id, '') LIMIT 1))
   ORDER BY coalesce(b.varsayilan, 0), b.id LIMIT 1 $f$;

-- A bill's profile: its own when undeleted, else the default.
CREATE FUNCTION rpc.yapilandirma_coz(p_business_id text, p_yapilandirma_id text DEFAULT NULL)
  RETURNS SETOF pos_yapilandirmalari LANGUAGE sql STABLE AS $f$
  SELECT y.* FROM public.pos_yapilandirmalari y
   WHERE y.business_id = p_business_id AND y.deleted_at IS NULL
     AND (coalesce(y.varsayilan, 0) = 1 OR y.id = nullif(p_yapilandirma_id, ''))
   ORDER BY coalesce(y.varsayilan, 0), y.id LIMIT 1 $f$;
GRANT EXECUTE ON FUNCTION rpc.cihaz_yapilandirmasi(text, text), rpc.yapilandirma_coz(text, text) TO tabvela_uye;
