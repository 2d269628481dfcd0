-- The line-move procedure's refusal of its own bill as target read
-- "tabvelaa", the ending of a word ending in a consonant: the body is restated
-- with "tabvelaya" and nothing else changed.
CREATE OR REPLACE FUNCTION rpc.web_transfer_items(p_ids jsonb, p_hedef text, p_sebep text DEFAULT NULL)
  RETURNS bigint LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  v_ids text[];
  v_kaynaklar text[];
  k tabs;
  x order_items;
  v_bulunan int := 0;
  v_tutar numeric;
BEGIN
  IF jsonb_typeof(p_ids) IS DISTINCT FROM 'array'
     OR EXISTS (SELECT 1 FROM jsonb_array_elements(p_ids) e WHERE jsonb_typeof(e) <> 'string') THEN
    RAISE EXCEPTION 'Kalemler bir metin listesi olarak verilmeli.' USING ERRCODE = '22023';
  END IF;
  SELECT array_agg(DISTINCT e) INTO v_ids FROM jsonb_array_elements_text(p_ids) e;
  IF v_ids IS NULL THEN
    RAISE EXCEPTION 'Taşınacak kalem seç.' USING ERRCODE = '22023';
  END IF;
  IF cardinality(v_ids) > 1000 THEN
    RAISE EXCEPTION 'Bir seferde en fazla 1000 kalem taşınabilir.' USING ERRCODE = '22023';
  END IF;
  IF nullif(p_hedef, '') IS NULL THEN
    RAISE EXCEPTION 'Hedef tabvela gerekli.' USING ERRCODE = '22023';
  END IF;
  SELECT array_agg(DISTINCT o.tab_id) INTO v_kaynaklar FROM order_items o WHERE o.id = ANY (v_ids);
  IF cardinality(v_kaynaklar) > 1 THEN
    RAISE EXCEPTION 'Kalemler tek bir tabveladan taşınır.' USING ERRCODE = '22023';
  END IF;
  IF v_kaynaklar[1] IS NULL THEN
    RAISE EXCEPTION 'Kalem bulunamadı.' USING ERRCODE = 'P0001';
  END IF;
  IF v_kaynaklar[1] = p_hedef THEN
    RAISE EXCEPTION 'Kalem yalnız BAŞKA bir açık tabvelaya taşınabilir. Önce hedef masayı aç, sonra buraya dön.'
      USING ERRCODE = 'P0001';
  END IF;
  k := tabvela_iki_acik_tab(v_kaynaklar[1], p_hedef, 'kalem_tasi', 'Kalemlerin tabvelası artık açık değil.');

  -- Read again under lock: a merge that ran meanwhile may have taken them.
  FOR x IN SELECT * FROM order_items o WHERE o.id = ANY (v_ids) ORDER BY o.id FOR UPDATE LOOP
    v_bulunan := v_bulunan + 1;
    IF x.tab_id IS DISTINCT FROM k.id OR x.business_id IS DISTINCT FROM k.business_id THEN
      RAISE EXCEPTION 'Kalemler başka bir tabvelaya geçmiş; yeniden dene.' USING ERRCODE = 'P0001';
    END IF;
    IF x.deleted_at IS NOT NULL OR x.durum = 'iptal' THEN
      RAISE EXCEPTION 'İptal edilmiş kalem taşınamaz: %', x.urun_ad USING ERRCODE = 'P0001';
    END IF;
    IF x.modifier_parent_id IS NOT NULL THEN
      RAISE EXCEPTION 'Seçenek satırı kendi kalemiyle birlikte taşınır: %', x.urun_ad USING ERRCODE = '22023';
    END IF;
    IF x.combo_parent_id IS NOT NULL OR x.combo_ad IS NOT NULL THEN
      RAISE EXCEPTION 'Menü kalemleri bölünemez: menü tek parça taşınır, tek tek değil.' USING ERRCODE = 'P0001';
    END IF;
  END LOOP;
  IF v_bulunan <> cardinality(v_ids) THEN
    RAISE EXCEPTION 'Kalem bulunamadı.' USING ERRCODE = 'P0001';
  END IF;

  SELECT coalesce(sum(coalesce(o.birim_fiyat, 0) * coalesce(o.miktar, 1))
                    FILTER (WHERE coalesce(o.ikram, 0) = 0 AND o.deleted_at IS NULL AND o.durum IS DISTINCT FROM 'iptal'), 0)
    INTO v_tutar
    FROM order_items o
   WHERE o.tab_id = k.id AND (o.id = ANY (v_ids) OR o.modifier_parent_id = ANY (v_ids));
  UPDATE order_items o SET tab_id = p_hedef, updated_at = now()
   WHERE o.tab_id = k.id AND o.business_id = k.business_id AND (o.id = ANY (v_ids) OR o.modifier_parent_id = ANY (v_ids));
  PERFORM tabvela_tab_iskonto_yenile(k.id);
  PERFORM tabvela_tab_iskonto_yenile(p_hedef);
  INSERT INTO islem_log (business_id, actor_user, islem_tipi, hedef_tip, hedef_id, tab_id, tutar, eski_deger,
                         yeni_deger, sebep, created_at)
    VALUES (k.business_id, tabvela_uid(), 'kalem_tasi', 'order_item', p_ids ->> 0, k.id, round(v_tutar),
            cardinality(v_ids) || ' kalem', p_hedef, nullif(btrim(p_sebep), ''), now());
  RETURN cardinality(v_ids);
END $f$;
