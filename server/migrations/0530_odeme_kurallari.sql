-- The money rules of a bill held by the backend for every client. A REST
-- write (a till's upload, a PATCH) is checked here; the procedures run as
-- their owner and keep their own rules, so refunds, reopening, the method
-- change, merges and the fiscal worker pass through.
--   - A payment is above 0; a negative row over REST is only the void of a
--     payment of the same bill, carrying its amount negated (a refund is the
--     refund procedure's). The same for tips.
--   - A closed bill (a bill merged away is closed too) takes no new line,
--     payment or discount, and its lines' and payments' amounts stay; a tip
--     is corrected only on the business day of the close.
--   - A close needs the payments to cover the net (complimentary lines are
--     outside the net), or the key of closing without collection. A second
--     close keeps the first one's time and closer.
-- A write and a close of the same bill take turns on the bill (a lock of the
-- transaction), so a payment either arrives before the close and counts, or
-- after it and is refused.

-- An amount as the till writes it: "1.234,50 ₺".
CREATE FUNCTION tabvela_tl(p_kurus numeric) RETURNS text LANGUAGE sql IMMUTABLE AS $f$
  SELECT CASE WHEN p_kurus < 0 THEN '-' ELSE '' END
         || regexp_replace((trunc(abs(p_kurus)) / 100)::bigint::text, '(\d)(?=(\d{3})+$)', '\1.', 'g')
         || ',' || lpad((trunc(abs(p_kurus))::bigint % 100)::text, 2, '0') || ' ₺' $f$;

-- The net of a bill with the given discount, as the till counts it: the gross
-- of its live, chargeable lines rounded to a kuruş (half up), less the bill
-- discount (line discounts are folded into it), never below 0; a negative
-- gross (a refund bill) as it is. Numeric past the gross, so no stored
-- quantity can overflow it.
CREATE FUNCTION tabvela_tab_net(p_tab text, p_tip text, p_deger numeric) RETURNS numeric
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  g numeric := floor(tabvela_tab_brut(p_tab) + 0.5);
BEGIN
  IF g < 0 THEN
    RETURN g;
  END IF;
  RETURN greatest(0, g - CASE p_tip WHEN 'yuzde' THEN floor(g * coalesce(p_deger, 0) / 100 + 0.5)
                                    WHEN 'tutar' THEN coalesce(p_deger, 0) ELSE 0 END);
END $f$;
REVOKE ALL ON FUNCTION tabvela_tab_net(text, text, numeric) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION tabvela_tab_net(text, text, numeric) TO tabvela_uye;

-- What was paid on a bill: every payment row (voids are negative, an
-- uncollected rest is an 'odenmez' row).
CREATE FUNCTION tabvela_tab_odenen(p_business text, p_tab text) RETURNS numeric
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
  SELECT coalesce(sum(p.tutar), 0)::numeric FROM payments p WHERE p.business_id = p_business AND p.tab_id = p_tab $f$;
REVOKE ALL ON FUNCTION tabvela_tab_odenen(text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION tabvela_tab_odenen(text, text) TO tabvela_uye;

-- The bill a write goes to, after taking the bill's turn for this
-- transaction; no row for a bill of no business of this one.
CREATE FUNCTION tabvela_hesap_sirasi(p_business text, p_tab text) RETURNS tabs
  LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  t tabs;
BEGIN
  IF p_tab IS NULL THEN
    RETURN NULL;
  END IF;
  PERFORM pg_advisory_xact_lock(7261053, hashtext(p_tab));
  SELECT * INTO t FROM tabs WHERE id = p_tab AND business_id = p_business;
  RETURN t;
END $f$;
REVOKE ALL ON FUNCTION tabvela_hesap_sirasi(text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION tabvela_hesap_sirasi(text, text) TO tabvela_uye;

-- A row of `p_tablo` (payments or bahsis) that a void may point at: on the
-- same bill, itself no void, above 0, its amount the void's negated, and not
-- voided by another row.
CREATE FUNCTION tabvela_iptal_gecerli(p_tablo text, p_business text, p_id text, p_tab text, p_iptal_of text,
                                      p_tutar bigint) RETURNS boolean
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  r record;
  baska boolean;
BEGIN
  IF p_tablo = 'payments' THEN
    SELECT x.tab_id, x.iptal_of, x.tutar INTO r FROM payments x WHERE x.id = p_iptal_of AND x.business_id = p_business;
    baska := EXISTS (SELECT 1 FROM payments v WHERE v.iptal_of = p_iptal_of AND v.business_id = p_business
                                                 AND v.id IS DISTINCT FROM p_id);
  ELSE
    SELECT x.tab_id, x.iptal_of, x.tutar INTO r FROM bahsis x WHERE x.id = p_iptal_of AND x.business_id = p_business;
    baska := EXISTS (SELECT 1 FROM bahsis v WHERE v.iptal_of = p_iptal_of AND v.business_id = p_business
                                               AND v.id IS DISTINCT FROM p_id);
  END IF;
  RETURN r.tutar IS NOT NULL AND r.iptal_of IS NULL AND r.tutar > 0 AND r.tab_id IS NOT DISTINCT FROM p_tab
         AND p_tutar = -r.tutar AND NOT baska;
END $f$;
REVOKE ALL ON FUNCTION tabvela_iptal_gecerli(text, text, text, text, text, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION tabvela_iptal_gecerli(text, text, text, text, text, bigint) TO tabvela_uye;

-- Whether a bill no longer takes a tip correction: closed on an earlier
-- business day, merged away, or a refund.
CREATE FUNCTION tabvela_bahsis_kapali(t tabs) RETURNS boolean LANGUAGE sql STABLE AS $f$
  SELECT coalesce(t.durum = 'kapali' AND (t.birlesti_hedef IS NOT NULL OR t.iade_of IS NOT NULL
                                          OR tabvela_is_gunu(t.kapandi_at) IS DISTINCT FROM tabvela_is_gunu(now())),
                  false) $f$;

CREATE FUNCTION tabvela_para_kurali_denetle() RETURNS trigger LANGUAGE plpgsql
  SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  t tabs;
  e tabs;
  v_kalan numeric;
  para_degisti boolean;
BEGIN
  -- Procedures run as their owner and keep their own rules.
  IF current_user <> 'tabvela_uye' THEN
    IF TG_OP = 'DELETE' THEN RETURN OLD; END IF;
    RETURN NEW;
  END IF;

  IF TG_TABLE_NAME = 'tabs' THEN
    IF TG_OP = 'UPDATE' AND OLD.durum = 'kapali' THEN
      IF NEW.durum = 'kapali' THEN
        -- A second close (another till's upload of the same bill) changes nothing.
        NEW.kapandi_at := OLD.kapandi_at;
        NEW.kapatan_user := OLD.kapatan_user;
        IF (NEW.iskonto_tip, NEW.iskonto_deger, NEW.iskonto_kalem_toplam)
           IS DISTINCT FROM (OLD.iskonto_tip, OLD.iskonto_deger, OLD.iskonto_kalem_toplam) THEN
          RAISE EXCEPTION 'Bu hesap kapandı; indirimi değiştirilemez. Önce hesabı geri açın.' USING ERRCODE = 'P0001';
        END IF;
      ELSIF OLD.birlesti_hedef IS NOT NULL OR OLD.iade_of IS NOT NULL THEN
        RAISE EXCEPTION 'Başka bir hesapla birleştirilmiş hesap ya da iade kaydı yeniden açılamaz.' USING ERRCODE = 'P0001';
      END IF;
      RETURN NEW;
    END IF;
    IF NEW.durum = 'kapali' THEN
      t := tabvela_hesap_sirasi(NEW.business_id, NEW.id);
      v_kalan := tabvela_tab_net(NEW.id, NEW.iskonto_tip, NEW.iskonto_deger)
                 - tabvela_tab_odenen(NEW.business_id, NEW.id);
      IF v_kalan > 0 AND NOT yetkili(NEW.business_id, 'tabvela_odenmez') THEN
        RAISE EXCEPTION 'Hesap ödenmeden kapatılamaz: % kalan. Kalanı tahsil edin ya da yetkili biri “Hesap ikramı” ile kapatsın.',
          tabvela_tl(v_kalan) USING ERRCODE = 'P0001';
      END IF;
    END IF;
    RETURN NEW;
  END IF;

  -- Lines, payments (only ever added) and tips. An insert of a row that is
  -- already there is a retried upload: the conflict rule answers it, not
  -- these rules.
  IF TG_OP = 'INSERT' THEN
    IF (TG_TABLE_NAME = 'payments' AND EXISTS (SELECT 1 FROM payments x WHERE x.id = NEW.id))
       OR (TG_TABLE_NAME = 'order_items' AND EXISTS (SELECT 1 FROM order_items x WHERE x.id = NEW.id))
       OR (TG_TABLE_NAME = 'bahsis' AND EXISTS (SELECT 1 FROM bahsis x WHERE x.id = NEW.id)) THEN
      RETURN NEW;
    END IF;
    para_degisti := true;
  ELSIF TG_OP = 'DELETE' THEN
    para_degisti := true;
  ELSIF TG_TABLE_NAME = 'order_items' THEN
    para_degisti := (NEW.tab_id, NEW.business_id, NEW.birim_fiyat, NEW.miktar, NEW.ikram, NEW.iskonto_kurus,
                     NEW.deleted_at IS NULL, NEW.durum IS NOT DISTINCT FROM 'iptal')
                    IS DISTINCT FROM
                    (OLD.tab_id, OLD.business_id, OLD.birim_fiyat, OLD.miktar, OLD.ikram, OLD.iskonto_kurus,
                     OLD.deleted_at IS NULL, OLD.durum IS NOT DISTINCT FROM 'iptal');
  ELSE
    para_degisti := (NEW.tab_id, NEW.business_id, NEW.tutar, NEW.iptal_of, NEW.yontem)
                    IS DISTINCT FROM (OLD.tab_id, OLD.business_id, OLD.tutar, OLD.iptal_of, OLD.yontem);
  END IF;
  IF NOT para_degisti THEN
    RETURN NEW;
  END IF;

  -- The sign: a payment or a tip is above 0, a negative row is a void.
  IF TG_OP <> 'DELETE' AND TG_TABLE_NAME IN ('payments', 'bahsis') THEN
    IF NEW.iptal_of IS NULL AND coalesce(NEW.tutar, 0) <= 0 THEN
      IF TG_TABLE_NAME = 'payments' THEN
        RAISE EXCEPTION 'Ödeme tutarı sıfırdan büyük olmalı; para geri vermek için fişi iade edin.' USING ERRCODE = '22023';
      END IF;
      RAISE EXCEPTION 'Bahşiş tutarı sıfırdan büyük olmalı; yanlış bahşiş ters kayıtla kapatılır.' USING ERRCODE = '22023';
    END IF;
    IF NEW.iptal_of IS NOT NULL
       AND NOT tabvela_iptal_gecerli(TG_TABLE_NAME, NEW.business_id, NEW.id, NEW.tab_id, NEW.iptal_of, NEW.tutar) THEN
      IF TG_TABLE_NAME = 'payments' THEN
        RAISE EXCEPTION 'Ödeme iptali, aynı hesaptaki bir ödemeyi tutarının eksisiyle bir kez kapatır.' USING ERRCODE = '22023';
      END IF;
      RAISE EXCEPTION 'Bahşiş iptali, aynı hesaptaki bir bahşişi tutarının eksisiyle bir kez kapatır.' USING ERRCODE = '22023';
    END IF;
  END IF;

  -- The bill it leaves (a change or a delete) and the bill it goes to.
  IF TG_OP <> 'INSERT' THEN
    e := tabvela_hesap_sirasi(OLD.business_id, OLD.tab_id);
  END IF;
  IF TG_OP <> 'DELETE' THEN
    t := tabvela_hesap_sirasi(NEW.business_id, NEW.tab_id);
  END IF;

  IF TG_TABLE_NAME = 'bahsis' THEN
    -- A tip is corrected on the day its bill closed, never on a merged bill or a refund.
    IF tabvela_bahsis_kapali(e) OR tabvela_bahsis_kapali(t) THEN
      RAISE EXCEPTION 'Bu hesabın bahşişi artık değiştirilemez: bahşiş yalnız hesabın kapandığı iş günü içinde düzeltilir.'
        USING ERRCODE = 'P0001';
    END IF;
  ELSIF TG_OP = 'INSERT' AND t.durum = 'kapali' THEN
    IF TG_TABLE_NAME = 'payments' THEN
      IF t.birlesti_hedef IS NOT NULL THEN
        RAISE EXCEPTION 'Bu hesap başka bir hesapla birleştirildi; bu ödeme kaydedilmedi. Ödemeyi birleştirilen hesaba alın ya da alınan tutarı müşteriye iade edin.'
          USING ERRCODE = 'P0001';
      END IF;
      RAISE EXCEPTION 'Bu hesap başka bir cihazda kapatıldı; bu ödeme kaydedilmedi. Alınan tutarı müşteriye iade edin ya da kasada ayrıca sayın.'
        USING ERRCODE = 'P0001';
    END IF;
    IF t.birlesti_hedef IS NOT NULL THEN
      RAISE EXCEPTION 'Bu hesap başka bir hesapla birleştirildi; bu kalem eklenmedi. Kalemi birleştirilen hesaba girin.'
        USING ERRCODE = 'P0001';
    END IF;
    RAISE EXCEPTION 'Bu hesap başka bir cihazda kapatıldı; bu kalem eklenmedi. Sipariş hâlâ isteniyorsa yeni bir hesaba girin.'
      USING ERRCODE = 'P0001';
  ELSIF e.durum = 'kapali' OR t.durum = 'kapali' THEN
    RAISE EXCEPTION 'Bu hesap kapandı; kalemleri değiştirilemez. Düzeltme için fişi iade edin ya da yetkili biri hesabı geri açsın.'
      USING ERRCODE = 'P0001';
  END IF;
  IF TG_OP = 'DELETE' THEN RETURN OLD; END IF;
  RETURN NEW;
END $f$;

DO $$
DECLARE
  t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['order_items', 'bahsis'] LOOP
    EXECUTE format('CREATE TRIGGER %I BEFORE INSERT OR UPDATE OR DELETE ON %I
                    FOR EACH ROW EXECUTE FUNCTION tabvela_para_kurali_denetle()', t || '_para_kurali', t);
  END LOOP;
END $$;
-- Payments are only ever added.
CREATE TRIGGER payments_para_kurali BEFORE INSERT ON payments
  FOR EACH ROW EXECUTE FUNCTION tabvela_para_kurali_denetle();
CREATE TRIGGER tabs_para_kurali BEFORE INSERT OR UPDATE ON tabs
  FOR EACH ROW EXECUTE FUNCTION tabvela_para_kurali_denetle();
