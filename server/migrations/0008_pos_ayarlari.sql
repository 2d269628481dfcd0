-- Business-wide settings that the POS settings pages write beside the
-- profile, and who may bind a device to a profile.
ALTER TABLE businesses
  ADD COLUMN self_siparis_onay_gerekli bigint,
  ADD COLUMN wa_bildirim_acik bigint,
  ADD COLUMN bildirim_tel text,
  ADD COLUMN qr_menu_id text;

-- Binding a device to a profile changes how that till works, so it needs the
-- same keys as the profiles themselves; the device's own report (which runs
-- as the procedure's owner) and the other columns are not affected.
CREATE FUNCTION tabvela_cihaz_yapilandirma_denetle() RETURNS trigger LANGUAGE plpgsql AS $f$
DECLARE
  eski text;
BEGIN
  IF TG_OP = 'UPDATE' THEN eski := OLD.yapilandirma_id; END IF;
  IF current_user = 'tabvela_uye' AND NEW.yapilandirma_id IS DISTINCT FROM eski THEN
    PERFORM tabvela_anahtar_denetle(NEW.business_id, 'menu_yonet', 'ayar', false);
  END IF;
  RETURN NEW;
END $f$;
CREATE TRIGGER cihazlar_yapilandirma_yetki BEFORE INSERT OR UPDATE ON cihazlar
  FOR EACH ROW EXECUTE FUNCTION tabvela_cihaz_yapilandirma_denetle();
