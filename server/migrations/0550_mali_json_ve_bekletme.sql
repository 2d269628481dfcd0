-- The fiscal worker and every till read the fiscal JSON that devices store (a
-- bill's payment plan and invoice request, the data of a document's events, a
-- register's departments) and the backend's own document versions. A value
-- nested deeper than they read, or larger than any bill needs, is refused when
-- written; a JSON string holding JSON text is judged by that text too, as the
-- readers decode it once more.

-- The deepest nesting of brackets outside strings; the syntax is not judged.
CREATE FUNCTION tabvela_json_derinligi(p text) RETURNS int LANGUAGE plpgsql IMMUTABLE STRICT AS $f$
DECLARE
  c text;
  d int := 0;
  en int := 0;
  metinde boolean := false;
  kacis boolean := false;
BEGIN
  FOREACH c IN ARRAY string_to_array(p, NULL) LOOP
    IF metinde THEN
      IF kacis THEN
        kacis := false;
      ELSIF c = '\' THEN
        kacis := true;
      ELSIF c = '"' THEN
        metinde := false;
      END IF;
    ELSIF c = '"' THEN
      metinde := true;
    ELSIF c = '[' OR c = '{' THEN
      d := d + 1;
      en := greatest(en, d);
    ELSIF c = ']' OR c = '}' THEN
      d := d - 1;
    END IF;
  END LOOP;
  RETURN en;
END $f$;

-- The readers take 64 levels (the request gate's limit); the size is judged first,
-- so the scan never walks a huge text.
CREATE FUNCTION tabvela_mali_json_denetle(p text, p_alan text, p_en_uzun int) RETURNS void LANGUAGE plpgsql IMMUTABLE AS $f$
DECLARE
  v_ic text;
BEGIN
  IF p IS NULL THEN
    RETURN;
  END IF;
  IF octet_length(p) > p_en_uzun THEN
    RAISE EXCEPTION '% çok büyük (en çok % KB); kaydedilmedi.', p_alan, p_en_uzun / 1024 USING ERRCODE = '22023';
  END IF;
  IF left(p, 1) = '"' THEN
    BEGIN
      v_ic := p::jsonb #>> '{}';
    EXCEPTION WHEN others THEN
      v_ic := NULL;
    END;
  END IF;
  IF tabvela_json_derinligi(p) > 64 OR coalesce(tabvela_json_derinligi(v_ic), 0) > 64 THEN
    RAISE EXCEPTION '% çok derin iç içe (en çok 64 düzey); kaydedilmedi.', p_alan USING ERRCODE = '22023';
  END IF;
END $f$;

CREATE FUNCTION tabvela_tab_mali_json() RETURNS trigger LANGUAGE plpgsql AS $f$
BEGIN
  IF TG_OP = 'INSERT' OR NEW.okc_odeme_plani IS DISTINCT FROM OLD.okc_odeme_plani THEN
    PERFORM tabvela_mali_json_denetle(NEW.okc_odeme_plani::text, 'ÖKC ödeme planı', 262144);
  END IF;
  IF TG_OP = 'INSERT' OR NEW.fatura_talebi IS DISTINCT FROM OLD.fatura_talebi THEN
    PERFORM tabvela_mali_json_denetle(NEW.fatura_talebi::text, 'Fatura talebi', 262144);
  END IF;
  RETURN NEW;
END $f$;
CREATE TRIGGER tabs_mali_json BEFORE INSERT OR UPDATE OF okc_odeme_plani, fatura_talebi ON tabs
  FOR EACH ROW EXECUTE FUNCTION tabvela_tab_mali_json();

CREATE FUNCTION tabvela_mali_olay_json() RETURNS trigger LANGUAGE plpgsql AS $f$
BEGIN
  PERFORM tabvela_mali_json_denetle(NEW.veri::text, 'Mali olay verisi', 262144);
  RETURN NEW;
END $f$;
CREATE TRIGGER mali_belge_olaylari_json BEFORE INSERT OR UPDATE OF veri ON mali_belge_olaylari
  FOR EACH ROW EXECUTE FUNCTION tabvela_mali_olay_json();

CREATE FUNCTION tabvela_mali_surum_json() RETURNS trigger LANGUAGE plpgsql AS $f$
BEGIN
  PERFORM tabvela_mali_json_denetle(NEW.sepet, 'Mali belge sepeti', 1048576);
  PERFORM tabvela_mali_json_denetle(NEW.kapsanan_gonderimler, 'Mali belge kapsamı', 262144);
  PERFORM tabvela_mali_json_denetle(NEW.kdv_dokum, 'Mali belge KDV dökümü', 262144);
  RETURN NEW;
END $f$;
CREATE TRIGGER mali_belge_surumleri_json BEFORE INSERT OR UPDATE OF sepet, kapsanan_gonderimler, kdv_dokum
  ON mali_belge_surumleri FOR EACH ROW EXECUTE FUNCTION tabvela_mali_surum_json();

CREATE FUNCTION tabvela_okc_cihaz_json() RETURNS trigger LANGUAGE plpgsql AS $f$
BEGIN
  IF TG_OP = 'INSERT' OR NEW.mali_parametreler IS DISTINCT FROM OLD.mali_parametreler THEN
    PERFORM tabvela_mali_json_denetle(NEW.mali_parametreler, 'ÖKC parametreleri', 262144);
  END IF;
  RETURN NEW;
END $f$;
CREATE TRIGGER okc_cihazlari_json BEFORE INSERT OR UPDATE OF mali_parametreler ON okc_cihazlari
  FOR EACH ROW EXECUTE FUNCTION tabvela_okc_cihaz_json();

-- A row the fiscal worker cannot use for its own data (rows stored before
-- these checks, a number no arithmetic takes) is parked with the reason
-- instead of failing every pass: a queued bill, a virtual register's notice,
-- a basket's periodic query. Any change of the bill takes its rows up again.
ALTER TABLE okc_esitleme_kuyrugu ADD COLUMN bekletildi_at timestamptz;
ALTER TABLE okc_sanal_bildirimler ADD COLUMN bekletildi_at timestamptz, ADD COLUMN hata text;
ALTER TABLE okc_sepetler ADD COLUMN bekletildi_at timestamptz, ADD COLUMN hata text;
CREATE INDEX okc_sanal_bildirimler_bekletilen ON okc_sanal_bildirimler (sepet_id) WHERE bekletildi_at IS NOT NULL;
CREATE INDEX okc_sepetler_bekletilen ON okc_sepetler (tab_id) WHERE bekletildi_at IS NOT NULL;

CREATE OR REPLACE FUNCTION tabvela_okc_kuyruga(p_tab text, p_business text) RETURNS void LANGUAGE plpgsql
  SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
BEGIN
  IF p_tab IS NULL OR NOT EXISTS (SELECT 1 FROM businesses b WHERE b.id = p_business AND b.okc_kipi IN ('sanal', 'canli')) THEN
    RETURN;
  END IF;
  INSERT INTO okc_esitleme_kuyrugu AS k (tab_id, business_id) VALUES (p_tab, p_business)
    ON CONFLICT (tab_id) DO UPDATE SET sonraki_at = now(), deneme = 0, surum = k.surum + 1, bekletildi_at = NULL;
  UPDATE okc_sepetler SET bekletildi_at = NULL, hata = NULL WHERE tab_id = p_tab AND bekletildi_at IS NOT NULL;
  UPDATE okc_sanal_bildirimler SET bekletildi_at = NULL, hata = NULL
   WHERE bekletildi_at IS NOT NULL
     AND sepet_id IN (SELECT s.sepet_id FROM okc_sanal_sepetler s JOIN mali_belgeler d ON d.id = s.belge_id
                       WHERE d.tab_id = p_tab);
  PERFORM pg_notify('tabvela_okc', p_tab);
END $f$;
