-- Start-up procedures: setting up a new business, the passive-member check,
-- undoing a closure, the device heartbeat; the request log behind the auth
-- rate limits; used bot-check challenges; feedback rows only in the caller's name.

-- One log for every rate-limited auth request kind (failed sign-ins, sign-ups,
-- recovery requests), counted per e-mail and per client address.
ALTER TABLE auth_basarisiz_girisler RENAME TO auth_sinir_olaylari;
ALTER SEQUENCE auth_basarisiz_girisler_id_seq RENAME TO auth_sinir_olaylari_id_seq;
ALTER TABLE auth_sinir_olaylari ADD COLUMN tur text NOT NULL DEFAULT 'giris';
ALTER TABLE auth_sinir_olaylari ALTER COLUMN tur DROP DEFAULT;
DROP INDEX auth_basarisiz_girisler_email;
DROP INDEX auth_basarisiz_girisler_adres;
CREATE INDEX auth_sinir_olaylari_email ON auth_sinir_olaylari (tur, email, at);
CREATE INDEX auth_sinir_olaylari_adres ON auth_sinir_olaylari (tur, adres, at);
CREATE INDEX auth_sinir_olaylari_at ON auth_sinir_olaylari (at);

-- Bot-check challenges already spent; a row is needed only until the
-- challenge would have expired anyway.
CREATE TABLE dogrulama_kullanimlari (
  id text PRIMARY KEY,
  bitis_at timestamptz NOT NULL,
  kullanildi_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX dogrulama_kullanimlari_bitis ON dogrulama_kullanimlari (bitis_at);

-- Feedback is written in the signed-in user's own name.
DROP POLICY uye ON geri_bildirim;
CREATE POLICY uye_oku ON geri_bildirim FOR SELECT USING (business_id = ANY (tabvela_isletmelerim()));
CREATE POLICY uye_ekle ON geri_bildirim FOR INSERT
  WITH CHECK (business_id = ANY (tabvela_isletmelerim()) AND user_id = tabvela_uid());

-- The starter set of a new business: two areas with tables, VAT profile,
-- accounting groups with their menu categories of the same name, and a few
-- products priced in kuruş.
CREATE FUNCTION tabvela_demo_katalog(p_business text) RETURNS void LANGUAGE plpgsql
  SET search_path = public, pg_temp AS $f$
DECLARE
  v_alan text;
  v_profil text;
  v_grup text;
  v_kategori text;
  g record;
  u record;
  i int;
BEGIN
  FOR g IN SELECT * FROM (VALUES (0, 'Salon', 'Masa', 8), (1, 'Bahçe', 'Bahçe', 4)) AS x (sira, ad, onek, adet) LOOP
    INSERT INTO areas (business_id, ad, sira) VALUES (p_business, g.ad, g.sira) RETURNING id INTO v_alan;
    FOR i IN 1 .. g.adet LOOP
      INSERT INTO tables_ (business_id, area_id, ad, kapasite, sira, sekil, doku, sandalye_stili, updated_at)
        VALUES (p_business, v_alan, g.onek || ' ' || i, 4, i - 1, 'kare', 'slate', 'koltuk', now());
    END LOOP;
  END LOOP;

  INSERT INTO vergi_profilleri (business_id, ad, aciklama, oran, sira, updated_at)
    VALUES (p_business, 'KDV %10', 'Yiyecek ve alkolsüz içecek servisi', 10, 10, now()) RETURNING id INTO v_profil;

  FOR g IN SELECT * FROM (VALUES (0, 'Sıcak İçecekler', 'bar'), (1, 'Soğuk İçecekler', 'bar'),
                                 (2, 'Yiyecekler', 'mutfak'), (3, 'Tatlılar', 'mutfak')) AS x (sira, ad, istasyon) LOOP
    INSERT INTO muhasebe_gruplari (business_id, ad, vergi_profili_id, kisi_sayisi_zorunlu, sira, aktif, updated_at)
      VALUES (p_business, g.ad, v_profil, 0, g.sira, 1, now()) RETURNING id INTO v_grup;
    INSERT INTO menu_categories (business_id, ad, sira) VALUES (p_business, g.ad, g.sira) RETURNING id INTO v_kategori;
    FOR u IN SELECT x.ad, x.fiyat FROM (VALUES
        ('Sıcak İçecekler', 'Çay', 3000), ('Sıcak İçecekler', 'Türk Kahvesi', 4500),
        ('Sıcak İçecekler', 'Filtre Kahve', 7500), ('Sıcak İçecekler', 'Latte', 9500),
        ('Soğuk İçecekler', 'Su', 1500), ('Soğuk İçecekler', 'Ayran', 3500),
        ('Soğuk İçecekler', 'Limonata', 8000), ('Soğuk İçecekler', 'Kola', 6000),
        ('Yiyecekler', 'Kaşarlı Tost', 12000), ('Yiyecekler', 'Menemen', 15000),
        ('Yiyecekler', 'Hamburger', 28000), ('Yiyecekler', 'Sezar Salata', 22000),
        ('Tatlılar', 'Cheesecake', 9000), ('Tatlılar', 'Sufle', 11000)) AS x (grup, ad, fiyat)
      WHERE x.grup = g.ad LOOP
      INSERT INTO products (business_id, category_id, muhasebe_grup_id, ad, fiyat, fiyat_tipi, kdv_orani, tip, birim,
                            prep_station, hazirlik_gerekmez, aktif, uretim_tek_satir, indirim_edilebilir, ikram_edilebilir,
                            tukendi, stok_takip, alkollu, damga_kazandirir, stok_satis_dusmez, tek_basina_satilmaz,
                            combo_oto_oner, hesap_combo_tek_satir, combo_stok_sayac, ad_degistirilebilir,
                            kisi_sayisina_bagli, once_ara_toplam, servis_sirasi_devam)
        VALUES (p_business, v_kategori, v_grup, u.ad, u.fiyat, 'sabit', 10, 'urun', 'adet',
                g.istasyon, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    END LOOP;
  END LOOP;
END $f$;
REVOKE ALL ON FUNCTION tabvela_demo_katalog(text) FROM PUBLIC;

-- Sets up the business of a user: the business, the user as its owner member,
-- the default POS profile (by the trigger of businesses) and the starter set. Name, owner name and phone fall back to the user's sign-up
-- metadata. A user who already owns a live business gets that business's id
-- and nothing is created or changed.
CREATE FUNCTION tabvela_isletme_kur(p_kullanici uuid, p_ad text DEFAULT NULL, p_sahip_ad text DEFAULT NULL)
  RETURNS text LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $f$
DECLARE
  v_id text;
  v_meta jsonb;
  v_ad text;
BEGIN
  -- Two first visits of the same user at once make one business.
  PERFORM pg_advisory_xact_lock(7261004, hashtext(p_kullanici::text));
  SELECT b.id INTO v_id FROM businesses b
   WHERE b.owner_id = p_kullanici AND b.anonim_at IS NULL ORDER BY b.created_at, b.id LIMIT 1;
  IF FOUND THEN
    RETURN v_id;
  END IF;
  SELECT u.metadata INTO v_meta FROM auth_users u WHERE u.id = p_kullanici;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Kullanıcı bulunamadı.' USING ERRCODE = '42501';
  END IF;
  v_ad := nullif(btrim(coalesce(p_ad, v_meta ->> 'isletme_adi')), '');
  IF v_ad IS NULL THEN
    RAISE EXCEPTION 'İşletme adı gerekli.' USING ERRCODE = '22023';
  END IF;
  INSERT INTO businesses (ad, telefon, owner_id, created_at)
    VALUES (v_ad, nullif(btrim(v_meta ->> 'telefon'), ''), p_kullanici, now()) RETURNING id INTO v_id;
  INSERT INTO business_members (business_id, user_id, rol, ad, aktif)
    VALUES (v_id, p_kullanici::text, 'sahip', nullif(btrim(coalesce(p_sahip_ad, v_meta ->> 'isim')), ''), 1);
  PERFORM tabvela_demo_katalog(v_id);
  RETURN v_id;
END $f$;
REVOKE ALL ON FUNCTION tabvela_isletme_kur(uuid, text, text) FROM PUBLIC;

-- The caller's business, made on first use; p_tip (the business kind of the
-- sign-up form) is accepted but not stored: no column holds it.
CREATE FUNCTION rpc.create_business(p_ad text DEFAULT NULL, p_sahip_ad text DEFAULT NULL, p_tip text DEFAULT 'cafe')
  RETURNS text LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $f$
BEGIN
  IF tabvela_uid() IS NULL THEN
    RAISE EXCEPTION 'Oturum gerekli.' USING ERRCODE = '42501';
  END IF;
  RETURN tabvela_isletme_kur(tabvela_uid()::uuid, p_ad, p_sahip_ad);
END $f$;

-- True when every membership of the caller has been switched off (and there is one).
CREATE FUNCTION rpc.pasif_uyelik_var() RETURNS boolean LANGUAGE sql STABLE SECURITY DEFINER
  SET search_path = public, pg_temp AS $f$
  SELECT EXISTS (SELECT 1 FROM business_members m WHERE m.user_id = tabvela_uid() AND m.aktif = 0)
     AND NOT EXISTS (SELECT 1 FROM business_members m WHERE m.user_id = tabvela_uid() AND m.aktif IS DISTINCT FROM 0) $f$;

-- Undoes a closure: only the owner, only within 30 days of the close and
-- before anonymisation. An open business is left as it is.
CREATE FUNCTION rpc.isletme_geri_al(p_business text) RETURNS void LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = public, pg_temp AS $f$
DECLARE
  b record;
BEGIN
  SELECT x.owner_id, x.kapatildi_at, x.anonim_at INTO b FROM businesses x WHERE x.id = p_business FOR UPDATE;
  IF NOT FOUND OR b.owner_id IS NULL OR b.owner_id::text IS DISTINCT FROM tabvela_uid() THEN
    RAISE EXCEPTION 'İşletmeyi yalnız işletme sahibi geri açabilir.' USING ERRCODE = '42501';
  END IF;
  IF b.kapatildi_at IS NULL THEN
    RETURN;
  END IF;
  IF b.anonim_at IS NOT NULL OR now() - b.kapatildi_at >= interval '30 days' THEN
    RAISE EXCEPTION 'Geri alma süresi doldu; veriler kalıcı olarak siliniyor.' USING ERRCODE = 'P0001';
  END IF;
  UPDATE businesses SET kapatildi_at = NULL WHERE id = p_business;
  INSERT INTO islem_log (business_id, actor_user, islem_tipi, hedef_tip, hedef_id, created_at)
    VALUES (p_business, tabvela_uid(), 'isletme_geri_al', 'business', p_business, now());
END $f$;

-- Device heartbeat. The device id grants nothing: the caller must be an active
-- member of the business, and a device row of another business is never
-- touched. A name given by a manager is kept; a deleted device comes back as
-- a new one. Details without a column here (model, system, clock, state) are
-- accepted and not stored.
CREATE FUNCTION rpc.cihaz_bildir(p_id text, p_business_id text, p_ad text DEFAULT NULL, p_tip text DEFAULT 'pos',
                                 p_platform text DEFAULT NULL, p_surum text DEFAULT NULL, p_menu_id text DEFAULT NULL,
                                 p_menu_bildir boolean DEFAULT false, p_model text DEFAULT NULL,
                                 p_os_surumu text DEFAULT NULL, p_saat_dilimi text DEFAULT NULL,
                                 p_cihaz_saati text DEFAULT NULL, p_basladi_at text DEFAULT NULL,
                                 p_derleme text DEFAULT NULL, p_durum text DEFAULT NULL)
  RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $f$
DECLARE
  c record;
BEGIN
  IF p_business_id IS NULL OR NOT (p_business_id = ANY (tabvela_isletmelerim())) THEN
    RAISE EXCEPTION 'Bu işletmenin etkin üyesi değilsin.' USING ERRCODE = '42501';
  END IF;
  IF p_id IS NULL OR p_id !~* '^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$' THEN
    RAISE EXCEPTION 'Cihaz kimliği geçersiz.' USING ERRCODE = '22023';
  END IF;
  IF p_tip IS NULL OR p_tip NOT IN ('pos', 'kds', 'yonetim') THEN
    RAISE EXCEPTION 'Cihaz türü geçersiz: %', p_tip USING ERRCODE = '22023';
  END IF;
  IF p_platform IS NOT NULL AND p_platform NOT IN ('ios', 'android', 'web') THEN
    RAISE EXCEPTION 'Platform geçersiz: %', p_platform USING ERRCODE = '22023';
  END IF;
  SELECT x.business_id, x.deleted_at INTO c FROM cihazlar x WHERE x.id = p_id FOR UPDATE;
  IF NOT FOUND THEN
    INSERT INTO cihazlar (id, business_id, ad, tip, platform, uygulama_surumu, son_gorulme, menu_id, aktif,
                          created_at, updated_at)
      VALUES (p_id, p_business_id, p_ad, p_tip, p_platform, p_surum, now(),
              CASE WHEN p_menu_bildir THEN p_menu_id END, 1, now(), now());
  ELSIF c.business_id IS DISTINCT FROM p_business_id THEN
    RAISE EXCEPTION 'Bu cihaz başka bir işletmeye kayıtlı.' USING ERRCODE = '42501';
  ELSIF c.deleted_at IS NOT NULL THEN
    UPDATE cihazlar SET ad = p_ad, tip = p_tip, platform = p_platform, uygulama_surumu = p_surum, son_gorulme = now(),
                        menu_id = CASE WHEN p_menu_bildir THEN p_menu_id END, aktif = 1, yazdirma_profili_id = NULL,
                        yapilandirma_id = NULL, okc_cihaz_id = NULL, okc_kullan = NULL, kasa_cekmecesi_id = NULL,
                        deleted_at = NULL, created_at = now(), updated_at = now()
     WHERE id = p_id;
  ELSE
    UPDATE cihazlar SET ad = coalesce(ad, p_ad), tip = p_tip, platform = p_platform, uygulama_surumu = p_surum,
                        son_gorulme = now(), menu_id = CASE WHEN p_menu_bildir THEN p_menu_id ELSE menu_id END,
                        updated_at = now()
     WHERE id = p_id;
  END IF;
END $f$;

GRANT EXECUTE ON FUNCTION rpc.create_business(text, text, text), rpc.pasif_uyelik_var(),
  rpc.isletme_geri_al(text),
  rpc.cihaz_bildir(text, text, text, text, text, text, text, boolean, text, text, text, text, text, text, text)
  TO tabvela_uye;
