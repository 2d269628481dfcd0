-- A first sync reads each table of a business in id order, a batch at a
-- time: with only a business_id index every batch read and sorted all of the
-- business's rows again. One (business_id, id) index per table makes a batch
-- a range read. A migration that makes tables calls the function again.
CREATE FUNCTION tabvela_isletme_dizinleri() RETURNS void LANGUAGE plpgsql AS $f$
DECLARE t text;
BEGIN
  FOR t IN
    SELECT c.table_name FROM information_schema.columns c
      JOIN information_schema.columns i ON i.table_schema = c.table_schema AND i.table_name = c.table_name AND i.column_name = 'id'
      JOIN information_schema.tables tb ON tb.table_schema = c.table_schema AND tb.table_name = c.table_name
                                       AND tb.table_type = 'BASE TABLE'
     WHERE c.table_schema = 'public' AND c.column_name = 'business_id'
     ORDER BY c.table_name
  LOOP
    EXECUTE format('CREATE INDEX IF NOT EXISTS %I ON %I (business_id, id)', t || '_isletme_sirasi', t);
  END LOOP;
END $f$;
SELECT tabvela_isletme_dizinleri();
