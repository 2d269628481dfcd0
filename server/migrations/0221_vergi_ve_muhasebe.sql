-- Tax data and accounting groups: a dated rate change ends after it starts,
-- a VAT rate keeps its code and rate once stored and is never removed (past
-- sales and reports name it), a group that still holds products is not
-- deleted (its products' VAT and production centre would no longer resolve),
-- and profiles, rules and groups point only at rows of their own business.

CREATE FUNCTION tabvela_vergi_kurali_denetle() RETURNS trigger LANGUAGE plpgsql AS $f$
BEGIN
  IF NEW.deleted_at IS NULL AND NEW.baslangic IS NOT NULL AND NEW.bitis IS NOT NULL
     AND left(NEW.bitis, 10) <= left(NEW.baslangic, 10) THEN
    RAISE EXCEPTION 'Bitiş başlangıçtan sonra olmalı.' USING ERRCODE = '22023';
  END IF;
  RETURN NEW;
END $f$;
CREATE TRIGGER vergi_kurallari_tarih BEFORE INSERT OR UPDATE ON vergi_kurallari
  FOR EACH ROW EXECUTE FUNCTION tabvela_vergi_kurali_denetle();
CREATE TRIGGER vergi_kurallari_bag BEFORE INSERT OR UPDATE ON vergi_kurallari
  FOR EACH ROW EXECUTE FUNCTION tabvela_isletme_ici_bag_denetle('profil_id', 'vergi_profilleri', 'oran_id', 'vergi_oranlari');

CREATE FUNCTION tabvela_vergi_orani_denetle() RETURNS trigger LANGUAGE plpgsql AS $f$
BEGIN
  IF TG_OP = 'DELETE' THEN
    RAISE EXCEPTION 'Vergi oranı silinmez.' USING ERRCODE = 'P0001';
  END IF;
  IF NEW.deleted_at IS NOT NULL AND OLD.deleted_at IS NULL THEN
    RAISE EXCEPTION 'Vergi oranı silinmez.' USING ERRCODE = 'P0001';
  END IF;
  IF TG_OP = 'UPDATE' AND (NEW.kod IS DISTINCT FROM OLD.kod OR NEW.oran IS DISTINCT FROM OLD.oran) THEN
    RAISE EXCEPTION 'Kod ve oran kaydedildikten sonra değişmez.' USING ERRCODE = 'P0001';
  END IF;
  RETURN NEW;
END $f$;
CREATE TRIGGER vergi_oranlari_sabit BEFORE UPDATE OR DELETE ON vergi_oranlari
  FOR EACH ROW EXECUTE FUNCTION tabvela_vergi_orani_denetle();

-- Archived products count: they come back with their group.
CREATE FUNCTION tabvela_muhasebe_grubu_silme_denetle() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  n bigint;
BEGIN
  IF NEW.deleted_at IS NOT NULL AND OLD.deleted_at IS NULL THEN
    SELECT count(*) INTO n FROM public.products
      WHERE business_id = OLD.business_id AND muhasebe_grup_id = OLD.id AND deleted_at IS NULL;
    IF n > 0 THEN
      RAISE EXCEPTION 'Bu grup silinemez: grupta % ürün var.', n USING ERRCODE = 'P0001';
    END IF;
  END IF;
  RETURN NEW;
END $f$;
CREATE TRIGGER muhasebe_gruplari_silme BEFORE UPDATE ON muhasebe_gruplari
  FOR EACH ROW EXECUTE FUNCTION tabvela_muhasebe_grubu_silme_denetle();
CREATE TRIGGER muhasebe_gruplari_bag BEFORE INSERT OR UPDATE ON muhasebe_gruplari
  FOR EACH ROW EXECUTE FUNCTION tabvela_isletme_ici_bag_denetle('vergi_profili_id', 'vergi_profilleri');
CREATE TRIGGER muhasebe_grup_merkez_bag BEFORE INSERT OR UPDATE ON muhasebe_grup_merkez
  FOR EACH ROW EXECUTE FUNCTION tabvela_isletme_ici_bag_denetle('grup_id', 'muhasebe_gruplari', 'merkez_id', 'uretim_merkezleri');
