-- An audit row written by a member names that member as its actor, whatever
-- the row says; and every function that runs with its owner's rights looks
-- names up only in the catalogue and our schema, never in a schema a caller
-- could put first.
CREATE FUNCTION tabvela_denetim_yazari() RETURNS trigger LANGUAGE plpgsql AS $f$
BEGIN
  IF current_user = 'tabvela_uye' THEN
    NEW.actor_user := tabvela_uid();
  END IF;
  RETURN NEW;
END $f$;
CREATE TRIGGER islem_log_yazari BEFORE INSERT ON islem_log FOR EACH ROW EXECUTE FUNCTION tabvela_denetim_yazari();

DO $$
DECLARE
  f record;
BEGIN
  FOR f IN SELECT p.oid::regprocedure AS imza FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
            WHERE p.prosecdef AND n.nspname IN ('public', 'rpc') LOOP
    EXECUTE format('ALTER FUNCTION %s SET search_path = pg_catalog, public, pg_temp', f.imza);
  END LOOP;
END $$;
