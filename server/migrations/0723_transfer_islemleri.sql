-- Transfer operations: a definition's values for every writer, and a debt
-- payment taken above what the customer owes booked as a deposit for the
-- excess, so the account never shows a "collection" of money that paid no
-- debt (the drawer sees the same cash either way).

CREATE FUNCTION tabvela_transfer_islemi_denetle() RETURNS trigger LANGUAGE plpgsql AS $f$
BEGIN
  IF TG_OP = 'UPDATE' AND NEW.business_id IS DISTINCT FROM OLD.business_id THEN
    RAISE EXCEPTION 'Transfer işlemi başka işletmeye taşınamaz.' USING ERRCODE = '22023';
  END IF;
  IF NEW.deleted_at IS NOT NULL THEN
    RETURN NEW;
  END IF;
  IF coalesce(btrim(NEW.ad), '') = '' THEN
    RAISE EXCEPTION 'Ad gerekli' USING ERRCODE = '22023';
  END IF;
  IF NEW.tutar IS NOT NULL AND NEW.tutar <= 0 THEN
    RAISE EXCEPTION 'Tutar 0''dan büyük olmalı' USING ERRCODE = '22023';
  END IF;
  IF NEW.kaynak_yontem IS NOT NULL AND NEW.kaynak_yontem <> 'acik_hesap' THEN
    RAISE EXCEPTION 'Kaynak yalnız cari hesap olabilir.' USING ERRCODE = '22023';
  END IF;
  IF NEW.hedef_yontem IS NOT NULL AND NEW.hedef_yontem NOT IN ('nakit', 'kart') THEN
    RAISE EXCEPTION 'Hedef nakit ya da kart olabilir.' USING ERRCODE = '22023';
  END IF;
  IF coalesce(NEW.fis_bas, 1) NOT IN (0, 1) OR coalesce(NEW.aktif, 1) NOT IN (0, 1) THEN
    RAISE EXCEPTION 'Seçenekler 0 ya da 1 olmalı.' USING ERRCODE = '22023';
  END IF;
  RETURN NEW;
END $f$;
CREATE TRIGGER transfer_islemleri_denetim BEFORE INSERT OR UPDATE ON transfer_islemleri
  FOR EACH ROW EXECUTE FUNCTION tabvela_transfer_islemi_denetle();

-- A transfer operation's debt payment ('tahsilat' under a transfer
-- definition, not a void) of more than the customer owes: the entry keeps what was owed and a second entry, id
-- "<id>-fazla", books the rest as a deposit; with nothing owed the whole
-- entry is a deposit. The customer row is locked so two tills paying one
-- debt at once are judged one after the other. A retried insert of the same
-- id is skipped before this (cari_tahsilat_a_tekrar), so the excess is
-- booked once. Fires after the entry's checks (triggers run in name order).
-- What a customer owes now (positive), the customer row locked; read past
-- the caller's row visibility, since the whole account decides.
CREATE FUNCTION tabvela_musteri_borcu_kilitle(p_business text, p_musteri text) RETURNS bigint
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
BEGIN
  PERFORM 1 FROM public.musteriler m WHERE m.id = p_musteri AND m.business_id = p_business FOR UPDATE;
  RETURN (SELECT coalesce(sum(h.tutar), 0) FROM public.tabvela_musteri_hareketleri(p_business, p_musteri) h);
END $f$;
REVOKE ALL ON FUNCTION tabvela_musteri_borcu_kilitle(text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION tabvela_musteri_borcu_kilitle(text, text) TO tabvela_uye;

CREATE FUNCTION tabvela_cari_fazla_kapora() RETURNS trigger LANGUAGE plpgsql AS $f$
DECLARE
  v_borc bigint;
BEGIN
  -- A plain collection keeps what it says: its form already stops at the
  -- balance, and a retry of it must find the row as it was sent.
  IF current_user <> 'tabvela_uye' OR NEW.amac IS DISTINCT FROM 'tahsilat' OR NEW.iptal_of IS NOT NULL
     OR NEW.tanim_id IS NULL OR NEW.tutar IS NULL OR NEW.tutar <= 0 THEN
    RETURN NEW;
  END IF;
  v_borc := tabvela_musteri_borcu_kilitle(NEW.business_id, NEW.musteri_id);
  IF v_borc >= NEW.tutar THEN
    RETURN NEW;
  END IF;
  IF v_borc <= 0 THEN
    NEW.amac := 'kapora';
    RETURN NEW;
  END IF;
  INSERT INTO cari_tahsilat (id, business_id, musteri_id, tab_id, tutar, yontem, yontem_id, amac, tanim_id, tanim_ad,
                             aciklama, created_at)
  VALUES (NEW.id || '-fazla', NEW.business_id, NEW.musteri_id, NEW.tab_id, NEW.tutar - v_borc, NEW.yontem, NEW.yontem_id,
          'kapora', NEW.tanim_id, NEW.tanim_ad, NEW.aciklama, now())
  ON CONFLICT (id) DO NOTHING;
  NEW.tutar := v_borc;
  RETURN NEW;
END $f$;
REVOKE ALL ON FUNCTION tabvela_cari_fazla_kapora() FROM PUBLIC;
CREATE TRIGGER cari_tahsilat_fazla_kapora BEFORE INSERT ON cari_tahsilat
  FOR EACH ROW EXECUTE FUNCTION tabvela_cari_fazla_kapora();
