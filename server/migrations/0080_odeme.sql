-- Closed bills after the payment: the day's lists, refunds (also refund and
-- reopen), reopening and the correction of a payment's method, and the two
-- system payment methods every business gets. Each write is one transaction
-- with its audit entry, so a failure leaves no trace. The procedures run as
-- their owner and check the caller themselves.

-- Every business has "Nakit" and "Kart" from the start; they cannot be
-- deleted (methods never are) and their kind stays.
CREATE FUNCTION tabvela_sistem_yontemleri(p_business text) RETURNS void LANGUAGE sql AS $f$
  INSERT INTO payment_methods (business_id, ad, tip, kasada_sayilir, cekmece_acilir, nakit_benzeri, qr_ile_odeme,
                               hizli_odeme, sistem, aktif, sira, okc_odeme_tipi, updated_at)
  SELECT p_business, y.ad, y.tip, y.kasa, y.cekmece, y.nakit, 0, 0, 1, 1, y.sira, y.okc, now()
    FROM (VALUES ('Nakit', 'nakit', 1, 1, 1, 1, 1), ('Kart', 'kart', 0, 0, 0, 2, 3))
         AS y (ad, tip, kasa, cekmece, nakit, sira, okc)
   WHERE NOT EXISTS (SELECT 1 FROM payment_methods m WHERE m.business_id = p_business AND m.sistem = 1 AND m.tip = y.tip);
$f$;
REVOKE ALL ON FUNCTION tabvela_sistem_yontemleri(text) FROM PUBLIC;

CREATE FUNCTION tabvela_isletme_yontemleri() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = pg_catalog, public, pg_temp AS $f$
BEGIN
  PERFORM tabvela_sistem_yontemleri(NEW.id);
  RETURN NULL;
END $f$;
CREATE TRIGGER businesses_sistem_yontemleri AFTER INSERT ON businesses
  FOR EACH ROW EXECUTE FUNCTION tabvela_isletme_yontemleri();
SELECT tabvela_sistem_yontemleri(id) FROM businesses;

-- A system method keeps its kind and stays active, whoever writes it.
CREATE FUNCTION tabvela_sistem_yontemi_korut() RETURNS trigger LANGUAGE plpgsql AS $f$
BEGIN
  IF OLD.sistem = 1 AND (NEW.tip IS DISTINCT FROM OLD.tip OR coalesce(NEW.aktif, 1) <> 1 OR NEW.sistem IS DISTINCT FROM 1)
  THEN
    RAISE EXCEPTION 'Sistem yönteminin türü ve durumu değiştirilemez.' USING ERRCODE = 'P0001';
  END IF;
  RETURN NEW;
END $f$;
CREATE TRIGGER payment_methods_sistem BEFORE UPDATE ON payment_methods
  FOR EACH ROW EXECUTE FUNCTION tabvela_sistem_yontemi_korut();

-- The caller's business for a list: an active member, else refused.
CREATE FUNCTION tabvela_liste_isletmesi(p_business text) RETURNS void LANGUAGE plpgsql STABLE AS $f$
BEGIN
  IF p_business IS NULL OR NOT (p_business = ANY (tabvela_isletmelerim())) THEN
    PERFORM tabvela_yetkisiz('Bu işlem için yetkin yok.');
  END IF;
END $f$;
REVOKE ALL ON FUNCTION tabvela_liste_isletmesi(text) FROM PUBLIC;

-- The bills closed in [p_start, p_end) with what was paid on them, their
-- payment kinds and live tips. A member without "ciro_gor" sees only the
-- bills he opened.
CREATE FUNCTION rpc.web_odemeler_listesi(p_business_id text, p_start timestamptz, p_end timestamptz)
  RETURNS TABLE (id text, tip text, table_id text, acan_user text, acan_ad text, kapandi_at timestamptz,
                 odenen bigint, yontemler text, bahsis bigint, iade_of text)
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
#variable_conflict use_column
BEGIN
  PERFORM tabvela_liste_isletmesi(p_business_id);
  RETURN QUERY
  SELECT t.id, t.tip, t.table_id, t.acan_user,
         (SELECT m.ad FROM business_members m WHERE m.business_id = t.business_id AND m.user_id = t.acan_user LIMIT 1),
         t.kapandi_at,
         coalesce((SELECT sum(p.tutar) FROM payments p WHERE p.tab_id = t.id AND p.business_id = t.business_id), 0)::bigint,
         (SELECT string_agg(DISTINCT p.yontem, ',') FROM payments p
           WHERE p.tab_id = t.id AND p.business_id = t.business_id AND p.iptal_of IS NULL AND p.yontem IS NOT NULL
             AND NOT EXISTS (SELECT 1 FROM payments v WHERE v.iptal_of = p.id)),
         coalesce((SELECT sum(b.tutar) FROM bahsis b WHERE b.tab_id = t.id AND b.business_id = t.business_id), 0)::bigint,
         t.iade_of
    FROM tabs t
   WHERE t.business_id = p_business_id AND t.durum = 'kapali' AND t.deleted_at IS NULL
     AND t.kapandi_at >= p_start AND t.kapandi_at < p_end
     AND (yetkili(p_business_id, 'ciro_gor') OR t.acan_user = tabvela_uid())
   ORDER BY t.kapandi_at DESC, t.id;
END $f$;
REVOKE ALL ON FUNCTION rpc.web_odemeler_listesi(text, timestamptz, timestamptz) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION rpc.web_odemeler_listesi(text, timestamptz, timestamptz) TO tabvela_uye;

-- The bills closed in [p_start, p_end) with their gross (complimentary lines
-- left out) and discount, newest first. Needs "tabvela_geri_ac" or "iade".
CREATE FUNCTION rpc.web_closed_tabs(p_business_id text, p_start timestamptz, p_end timestamptz)
  RETURNS TABLE (id text, tip text, table_id text, kapandi_at timestamptz, brut bigint, iskonto_tip text,
                 iskonto_deger bigint, kisi_sayisi bigint, iade_of text)
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
#variable_conflict use_column
BEGIN
  PERFORM tabvela_liste_isletmesi(p_business_id);
  IF NOT yetkili(p_business_id, 'iade') THEN
    PERFORM tabvela_anahtar_denetle(p_business_id, 'tabvela_geri_ac', NULL, false);
  END IF;
  RETURN QUERY
  SELECT t.id, t.tip, t.table_id, t.kapandi_at,
         coalesce((SELECT round(sum(coalesce(k.birim_fiyat, 0) * coalesce(k.miktar, 1)))
                     FROM order_items k
                    WHERE k.tab_id = t.id AND k.business_id = t.business_id AND k.deleted_at IS NULL
                      AND k.durum IS DISTINCT FROM 'iptal' AND coalesce(k.ikram, 0) = 0), 0)::bigint,
         t.iskonto_tip, t.iskonto_deger, t.kisi_sayisi, t.iade_of
    FROM tabs t
   WHERE t.business_id = p_business_id AND t.durum = 'kapali' AND t.deleted_at IS NULL
     AND t.kapandi_at >= p_start AND t.kapandi_at < p_end
   ORDER BY t.kapandi_at DESC, t.id;
END $f$;
REVOKE ALL ON FUNCTION rpc.web_closed_tabs(text, timestamptz, timestamptz) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION rpc.web_closed_tabs(text, timestamptz, timestamptz) TO tabvela_uye;

-- The business day of an instant: its calendar day in Turkey, where the
-- tills stand (the country keeps one offset all year).
CREATE FUNCTION tabvela_is_gunu(p_an timestamptz) RETURNS date LANGUAGE sql IMMUTABLE AS $f$
  SELECT (p_an AT TIME ZONE 'Europe/Istanbul')::date;
$f$;

-- A payment's method was entered wrong (card taken as cash): the payment is
-- closed by a reversing row and a new row with the new kind is written, in
-- one transaction with its audit entry. Refused for a payment the fiscal
-- register took (the register's document cannot change), for a payment of a
-- bill that did not close today, for a void or a voided payment, after a
-- refund of the bill, and without "odeme_iptal". Returns the new payment's id.
CREATE FUNCTION rpc.web_odeme_yontem_degistir(p_payment_id text, p_yontem text)
  RETURNS text LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  p payments;
  t tabs;
  v_yeni text := gen_random_uuid()::text;
BEGIN
  IF p_yontem IS NULL OR p_yontem NOT IN ('nakit', 'kart') THEN
    RAISE EXCEPTION 'Yeni yöntem nakit ya da kart olmalı.' USING ERRCODE = '22023';
  END IF;
  SELECT * INTO p FROM payments WHERE id = p_payment_id FOR UPDATE;
  IF p.id IS NULL OR NOT (p.business_id = ANY (tabvela_isletmelerim())) THEN
    RAISE EXCEPTION 'Ödeme bulunamadı.' USING ERRCODE = 'P0001';
  END IF;
  PERFORM tabvela_anahtar_denetle(p.business_id, 'odeme_iptal', NULL, false);
  SELECT * INTO t FROM tabs WHERE id = p.tab_id AND business_id = p.business_id FOR UPDATE;
  IF p.iptal_of IS NOT NULL OR coalesce(p.tutar, 0) <= 0
     OR EXISTS (SELECT 1 FROM payments v WHERE v.iptal_of = p.id) THEN
    RAISE EXCEPTION 'Bu tahsilatın yöntemi değiştirilemez.' USING ERRCODE = 'P0001';
  END IF;
  IF p.mali_belge_id IS NOT NULL OR p.okc_islem IS NOT NULL THEN
    RAISE EXCEPTION 'ÖKC''den alınan ödemenin yöntemi değiştirilemez: kesilmiş fiş değişmez.' USING ERRCODE = 'P0001';
  END IF;
  IF t.id IS NULL OR t.durum IS DISTINCT FROM 'kapali' OR t.kapandi_at IS NULL
     OR tabvela_is_gunu(t.kapandi_at) <> tabvela_is_gunu(now()) THEN
    RAISE EXCEPTION 'Yalnız aynı iş günü içinde kapanmış fişte yapılabilir.' USING ERRCODE = 'P0001';
  END IF;
  IF EXISTS (SELECT 1 FROM tabs r WHERE r.iade_of = t.id AND r.deleted_at IS NULL) THEN
    RAISE EXCEPTION 'İade edilmiş fişte yöntem değiştirilemez.' USING ERRCODE = 'P0001';
  END IF;
  IF p.yontem = p_yontem THEN
    RAISE EXCEPTION 'Tahsilat zaten bu yöntemle kayıtlı.' USING ERRCODE = 'P0001';
  END IF;
  INSERT INTO payments (id, business_id, tab_id, tutar, yontem, iptal_of, musteri_id, alan_user, created_at, donem_id)
    VALUES (gen_random_uuid()::text, p.business_id, p.tab_id, -p.tutar, p.yontem, p.id, p.musteri_id, tabvela_uid(),
            now(), p.donem_id);
  INSERT INTO payments (id, business_id, tab_id, tutar, yontem, alan_user, created_at, donem_id, kalem_kapsam)
    VALUES (v_yeni, p.business_id, p.tab_id, p.tutar, p_yontem, tabvela_uid(), now(), p.donem_id, p.kalem_kapsam);
  INSERT INTO islem_log (business_id, actor_user, islem_tipi, hedef_tip, hedef_id, tab_id, tutar, eski_deger,
                         yeni_deger, created_at)
    VALUES (p.business_id, tabvela_uid(), 'odeme_yontem_degistir', 'payment', p.id, p.tab_id, p.tutar, p.yontem,
            p_yontem, now());
  RETURN v_yeni;
END $f$;
REVOKE ALL ON FUNCTION rpc.web_odeme_yontem_degistir(text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION rpc.web_odeme_yontem_degistir(text, text) TO tabvela_uye;

-- Refunds a closed bill, in one transaction: a new closed bill pointing at
-- the sold one with the refunded lines (negative quantities) and the refund
-- payments (negative amounts), and the audit entry 'iade'. With p_yeni_kalemler
-- (refund and reopen) a new open bill at the same table then takes those
-- lines unpaid.
--   p_kalemler: [{"kalem_id", "miktar"}] lines of the sold bill, each at most
--     what is left of it; empty for a free amount.
--   p_odemeler: [{"yontem", "tutar"}], amounts > 0 adding up to at most what
--     may still be refunded. An on-account or balance refund carries the
--     customer of the sold bill's payment of that kind, so that customer's
--     account is corrected.
--   p_yeni_kalemler: [{"kalem_id", "miktar", "ikram"}] or null.
-- Returns {"iade_id", "yeni_id"}.
CREATE FUNCTION rpc.web_iade_et(p_tab_id text, p_kalemler jsonb, p_odemeler jsonb, p_sebep_id text,
                                p_yeni_kalemler jsonb DEFAULT NULL)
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
  IF p_sebep_id IS NULL OR NOT EXISTS (SELECT 1 FROM iptal_sebepleri s WHERE s.id = p_sebep_id
                                          AND s.business_id = t.business_id AND s.tur = 'iade') THEN
    RAISE EXCEPTION 'İade sebebi seçilmeli.' USING ERRCODE = '22023';
  END IF;

  -- What may still be given back: paid less the refunds so far.
  SELECT coalesce(sum(p.tutar), 0) INTO v_odenen FROM payments p WHERE p.tab_id = t.id AND p.business_id = t.business_id;
  SELECT coalesce(-sum(p.tutar), 0) INTO v_verilen
    FROM payments p JOIN tabs r ON r.id = p.tab_id AND r.business_id = p.business_id
   WHERE r.iade_of = t.id AND r.deleted_at IS NULL;
  FOR e IN SELECT * FROM jsonb_array_elements(p_odemeler) LOOP
    IF jsonb_typeof(e -> 'tutar') <> 'number' OR (e ->> 'tutar')::numeric <> trunc((e ->> 'tutar')::numeric)
       OR (e ->> 'tutar')::numeric <= 0 OR (e ->> 'tutar')::numeric > 1e12
       OR coalesce(e ->> 'yontem', '') NOT IN ('nakit', 'kart', 'entegre', 'diger', 'acik_hesap', 'bakiye') THEN
      RAISE EXCEPTION 'İade ödemesi geçersiz.' USING ERRCODE = '22023';
    END IF;
    v_toplam := v_toplam + (e ->> 'tutar')::bigint;
  END LOOP;
  IF v_toplam <= 0 OR v_toplam > greatest(0, v_odenen - v_verilen) THEN
    RAISE EXCEPTION 'Seçili kalem yok ya da geri verilecek tutar kalmadı.' USING ERRCODE = 'P0001';
  END IF;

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
    INSERT INTO order_items (id, business_id, tab_id, product_id, urun_ad, birim_fiyat, miktar, kdv_orani, durum, ikram,
                             iade_of, muhasebe_grup_id, ekleyen_user, created_at, updated_at)
      VALUES (gen_random_uuid()::text, t.business_id, v_iade, k.product_id, k.urun_ad, k.birim_fiyat, -v_miktar,
              k.kdv_orani, 'teslim', 0, k.id, k.muhasebe_grup_id, tabvela_uid(), now(), now());
    v_adet := v_adet + 1;
  END LOOP;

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
  RETURN jsonb_build_object('iade_id', v_iade, 'yeni_id', v_yeni);
END $f$;
REVOKE ALL ON FUNCTION rpc.web_iade_et(text, jsonb, jsonb, text, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION rpc.web_iade_et(text, jsonb, jsonb, text, jsonb) TO tabvela_uye;

-- Reopens a closed bill: 'acik' again, no closer and no close time, its
-- payments kept; refused while its table holds another open bill. One
-- transaction with the audit entry 'tabvela_geri_ac'.
CREATE FUNCTION rpc.web_tab_geri_ac(p_tab_id text) RETURNS void LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  t tabs;
BEGIN
  SELECT * INTO t FROM tabs WHERE id = p_tab_id FOR UPDATE;
  IF t.id IS NULL OR NOT (t.business_id = ANY (tabvela_isletmelerim())) OR t.deleted_at IS NOT NULL THEN
    RAISE EXCEPTION 'Tabvela bulunamadı.' USING ERRCODE = 'P0001';
  END IF;
  PERFORM tabvela_anahtar_denetle(t.business_id, 'tabvela_geri_ac', NULL, false);
  IF t.durum IS DISTINCT FROM 'kapali' OR t.iade_of IS NOT NULL THEN
    RAISE EXCEPTION 'Yalnız kapanmış bir satış geri açılır.' USING ERRCODE = 'P0001';
  END IF;
  IF t.table_id IS NOT NULL AND EXISTS (SELECT 1 FROM tabs o WHERE o.table_id = t.table_id AND o.id <> t.id
                                           AND o.business_id = t.business_id AND o.durum = 'acik'
                                           AND o.deleted_at IS NULL) THEN
    RAISE EXCEPTION 'Masa dolu: üzerinde şu an açık bir tabvela var. Önce onu kapat, sonra bunu geri aç.'
      USING ERRCODE = 'P0001';
  END IF;
  UPDATE tabs SET durum = 'acik', kapandi_at = NULL, kapatan_user = NULL WHERE id = t.id;
  INSERT INTO islem_log (business_id, actor_user, islem_tipi, hedef_tip, hedef_id, tab_id, created_at)
    VALUES (t.business_id, tabvela_uid(), 'tabvela_geri_ac', 'tab', t.id, t.id, now());
END $f$;
REVOKE ALL ON FUNCTION rpc.web_tab_geri_ac(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION rpc.web_tab_geri_ac(text) TO tabvela_uye;
