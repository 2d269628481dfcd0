-- A form that writes to the backend directly sends the id it made when the
-- attempt started, as the row's id, with ON CONFLICT (id) DO NOTHING: a retry
-- after a lost answer finds the row already there and books nothing more.
-- Before-insert checks still run on a repeat, though, and an account entry's
-- checks refuse what a repeat necessarily is (the second void of the same
-- entry). Entries are never changed, so a row whose id the business already
-- holds can only be the repeat: it is skipped before those checks. An id held
-- by another business is left to the unique key as before.
CREATE FUNCTION tabvela_tekrar_atla() RETURNS trigger LANGUAGE plpgsql AS $f$
DECLARE
  v_var boolean;
BEGIN
  EXECUTE format('SELECT EXISTS (SELECT 1 FROM %I.%I WHERE id = $1 AND business_id = $2)', TG_TABLE_SCHEMA,
                 TG_TABLE_NAME)
    INTO v_var USING NEW.id, NEW.business_id;
  IF v_var THEN
    RETURN NULL;
  END IF;
  RETURN NEW;
END $f$;
REVOKE ALL ON FUNCTION tabvela_tekrar_atla() FROM PUBLIC;

-- Triggers of one event fire in name order: this one before the entry's
-- checks (cari_tahsilat_denetim) and its rights guard.
CREATE TRIGGER cari_tahsilat_a_tekrar BEFORE INSERT ON cari_tahsilat
  FOR EACH ROW EXECUTE FUNCTION tabvela_tekrar_atla();
