-- Merging a bill into another and moving lines between bills. Both run only
-- on the backend, each in one transaction that also writes its one audit
-- entry. They run as their owner, so each checks the caller itself: every
-- bill and line must belong to a business where the caller is an active
-- member, and the caller must hold the operation's key.

-- The bill discount after lines left or joined the bill, the way the till
-- refreshes it: line discounts are folded into one amount with the bill's own
-- part.
CREATE FUNCTION tabvela_tab_iskonto_yenile(p_tab text) RETURNS void LANGUAGE plpgsql AS $f$
DECLARE
  t tabs;
  v_brut numeric;
  v_simdiki bigint;
  v_katli bigint;
  v_pay bigint;
  v_yeni bigint;
BEGIN
  SELECT * INTO t FROM tabs WHERE id = p_tab;
  IF NOT FOUND THEN
    RETURN;
  END IF;
  SELECT coalesce(sum(coalesce(k.birim_fiyat, 0) * coalesce(k.miktar, 1)) FILTER (WHERE coalesce(k.ikram, 0) = 0), 0),
         coalesce(sum(coalesce(k.iskonto_kurus, 0)), 0)
    INTO v_brut, v_simdiki
    FROM order_items k
   WHERE k.tab_id = p_tab AND k.deleted_at IS NULL AND k.durum IS DISTINCT FROM 'iptal';
  v_katli := coalesce(t.iskonto_kalem_toplam, 0);
  IF v_katli = 0 AND v_simdiki = 0 THEN
    RETURN;
  END IF;
  v_pay := CASE t.iskonto_tip WHEN 'yuzde' THEN round(v_brut * coalesce(t.iskonto_deger, 0) / 100)
                              WHEN 'tutar' THEN coalesce(t.iskonto_deger, 0) ELSE 0 END;
  v_yeni := greatest(0, v_pay - v_katli) + v_simdiki;
  UPDATE tabs SET iskonto_tip = CASE WHEN v_yeni = 0 THEN NULL ELSE 'tutar' END, iskonto_deger = v_yeni,
                  iskonto_kalem_toplam = v_simdiki
   WHERE id = p_tab;
END $f$;
REVOKE ALL ON FUNCTION tabvela_tab_iskonto_yenile(text) FROM PUBLIC;

-- The two bills of a merge or a move, locked in id order (two opposite calls
-- at once cannot deadlock): both of one business where the caller is an
-- active member (a bill of any other business is as unknown as a missing
-- one), the caller holding the operation's key, both still open. Returns the
-- source.
CREATE FUNCTION tabvela_iki_acik_tab(p_kaynak text, p_hedef text, p_anahtar text, p_kaynak_kapali text)
  RETURNS tabs LANGUAGE plpgsql AS $f$
DECLARE
  k tabs;
  h tabs;
BEGIN
  PERFORM 1 FROM tabs WHERE id IN (p_kaynak, p_hedef) ORDER BY id FOR UPDATE;
  SELECT * INTO k FROM tabs WHERE id = p_kaynak;
  SELECT * INTO h FROM tabs WHERE id = p_hedef;
  IF k.id IS NULL OR h.id IS NULL OR NOT (k.business_id = ANY (tabvela_isletmelerim()))
     OR h.business_id IS DISTINCT FROM k.business_id THEN
    RAISE EXCEPTION 'Tabvela bulunamadı.' USING ERRCODE = 'P0001';
  END IF;
  PERFORM tabvela_anahtar_denetle(k.business_id, p_anahtar, NULL, false);
  IF k.durum IS DISTINCT FROM 'acik' OR k.deleted_at IS NOT NULL THEN
    RAISE EXCEPTION '%', p_kaynak_kapali USING ERRCODE = 'P0001';
  END IF;
  IF h.durum IS DISTINCT FROM 'acik' OR h.deleted_at IS NOT NULL THEN
    RAISE EXCEPTION 'Hedef tabvela artık açık değil.' USING ERRCODE = 'P0001';
  END IF;
  RETURN k;
END $f$;
REVOKE ALL ON FUNCTION tabvela_iki_acik_tab(text, text, text, text) FROM PUBLIC;

-- Merges the source bill into the target: every line of the source (with its
-- option rows, combo parts, seats and courses) moves to the target, the
-- source closes empty with the target named in `birlesti_hedef`, its bill
-- discount drops and the target's discount is refreshed over all lines. A
-- source with money taken is refused: the payment would stay on a closed,
-- empty bill while the target asks for the full amount again. Returns the
-- number of items moved.
CREATE FUNCTION rpc.web_merge_tabs(p_kaynak text, p_hedef text, p_sebep text DEFAULT NULL)
  RETURNS bigint LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  k tabs;
  v_adet bigint;
  v_tutar numeric;
BEGIN
  IF nullif(p_kaynak, '') IS NULL OR nullif(p_hedef, '') IS NULL THEN
    RAISE EXCEPTION 'Kaynak ve hedef tabvela gerekli.' USING ERRCODE = '22023';
  END IF;
  IF p_kaynak = p_hedef THEN
    RAISE EXCEPTION 'Bir tabvela kendisiyle birleştirilemez.' USING ERRCODE = '22023';
  END IF;
  k := tabvela_iki_acik_tab(p_kaynak, p_hedef, 'masa_tasi', 'Birleştirilecek tabvela artık açık değil.');
  IF (SELECT coalesce(sum(p.tutar), 0) FROM payments p WHERE p.tab_id = p_kaynak) <> 0 THEN
    RAISE EXCEPTION 'Ödemesi alınmış bir tabvela birleştirilemez; kalemlerini başka masaya taşıyabilirsin.'
      USING ERRCODE = 'P0001';
  END IF;

  SELECT coalesce(sum(coalesce(x.miktar, 1)) FILTER (WHERE x.modifier_parent_id IS NULL AND x.combo_parent_id IS NULL), 0),
         coalesce(sum(coalesce(x.birim_fiyat, 0) * coalesce(x.miktar, 1)) FILTER (WHERE coalesce(x.ikram, 0) = 0), 0)
    INTO v_adet, v_tutar
    FROM order_items x
   WHERE x.tab_id = p_kaynak AND x.business_id = k.business_id AND x.deleted_at IS NULL
     AND x.durum IS DISTINCT FROM 'iptal';
  UPDATE order_items SET tab_id = p_hedef, updated_at = now() WHERE tab_id = p_kaynak AND business_id = k.business_id;
  UPDATE tabs SET durum = 'kapali', birlesti_hedef = p_hedef, kapatan_user = tabvela_uid(), kapandi_at = now(),
                  iskonto_tip = NULL, iskonto_deger = 0, iskonto_kalem_toplam = 0, iskonto_indirim_id = NULL,
                  iskonto_user = NULL
   WHERE id = p_kaynak;
  PERFORM tabvela_tab_iskonto_yenile(p_hedef);
  INSERT INTO islem_log (business_id, actor_user, islem_tipi, hedef_tip, hedef_id, tab_id, tutar, eski_deger,
                         yeni_deger, sebep, created_at)
    VALUES (k.business_id, tabvela_uid(), 'masa_birlestir', 'tab', p_hedef, p_kaynak, round(v_tutar),
            v_adet || ' kalem', p_hedef, nullif(btrim(p_sebep), ''), now());
  RETURN v_adet;
END $f$;

-- Moves lines of one open bill to another open bill of the same business:
-- each listed line with its option rows. Option rows are not listed on their
-- own, combo lines never move (a combo is priced as a whole), cancelled lines
-- stay. Both bills' discounts are refreshed. All lines move or none. Returns
-- the number of lines moved.
CREATE FUNCTION rpc.web_transfer_items(p_ids jsonb, p_hedef text, p_sebep text DEFAULT NULL)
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
    RAISE EXCEPTION 'Kalem yalnız BAŞKA bir açık tabvelaa taşınabilir. Önce hedef masayı aç, sonra buraya dön.'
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

REVOKE ALL ON FUNCTION rpc.web_merge_tabs(text, text, text), rpc.web_transfer_items(jsonb, text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION rpc.web_merge_tabs(text, text, text), rpc.web_transfer_items(jsonb, text, text)
  TO tabvela_uye;
