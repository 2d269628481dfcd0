-- The catalogue's composed records: option groups, their members, choice
-- products and combo components. A member, link or component points only at
-- records of its own business (a member of two businesses could otherwise
-- offer one business's products on the other's bills); a selection range is
-- one the sale can meet; copying an option group is one transaction.

-- The reference columns given as (column, table) pairs in the trigger's
-- arguments; a set value must not name a row of another business. An id no
-- row has is let through: stored data holds such dangling links, and copies
-- and edits of those rows must keep working. The names come from the trigger
-- definitions below, never from a request.
CREATE FUNCTION tabvela_isletme_ici_bag_denetle() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  satir jsonb := to_jsonb(NEW);
  eski jsonb := CASE WHEN TG_OP = 'UPDATE' THEN to_jsonb(OLD) ELSE '{}'::jsonb END;
  i integer := 0;
  kolon text;
  deger text;
  sahibi text;
BEGIN
  WHILE i < TG_NARGS LOOP
    kolon := TG_ARGV[i];
    deger := satir ->> kolon;
    IF deger IS NOT NULL AND (TG_OP = 'INSERT' OR deger IS DISTINCT FROM eski ->> kolon
                              OR satir ->> 'business_id' IS DISTINCT FROM eski ->> 'business_id') THEN
      EXECUTE format('SELECT business_id FROM public.%I WHERE id = $1', TG_ARGV[i + 1]) INTO sahibi USING deger;
      IF sahibi IS NOT NULL AND sahibi <> NEW.business_id THEN
        RAISE EXCEPTION 'Bağlanan kayıt bu işletmede bulunamadı (%).', kolon USING ERRCODE = '23503';
      END IF;
    END IF;
    i := i + 2;
  END LOOP;
  RETURN NEW;
END $f$;

CREATE TRIGGER modifier_secenekleri_bag BEFORE INSERT OR UPDATE ON modifier_secenekleri
  FOR EACH ROW EXECUTE FUNCTION tabvela_isletme_ici_bag_denetle('grup_id', 'modifier_gruplari', 'product_id', 'products');
CREATE TRIGGER urun_modifier_gruplari_bag BEFORE INSERT OR UPDATE ON urun_modifier_gruplari
  FOR EACH ROW EXECUTE FUNCTION tabvela_isletme_ici_bag_denetle('product_id', 'products', 'grup_id', 'modifier_gruplari');
CREATE TRIGGER combo_bilesenleri_bag BEFORE INSERT OR UPDATE ON combo_bilesenleri
  FOR EACH ROW EXECUTE FUNCTION tabvela_isletme_ici_bag_denetle('combo_product_id', 'products', 'grup_product_id', 'products');
CREATE TRIGGER combo_secenekleri_bag BEFORE INSERT OR UPDATE ON combo_secenekleri
  FOR EACH ROW EXECUTE FUNCTION tabvela_isletme_ici_bag_denetle('bilesen_id', 'combo_bilesenleri',
                                                                'grup_product_id', 'products', 'product_id', 'products');

-- A minimum of 0 to 99 and a maximum of 1 to 99 not below it, or none.
CREATE FUNCTION tabvela_secim_araligi_gecerli(p_min bigint, p_max bigint) RETURNS boolean
  LANGUAGE sql IMMUTABLE AS $f$
  SELECT coalesce(p_min, 0) BETWEEN 0 AND 99
     AND (p_max IS NULL OR (p_max BETWEEN 1 AND 99 AND p_max >= coalesce(p_min, 0))) $f$;

CREATE FUNCTION tabvela_secim_araligi_denetle() RETURNS trigger LANGUAGE plpgsql AS $f$
DECLARE
  satir jsonb := to_jsonb(NEW);
  urun boolean := TG_TABLE_NAME = 'products';
  en_az bigint := (satir ->> CASE WHEN urun THEN 'secim_min' ELSE 'min_secim' END)::bigint;
  en_fazla bigint := (satir ->> CASE WHEN urun THEN 'secim_max' ELSE 'max_secim' END)::bigint;
BEGIN
  IF urun AND satir ->> 'tip' IS DISTINCT FROM 'grup' THEN RETURN NEW; END IF;
  IF NOT tabvela_secim_araligi_gecerli(en_az, en_fazla) THEN
    RAISE EXCEPTION 'Seçim aralığı geçersiz: en az 0–99, en fazla 1–99 (ya da sınırsız) ve en azdan küçük olamaz.'
      USING ERRCODE = '22023';
  END IF;
  RETURN NEW;
END $f$;
CREATE TRIGGER modifier_gruplari_aralik BEFORE INSERT OR UPDATE OF min_secim, max_secim ON modifier_gruplari
  FOR EACH ROW EXECUTE FUNCTION tabvela_secim_araligi_denetle();
CREATE TRIGGER products_secim_araligi BEFORE INSERT OR UPDATE OF secim_min, secim_max, tip ON products
  FOR EACH ROW EXECUTE FUNCTION tabvela_secim_araligi_denetle();

-- A copy of an option group under a new name and SKU with the original's
-- range and order, and its active members in order. The menu key is checked
-- in the group's own business.
CREATE FUNCTION rpc.secenek_grubu_kopyala(p_grup_id text, p_yeni_ad text, p_sku text DEFAULT NULL) RETURNS text
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  g modifier_gruplari;
  yeni text := gen_random_uuid()::text;
BEGIN
  IF btrim(coalesce(p_yeni_ad, '')) = '' THEN
    RAISE EXCEPTION 'Ad gerekli.' USING ERRCODE = '22023';
  END IF;
  SELECT * INTO g FROM modifier_gruplari WHERE id = p_grup_id AND deleted_at IS NULL;
  IF NOT FOUND OR NOT g.business_id = ANY (tabvela_isletmelerim()) THEN
    RAISE EXCEPTION 'Seçenek grubu bulunamadı.' USING ERRCODE = 'P0001';
  END IF;
  PERFORM tabvela_anahtar_denetle(g.business_id, 'menu_yonet', 'ayar', false);
  INSERT INTO modifier_gruplari (id, business_id, ad, sku, min_secim, max_secim, sira, aktif)
    VALUES (yeni, g.business_id, btrim(p_yeni_ad), nullif(btrim(coalesce(p_sku, '')), ''), g.min_secim, g.max_secim,
            g.sira, 1);
  INSERT INTO modifier_secenekleri (business_id, grup_id, ad, fiyat_farki, varsayilan, sira, product_id, aktif)
    SELECT business_id, yeni, ad, fiyat_farki, varsayilan, sira, product_id, 1 FROM modifier_secenekleri
     WHERE grup_id = g.id AND deleted_at IS NULL AND coalesce(aktif, 1) = 1
     ORDER BY sira, id;
  RETURN yeni;
END $f$;
GRANT EXECUTE ON FUNCTION rpc.secenek_grubu_kopyala(text, text, text) TO tabvela_uye;
