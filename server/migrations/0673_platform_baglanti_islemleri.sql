-- A connection's keys changed, the connection removed or restarted, and the
-- summary of its pulls: each one procedure, so a member never writes the
-- keys or the connection's state over REST.

ALTER TABLE platform_baglanti_anahtarlari
  ADD COLUMN son_basarili_at timestamptz,
  ADD COLUMN ardisik_hata int NOT NULL DEFAULT 0,
  ADD COLUMN son_hata text;

-- The live connection of a business the caller may configure, locked.
CREATE FUNCTION tabvela_yonetilen_baglanti(p_baglanti text) RETURNS platform_baglantilari
  LANGUAGE plpgsql AS $f$
DECLARE
  v platform_baglantilari;
BEGIN
  SELECT * INTO v FROM platform_baglantilari
   WHERE id = p_baglanti AND deleted_at IS NULL AND business_id = ANY (tabvela_isletmelerim()) FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Platform bağlantısı bulunamadı.' USING ERRCODE = 'P0002';
  END IF;
  PERFORM tabvela_anahtar_denetle(v.business_id, 'menu_yonet', 'ayar', false);
  RETURN v;
END $f$;
REVOKE ALL ON FUNCTION tabvela_yonetilen_baglanti(text) FROM PUBLIC;

-- New key and secret; the seller id stays. A credential error is cleared:
-- the next pull tells whether the new keys work.
CREATE FUNCTION rpc.platform_baglanti_kaydet(p_baglanti text, p_anahtar text, p_gizli text)
  RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  v platform_baglantilari := tabvela_yonetilen_baglanti(p_baglanti);
BEGIN
  IF coalesce(btrim(p_anahtar), '') = '' OR coalesce(btrim(p_gizli), '') = '' OR length(p_anahtar) > 500
     OR length(p_gizli) > 500 THEN
    RAISE EXCEPTION 'API Key ve API Secret gerekli.' USING ERRCODE = '22023';
  END IF;
  INSERT INTO platform_baglanti_anahtarlari (baglanti_id, business_id, anahtarlar)
    VALUES (v.id, v.business_id, jsonb_build_object('api_key', btrim(p_anahtar), 'api_secret', btrim(p_gizli)))
    ON CONFLICT (baglanti_id) DO UPDATE
      SET anahtarlar = platform_baglanti_anahtarlari.anahtarlar || excluded.anahtarlar, updated_at = now(),
          ardisik_hata = 0, son_hata = NULL;
  UPDATE platform_baglantilari SET durum = 'aktif', durum_aciklama = NULL, updated_at = now()
   WHERE id = v.id AND durum = 'kimlik_hatasi';
  PERFORM tabvela_denetim_yaz(v.business_id, 'platform_anahtar_degistir', 'platform_baglantilari', v.id);
END $f$;

-- Removed: no order is pulled any more, the keys are deleted; open orders stay.
CREATE FUNCTION rpc.platform_baglanti_sil(p_baglanti text)
  RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  v platform_baglantilari := tabvela_yonetilen_baglanti(p_baglanti);
BEGIN
  UPDATE platform_baglantilari SET deleted_at = now(), updated_at = now() WHERE id = v.id;
  DELETE FROM platform_baglanti_anahtarlari WHERE baglanti_id = v.id;
  PERFORM tabvela_denetim_yaz(v.business_id, 'platform_baglanti_sil', 'platform_baglantilari', v.id);
END $f$;

-- "Yeniden başlat": a stopped connection runs again.
CREATE FUNCTION rpc.platform_baglanti_yeniden_baslat(p_baglanti text)
  RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  v platform_baglantilari := tabvela_yonetilen_baglanti(p_baglanti);
BEGIN
  UPDATE platform_baglantilari SET durum = 'aktif', durum_aciklama = NULL, updated_at = now()
   WHERE id = v.id AND durum = 'durduruldu';
END $f$;

-- The last successful pull, the failed pulls since and the last error.
CREATE FUNCTION rpc.platform_cekim_ozet(p_baglanti text)
  RETURNS TABLE (son_basarili_at timestamptz, ardisik_hata int, son_hata text)
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
#variable_conflict use_column
BEGIN
  RETURN QUERY
  SELECT a.son_basarili_at, a.ardisik_hata, a.son_hata FROM platform_baglanti_anahtarlari a
    JOIN platform_baglantilari pb ON pb.id = a.baglanti_id
   WHERE a.baglanti_id = p_baglanti AND pb.business_id = ANY (tabvela_isletmelerim());
END $f$;

REVOKE ALL ON FUNCTION rpc.platform_baglanti_kaydet(text, text, text), rpc.platform_baglanti_sil(text),
  rpc.platform_baglanti_yeniden_baslat(text), rpc.platform_cekim_ozet(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION rpc.platform_baglanti_kaydet(text, text, text), rpc.platform_baglanti_sil(text),
  rpc.platform_baglanti_yeniden_baslat(text), rpc.platform_cekim_ozet(text) TO tabvela_uye;
