-- Discount ceilings hold for every writer on every write of a line or a
-- bill, not only on updates: a line uploaded with its discount, a bill
-- inserted with one, a change of the discount's kind alone. A member without
-- a ceiling may give up to the whole amount and no more. The procedure that
-- discounts lines judges each line once.

-- A line's discount within round(price × quantity × ceiling / 100); a bill's
-- own part within round(gross × ceiling / 100), a percentage judged as a
-- percentage (the bill's lines may arrive after it). Only a discount that
-- grows or a base that shrinks is judged, so a row written under a higher
-- ceiling can still be edited in its other columns. The writes of the
-- backend's own procedures run as their owner and judge themselves.
CREATE FUNCTION tabvela_iskonto_tavan_denetle() RETURNS trigger LANGUAGE plpgsql AS $f$
DECLARE
  v_tavan bigint;
  v_taban numeric;
  v_eski_taban numeric;
  v_brut numeric;
  v_eski numeric := 0;
  v_yeni numeric;
  v_yuzde boolean;
BEGIN
  IF current_user <> 'tabvela_uye' THEN
    RETURN NEW;
  END IF;
  IF TG_TABLE_NAME = 'order_items' THEN
    IF NEW.iskonto_kurus < 0 THEN
      RAISE EXCEPTION 'İndirim eksi olamaz: %', NEW.urun_ad USING ERRCODE = '22023';
    END IF;
    -- An insert of a row that is already there writes nothing (ignore) or
    -- goes on as an update, which is judged as one.
    IF coalesce(NEW.iskonto_kurus, 0) = 0
       OR (TG_OP = 'INSERT' AND EXISTS (SELECT 1 FROM order_items o WHERE o.id = NEW.id))
       OR (TG_OP = 'UPDATE' AND (NEW.iskonto_kurus, NEW.birim_fiyat, NEW.miktar)
                                IS NOT DISTINCT FROM (OLD.iskonto_kurus, OLD.birim_fiyat, OLD.miktar)) THEN
      RETURN NEW;
    END IF;
    v_taban := greatest(0, coalesce(NEW.birim_fiyat, 0) * coalesce(NEW.miktar, 1));
    IF TG_OP = 'UPDATE' THEN
      v_eski_taban := greatest(0, coalesce(OLD.birim_fiyat, 0) * coalesce(OLD.miktar, 1));
      IF NEW.iskonto_kurus <= coalesce(OLD.iskonto_kurus, 0) AND v_taban >= v_eski_taban THEN
        RETURN NEW;
      END IF;
    END IF;
    IF NEW.iskonto_kurus > round(v_taban) THEN
      RAISE EXCEPTION 'İndirim kalemin tutarını aşamaz: %', NEW.urun_ad USING ERRCODE = '22023';
    END IF;
    v_tavan := coalesce(tabvela_iskonto_tavani(NEW.business_id), 100);
    IF NEW.iskonto_kurus > round(v_taban * v_tavan / 100) THEN
      PERFORM tabvela_tavan_asildi(v_tavan);
    END IF;
    RETURN NEW;
  END IF;

  IF NEW.iskonto_deger < 0 OR NEW.iskonto_kalem_toplam < 0 THEN
    RAISE EXCEPTION 'İndirim eksi olamaz.' USING ERRCODE = '22023';
  END IF;
  IF (TG_OP = 'INSERT' AND EXISTS (SELECT 1 FROM tabs x WHERE x.id = NEW.id))
     OR (TG_OP = 'UPDATE' AND (NEW.iskonto_tip, NEW.iskonto_deger, NEW.iskonto_kalem_toplam)
                              IS NOT DISTINCT FROM (OLD.iskonto_tip, OLD.iskonto_deger, OLD.iskonto_kalem_toplam)) THEN
    RETURN NEW;
  END IF;
  -- A new kind on the same value is a new discount (5 kuruş made 5 %): it
  -- needs the key as a new value does.
  IF TG_OP = 'UPDATE' AND NEW.iskonto_tip IS DISTINCT FROM OLD.iskonto_tip
     AND NEW.iskonto_deger IS NOT DISTINCT FROM OLD.iskonto_deger AND coalesce(NEW.iskonto_deger, 0) <> 0 THEN
    PERFORM tabvela_anahtar_denetle(NEW.business_id, 'iskonto', NULL, false);
  END IF;
  v_yuzde := NEW.iskonto_tip = 'yuzde' AND coalesce(NEW.iskonto_kalem_toplam, 0) = 0;
  IF v_yuzde AND coalesce(NEW.iskonto_deger, 0) > 100 THEN
    RAISE EXCEPTION 'İndirim oranı %%100''ü aşamaz.' USING ERRCODE = '22023';
  END IF;
  IF v_yuzde THEN
    v_yeni := coalesce(NEW.iskonto_deger, 0);
    IF TG_OP = 'UPDATE' AND OLD.iskonto_tip = 'yuzde' AND coalesce(OLD.iskonto_kalem_toplam, 0) = 0 THEN
      v_eski := coalesce(OLD.iskonto_deger, 0);
    END IF;
    IF v_yeni <= v_eski THEN
      RETURN NEW;
    END IF;
    v_tavan := coalesce(tabvela_iskonto_tavani(NEW.business_id), 100);
    IF v_yeni > v_tavan THEN
      PERFORM tabvela_tavan_asildi(v_tavan);
    END IF;
    RETURN NEW;
  END IF;
  v_brut := tabvela_tab_brut(NEW.id);
  v_yeni := tabvela_tab_iskonto_payi(NEW.iskonto_tip, NEW.iskonto_deger, NEW.iskonto_kalem_toplam, v_brut);
  IF TG_OP = 'UPDATE' THEN
    v_eski := tabvela_tab_iskonto_payi(OLD.iskonto_tip, OLD.iskonto_deger, OLD.iskonto_kalem_toplam, v_brut);
  END IF;
  IF v_yeni <= v_eski THEN
    RETURN NEW;
  END IF;
  IF v_yeni > round(v_brut) THEN
    RAISE EXCEPTION 'İndirim hesabın tutarını aşamaz.' USING ERRCODE = '22023';
  END IF;
  v_tavan := coalesce(tabvela_iskonto_tavani(NEW.business_id), 100);
  IF v_yeni > round(v_brut * v_tavan / 100) THEN
    PERFORM tabvela_tavan_asildi(v_tavan);
  END IF;
  RETURN NEW;
END $f$;
CREATE TRIGGER order_items_iskonto_tavani BEFORE INSERT OR UPDATE ON order_items
  FOR EACH ROW EXECUTE FUNCTION tabvela_iskonto_tavan_denetle();
CREATE TRIGGER tabs_iskonto_tavani BEFORE INSERT OR UPDATE ON tabs
  FOR EACH ROW EXECUTE FUNCTION tabvela_iskonto_tavan_denetle();

-- The line discount procedure as before, each line listed once: a line
-- listed twice counted its base twice towards the ceiling while it was
-- written once. The earlier body stays as the inner step.
ALTER FUNCTION rpc.web_kalem_iskonto(text, jsonb, text, text) RENAME TO tabvela_kalem_iskonto_uygula;
ALTER FUNCTION rpc.tabvela_kalem_iskonto_uygula(text, jsonb, text, text) SET SCHEMA public;
REVOKE ALL ON FUNCTION tabvela_kalem_iskonto_uygula(text, jsonb, text, text) FROM PUBLIC, tabvela_uye;

CREATE FUNCTION rpc.web_kalem_iskonto(p_tab_id text, p_kalemler jsonb, p_indirim_id text DEFAULT NULL,
                                      p_sebep text DEFAULT NULL)
  RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
BEGIN
  IF jsonb_typeof(p_kalemler) = 'array'
     AND EXISTS (SELECT 1 FROM jsonb_array_elements(p_kalemler) k WHERE jsonb_typeof(k -> 'id') = 'string'
                  GROUP BY k ->> 'id' HAVING count(*) > 1) THEN
    RAISE EXCEPTION 'Bir kalem listede yalnız bir kez yer alabilir.' USING ERRCODE = '22023';
  END IF;
  PERFORM tabvela_kalem_iskonto_uygula(p_tab_id, p_kalemler, p_indirim_id, p_sebep);
END $f$;
REVOKE ALL ON FUNCTION rpc.web_kalem_iskonto(text, jsonb, text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION rpc.web_kalem_iskonto(text, jsonb, text, text) TO tabvela_uye;
