-- The backend's half of the delivery platforms: a connection's keys (never
-- granted to members: REST and sync cannot read them back), one order row
-- per order of a connection, and the simulated platform ('sanal'): seller
-- accounts, their orders, what they received and the failures a test or a
-- demo has asked for. None of these tables is synced or granted to members.

CREATE TABLE platform_baglanti_anahtarlari (
  baglanti_id text PRIMARY KEY,
  business_id text NOT NULL REFERENCES businesses (id),
  anahtarlar jsonb NOT NULL,
  son_cekim_at timestamptz,      -- the platform's change time of the last order pulled
  updated_at timestamptz NOT NULL DEFAULT now()
);

CREATE UNIQUE INDEX platform_siparisleri_dis ON platform_siparisleri (baglanti_id, dis_siparis_id)
  WHERE dis_siparis_id IS NOT NULL;

CREATE TABLE sanal_platform_hesaplari (
  magaza_id text PRIMARY KEY,
  business_id text NOT NULL REFERENCES businesses (id),
  api_anahtari text NOT NULL,
  sir_ozeti text NOT NULL,      -- SHA-256 of the secret, hex
  magaza_acik boolean NOT NULL DEFAULT true,
  calisma_saatleri jsonb,
  created_at timestamptz NOT NULL DEFAULT now()
);
CREATE TABLE sanal_platform_siparisleri (
  id text PRIMARY KEY,
  magaza_id text NOT NULL REFERENCES sanal_platform_hesaplari (magaza_id),
  kod text NOT NULL,
  veri jsonb NOT NULL,           -- the order as the platform hands it over
  durum text NOT NULL DEFAULT 'Created',
  degisim_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX sanal_platform_siparisleri_magaza ON sanal_platform_siparisleri (magaza_id, degisim_at);
CREATE TABLE sanal_platform_komutlari (
  id bigserial PRIMARY KEY,
  magaza_id text NOT NULL,
  dis_siparis_id text,
  tur text NOT NULL,
  parametre jsonb,
  at timestamptz NOT NULL DEFAULT now()
);
CREATE TABLE sanal_platform_hatalari (
  magaza_id text NOT NULL,
  tur text NOT NULL,
  kalan int NOT NULL,
  mesaj text NOT NULL,
  PRIMARY KEY (magaza_id, tur)
);

-- A connection with its keys in one transaction; a repeat of the same id
-- answers the first. Keys go to the backend only: the row keeps no trace of them.
CREATE FUNCTION rpc.platform_baglantisi_olustur(p_id text, p_business_id text, p_platform text, p_ad text,
                                                p_anahtarlar jsonb, p_ortam text DEFAULT NULL,
                                                p_teslimat_modeli text DEFAULT 'platform',
                                                p_hazirlik_suresi_dk bigint DEFAULT 20,
                                                p_otomatik_kabul boolean DEFAULT false,
                                                p_order_profili_id text DEFAULT NULL)
  RETURNS text LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  v_var text;
BEGIN
  PERFORM tabvela_liste_isletmesi(p_business_id);
  PERFORM tabvela_anahtar_denetle(p_business_id, 'menu_yonet', 'ayar', false);
  IF p_id IS NULL OR length(p_id) > 100 THEN
    RAISE EXCEPTION 'Bağlantı kimliği geçersiz.' USING ERRCODE = '22023';
  END IF;
  SELECT business_id INTO v_var FROM platform_baglantilari WHERE id = p_id;
  IF FOUND THEN
    IF v_var IS DISTINCT FROM p_business_id THEN
      RAISE EXCEPTION 'Bu kayıt zaten var.' USING ERRCODE = '23505';
    END IF;
    RETURN p_id;
  END IF;
  IF p_platform IS NULL OR p_platform NOT IN ('tgo', 'yemeksepeti', 'paketmatik', 'migros', 'sanal') THEN
    RAISE EXCEPTION 'Bilinmeyen platform.' USING ERRCODE = '22023';
  END IF;
  IF p_ad IS NULL OR btrim(p_ad) = '' OR length(p_ad) > 100 THEN
    RAISE EXCEPTION 'Bağlantının adı gerekli.' USING ERRCODE = '22023';
  END IF;
  IF p_teslimat_modeli NOT IN ('kendi', 'platform') THEN
    RAISE EXCEPTION 'Teslimat modeli geçersiz.' USING ERRCODE = '22023';
  END IF;
  IF p_hazirlik_suresi_dk IS NOT NULL AND (p_hazirlik_suresi_dk < 0 OR p_hazirlik_suresi_dk > 600) THEN
    RAISE EXCEPTION 'Hazırlık süresi 0 ile 600 dakika arasında olmalı.' USING ERRCODE = '22023';
  END IF;
  IF p_anahtarlar IS NULL OR jsonb_typeof(p_anahtarlar) <> 'object' OR length(p_anahtarlar::text) > 4000 THEN
    RAISE EXCEPTION 'Bağlantı anahtarları geçersiz.' USING ERRCODE = '22023';
  END IF;
  INSERT INTO platform_baglantilari (id, business_id, platform, ortam, ad, order_profili_id, teslimat_modeli, durum,
                                     hazirlik_suresi_dk, otomatik_kabul, siparis_alimi_acik, updated_at)
    VALUES (p_id, p_business_id, p_platform, coalesce(p_ortam, CASE WHEN p_platform = 'sanal' THEN 'sanal' END),
            btrim(p_ad), p_order_profili_id, p_teslimat_modeli, 'aktif', p_hazirlik_suresi_dk,
            CASE WHEN p_otomatik_kabul THEN 1 ELSE 0 END, 1, now());
  INSERT INTO platform_baglanti_anahtarlari (baglanti_id, business_id, anahtarlar) VALUES (p_id, p_business_id, p_anahtarlar);
  PERFORM tabvela_denetim_yaz(p_business_id, 'platform_baglanti_olustur', 'platform_baglantilari', p_id);
  RETURN p_id;
END $f$;
REVOKE ALL ON FUNCTION rpc.platform_baglantisi_olustur(text, text, text, text, jsonb, text, text, bigint, boolean, text)
  FROM PUBLIC;
GRANT EXECUTE ON FUNCTION rpc.platform_baglantisi_olustur(text, text, text, text, jsonb, text, text, bigint, boolean, text)
  TO tabvela_uye;

-- The connection's state is the backend's: a member edits its settings, not
-- whether it runs.
CREATE FUNCTION tabvela_baglanti_durumu_koru() RETURNS trigger LANGUAGE plpgsql AS $f$
BEGIN
  IF current_user = 'tabvela_uye' THEN
    IF TG_OP = 'INSERT' THEN
      PERFORM tabvela_yetkisiz('Bağlantı yalnız bağlantı sihirbazıyla eklenir.');
    END IF;
    NEW.durum := OLD.durum;
    NEW.durum_aciklama := OLD.durum_aciklama;
    NEW.platform := OLD.platform;
    NEW.ortam := OLD.ortam;
  END IF;
  RETURN NEW;
END $f$;
CREATE TRIGGER platform_baglantilari_durum BEFORE INSERT OR UPDATE ON platform_baglantilari
  FOR EACH ROW EXECUTE FUNCTION tabvela_baglanti_durumu_koru();

-- A queued command wakes the worker.
CREATE FUNCTION tabvela_platform_komutu_bildir() RETURNS trigger LANGUAGE plpgsql AS $f$
BEGIN
  PERFORM pg_notify('tabvela_platform', '');
  RETURN NULL;
END $f$;
CREATE TRIGGER platform_komutlari_bildir AFTER INSERT ON platform_komutlari
  FOR EACH STATEMENT EXECUTE FUNCTION tabvela_platform_komutu_bildir();
