-- Opening a closed bill again over REST needs the same key as the reopen
-- procedure: the till reopens by a plain update when a fiscal receipt is
-- cancelled (its screen asks for the key), and without this any member could
-- reopen a paid bill and change its lines.
CREATE FUNCTION tabvela_geri_acma_denetle() RETURNS trigger LANGUAGE plpgsql
  SET search_path = pg_catalog, public, pg_temp AS $f$
BEGIN
  IF current_user = 'tabvela_uye' AND OLD.durum = 'kapali' AND NEW.durum IS DISTINCT FROM 'kapali' THEN
    PERFORM tabvela_anahtar_denetle(OLD.business_id, 'tabvela_geri_ac', NULL, false);
  END IF;
  RETURN NEW;
END $f$;

CREATE TRIGGER tabs_geri_acma_yetkisi BEFORE UPDATE OF durum ON tabs
  FOR EACH ROW EXECUTE FUNCTION tabvela_geri_acma_denetle();
