-- Day parts: only start times are stored and each part ends where the next
-- one starts, so two live parts of one business may never share a start
-- (the reports would put one period's sales into two parts). The unique
-- index is the guarantee; the trigger in front of it words the refusal.

-- Rows written before this rule that share a start: the latest written
-- one stays, the others get the deletion mark the screen itself uses (a
-- deleted part's sales fall into its neighbour, nothing is lost).
UPDATE raporlama_vardiyalari r SET deleted_at = now(), updated_at = now()
 WHERE r.deleted_at IS NULL
   AND EXISTS (SELECT 1 FROM raporlama_vardiyalari o
                WHERE o.business_id = r.business_id AND o.deleted_at IS NULL AND o.id <> r.id
                  AND o.baslangic_dk = r.baslangic_dk
                  AND (coalesce(o.updated_at, '-infinity'), o.id) > (coalesce(r.updated_at, '-infinity'), r.id));

CREATE UNIQUE INDEX raporlama_vardiyalari_baslangic ON raporlama_vardiyalari (business_id, baslangic_dk)
  WHERE deleted_at IS NULL;

CREATE FUNCTION tabvela_gun_dilimi_denetle() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
BEGIN
  IF NEW.deleted_at IS NOT NULL THEN
    RETURN NEW;
  END IF;
  IF coalesce(btrim(NEW.ad), '') = '' THEN
    RAISE EXCEPTION 'Dilim adı gerekli.' USING ERRCODE = '22023';
  END IF;
  IF NEW.baslangic_dk IS NULL OR NEW.baslangic_dk < 0 OR NEW.baslangic_dk > 1439 THEN
    RAISE EXCEPTION 'Saati "18:00" biçiminde yaz.' USING ERRCODE = '22023';
  END IF;
  -- The name is what past reports are read by: it never changes.
  IF TG_OP = 'UPDATE' AND NEW.ad IS DISTINCT FROM OLD.ad THEN
    RAISE EXCEPTION 'Dilim adı sonradan değiştirilmez.' USING ERRCODE = '22023';
  END IF;
  PERFORM pg_advisory_xact_lock(hashtext('raporlama_vardiyalari.baslangic'), hashtext(NEW.business_id));
  IF EXISTS (SELECT 1 FROM public.raporlama_vardiyalari
              WHERE business_id = NEW.business_id AND deleted_at IS NULL AND id <> NEW.id
                AND baslangic_dk = NEW.baslangic_dk) THEN
    RAISE EXCEPTION '% saatinde zaten bir dilim başlıyor.',
      lpad((NEW.baslangic_dk / 60)::text, 2, '0') || ':' || lpad((NEW.baslangic_dk % 60)::text, 2, '0')
      USING ERRCODE = '23505';
  END IF;
  RETURN NEW;
END $f$;
REVOKE ALL ON FUNCTION tabvela_gun_dilimi_denetle() FROM PUBLIC;
CREATE TRIGGER raporlama_vardiyalari_denetim BEFORE INSERT OR UPDATE ON raporlama_vardiyalari
  FOR EACH ROW EXECUTE FUNCTION tabvela_gun_dilimi_denetle();

-- Removal is a mark: a row is never deleted, and the screen's own right
-- (the turnover key, or the panel's settings) guards every write.
CREATE FUNCTION tabvela_gun_dilimi_silinmez() RETURNS trigger LANGUAGE plpgsql AS $f$
BEGIN
  IF current_user = 'tabvela_uye' THEN
    RAISE EXCEPTION 'Gün dilimi silinmez; "Sil" yalnız işaret koyar.' USING ERRCODE = '22023';
  END IF;
  RETURN OLD;
END $f$;
CREATE TRIGGER raporlama_vardiyalari_silinmez BEFORE DELETE ON raporlama_vardiyalari
  FOR EACH ROW EXECUTE FUNCTION tabvela_gun_dilimi_silinmez();

INSERT INTO yetki_korumalari (tablo, anahtar, bo_anahtar, panel_uyesi, kendi_sutunu)
  VALUES ('raporlama_vardiyalari', 'ciro_gor', 'ayar', false, NULL);
CREATE TRIGGER raporlama_vardiyalari_yetki BEFORE INSERT OR UPDATE OR DELETE ON raporlama_vardiyalari
  FOR EACH ROW EXECUTE FUNCTION tabvela_tablo_yetki_denetle();
