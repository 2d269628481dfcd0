-- Refunds hold their ceilings whatever the caller sends, and a refund
-- retried after a lost answer is booked once.
--   - Every refund entry carries its method and a whole amount above 0.
--   - Per method at most what the bill took with it less what went back
--     with it; with lines, at most the chosen lines' amount.
--   - p_istek_id: the client's id of one attempt (made once on the refund
--     form, reused by its retries); a repeat answers the first result.
-- Callers without the id work as before.

-- The answered attempts, read only by the refund procedure.
CREATE TABLE iade_istekleri (
  business_id text NOT NULL REFERENCES businesses (id),
  istek_id text NOT NULL,
  tab_id text NOT NULL,
  sonuc jsonb NOT NULL,
  created_at timestamptz NOT NULL DEFAULT now(),
  PRIMARY KEY (business_id, istek_id)
);
ALTER TABLE iade_istekleri ENABLE ROW LEVEL SECURITY;

DROP FUNCTION rpc.web_iade_et(text, jsonb, jsonb, text, jsonb);

CREATE FUNCTION rpc.web_iade_et(p_tab_id text, p_kalemler jsonb, p_odemeler jsonb, p_sebep_id text,
                                p_yeni_kalemler jsonb DEFAULT NULL, p_istek_id text DEFAULT NULL)
  RETURNS jsonb LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  t tabs;
  e jsonb;
  k order_items;
  v_iade text := gen_random_uuid()::text;
  v_yeni text;
  v_miktar numeric;
  v_kalan numeric;
  v_tutar bigint;
  v_toplam bigint := 0;
  v_odenen bigint;
  v_verilen bigint;
  v_adet int := 0;
  v_musteri text;
  v_satir numeric := 0;
  v_istek iade_istekleri;
  v_sonuc jsonb;
  y record;
BEGIN
  IF jsonb_typeof(coalesce(p_kalemler, '[]')) <> 'array' OR jsonb_typeof(coalesce(p_odemeler, 'null')) <> 'array'
     OR (p_yeni_kalemler IS NOT NULL AND jsonb_typeof(p_yeni_kalemler) <> 'array') THEN
    RAISE EXCEPTION 'Kalemler ve ödemeler liste olarak verilmeli.' USING ERRCODE = '22023';
  END IF;
  IF jsonb_array_length(coalesce(p_kalemler, '[]')) > 1000 OR jsonb_array_length(p_odemeler) > 100
     OR jsonb_array_length(coalesce(p_yeni_kalemler, '[]')) > 1000 THEN
    RAISE EXCEPTION 'Bir iadede en fazla 1000 kalem ve 100 ödeme olabilir.' USING ERRCODE = '22023';
  END IF;
  SELECT * INTO t FROM tabs WHERE id = p_tab_id FOR UPDATE;
  IF t.id IS NULL OR NOT (t.business_id = ANY (tabvela_isletmelerim())) OR t.deleted_at IS NOT NULL THEN
    RAISE EXCEPTION 'Tabvela bulunamadı.' USING ERRCODE = 'P0001';
  END IF;
  PERFORM tabvela_anahtar_denetle(t.business_id, 'iade', NULL, false);
  IF t.durum IS DISTINCT FROM 'kapali' THEN
    RAISE EXCEPTION 'Yalnız kapanmış tabvela iade edilir.' USING ERRCODE = 'P0001';
  END IF;
  IF t.iade_of IS NOT NULL THEN
    RAISE EXCEPTION 'İade kaydı — işlem yapılamaz.' USING ERRCODE = 'P0001';
  END IF;
  IF p_istek_id IS NOT NULL AND (length(p_istek_id) = 0 OR length(p_istek_id) > 100) THEN
    RAISE EXCEPTION 'İade isteğinin kimliği geçersiz.' USING ERRCODE = '22023';
  END IF;
  -- A repeat of an attempt that went through (its answer was lost) gets
  -- that answer; the bill's lock above makes a repeat wait for the first.
  IF p_istek_id IS NOT NULL THEN
    SELECT * INTO v_istek FROM iade_istekleri i WHERE i.business_id = t.business_id AND i.istek_id = p_istek_id;
    IF v_istek.istek_id IS NOT NULL THEN
      IF v_istek.tab_id IS DISTINCT FROM t.id THEN
        RAISE EXCEPTION 'Bu istek kimliği başka bir iade için kullanıldı.' USING ERRCODE = '22023';
      END IF;
      RETURN v_istek.sonuc;
    END IF;
  END IF;
  IF p_sebep_id IS NULL OR NOT EXISTS (SELECT 1 FROM iptal_sebepleri s WHERE s.id = p_sebep_id
                                          AND s.business_id = t.business_id AND s.tur = 'iade') THEN
    RAISE EXCEPTION 'İade sebebi seçilmeli.' USING ERRCODE = '22023';
  END IF;

  -- What may still be given back: paid less the refunds so far.
  SELECT coalesce(sum(p.tutar), 0) INTO v_odenen FROM payments p WHERE p.tab_id = t.id AND p.business_id = t.business_id;
  SELECT coalesce(-sum(p.tutar), 0) INTO v_verilen
    FROM payments p JOIN tabs r ON r.id = p.tab_id AND r.business_id = p.business_id
   WHERE r.iade_of = t.id AND r.deleted_at IS NULL;
  -- Every entry carries its method and a whole amount above 0: an entry
  -- without one would make the sums below unknown and pass the ceiling.
  FOR e IN SELECT * FROM jsonb_array_elements(p_odemeler) LOOP
    IF jsonb_typeof(e) IS DISTINCT FROM 'object' OR jsonb_typeof(e -> 'tutar') IS DISTINCT FROM 'number' OR (e ->> 'tutar')::numeric <> trunc((e ->> 'tutar')::numeric)
       OR (e ->> 'tutar')::numeric <= 0 OR (e ->> 'tutar')::numeric > 1e12
       OR coalesce(e ->> 'yontem', '') NOT IN ('nakit', 'kart', 'entegre', 'diger', 'acik_hesap', 'bakiye') THEN
      RAISE EXCEPTION 'İade ödemesi geçersiz: her satırda yöntem ve sıfırdan büyük tam bir tutar olmalı.'
        USING ERRCODE = '22023';
    END IF;
    v_toplam := v_toplam + (e ->> 'tutar')::bigint;
  END LOOP;
  IF v_toplam IS NULL OR v_toplam <= 0 OR v_toplam > greatest(0, v_odenen - v_verilen) THEN
    RAISE EXCEPTION 'Seçili kalem yok ya da geri verilecek tutar kalmadı.' USING ERRCODE = 'P0001';
  END IF;
  -- Money goes back the way it came: per method at most what was taken with
  -- it on this bill less what went back with it (voids and method changes
  -- included, an uncollected rest never).
  FOR y IN
    SELECT x.yontem, sum(x.tutar) AS tutar,
           coalesce((SELECT sum(p.tutar) FROM payments p
                      WHERE p.business_id = t.business_id AND p.yontem = x.yontem
                        AND (p.tab_id = t.id OR p.tab_id IN (SELECT r.id FROM tabs r WHERE r.iade_of = t.id
                                                                AND r.business_id = t.business_id
                                                                AND r.deleted_at IS NULL))), 0) AS kalan
      FROM (SELECT e2 ->> 'yontem' AS yontem, (e2 ->> 'tutar')::bigint AS tutar
              FROM jsonb_array_elements(p_odemeler) e2) x
     GROUP BY x.yontem
  LOOP
    IF y.tutar > greatest(0, y.kalan) THEN
      RAISE EXCEPTION 'Bu fişten % olarak en çok % geri verilebilir: iade, tahsilatın alındığı yöntemle yapılır.',
        CASE y.yontem WHEN 'acik_hesap' THEN 'veresiye' WHEN 'entegre' THEN 'entegre kart' ELSE y.yontem END,
        tabvela_tl(greatest(0, y.kalan)) USING ERRCODE = 'P0001';
    END IF;
  END LOOP;

  INSERT INTO tabs (id, business_id, table_id, tip, durum, iade_of, iade_sebep_id, acan_user, kapatan_user, acildi_at,
                    kapandi_at, musteri_id, yapilandirma_id, iskonto_deger, iskonto_kalem_toplam)
    VALUES (v_iade, t.business_id, t.table_id, t.tip, 'kapali', t.id, p_sebep_id, tabvela_uid(), tabvela_uid(), now(),
            now(), t.musteri_id, t.yapilandirma_id, 0, 0);

  FOR e IN SELECT * FROM jsonb_array_elements(coalesce(p_kalemler, '[]')) LOOP
    SELECT * INTO k FROM order_items x
     WHERE x.id = e ->> 'kalem_id' AND x.tab_id = t.id AND x.business_id = t.business_id AND x.deleted_at IS NULL
       AND x.durum IS DISTINCT FROM 'iptal' AND x.modifier_parent_id IS NULL;
    IF k.id IS NULL THEN
      RAISE EXCEPTION 'İade edilecek kalem bu fişte yok.' USING ERRCODE = 'P0001';
    END IF;
    IF coalesce(k.ikram, 0) <> 0 THEN
      RAISE EXCEPTION 'İkram — para alınmadı, iade edilemez.' USING ERRCODE = 'P0001';
    END IF;
    v_miktar := CASE WHEN jsonb_typeof(e -> 'miktar') = 'number' THEN abs((e ->> 'miktar')::numeric) END;
    SELECT coalesce(k.miktar, 1) + coalesce(sum(r.miktar), 0) INTO v_kalan
      FROM order_items r WHERE r.iade_of = k.id AND r.business_id = k.business_id AND r.deleted_at IS NULL;
    IF v_miktar IS NULL OR v_miktar <= 0 OR v_miktar > v_kalan THEN
      RAISE EXCEPTION 'Kalemin iade edilebilir adedi aşıldı.' USING ERRCODE = 'P0001';
    END IF;
    -- The chosen lines bound a line refund: net unit (the line discount per
    -- unit taken off) × the units given back, as the refund form counts it.
    v_satir := v_satir + (coalesce(k.birim_fiyat, 0)
                          - CASE WHEN coalesce(k.miktar, 0) = 0 THEN 0
                                 ELSE floor(coalesce(k.iskonto_kurus, 0) / k.miktar::numeric + 0.5) END) * v_miktar;
    INSERT INTO order_items (id, business_id, tab_id, product_id, urun_ad, birim_fiyat, miktar, kdv_orani, durum, ikram,
                             iade_of, muhasebe_grup_id, ekleyen_user, created_at, updated_at)
      VALUES (gen_random_uuid()::text, t.business_id, v_iade, k.product_id, k.urun_ad, k.birim_fiyat, -v_miktar,
              k.kdv_orani, 'teslim', 0, k.id, k.muhasebe_grup_id, tabvela_uid(), now(), now());
    v_adet := v_adet + 1;
  END LOOP;
  IF v_adet > 0 AND v_toplam > greatest(0, floor(v_satir + 0.5)) THEN
    RAISE EXCEPTION 'İade tutarı seçilen kalemlerin tutarını (%) aşıyor.', tabvela_tl(greatest(0, floor(v_satir + 0.5)))
      USING ERRCODE = 'P0001';
  END IF;

  FOR e IN SELECT * FROM jsonb_array_elements(p_odemeler) LOOP
    v_musteri := NULL;
    IF e ->> 'yontem' IN ('acik_hesap', 'bakiye') THEN
      SELECT p.musteri_id INTO v_musteri FROM payments p
       WHERE p.tab_id = t.id AND p.business_id = t.business_id AND p.yontem = e ->> 'yontem' AND p.iptal_of IS NULL
         AND p.musteri_id IS NOT NULL
       ORDER BY p.created_at LIMIT 1;
      IF v_musteri IS NULL THEN
        RAISE EXCEPTION 'Bu fişte bu türde müşteri ödemesi yok.' USING ERRCODE = 'P0001';
      END IF;
    END IF;
    INSERT INTO payments (id, business_id, tab_id, tutar, yontem, musteri_id, alan_user, created_at)
      VALUES (gen_random_uuid()::text, t.business_id, v_iade, -(e ->> 'tutar')::bigint, e ->> 'yontem', v_musteri,
              tabvela_uid(), now());
  END LOOP;

  INSERT INTO islem_log (business_id, actor_user, islem_tipi, hedef_tip, hedef_id, tab_id, tutar, eski_deger, sebep,
                         created_at)
    VALUES (t.business_id, tabvela_uid(), 'iade', 'tab', v_iade, t.id, v_toplam,
            CASE WHEN v_adet = 0 THEN 'serbest tutar' ELSE v_adet || ' kalem' END,
            (SELECT s.ad FROM iptal_sebepleri s WHERE s.id = p_sebep_id), now());

  IF p_yeni_kalemler IS NOT NULL THEN
    IF t.table_id IS NOT NULL AND EXISTS (SELECT 1 FROM tabs o WHERE o.table_id = t.table_id
                                             AND o.business_id = t.business_id AND o.durum = 'acik'
                                             AND o.deleted_at IS NULL) THEN
      RAISE EXCEPTION 'Masa dolu: üzerinde şu an açık bir tabvela var — önce onu kapat.' USING ERRCODE = 'P0001';
    END IF;
    v_yeni := gen_random_uuid()::text;
    INSERT INTO tabs (id, business_id, table_id, tip, durum, acan_user, acildi_at, musteri_id, yapilandirma_id,
                      iskonto_deger, iskonto_kalem_toplam, kisi_sayisi)
      VALUES (v_yeni, t.business_id, t.table_id, t.tip, 'acik', tabvela_uid(), now(), t.musteri_id, t.yapilandirma_id,
              0, 0, t.kisi_sayisi);
    FOR e IN SELECT * FROM jsonb_array_elements(p_yeni_kalemler) LOOP
      SELECT * INTO k FROM order_items x
       WHERE x.id = e ->> 'kalem_id' AND x.tab_id = t.id AND x.business_id = t.business_id AND x.deleted_at IS NULL
         AND x.durum IS DISTINCT FROM 'iptal' AND x.modifier_parent_id IS NULL;
      v_miktar := CASE WHEN jsonb_typeof(e -> 'miktar') = 'number' THEN abs((e ->> 'miktar')::numeric) END;
      IF k.id IS NULL OR v_miktar IS NULL OR v_miktar <= 0 OR v_miktar > coalesce(k.miktar, 1) THEN
        RAISE EXCEPTION 'Yeni tabvelanın kalemleri satılan fişten olmalı.' USING ERRCODE = 'P0001';
      END IF;
      INSERT INTO order_items (id, business_id, tab_id, product_id, urun_ad, birim_fiyat, miktar, kdv_orani, durum,
                               ikram, muhasebe_grup_id, prep_station, merkez_id, secimler, ekleyen_user, created_at,
                               updated_at)
        VALUES (gen_random_uuid()::text, t.business_id, v_yeni, k.product_id, k.urun_ad, k.birim_fiyat, v_miktar,
                k.kdv_orani, 'teslim', CASE WHEN (e ->> 'ikram')::boolean THEN 1 ELSE 0 END, k.muhasebe_grup_id,
                k.prep_station, k.merkez_id, k.secimler, tabvela_uid(), now(), now());
    END LOOP;
  END IF;
  v_sonuc := jsonb_build_object('iade_id', v_iade, 'yeni_id', v_yeni);
  IF p_istek_id IS NOT NULL THEN
    INSERT INTO iade_istekleri (business_id, istek_id, tab_id, sonuc) VALUES (t.business_id, p_istek_id, t.id, v_sonuc);
  END IF;
  RETURN v_sonuc;
END $f$;
REVOKE ALL ON FUNCTION rpc.web_iade_et(text, jsonb, jsonb, text, jsonb, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION rpc.web_iade_et(text, jsonb, jsonb, text, jsonb, text) TO tabvela_uye;
