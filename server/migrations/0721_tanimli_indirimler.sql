-- Defined discounts: the record's rules for every writer, a code that finds
-- exactly one live discount of its business, and the scope by accounting
-- groups rewritten in one transaction.

-- A code is compared trimmed and without case, every kind of i alike: a
-- scanner types "ind-yaz" for a code printed "IND-YAZ", which Turkish case
-- rules alone would keep apart (I lowers to ı). The till matches the same way.
CREATE FUNCTION tabvela_kod_anahtari(p text) RETURNS text
  LANGUAGE sql IMMUTABLE AS $f$ SELECT lower(translate(btrim(coalesce(p, '')), 'Iİı', 'iii')) $f$;

-- Live discounts written before this rule that share a code: the first by
-- list order keeps it, the others lose the code (a scan could not tell them
-- apart anyway) and stay otherwise unchanged.
UPDATE tanimli_indirimler d SET kod = NULL
 WHERE d.deleted_at IS NULL AND nullif(btrim(d.kod), '') IS NOT NULL
   AND EXISTS (SELECT 1 FROM tanimli_indirimler o
                WHERE o.business_id = d.business_id AND o.deleted_at IS NULL AND o.id <> d.id
                  AND tabvela_kod_anahtari(o.kod) = tabvela_kod_anahtari(d.kod)
                  AND (coalesce(o.sira, 0), o.id) < (coalesce(d.sira, 0), d.id));
UPDATE tanimli_indirimler SET kod = NULL WHERE kod IS NOT NULL AND btrim(kod) = '';

CREATE UNIQUE INDEX tanimli_indirimler_kod ON tanimli_indirimler (business_id, tabvela_kod_anahtari(kod))
  WHERE deleted_at IS NULL AND kod IS NOT NULL;

-- Every write of a live discount: a name of at most 25 characters, a kind
-- and a value within it (whole percent 1–100, or kuruş above 0), a code
-- free in the business. The unique index above is the guarantee; this
-- words the refusal. An upload's upsert of a stored, unchanged row passes.
CREATE FUNCTION tabvela_tanimli_indirim_denetle() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
BEGIN
  IF TG_OP = 'UPDATE' AND NEW.business_id IS DISTINCT FROM OLD.business_id THEN
    RAISE EXCEPTION 'İndirim başka işletmeye taşınamaz.' USING ERRCODE = '22023';
  END IF;
  IF NEW.deleted_at IS NOT NULL THEN
    RETURN NEW;
  END IF;
  IF coalesce(btrim(NEW.ad), '') = '' THEN
    RAISE EXCEPTION 'İndirim adı gerekli.' USING ERRCODE = '22023';
  END IF;
  IF char_length(btrim(NEW.ad)) > 25 THEN
    RAISE EXCEPTION 'İndirim adı en çok 25 karakter olabilir.' USING ERRCODE = '22023';
  END IF;
  IF NEW.tip IS NULL OR NEW.tip NOT IN ('yuzde', 'tutar') THEN
    RAISE EXCEPTION 'İndirim türü oran ya da tutar olmalı.' USING ERRCODE = '22023';
  END IF;
  IF NEW.tip = 'yuzde' AND (NEW.deger IS NULL OR NEW.deger < 1 OR NEW.deger > 100) THEN
    RAISE EXCEPTION '1–100 arası bir oran gir.' USING ERRCODE = '22023';
  END IF;
  IF NEW.tip = 'tutar' AND (NEW.deger IS NULL OR NEW.deger <= 0) THEN
    RAISE EXCEPTION 'Tutar 0 olamaz.' USING ERRCODE = '22023';
  END IF;
  IF NEW.kod IS NOT NULL THEN
    NEW.kod := nullif(btrim(NEW.kod), '');
  END IF;
  IF NEW.kod IS NULL THEN
    RETURN NEW;
  END IF;
  IF char_length(NEW.kod) > 64 THEN
    RAISE EXCEPTION 'İndirim kodu en çok 64 karakter olabilir.' USING ERRCODE = '22023';
  END IF;
  PERFORM pg_advisory_xact_lock(hashtext('tanimli_indirimler.kod'), hashtext(NEW.business_id));
  IF EXISTS (SELECT 1 FROM public.tanimli_indirimler
              WHERE business_id = NEW.business_id AND deleted_at IS NULL AND id <> NEW.id
                AND kod IS NOT NULL AND tabvela_kod_anahtari(kod) = tabvela_kod_anahtari(NEW.kod)) THEN
    RAISE EXCEPTION 'Bu indirim kodu başka bir indirimde kullanılıyor: %', NEW.kod USING ERRCODE = '23505';
  END IF;
  RETURN NEW;
END $f$;
REVOKE ALL ON FUNCTION tabvela_tanimli_indirim_denetle() FROM PUBLIC;
CREATE TRIGGER tanimli_indirimler_denetim BEFORE INSERT OR UPDATE ON tanimli_indirimler
  FOR EACH ROW EXECUTE FUNCTION tabvela_tanimli_indirim_denetle();

-- The scope rows are the discount's: the same rights guard them, and a row
-- names a discount and a group of its own business.
INSERT INTO yetki_korumalari (tablo, anahtar, bo_anahtar, panel_uyesi, kendi_sutunu)
  VALUES ('indirim_muhasebe_gruplari', 'menu_yonet', 'ayar', false, NULL) ON CONFLICT (tablo) DO NOTHING;
CREATE TRIGGER indirim_muhasebe_gruplari_yetki BEFORE INSERT OR UPDATE OR DELETE ON indirim_muhasebe_gruplari
  FOR EACH ROW EXECUTE FUNCTION tabvela_tablo_yetki_denetle();

-- The scope of a discount replaced as a whole: the old rows go and one row
-- per given group comes, in one transaction, so no reader ever sees the
-- discount without its rows (which means the whole bill) and a refused call
-- leaves the old scope. An empty list is the whole bill. A repeat of the
-- same call ends in the same rows.
CREATE FUNCTION rpc.set_indirim_muhasebe_gruplari(p_business_id text, p_indirim_id text, p_grup_ids jsonb)
  RETURNS bigint LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  v_gruplar text[];
  v_gecerli int;
BEGIN
  PERFORM tabvela_liste_isletmesi(p_business_id);
  PERFORM tabvela_anahtar_denetle(p_business_id, 'menu_yonet', 'ayar', false);
  IF jsonb_typeof(p_grup_ids) IS DISTINCT FROM 'array'
     OR EXISTS (SELECT 1 FROM jsonb_array_elements(p_grup_ids) e WHERE jsonb_typeof(e) <> 'string') THEN
    RAISE EXCEPTION 'Muhasebe grupları bir metin listesi olarak verilmeli.' USING ERRCODE = '22023';
  END IF;
  IF jsonb_array_length(p_grup_ids) > 500 THEN
    RAISE EXCEPTION 'Bir indirime en çok 500 muhasebe grubu atanabilir.' USING ERRCODE = '22023';
  END IF;
  PERFORM 1 FROM tanimli_indirimler d WHERE d.id = p_indirim_id AND d.business_id = p_business_id FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'İndirim bulunamadı.' USING ERRCODE = 'P0001';
  END IF;
  SELECT coalesce(array_agg(DISTINCT e), '{}') INTO v_gruplar FROM jsonb_array_elements_text(p_grup_ids) e;
  SELECT count(*) INTO v_gecerli FROM muhasebe_gruplari g
   WHERE g.id = ANY (v_gruplar) AND g.business_id = p_business_id AND g.deleted_at IS NULL;
  IF v_gecerli <> cardinality(v_gruplar) THEN
    RAISE EXCEPTION 'Muhasebe grubu bulunamadı; sayfayı yenileyip tekrar deneyin.' USING ERRCODE = 'P0001';
  END IF;
  DELETE FROM indirim_muhasebe_gruplari x
   WHERE x.business_id = p_business_id AND x.indirim_id = p_indirim_id AND NOT (x.grup_id = ANY (v_gruplar));
  INSERT INTO indirim_muhasebe_gruplari (id, business_id, indirim_id, grup_id, created_at, updated_at)
  SELECT gen_random_uuid()::text, p_business_id, p_indirim_id, g, now(), now() FROM unnest(v_gruplar) g
   WHERE NOT EXISTS (SELECT 1 FROM indirim_muhasebe_gruplari x
                      WHERE x.business_id = p_business_id AND x.indirim_id = p_indirim_id AND x.grup_id = g);
  RETURN cardinality(v_gruplar);
END $f$;
REVOKE ALL ON FUNCTION rpc.set_indirim_muhasebe_gruplari(text, text, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION rpc.set_indirim_muhasebe_gruplari(text, text, jsonb) TO tabvela_uye;
