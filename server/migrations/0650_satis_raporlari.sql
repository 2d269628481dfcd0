-- Sales report procedures. Every report reads the same closed bills of a
-- window, and every axis spreads a bill's discount over its lines so that
-- each split adds up, to the kuruş, to the turnover the device computes
-- from web_closed_tabs (gross rounded, discount capped at the gross).

-- Closed bills are always looked up by business and close time.
CREATE INDEX IF NOT EXISTS tabs_kapanis ON tabs (business_id, kapandi_at)
  WHERE durum = 'kapali' AND deleted_at IS NULL;
-- Payments taken in a window (the payment axis and the day's takings).
CREATE INDEX IF NOT EXISTS payments_isletme_zaman ON payments (business_id, created_at);

-- May the caller read sales reports of the business: an active member with
-- "ciro_gor" or the panel's "satis_rapor". Also tells whether the window is
-- one worth reading: a reversed window or one longer than 400 days (a year
-- with its comparison margin) reads nothing, so no request scans a decade.
CREATE FUNCTION tabvela_rapor_penceresi(p_business text, p_start timestamptz, p_end timestamptz)
  RETURNS boolean LANGUAGE plpgsql STABLE AS $f$
BEGIN
  PERFORM tabvela_liste_isletmesi(p_business);
  IF NOT (yetkili(p_business, 'ciro_gor') OR bo_yetkili(p_business, 'satis_rapor')) THEN
    PERFORM tabvela_yetkisiz('Satış raporlarını görme yetkiniz yok.');
  END IF;
  RETURN p_start IS NOT NULL AND p_end IS NOT NULL AND p_end > p_start AND p_end - p_start <= interval '400 days';
END $f$;
REVOKE ALL ON FUNCTION tabvela_rapor_penceresi(text, timestamptz, timestamptz) FROM PUBLIC;

-- Bill turnover as the device computes it: gross rounded half up, the bill
-- discount (percent of the gross or an amount) capped to [0, gross].
CREATE FUNCTION tabvela_tabvela_cirosu(p_brut numeric, p_tip text, p_deger bigint) RETURNS bigint
  LANGUAGE sql IMMUTABLE AS $f$
  -- One expression, so the planner inlines it into the line splits.
  SELECT greatest(0::bigint, floor(coalesce(p_brut, 0) + 0.5)::bigint
           - least(greatest(0::bigint, floor(coalesce(p_brut, 0) + 0.5)::bigint),
                   CASE p_tip WHEN 'yuzde' THEN floor(p_brut * coalesce(p_deger, 0) / 100 + 0.5)::bigint
                              WHEN 'tutar' THEN coalesce(p_deger, 0) ELSE 0 END)) $f$;

-- The closed bills of a window with the gross of their live lines
-- (complimentary lines apart, in `ikram`), the bill discount, guests,
-- opener and close time. Read by the reports and by the closed-bills
-- screen, which holds "iade" or "tabvela_geri_ac" instead.
DROP FUNCTION rpc.web_closed_tabs(text, timestamptz, timestamptz);
CREATE FUNCTION rpc.web_closed_tabs(p_business_id text, p_start timestamptz, p_end timestamptz)
  RETURNS TABLE (id text, tip text, table_id text, kapandi_at timestamptz, brut bigint, iskonto_tip text,
                 iskonto_deger bigint, kisi_sayisi bigint, iade_of text, ikram bigint, acan_user text, acan_ad text)
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
#variable_conflict use_column
BEGIN
  IF yetkili(p_business_id, 'iade') OR yetkili(p_business_id, 'tabvela_geri_ac') THEN
    IF p_end - p_start > interval '400 days' OR p_end <= p_start THEN RETURN; END IF;
  ELSIF NOT tabvela_rapor_penceresi(p_business_id, p_start, p_end) THEN
    RETURN;
  END IF;
  -- Each bill's lines through the tab_id index: a month of a busy year
  -- stays an index walk (a one-pass join read the whole year's lines).
  RETURN QUERY
  SELECT t.id, t.tip, t.table_id, t.kapandi_at, coalesce(k.brut, 0)::bigint, t.iskonto_tip, t.iskonto_deger,
         t.kisi_sayisi, t.iade_of, coalesce(k.ikram, 0)::bigint, t.acan_user,
         (SELECT m.ad FROM business_members m WHERE m.business_id = t.business_id AND m.user_id = t.acan_user LIMIT 1)
    FROM tabs t
    LEFT JOIN LATERAL (
      SELECT round(sum(coalesce(i.birim_fiyat, 0) * coalesce(i.miktar, 1)) FILTER (WHERE coalesce(i.ikram, 0) = 0)) AS brut,
             round(sum(coalesce(i.birim_fiyat, 0) * coalesce(i.miktar, 1)) FILTER (WHERE coalesce(i.ikram, 0) <> 0)) AS ikram
        FROM order_items i
       WHERE i.tab_id = t.id AND i.business_id = t.business_id AND i.deleted_at IS NULL
         AND i.durum IS DISTINCT FROM 'iptal') k ON true
   WHERE t.business_id = p_business_id AND t.durum = 'kapali' AND t.deleted_at IS NULL
     AND t.kapandi_at >= p_start AND t.kapandi_at < p_end
   ORDER BY t.kapandi_at DESC, t.id;
END $f$;
REVOKE ALL ON FUNCTION rpc.web_closed_tabs(text, timestamptz, timestamptz) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION rpc.web_closed_tabs(text, timestamptz, timestamptz) TO tabvela_uye;

-- The sold lines of the window's sales bills (refund bills and
-- complimentary, cancelled or deleted lines apart), each with its share of
-- the bill's turnover: value × turnover ÷ gross, unrounded. Summed over a
-- bill the shares make its turnover exactly; `tabvela_paylari_yuvarla`
-- turns group sums into whole kuruş that keep that total.
CREATE FUNCTION tabvela_satis_kalemleri(p_business text, p_start timestamptz, p_end timestamptz)
  RETURNS TABLE (tab_id text, product_id text, urun_ad text, muhasebe_grup_id text, table_id text, acan_user text,
                 kapandi_at timestamptz, kisi_sayisi bigint, miktar double precision, deger numeric, pay numeric)
  LANGUAGE sql STABLE AS $f$
  WITH b AS (
    SELECT t.id, t.table_id, t.acan_user, t.kapandi_at, t.kisi_sayisi, t.iskonto_tip, t.iskonto_deger
      FROM tabs t
     WHERE t.business_id = p_business AND t.durum = 'kapali' AND t.deleted_at IS NULL AND t.iade_of IS NULL
       AND t.kapandi_at >= p_start AND t.kapandi_at < p_end),
  k AS (
    SELECT b.*, i.product_id, i.urun_ad, i.muhasebe_grup_id, coalesce(i.miktar, 1) AS miktar,
           (coalesce(i.birim_fiyat, 0) * coalesce(i.miktar, 1))::numeric AS deger,
           sum((coalesce(i.birim_fiyat, 0) * coalesce(i.miktar, 1))::numeric) OVER (PARTITION BY b.id) AS brut
      FROM b JOIN order_items i ON i.tab_id = b.id AND i.business_id = p_business
     WHERE i.deleted_at IS NULL AND i.durum IS DISTINCT FROM 'iptal' AND coalesce(i.ikram, 0) = 0)
  SELECT k.id, k.product_id, k.urun_ad, k.muhasebe_grup_id, k.table_id, k.acan_user, k.kapandi_at, k.kisi_sayisi,
         k.miktar, k.deger,
         CASE WHEN k.brut = 0 THEN 0
              ELSE k.deger * tabvela_tabvela_cirosu(k.brut, k.iskonto_tip, k.iskonto_deger) / k.brut END
    FROM k $f$;
REVOKE ALL ON FUNCTION tabvela_satis_kalemleri(text, timestamptz, timestamptz) FROM PUBLIC;

-- Group sums of shares to whole kuruş by largest remainder (ties by
-- label), so the groups add up to the rounded total of all shares.
CREATE FUNCTION tabvela_paylari_yuvarla(p_gruplar jsonb)
  RETURNS TABLE (etiket text, tutar bigint) LANGUAGE sql IMMUTABLE AS $f$
  WITH g AS (SELECT e ->> 'etiket' AS etiket, (e ->> 'pay')::numeric AS pay FROM jsonb_array_elements(p_gruplar) e),
  r AS (SELECT g.etiket, floor(g.pay) AS taban,
               row_number() OVER (ORDER BY g.pay - floor(g.pay) DESC, g.etiket) AS sira FROM g),
  kalan AS (SELECT round((SELECT sum(pay) FROM g)) - sum(taban) AS n FROM r)
  SELECT r.etiket, (r.taban + CASE WHEN r.sira <= (SELECT n FROM kalan) THEN 1 ELSE 0 END)::bigint FROM r $f$;

-- VAT: gross sold per rate over the window's sales bills (complimentary
-- lines apart), VAT included.
CREATE FUNCTION rpc.web_kdv_ozet(p_business_id text, p_start timestamptz, p_end timestamptz)
  RETURNS TABLE (oran bigint, brut bigint)
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
#variable_conflict use_column
BEGIN
  IF NOT tabvela_rapor_penceresi(p_business_id, p_start, p_end) THEN RETURN; END IF;
  RETURN QUERY
  SELECT coalesce(i.kdv_orani, 0)::bigint, round(sum(coalesce(i.birim_fiyat, 0) * coalesce(i.miktar, 1)))::bigint
    FROM tabs t JOIN order_items i ON i.tab_id = t.id AND i.business_id = t.business_id
   WHERE t.business_id = p_business_id AND t.durum = 'kapali' AND t.deleted_at IS NULL AND t.iade_of IS NULL
     AND t.kapandi_at >= p_start AND t.kapandi_at < p_end
     AND i.deleted_at IS NULL AND i.durum IS DISTINCT FROM 'iptal' AND coalesce(i.ikram, 0) = 0
   GROUP BY 1 ORDER BY 1;
END $f$;

-- Payments taken in the window by kind: the amount (voids net out with
-- their reversing rows) and the number of payments that stand.
CREATE FUNCTION rpc.web_day_payments(p_business_id text, p_start timestamptz, p_end timestamptz)
  RETURNS TABLE (yontem text, toplam bigint, adet bigint)
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
#variable_conflict use_column
BEGIN
  IF NOT tabvela_rapor_penceresi(p_business_id, p_start, p_end) THEN RETURN; END IF;
  RETURN QUERY
  -- The voided payments found once by a join, not looked up per row.
  SELECT coalesce(p.yontem, 'diger'), sum(coalesce(p.tutar, 0))::bigint,
         count(*) FILTER (WHERE p.iptal_of IS NULL AND v.iptal_of IS NULL)::bigint
    FROM payments p
    LEFT JOIN (SELECT DISTINCT x.iptal_of FROM payments x
                WHERE x.business_id = p_business_id AND x.iptal_of IS NOT NULL) v ON v.iptal_of = p.id
   WHERE p.business_id = p_business_id AND p.created_at >= p_start AND p.created_at < p_end
   GROUP BY 1 ORDER BY 2 DESC, 1;
END $f$;

-- What was collected on the sales bills closed in the window (refund bills
-- apart, as in the turnover): one row.
CREATE FUNCTION rpc.web_closed_payments(p_business_id text, p_start timestamptz, p_end timestamptz)
  RETURNS TABLE (toplam bigint)
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
#variable_conflict use_column
BEGIN
  IF NOT tabvela_rapor_penceresi(p_business_id, p_start, p_end) THEN
    RETURN QUERY SELECT 0::bigint;
    RETURN;
  END IF;
  RETURN QUERY
  SELECT coalesce(sum(p.tutar), 0)::bigint
    FROM tabs t JOIN payments p ON p.tab_id = t.id AND p.business_id = t.business_id
   WHERE t.business_id = p_business_id AND t.durum = 'kapali' AND t.deleted_at IS NULL AND t.iade_of IS NULL
     AND t.kapandi_at >= p_start AND t.kapandi_at < p_end;
END $f$;

-- Turnover by accounting group of the line (the bill discount spread over
-- the lines), largest first; lines without a group under "Grupsuz".
CREATE FUNCTION rpc.web_muhasebe_grup_satis(p_business_id text, p_start timestamptz, p_end timestamptz)
  RETURNS TABLE (etiket text, tutar bigint, adet double precision)
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
#variable_conflict use_column
BEGIN
  IF NOT tabvela_rapor_penceresi(p_business_id, p_start, p_end) THEN RETURN; END IF;
  RETURN QUERY
  WITH g AS (
    SELECT coalesce(m.ad, 'Grupsuz') AS etiket, sum(k.pay) AS pay, sum(k.miktar) AS adet
      FROM tabvela_satis_kalemleri(p_business_id, p_start, p_end) k
      LEFT JOIN muhasebe_gruplari m ON m.id = k.muhasebe_grup_id AND m.business_id = p_business_id
     GROUP BY 1)
  SELECT y.etiket, y.tutar, g.adet
    FROM tabvela_paylari_yuvarla((SELECT jsonb_agg(jsonb_build_object('etiket', etiket, 'pay', pay)) FROM g)) y
    JOIN g ON g.etiket = y.etiket
   ORDER BY y.tutar DESC, y.etiket;
END $f$;

-- Turnover by the value a statistics category gives the line's product
-- (else its accounting group's value), largest first; "Tanımsız" without one.
CREATE FUNCTION rpc.web_istatistik_satis(p_business_id text, p_start timestamptz, p_end timestamptz,
                                         p_kategori_id text)
  RETURNS TABLE (etiket text, tutar bigint, adet double precision)
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
#variable_conflict use_column
BEGIN
  IF NOT tabvela_rapor_penceresi(p_business_id, p_start, p_end) THEN RETURN; END IF;
  RETURN QUERY
  WITH g AS (
    SELECT coalesce(
             (SELECT d.ad FROM urun_istatistik u JOIN istatistik_degerleri d ON d.id = u.deger_id AND d.deleted_at IS NULL
               WHERE u.business_id = p_business_id AND u.product_id = k.product_id AND u.kategori_id = p_kategori_id
                 AND u.deleted_at IS NULL LIMIT 1),
             (SELECT d.ad FROM muhasebe_grup_istatistik u JOIN istatistik_degerleri d ON d.id = u.deger_id AND d.deleted_at IS NULL
               WHERE u.business_id = p_business_id AND u.grup_id = k.muhasebe_grup_id AND u.kategori_id = p_kategori_id
                 AND u.deleted_at IS NULL LIMIT 1),
             'Tanımsız') AS etiket,
           sum(k.pay) AS pay, sum(k.miktar) AS adet
      FROM tabvela_satis_kalemleri(p_business_id, p_start, p_end) k
     GROUP BY 1)
  SELECT y.etiket, y.tutar, g.adet
    FROM tabvela_paylari_yuvarla((SELECT jsonb_agg(jsonb_build_object('etiket', etiket, 'pay', pay)) FROM g)) y
    JOIN g ON g.etiket = y.etiket
   ORDER BY y.tutar DESC, y.etiket;
END $f$;

-- Turnover by the hall of the bill's table, with bills and guests, largest
-- first; bills without a table under "Masasız".
CREATE FUNCTION rpc.web_salon_satis(p_business_id text, p_start timestamptz, p_end timestamptz)
  RETURNS TABLE (etiket text, tutar bigint, tabvela bigint, kisi bigint)
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
#variable_conflict use_column
BEGIN
  IF NOT tabvela_rapor_penceresi(p_business_id, p_start, p_end) THEN RETURN; END IF;
  RETURN QUERY
  WITH t AS (
    SELECT t.id, coalesce(a.ad, 'Masasız') AS etiket, greatest(coalesce(t.kisi_sayisi, 0), 0) AS kisi
      FROM tabs t
      LEFT JOIN tables_ m ON m.id = t.table_id AND m.business_id = t.business_id
      LEFT JOIN areas a ON a.id = m.area_id AND a.business_id = t.business_id
     WHERE t.business_id = p_business_id AND t.durum = 'kapali' AND t.deleted_at IS NULL AND t.iade_of IS NULL
       AND t.kapandi_at >= p_start AND t.kapandi_at < p_end),
  p AS (SELECT k.tab_id, sum(k.pay) AS pay FROM tabvela_satis_kalemleri(p_business_id, p_start, p_end) k GROUP BY 1),
  g AS (SELECT t.etiket, coalesce(sum(p.pay), 0) AS pay, count(*) AS tabvela, sum(t.kisi) AS kisi
          FROM t LEFT JOIN p ON p.tab_id = t.id GROUP BY 1)
  SELECT y.etiket, y.tutar, g.tabvela::bigint, g.kisi::bigint
    FROM tabvela_paylari_yuvarla((SELECT jsonb_agg(jsonb_build_object('etiket', etiket, 'pay', pay)) FROM g)) y
    JOIN g ON g.etiket = y.etiket
   ORDER BY y.tutar DESC, y.etiket;
END $f$;

-- Products sold in the window, by turnover (the bill discount spread over
-- the lines), with counts; complimentary units apart in `ikram_*`, the
-- discount given in `iskonto_tutar`, refunded units in `iade_*`. A day-part
-- window in minutes of the UTC day may wrap midnight (start after end);
-- `p_personel` keeps the bills that member opened.
CREATE FUNCTION rpc.web_top_products(p_business_id text, p_start timestamptz, p_end timestamptz, p_eksen text,
                                     p_kategori_id text, p_tum_urunler boolean, p_dilim_bas_dk bigint,
                                     p_dilim_bit_dk bigint, p_personel text)
  RETURNS TABLE (product_id text, urun_ad text, grup text, adet double precision, tutar bigint,
                 ikram_adet double precision, ikram_tutar bigint, iskonto_tutar bigint, iade_adet double precision,
                 iade_tutar bigint, maliyet bigint, kar bigint)
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
#variable_conflict use_column
BEGIN
  IF NOT tabvela_rapor_penceresi(p_business_id, p_start, p_end) THEN RETURN; END IF;
  IF (p_dilim_bas_dk IS NULL) <> (p_dilim_bit_dk IS NULL) OR p_dilim_bas_dk NOT BETWEEN 0 AND 1439
     OR p_dilim_bit_dk NOT BETWEEN 0 AND 1440 THEN
    RAISE EXCEPTION 'Gün dilimi dakikaları 0 ile 1440 arasında olmalı.' USING ERRCODE = '22023';
  END IF;
  RETURN QUERY
  WITH k AS (
    SELECT k.*, coalesce(k.product_id, k.urun_ad) AS anahtar
      FROM tabvela_satis_kalemleri(p_business_id, p_start, p_end) k
     WHERE (p_personel IS NULL OR k.acan_user = p_personel)
       AND (p_dilim_bas_dk IS NULL OR p_dilim_bas_dk = p_dilim_bit_dk
            OR (SELECT CASE WHEN p_dilim_bas_dk < p_dilim_bit_dk THEN d >= p_dilim_bas_dk AND d < p_dilim_bit_dk
                            ELSE d >= p_dilim_bas_dk OR d < p_dilim_bit_dk END
                  FROM (SELECT (extract(hour FROM k.kapandi_at AT TIME ZONE 'UTC') * 60
                                + extract(minute FROM k.kapandi_at AT TIME ZONE 'UTC'))::bigint AS d) x))),
  g AS (
    SELECT k.anahtar, min(k.product_id) AS product_id, min(k.urun_ad) AS urun_ad,
           min(coalesce(m.ad, 'Grupsuz')) AS grup, sum(k.miktar) AS adet, sum(k.pay) AS pay,
           sum(k.deger) - sum(k.pay) AS iskonto
      FROM k LEFT JOIN muhasebe_gruplari m ON m.id = k.muhasebe_grup_id AND m.business_id = p_business_id
     GROUP BY k.anahtar)
  SELECT g.product_id, g.urun_ad, g.grup, g.adet, y.tutar, 0::double precision, 0::bigint,
         round(g.iskonto)::bigint, 0::double precision, 0::bigint, NULL::bigint, NULL::bigint
    FROM tabvela_paylari_yuvarla((SELECT jsonb_agg(jsonb_build_object('etiket', anahtar, 'pay', pay)) FROM g)) y
    JOIN g ON g.anahtar = y.etiket
   ORDER BY y.tutar DESC, g.urun_ad
   LIMIT CASE WHEN p_tum_urunler THEN NULL ELSE 50 END;
END $f$;

REVOKE ALL ON FUNCTION rpc.web_kdv_ozet(text, timestamptz, timestamptz),
  rpc.web_day_payments(text, timestamptz, timestamptz), rpc.web_closed_payments(text, timestamptz, timestamptz),
  rpc.web_muhasebe_grup_satis(text, timestamptz, timestamptz),
  rpc.web_istatistik_satis(text, timestamptz, timestamptz, text), rpc.web_salon_satis(text, timestamptz, timestamptz),
  rpc.web_top_products(text, timestamptz, timestamptz, text, text, boolean, bigint, bigint, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION rpc.web_kdv_ozet(text, timestamptz, timestamptz),
  rpc.web_day_payments(text, timestamptz, timestamptz), rpc.web_closed_payments(text, timestamptz, timestamptz),
  rpc.web_muhasebe_grup_satis(text, timestamptz, timestamptz),
  rpc.web_istatistik_satis(text, timestamptz, timestamptz, text), rpc.web_salon_satis(text, timestamptz, timestamptz),
  rpc.web_top_products(text, timestamptz, timestamptz, text, text, boolean, bigint, bigint, text) TO tabvela_uye;
