-- The catalogue's backend-only columns with the unit cost kept private, the
-- catalogue procedures that act on many records at once, one barcode per
-- business, and the floor rules that another device's open bill must not
-- slip past: a table or an area is not deleted while a bill is open on it,
-- and table names are unique within their area.

-- Description, allergen codes and alcohol by volume are shown to guests and
-- waiters; the unit cost is for management reports only.
ALTER TABLE products
  ADD COLUMN aciklama text,
  ADD COLUMN alerjen_not text,
  ADD COLUMN alkol_yuzde double precision,
  ADD COLUMN maliyet bigint;

-- A member reads every product column but the cost. The server's catalogue
-- (and so REST and the sync stream) leaves out any column a member may not
-- read, so a column added to products later must be granted here too, or it
-- stays on the server.
REVOKE SELECT ON products FROM tabvela_uye;
DO $$
BEGIN
  EXECUTE (SELECT format('GRANT SELECT (%s) ON products TO tabvela_uye', string_agg(quote_ident(a.attname), ', '))
             FROM pg_attribute a
            WHERE a.attrelid = 'public.products'::regclass AND a.attnum > 0 AND NOT a.attisdropped
              AND a.attname <> 'maliyet');
END $$;

-- Who sees costs: the owner, a manager (by role or by a 'yonetici' group),
-- or a panel member whose group opens stock or financial reports.
CREATE FUNCTION tabvela_maliyet_gorur(p_business text) RETURNS boolean
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
  SELECT coalesce((SELECT u.rol IN ('sahip', 'yonetici') OR u.grup_tip = 'yonetici'
                     FROM public.tabvela_uyeligim(p_business) u), false)
         OR public.bo_yetkili(p_business, 'musteri_stok') OR public.bo_yetkili(p_business, 'mali_rapor') $f$;
REVOKE ALL ON FUNCTION tabvela_maliyet_gorur(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION tabvela_maliyet_gorur(text) TO tabvela_uye;

-- Costs are written by those who may read them.
CREATE FUNCTION tabvela_maliyet_yazma_denetle() RETURNS trigger LANGUAGE plpgsql AS $f$
BEGIN
  IF current_user = 'tabvela_uye' AND NEW.maliyet IS DISTINCT FROM (CASE WHEN TG_OP = 'UPDATE' THEN OLD.maliyet END)
     AND NOT tabvela_maliyet_gorur(NEW.business_id) THEN
    PERFORM tabvela_yetkisiz('Maliyetleri görme yetkin yok.');
  END IF;
  RETURN NEW;
END $f$;
CREATE TRIGGER products_maliyet BEFORE INSERT OR UPDATE OF maliyet ON products
  FOR EACH ROW EXECUTE FUNCTION tabvela_maliyet_yazma_denetle();

-- Costs of the business's products (p_ids: a JSON list of ids, null for all)
-- as an object from product id to kuruş or null; 42501 without the cost right.
CREATE FUNCTION rpc.urun_maliyetleri(p_business_id text, p_ids jsonb DEFAULT NULL) RETURNS jsonb
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
BEGIN
  IF NOT tabvela_maliyet_gorur(p_business_id) THEN
    RAISE EXCEPTION 'Maliyetleri görme yetkin yok.' USING ERRCODE = '42501';
  END IF;
  IF p_ids IS NOT NULL AND jsonb_typeof(p_ids) <> 'array' THEN
    RAISE EXCEPTION 'p_ids bir kimlik listesi olmalı.' USING ERRCODE = '22023';
  END IF;
  RETURN coalesce((SELECT jsonb_object_agg(p.id, p.maliyet) FROM products p
                    WHERE p.business_id = p_business_id AND p.deleted_at IS NULL
                      AND (p_ids IS NULL OR p.id IN (SELECT jsonb_array_elements_text(p_ids)))), '{}'::jsonb);
END $f$;

-- The products of a JSON id list, each found in its own business with the
-- menu key checked there; an id the caller cannot see counts as missing.
CREATE FUNCTION tabvela_menu_urunleri(p_ids jsonb) RETURNS text[]
  LANGUAGE plpgsql STABLE AS $f$
DECLARE
  b text;
  ids text[];
BEGIN
  IF p_ids IS NULL OR jsonb_typeof(p_ids) <> 'array' THEN
    RAISE EXCEPTION 'p_ids bir kimlik listesi olmalı.' USING ERRCODE = '22023';
  END IF;
  SELECT coalesce(array_agg(DISTINCT x), '{}') INTO ids FROM jsonb_array_elements_text(p_ids) x;
  FOR b IN SELECT DISTINCT p.business_id FROM products p WHERE p.id = ANY (ids) LOOP
    IF NOT b = ANY (tabvela_isletmelerim()) THEN
      RAISE EXCEPTION 'Ürün bulunamadı.' USING ERRCODE = 'P0001';
    END IF;
    PERFORM tabvela_anahtar_denetle(b, 'menu_yonet', 'ayar', false);
  END LOOP;
  RETURN ids;
END $f$;

-- A copy of a stored product with its structure: option-group, instruction,
-- statistics and centre links, recipe, list prices, a combo's components with
-- their own choices and a choice product's members. Barcodes and the SKU stay
-- with the original (both identify one record), and so does the image object.
CREATE FUNCTION rpc.urun_kopyala(p_product_id text, p_yeni_ad text) RETURNS text
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  p products;
  yeni text := gen_random_uuid()::text;
  bil record;
  yeni_bil text;
BEGIN
  IF btrim(coalesce(p_yeni_ad, '')) = '' THEN
    RAISE EXCEPTION 'Ad gerekli.' USING ERRCODE = '22023';
  END IF;
  SELECT * INTO p FROM products WHERE id = p_product_id AND deleted_at IS NULL;
  IF NOT FOUND OR NOT p.business_id = ANY (tabvela_isletmelerim()) THEN
    RAISE EXCEPTION 'Ürün bulunamadı.' USING ERRCODE = 'P0001';
  END IF;
  PERFORM tabvela_anahtar_denetle(p.business_id, 'menu_yonet', 'ayar', false);
  INSERT INTO products SELECT * FROM jsonb_populate_record(NULL::products, to_jsonb(p) || jsonb_build_object(
    'id', yeni, 'ad', btrim(p_yeni_ad), 'barkod', NULL, 'sku', NULL, 'gorsel_path', NULL, 'tukendi', 0,
    'tukendi_bitis', NULL));
  INSERT INTO urun_modifier_gruplari (business_id, product_id, grup_id, sira)
    SELECT business_id, yeni, grup_id, sira FROM urun_modifier_gruplari WHERE product_id = p.id AND deleted_at IS NULL;
  INSERT INTO urun_talimat_baglari (business_id, product_id, talimat_id, updated_at)
    SELECT business_id, yeni, talimat_id, now() FROM urun_talimat_baglari WHERE product_id = p.id AND deleted_at IS NULL;
  INSERT INTO urun_istatistik (business_id, product_id, kategori_id, deger_id, updated_at)
    SELECT business_id, yeni, kategori_id, deger_id, now() FROM urun_istatistik WHERE product_id = p.id AND deleted_at IS NULL;
  INSERT INTO urun_merkez (business_id, product_id, merkez_id, ikincil, updated_at)
    SELECT business_id, yeni, merkez_id, ikincil, now() FROM urun_merkez WHERE product_id = p.id AND deleted_at IS NULL;
  INSERT INTO urun_recete (business_id, product_id, malzeme_product_id, miktar, sira)
    SELECT business_id, yeni, malzeme_product_id, miktar, sira FROM urun_recete WHERE product_id = p.id AND deleted_at IS NULL;
  INSERT INTO fiyat_listesi_kalem (business_id, liste_id, product_id, fiyat)
    SELECT business_id, liste_id, yeni, fiyat FROM fiyat_listesi_kalem WHERE product_id = p.id AND deleted_at IS NULL;
  INSERT INTO combo_secenekleri (business_id, bilesen_id, grup_product_id, product_id, fiyat_farki, varsayilan, sira, aktif)
    SELECT business_id, NULL, yeni, product_id, fiyat_farki, varsayilan, sira, aktif FROM combo_secenekleri
     WHERE grup_product_id = p.id AND bilesen_id IS NULL AND deleted_at IS NULL;
  FOR bil IN SELECT * FROM combo_bilesenleri WHERE combo_product_id = p.id AND deleted_at IS NULL ORDER BY sira, id LOOP
    yeni_bil := gen_random_uuid()::text;
    INSERT INTO combo_bilesenleri (id, business_id, combo_product_id, grup_product_id, ad, tip, min_secim, max_secim, sira, aktif)
      VALUES (yeni_bil, bil.business_id, yeni, bil.grup_product_id, bil.ad, bil.tip, bil.min_secim, bil.max_secim, bil.sira,
              bil.aktif);
    INSERT INTO combo_secenekleri (business_id, bilesen_id, grup_product_id, product_id, fiyat_farki, varsayilan, sira, aktif)
      SELECT business_id, yeni_bil, NULL, product_id, fiyat_farki, varsayilan, sira, aktif FROM combo_secenekleri
       WHERE bilesen_id = bil.id AND deleted_at IS NULL;
  END LOOP;
  RETURN yeni;
END $f$;

-- Archiving takes records out of sale and deletes for good their menu
-- buttons and the memberships they are members of (choices of combo
-- components, members of choice products and option groups; for a choice
-- product also the combo components built on it, with their choices). A
-- record's own structure stays. Returns how many records changed.
CREATE FUNCTION rpc.urun_arsivle(p_ids jsonb) RETURNS integer
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  ids text[] := tabvela_menu_urunleri(p_ids);
  n integer;
BEGIN
  UPDATE products SET aktif = 0 WHERE id = ANY (ids) AND aktif IS DISTINCT FROM 0;
  GET DIAGNOSTICS n = ROW_COUNT;
  DELETE FROM menu_butonlar WHERE product_id = ANY (ids);
  DELETE FROM combo_secenekleri WHERE product_id = ANY (ids);
  DELETE FROM modifier_secenekleri WHERE product_id = ANY (ids);
  DELETE FROM combo_secenekleri WHERE bilesen_id IN (SELECT id FROM combo_bilesenleri WHERE grup_product_id = ANY (ids));
  DELETE FROM combo_bilesenleri WHERE grup_product_id = ANY (ids);
  RETURN n;
END $f$;

CREATE FUNCTION rpc.urun_aktife_al(p_ids jsonb) RETURNS integer
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  ids text[] := tabvela_menu_urunleri(p_ids);
  n integer;
BEGIN
  UPDATE products SET aktif = 1 WHERE id = ANY (ids) AND aktif IS NOT DISTINCT FROM 0;
  GET DIAGNOSTICS n = ROW_COUNT;
  RETURN n;
END $f$;

-- A barcode belongs to one record of the business, archived ones included.
-- The lock keeps two writers of the same business from passing the check at once.
CREATE FUNCTION tabvela_barkod_denetle() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  kod text;
  sahibi text;
BEGIN
  IF NEW.deleted_at IS NOT NULL OR btrim(coalesce(NEW.barkod, '')) = '' THEN RETURN NEW; END IF;
  IF TG_OP = 'UPDATE' AND NEW.barkod IS NOT DISTINCT FROM OLD.barkod AND OLD.deleted_at IS NULL THEN RETURN NEW; END IF;
  PERFORM pg_advisory_xact_lock(hashtext('barkod/' || NEW.business_id));
  SELECT k, p.ad INTO kod, sahibi
    FROM (SELECT DISTINCT btrim(x) AS k FROM unnest(string_to_array(NEW.barkod, ',')) x WHERE btrim(x) <> '') y
    JOIN products p ON p.business_id = NEW.business_id AND p.id <> NEW.id AND p.deleted_at IS NULL
     AND y.k IN (SELECT btrim(z) FROM unnest(string_to_array(p.barkod, ',')) z)
   ORDER BY p.ad, p.id LIMIT 1;
  IF FOUND THEN
    RAISE EXCEPTION '“%” barkodu zaten “%” ürününde kayıtlı. Barkod tek bir üründe olabilir.', kod, sahibi
      USING ERRCODE = '23505';
  END IF;
  RETURN NEW;
END $f$;
CREATE TRIGGER products_barkod BEFORE INSERT OR UPDATE OF barkod, deleted_at ON products
  FOR EACH ROW EXECUTE FUNCTION tabvela_barkod_denetle();

-- A table name compared as the screens compare it: trimmed, Turkish lower case.
CREATE FUNCTION tabvela_tr_anahtar(p text) RETURNS text
  LANGUAGE sql IMMUTABLE AS $f$ SELECT lower(translate(btrim(coalesce(p, '')), 'Iİ', 'ıi')) $f$;

-- Whether a table has an open bill, seen from the table's own business
-- whatever the caller can read.
CREATE FUNCTION tabvela_masada_acik_tab(p_business text, p_table text) RETURNS boolean
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
  SELECT EXISTS (SELECT 1 FROM public.tabs t WHERE t.business_id = p_business AND t.table_id = p_table
                    AND t.durum = 'acik' AND t.deleted_at IS NULL) $f$;
REVOKE ALL ON FUNCTION tabvela_masada_acik_tab(text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION tabvela_masada_acik_tab(text, text) TO tabvela_uye;

-- Tables: not deleted (softly or for good) while a bill is open on them,
-- and one live table of a name per area (the tables without an area count
-- as one area).
CREATE FUNCTION tabvela_masa_denetle() RETURNS trigger LANGUAGE plpgsql AS $f$
DECLARE
  r tables_;
BEGIN
  IF TG_OP = 'DELETE' THEN r := OLD; ELSE r := NEW; END IF;
  IF (TG_OP = 'DELETE' AND OLD.deleted_at IS NULL)
     OR (TG_OP = 'UPDATE' AND NEW.deleted_at IS NOT NULL AND OLD.deleted_at IS NULL) THEN
    IF tabvela_masada_acik_tab(r.business_id, r.id) THEN
      RAISE EXCEPTION 'Masa silinemez: % üzerinde açık tabvela var. Önce hesabı kapat.', r.ad USING ERRCODE = 'P0001';
    END IF;
  END IF;
  IF TG_OP = 'DELETE' THEN RETURN OLD; END IF;
  IF NEW.deleted_at IS NULL AND btrim(coalesce(NEW.ad, '')) <> '' AND (TG_OP = 'INSERT' OR OLD.deleted_at IS NOT NULL
                                 OR NEW.ad IS DISTINCT FROM OLD.ad OR NEW.area_id IS DISTINCT FROM OLD.area_id) THEN
    PERFORM pg_advisory_xact_lock(hashtext('masa/' || NEW.business_id));
    IF EXISTS (SELECT 1 FROM tables_ t WHERE t.business_id = NEW.business_id AND t.id <> NEW.id AND t.deleted_at IS NULL
                  AND t.area_id IS NOT DISTINCT FROM NEW.area_id AND tabvela_tr_anahtar(t.ad) = tabvela_tr_anahtar(NEW.ad)) THEN
      RAISE EXCEPTION 'Bu bölgede aynı adla bir masa var.' USING ERRCODE = '23505';
    END IF;
  END IF;
  RETURN NEW;
END $f$;
CREATE TRIGGER tables__kurallar BEFORE INSERT OR UPDATE OR DELETE ON tables_
  FOR EACH ROW EXECUTE FUNCTION tabvela_masa_denetle();

-- An area goes only when none of its tables has an open bill.
CREATE FUNCTION tabvela_bolge_denetle() RETURNS trigger LANGUAGE plpgsql AS $f$
BEGIN
  IF (TG_OP = 'DELETE' OR (NEW.deleted_at IS NOT NULL AND OLD.deleted_at IS NULL))
     AND EXISTS (SELECT 1 FROM tables_ m WHERE m.business_id = OLD.business_id AND m.area_id = OLD.id
                    AND tabvela_masada_acik_tab(m.business_id, m.id)) THEN
    RAISE EXCEPTION '“%” içindeki bazı masalarda açık tabvela var. Önce o hesapları kapat.', OLD.ad USING ERRCODE = 'P0001';
  END IF;
  IF TG_OP = 'DELETE' THEN RETURN OLD; END IF;
  RETURN NEW;
END $f$;
CREATE TRIGGER areas_kurallar BEFORE UPDATE OR DELETE ON areas
  FOR EACH ROW EXECUTE FUNCTION tabvela_bolge_denetle();

-- Deleting an area in one transaction: its live tables are soft-deleted and
-- leave the area, its deleted ones leave it too, then the row goes.
CREATE FUNCTION rpc.bolge_sil(p_area_id text) RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  a areas;
BEGIN
  SELECT * INTO a FROM areas WHERE id = p_area_id;
  IF NOT FOUND OR NOT a.business_id = ANY (tabvela_isletmelerim()) THEN
    RAISE EXCEPTION 'Bölge bulunamadı.' USING ERRCODE = 'P0001';
  END IF;
  PERFORM tabvela_anahtar_denetle(a.business_id, 'salon_yonet', 'ayar', false);
  PERFORM 1 FROM areas WHERE id = a.id FOR UPDATE;
  IF EXISTS (SELECT 1 FROM tables_ m WHERE m.business_id = a.business_id AND m.area_id = a.id
                AND tabvela_masada_acik_tab(m.business_id, m.id)) THEN
    RAISE EXCEPTION '“%” içindeki bazı masalarda açık tabvela var. Önce o hesapları kapat.', a.ad USING ERRCODE = 'P0001';
  END IF;
  UPDATE tables_ SET deleted_at = now(), updated_at = now(), area_id = NULL
   WHERE business_id = a.business_id AND area_id = a.id AND deleted_at IS NULL;
  UPDATE tables_ SET area_id = NULL, updated_at = now() WHERE business_id = a.business_id AND area_id = a.id;
  DELETE FROM areas WHERE id = a.id;
END $f$;
