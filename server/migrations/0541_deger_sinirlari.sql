-- What a writer may store in the columns money, quantities and times go
-- through, whoever writes: an amount is at most 10^11 kuruş (1.000.000.000
-- TL) either way, far above any bill and far below where sums over a drawer's
-- rows overflow; a line's quantity is a finite number of at least 0.001 and
-- at most 100000 units, negative only on a refund's lines; a time is finite.
-- A write is judged on the columns it changes only, so rows stored before
-- stay as they are and can still be edited in their other columns.

CREATE FUNCTION tabvela_deger_siniri_denetle() RETURNS trigger LANGUAGE plpgsql AS $f$
DECLARE
  y jsonb := to_jsonb(NEW);
  e jsonb;
  a text;
  v jsonb;
BEGIN
  IF TG_OP = 'UPDATE' THEN
    e := to_jsonb(OLD);
  END IF;
  -- TG_ARGV[0]: the money columns; TG_ARGV[1]: the time columns (each a
  -- comma-separated list, maybe empty).
  FOREACH a IN ARRAY string_to_array(TG_ARGV[0], ',') LOOP
    v := y -> a;
    CONTINUE WHEN v IS NULL OR jsonb_typeof(v) = 'null' OR v = e -> a;
    IF abs((v #>> '{}')::numeric) > 100000000000 THEN
      RAISE EXCEPTION 'Tutar sınırın dışında (%): bir tutar en çok 1.000.000.000,00 TL (10^11 kuruş) olabilir.', a
        USING ERRCODE = '22023';
    END IF;
  END LOOP;
  FOREACH a IN ARRAY string_to_array(TG_ARGV[1], ',') LOOP
    v := y -> a;
    CONTINUE WHEN v IS NULL OR jsonb_typeof(v) = 'null' OR v = e -> a;
    IF v #>> '{}' IN ('infinity', '-infinity') THEN
      RAISE EXCEPTION 'Zaman sonlu olmalı (%): "infinity" bir tarih değil.', a USING ERRCODE = '22023';
    END IF;
  END LOOP;
  IF TG_TABLE_NAME <> 'order_items' THEN
    RETURN NEW;
  END IF;
  IF NEW.miktar IS NOT NULL
     AND (e IS NULL OR y -> 'miktar' IS DISTINCT FROM e -> 'miktar' OR y -> 'iade_of' IS DISTINCT FROM e -> 'iade_of') THEN
    -- NaN compares above every number in SQL, so the range refuses it too.
    IF NOT (abs(NEW.miktar) BETWEEN 0.001 AND 100000) THEN
      RAISE EXCEPTION 'Miktar sınırın dışında: bir kalemin miktarı 0,001 ile 100000 arasında olmalı.'
        USING ERRCODE = '22023';
    END IF;
    IF NEW.miktar < 0 AND NEW.iade_of IS NULL THEN
      RAISE EXCEPTION 'Miktar eksi olamaz: eksi miktar yalnız iade kalemlerinde olur.' USING ERRCODE = '22023';
    END IF;
  END IF;
  RETURN NEW;
END $f$;

-- The tables money flows through, each with its money columns; every
-- timestamptz column of them is held finite.
DO $d$
DECLARE
  r record;
  v_zaman text;
BEGIN
  FOR r IN SELECT * FROM (VALUES
      ('payments', 'tutar'),
      ('bahsis', 'tutar'),
      ('order_items', 'birim_fiyat,iskonto_kurus,combo_dagitim_tabani'),
      ('tabs', 'iskonto_deger,iskonto_kalem_toplam,okc_bahsis'),
      ('kasa_hareketleri', 'tutar'),
      ('giderler', 'tutar'),
      ('cari_tahsilat', 'tutar'),
      ('transfer_islemleri', 'tutar'),
      ('kasa_cekmeceleri', 'acilis_tutari'),
      ('kasa_kapanis', 'acilis_nakit,satis_nakit,cari_nakit,kapora_nakit,kurye_paket_nakit,kurye_teslim,'
                       'kurye_borc_nakit,nakit_gider,nakit_ekle,nakit_cikar,bakiye_iade_nakit,beklenen_nakit,'
                       'sayilan_nakit,devir_nakit'),
      ('satis_donemleri', ''),
      ('platform_siparisleri', 'platform_toplam_kurus'),
      ('personel_mesai', 'beyan_bahsis'),
      ('products', 'fiyat'),
      ('fiyat_listesi_kalem', 'fiyat'),
      ('modifier_secenekleri', 'fiyat_farki'),
      ('combo_secenekleri', 'fiyat_farki')) AS x (tablo, para) LOOP
    SELECT coalesce(string_agg(c.column_name, ',' ORDER BY c.ordinal_position), '') INTO v_zaman
      FROM information_schema.columns c
     WHERE c.table_schema = 'public' AND c.table_name = r.tablo AND c.data_type = 'timestamp with time zone';
    EXECUTE format('CREATE TRIGGER %I BEFORE INSERT OR UPDATE ON %I FOR EACH ROW'
                   ' EXECUTE FUNCTION tabvela_deger_siniri_denetle(%L, %L)', r.tablo || '_deger_siniri', r.tablo,
                   r.para, v_zaman);
  END LOOP;
END $d$;
