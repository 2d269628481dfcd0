-- The lines of a platform order have ids derived from the order, so every
-- till that imports the order builds the same rows and uploads them as
-- upserts. The first copy to arrive is the line; a later copy is another
-- writer creating a row that already exists (its own creation time gives it
-- away: an edit never sends one, a retried upload sends the first one
-- again). Taking that copy would put the line back to its first state after
-- the kitchen moved it on and restamp its creation, so the stored row stays
-- as it is and the upload still succeeds.
CREATE FUNCTION tabvela_kalem_kopyasini_birak() RETURNS trigger LANGUAGE plpgsql AS $f$
BEGIN
  IF current_user = 'tabvela_uye' AND OLD.created_at IS NOT NULL
     AND NEW.created_at IS DISTINCT FROM OLD.created_at THEN
    RETURN OLD;
  END IF;
  RETURN NEW;
END $f$;
-- Named to run before the other update rules of the table (alphabetical).
CREATE TRIGGER order_items_ayni_kimlik BEFORE UPDATE ON order_items
  FOR EACH ROW EXECUTE FUNCTION tabvela_kalem_kopyasini_birak();
