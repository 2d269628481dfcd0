-- A device's upload learns where its write stands in the change log: the
-- trigger keeps the position of the newest entry of the transaction in a
-- transaction-local setting, which the REST layer reads after the write and
-- returns beside the rows. The device compares it with the position its
-- sync stream has reached, to keep whichever copy of the row is newer.
CREATE OR REPLACE FUNCTION tabvela_degisiklik_yaz() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  r record;
  b text;
  eski text;
  s bigint;
BEGIN
  IF TG_OP = 'DELETE' THEN r := OLD; ELSE r := NEW; END IF;
  PERFORM pg_advisory_xact_lock(7261003);
  b := CASE WHEN TG_TABLE_NAME = 'businesses' THEN r.id ELSE to_jsonb(r) ->> 'business_id' END;
  INSERT INTO degisiklikler (tablo, kayit_id, business_id) VALUES (TG_TABLE_NAME, r.id, b) RETURNING seq INTO s;
  -- A business that changes owner keeps its old rows on the old devices until they resync.
  IF TG_OP = 'UPDATE' AND TG_TABLE_NAME <> 'businesses' THEN
    eski := to_jsonb(OLD) ->> 'business_id';
    IF eski IS DISTINCT FROM b THEN
      INSERT INTO degisiklikler (tablo, kayit_id, business_id) VALUES (TG_TABLE_NAME, OLD.id, eski) RETURNING seq INTO s;
      PERFORM pg_notify('tabvela_degisiklik', coalesce(eski, ''));
    END IF;
  END IF;
  PERFORM set_config('tabvela.son_sira', s::text, true);
  PERFORM pg_notify('tabvela_degisiklik', coalesce(b, ''));
  IF TG_TABLE_NAME = 'business_members' THEN
    PERFORM pg_notify('tabvela_degisiklik', 'u:' || coalesce(to_jsonb(r) ->> 'user_id', ''));
    IF TG_OP = 'UPDATE' AND (to_jsonb(OLD) ->> 'user_id') IS DISTINCT FROM (to_jsonb(r) ->> 'user_id') THEN
      PERFORM pg_notify('tabvela_degisiklik', 'u:' || coalesce(to_jsonb(OLD) ->> 'user_id', ''));
    END IF;
  END IF;
  RETURN NULL;
END $f$;
