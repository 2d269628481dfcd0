-- The expenses', the delivery platforms' and the service flow's reads with
-- joins or counts, for a page without a local database: each gives, in one
-- request, the rows its local statement gives on a till, so the device no
-- longer fetches several tables and puts them together. They run as the
-- caller, under row-level security.

-- Expenses with gider_at in [p_baslangic, p_bitis) with their type's group,
-- newest first. The bounds are the local statement's: UTC text
-- "YYYY-MM-DD HH:MM:SS" (an ISO form reads the same), compared to the second
-- as the till compares them.
CREATE FUNCTION rpc.web_giderler(p_business_id text, p_baslangic text, p_bitis text)
  RETURNS TABLE (id text, tutar bigint, odeme_tipi text, aciklama text, gider_at timestamptz,
                 created_at timestamptz, giren_user text, gider_tipi_id text, tip_ad text, grup_id text,
                 grup_ad text, grup_kod text)
  LANGUAGE sql STABLE AS $f$
  SELECT g.id, g.tutar, g.odeme_tipi, g.aciklama, g.gider_at, g.created_at, g.giren_user, g.gider_tipi_id,
         coalesce(g.tip_ad, gr.ad), t.grup_id, gr.ad, coalesce(gr.sistem_kod, g.kategori)
    FROM giderler g
    LEFT JOIN gider_tipleri t ON t.id = g.gider_tipi_id AND t.business_id = g.business_id
    LEFT JOIN gider_gruplari gr ON gr.id = t.grup_id AND gr.business_id = g.business_id
   WHERE g.business_id = p_business_id AND g.deleted_at IS NULL
     AND date_trunc('second', g.gider_at AT TIME ZONE 'UTC') >= date_trunc('second', p_baslangic::timestamp)
     AND date_trunc('second', g.gider_at AT TIME ZONE 'UTC') < date_trunc('second', p_bitis::timestamp)
   ORDER BY g.gider_at DESC
$f$;

-- Platform orders whose bill is open, with their connection's preparation
-- time, the bill's line count (deleted lines too, as on the till) and the
-- order's newest command.
CREATE FUNCTION rpc.web_platform_siparisleri(p_business_id text)
  RETURNS TABLE (id text, business_id text, baglanti_id text, tab_id text, platform text, kaynak_adi text,
                 dis_siparis_kodu text, dis_durum text, musteri_kodu text, arama_telefonu text,
                 teslimat_modeli text, gelal bigint, odeme_turu text, odeme_alt_turu text, odeme_yontem_id text,
                 platform_toplam_kurus bigint, eslesme_eksik bigint, alkol_uyarisi bigint, uyari text,
                 kalemler jsonb, kabul_at timestamptz, hazirlik_suresi_dk bigint, kalem_sayisi bigint,
                 son_komut_tur text, son_komut_durum text, son_komut_hata text)
  LANGUAGE sql STABLE AS $f$
  SELECT ps.id, ps.business_id, ps.baglanti_id, ps.tab_id, ps.platform, ps.kaynak_adi, ps.dis_siparis_kodu,
         ps.dis_durum, ps.musteri_kodu, ps.arama_telefonu, ps.teslimat_modeli, ps.gelal, ps.odeme_turu,
         ps.odeme_alt_turu, ps.odeme_yontem_id, ps.platform_toplam_kurus, ps.eslesme_eksik, ps.alkol_uyarisi,
         ps.uyari, ps.kalemler, ps.kabul_at, pb.hazirlik_suresi_dk,
         (SELECT count(*) FROM order_items k WHERE k.tab_id = ps.tab_id AND k.business_id = ps.business_id),
         sk.tur, sk.durum, sk.son_hata
    FROM platform_siparisleri ps
    JOIN tabs tb ON tb.id = ps.tab_id AND tb.business_id = ps.business_id AND tb.durum = 'acik'
                AND tb.deleted_at IS NULL
    LEFT JOIN platform_baglantilari pb ON pb.id = ps.baglanti_id AND pb.business_id = ps.business_id
    LEFT JOIN LATERAL (SELECT c.tur, c.durum, c.son_hata FROM platform_komutlari c
                        WHERE c.platform_siparis_id = ps.id AND c.business_id = ps.business_id
                        ORDER BY c.created_at DESC NULLS LAST LIMIT 1) sk ON true
   WHERE ps.business_id = p_business_id
$f$;

-- Connections by name with the newest store-open or store-close command of
-- each.
CREATE FUNCTION rpc.web_platform_baglantilari(p_business_id text)
  RETURNS TABLE (id text, ad text, platform text, ortam text, siparis_alimi_acik bigint, durum text,
                 durum_aciklama text, magaza_komut_tur text, magaza_komut_durum text)
  LANGUAGE sql STABLE AS $f$
  SELECT pb.id, pb.ad, pb.platform, pb.ortam, pb.siparis_alimi_acik, pb.durum, pb.durum_aciklama, mk.tur, mk.durum
    FROM platform_baglantilari pb
    LEFT JOIN LATERAL (SELECT c.tur, c.durum FROM platform_komutlari c
                        WHERE c.baglanti_id = pb.id AND c.business_id = pb.business_id
                          AND c.tur IN ('magaza_ac', 'magaza_kapat')
                        ORDER BY c.created_at DESC NULLS LAST LIMIT 1) mk ON true
   WHERE pb.business_id = p_business_id AND pb.deleted_at IS NULL
   ORDER BY pb.ad NULLS FIRST
$f$;

-- The profile a bill's service flow runs with: the bill's own (or the
-- default, as yapilandirma_coz resolves it) when the bill is known, else
-- the device's.
CREATE FUNCTION rpc.web_servis_akisi_satiri(p_business_id text, p_cihaz_id text, p_tab_id text)
  RETURNS SETOF pos_yapilandirmalari
  LANGUAGE plpgsql STABLE AS $f$
BEGIN
  IF p_tab_id IS NOT NULL THEN
    RETURN QUERY
      SELECT y.* FROM (SELECT t.yapilandirma_id FROM tabs t
                        WHERE t.business_id = p_business_id AND t.id = p_tab_id LIMIT 1) tb
       CROSS JOIN LATERAL rpc.yapilandirma_coz(p_business_id, tb.yapilandirma_id) y;
    IF FOUND THEN
      RETURN;
    END IF;
  END IF;
  RETURN QUERY SELECT * FROM rpc.cihaz_yapilandirmasi(p_business_id, p_cihaz_id);
END
$f$;

REVOKE ALL ON FUNCTION rpc.web_giderler(text, text, text), rpc.web_platform_siparisleri(text),
  rpc.web_platform_baglantilari(text), rpc.web_servis_akisi_satiri(text, text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION rpc.web_giderler(text, text, text), rpc.web_platform_siparisleri(text),
  rpc.web_platform_baglantilari(text), rpc.web_servis_akisi_satiri(text, text, text) TO tabvela_uye;
