-- Copying a menu into another business, and the screen copy it shares with
-- duplicating a menu within its business.

-- The undeleted screens of a menu copied under another menu of a business
-- (main screens first, so a sub-screen finds its parent's copy; a sub-screen
-- whose main screen is gone stays behind). Returns source id → copy id.
CREATE FUNCTION tabvela_menu_ekranlarini_kopyala(p_menu text, p_yeni_menu text, p_isletme text) RETURNS jsonb
  LANGUAGE plpgsql SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  esleme jsonb := '{}'::jsonb;
  e record;
  kopya text;
BEGIN
  FOR e IN SELECT * FROM menu_ekranlar WHERE menu_id = p_menu AND deleted_at IS NULL
            ORDER BY parent_ekran_id IS NOT NULL, sira, id LOOP
    CONTINUE WHEN e.parent_ekran_id IS NOT NULL AND NOT esleme ? e.parent_ekran_id;
    kopya := gen_random_uuid()::text;
    esleme := esleme || jsonb_build_object(e.id, kopya);
    INSERT INTO menu_ekranlar (id, business_id, menu_id, parent_ekran_id, ad, renk, arka_plan, yonetici_only,
                               coklu_secim, sira, updated_at)
      VALUES (kopya, p_isletme, p_yeni_menu, esleme ->> e.parent_ekran_id, e.ad, e.renk, e.arka_plan, e.yonetici_only,
              e.coklu_secim, e.sira, now());
  END LOOP;
  RETURN esleme;
END $f$;

-- Duplicating within the business copies its screens the same way.
CREATE OR REPLACE FUNCTION rpc.menu_cogalt(p_menu text, p_ad text) RETURNS text LANGUAGE plpgsql
  SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  m menuler := tabvela_duzenlenen_menu(p_menu);
  yeni text := gen_random_uuid()::text;
  esleme jsonb;
BEGIN
  INSERT INTO menuler (id, business_id, ad, aktif, sira, taslak_degisiklik, updated_at)
    VALUES (yeni, m.business_id, btrim(p_ad), 1, 0, 1, now());
  esleme := tabvela_menu_ekranlarini_kopyala(m.id, yeni, m.business_id);
  INSERT INTO menu_butonlar (id, business_id, ekran_id, tip, product_id, alt_ekran_id, indirim_id, talimat_id,
                             profil_id, transfer_id, web_url, ad, renk, arka_plan, yonetici_only, sira, updated_at)
    SELECT gen_random_uuid()::text, b.business_id, esleme ->> b.ekran_id, b.tip, b.product_id,
           esleme ->> b.alt_ekran_id, b.indirim_id, b.talimat_id, b.profil_id, b.transfer_id, b.web_url, b.ad,
           b.renk, b.arka_plan, b.yonetici_only, b.sira, now()
      FROM menu_butonlar b
     WHERE b.deleted_at IS NULL AND esleme ? b.ekran_id;
  RETURN yeni;
END $f$;

-- A menu copied into another business of the caller: the caller must manage
-- menus in both (the source through tabvela_duzenlenen_menu, the target by
-- the same rule), and the rows are written as the caller, so the target's
-- row-level security holds too. The copy has the source's name and is
-- unpublished; all screens come along with their parents mapped; a product
-- button takes the target's product with the same SKU, else the same name
-- (Turkish lower case, active products that may be sold alone) and is left
-- out when there is none; a sub-screen button opens the copied screen; other
-- kinds name rows of the source business and stay behind. Returns
-- {menu_id, ekran, urun, atlanan, islem}.
CREATE FUNCTION rpc.menu_isletmeye_kopyala(p_menu text, p_hedef text) RETURNS jsonb LANGUAGE plpgsql
  SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  m menuler := tabvela_duzenlenen_menu(p_menu);
  yeni text := gen_random_uuid()::text;
  esleme jsonb;  -- source screen id → its copy's id
  b record;
  hedef_urun text;
  n_urun integer := 0;
  n_atlanan integer := 0;
  n_islem integer := 0;
BEGIN
  IF p_hedef IS NULL OR p_hedef = m.business_id THEN
    RAISE EXCEPTION 'Hedef işletme başka bir işletme olmalı.' USING ERRCODE = '22023';
  END IF;
  -- A business the caller does not belong to, or one that does not exist, is refused alike.
  PERFORM tabvela_anahtar_denetle(p_hedef, 'menu_yonet', NULL, true);

  INSERT INTO menuler (id, business_id, ad, aktif, sira, taslak_degisiklik, updated_at)
    VALUES (yeni, p_hedef, btrim(m.ad), 1, 0, 1, now());
  esleme := tabvela_menu_ekranlarini_kopyala(m.id, yeni, p_hedef);

  FOR b IN SELECT x.*, p.sku AS kaynak_sku, p.ad AS kaynak_ad
             FROM menu_butonlar x LEFT JOIN products p ON p.id = x.product_id
            WHERE x.deleted_at IS NULL AND esleme ? x.ekran_id
            ORDER BY x.sira, x.id LOOP
    IF coalesce(nullif(b.tip, ''), 'urun') = 'urun' THEN
      hedef_urun := NULL;
      IF btrim(coalesce(b.kaynak_sku, '')) <> '' THEN
        SELECT id INTO hedef_urun FROM products
         WHERE business_id = p_hedef AND deleted_at IS NULL AND coalesce(aktif, 1) = 1
           AND coalesce(tek_basina_satilmaz, 0) = 0 AND tabvela_tr_anahtar(sku) = tabvela_tr_anahtar(b.kaynak_sku)
         ORDER BY ad, id LIMIT 1;
      END IF;
      IF hedef_urun IS NULL AND b.kaynak_ad IS NOT NULL THEN
        SELECT id INTO hedef_urun FROM products
         WHERE business_id = p_hedef AND deleted_at IS NULL AND coalesce(aktif, 1) = 1
           AND coalesce(tek_basina_satilmaz, 0) = 0 AND tabvela_tr_anahtar(ad) = tabvela_tr_anahtar(b.kaynak_ad)
         ORDER BY ad, id LIMIT 1;
      END IF;
      IF hedef_urun IS NULL THEN
        n_atlanan := n_atlanan + 1;
        CONTINUE;
      END IF;
      n_urun := n_urun + 1;
    ELSIF b.tip = 'alt_ekran' THEN
      CONTINUE WHEN NOT esleme ? coalesce(b.alt_ekran_id, '');
    ELSE
      n_islem := n_islem + 1;
      CONTINUE;
    END IF;
    INSERT INTO menu_butonlar (id, business_id, ekran_id, tip, product_id, alt_ekran_id, ad, renk, arka_plan,
                               yonetici_only, sira, updated_at)
      VALUES (gen_random_uuid()::text, p_hedef, esleme ->> b.ekran_id, coalesce(nullif(b.tip, ''), 'urun'), hedef_urun,
              esleme ->> b.alt_ekran_id, b.ad, b.renk, b.arka_plan, b.yonetici_only, b.sira, now());
  END LOOP;
  RETURN jsonb_build_object('menu_id', yeni, 'ekran', (SELECT count(*) FROM jsonb_object_keys(esleme)), 'urun', n_urun, 'atlanan', n_atlanan, 'islem', n_islem);
END $f$;
GRANT EXECUTE ON FUNCTION rpc.menu_isletmeye_kopyala(text, text) TO tabvela_uye;
