-- A reprice to an order profile leaves an audit entry like every other
-- change of a bill's prices: who, which bill, the profile's name as the
-- reason, how many lines and by how much the bill's gross moved. Nothing
-- else of the procedure changes.
CREATE OR REPLACE FUNCTION rpc.web_kalem_fiyatlarini_profile_cek(p_tab_id text, p_profil_id text)
  RETURNS bigint LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  t tabs;
  p order_profilleri;
  v_adet bigint;
  v_fark numeric;
BEGIN
  SELECT * INTO t FROM tabs WHERE id = p_tab_id FOR UPDATE;
  IF t.id IS NULL OR NOT (t.business_id = ANY (tabvela_isletmelerim())) THEN
    RAISE EXCEPTION 'Tabvela bulunamadı.' USING ERRCODE = 'P0001';
  END IF;
  IF NOT tabvela_kasa_uyesi(t.business_id) THEN
    PERFORM tabvela_yetkisiz('Hesaplara yalnız POS''u kullanan personel yazabilir.');
  END IF;
  IF t.durum IS DISTINCT FROM 'acik' OR t.deleted_at IS NOT NULL THEN
    RAISE EXCEPTION 'Tabvela artık açık değil.' USING ERRCODE = 'P0001';
  END IF;
  SELECT * INTO p FROM order_profilleri
   WHERE id = p_profil_id AND business_id = t.business_id AND deleted_at IS NULL AND aktif IS DISTINCT FROM 0;
  IF p.id IS NULL THEN
    RAISE EXCEPTION 'Sipariş profili bulunamadı.' USING ERRCODE = 'P0001';
  END IF;
  IF coalesce(p.odenmemis_kalemlere, 0) = 0 THEN
    RETURN 0;
  END IF;
  IF EXISTS (SELECT 1 FROM payments o
              WHERE o.tab_id = t.id AND o.business_id = t.business_id AND o.iptal_of IS NULL
                AND NOT EXISTS (SELECT 1 FROM payments v WHERE v.iptal_of = o.id AND v.business_id = t.business_id)) THEN
    RAISE EXCEPTION 'Ödeme alınmış tabvelada kalem fiyatları profile göre değiştirilmez.' USING ERRCODE = 'P0001';
  END IF;
  WITH yeni AS (
    SELECT i.id,
           CASE WHEN p.fiyat_listesi_id IS NULL OR k.fiyat IS NULL THEN u.fiyat
                WHEN p.tip = 'happyhour' THEN least(k.fiyat, u.fiyat)
                ELSE k.fiyat END AS fiyat
      FROM order_items i
      JOIN products u ON u.id = i.product_id AND u.business_id = i.business_id
      LEFT JOIN LATERAL (SELECT f.fiyat FROM fiyat_listesi_kalem f
                          WHERE f.liste_id = p.fiyat_listesi_id AND f.product_id = i.product_id
                            AND f.business_id = i.business_id AND f.deleted_at IS NULL
                          ORDER BY f.id LIMIT 1) k ON true
     WHERE i.tab_id = t.id AND i.business_id = t.business_id AND i.deleted_at IS NULL
       AND i.durum IS DISTINCT FROM 'iptal' AND coalesce(i.ikram, 0) = 0 AND coalesce(i.iskonto_kurus, 0) = 0
       AND i.modifier_parent_id IS NULL AND i.combo_parent_id IS NULL AND i.combo_ad IS NULL
       AND coalesce(i.miktar, 0) > 0 AND u.fiyat_tipi IS DISTINCT FROM 'acik'
  ), degisen AS (
    SELECT i.id, coalesce(i.birim_fiyat, 0) AS eski, y.fiyat, coalesce(i.miktar, 1) AS miktar
      FROM order_items i JOIN yeni y ON y.id = i.id
     WHERE y.fiyat > 0 AND i.birim_fiyat IS DISTINCT FROM y.fiyat
  ), yazilan AS (
    UPDATE order_items i SET birim_fiyat = d.fiyat, updated_at = now()
      FROM degisen d WHERE i.id = d.id
    RETURNING d.eski, d.fiyat, d.miktar
  )
  SELECT count(*), coalesce(sum((fiyat - eski) * miktar), 0) INTO v_adet, v_fark FROM yazilan;
  IF v_adet > 0 THEN
    INSERT INTO islem_log (business_id, actor_user, islem_tipi, hedef_tip, hedef_id, tab_id, tutar, eski_deger,
                           yeni_deger, sebep, created_at)
      VALUES (t.business_id, tabvela_uid(), 'profil_fiyat', 'tab', t.id, t.id, round(v_fark), NULL,
              v_adet || ' kalem', p.ad, now());
  END IF;
  RETURN v_adet;
END $f$;
