-- The courier screen's reads and the courier account's payments: all
-- behind the turnover key, all through procedures (the tables themselves
-- stay closed to members).

CREATE FUNCTION rpc.web_kurye_paket_dokum(p_business_id text, p_start timestamptz, p_end timestamptz,
                                          p_kurye_user text, p_kurye_ad text)
  RETURNS TABLE (tab_id text, siparis_no text, toplam bigint, musteri_ad text, musteri_tel text, adres text,
                 nakit bigint, kart bigint, acik_hesap bigint, odenmez bigint)
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
BEGIN
  PERFORM tabvela_anahtar_denetle(p_business_id, 'ciro_gor', NULL, false);
  RETURN QUERY
  SELECT k.tab_id, t.siparis_no, k.toplam, t.musteri_ad, t.musteri_tel, t.adres, k.nakit, k.kart, k.acik_hesap, k.odenmez
    FROM tabvela_kurye_paketleri(p_business_id, p_start, p_end) k
    JOIN tabs t ON t.id = k.tab_id AND t.business_id = p_business_id
   WHERE CASE WHEN nullif(btrim(p_kurye_ad), '') IS NULL AND p_kurye_user IS NULL THEN k.kurye_user IS NULL AND k.kurye_ad IS NULL
              ELSE tabvela_kurye_eslesir(p_kurye_user, p_kurye_ad, k.kurye_user, k.kurye_ad) END
   ORDER BY t.siparis_no NULLS LAST, k.tab_id;
END $f$;

CREATE FUNCTION rpc.web_kurye_kapanislar(p_business_id text, p_start timestamptz, p_end timestamptz)
  RETURNS SETOF kurye_mutabakat LANGUAGE plpgsql STABLE SECURITY DEFINER
  SET search_path = pg_catalog, public, pg_temp AS $f$
BEGIN
  PERFORM tabvela_anahtar_denetle(p_business_id, 'ciro_gor', NULL, false);
  RETURN QUERY
  SELECT * FROM kurye_mutabakat m
   WHERE m.business_id = p_business_id AND m.donem_baslangic >= p_start AND m.donem_baslangic < p_end
   ORDER BY m.created_at DESC, m.id LIMIT 200;
END $f$;

-- A courier's account over all time: a standing close's difference
-- (expected minus handed in) adds debt, a standing payment takes it off.
CREATE FUNCTION tabvela_kurye_hareketleri(p_business text)
  RETURNS TABLE (id text, kurye_user text, kurye_ad text, kaynak text, tarih timestamptz, tutar bigint, yontem text,
                 aciklama text)
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
  SELECT m.id, m.kurye_user, m.kurye_ad, 'kapanis', m.created_at, m.beklenen_nakit - m.teslim_alinan, NULL, m.fark_sebep
    FROM kurye_mutabakat m
   WHERE m.business_id = p_business AND m.deleted_at IS NULL AND m.beklenen_nakit <> m.teslim_alinan
  UNION ALL
  SELECT c.id, c.kurye_user, c.kurye_ad, 'tahsilat', c.created_at, -c.tutar, c.yontem, c.aciklama
    FROM kurye_cari_tahsilat c
   WHERE c.business_id = p_business AND c.deleted_at IS NULL $f$;
REVOKE ALL ON FUNCTION tabvela_kurye_hareketleri(text) FROM PUBLIC;

CREATE FUNCTION rpc.web_kurye_cari(p_business_id text)
  RETURNS TABLE (kurye_user text, kurye_ad text, borc bigint, tahsilat bigint, bakiye bigint, kapanis_adet bigint)
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
BEGIN
  PERFORM tabvela_anahtar_denetle(p_business_id, 'ciro_gor', NULL, false);
  RETURN QUERY
  SELECT h.kurye_user, max(h.kurye_ad),
         coalesce(sum(h.tutar) FILTER (WHERE h.kaynak = 'kapanis' AND h.tutar > 0), 0)::bigint,
         coalesce(-sum(h.tutar) FILTER (WHERE h.kaynak = 'tahsilat'), 0)::bigint,
         coalesce(sum(h.tutar), 0)::bigint,
         (SELECT count(*) FROM kurye_mutabakat m WHERE m.business_id = p_business_id AND m.deleted_at IS NULL
             AND tabvela_kurye_eslesir(h.kurye_user, max(h.kurye_ad), m.kurye_user, m.kurye_ad))::bigint
    FROM tabvela_kurye_hareketleri(p_business_id) h
   GROUP BY h.kurye_user, CASE WHEN h.kurye_user IS NULL THEN btrim(h.kurye_ad) END
  HAVING sum(h.tutar) <> 0
   ORDER BY 5 DESC;
END $f$;

CREATE FUNCTION rpc.web_kurye_cari_ekstre(p_business_id text, p_kurye_user text, p_kurye_ad text)
  RETURNS TABLE (id text, kaynak text, tarih timestamptz, tutar bigint, yontem text, aciklama text)
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
BEGIN
  PERFORM tabvela_anahtar_denetle(p_business_id, 'ciro_gor', NULL, false);
  RETURN QUERY
  SELECT h.id, h.kaynak, h.tarih, h.tutar, h.yontem, h.aciklama FROM tabvela_kurye_hareketleri(p_business_id) h
   WHERE tabvela_kurye_eslesir(p_kurye_user, p_kurye_ad, h.kurye_user, h.kurye_ad)
   ORDER BY h.tarih, h.id;
END $f$;

-- A payment into a courier's account; a repeat of p_id returns nothing new.
CREATE FUNCTION rpc.kurye_cari_tahsilat_ekle(p_id text, p_business_id text, p_kurye_user text, p_kurye_ad text,
                                             p_tutar bigint, p_yontem text, p_aciklama text DEFAULT NULL)
  RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
BEGIN
  PERFORM tabvela_anahtar_denetle(p_business_id, 'ciro_gor', NULL, false);
  IF nullif(btrim(p_id), '') IS NULL OR length(p_id) > 64 THEN
    RAISE EXCEPTION 'Tahsilat kimliği gerekli.' USING ERRCODE = '22023';
  END IF;
  IF EXISTS (SELECT 1 FROM kurye_cari_tahsilat WHERE id = p_id AND business_id = p_business_id) THEN
    RETURN;
  END IF;
  IF p_tutar IS NULL OR p_tutar <= 0 THEN
    RAISE EXCEPTION 'Tahsilat tutarı 0’dan büyük olmalı.' USING ERRCODE = '22023';
  END IF;
  IF p_yontem IS NULL OR p_yontem NOT IN ('nakit', 'kart') THEN
    RAISE EXCEPTION 'Tahsilat yöntemi nakit ya da kart olmalı.' USING ERRCODE = '22023';
  END IF;
  IF nullif(btrim(p_kurye_ad), '') IS NULL THEN
    RAISE EXCEPTION 'Kurye gerekli.' USING ERRCODE = '22023';
  END IF;
  INSERT INTO kurye_cari_tahsilat (id, business_id, kurye_user, kurye_ad, tutar, yontem, aciklama, giren_user)
  VALUES (p_id, p_business_id, p_kurye_user, btrim(p_kurye_ad), p_tutar, p_yontem, nullif(btrim(p_aciklama), ''),
          tabvela_uid());
END $f$;

CREATE FUNCTION rpc.kurye_cari_tahsilat_iptal(p_id text, p_sebep text) RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  c kurye_cari_tahsilat;
BEGIN
  SELECT * INTO c FROM kurye_cari_tahsilat WHERE id = p_id AND business_id = ANY (tabvela_isletmelerim());
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Tahsilat bulunamadı.' USING ERRCODE = 'P0002';
  END IF;
  PERFORM tabvela_anahtar_denetle(c.business_id, 'ciro_gor', NULL, false);
  UPDATE kurye_cari_tahsilat SET deleted_at = clock_timestamp(), iptal_eden_user = tabvela_uid(),
                                 iptal_sebep = nullif(btrim(p_sebep), '')
   WHERE id = c.id AND deleted_at IS NULL;
END $f$;

REVOKE ALL ON FUNCTION rpc.web_kurye_paket_dokum(text, timestamptz, timestamptz, text, text),
  rpc.web_kurye_kapanislar(text, timestamptz, timestamptz), rpc.web_kurye_cari(text),
  rpc.web_kurye_cari_ekstre(text, text, text),
  rpc.kurye_cari_tahsilat_ekle(text, text, text, text, bigint, text, text), rpc.kurye_cari_tahsilat_iptal(text, text)
  FROM PUBLIC;
GRANT EXECUTE ON FUNCTION rpc.web_kurye_paket_dokum(text, timestamptz, timestamptz, text, text),
  rpc.web_kurye_kapanislar(text, timestamptz, timestamptz), rpc.web_kurye_cari(text),
  rpc.web_kurye_cari_ekstre(text, text, text),
  rpc.kurye_cari_tahsilat_ekle(text, text, text, text, bigint, text, text), rpc.kurye_cari_tahsilat_iptal(text, text)
  TO tabvela_uye;

-- Both courier tables are read by business and id.
SELECT tabvela_isletme_dizinleri();
