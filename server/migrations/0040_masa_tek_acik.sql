-- One open bill per table holds for table bills only (channel 'masa', or none,
-- which reads as 'masa'). A direct sale that joined a table's group order
-- carries that table too, and keeps it after leaving the group: it is a sale
-- at the table, not the table's bill, and must never collide with it.
DROP INDEX tabs_tek_acik_masa;
CREATE UNIQUE INDEX tabs_tek_acik_masa ON tabs (business_id, table_id)
  WHERE durum = 'acik' AND table_id IS NOT NULL AND (tip = 'masa' OR tip IS NULL) AND grup_id IS NULL
    AND deleted_at IS NULL;
