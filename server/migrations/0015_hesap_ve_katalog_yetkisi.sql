-- Member writes to bills, lines, payments, the catalogue and the settings are
-- judged by the member's own permissions, as the till judges them: a member
-- that never uses the till ('panel' role, a 'mesai' or 'panel' group) writes
-- no bill, and the risky changes each need their key.

-- Whether the caller works the till of the business.
CREATE FUNCTION tabvela_kasa_uyesi(p_business text) RETURNS boolean
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
  SELECT coalesce((SELECT u.rol = 'sahip'
                          OR (u.rol IS DISTINCT FROM 'panel' AND u.grup_tip IS DISTINCT FROM 'mesai'
                              AND u.grup_tip IS DISTINCT FROM 'panel')
                     FROM public.tabvela_uyeligim(p_business) u), false) $f$;
REVOKE ALL ON FUNCTION tabvela_kasa_uyesi(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION tabvela_kasa_uyesi(text) TO tabvela_uye;

-- One of the keys, or the refusal naming the first.
CREATE FUNCTION tabvela_anahtarlardan_biri(p_business text, p_anahtarlar text[]) RETURNS void
  LANGUAGE plpgsql STABLE AS $f$
BEGIN
  IF EXISTS (SELECT 1 FROM unnest(p_anahtarlar) k WHERE yetkili(p_business, k)) THEN
    RETURN;
  END IF;
  PERFORM tabvela_anahtar_denetle(p_business, p_anahtarlar[1], NULL, false);
END $f$;

-- Bills and what hangs on them. Each rule names the change and its keys;
-- later rules (a discount ceiling) go beside these.
CREATE FUNCTION tabvela_hesap_yazma_denetle() RETURNS trigger LANGUAGE plpgsql AS $f$
DECLARE
  y jsonb;  -- the row as it will be (as it was, for a delete)
  e jsonb;  -- the row as it was; null for an insert
  b text;
  degisti boolean;
BEGIN
  IF current_user <> 'tabvela_uye' THEN
    IF TG_OP = 'DELETE' THEN RETURN OLD; END IF;
    RETURN NEW;
  END IF;
  IF TG_OP = 'DELETE' THEN y := to_jsonb(OLD); ELSE y := to_jsonb(NEW); END IF;
  IF TG_OP <> 'INSERT' THEN e := to_jsonb(OLD); END IF;
  b := y ->> 'business_id';
  IF NOT tabvela_kasa_uyesi(b) THEN
    PERFORM tabvela_yetkisiz('Hesaplara yalnız POS''u kullanan personel yazabilir.');
  END IF;
  IF TG_TABLE_NAME = 'tabs' THEN
    IF TG_OP = 'DELETE' OR (y ->> 'durum' = 'iptal' AND (e ->> 'durum') IS DISTINCT FROM 'iptal')
       OR (TG_OP = 'UPDATE' AND y ->> 'deleted_at' IS NOT NULL AND e ->> 'deleted_at' IS NULL) THEN
      PERFORM tabvela_anahtar_denetle(b, 'tabvela_iptal', NULL, false);
    END IF;
    IF (y -> 'iskonto_deger') IS DISTINCT FROM (e -> 'iskonto_deger') AND coalesce((y ->> 'iskonto_deger')::numeric, 0) <> 0 THEN
      PERFORM tabvela_anahtar_denetle(b, 'iskonto', NULL, false);
    END IF;
  ELSIF TG_TABLE_NAME = 'order_items' THEN
    IF TG_OP = 'DELETE' THEN
      PERFORM tabvela_anahtar_denetle(b, 'kalem_iptal', NULL, false);
    END IF;
    IF TG_OP = 'UPDATE' AND (y -> 'birim_fiyat') IS DISTINCT FROM (e -> 'birim_fiyat') THEN
      PERFORM tabvela_anahtar_denetle(b, 'fiyat_degistir', NULL, false);
    END IF;
    degisti := y ->> 'durum' = 'iptal' AND (e ->> 'durum') IS DISTINCT FROM 'iptal';
    IF degisti OR (TG_OP = 'UPDATE' AND y ->> 'deleted_at' IS NOT NULL AND e ->> 'deleted_at' IS NULL) THEN
      PERFORM tabvela_anahtarlardan_biri(b, ARRAY['kalem_iptal', 'kalem_geri_al', 'tabvela_iptal', 'iade']);
    END IF;
    IF coalesce((y ->> 'ikram')::numeric, 0) <> 0 AND coalesce((e ->> 'ikram')::numeric, 0) = 0 THEN
      PERFORM tabvela_anahtar_denetle(b, 'ikram', NULL, false);
    END IF;
    IF coalesce((y ->> 'iskonto_kurus')::numeric, 0) <> 0 AND (y -> 'iskonto_kurus') IS DISTINCT FROM (e -> 'iskonto_kurus') THEN
      PERFORM tabvela_anahtar_denetle(b, 'iskonto', NULL, false);
    END IF;
  ELSIF TG_TABLE_NAME = 'payments' THEN
    IF y ->> 'iptal_of' IS NOT NULL THEN
      PERFORM tabvela_anahtar_denetle(b, 'odeme_iptal', NULL, false);
    ELSE
      PERFORM tabvela_anahtar_denetle(b, 'odeme_al', NULL, false);
    END IF;
  END IF;
  IF TG_OP = 'DELETE' THEN RETURN OLD; END IF;
  RETURN NEW;
END $f$;

DO $$
DECLARE
  t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['tabs', 'order_items', 'payments', 'bahsis', 'tabvela_notlari', 'siparis_gruplari',
                           'tabvela_paylari', 'pay_kalemleri'] LOOP
    EXECUTE format('CREATE TRIGGER %I BEFORE INSERT OR UPDATE OR DELETE ON %I
                    FOR EACH ROW EXECUTE FUNCTION tabvela_hesap_yazma_denetle()', t || '_hesap_yetki', t);
  END LOOP;
END $$;

-- The catalogue and the till's settings: the menu key, or the panel's settings.
INSERT INTO yetki_korumalari (tablo, anahtar, bo_anahtar, panel_uyesi, kendi_sutunu)
  SELECT t, 'menu_yonet', 'ayar', false, NULL FROM unnest(ARRAY[
    'products', 'menu_categories', 'modifier_gruplari', 'modifier_secenekleri', 'urun_modifier_gruplari',
    'combo_bilesenleri', 'combo_secenekleri', 'fiyat_listeleri', 'fiyat_listesi_kalem', 'tanimli_indirimler',
    'iptal_sebepleri', 'order_profilleri', 'order_profili_zaman', 'yazicilar', 'yazdirma_profilleri',
    'yazdirma_profili_yazici', 'uretim_merkezleri', 'uretim_merkezi_kural', 'urun_merkez', 'hazir_notlar',
    'uretim_talimatlari', 'uretim_talimat_secenekleri', 'urun_talimat_baglari', 'transfer_islemleri',
    'kasa_cekmeceleri', 'okc_cihazlari']) AS t
  ON CONFLICT (tablo) DO NOTHING;
INSERT INTO yetki_korumalari (tablo, anahtar, bo_anahtar, panel_uyesi, kendi_sutunu)
  SELECT t, 'salon_yonet', 'ayar', false, NULL FROM unnest(ARRAY['areas', 'tables_', 'salon_dekor']) AS t
  ON CONFLICT (tablo) DO NOTHING;
DO $$
DECLARE
  t text;
BEGIN
  FOR t IN SELECT k.tablo FROM yetki_korumalari k
            WHERE NOT EXISTS (SELECT 1 FROM pg_trigger g WHERE g.tgrelid = k.tablo::regclass AND g.tgname = k.tablo || '_yetki') LOOP
    EXECUTE format('CREATE TRIGGER %I BEFORE INSERT OR UPDATE OR DELETE ON %I
                    FOR EACH ROW EXECUTE FUNCTION tabvela_tablo_yetki_denetle()', t || '_yetki', t);
  END LOOP;
END $$;
