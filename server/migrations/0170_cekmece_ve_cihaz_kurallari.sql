-- Cash drawers and devices: the rules the backend holds for every writer.

-- A drawer's name is unique within the business (trimmed, Turkish lower
-- case): the close and the device editor name drawers by it. Checked on
-- writes only, so rows that clash from before stay readable.
CREATE FUNCTION tabvela_cekmece_ad_denetle() RETURNS trigger LANGUAGE plpgsql AS $f$
BEGIN
  IF NEW.deleted_at IS NULL AND NEW.ad IS NOT NULL AND EXISTS (
       SELECT 1 FROM kasa_cekmeceleri k
        WHERE k.business_id = NEW.business_id AND k.id <> NEW.id AND k.deleted_at IS NULL
          AND tabvela_merkez_ad_anahtari(k.ad) = tabvela_merkez_ad_anahtari(NEW.ad)) THEN
    RAISE EXCEPTION '"%" adında bir kasa çekmecesi zaten var.', btrim(NEW.ad) USING ERRCODE = '23505';
  END IF;
  RETURN NEW;
END $f$;
CREATE TRIGGER kasa_cekmeceleri_ad_tek BEFORE INSERT OR UPDATE OF ad, deleted_at ON kasa_cekmeceleri
  FOR EACH ROW EXECUTE FUNCTION tabvela_cekmece_ad_denetle();

-- The default drawer is where the devices of deleted drawers go: it is
-- never deleted. A rule message, so it reaches the user as written.
CREATE FUNCTION tabvela_cekmece_silme_denetle() RETURNS trigger LANGUAGE plpgsql AS $f$
BEGIN
  IF COALESCE(OLD.varsayilan, 0) = 1 AND (TG_OP = 'DELETE' OR (OLD.deleted_at IS NULL AND NEW.deleted_at IS NOT NULL)) THEN
    RAISE EXCEPTION 'Varsayılan kasa çekmecesi silinemez.' USING ERRCODE = 'P0001';
  END IF;
  IF TG_OP = 'DELETE' THEN RETURN OLD; END IF;
  RETURN NEW;
END $f$;
CREATE TRIGGER kasa_cekmeceleri_varsayilan_kalir BEFORE UPDATE OF deleted_at OR DELETE ON kasa_cekmeceleri
  FOR EACH ROW EXECUTE FUNCTION tabvela_cekmece_silme_denetle();

-- The devices of a deleted drawer move to the business's default drawer,
-- so the cash they take still counts towards a close. The writer already
-- passed the drawer table's rights; the move itself touches only devices
-- of that business bound to that drawer.
CREATE FUNCTION tabvela_cekmece_cihazlarini_tasi() RETURNS trigger LANGUAGE plpgsql
  SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
BEGIN
  IF OLD.deleted_at IS NULL AND NEW.deleted_at IS NOT NULL THEN
    UPDATE cihazlar c
       SET kasa_cekmecesi_id = (SELECT k.id FROM kasa_cekmeceleri k
                                 WHERE k.business_id = NEW.business_id AND k.deleted_at IS NULL
                                   AND COALESCE(k.varsayilan, 0) = 1
                                 ORDER BY k.created_at NULLS LAST, k.id LIMIT 1),
           updated_at = now()
     WHERE c.business_id = NEW.business_id AND c.kasa_cekmecesi_id = NEW.id;
  END IF;
  RETURN NULL;
END $f$;
CREATE TRIGGER kasa_cekmeceleri_cihaz_tasi AFTER UPDATE OF deleted_at ON kasa_cekmeceleri
  FOR EACH ROW EXECUTE FUNCTION tabvela_cekmece_cihazlarini_tasi();

-- What the device editor and list write (name, receipt profile, drawer,
-- fiscal register, on/off, deletion) decides where a till's cash and
-- receipts go, so a member needs the settings keys for it, as for the POS
-- profile. The device's own report runs as the procedure's owner.
CREATE FUNCTION tabvela_cihaz_ayar_denetle() RETURNS trigger LANGUAGE plpgsql AS $f$
BEGIN
  IF current_user = 'tabvela_uye' AND TG_OP = 'UPDATE' AND (
       NEW.ad IS DISTINCT FROM OLD.ad OR NEW.yazdirma_profili_id IS DISTINCT FROM OLD.yazdirma_profili_id
       OR NEW.kasa_cekmecesi_id IS DISTINCT FROM OLD.kasa_cekmecesi_id OR NEW.okc_kullan IS DISTINCT FROM OLD.okc_kullan
       OR NEW.okc_cihaz_id IS DISTINCT FROM OLD.okc_cihaz_id OR NEW.aktif IS DISTINCT FROM OLD.aktif
       OR NEW.deleted_at IS DISTINCT FROM OLD.deleted_at) THEN
    PERFORM tabvela_anahtar_denetle(NEW.business_id, 'menu_yonet', 'ayar', false);
  END IF;
  RETURN NEW;
END $f$;
CREATE TRIGGER cihazlar_ayar_yetki BEFORE UPDATE ON cihazlar
  FOR EACH ROW EXECUTE FUNCTION tabvela_cihaz_ayar_denetle();
