-- A change notice names the business it concerns (and, for a membership, the
-- account), so the backend wakes only the sync streams of that business
-- instead of every open stream on every write.
CREATE OR REPLACE FUNCTION tabvela_degisiklik_yaz() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  r record;
  b text;
  eski text;
BEGIN
  IF TG_OP = 'DELETE' THEN r := OLD; ELSE r := NEW; END IF;
  PERFORM pg_advisory_xact_lock(7261003);
  b := CASE WHEN TG_TABLE_NAME = 'businesses' THEN r.id ELSE to_jsonb(r) ->> 'business_id' END;
  INSERT INTO degisiklikler (tablo, kayit_id, business_id) VALUES (TG_TABLE_NAME, r.id, b);
  -- A business that changes owner keeps its old rows on the old devices until they resync.
  IF TG_OP = 'UPDATE' AND TG_TABLE_NAME <> 'businesses' THEN
    eski := to_jsonb(OLD) ->> 'business_id';
    IF eski IS DISTINCT FROM b THEN
      INSERT INTO degisiklikler (tablo, kayit_id, business_id) VALUES (TG_TABLE_NAME, OLD.id, eski);
      PERFORM pg_notify('tabvela_degisiklik', coalesce(eski, ''));
    END IF;
  END IF;
  PERFORM pg_notify('tabvela_degisiklik', coalesce(b, ''));
  IF TG_TABLE_NAME = 'business_members' THEN
    PERFORM pg_notify('tabvela_degisiklik', 'u:' || coalesce(to_jsonb(r) ->> 'user_id', ''));
    IF TG_OP = 'UPDATE' AND (to_jsonb(OLD) ->> 'user_id') IS DISTINCT FROM (to_jsonb(r) ->> 'user_id') THEN
      PERFORM pg_notify('tabvela_degisiklik', 'u:' || coalesce(to_jsonb(OLD) ->> 'user_id', ''));
    END IF;
  END IF;
  RETURN NULL;
END $f$;
