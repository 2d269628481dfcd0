-- Button menus: names unique within a business, one snapshot per menu, the
-- draft flag the backend keeps, publishing, duplicating, deleting a screen
-- with what hangs from it, and the CSV import as one transaction each. A
-- menu that a POS profile uses is not deleted, and timed events are written
-- by those who manage menus.

CREATE UNIQUE INDEX menuler_ad_tek ON menuler (business_id, tabvela_tr_anahtar(ad)) WHERE deleted_at IS NULL AND ad IS NOT NULL;
CREATE UNIQUE INDEX menu_yayin_menu_tek ON menu_yayin (business_id, menu_id);

INSERT INTO yetki_korumalari (tablo, anahtar, bo_anahtar, panel_uyesi, kendi_sutunu)
  VALUES ('zamanli_olaylar', 'menu_yonet', 'ayar', false, NULL);
CREATE TRIGGER zamanli_olaylar_yetki BEFORE INSERT OR UPDATE OR DELETE ON zamanli_olaylar
  FOR EACH ROW EXECUTE FUNCTION tabvela_tablo_yetki_denetle();

-- Any change to a menu's screens or buttons marks its draft as differing
-- from the snapshot. It runs as the owner: a catalogue procedure that drops
-- a deleted product's buttons must not need the menu key for this.
CREATE FUNCTION tabvela_taslak_isaretle(p_menu text) RETURNS void
  LANGUAGE sql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
  UPDATE public.menuler SET taslak_degisiklik = 1, updated_at = now()
   WHERE id = p_menu AND taslak_degisiklik IS DISTINCT FROM 1 $f$;

CREATE FUNCTION tabvela_menu_ekran_degisti() RETURNS trigger LANGUAGE plpgsql
  SET search_path = pg_catalog, public, pg_temp AS $f$
BEGIN
  IF TG_OP <> 'INSERT' THEN PERFORM tabvela_taslak_isaretle(OLD.menu_id); END IF;
  IF TG_OP <> 'DELETE' AND (TG_OP = 'INSERT' OR NEW.menu_id IS DISTINCT FROM OLD.menu_id) THEN
    PERFORM tabvela_taslak_isaretle(NEW.menu_id);
  END IF;
  RETURN NULL;
END $f$;
CREATE TRIGGER menu_ekranlar_taslak AFTER INSERT OR UPDATE OR DELETE ON menu_ekranlar
  FOR EACH ROW EXECUTE FUNCTION tabvela_menu_ekran_degisti();

CREATE FUNCTION tabvela_menu_buton_degisti() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = pg_catalog, public, pg_temp AS $f$
BEGIN
  IF TG_OP <> 'INSERT' THEN
    PERFORM tabvela_taslak_isaretle(e.menu_id) FROM public.menu_ekranlar e WHERE e.id = OLD.ekran_id;
  END IF;
  IF TG_OP <> 'DELETE' AND (TG_OP = 'INSERT' OR NEW.ekran_id IS DISTINCT FROM OLD.ekran_id) THEN
    PERFORM tabvela_taslak_isaretle(e.menu_id) FROM public.menu_ekranlar e WHERE e.id = NEW.ekran_id;
  END IF;
  RETURN NULL;
END $f$;
CREATE TRIGGER menu_butonlar_taslak AFTER INSERT OR UPDATE OR DELETE ON menu_butonlar
  FOR EACH ROW EXECUTE FUNCTION tabvela_menu_buton_degisti();

-- A menu a POS profile shows is not deleted: its devices would fall back to
-- the category layout without anyone choosing it.
CREATE FUNCTION tabvela_menu_silme_denetle() RETURNS trigger LANGUAGE plpgsql
  SET search_path = pg_catalog, public, pg_temp AS $f$
BEGIN
  IF (TG_OP = 'DELETE' OR (NEW.deleted_at IS NOT NULL AND OLD.deleted_at IS NULL))
     AND EXISTS (SELECT 1 FROM pos_yapilandirmalari y
                  WHERE y.business_id = OLD.business_id AND y.menu_id = OLD.id AND y.deleted_at IS NULL) THEN
    RAISE EXCEPTION 'Bu menü bir POS ayarına bağlı; önce orada başka menü seç.' USING ERRCODE = 'P0001';
  END IF;
  IF TG_OP = 'DELETE' THEN RETURN OLD; END IF;
  RETURN NEW;
END $f$;
CREATE TRIGGER menuler_silme BEFORE UPDATE OF deleted_at OR DELETE ON menuler
  FOR EACH ROW EXECUTE FUNCTION tabvela_menu_silme_denetle();

-- The undeleted menu the caller may edit, or an error.
CREATE FUNCTION tabvela_duzenlenen_menu(p_menu text) RETURNS menuler LANGUAGE plpgsql
  SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  m menuler;
BEGIN
  SELECT * INTO m FROM menuler WHERE id = p_menu AND deleted_at IS NULL;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Menü bulunamadı.' USING ERRCODE = 'P0001';
  END IF;
  PERFORM tabvela_anahtar_denetle(m.business_id, 'menu_yonet', NULL, true);
  RETURN m;
END $f$;

-- The snapshot: {"ekranlar": [{id, ad, renk, sira, parent, arka_plan,
-- yonetici_only, coklu_secim, butonlar: [{id, tip, sira, ad, renk,
-- arka_plan, yonetici_only, product_id, alt_ekran_id, indirim_id,
-- talimat_id, profil_id, transfer_id, web_url}]}]} of the undeleted draft
-- rows (a sub-screen whose main screen is gone is left out).
CREATE FUNCTION tabvela_menu_icerigi(p_menu text) RETURNS jsonb LANGUAGE sql STABLE
  SET search_path = pg_catalog, public, pg_temp AS $f$
  SELECT jsonb_build_object('ekranlar', coalesce(jsonb_agg(jsonb_build_object(
           'id', e.id, 'ad', coalesce(e.ad, ''), 'renk', e.renk, 'sira', coalesce(e.sira, 0),
           'parent', e.parent_ekran_id, 'arka_plan', coalesce(e.arka_plan, 0) = 1,
           'yonetici_only', coalesce(e.yonetici_only, 0) = 1, 'coklu_secim', coalesce(e.coklu_secim, 0) = 1,
           'butonlar', coalesce((SELECT jsonb_agg(jsonb_build_object(
                'id', b.id, 'tip', coalesce(nullif(b.tip, ''), 'urun'), 'sira', coalesce(b.sira, 0), 'ad', b.ad,
                'renk', b.renk, 'arka_plan', coalesce(b.arka_plan, 0) = 1,
                'yonetici_only', coalesce(b.yonetici_only, 0) = 1, 'product_id', b.product_id,
                'alt_ekran_id', b.alt_ekran_id, 'indirim_id', b.indirim_id, 'talimat_id', b.talimat_id,
                'profil_id', b.profil_id, 'transfer_id', b.transfer_id, 'web_url', b.web_url)
                ORDER BY coalesce(b.sira, 0), b.id)
              FROM menu_butonlar b WHERE b.ekran_id = e.id AND b.deleted_at IS NULL), '[]'::jsonb))
         ORDER BY coalesce(e.sira, 0), e.id), '[]'::jsonb))
    FROM menu_ekranlar e
   WHERE e.menu_id = p_menu AND e.deleted_at IS NULL
     AND (e.parent_ekran_id IS NULL
          OR EXISTS (SELECT 1 FROM menu_ekranlar a
                      WHERE a.id = e.parent_ekran_id AND a.menu_id = p_menu AND a.deleted_at IS NULL)) $f$;

CREATE FUNCTION rpc.menu_yayinla(p_menu text) RETURNS timestamptz LANGUAGE plpgsql
  SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  m menuler := tabvela_duzenlenen_menu(p_menu);
  an timestamptz := now();
BEGIN
  INSERT INTO menu_yayin (business_id, menu_id, icerik, yayinlandi_at, yayinlayan_user, updated_at)
    VALUES (m.business_id, m.id, tabvela_menu_icerigi(m.id), an, tabvela_uid(), an)
    ON CONFLICT (business_id, menu_id) DO UPDATE
      SET icerik = EXCLUDED.icerik, yayinlandi_at = an, yayinlayan_user = EXCLUDED.yayinlayan_user, updated_at = an;
  UPDATE menuler SET yayinlandi_at = an, taslak_degisiklik = 0, updated_at = an WHERE id = m.id;
  RETURN an;
END $f$;

-- A copy of a menu under a new name with its screens and buttons, the
-- sub-screens under the copied main screens and sub-screen buttons opening
-- the copies; unpublished.
CREATE FUNCTION rpc.menu_cogalt(p_menu text, p_ad text) RETURNS text LANGUAGE plpgsql
  SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  m menuler := tabvela_duzenlenen_menu(p_menu);
  yeni text := gen_random_uuid()::text;
  esleme jsonb := '{}'::jsonb;  -- old screen id → its copy's id
  e record;
  kopya text;
BEGIN
  INSERT INTO menuler (id, business_id, ad, aktif, sira, taslak_degisiklik, updated_at)
    VALUES (yeni, m.business_id, btrim(p_ad), 1, 0, 1, now());
  -- Main screens first, so a sub-screen finds its parent's copy.
  FOR e IN SELECT * FROM menu_ekranlar WHERE menu_id = m.id AND deleted_at IS NULL
            ORDER BY parent_ekran_id IS NOT NULL, sira, id LOOP
    CONTINUE WHEN e.parent_ekran_id IS NOT NULL AND NOT esleme ? e.parent_ekran_id;
    kopya := gen_random_uuid()::text;
    esleme := esleme || jsonb_build_object(e.id, kopya);
    INSERT INTO menu_ekranlar (id, business_id, menu_id, parent_ekran_id, ad, renk, arka_plan, yonetici_only,
                               coklu_secim, sira, updated_at)
      VALUES (kopya, e.business_id, yeni, esleme ->> e.parent_ekran_id, e.ad, e.renk, e.arka_plan, e.yonetici_only,
              e.coklu_secim, e.sira, now());
  END LOOP;
  INSERT INTO menu_butonlar (id, business_id, ekran_id, tip, product_id, alt_ekran_id, indirim_id, talimat_id,
                             profil_id, transfer_id, web_url, ad, renk, arka_plan, yonetici_only, sira, updated_at)
    SELECT gen_random_uuid()::text, b.business_id, esleme ->> b.ekran_id, b.tip, b.product_id,
           esleme ->> b.alt_ekran_id, b.indirim_id, b.talimat_id, b.profil_id, b.transfer_id, b.web_url, b.ad,
           b.renk, b.arka_plan, b.yonetici_only, b.sira, now()
      FROM menu_butonlar b
     WHERE b.deleted_at IS NULL AND esleme ? b.ekran_id;
  RETURN yeni;
END $f$;

-- A screen, its buttons, its sub-screens and their buttons, soft-deleted.
CREATE FUNCTION rpc.menu_ekran_sil(p_ekran text) RETURNS integer LANGUAGE plpgsql
  SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  e menu_ekranlar;
  ids text[];
BEGIN
  SELECT * INTO e FROM menu_ekranlar WHERE id = p_ekran AND deleted_at IS NULL;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Ekran bulunamadı.' USING ERRCODE = 'P0001';
  END IF;
  PERFORM tabvela_duzenlenen_menu(e.menu_id);
  SELECT array_agg(id) INTO ids FROM menu_ekranlar
   WHERE deleted_at IS NULL AND (id = e.id OR (parent_ekran_id = e.id AND menu_id = e.menu_id));
  UPDATE menu_butonlar SET deleted_at = now(), updated_at = now() WHERE ekran_id = ANY (ids) AND deleted_at IS NULL;
  UPDATE menu_ekranlar SET deleted_at = now(), updated_at = now() WHERE id = ANY (ids);
  RETURN cardinality(ids);
END $f$;

-- The valid rows of a CSV import ([{ana, alt, product_id, ad, renk,
-- zemin}]), all or nothing: with p_degistir the menu's buttons and screens
-- go first. Screens match by parent and name in Turkish lower case and are
-- made when missing (a new main screen after the others; a new sub-screen
-- at 0 with an opening button at 999 on its main screen); each row's button
-- goes after the screen's buttons. Returns the number of buttons added.
CREATE FUNCTION rpc.menu_ice_aktar(p_menu text, p_satirlar jsonb, p_degistir boolean DEFAULT false)
  RETURNS integer LANGUAGE plpgsql SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  m menuler := tabvela_duzenlenen_menu(p_menu);
  r jsonb;
  no bigint;
  ana_ad text;
  alt_ad text;
  ana text;
  hedef text;
  urun text;
  n integer := 0;
BEGIN
  IF p_satirlar IS NULL OR jsonb_typeof(p_satirlar) <> 'array' THEN
    RAISE EXCEPTION 'p_satirlar bir satır listesi olmalı.' USING ERRCODE = '22023';
  END IF;
  IF jsonb_array_length(p_satirlar) > 10000 THEN
    RAISE EXCEPTION 'Bir dosyada en fazla 10.000 satır işlenebilir.' USING ERRCODE = '22023';
  END IF;
  IF p_degistir THEN
    UPDATE menu_butonlar SET deleted_at = now(), updated_at = now()
     WHERE deleted_at IS NULL AND ekran_id IN (SELECT id FROM menu_ekranlar WHERE menu_id = m.id);
    UPDATE menu_ekranlar SET deleted_at = now(), updated_at = now() WHERE menu_id = m.id AND deleted_at IS NULL;
  END IF;
  FOR r, no IN SELECT x, i FROM jsonb_array_elements(p_satirlar) WITH ORDINALITY AS t(x, i) LOOP
    ana_ad := btrim(coalesce(r ->> 'ana', ''));
    alt_ad := nullif(btrim(coalesce(r ->> 'alt', '')), '');
    IF ana_ad = '' THEN
      RAISE EXCEPTION 'Satır %: Ana ekran çözülemedi', no + 1 USING ERRCODE = '22023';
    END IF;
    SELECT p.id INTO urun FROM products p
     WHERE p.id = r ->> 'product_id' AND p.business_id = m.business_id AND p.deleted_at IS NULL;
    IF urun IS NULL THEN
      RAISE EXCEPTION 'Satır %: Ürün bulunamadı: %', no + 1, r ->> 'product_id' USING ERRCODE = '22023';
    END IF;
    SELECT id INTO ana FROM menu_ekranlar
     WHERE menu_id = m.id AND deleted_at IS NULL AND parent_ekran_id IS NULL
       AND tabvela_tr_anahtar(ad) = tabvela_tr_anahtar(ana_ad)
     ORDER BY sira, id LIMIT 1;
    IF ana IS NULL THEN
      ana := gen_random_uuid()::text;
      INSERT INTO menu_ekranlar (id, business_id, menu_id, ad, arka_plan, yonetici_only, coklu_secim, sira, updated_at)
        SELECT ana, m.business_id, m.id, ana_ad, 0, 0, 0, coalesce(max(sira) + 1, 0), now()
          FROM menu_ekranlar WHERE menu_id = m.id AND deleted_at IS NULL AND parent_ekran_id IS NULL;
    END IF;
    hedef := ana;
    IF alt_ad IS NOT NULL THEN
      hedef := NULL;
      SELECT id INTO hedef FROM menu_ekranlar
       WHERE menu_id = m.id AND deleted_at IS NULL AND parent_ekran_id = ana
         AND tabvela_tr_anahtar(ad) = tabvela_tr_anahtar(alt_ad)
       ORDER BY sira, id LIMIT 1;
      IF hedef IS NULL THEN
        hedef := gen_random_uuid()::text;
        INSERT INTO menu_ekranlar (id, business_id, menu_id, parent_ekran_id, ad, arka_plan, yonetici_only,
                                   coklu_secim, sira, updated_at)
          VALUES (hedef, m.business_id, m.id, ana, alt_ad, 0, 0, 0, 0, now());
        INSERT INTO menu_butonlar (id, business_id, ekran_id, tip, alt_ekran_id, arka_plan, yonetici_only, sira,
                                   updated_at)
          VALUES (gen_random_uuid()::text, m.business_id, ana, 'alt_ekran', hedef, 0, 0, 999, now());
      END IF;
    END IF;
    -- After the screen's own buttons; the opening buttons at 999 stay last.
    INSERT INTO menu_butonlar (id, business_id, ekran_id, tip, product_id, ad, renk, arka_plan, yonetici_only, sira,
                               updated_at)
      SELECT gen_random_uuid()::text, m.business_id, hedef, 'urun', urun, nullif(btrim(coalesce(r ->> 'ad', '')), ''),
             nullif(btrim(coalesce(r ->> 'renk', '')), ''), CASE WHEN (r ->> 'zemin')::boolean THEN 1 ELSE 0 END, 0,
             coalesce(max(b.sira) + 1, 0), now()
        FROM menu_butonlar b WHERE b.ekran_id = hedef AND b.deleted_at IS NULL AND b.sira < 999;
    n := n + 1;
  END LOOP;
  RETURN n;
END $f$;

GRANT EXECUTE ON FUNCTION rpc.menu_yayinla(text), rpc.menu_cogalt(text, text), rpc.menu_ekran_sil(text),
  rpc.menu_ice_aktar(text, jsonb, boolean) TO tabvela_uye;
