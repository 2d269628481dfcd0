-- Closing a bill without payment needs the key of closing a bill, as any
-- close does on the till: an uncollected rest (an 'odenmez' payment still
-- standing) or a bill whose every live line is complimentary, closed over
-- REST or an upload by a member without `hesap_kapat`, is refused (42501)
-- and reaches the rejected-write inbox. The rest of the rules is unchanged.
CREATE OR REPLACE FUNCTION tabvela_hesap_yazma_denetle() RETURNS trigger LANGUAGE plpgsql AS $f$
DECLARE
  y jsonb;  -- the row as it will be (as it was, for a delete)
  e jsonb;  -- the row as it was; null for an insert
  b text;
  degisti boolean;
BEGIN
  IF current_user <> 'tabvela_uye' THEN
    IF TG_OP = 'DELETE' THEN RETURN OLD; END IF;
    RETURN NEW;
  END IF;
  IF TG_OP = 'DELETE' THEN y := to_jsonb(OLD); ELSE y := to_jsonb(NEW); END IF;
  IF TG_OP <> 'INSERT' THEN e := to_jsonb(OLD); END IF;
  b := y ->> 'business_id';
  IF NOT tabvela_kasa_uyesi(b) THEN
    PERFORM tabvela_yetkisiz('Hesaplara yalnız POS''u kullanan personel yazabilir.');
  END IF;
  IF TG_TABLE_NAME = 'tabs' THEN
    IF TG_OP = 'DELETE' OR (y ->> 'durum' = 'iptal' AND (e ->> 'durum') IS DISTINCT FROM 'iptal')
       OR (TG_OP = 'UPDATE' AND y ->> 'deleted_at' IS NOT NULL AND e ->> 'deleted_at' IS NULL) THEN
      PERFORM tabvela_anahtar_denetle(b, 'tabvela_iptal', NULL, false);
    END IF;
    IF (y -> 'iskonto_deger') IS DISTINCT FROM (e -> 'iskonto_deger') AND coalesce((y ->> 'iskonto_deger')::numeric, 0) <> 0 THEN
      PERFORM tabvela_anahtar_denetle(b, 'iskonto', NULL, false);
    END IF;
    -- A close without payment (an uncollected rest, or every live line
    -- complimentary) closes the bill like any close: it needs its key.
    IF y ->> 'durum' = 'kapali' AND (e ->> 'durum') IS DISTINCT FROM 'kapali'
       AND (EXISTS (SELECT 1 FROM payments p
                     WHERE p.business_id = b AND p.tab_id = y ->> 'id' AND p.yontem = 'odenmez' AND p.iptal_of IS NULL
                       AND NOT EXISTS (SELECT 1 FROM payments v WHERE v.business_id = b AND v.iptal_of = p.id))
            OR (EXISTS (SELECT 1 FROM order_items k
                         WHERE k.business_id = b AND k.tab_id = y ->> 'id' AND k.deleted_at IS NULL
                           AND k.durum IS DISTINCT FROM 'iptal')
                AND NOT EXISTS (SELECT 1 FROM order_items k
                                 WHERE k.business_id = b AND k.tab_id = y ->> 'id' AND k.deleted_at IS NULL
                                   AND k.durum IS DISTINCT FROM 'iptal' AND coalesce(k.ikram, 0) = 0)
                AND NOT EXISTS (SELECT 1 FROM payments p WHERE p.business_id = b AND p.tab_id = y ->> 'id'))) THEN
      PERFORM tabvela_anahtar_denetle(b, 'hesap_kapat', NULL, false);
    END IF;
  ELSIF TG_TABLE_NAME = 'order_items' THEN
    IF TG_OP = 'DELETE' THEN
      PERFORM tabvela_anahtar_denetle(b, 'kalem_iptal', NULL, false);
    END IF;
    IF TG_OP = 'UPDATE' AND (y -> 'birim_fiyat') IS DISTINCT FROM (e -> 'birim_fiyat') THEN
      PERFORM tabvela_anahtar_denetle(b, 'fiyat_degistir', NULL, false);
    END IF;
    degisti := y ->> 'durum' = 'iptal' AND (e ->> 'durum') IS DISTINCT FROM 'iptal';
    IF degisti OR (TG_OP = 'UPDATE' AND y ->> 'deleted_at' IS NOT NULL AND e ->> 'deleted_at' IS NULL) THEN
      PERFORM tabvela_anahtarlardan_biri(b, ARRAY['kalem_iptal', 'kalem_geri_al', 'tabvela_iptal', 'iade']);
    END IF;
    IF coalesce((y ->> 'ikram')::numeric, 0) <> 0 AND coalesce((e ->> 'ikram')::numeric, 0) = 0 THEN
      PERFORM tabvela_anahtar_denetle(b, 'ikram', NULL, false);
    END IF;
    IF coalesce((y ->> 'iskonto_kurus')::numeric, 0) <> 0 AND (y -> 'iskonto_kurus') IS DISTINCT FROM (e -> 'iskonto_kurus') THEN
      PERFORM tabvela_anahtar_denetle(b, 'iskonto', NULL, false);
    END IF;
  ELSIF TG_TABLE_NAME = 'payments' THEN
    IF y ->> 'iptal_of' IS NOT NULL THEN
      PERFORM tabvela_anahtar_denetle(b, 'odeme_iptal', NULL, false);
    ELSIF y ->> 'yontem' = 'odenmez' THEN
      PERFORM tabvela_anahtar_denetle(b, 'tabvela_odenmez', NULL, false);
    ELSE
      PERFORM tabvela_anahtar_denetle(b, 'odeme_al', NULL, false);
    END IF;
  END IF;
  IF TG_OP = 'DELETE' THEN RETURN OLD; END IF;
  RETURN NEW;
END $f$;
