-- Stamp loyalty: the campaign's rules for every writer, the stamp the
-- backend writes when a bill with a customer closes, and the balance the
-- payment screen reads.

-- A campaign's days are local dates of the business (Turkey); the end day
-- is included. The campaign is the settings screen's: the same rights as
-- the catalogue, or the panel's customers-and-stock key.
CREATE FUNCTION tabvela_sadakat_kampanya_denetle() RETURNS trigger LANGUAGE plpgsql AS $f$
BEGIN
  IF TG_OP = 'DELETE' THEN
    IF current_user = 'tabvela_uye' THEN
      RAISE EXCEPTION 'Kampanya silinmez; pasife alın.' USING ERRCODE = '22023';
    END IF;
    RETURN OLD;
  END IF;
  IF TG_OP = 'UPDATE' AND NEW.business_id IS DISTINCT FROM OLD.business_id THEN
    RAISE EXCEPTION 'Kampanya başka işletmeye taşınamaz.' USING ERRCODE = '22023';
  END IF;
  IF coalesce(btrim(NEW.ad), '') = '' THEN
    RAISE EXCEPTION 'Kampanya adı gerekli.' USING ERRCODE = '22023';
  END IF;
  IF NEW.hedef IS NULL OR NEW.hedef < 1 OR NEW.hedef > 1000 THEN
    RAISE EXCEPTION 'Hedef damga sayısı 1 ile 1000 arasında olmalı.' USING ERRCODE = '22023';
  END IF;
  IF (NEW.baslangic_gun IS NOT NULL AND NEW.baslangic_gun !~ '^\d{4}-\d{2}-\d{2}$')
     OR (NEW.bitis_gun IS NOT NULL AND NEW.bitis_gun !~ '^\d{4}-\d{2}-\d{2}$') THEN
    RAISE EXCEPTION 'Tarih YYYY-AA-GG biçiminde olmalı.' USING ERRCODE = '22023';
  END IF;
  BEGIN
    PERFORM NEW.baslangic_gun::date, NEW.bitis_gun::date;
  EXCEPTION WHEN others THEN
    RAISE EXCEPTION 'Geçersiz tarih.' USING ERRCODE = '22023';
  END;
  IF NEW.baslangic_gun IS NOT NULL AND NEW.bitis_gun IS NOT NULL AND NEW.bitis_gun < NEW.baslangic_gun THEN
    RAISE EXCEPTION 'Bitiş tarihi başlangıçtan önce olamaz.' USING ERRCODE = '22023';
  END IF;
  IF NEW.odul_product_id IS NOT NULL
     AND NOT EXISTS (SELECT 1 FROM products p WHERE p.id = NEW.odul_product_id AND p.business_id = NEW.business_id) THEN
    RAISE EXCEPTION 'Ödül ürünü bulunamadı.' USING ERRCODE = '22023';
  END IF;
  RETURN NEW;
END $f$;
CREATE TRIGGER sadakat_kampanya_denetim BEFORE INSERT OR UPDATE OR DELETE ON sadakat_kampanya
  FOR EACH ROW EXECUTE FUNCTION tabvela_sadakat_kampanya_denetle();
INSERT INTO yetki_korumalari (tablo, anahtar, bo_anahtar, panel_uyesi, kendi_sutunu)
  VALUES ('sadakat_kampanya', 'menu_yonet', 'musteri_stok', false, NULL) ON CONFLICT (tablo) DO NOTHING;
CREATE TRIGGER sadakat_kampanya_yetki BEFORE INSERT OR UPDATE OR DELETE ON sadakat_kampanya
  FOR EACH ROW EXECUTE FUNCTION tabvela_tablo_yetki_denetle();

-- Stamp movements are the backend's own: no member writes them directly.
CREATE FUNCTION tabvela_sadakat_hareket_korumasi() RETURNS trigger LANGUAGE plpgsql AS $f$
BEGIN
  IF current_user = 'tabvela_uye' THEN
    RAISE EXCEPTION 'Damga hareketlerini yalnız sunucu yazar.' USING ERRCODE = '42501';
  END IF;
  IF TG_OP = 'DELETE' THEN RETURN OLD; END IF;
  RETURN NEW;
END $f$;
CREATE TRIGGER sadakat_hareket_koruma BEFORE INSERT OR UPDATE OR DELETE ON sadakat_hareket
  FOR EACH ROW EXECUTE FUNCTION tabvela_sadakat_hareket_korumasi();

-- One stamp per bill, however often its close arrives (an upload retried,
-- a bill reopened and closed again).
CREATE UNIQUE INDEX sadakat_hareket_tab_kazanim ON sadakat_hareket (tab_id) WHERE tip = 'kazanim';

-- The campaign in force on a local day: active, not deleted, the day within
-- its window; the oldest when there are several.
CREATE FUNCTION tabvela_gecerli_kampanya(p_business text, p_gun date) RETURNS sadakat_kampanya
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
  SELECT k.* FROM public.sadakat_kampanya k
   WHERE k.business_id = p_business AND k.deleted_at IS NULL AND coalesce(k.aktif, 0) = 1
     AND (k.baslangic_gun IS NULL OR k.baslangic_gun::date <= p_gun)
     AND (k.bitis_gun IS NULL OR k.bitis_gun::date >= p_gun)
   ORDER BY k.created_at NULLS LAST, k.id
   LIMIT 1 $f$;
REVOKE ALL ON FUNCTION tabvela_gecerli_kampanya(text, date) FROM PUBLIC;

-- A bill that closes with a customer and at least one live, not
-- complimentary line of a marked product earns its customer one stamp of
-- the campaign in force on the close's local day.
CREATE FUNCTION tabvela_damga_yaz() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  k sadakat_kampanya;
BEGIN
  IF NEW.durum IS DISTINCT FROM 'kapali' OR NEW.musteri_id IS NULL OR NEW.deleted_at IS NOT NULL
     OR NEW.iade_of IS NOT NULL THEN
    RETURN NULL;
  END IF;
  IF TG_OP = 'UPDATE' AND OLD.durum IS NOT DISTINCT FROM 'kapali' AND OLD.musteri_id IS NOT DISTINCT FROM NEW.musteri_id THEN
    RETURN NULL;
  END IF;
  k := tabvela_gecerli_kampanya(NEW.business_id, tabvela_is_gunu(coalesce(NEW.kapandi_at, now())));
  IF k.id IS NULL THEN
    RETURN NULL;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM public.order_items o JOIN public.products p ON p.id = o.product_id
                  WHERE o.tab_id = NEW.id AND o.deleted_at IS NULL AND o.durum IS DISTINCT FROM 'iptal'
                    AND coalesce(o.ikram, 0) = 0 AND coalesce(o.miktar, 0) > 0
                    AND p.business_id = NEW.business_id AND coalesce(p.damga_kazandirir, 0) = 1) THEN
    RETURN NULL;
  END IF;
  INSERT INTO public.sadakat_hareket (id, business_id, musteri_id, kampanya_id, tab_id, tip, by_user, created_at, miktar)
  VALUES ('damga-' || NEW.id, NEW.business_id, NEW.musteri_id, k.id, NEW.id, 'kazanim', NEW.kapatan_user, now(), 1)
  ON CONFLICT DO NOTHING;
  RETURN NULL;
END $f$;
REVOKE ALL ON FUNCTION tabvela_damga_yaz() FROM PUBLIC;
CREATE TRIGGER tabs_damga AFTER INSERT OR UPDATE OF durum, musteri_id ON tabs
  FOR EACH ROW EXECUTE FUNCTION tabvela_damga_yaz();

-- A customer's stamp balance (earned less rewards taken) with the target of
-- the campaign in force today in the business's time zone (0 for none), so
-- a till with a wrong clock or zone judges the reward by the same day.
CREATE FUNCTION rpc.web_sadakat_bakiye(p_business_id text, p_musteri_id text)
  RETURNS TABLE (bakiye bigint, hedef bigint) LANGUAGE plpgsql STABLE SECURITY DEFINER
  SET search_path = pg_catalog, public, pg_temp AS $f$
BEGIN
  PERFORM tabvela_liste_isletmesi(p_business_id);
  RETURN QUERY SELECT coalesce(sum(h.miktar), 0)::bigint,
                      coalesce((tabvela_gecerli_kampanya(p_business_id, tabvela_is_gunu(now()))).hedef, 0)::bigint
                 FROM sadakat_hareket h
                WHERE h.business_id = p_business_id AND h.musteri_id = p_musteri_id;
END $f$;
REVOKE ALL ON FUNCTION rpc.web_sadakat_bakiye(text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION rpc.web_sadakat_bakiye(text, text) TO tabvela_uye;
