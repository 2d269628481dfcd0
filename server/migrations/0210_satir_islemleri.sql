-- Line operations of the bill screen as the backend holds them for every
-- writer: a cancel of a line already in production needs more than a
-- take-back, no discount goes beyond the member's ceiling, a line discount is
-- written with its bill in one transaction, and a reason's name is unique
-- within the business.

-- The member's discount ceiling in percent; none for no limit.
CREATE FUNCTION tabvela_iskonto_tavani(p_business text) RETURNS bigint
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
  SELECT m.iskonto_limit_yuzde FROM public.business_members m
   WHERE m.business_id = p_business AND m.user_id = public.tabvela_uid() AND m.aktif IS DISTINCT FROM 0
   ORDER BY m.id LIMIT 1 $f$;
REVOKE ALL ON FUNCTION tabvela_iskonto_tavani(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION tabvela_iskonto_tavani(text) TO tabvela_uye;

CREATE FUNCTION tabvela_tavan_asildi(p_tavan bigint) RETURNS void LANGUAGE plpgsql AS $f$
BEGIN
  PERFORM tabvela_yetkisiz(format('Bu indirim %%%s sınırının üstünde. Yöneticiye danış.', p_tavan));
END $f$;

-- The bill's own part of its discount (the folded line discounts left out).
CREATE FUNCTION tabvela_tab_iskonto_payi(p_tip text, p_deger numeric, p_kalem_toplam numeric, p_brut numeric)
  RETURNS numeric LANGUAGE sql IMMUTABLE AS $f$
  SELECT CASE WHEN coalesce(p_kalem_toplam, 0) = 0 AND p_tip = 'yuzde' THEN round(p_brut * coalesce(p_deger, 0) / 100)
              WHEN p_tip IS NULL THEN 0
              ELSE greatest(0, coalesce(p_deger, 0) - coalesce(p_kalem_toplam, 0)) END $f$;

-- The gross of a bill: unit price × quantity over live, chargeable lines.
CREATE FUNCTION tabvela_tab_brut(p_tab text) RETURNS numeric LANGUAGE sql STABLE AS $f$
  SELECT coalesce(sum(coalesce(k.birim_fiyat, 0) * coalesce(k.miktar, 1)), 0) FROM order_items k
   WHERE k.tab_id = p_tab AND k.deleted_at IS NULL AND k.durum IS DISTINCT FROM 'iptal' AND coalesce(k.ikram, 0) = 0 $f$;

-- Whether a line as it was had reached production: the kitchen started it
-- (any state past 'yeni'), or it was sent on a bill whose profile holds lines
-- until they are sent. Without that gate lines are stamped sent as they are
-- added and stay removable until the kitchen starts.
CREATE FUNCTION tabvela_kalem_uretimde(p_kalem jsonb) RETURNS boolean LANGUAGE sql STABLE AS $f$
  SELECT (p_kalem ->> 'durum') IS DISTINCT FROM 'yeni'
      OR ((p_kalem ->> 'gonderildi_at') IS NOT NULL
          AND coalesce((SELECT y.servis_akisi = 'gonder'
                          FROM public.tabs t, rpc.yapilandirma_coz(t.business_id, t.yapilandirma_id) y
                         WHERE t.id = p_kalem ->> 'tab_id'), false)) $f$;

-- Beside the bill rules of tabvela_hesap_yazma_denetle: the take-back only
-- before production, and the ceiling on every discount that grows.
CREATE FUNCTION tabvela_satir_islemi_denetle() RETURNS trigger LANGUAGE plpgsql AS $f$
DECLARE
  b text := NEW.business_id;
  v_tavan bigint;
  v_brut numeric;
  v_eski numeric;
  v_yeni numeric;
BEGIN
  IF current_user <> 'tabvela_uye' OR TG_OP <> 'UPDATE' THEN
    RETURN NEW;
  END IF;
  v_tavan := tabvela_iskonto_tavani(b);
  IF TG_TABLE_NAME = 'order_items' THEN
    IF ((NEW.durum = 'iptal' AND OLD.durum IS DISTINCT FROM 'iptal')
        OR (NEW.deleted_at IS NOT NULL AND OLD.deleted_at IS NULL))
       AND tabvela_kalem_uretimde(to_jsonb(OLD)) THEN
      PERFORM tabvela_anahtarlardan_biri(b, ARRAY['kalem_iptal', 'tabvela_iptal', 'iade']);
    END IF;
    IF v_tavan IS NOT NULL AND coalesce(NEW.iskonto_kurus, 0) > coalesce(OLD.iskonto_kurus, 0)
       AND coalesce(NEW.iskonto_kurus, 0) > round(coalesce(NEW.birim_fiyat, 0) * coalesce(NEW.miktar, 1) * v_tavan / 100) THEN
      PERFORM tabvela_tavan_asildi(v_tavan);
    END IF;
  ELSIF v_tavan IS NOT NULL
        AND (NEW.iskonto_tip, NEW.iskonto_deger, NEW.iskonto_kalem_toplam)
            IS DISTINCT FROM (OLD.iskonto_tip, OLD.iskonto_deger, OLD.iskonto_kalem_toplam) THEN
    v_brut := tabvela_tab_brut(NEW.id);
    v_eski := tabvela_tab_iskonto_payi(OLD.iskonto_tip, OLD.iskonto_deger, OLD.iskonto_kalem_toplam, v_brut);
    v_yeni := tabvela_tab_iskonto_payi(NEW.iskonto_tip, NEW.iskonto_deger, NEW.iskonto_kalem_toplam, v_brut);
    IF v_yeni > v_eski AND v_yeni > round(v_brut * v_tavan / 100) THEN
      PERFORM tabvela_tavan_asildi(v_tavan);
    END IF;
  END IF;
  RETURN NEW;
END $f$;
CREATE TRIGGER order_items_satir_islemi BEFORE UPDATE ON order_items
  FOR EACH ROW EXECUTE FUNCTION tabvela_satir_islemi_denetle();
CREATE TRIGGER tabs_satir_islemi BEFORE UPDATE ON tabs
  FOR EACH ROW EXECUTE FUNCTION tabvela_satir_islemi_denetle();

-- A discount on lines of an open bill (each {id, iskonto} in kuruş; 0
-- removes it): the lines, the bill's folded discount and the audit entry in
-- one transaction. A line is either complimentary or discounted: a
-- discounted line stops being complimentary here, in the same transaction. The ceiling is checked over the lines together, so a
-- fixed amount spread with rounding over many lines is judged as one.
CREATE FUNCTION rpc.web_kalem_iskonto(p_tab_id text, p_kalemler jsonb, p_indirim_id text DEFAULT NULL,
                                      p_sebep text DEFAULT NULL)
  RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  t tabs;
  x order_items;
  e jsonb;
  v_iskonto bigint;
  v_tavan bigint;
  v_tutar numeric;
  v_taban numeric := 0;
  v_satir_tavani numeric := 0;
  v_toplam bigint := 0;
  v_sayi int := 0;
BEGIN
  IF jsonb_typeof(p_kalemler) IS DISTINCT FROM 'array' OR jsonb_array_length(p_kalemler) = 0
     OR EXISTS (SELECT 1 FROM jsonb_array_elements(p_kalemler) k
                 WHERE jsonb_typeof(k -> 'id') IS DISTINCT FROM 'string'
                    OR jsonb_typeof(k -> 'iskonto') IS DISTINCT FROM 'number'
                    OR (k ->> 'iskonto')::numeric < 0 OR (k ->> 'iskonto')::numeric <> trunc((k ->> 'iskonto')::numeric)) THEN
    RAISE EXCEPTION 'Kalemler {id, iskonto} listesi olarak verilmeli (iskonto 0 ya da daha büyük, kuruş).'
      USING ERRCODE = '22023';
  END IF;
  IF jsonb_array_length(p_kalemler) > 1000 THEN
    RAISE EXCEPTION 'Bir seferde en fazla 1000 kaleme indirim uygulanabilir.' USING ERRCODE = '22023';
  END IF;
  SELECT * INTO t FROM tabs WHERE id = p_tab_id AND business_id = ANY (tabvela_isletmelerim()) FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Tabvela bulunamadı.' USING ERRCODE = 'P0001';
  END IF;
  IF NOT tabvela_kasa_uyesi(t.business_id) THEN
    PERFORM tabvela_yetkisiz('Hesaplara yalnız POS''u kullanan personel yazabilir.');
  END IF;
  PERFORM tabvela_anahtar_denetle(t.business_id, 'iskonto', NULL, false);
  IF t.durum IS DISTINCT FROM 'acik' THEN
    RAISE EXCEPTION 'Tabvela artık açık değil.' USING ERRCODE = 'P0001';
  END IF;
  FOR e IN SELECT * FROM jsonb_array_elements(p_kalemler) LOOP
    SELECT * INTO x FROM order_items o WHERE o.id = e ->> 'id' FOR UPDATE;
    IF NOT FOUND OR x.tab_id IS DISTINCT FROM t.id THEN
      RAISE EXCEPTION 'Kalem bulunamadı.' USING ERRCODE = 'P0001';
    END IF;
    IF x.deleted_at IS NOT NULL OR x.durum = 'iptal' THEN
      RAISE EXCEPTION 'İptal edilmiş kaleme indirim uygulanamaz: %', x.urun_ad USING ERRCODE = 'P0001';
    END IF;
    v_iskonto := (e ->> 'iskonto')::bigint;
    v_tutar := greatest(0, coalesce(x.birim_fiyat, 0) * coalesce(x.miktar, 1));
    IF v_iskonto > v_tutar THEN
      RAISE EXCEPTION 'İndirim kalemin tutarını aşamaz: %', x.urun_ad USING ERRCODE = '22023';
    END IF;
    v_taban := v_taban + v_tutar;
    v_toplam := v_toplam + v_iskonto;
    v_sayi := v_sayi + 1;
  END LOOP;
  v_tavan := tabvela_iskonto_tavani(t.business_id);
  IF v_tavan IS NOT NULL AND v_toplam > 0 THEN
    SELECT coalesce(sum(round(greatest(0, coalesce(o.birim_fiyat, 0) * coalesce(o.miktar, 1)) * v_tavan / 100)), 0)
      INTO v_satir_tavani
      FROM order_items o WHERE o.id IN (SELECT k ->> 'id' FROM jsonb_array_elements(p_kalemler) k);
    IF v_toplam > greatest(round(v_taban * v_tavan / 100), v_satir_tavani) THEN
      PERFORM tabvela_tavan_asildi(v_tavan);
    END IF;
  END IF;
  UPDATE order_items o
     SET iskonto_kurus = (k ->> 'iskonto')::bigint,
         iskonto_indirim_id = CASE WHEN (k ->> 'iskonto')::bigint > 0 THEN nullif(p_indirim_id, '') END,
         iskonto_user = CASE WHEN (k ->> 'iskonto')::bigint > 0 THEN tabvela_uid() END,
         ikram = CASE WHEN (k ->> 'iskonto')::bigint > 0 THEN 0 ELSE o.ikram END,
         ikram_user = CASE WHEN (k ->> 'iskonto')::bigint > 0 THEN NULL ELSE o.ikram_user END,
         updated_at = now()
    FROM jsonb_array_elements(p_kalemler) k
   WHERE o.id = k ->> 'id';
  PERFORM tabvela_tab_iskonto_yenile(t.id);
  INSERT INTO islem_log (business_id, actor_user, islem_tipi, hedef_tip, hedef_id, tab_id, tutar, eski_deger,
                         yeni_deger, sebep, created_at)
    VALUES (t.business_id, tabvela_uid(), 'iskonto', 'order_item', p_kalemler -> 0 ->> 'id', t.id, v_toplam, NULL,
            CASE WHEN v_toplam = 0 THEN 'kaldirildi' ELSE v_sayi || ' kalem' END, nullif(btrim(p_sebep), ''), now());
END $f$;
REVOKE ALL ON FUNCTION rpc.web_kalem_iskonto(text, jsonb, text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION rpc.web_kalem_iskonto(text, jsonb, text, text) TO tabvela_uye;

-- A reason's name is unique within the business, trimmed and in Turkish
-- lower case, inactive reasons included: reports break cancellations down by
-- name. The trigger words the refusal; the index holds under races where
-- the stored names allow it.
CREATE FUNCTION tabvela_sebep_ad_denetle() RETURNS trigger LANGUAGE plpgsql AS $f$
BEGIN
  IF NEW.deleted_at IS NULL AND NEW.ad IS NOT NULL AND EXISTS (
       SELECT 1 FROM iptal_sebepleri s
        WHERE s.business_id = NEW.business_id AND s.id <> NEW.id AND s.deleted_at IS NULL
          AND tabvela_merkez_ad_anahtari(s.ad) = tabvela_merkez_ad_anahtari(NEW.ad)) THEN
    RAISE EXCEPTION 'Bu adda bir sebep zaten var: "%"', btrim(NEW.ad) USING ERRCODE = '23505';
  END IF;
  RETURN NEW;
END $f$;
CREATE TRIGGER iptal_sebepleri_ad_tek BEFORE INSERT OR UPDATE OF ad, deleted_at ON iptal_sebepleri
  FOR EACH ROW EXECUTE FUNCTION tabvela_sebep_ad_denetle();
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM iptal_sebepleri WHERE deleted_at IS NULL AND ad IS NOT NULL
                  GROUP BY business_id, tabvela_merkez_ad_anahtari(ad) HAVING count(*) > 1) THEN
    CREATE UNIQUE INDEX iptal_sebepleri_ad_tek ON iptal_sebepleri (business_id, tabvela_merkez_ad_anahtari(ad))
      WHERE deleted_at IS NULL;
  END IF;
END $$;
