-- A closed bill's tip is corrected only the way the payments table does it:
-- on the day of the close (0530), by a member who may take payments, on a
-- bill of his own unless he sees the turnover, by voiding the live tip and
-- writing the new one under the kind the bill was paid with. A tip row of a
-- closed bill is never changed or deleted. Any tip needs the payment key, as
-- the payment screen's "Bahşiş ekle" does. Procedures run as their owner and
-- keep their own rules.
CREATE FUNCTION tabvela_bahsis_kapali_hesap() RETURNS trigger LANGUAGE plpgsql
  SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  t tabs;
  v_tur text;
BEGIN
  IF current_user <> 'tabvela_uye' THEN
    IF TG_OP = 'DELETE' THEN RETURN OLD; END IF;
    RETURN NEW;
  END IF;
  IF TG_OP = 'INSERT' THEN
    -- A retried upload of a row already there is answered by the conflict rule.
    IF EXISTS (SELECT 1 FROM bahsis x WHERE x.id = NEW.id) THEN
      RETURN NEW;
    END IF;
    PERFORM tabvela_anahtar_denetle(NEW.business_id, 'odeme_al', NULL, false);
    SELECT * INTO t FROM tabs WHERE id = NEW.tab_id AND business_id = NEW.business_id;
    IF t.durum IS DISTINCT FROM 'kapali' THEN
      RETURN NEW;
    END IF;
    IF NOT yetkili(NEW.business_id, 'ciro_gor') AND t.acan_user IS DISTINCT FROM tabvela_uid() THEN
      PERFORM tabvela_yetkisiz('Başkasının açtığı kapalı hesabın bahşişini yalnız ciroyu gören biri düzeltebilir.');
    END IF;
    IF NEW.iptal_of IS NULL THEN
      v_tur := CASE WHEN EXISTS (SELECT 1 FROM payments p
                                  WHERE p.business_id = NEW.business_id AND p.tab_id = NEW.tab_id AND p.yontem = 'kart'
                                    AND p.iptal_of IS NULL
                                    AND NOT EXISTS (SELECT 1 FROM payments v WHERE v.iptal_of = p.id))
                    THEN 'kart' ELSE 'nakit' END;
      IF NEW.yontem IS DISTINCT FROM v_tur THEN
        RAISE EXCEPTION 'Kapalı hesabın bahşişi hesabın ödendiği türle (%) yazılır.', v_tur USING ERRCODE = '22023';
      END IF;
    END IF;
    RETURN NEW;
  END IF;

  SELECT * INTO t FROM tabs WHERE id = OLD.tab_id AND business_id = OLD.business_id;
  IF t.durum = 'kapali' AND (TG_OP = 'DELETE'
                             OR (NEW.tab_id, NEW.business_id, NEW.tutar, NEW.yontem, NEW.iptal_of, NEW.garson_user)
                                IS DISTINCT FROM
                                (OLD.tab_id, OLD.business_id, OLD.tutar, OLD.yontem, OLD.iptal_of, OLD.garson_user)) THEN
    RAISE EXCEPTION 'Kapalı hesabın bahşiş kaydı değiştirilemez; bahşişi Ödemeler ekranından ters kayıtla düzeltin.'
      USING ERRCODE = 'P0001';
  END IF;
  IF TG_OP = 'DELETE' THEN RETURN OLD; END IF;
  RETURN NEW;
END $f$;
REVOKE ALL ON FUNCTION tabvela_bahsis_kapali_hesap() FROM PUBLIC;

-- Named to fire after bahsis_para_kurali, whose day and merge rule speaks first.
CREATE TRIGGER bahsis_yalniz_duzeltme BEFORE INSERT OR UPDATE OR DELETE ON bahsis
  FOR EACH ROW EXECUTE FUNCTION tabvela_bahsis_kapali_hesap();
