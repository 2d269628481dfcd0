-- One print job per send batch of a bill at a centre. A job is named by its
-- bill, its centre and the batch it opened with; a second live job of the
-- same three would print the same lines twice. The group worker's job and a
-- till's own "Kaydet" of the same held lines raced into two.

-- Jobs stored twice before this keep the first; the later ones are marked
-- deleted, which the devices learn through the stream like any delete.
WITH kopya AS (
  SELECT id, row_number() OVER (PARTITION BY business_id, tab_id, coalesce(merkez_id, ''), ilk_gonderim_id
                                ORDER BY created_at NULLS LAST, id) AS n
    FROM baski_isleri
   WHERE deleted_at IS NULL AND tab_id IS NOT NULL AND ilk_gonderim_id IS NOT NULL)
UPDATE baski_isleri j SET deleted_at = now(), updated_at = now()
  FROM kopya k WHERE k.id = j.id AND k.n > 1;

CREATE UNIQUE INDEX baski_isleri_parti_tek ON baski_isleri (business_id, tab_id, (coalesce(merkez_id, '')), ilk_gonderim_id)
  WHERE deleted_at IS NULL;

-- A till plans its tickets from what it saw: lines it sent itself in a batch
-- the backend did not keep (the group worker had sent them first), or a
-- batch whose job had not reached it yet. Such a job is taken, so the upload
-- is done and no refusal reaches the inbox, but stored as deleted: no device
-- prints it, and the till's copy is replaced by the stored one.
CREATE FUNCTION tabvela_baski_isi_tekrari() RETURNS trigger LANGUAGE plpgsql AS $f$
BEGIN
  IF current_user <> 'tabvela_uye' OR NEW.deleted_at IS NOT NULL OR NEW.tab_id IS NULL OR NEW.ilk_gonderim_id IS NULL
     OR EXISTS (SELECT 1 FROM baski_isleri x WHERE x.id = NEW.id) THEN
    RETURN NEW;
  END IF;
  IF EXISTS (SELECT 1 FROM baski_isleri j
              WHERE j.business_id = NEW.business_id AND j.tab_id = NEW.tab_id AND j.deleted_at IS NULL
                AND j.merkez_id IS NOT DISTINCT FROM NEW.merkez_id
                AND (j.ilk_gonderim_id = NEW.ilk_gonderim_id
                     OR EXISTS (SELECT 1 FROM baski_isi_partileri p
                                 WHERE p.business_id = j.business_id AND p.is_id = j.id
                                   AND p.gonderim_id = NEW.ilk_gonderim_id)))
     OR NOT EXISTS (SELECT 1 FROM order_items i
                     WHERE i.business_id = NEW.business_id AND i.tab_id = NEW.tab_id
                       AND i.gonderim_id = NEW.ilk_gonderim_id) THEN
    NEW.deleted_at := now();
    NEW.updated_at := now();
  END IF;
  RETURN NEW;
END $f$;
CREATE TRIGGER baski_isleri_tekrar BEFORE INSERT ON baski_isleri
  FOR EACH ROW EXECUTE FUNCTION tabvela_baski_isi_tekrari();
CREATE INDEX baski_isi_partileri_is_id ON baski_isi_partileri (is_id);
