-- Couriers: what each courier collected at the door, the reconciliation of a
-- courier's cash (a close) and the courier's running account.
--
-- A delivery bill's cash is taken at the door by its courier; its payment is
-- stamped to the drawer of the device that recorded it like any other cash,
-- so the drawer first takes it out again (kurye_paket_nakit) and counts it
-- only once the courier hands it in at a close (kurye_teslim) or pays his
-- debt in cash later (kurye_borc_nakit); closes and payments are stamped to
-- the drawer of the device that stores them. A close's expected cash is the
-- server's own sum of the courier's packages in the window, and a re-close
-- cancels the old close and stores the new one in one transaction.

-- The courier of a delivery bill: its staff id, else its trimmed name.
CREATE FUNCTION tabvela_kurye_eslesir(p_user text, p_ad text, k_user text, k_ad text) RETURNS boolean
  LANGUAGE sql IMMUTABLE AS $f$
  SELECT CASE WHEN p_user IS NOT NULL THEN k_user = p_user
              ELSE k_user IS NULL AND nullif(btrim(k_ad), '') IS NOT DISTINCT FROM nullif(btrim(p_ad), '') END $f$;

CREATE TABLE kurye_mutabakat (
  id text PRIMARY KEY,
  business_id text NOT NULL REFERENCES businesses (id),
  kurye_user text,
  kurye_ad text NOT NULL,
  donem_baslangic timestamptz NOT NULL,
  donem_bitis timestamptz NOT NULL,
  paket_adet bigint NOT NULL,
  beklenen_nakit bigint NOT NULL,
  teslim_alinan bigint NOT NULL,
  kart bigint NOT NULL,
  veresiye bigint NOT NULL,
  odenmez bigint NOT NULL,
  imza jsonb,
  fark_sebep text,
  not_ text,
  kapatan_user text NOT NULL,
  iptal_eden_user text,
  iptal_sebep text,
  deleted_at timestamptz,
  created_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX kurye_mutabakat_donem ON kurye_mutabakat (business_id, donem_baslangic);
ALTER TABLE kurye_mutabakat ENABLE ROW LEVEL SECURITY;
REVOKE ALL ON kurye_mutabakat FROM PUBLIC;

CREATE TABLE kurye_cari_tahsilat (
  id text PRIMARY KEY,
  business_id text NOT NULL REFERENCES businesses (id),
  kurye_user text,
  kurye_ad text NOT NULL,
  tutar bigint NOT NULL CHECK (tutar > 0),
  yontem text NOT NULL CHECK (yontem IN ('nakit', 'kart')),
  aciklama text,
  giren_user text NOT NULL,
  iptal_eden_user text,
  iptal_sebep text,
  deleted_at timestamptz,
  created_at timestamptz NOT NULL DEFAULT now()
);
ALTER TABLE kurye_cari_tahsilat ENABLE ROW LEVEL SECURITY;
REVOKE ALL ON kurye_cari_tahsilat FROM PUBLIC;

CREATE TRIGGER kurye_mutabakat_nakit_damgasi AFTER INSERT ON kurye_mutabakat
  FOR EACH ROW EXECUTE FUNCTION tabvela_nakit_damgala();
CREATE TRIGGER kurye_cari_tahsilat_nakit_damgasi AFTER INSERT ON kurye_cari_tahsilat
  FOR EACH ROW EXECUTE FUNCTION tabvela_nakit_damgala();

-- The delivery payments of a window per courier (null ids: every courier).
CREATE FUNCTION tabvela_kurye_paketleri(p_business text, p_start timestamptz, p_end timestamptz)
  RETURNS TABLE (tab_id text, kurye_user text, kurye_ad text, nakit bigint, kart bigint, acik_hesap bigint,
                 odenmez bigint, toplam bigint)
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
  SELECT t.id, t.kurye_user, nullif(btrim(t.kurye_ad), ''),
         coalesce(sum(o.tutar) FILTER (WHERE o.yontem = 'nakit'), 0)::bigint,
         coalesce(sum(o.tutar) FILTER (WHERE o.yontem = 'kart'), 0)::bigint,
         coalesce(sum(o.tutar) FILTER (WHERE o.yontem = 'acik_hesap'), 0)::bigint,
         coalesce(sum(o.tutar) FILTER (WHERE o.yontem = 'odenmez'), 0)::bigint,
         coalesce(sum(o.tutar), 0)::bigint
    FROM tabs t JOIN payments o ON o.tab_id = t.id AND o.business_id = t.business_id
   WHERE t.business_id = p_business AND t.tip = 'paket' AND o.created_at >= p_start AND o.created_at < p_end
   GROUP BY t.id, t.kurye_user, nullif(btrim(t.kurye_ad), '') $f$;
REVOKE ALL ON FUNCTION tabvela_kurye_paketleri(text, timestamptz, timestamptz) FROM PUBLIC;

CREATE FUNCTION rpc.web_kurye_mutabakat(p_business_id text, p_start timestamptz, p_end timestamptz)
  RETURNS TABLE (kurye_user text, kurye_ad text, paket_adet bigint, nakit bigint, kart bigint, acik_hesap bigint,
                 odenmez bigint, toplam bigint)
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
BEGIN
  PERFORM tabvela_anahtar_denetle(p_business_id, 'ciro_gor', NULL, false);
  RETURN QUERY
  SELECT k.kurye_user, coalesce(max(m.ad), k.kurye_ad), count(*)::bigint, sum(k.nakit)::bigint, sum(k.kart)::bigint,
         sum(k.acik_hesap)::bigint, sum(k.odenmez)::bigint, sum(k.toplam)::bigint
    FROM tabvela_kurye_paketleri(p_business_id, p_start, p_end) k
    LEFT JOIN business_members m ON m.business_id = p_business_id AND m.user_id = k.kurye_user
   GROUP BY k.kurye_user, k.kurye_ad
   ORDER BY sum(k.nakit) DESC, 2;
END $f$;

-- Closes a courier's window; with p_eski_id, the old close of the courier is
-- cancelled in the same transaction, so a failure leaves the old one
-- standing. A repeat of p_id returns the stored close.
CREATE FUNCTION rpc.kurye_mutabakat_kapat(p_id text, p_business_id text, p_kurye_user text, p_kurye_ad text,
                                          p_baslangic timestamptz, p_bitis timestamptz, p_teslim bigint,
                                          p_imza jsonb DEFAULT NULL, p_fark_sebep text DEFAULT NULL,
                                          p_not text DEFAULT NULL, p_eski_id text DEFAULT NULL)
  RETURNS kurye_mutabakat LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  k kurye_mutabakat;
  s record;
  v_ad text := nullif(btrim(p_kurye_ad), '');
BEGIN
  PERFORM tabvela_anahtar_denetle(p_business_id, 'ciro_gor', NULL, false);
  IF nullif(btrim(p_id), '') IS NULL OR length(p_id) > 64 THEN
    RAISE EXCEPTION 'Kapanış kimliği gerekli.' USING ERRCODE = '22023';
  END IF;
  PERFORM pg_advisory_xact_lock(hashtext('tabvela.kurye'), hashtext(p_business_id || '/' || coalesce(p_kurye_user, v_ad, '')));
  SELECT * INTO k FROM kurye_mutabakat WHERE id = p_id;
  IF FOUND THEN
    IF k.business_id <> p_business_id THEN
      RAISE EXCEPTION 'Kapanış kimliği kullanılmış.' USING ERRCODE = '23505';
    END IF;
    RETURN k;
  END IF;
  IF v_ad IS NULL THEN
    RAISE EXCEPTION 'Kuryesi girilmemiş paketler kapatılamaz.' USING ERRCODE = '22023';
  END IF;
  IF p_kurye_user IS NOT NULL AND p_kurye_user = tabvela_uid() THEN
    RAISE EXCEPTION 'Kurye kendi mutabakatını kapatamaz — kasa/yönetici kapatmalı.' USING ERRCODE = '42501';
  END IF;
  IF p_baslangic IS NULL OR p_bitis IS NULL OR p_bitis <= p_baslangic OR p_bitis - p_baslangic > interval '400 days' THEN
    RAISE EXCEPTION 'Mutabakat aralığı geçersiz.' USING ERRCODE = '22023';
  END IF;
  IF p_teslim IS NULL OR p_teslim < 0 THEN
    RAISE EXCEPTION 'Teslim alınan tutar geçersiz.' USING ERRCODE = '22023';
  END IF;
  IF p_imza IS NOT NULL AND jsonb_typeof(p_imza) <> 'object' THEN
    RAISE EXCEPTION 'İmza okunamadı.' USING ERRCODE = '22023';
  END IF;
  SELECT count(*)::bigint AS adet, coalesce(sum(x.nakit), 0)::bigint AS nakit, coalesce(sum(x.kart), 0)::bigint AS kart,
         coalesce(sum(x.acik_hesap), 0)::bigint AS veresiye, coalesce(sum(x.odenmez), 0)::bigint AS odenmez
    INTO s FROM tabvela_kurye_paketleri(p_business_id, p_baslangic, p_bitis) x
   WHERE tabvela_kurye_eslesir(p_kurye_user, v_ad, x.kurye_user, x.kurye_ad);
  IF p_teslim <> s.nakit AND (nullif(btrim(p_fark_sebep), '') IS NULL OR nullif(btrim(p_not), '') IS NULL) THEN
    RAISE EXCEPTION 'Beklenen ile teslim alınan farklı — lütfen bir sebep seç ve kısa açıklama yaz.' USING ERRCODE = '22023';
  END IF;
  IF p_eski_id IS NOT NULL THEN
    UPDATE kurye_mutabakat SET deleted_at = clock_timestamp(), iptal_eden_user = tabvela_uid(),
                               iptal_sebep = 'Yeniden kapatma (düzeltme)'
     WHERE id = p_eski_id AND business_id = p_business_id AND deleted_at IS NULL
       AND tabvela_kurye_eslesir(p_kurye_user, v_ad, kurye_user, kurye_ad);
    IF NOT FOUND THEN
      RAISE EXCEPTION 'Eski kapanış bulunamadı ya da zaten iptal edilmiş. Sayfayı yenileyip tekrar dene.' USING ERRCODE = 'P0001';
    END IF;
  END IF;
  INSERT INTO kurye_mutabakat (id, business_id, kurye_user, kurye_ad, donem_baslangic, donem_bitis, paket_adet,
                               beklenen_nakit, teslim_alinan, kart, veresiye, odenmez, imza, fark_sebep, not_,
                               kapatan_user)
  VALUES (p_id, p_business_id, p_kurye_user, v_ad, p_baslangic, p_bitis, s.adet, s.nakit, p_teslim, s.kart,
          s.veresiye, s.odenmez, p_imza, CASE WHEN p_teslim <> s.nakit THEN btrim(p_fark_sebep) END,
          nullif(btrim(p_not), ''), tabvela_uid())
  RETURNING * INTO k;
  RETURN k;
END $f$;

CREATE FUNCTION rpc.kurye_mutabakat_iptal(p_id text, p_sebep text) RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  k kurye_mutabakat;
BEGIN
  SELECT * INTO k FROM kurye_mutabakat WHERE id = p_id AND business_id = ANY (tabvela_isletmelerim());
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Kapanış bulunamadı.' USING ERRCODE = 'P0002';
  END IF;
  PERFORM tabvela_anahtar_denetle(k.business_id, 'ciro_gor', NULL, false);
  IF nullif(btrim(p_sebep), '') IS NULL THEN
    RAISE EXCEPTION 'İptal (storno) için kısa bir sebep yaz.' USING ERRCODE = '22023';
  END IF;
  UPDATE kurye_mutabakat SET deleted_at = clock_timestamp(), iptal_eden_user = tabvela_uid(), iptal_sebep = btrim(p_sebep)
   WHERE id = k.id AND deleted_at IS NULL;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Bu kapanış zaten iptal edilmiş.' USING ERRCODE = 'P0001';
  END IF;
END $f$;

REVOKE ALL ON FUNCTION rpc.web_kurye_mutabakat(text, timestamptz, timestamptz),
  rpc.kurye_mutabakat_kapat(text, text, text, text, timestamptz, timestamptz, bigint, jsonb, text, text, text),
  rpc.kurye_mutabakat_iptal(text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION rpc.web_kurye_mutabakat(text, timestamptz, timestamptz),
  rpc.kurye_mutabakat_kapat(text, text, text, text, timestamptz, timestamptz, bigint, jsonb, text, text, text),
  rpc.kurye_mutabakat_iptal(text, text) TO tabvela_uye;

-- Whether courier cash moves the drawer: off while the courier screens are
-- not released (the till's build switch), so a delivery bill with a courier
-- name never takes cash out of a drawer that nobody can reconcile.
CREATE TABLE tabvela_ozellikler (
  ad text PRIMARY KEY,
  acik boolean NOT NULL
);
REVOKE ALL ON tabvela_ozellikler FROM PUBLIC;
INSERT INTO tabvela_ozellikler (ad, acik) VALUES ('kurye', false);

-- The drawer's expected-cash components, as before, with the courier terms:
-- cash of delivery bills with a courier (out until handed in), cash handed in
-- at standing closes and cash paid into a courier's account.
CREATE OR REPLACE FUNCTION tabvela_kasa_bilesenleri(p_business text, p_start timestamptz, p_end timestamptz, p_cekmece text)
  RETURNS TABLE (satis_nakit bigint, cari_nakit bigint, kapora_nakit bigint, kurye_paket_nakit bigint,
                 kurye_teslim bigint, kurye_borc_nakit bigint, nakit_gider bigint, nakit_ekle bigint,
                 nakit_cikar bigint, bakiye_iade_nakit bigint)
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
  WITH d AS (
    SELECT x.tablo, x.satir_id FROM nakit_damgalari x
     WHERE x.business_id = p_business AND x.cekmece_id IS NOT DISTINCT FROM p_cekmece
       AND x.alindi_at >= p_start AND x.alindi_at < p_end),
  kurye AS (
    SELECT coalesce((SELECT o.acik FROM tabvela_ozellikler o WHERE o.ad = 'kurye'), false) AS acik),
  p AS (
    SELECT coalesce(sum(o.tutar), 0)::bigint AS t FROM payments o JOIN d ON d.tablo = 'payments' AND d.satir_id = o.id
     WHERE o.business_id = p_business
       AND (o.yontem = 'nakit' OR EXISTS (SELECT 1 FROM payment_methods m
                                           WHERE m.id = o.yontem_id AND m.business_id = p_business
                                             AND m.kasada_sayilir = 1))),
  kp AS (
    SELECT coalesce(sum(o.tutar), 0)::bigint AS t FROM payments o JOIN d ON d.tablo = 'payments' AND d.satir_id = o.id
      JOIN tabs t ON t.id = o.tab_id AND t.business_id = o.business_id
     WHERE o.business_id = p_business AND o.yontem = 'nakit' AND t.tip = 'paket'
       AND (t.kurye_user IS NOT NULL OR nullif(btrim(t.kurye_ad), '') IS NOT NULL)),
  kt AS (
    SELECT coalesce(sum(m.teslim_alinan), 0)::bigint AS t FROM kurye_mutabakat m
      JOIN d ON d.tablo = 'kurye_mutabakat' AND d.satir_id = m.id
     WHERE m.business_id = p_business AND m.deleted_at IS NULL),
  kb AS (
    SELECT coalesce(sum(k.tutar), 0)::bigint AS t FROM kurye_cari_tahsilat k
      JOIN d ON d.tablo = 'kurye_cari_tahsilat' AND d.satir_id = k.id
     WHERE k.business_id = p_business AND k.deleted_at IS NULL AND k.yontem = 'nakit'),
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
  SELECT p.t, c.cari, c.kapora,
         CASE WHEN kurye.acik THEN kp.t ELSE 0 END, CASE WHEN kurye.acik THEN kt.t ELSE 0 END,
         CASE WHEN kurye.acik THEN kb.t ELSE 0 END,
         g.t, h.ekle, h.cikar, c.iade
    FROM p, c, g, h, kp, kt, kb, kurye $f$;
REVOKE ALL ON FUNCTION tabvela_kasa_bilesenleri(text, timestamptz, timestamptz, text) FROM PUBLIC;
