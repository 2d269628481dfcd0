-- A line is sent once. Its first send time and batch stay as they were set,
-- whoever writes the row later: a till that still saw the line unsent (a
-- group order the group worker released a moment before, a second device
-- pressing "Kaydet") uploads its own stamp, and taking it would move the line
-- into a batch without a ticket and have a second kitchen ticket planned for
-- it. The row keeps the first stamp and the sync stream brings it back to
-- that till; the rest of the upload is taken as it is.
CREATE FUNCTION tabvela_ilk_gonderimi_koru() RETURNS trigger LANGUAGE plpgsql AS $f$
BEGIN
  IF OLD.gonderildi_at IS NOT NULL THEN
    NEW.gonderildi_at := OLD.gonderildi_at;
    NEW.gonderim_id := OLD.gonderim_id;
  END IF;
  RETURN NEW;
END $f$;
CREATE TRIGGER order_items_ilk_gonderim BEFORE UPDATE ON order_items
  FOR EACH ROW EXECUTE FUNCTION tabvela_ilk_gonderimi_koru();
