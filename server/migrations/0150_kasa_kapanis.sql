-- Which drawer each cash-bearing row belongs to, the drawer close and its
-- expected cash.
--
-- Payments, tips, customer collections, expenses and drawer movements carry
-- no drawer of their own. When the server first receives such a row it
-- stamps it with the device that sent it (the x-cihaz-id header of every
-- request and upload, in the session setting tabvela.cihaz) and the drawer
-- that device is bound to at that moment, and with the moment itself. A
-- reversal takes the drawer of the row it reverses, so money taken in one
-- drawer is given back in the same one. The stamps live in a table of their
-- own that members can neither read nor write: no synced table grows a
-- column that only the server knows, and re-binding a device later never
-- rewrites history.
--
-- A close counts the rows received in its window [start, end), where the end
-- is the server's time when the close is stored; the next close of the
-- drawer starts at that end at the earliest. Closes and stamps take one lock of the business (shared for a
-- stamp, exclusive for a close), so a row whose transaction is still open
-- when a close is stored is stamped after the close's end and falls into the
-- next window: every row is counted by exactly one close.

CREATE TABLE nakit_damgalari (
  tablo text NOT NULL,
  satir_id text NOT NULL,
  business_id text NOT NULL,
  cihaz_id text,
  cekmece_id text,
  alindi_at timestamptz NOT NULL,
  PRIMARY KEY (tablo, satir_id)
);
CREATE INDEX nakit_damgalari_pencere ON nakit_damgalari (business_id, cekmece_id, alindi_at);
ALTER TABLE nakit_damgalari ENABLE ROW LEVEL SECURITY;
REVOKE ALL ON nakit_damgalari FROM PUBLIC;

-- The drawer of a device of the business now: its bound drawer, the default
-- drawer when the bound one was deleted, none without a bound drawer.
CREATE FUNCTION tabvela_cihaz_cekmecesi(p_business text, p_cihaz text) RETURNS text
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
  SELECT CASE WHEN k.id IS NULL THEN NULL
              WHEN k.deleted_at IS NULL THEN k.id
              ELSE (SELECT v.id FROM kasa_cekmeceleri v
                     WHERE v.business_id = p_business AND v.varsayilan = 1 AND v.deleted_at IS NULL
                     ORDER BY v.created_at NULLS LAST, v.id LIMIT 1) END
    FROM cihazlar c LEFT JOIN kasa_cekmeceleri k ON k.id = c.kasa_cekmecesi_id AND k.business_id = p_business
   WHERE c.id = p_cihaz AND c.business_id = p_business AND c.deleted_at IS NULL $f$;
REVOKE ALL ON FUNCTION tabvela_cihaz_cekmecesi(text, text) FROM PUBLIC;

-- Expenses have no reversal rows: the row is read as JSON, so one function
-- serves every table.
CREATE FUNCTION tabvela_nakit_damgala() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  v_cihaz text := nullif(current_setting('tabvela.cihaz', true), '');
  v_iptal_of text := to_jsonb(NEW) ->> 'iptal_of';
  v_cekmece text;
BEGIN
  PERFORM pg_advisory_xact_lock_shared(7261014, hashtext(NEW.business_id));
  IF v_iptal_of IS NOT NULL THEN
    SELECT d.cekmece_id INTO v_cekmece FROM nakit_damgalari d
     WHERE d.tablo = TG_TABLE_NAME AND d.satir_id = v_iptal_of AND d.business_id = NEW.business_id;
  END IF;
  IF v_iptal_of IS NULL OR NOT FOUND THEN
    v_cekmece := tabvela_cihaz_cekmecesi(NEW.business_id, v_cihaz);
  END IF;
  INSERT INTO nakit_damgalari (tablo, satir_id, business_id, cihaz_id, cekmece_id, alindi_at)
    VALUES (TG_TABLE_NAME, NEW.id, NEW.business_id, v_cihaz, v_cekmece, clock_timestamp())
    ON CONFLICT DO NOTHING;
  RETURN NULL;
END $f$;
REVOKE ALL ON FUNCTION tabvela_nakit_damgala() FROM PUBLIC;

CREATE TRIGGER payments_nakit_damgasi AFTER INSERT ON payments
  FOR EACH ROW EXECUTE FUNCTION tabvela_nakit_damgala();
CREATE TRIGGER bahsis_nakit_damgasi AFTER INSERT ON bahsis
  FOR EACH ROW EXECUTE FUNCTION tabvela_nakit_damgala();
CREATE TRIGGER cari_tahsilat_nakit_damgasi AFTER INSERT ON cari_tahsilat
  FOR EACH ROW EXECUTE FUNCTION tabvela_nakit_damgala();
CREATE TRIGGER kasa_hareketleri_nakit_damgasi AFTER INSERT ON kasa_hareketleri
  FOR EACH ROW EXECUTE FUNCTION tabvela_nakit_damgala();
CREATE TRIGGER giderler_nakit_damgasi AFTER INSERT ON giderler
  FOR EACH ROW EXECUTE FUNCTION tabvela_nakit_damgala();

-- A movement is reversed at most once and a reversal is never reversed, even
-- when two offline tills reverse the same movement: the second upload is
-- refused and lands in that till's rejected-write inbox.
CREATE UNIQUE INDEX kasa_hareketleri_tek_iptal ON kasa_hareketleri (iptal_of) WHERE iptal_of IS NOT NULL;
CREATE FUNCTION tabvela_kasa_iptal_denetle() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  v_asil kasa_hareketleri;
BEGIN
  IF NEW.iptal_of IS NULL THEN
    RETURN NEW;
  END IF;
  SELECT * INTO v_asil FROM kasa_hareketleri WHERE id = NEW.iptal_of;
  IF NOT FOUND OR v_asil.business_id IS DISTINCT FROM NEW.business_id THEN
    RAISE EXCEPTION 'İptal edilen kasa hareketi bulunamadı.' USING ERRCODE = '23503';
  END IF;
  IF v_asil.iptal_of IS NOT NULL THEN
    RAISE EXCEPTION 'Bir iptal kaydı yeniden iptal edilemez.' USING ERRCODE = '23514';
  END IF;
  IF EXISTS (SELECT 1 FROM kasa_hareketleri h WHERE h.iptal_of = NEW.iptal_of AND h.id <> NEW.id) THEN
    RAISE EXCEPTION 'Bu kasa hareketi zaten iptal edilmiş.' USING ERRCODE = '23505';
  END IF;
  RETURN NEW;
END $f$;
REVOKE ALL ON FUNCTION tabvela_kasa_iptal_denetle() FROM PUBLIC;
CREATE TRIGGER kasa_hareketleri_iptal BEFORE INSERT OR UPDATE OF iptal_of ON kasa_hareketleri
  FOR EACH ROW EXECUTE FUNCTION tabvela_kasa_iptal_denetle();

-- One drawer close. Backend only (not synced), written only by the two
-- procedures below; a close is never deleted, a wrong one is cancelled.
CREATE TABLE kasa_kapanis (
  id text PRIMARY KEY,
  business_id text NOT NULL REFERENCES businesses (id),
  kasa_cekmecesi_id text,
  donem_id text,
  donem_baslangic timestamptz NOT NULL,
  donem_bitis timestamptz NOT NULL,
  acilis_nakit bigint NOT NULL,
  satis_nakit bigint NOT NULL,
  cari_nakit bigint NOT NULL,
  kapora_nakit bigint NOT NULL,
  kurye_paket_nakit bigint NOT NULL,
  kurye_teslim bigint NOT NULL,
  kurye_borc_nakit bigint NOT NULL,
  nakit_gider bigint NOT NULL,
  nakit_ekle bigint NOT NULL,
  nakit_cikar bigint NOT NULL,
  bakiye_iade_nakit bigint NOT NULL,
  beklenen_nakit bigint NOT NULL,
  sayilan_nakit bigint NOT NULL,
  sayilan_at timestamptz,
  kupurler jsonb,
  devir_nakit bigint NOT NULL,
  fark_sebep text,
  not_ text,
  imza jsonb,
  sayan_user text,
  kapatan_user text,
  iptal_eden_user text,
  iptal_sebep text,
  deleted_at timestamptz,
  created_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX kasa_kapanis_cekmece ON kasa_kapanis (business_id, kasa_cekmecesi_id, donem_bitis DESC);
ALTER TABLE kasa_kapanis ENABLE ROW LEVEL SECURITY;
REVOKE ALL ON kasa_kapanis FROM PUBLIC;

-- The ten expected-cash components of a drawer (null: the rows received from
-- devices bound to no drawer) over the rows received in [p_start, p_end).
-- Cash sales count every payment of kind 'nakit' or of a method counted in
-- the drawer, voids and refunds with their negative amounts; tips are no
-- turnover and stay out. An expense that came from a cash-out movement is
-- counted once, as the movement. Couriers are not recorded on this backend
-- yet: their three terms are 0.
CREATE FUNCTION tabvela_kasa_bilesenleri(p_business text, p_start timestamptz, p_end timestamptz, p_cekmece text)
  RETURNS TABLE (satis_nakit bigint, cari_nakit bigint, kapora_nakit bigint, kurye_paket_nakit bigint,
                 kurye_teslim bigint, kurye_borc_nakit bigint, nakit_gider bigint, nakit_ekle bigint,
                 nakit_cikar bigint, bakiye_iade_nakit bigint)
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
  WITH d AS (
    SELECT x.tablo, x.satir_id FROM nakit_damgalari x
     WHERE x.business_id = p_business AND x.cekmece_id IS NOT DISTINCT FROM p_cekmece
       AND x.alindi_at >= p_start AND x.alindi_at < p_end),
  p AS (
    SELECT coalesce(sum(o.tutar), 0)::bigint AS t FROM payments o JOIN d ON d.tablo = 'payments' AND d.satir_id = o.id
     WHERE o.business_id = p_business
       AND (o.yontem = 'nakit' OR EXISTS (SELECT 1 FROM payment_methods m
                                           WHERE m.id = o.yontem_id AND m.business_id = p_business
                                             AND m.kasada_sayilir = 1))),
  c AS (
    SELECT coalesce(sum(t.tutar) FILTER (WHERE coalesce(t.amac, 'tahsilat') = 'tahsilat'), 0)::bigint AS cari,
           coalesce(sum(t.tutar) FILTER (WHERE t.amac = 'kapora'), 0)::bigint AS kapora,
           coalesce(-sum(t.tutar) FILTER (WHERE t.amac = 'iade'), 0)::bigint AS iade
      FROM cari_tahsilat t JOIN d ON d.tablo = 'cari_tahsilat' AND d.satir_id = t.id
     WHERE t.business_id = p_business AND t.yontem = 'nakit'),
  g AS (
    SELECT coalesce(sum(e.tutar), 0)::bigint AS t FROM giderler e JOIN d ON d.tablo = 'giderler' AND d.satir_id = e.id
     WHERE e.business_id = p_business AND e.deleted_at IS NULL AND e.odeme_tipi = 'nakit'
       AND e.kasa_hareket_id IS NULL),
  h AS (
    SELECT coalesce(sum(CASE WHEN k.iptal_of IS NULL THEN k.tutar ELSE -k.tutar END)
                      FILTER (WHERE k.tip = 'ekle'), 0)::bigint AS ekle,
           coalesce(sum(CASE WHEN k.iptal_of IS NULL THEN k.tutar ELSE -k.tutar END)
                      FILTER (WHERE k.tip = 'cikar'), 0)::bigint AS cikar
      FROM kasa_hareketleri k JOIN d ON d.tablo = 'kasa_hareketleri' AND d.satir_id = k.id
     WHERE k.business_id = p_business)
  SELECT p.t, c.cari, c.kapora, 0::bigint, 0::bigint, 0::bigint, g.t, h.ekle, h.cikar, c.iade FROM p, c, g, h $f$;
REVOKE ALL ON FUNCTION tabvela_kasa_bilesenleri(text, timestamptz, timestamptz, text) FROM PUBLIC;

CREATE FUNCTION rpc.web_kasa_beklenen(p_business_id text, p_start timestamptz, p_end timestamptz, p_cekmece text)
  RETURNS TABLE (satis_nakit bigint, cari_nakit bigint, kapora_nakit bigint, kurye_paket_nakit bigint,
                 kurye_teslim bigint, kurye_borc_nakit bigint, nakit_gider bigint, nakit_ekle bigint,
                 nakit_cikar bigint, bakiye_iade_nakit bigint)
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
BEGIN
  PERFORM tabvela_anahtar_denetle(p_business_id, 'kasa_kapat', NULL, false);
  IF p_start IS NULL OR p_end IS NULL OR p_end < p_start THEN
    RAISE EXCEPTION 'Sayım penceresi geçersiz.' USING ERRCODE = '22023';
  END IF;
  RETURN QUERY SELECT * FROM tabvela_kasa_bilesenleri(p_business_id, p_start, p_end, p_cekmece);
END $f$;
REVOKE ALL ON FUNCTION rpc.web_kasa_beklenen(text, timestamptz, timestamptz, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION rpc.web_kasa_beklenen(text, timestamptz, timestamptz, text) TO tabvela_uye;

-- Stores a drawer close. The components and the window's end are the
-- server's (its time now, under the business's lock); p_beklenen is the
-- expected cash the till showed, and a close whose expected cash changed in
-- between (a row arrived) is refused, so nobody signs off a difference he
-- did not see. p_sayilan null: closed without counting (counted = expected).
-- Sending the same id again returns the stored close unchanged.
CREATE FUNCTION rpc.kasa_kapat(p_id text, p_business_id text, p_cekmece text, p_donem_id text,
                               p_baslangic timestamptz, p_acilis bigint, p_beklenen bigint, p_sayilan bigint,
                               p_sayilan_at timestamptz, p_kupurler jsonb, p_devir bigint, p_fark_sebep text,
                               p_not text, p_imza jsonb)
  RETURNS kasa_kapanis LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  k kasa_kapanis;
  b record;
  v_son timestamptz;
  v_bitis timestamptz;
  v_beklenen bigint;
  v_sayilan bigint;
BEGIN
  PERFORM tabvela_anahtar_denetle(p_business_id, 'kasa_kapat', NULL, false);
  IF nullif(btrim(p_id), '') IS NULL THEN
    RAISE EXCEPTION 'Kapanış kimliği gerekli.' USING ERRCODE = '22023';
  END IF;
  PERFORM pg_advisory_xact_lock(7261014, hashtext(p_business_id));
  SELECT * INTO k FROM kasa_kapanis WHERE id = p_id;
  IF FOUND THEN
    IF k.business_id <> p_business_id THEN
      RAISE EXCEPTION 'Kapanış kimliği kullanılmış.' USING ERRCODE = '23505';
    END IF;
    RETURN k;
  END IF;
  IF p_cekmece IS NOT NULL AND NOT EXISTS (SELECT 1 FROM kasa_cekmeceleri c
                                            WHERE c.id = p_cekmece AND c.business_id = p_business_id) THEN
    RAISE EXCEPTION 'Kasa çekmecesi bulunamadı.' USING ERRCODE = 'P0002';
  END IF;
  IF p_baslangic IS NULL OR p_acilis IS NULL OR p_acilis < 0 OR p_beklenen IS NULL OR p_devir IS NULL
     OR p_devir < 0 THEN
    RAISE EXCEPTION 'Kapanış tutarları eksik ya da geçersiz.' USING ERRCODE = '22023';
  END IF;
  IF p_sayilan IS NOT NULL AND p_sayilan <= 0 THEN
    RAISE EXCEPTION 'Sayım boş: çekmeceden çıkan tutarı gir.' USING ERRCODE = '22023';
  END IF;
  IF p_kupurler IS NOT NULL AND jsonb_typeof(p_kupurler) <> 'object' THEN
    RAISE EXCEPTION 'Kupür sayımı okunamadı.' USING ERRCODE = '22023';
  END IF;
  IF p_imza IS NOT NULL AND jsonb_typeof(p_imza) <> 'object' THEN
    RAISE EXCEPTION 'İmza okunamadı.' USING ERRCODE = '22023';
  END IF;
  SELECT max(x.donem_bitis) INTO v_son FROM kasa_kapanis x
   WHERE x.business_id = p_business_id AND x.kasa_cekmecesi_id IS NOT DISTINCT FROM p_cekmece
     AND x.deleted_at IS NULL;
  IF v_son IS NOT NULL AND p_baslangic < v_son THEN
    RAISE EXCEPTION 'Bu çekmece bu arada kapatıldı. Ekranı yenileyip yeniden say.' USING ERRCODE = 'P0001';
  END IF;
  v_bitis := clock_timestamp();
  SELECT * INTO b FROM tabvela_kasa_bilesenleri(p_business_id, p_baslangic, v_bitis, p_cekmece);
  v_beklenen := p_acilis + b.satis_nakit + b.cari_nakit + b.kapora_nakit - b.kurye_paket_nakit + b.kurye_teslim
                + b.kurye_borc_nakit - b.nakit_gider + b.nakit_ekle - b.nakit_cikar - b.bakiye_iade_nakit;
  IF v_beklenen <> p_beklenen THEN
    RAISE EXCEPTION 'Beklenen nakit bu arada değişti (yeni kayıt geldi): % yerine %. Sonucu yenileyip tekrar kaydet.',
      p_beklenen, v_beklenen USING ERRCODE = 'P0001';
  END IF;
  v_sayilan := coalesce(p_sayilan, v_beklenen);
  IF p_devir > v_sayilan THEN
    RAISE EXCEPTION 'Yarına bırakılan tutar sayılandan büyük olamaz.' USING ERRCODE = '22023';
  END IF;
  IF v_sayilan <> v_beklenen AND (nullif(btrim(p_fark_sebep), '') IS NULL OR nullif(btrim(p_not), '') IS NULL) THEN
    RAISE EXCEPTION 'Sayılan ile beklenen farklı — bir sebep seç ve kısa bir açıklama yaz.' USING ERRCODE = '22023';
  END IF;
  INSERT INTO kasa_kapanis (id, business_id, kasa_cekmecesi_id, donem_id, donem_baslangic, donem_bitis, acilis_nakit,
                            satis_nakit, cari_nakit, kapora_nakit, kurye_paket_nakit, kurye_teslim, kurye_borc_nakit,
                            nakit_gider, nakit_ekle, nakit_cikar, bakiye_iade_nakit, beklenen_nakit, sayilan_nakit,
                            sayilan_at, kupurler, devir_nakit, fark_sebep, not_, imza, sayan_user, kapatan_user)
    VALUES (p_id, p_business_id, p_cekmece, nullif(p_donem_id, ''), p_baslangic, v_bitis, p_acilis,
            b.satis_nakit, b.cari_nakit, b.kapora_nakit, b.kurye_paket_nakit, b.kurye_teslim, b.kurye_borc_nakit,
            b.nakit_gider, b.nakit_ekle, b.nakit_cikar, b.bakiye_iade_nakit, v_beklenen, v_sayilan,
            CASE WHEN p_sayilan IS NULL THEN NULL ELSE least(coalesce(p_sayilan_at, v_bitis), v_bitis) END,
            CASE WHEN p_sayilan IS NULL THEN NULL ELSE p_kupurler END, p_devir,
            CASE WHEN v_sayilan <> v_beklenen THEN btrim(p_fark_sebep) END, nullif(btrim(p_not), ''),
            p_imza, tabvela_uid(), tabvela_uid())
    RETURNING * INTO k;
  RETURN k;
END $f$;
REVOKE ALL ON FUNCTION rpc.kasa_kapat(text, text, text, text, timestamptz, bigint, bigint, bigint, timestamptz, jsonb,
                                      bigint, text, text, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION rpc.kasa_kapat(text, text, text, text, timestamptz, bigint, bigint, bigint, timestamptz,
                                         jsonb, bigint, text, text, jsonb) TO tabvela_uye;

-- Cancels a close (storno): it stays, marked, and the drawer's next close
-- starts again from the last close that still stands.
CREATE FUNCTION rpc.kasa_kapanis_iptal(p_id text, p_sebep text DEFAULT NULL)
  RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  k kasa_kapanis;
BEGIN
  SELECT * INTO k FROM kasa_kapanis WHERE id = p_id AND business_id = ANY (tabvela_isletmelerim());
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Kapanış bulunamadı.' USING ERRCODE = 'P0002';
  END IF;
  PERFORM tabvela_anahtar_denetle(k.business_id, 'kasa_kapat', NULL, false);
  PERFORM pg_advisory_xact_lock(7261014, hashtext(k.business_id));
  UPDATE kasa_kapanis SET deleted_at = clock_timestamp(), iptal_eden_user = tabvela_uid(),
                          iptal_sebep = nullif(btrim(p_sebep), '')
   WHERE id = k.id AND deleted_at IS NULL;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Bu kapanış zaten iptal edilmiş.' USING ERRCODE = 'P0001';
  END IF;
END $f$;
REVOKE ALL ON FUNCTION rpc.kasa_kapanis_iptal(text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION rpc.kasa_kapanis_iptal(text, text) TO tabvela_uye;

-- The latest closes of the business, newest end first: all drawers when
-- p_hepsi, else those of p_cekmece (null: the closes of no drawer).
CREATE FUNCTION rpc.web_kasa_kapanislar(p_business_id text, p_cekmece text DEFAULT NULL, p_hepsi boolean DEFAULT false,
                                        p_limit integer DEFAULT 30)
  RETURNS SETOF kasa_kapanis LANGUAGE plpgsql STABLE SECURITY DEFINER
  SET search_path = pg_catalog, public, pg_temp AS $f$
BEGIN
  PERFORM tabvela_anahtar_denetle(p_business_id, 'kasa_kapat', 'satis_rapor', false);
  RETURN QUERY
  SELECT * FROM kasa_kapanis k
   WHERE k.business_id = p_business_id AND (p_hepsi OR k.kasa_cekmecesi_id IS NOT DISTINCT FROM p_cekmece)
   ORDER BY k.donem_bitis DESC, k.id
   LIMIT greatest(1, least(coalesce(p_limit, 30), 500));
END $f$;
REVOKE ALL ON FUNCTION rpc.web_kasa_kapanislar(text, text, boolean, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION rpc.web_kasa_kapanislar(text, text, boolean, integer) TO tabvela_uye;
