-- An accounting group's name and a VAT rate's code are unique among the live
-- rows of their business, both compared trimmed in Turkish lower case (I
-- lowers to ı, İ to i; for codes the same as comparing in Turkish upper
-- case); a rate without a code takes part in nothing. Only a written key is checked (a new
-- row, a changed name, a restored group), so rows that collided before this
-- rule still load and edit; the refusal is a unique violation (23505), which
-- the screens word for the field.

CREATE INDEX muhasebe_gruplari_ad_anahtari ON muhasebe_gruplari (business_id, tabvela_tr_anahtar(ad)) WHERE deleted_at IS NULL;
CREATE INDEX vergi_oranlari_kod_anahtari ON vergi_oranlari (business_id, tabvela_tr_anahtar(kod)) WHERE deleted_at IS NULL;

-- Two writers of the same business queue on one transaction lock, so two
-- concurrent inserts of one name cannot both pass. SECURITY DEFINER: the
-- check sees every live row of the business, not only those the caller may read.
CREATE FUNCTION tabvela_muhasebe_grubu_adi_denetle() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
BEGIN
  IF NEW.deleted_at IS NOT NULL OR coalesce(btrim(NEW.ad), '') = '' THEN
    RETURN NEW;
  END IF;
  IF TG_OP = 'UPDATE' AND OLD.deleted_at IS NULL
     AND tabvela_tr_anahtar(NEW.ad) IS NOT DISTINCT FROM tabvela_tr_anahtar(OLD.ad)
     AND NEW.business_id = OLD.business_id THEN
    RETURN NEW;
  END IF;
  -- An upload's upsert of a stored row arrives as an insert.
  IF TG_OP = 'INSERT' AND EXISTS (SELECT 1 FROM public.muhasebe_gruplari
                                  WHERE id = NEW.id AND deleted_at IS NULL AND business_id = NEW.business_id
                                    AND tabvela_tr_anahtar(ad) = tabvela_tr_anahtar(NEW.ad)) THEN
    RETURN NEW;
  END IF;
  PERFORM pg_advisory_xact_lock(hashtext('muhasebe_gruplari.ad'), hashtext(NEW.business_id));
  IF EXISTS (SELECT 1 FROM public.muhasebe_gruplari
             WHERE business_id = NEW.business_id AND deleted_at IS NULL AND id <> NEW.id
               AND tabvela_tr_anahtar(ad) = tabvela_tr_anahtar(NEW.ad)) THEN
    RAISE EXCEPTION '"%" adında bir muhasebe grubu zaten var.', btrim(NEW.ad) USING ERRCODE = '23505';
  END IF;
  RETURN NEW;
END $f$;
CREATE TRIGGER muhasebe_gruplari_ad BEFORE INSERT OR UPDATE ON muhasebe_gruplari
  FOR EACH ROW EXECUTE FUNCTION tabvela_muhasebe_grubu_adi_denetle();

-- A code never changes once stored (vergi_oranlari_sabit), so only inserts carry a new one.
CREATE FUNCTION tabvela_vergi_orani_kodu_denetle() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
BEGIN
  IF NEW.deleted_at IS NOT NULL OR coalesce(btrim(NEW.kod), '') = ''
     OR EXISTS (SELECT 1 FROM public.vergi_oranlari WHERE id = NEW.id) THEN
    RETURN NEW;  -- an upsert of a stored rate: its code is fixed already
  END IF;
  PERFORM pg_advisory_xact_lock(hashtext('vergi_oranlari.kod'), hashtext(NEW.business_id));
  IF EXISTS (SELECT 1 FROM public.vergi_oranlari
             WHERE business_id = NEW.business_id AND deleted_at IS NULL AND id <> NEW.id
               AND tabvela_tr_anahtar(kod) = tabvela_tr_anahtar(NEW.kod)) THEN
    RAISE EXCEPTION 'Bu kod kullanılıyor: %', btrim(NEW.kod) USING ERRCODE = '23505';
  END IF;
  RETURN NEW;
END $f$;
CREATE TRIGGER vergi_oranlari_kod BEFORE INSERT ON vergi_oranlari
  FOR EACH ROW EXECUTE FUNCTION tabvela_vergi_orani_kodu_denetle();
