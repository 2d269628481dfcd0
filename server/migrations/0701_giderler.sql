-- Expenses: the rules of every write of a member, and a cash-out turned into
-- an expense at most once.
--
-- An expense linked to a cash-out movement is that movement's cash: its
-- amount is the movement's and it is paid in cash, and the drawer counts the
-- movement, not the expense (tabvela_kasa_bilesenleri). So a linked
-- expense's amount and payment kind never change; every other cash
-- expense's change shows in the expected cash of the drawer it was stamped to.

CREATE UNIQUE INDEX giderler_tek_kasa_hareketi ON giderler (kasa_hareket_id)
  WHERE kasa_hareket_id IS NOT NULL AND deleted_at IS NULL;

CREATE FUNCTION tabvela_gider_kurali() RETURNS trigger LANGUAGE plpgsql
  SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  h record;
BEGIN
  IF current_user <> 'tabvela_uye' OR TG_OP = 'DELETE' THEN
    IF TG_OP = 'DELETE' THEN RETURN OLD; END IF;
    RETURN NEW;
  END IF;
  IF TG_OP = 'UPDATE' THEN
    IF NEW.business_id IS DISTINCT FROM OLD.business_id OR NEW.kasa_hareket_id IS DISTINCT FROM OLD.kasa_hareket_id
       OR NEW.giren_user IS DISTINCT FROM OLD.giren_user OR NEW.created_at IS DISTINCT FROM OLD.created_at THEN
      RAISE EXCEPTION 'Giderin işletmesi, kasa hareketi ve giren kullanıcısı değişmez.' USING ERRCODE = '22023';
    END IF;
  END IF;
  IF NEW.tutar IS NULL OR NEW.tutar <= 0 THEN
    RAISE EXCEPTION 'Gider tutarı 0’dan büyük olmalı.' USING ERRCODE = '22023';
  END IF;
  IF TG_OP = 'INSERT' OR NEW.odeme_tipi IS DISTINCT FROM OLD.odeme_tipi THEN
    IF NEW.odeme_tipi IS NOT NULL AND NEW.odeme_tipi NOT IN ('nakit', 'kart', 'havale', 'cek_senet', 'diger') THEN
      RAISE EXCEPTION 'Ödeme tipi geçersiz.' USING ERRCODE = '22023';
    END IF;
  END IF;
  IF NEW.gider_tipi_id IS NOT NULL AND (TG_OP = 'INSERT' OR NEW.gider_tipi_id IS DISTINCT FROM OLD.gider_tipi_id)
     AND NOT EXISTS (SELECT 1 FROM gider_tipleri t WHERE t.id = NEW.gider_tipi_id AND t.business_id = NEW.business_id) THEN
    RAISE EXCEPTION 'Gider tipi bu işletmede yok.' USING ERRCODE = '22023';
  END IF;
  IF NEW.kasa_hareket_id IS NOT NULL THEN
    -- One conversion of a movement at a time.
    PERFORM pg_advisory_xact_lock(hashtext('tabvela.gider'), hashtext(NEW.kasa_hareket_id));
    SELECT k.tip, k.tutar, k.iptal_of,
           EXISTS (SELECT 1 FROM kasa_hareketleri r WHERE r.iptal_of = k.id) AS iptal_edildi
      INTO h FROM kasa_hareketleri k WHERE k.id = NEW.kasa_hareket_id AND k.business_id = NEW.business_id;
    IF NOT FOUND THEN
      RAISE EXCEPTION 'Kasa hareketi bulunamadı.' USING ERRCODE = '22023';
    END IF;
    IF h.tip <> 'cikar' OR h.iptal_of IS NOT NULL THEN
      RAISE EXCEPTION 'Yalnız kasadan nakit çıkışı gidere dönüştürülür.' USING ERRCODE = '22023';
    END IF;
    IF NEW.deleted_at IS NULL AND (TG_OP = 'INSERT' OR OLD.deleted_at IS NOT NULL) THEN
      IF h.iptal_edildi THEN
        RAISE EXCEPTION 'Bu kasa çıkışı iptal edilmiş.' USING ERRCODE = 'P0001';
      END IF;
      IF EXISTS (SELECT 1 FROM giderler g WHERE g.kasa_hareket_id = NEW.kasa_hareket_id AND g.deleted_at IS NULL
                                           AND g.id <> NEW.id) THEN
        RAISE EXCEPTION 'Bu kasa çıkışı zaten gidere işlendi.' USING ERRCODE = '23505';
      END IF;
    END IF;
    IF NEW.tutar <> h.tutar OR NEW.odeme_tipi IS DISTINCT FROM 'nakit' THEN
      RAISE EXCEPTION 'Kasa çıkışından gelen gider, çıkışın tutarında ve nakit olur.' USING ERRCODE = '22023';
    END IF;
  END IF;
  RETURN NEW;
END $f$;
-- After the repeat skip of uploads and before the rights guard (name order).
CREATE TRIGGER giderler_kural BEFORE INSERT OR UPDATE ON giderler
  FOR EACH ROW EXECUTE FUNCTION tabvela_gider_kurali();

-- The expenses' read of a page without a local database, now with the
-- movement an expense came from (the edit form keeps its cash fixed).
DROP FUNCTION rpc.web_giderler(text, text, text);
CREATE FUNCTION rpc.web_giderler(p_business_id text, p_baslangic text, p_bitis text)
  RETURNS TABLE (id text, tutar bigint, odeme_tipi text, aciklama text, gider_at timestamptz,
                 created_at timestamptz, giren_user text, gider_tipi_id text, tip_ad text, grup_id text,
                 grup_ad text, grup_kod text, kasa_hareket_id text)
  LANGUAGE sql STABLE AS $f$
  SELECT g.id, g.tutar, g.odeme_tipi, g.aciklama, g.gider_at, g.created_at, g.giren_user, g.gider_tipi_id,
         coalesce(g.tip_ad, gr.ad), t.grup_id, gr.ad, coalesce(gr.sistem_kod, g.kategori), g.kasa_hareket_id
    FROM giderler g
    LEFT JOIN gider_tipleri t ON t.id = g.gider_tipi_id AND t.business_id = g.business_id
    LEFT JOIN gider_gruplari gr ON gr.id = t.grup_id AND gr.business_id = g.business_id
   WHERE g.business_id = p_business_id AND g.deleted_at IS NULL
     AND date_trunc('second', g.gider_at AT TIME ZONE 'UTC') >= date_trunc('second', p_baslangic::timestamp)
     AND date_trunc('second', g.gider_at AT TIME ZONE 'UTC') < date_trunc('second', p_bitis::timestamp)
   ORDER BY g.gider_at DESC
$f$;
REVOKE ALL ON FUNCTION rpc.web_giderler(text, text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION rpc.web_giderler(text, text, text) TO tabvela_uye;

-- Expense types: the type editor is the till's (`gider_yonet`) and the
-- panel's settings' (`ayar`); a type names a group of its business and is
-- unique by name (in lower case) within the group.
UPDATE yetki_korumalari SET bo_anahtar = 'ayar' WHERE tablo = 'gider_tipleri';

CREATE FUNCTION tabvela_gider_tipi_kurali() RETURNS trigger LANGUAGE plpgsql
  SET search_path = pg_catalog, public, pg_temp AS $f$
BEGIN
  IF current_user <> 'tabvela_uye' OR TG_OP = 'DELETE' THEN
    IF TG_OP = 'DELETE' THEN RETURN OLD; END IF;
    RETURN NEW;
  END IF;
  IF TG_OP = 'UPDATE' AND (NEW.business_id IS DISTINCT FROM OLD.business_id OR NEW.grup_id IS DISTINCT FROM OLD.grup_id
                           OR NEW.sistem_kod IS DISTINCT FROM OLD.sistem_kod) THEN
    RAISE EXCEPTION 'Kalemin grubu değişmez.' USING ERRCODE = '22023';
  END IF;
  IF TG_OP = 'UPDATE' AND OLD.sistem_kod IS NOT NULL AND position(':' IN OLD.sistem_kod) = 0 THEN
    RAISE EXCEPTION 'Grubun ana kalemi değiştirilemez.' USING ERRCODE = '22023';
  END IF;
  IF TG_OP = 'INSERT' THEN
    NEW.sistem_kod := NULL;
    IF NOT EXISTS (SELECT 1 FROM gider_gruplari g WHERE g.id = NEW.grup_id AND g.business_id = NEW.business_id
                                                    AND g.deleted_at IS NULL) THEN
      RAISE EXCEPTION 'Gider grubu bulunamadı.' USING ERRCODE = '22023';
    END IF;
  END IF;
  NEW.ad := nullif(btrim(NEW.ad), '');
  IF NEW.ad IS NULL THEN
    RAISE EXCEPTION 'Kalem adı gerekli.' USING ERRCODE = '22023';
  END IF;
  IF NEW.deleted_at IS NULL THEN
    PERFORM pg_advisory_xact_lock(hashtext('tabvela.gider_tipi'), hashtext(NEW.business_id || '/' || NEW.grup_id));
    IF EXISTS (SELECT 1 FROM gider_tipleri t
                WHERE t.business_id = NEW.business_id AND t.grup_id = NEW.grup_id AND t.deleted_at IS NULL
                  AND t.id <> NEW.id AND lower(t.ad) = lower(NEW.ad)) THEN
      RAISE EXCEPTION '"%" bu grupta zaten tanımlı.', NEW.ad USING ERRCODE = '23505';
    END IF;
  END IF;
  RETURN NEW;
END $f$;
CREATE TRIGGER gider_tipleri_kural BEFORE INSERT OR UPDATE ON gider_tipleri
  FOR EACH ROW EXECUTE FUNCTION tabvela_gider_tipi_kurali();

-- The fixed expense groups of every business, each with its anchor item (a
-- system code without ":"), and a few common items under them (codes with
-- ":"). Ids are derived from the business, so setting up twice adds nothing.
CREATE FUNCTION tabvela_gider_gruplarini_kur(p_business text) RETURNS void
  LANGUAGE sql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
  INSERT INTO gider_gruplari (id, business_id, ad, sistem_kod, sira)
  SELECT p_business || ':gg:' || g.kod, p_business, g.ad, g.kod, g.sira
    FROM (VALUES ('kira', 'Kira', 1), ('fatura', 'Fatura', 2), ('personel', 'Personel', 3),
                 ('malzeme', 'Malzeme ve ürün', 4), ('bakim', 'Bakım ve onarım', 5),
                 ('vergi', 'Vergi ve harç', 6), ('diger', 'Diğer', 7)) AS g (kod, ad, sira)
  ON CONFLICT (id) DO NOTHING;
  INSERT INTO gider_tipleri (id, business_id, grup_id, ad, sistem_kod, sira)
  SELECT p_business || ':gt:' || t.kod, p_business, p_business || ':gg:' || t.grup, t.ad, t.kod, t.sira
    FROM (VALUES ('kira', 'kira', 'Kira', 0), ('fatura', 'fatura', 'Fatura', 0),
                 ('personel', 'personel', 'Personel', 0), ('malzeme', 'malzeme', 'Malzeme ve ürün', 0),
                 ('bakim', 'bakim', 'Bakım ve onarım', 0), ('vergi', 'vergi', 'Vergi ve harç', 0),
                 ('diger', 'diger', 'Diğer', 0),
                 ('fatura', 'fatura:elektrik', 'Elektrik Faturası', 1), ('fatura', 'fatura:su', 'Su Faturası', 2),
                 ('fatura', 'fatura:dogalgaz', 'Doğalgaz Faturası', 3), ('kira', 'kira:dukkan', 'Dükkân Kirası', 1),
                 ('malzeme', 'malzeme:manav', 'Manav', 1), ('personel', 'personel:maas', 'Maaş', 1))
         AS t (grup, kod, ad, sira)
  ON CONFLICT (id) DO NOTHING $f$;
REVOKE ALL ON FUNCTION tabvela_gider_gruplarini_kur(text) FROM PUBLIC;

CREATE FUNCTION tabvela_isletme_gider_gruplari() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = pg_catalog, public, pg_temp AS $f$
BEGIN
  PERFORM tabvela_gider_gruplarini_kur(NEW.id);
  RETURN NULL;
END $f$;
REVOKE ALL ON FUNCTION tabvela_isletme_gider_gruplari() FROM PUBLIC;
CREATE TRIGGER businesses_gider_gruplari AFTER INSERT ON businesses
  FOR EACH ROW EXECUTE FUNCTION tabvela_isletme_gider_gruplari();
SELECT tabvela_gider_gruplarini_kur(b.id) FROM businesses b;
