-- A customer's running account: the movements behind the balance, the bills
-- behind them, the account entries a member writes over REST, and the
-- refund of a prepaid balance with its numbered receipt.

-- Every movement of one customer's account, raw sign: positive raises what
-- the customer owes. Bills closed on account ('veresiye') and purchases from
-- the balance ('bakiye'), a payment's void counting for the customer of the
-- payment it voids; account entries negated: top-ups ('kapora'), refunds
-- ('iade', stored negative, so they raise it) and anything else a
-- collection ('tahsilat'). The same sum as web_customer_balances.
CREATE FUNCTION tabvela_musteri_hareketleri(p_business text, p_musteri text)
  RETURNS TABLE (id text, tarih timestamptz, tutar bigint, kaynak text, tab_id text, yontem text)
  LANGUAGE sql STABLE AS $f$
  SELECT p.id, p.created_at, p.tutar, CASE p.yontem WHEN 'acik_hesap' THEN 'veresiye' ELSE 'bakiye' END, p.tab_id,
         NULL::text
    FROM payments p
    LEFT JOIN payments o ON o.id = p.iptal_of AND o.business_id = p.business_id
   WHERE p.business_id = p_business AND p.yontem IN ('acik_hesap', 'bakiye')
     AND coalesce(p.musteri_id, o.musteri_id) = p_musteri
  UNION ALL
  SELECT t.id, t.created_at, -t.tutar,
         CASE coalesce(t.amac, 'tahsilat') WHEN 'kapora' THEN 'kapora' WHEN 'iade' THEN 'iade' ELSE 'tahsilat' END,
         t.tab_id, t.yontem
    FROM cari_tahsilat t
   WHERE t.business_id = p_business AND t.musteri_id = p_musteri $f$;
REVOKE ALL ON FUNCTION tabvela_musteri_hareketleri(text, text) FROM PUBLIC;

-- Who may read a customer's account: a member of the business who may take
-- payments or see the turnover, for a customer of that business.
CREATE FUNCTION tabvela_musteri_hesabi_denetle(p_business text, p_musteri text) RETURNS void
  LANGUAGE plpgsql STABLE AS $f$
BEGIN
  PERFORM tabvela_liste_isletmesi(p_business);
  IF NOT (yetkili(p_business, 'odeme_al') OR yetkili(p_business, 'ciro_gor')) THEN
    PERFORM tabvela_yetkisiz('Bu işlem için yetkin yok.');
  END IF;
  IF NOT EXISTS (SELECT 1 FROM musteriler m WHERE m.id = p_musteri AND m.business_id = p_business) THEN
    RAISE EXCEPTION 'Müşteri bulunamadı.' USING ERRCODE = 'P0001';
  END IF;
END $f$;
REVOKE ALL ON FUNCTION tabvela_musteri_hesabi_denetle(text, text) FROM PUBLIC;

CREATE FUNCTION rpc.web_customer_statement(p_business_id text, p_musteri_id text)
  RETURNS TABLE (tarih timestamptz, tutar bigint, kaynak text, tab_id text, yontem text)
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
#variable_conflict use_column
BEGIN
  PERFORM tabvela_musteri_hesabi_denetle(p_business_id, p_musteri_id);
  RETURN QUERY
  SELECT h.tarih, h.tutar, h.kaynak, h.tab_id, h.yontem
    FROM tabvela_musteri_hareketleri(p_business_id, p_musteri_id) h
   ORDER BY h.tarih, h.id;
END $f$;
REVOKE ALL ON FUNCTION rpc.web_customer_statement(text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION rpc.web_customer_statement(text, text) TO tabvela_uye;

-- The live lines of the customer's bills closed on account or paid from the
-- balance, with the bill's table name, order number and channel.
CREATE FUNCTION rpc.web_musteri_hesap_kalemleri(p_business_id text, p_musteri_id text)
  RETURNS TABLE (tab_id text, urun_ad text, miktar double precision, tutar bigint, ikram bigint, masa_ad text,
                 siparis_no text, tip text)
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
#variable_conflict use_column
BEGIN
  PERFORM tabvela_musteri_hesabi_denetle(p_business_id, p_musteri_id);
  RETURN QUERY
  WITH fisler AS (
    SELECT DISTINCT h.tab_id FROM tabvela_musteri_hareketleri(p_business_id, p_musteri_id) h
     WHERE h.kaynak IN ('veresiye', 'bakiye') AND h.tab_id IS NOT NULL
  )
  SELECT k.tab_id, k.urun_ad, coalesce(k.miktar, 0),
         greatest(0, round(coalesce(k.birim_fiyat, 0) * coalesce(k.miktar, 0))::bigint - coalesce(k.iskonto_kurus, 0)),
         coalesce(k.ikram, 0), ms.ad, t.siparis_no, t.tip
    FROM fisler f
    JOIN tabs t ON t.id = f.tab_id AND t.business_id = p_business_id
    JOIN order_items k ON k.tab_id = t.id AND k.business_id = p_business_id
    LEFT JOIN tables_ ms ON ms.id = t.table_id AND ms.business_id = p_business_id
   WHERE k.durum IS DISTINCT FROM 'iptal' AND k.deleted_at IS NULL
   ORDER BY k.tab_id, k.created_at, k.id;
END $f$;
REVOKE ALL ON FUNCTION rpc.web_musteri_hesap_kalemleri(text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION rpc.web_musteri_hesap_kalemleri(text, text) TO tabvela_uye;

-- The customer's receipts still open: bills closed on account, oldest
-- first, each with what it put on the account; the customer's collections
-- cover them oldest first, and a receipt covered in full is no longer open.
CREATE FUNCTION rpc.web_alacak_fisleri(p_business_id text, p_musteri_id text)
  RETURNS TABLE (tab_id text, tutar bigint, bahsis bigint, masa_ad text, siparis_no text, tip text, tarih timestamptz)
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
#variable_conflict use_column
BEGIN
  PERFORM tabvela_musteri_hesabi_denetle(p_business_id, p_musteri_id);
  RETURN QUERY
  WITH h AS (SELECT * FROM tabvela_musteri_hareketleri(p_business_id, p_musteri_id)),
  fis AS (
    SELECT h.tab_id, sum(h.tutar)::bigint AS tutar, min(h.tarih) AS tarih FROM h
     WHERE h.kaynak = 'veresiye' AND h.tab_id IS NOT NULL GROUP BY h.tab_id HAVING sum(h.tutar) > 0
  ),
  sirali AS (
    SELECT f.*, sum(f.tutar) OVER (ORDER BY f.tarih, f.tab_id) AS birikmis FROM fis f
  ),
  odenen AS (SELECT coalesce(-sum(h.tutar), 0) AS t FROM h WHERE h.kaynak = 'tahsilat')
  SELECT s.tab_id, s.tutar,
         coalesce((SELECT sum(b.tutar) FROM bahsis b WHERE b.tab_id = s.tab_id AND b.business_id = p_business_id), 0)::bigint,
         ms.ad, t.siparis_no, t.tip, s.tarih
    FROM sirali s, odenen o, tabs t
    LEFT JOIN tables_ ms ON ms.id = t.table_id AND ms.business_id = p_business_id
   WHERE t.id = s.tab_id AND t.business_id = p_business_id AND s.birikmis > o.t
   ORDER BY s.tarih, s.tab_id;
END $f$;
REVOKE ALL ON FUNCTION rpc.web_alacak_fisleri(text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION rpc.web_alacak_fisleri(text, text) TO tabvela_uye;

-- Account entries a member writes over REST: collections, top-ups and the
-- voids of entries, with "Tahsilat & transfer". They are never changed or
-- deleted; a refund of a prepaid balance goes only through
-- musteri_bakiye_iade (it checks the remaining balance and numbers the
-- receipt); the acting member and the time are the backend's.
CREATE UNIQUE INDEX cari_tahsilat_tek_iptal ON cari_tahsilat (iptal_of) WHERE iptal_of IS NOT NULL;
CREATE UNIQUE INDEX cari_tahsilat_makbuz_no ON cari_tahsilat (business_id, makbuz_no) WHERE makbuz_no IS NOT NULL;

CREATE FUNCTION tabvela_cari_tahsilat_denetle() RETURNS trigger LANGUAGE plpgsql AS $f$
DECLARE
  v_asil cari_tahsilat;
BEGIN
  IF current_user <> 'tabvela_uye' THEN
    RETURN CASE TG_OP WHEN 'DELETE' THEN OLD ELSE NEW END;
  END IF;
  IF TG_OP <> 'INSERT' THEN
    RAISE EXCEPTION 'Cari hareket değiştirilemez; iptal için karşı kayıt girilir.' USING ERRCODE = '42501';
  END IF;
  -- Who may write an entry at all is the table's guard (yetki_korumalari);
  -- this trigger holds what an entry may say.
  NEW.amac := coalesce(NEW.amac, 'tahsilat');
  NEW.alan_user := tabvela_uid();
  NEW.created_at := now();
  IF NEW.amac NOT IN ('tahsilat', 'kapora', 'iade') THEN
    RAISE EXCEPTION 'Bilinmeyen cari hareket amacı.' USING ERRCODE = '22023';
  END IF;
  IF NEW.yontem IS NULL OR NEW.yontem NOT IN ('nakit', 'kart', 'diger', 'havale') THEN
    RAISE EXCEPTION 'Bilinmeyen tahsilat yöntemi.' USING ERRCODE = '22023';
  END IF;
  IF NEW.makbuz_no IS NOT NULL THEN
    RAISE EXCEPTION 'Makbuz numarasını sunucu verir.' USING ERRCODE = '22023';
  END IF;
  IF NEW.tutar IS NULL OR NEW.tutar = 0 THEN
    RAISE EXCEPTION 'Tutar sıfırdan büyük olmalı.' USING ERRCODE = '22023';
  END IF;
  IF NOT EXISTS (SELECT 1 FROM musteriler m WHERE m.id = NEW.musteri_id AND m.business_id = NEW.business_id) THEN
    RAISE EXCEPTION 'Müşteri bulunamadı.' USING ERRCODE = '23503';
  END IF;
  IF NEW.yontem_id IS NOT NULL
     AND NOT EXISTS (SELECT 1 FROM payment_methods y WHERE y.id = NEW.yontem_id AND y.business_id = NEW.business_id) THEN
    RAISE EXCEPTION 'Ödeme yöntemi bulunamadı.' USING ERRCODE = '23503';
  END IF;
  IF NEW.iptal_of IS NULL THEN
    IF NEW.amac = 'iade' THEN
      RAISE EXCEPTION 'Bakiye iadesi yalnız iade işlemiyle yapılır.' USING ERRCODE = '42501';
    END IF;
    IF NEW.tutar < 0 THEN
      RAISE EXCEPTION 'Tutar sıfırdan büyük olmalı.' USING ERRCODE = '22023';
    END IF;
    RETURN NEW;
  END IF;
  -- A void mirrors its entry exactly, once.
  SELECT * INTO v_asil FROM cari_tahsilat WHERE id = NEW.iptal_of;
  IF NOT FOUND OR v_asil.business_id IS DISTINCT FROM NEW.business_id THEN
    RAISE EXCEPTION 'İptal edilen cari hareket bulunamadı.' USING ERRCODE = '23503';
  END IF;
  IF v_asil.iptal_of IS NOT NULL THEN
    RAISE EXCEPTION 'Bir iptal kaydı yeniden iptal edilemez.' USING ERRCODE = '23514';
  END IF;
  IF EXISTS (SELECT 1 FROM cari_tahsilat h WHERE h.iptal_of = NEW.iptal_of) THEN
    RAISE EXCEPTION 'Bu cari hareket zaten iptal edilmiş.' USING ERRCODE = '23505';
  END IF;
  IF NEW.musteri_id IS DISTINCT FROM v_asil.musteri_id OR NEW.tutar IS DISTINCT FROM -v_asil.tutar
     OR NEW.amac IS DISTINCT FROM coalesce(v_asil.amac, 'tahsilat') THEN
    RAISE EXCEPTION 'İptal kaydı iptal edilen hareketin tersi olmalı.' USING ERRCODE = '22023';
  END IF;
  RETURN NEW;
END $f$;
REVOKE ALL ON FUNCTION tabvela_cari_tahsilat_denetle() FROM PUBLIC;
CREATE TRIGGER cari_tahsilat_denetim BEFORE INSERT OR UPDATE OR DELETE ON cari_tahsilat
  FOR EACH ROW EXECUTE FUNCTION tabvela_cari_tahsilat_denetle();

-- The prepaid balance left after the customer's movements up to an instant.
CREATE FUNCTION tabvela_kalan_bakiye(p_business text, p_musteri text, p_an timestamptz) RETURNS bigint
  LANGUAGE sql STABLE AS $f$
  SELECT greatest(0, -coalesce(sum(h.tutar), 0))::bigint
    FROM tabvela_musteri_hareketleri(p_business, p_musteri) h WHERE h.tarih IS NULL OR h.tarih <= p_an $f$;
REVOKE ALL ON FUNCTION tabvela_kalan_bakiye(text, text, timestamptz) FROM PUBLIC;

-- Pays back part or all of a customer's prepaid balance in cash or by
-- transfer: an entry with purpose 'iade' and the amount negated, numbered
-- with the business's next refund receipt number. Refused above the
-- remaining prepaid balance and without "Tahsilat & transfer". The device
-- sends one id per refund, so a retry after a lost answer gets the same
-- refund back instead of a second one. Refunds of one customer run one at a
-- time (the customer row is locked), so two tills cannot both spend the
-- same balance.
CREATE FUNCTION rpc.musteri_bakiye_iade(p_id text, p_business_id text, p_musteri_id text, p_tutar bigint,
                                        p_yontem text, p_aciklama text)
  RETURNS TABLE (id text, makbuz_no bigint, tutar bigint, kalan bigint, created_at timestamptz)
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
#variable_conflict use_column
DECLARE
  e cari_tahsilat;
  v_no bigint;
BEGIN
  PERFORM tabvela_liste_isletmesi(p_business_id);
  IF NOT yetkili(p_business_id, 'cari_tahsilat') THEN
    PERFORM tabvela_yetkisiz('Bakiye iadesi için "Tahsilat & transfer" yetkisi yok.');
  END IF;
  IF p_id IS NULL OR length(p_id) NOT BETWEEN 1 AND 64 THEN
    RAISE EXCEPTION 'İade kimliği gerekli.' USING ERRCODE = '22023';
  END IF;
  IF p_tutar IS NULL OR p_tutar <= 0 THEN
    RAISE EXCEPTION 'İade tutarı sıfırdan büyük olmalı.' USING ERRCODE = '22023';
  END IF;
  IF p_yontem IS NULL OR p_yontem NOT IN ('nakit', 'havale') THEN
    RAISE EXCEPTION 'İade nakit ya da havale ile yapılır.' USING ERRCODE = '22023';
  END IF;
  PERFORM 1 FROM musteriler m WHERE m.id = p_musteri_id AND m.business_id = p_business_id FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Müşteri bulunamadı.' USING ERRCODE = 'P0001';
  END IF;
  SELECT * INTO e FROM cari_tahsilat t WHERE t.id = p_id;
  IF FOUND THEN
    IF e.business_id IS DISTINCT FROM p_business_id OR e.musteri_id IS DISTINCT FROM p_musteri_id
       OR e.amac IS DISTINCT FROM 'iade' OR e.iptal_of IS NOT NULL OR e.tutar IS DISTINCT FROM -p_tutar THEN
      RAISE EXCEPTION 'Bu iade kimliği başka bir kayıtta kullanılmış.' USING ERRCODE = '23505';
    END IF;
  ELSE
    IF p_tutar > tabvela_kalan_bakiye(p_business_id, p_musteri_id, 'infinity') THEN
      RAISE EXCEPTION 'İade tutarı kalan bakiyeyi aşıyor.' USING ERRCODE = 'P0001';
    END IF;
    -- Receipt numbers of a business are handed out one at a time.
    PERFORM pg_advisory_xact_lock(hashtext('tabvela.iade_makbuzu'), hashtext(p_business_id));
    SELECT coalesce(max(t.makbuz_no), 0) + 1 INTO v_no FROM cari_tahsilat t WHERE t.business_id = p_business_id;
    INSERT INTO cari_tahsilat (id, business_id, musteri_id, tutar, yontem, alan_user, amac, aciklama, makbuz_no,
                               created_at)
      VALUES (p_id, p_business_id, p_musteri_id, -p_tutar, p_yontem, tabvela_uid(), 'iade',
              nullif(btrim(p_aciklama), ''), v_no, now())
      RETURNING * INTO e;
  END IF;
  RETURN QUERY SELECT e.id, e.makbuz_no, -e.tutar, tabvela_kalan_bakiye(p_business_id, p_musteri_id, e.created_at),
                      e.created_at;
END $f$;
REVOKE ALL ON FUNCTION rpc.musteri_bakiye_iade(text, text, text, bigint, text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION rpc.musteri_bakiye_iade(text, text, text, bigint, text, text) TO tabvela_uye;
