-- Group orders at a table: direct sales join the table's newest unsent group
-- and hold their lines; the backend's group worker sends them to production
-- as one batch (server/src/grup). Joining and leaving run here, each in one
-- transaction, and check the caller themselves.

-- The worker starts from the lines still unsent; they are few (held group
-- lines, lines under a send gate), so this index stays small.
CREATE INDEX order_items_gonderilmemis ON order_items (tab_id)
  WHERE gonderildi_at IS NULL AND deleted_at IS NULL AND durum IS DISTINCT FROM 'iptal';
CREATE INDEX tabs_grup_id ON tabs (grup_id) WHERE grup_id IS NOT NULL;
CREATE INDEX siparis_gruplari_acik ON siparis_gruplari (business_id, table_id, created_at)
  WHERE son_gonderim_at IS NULL AND deleted_at IS NULL;

-- The open direct sale p_tab of a business where the caller is an active
-- member, locked; a bill of another business reads as missing.
CREATE FUNCTION tabvela_grup_satisi(p_tab text) RETURNS tabs LANGUAGE plpgsql AS $f$
DECLARE
  t tabs;
BEGIN
  SELECT * INTO t FROM tabs WHERE id = p_tab FOR UPDATE;
  IF t.id IS NULL OR t.deleted_at IS NOT NULL OR NOT (t.business_id = ANY (tabvela_isletmelerim())) THEN
    RAISE EXCEPTION 'Tabvela bulunamadı.' USING ERRCODE = 'P0001';
  END IF;
  IF t.tip IS DISTINCT FROM 'dogrudan' THEN
    RAISE EXCEPTION 'Grup siparişine yalnız doğrudan satışlar katılır.' USING ERRCODE = 'P0001';
  END IF;
  IF t.durum IS DISTINCT FROM 'acik' THEN
    RAISE EXCEPTION 'Bu satış artık açık değil.' USING ERRCODE = 'P0001';
  END IF;
  RETURN t;
END $f$;
REVOKE ALL ON FUNCTION tabvela_grup_satisi(text) FROM PUBLIC;

-- Joins the sale to the table's newest group that is neither sent nor
-- deleted, or to a new one opened by the caller; writes the group and the
-- table on the bill and returns the group id. Joins of one table take turns,
-- so two sales joining at once end up in one group; a group the worker is
-- sending is waited for and, once sent, no longer taken.
CREATE FUNCTION rpc.grupa_katil(p_business_id text, p_tab_id text, p_table_id text)
  RETURNS text LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  t tabs;
  v_grup text;
BEGIN
  IF nullif(p_tab_id, '') IS NULL OR nullif(p_table_id, '') IS NULL THEN
    RAISE EXCEPTION 'Satış ve masa gerekli.' USING ERRCODE = '22023';
  END IF;
  PERFORM tabvela_liste_isletmesi(p_business_id);
  t := tabvela_grup_satisi(p_tab_id);
  IF t.business_id IS DISTINCT FROM p_business_id THEN
    RAISE EXCEPTION 'Tabvela bulunamadı.' USING ERRCODE = 'P0001';
  END IF;
  PERFORM 1 FROM tables_ m WHERE m.id = p_table_id AND m.business_id = p_business_id AND m.deleted_at IS NULL;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Masa bulunamadı.' USING ERRCODE = 'P0001';
  END IF;
  PERFORM pg_advisory_xact_lock(hashtextextended('siparis_grubu:' || p_business_id || ':' || p_table_id, 0));
  SELECT g.id INTO v_grup FROM siparis_gruplari g
   WHERE g.business_id = p_business_id AND g.table_id = p_table_id
     AND g.son_gonderim_at IS NULL AND g.deleted_at IS NULL
   ORDER BY g.created_at DESC, g.id DESC LIMIT 1
   FOR UPDATE;
  IF v_grup IS NULL THEN
    INSERT INTO siparis_gruplari (business_id, table_id, acan_user, created_at, updated_at)
      VALUES (p_business_id, p_table_id, tabvela_uid(), now(), now())
      RETURNING id INTO v_grup;
  END IF;
  UPDATE tabs SET grup_id = v_grup, table_id = p_table_id WHERE id = t.id;
  RETURN v_grup;
END $f$;

-- Takes the sale out of its group; the table stays on the bill. The group's
-- row is locked first, so a send of the group runs wholly before or after.
CREATE FUNCTION rpc.gruptan_cik(p_tab_id text)
  RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  t tabs;
BEGIN
  IF nullif(p_tab_id, '') IS NULL THEN
    RAISE EXCEPTION 'Satış gerekli.' USING ERRCODE = '22023';
  END IF;
  SELECT * INTO t FROM tabs WHERE id = p_tab_id;
  IF t.id IS NULL OR NOT (t.business_id = ANY (tabvela_isletmelerim())) THEN
    RAISE EXCEPTION 'Tabvela bulunamadı.' USING ERRCODE = 'P0001';
  END IF;
  IF t.grup_id IS NULL THEN
    RETURN;
  END IF;
  PERFORM 1 FROM siparis_gruplari g WHERE g.id = t.grup_id FOR UPDATE;
  t := tabvela_grup_satisi(p_tab_id);
  UPDATE tabs SET grup_id = NULL WHERE id = t.id;
END $f$;

REVOKE ALL ON FUNCTION rpc.grupa_katil(text, text, text), rpc.gruptan_cik(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION rpc.grupa_katil(text, text, text), rpc.gruptan_cik(text) TO tabvela_uye;
