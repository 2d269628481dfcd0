-- Kitchen and printing rules the backend holds for every writer, not only
-- for the screens that check them first.

-- A production centre's name is unique within the business, compared trimmed
-- and in Turkish lower case ("Mutfak" and " mutfak " are one name): two
-- centres of one name cannot be told apart on the kitchen display or the
-- ticket. The trigger words the refusal; the index holds under races.
CREATE FUNCTION tabvela_merkez_ad_anahtari(p_ad text) RETURNS text LANGUAGE sql IMMUTABLE AS $f$
  SELECT lower(translate(btrim(p_ad), 'IİÇĞÖŞÜ', 'ıiçğöşü')) $f$;

CREATE FUNCTION tabvela_merkez_ad_denetle() RETURNS trigger LANGUAGE plpgsql AS $f$
BEGIN
  IF NEW.deleted_at IS NULL AND NEW.ad IS NOT NULL AND EXISTS (
       SELECT 1 FROM uretim_merkezleri m
        WHERE m.business_id = NEW.business_id AND m.id <> NEW.id AND m.deleted_at IS NULL
          AND tabvela_merkez_ad_anahtari(m.ad) = tabvela_merkez_ad_anahtari(NEW.ad)) THEN
    RAISE EXCEPTION '"%" adında bir üretim merkezi zaten var.', btrim(NEW.ad) USING ERRCODE = '23505';
  END IF;
  RETURN NEW;
END $f$;
CREATE TRIGGER uretim_merkezleri_ad_tek BEFORE INSERT OR UPDATE OF ad, deleted_at ON uretim_merkezleri
  FOR EACH ROW EXECUTE FUNCTION tabvela_merkez_ad_denetle();
CREATE UNIQUE INDEX uretim_merkezleri_ad_tek ON uretim_merkezleri (business_id, tabvela_merkez_ad_anahtari(ad))
  WHERE deleted_at IS NULL;

-- A print profile in use is not deleted: its centres, areas, devices and POS
-- settings would silently stop printing.
CREATE FUNCTION tabvela_profil_silme_denetle() RETURNS trigger LANGUAGE plpgsql AS $f$
DECLARE
  kullanim bigint;
BEGIN
  IF TG_OP = 'UPDATE' AND NOT (OLD.deleted_at IS NULL AND NEW.deleted_at IS NOT NULL) THEN RETURN NEW; END IF;
  SELECT (SELECT count(*) FROM uretim_merkezleri x
           WHERE x.business_id = OLD.business_id AND x.yazdirma_profili_id = OLD.id AND x.deleted_at IS NULL)
       + (SELECT count(*) FROM areas x
           WHERE x.business_id = OLD.business_id AND x.yazdirma_profili_id = OLD.id AND x.deleted_at IS NULL)
       + (SELECT count(*) FROM cihazlar x
           WHERE x.business_id = OLD.business_id AND x.yazdirma_profili_id = OLD.id AND x.deleted_at IS NULL)
       + (SELECT count(*) FROM pos_yapilandirmalari x
           WHERE x.business_id = OLD.business_id AND x.fis_yazdirma_profili_id = OLD.id AND x.deleted_at IS NULL)
    INTO kullanim;
  IF kullanim > 0 THEN
    RAISE EXCEPTION 'Bu profil bir üretim merkezine, bölgeye, cihaza ya da POS ayarına bağlı. Önce oradan kaldırın.'
      USING ERRCODE = 'P0001';
  END IF;
  IF TG_OP = 'DELETE' THEN RETURN OLD; END IF;
  RETURN NEW;
END $f$;
CREATE TRIGGER yazdirma_profilleri_kullanimda BEFORE UPDATE OF deleted_at OR DELETE ON yazdirma_profilleri
  FOR EACH ROW EXECUTE FUNCTION tabvela_profil_silme_denetle();

-- Opening or closing a delivery platform's store acts for the whole business
-- (the device page offers it on any till), so it needs the same rights as
-- the business's other settings; the acting user is the caller.
CREATE FUNCTION tabvela_magaza_komutu_denetle() RETURNS trigger LANGUAGE plpgsql AS $f$
BEGIN
  IF current_user = 'tabvela_uye' AND NEW.tur IN ('magaza_ac', 'magaza_kapat') THEN
    PERFORM tabvela_anahtar_denetle(NEW.business_id, 'menu_yonet', 'ayar', false);
    IF TG_OP = 'INSERT' THEN NEW.isteyen_user := tabvela_uid(); END IF;
  END IF;
  RETURN NEW;
END $f$;
CREATE TRIGGER platform_komutlari_magaza_yetki BEFORE INSERT OR UPDATE ON platform_komutlari
  FOR EACH ROW EXECUTE FUNCTION tabvela_magaza_komutu_denetle();
