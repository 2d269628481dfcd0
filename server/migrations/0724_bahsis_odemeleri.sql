-- Tip payouts: money paid to staff against the tips they are owed. A payout
-- is a backend record only, written and reversed through the procedures
-- below (members get no rights on the table): never changed or deleted, a
-- wrong one reversed once by a negative record naming it.

-- The business's tip-pool mode: 'yok' (each tip is the bill opener's),
-- 'esit' or 'saat' (each day's tips shared among that day's workers).
ALTER TABLE businesses ADD COLUMN bahsis_havuz text NOT NULL DEFAULT 'yok'
  CHECK (bahsis_havuz IN ('yok', 'esit', 'saat'));

CREATE TABLE bahsis_odeme (
  id text PRIMARY KEY,
  business_id text NOT NULL REFERENCES businesses (id),
  garson_user text NOT NULL,
  tutar bigint NOT NULL CHECK (tutar <> 0),
  yontem text NOT NULL CHECK (yontem IN ('nakit', 'banka')),
  odeyen_user text,
  not_ text CHECK (char_length(not_) <= 200),
  iptal_of text REFERENCES bahsis_odeme (id),
  created_at timestamptz NOT NULL DEFAULT now(),
  CHECK ((iptal_of IS NULL) = (tutar > 0))
);
CREATE INDEX bahsis_odeme_isletme ON bahsis_odeme (business_id, created_at DESC);
-- Reads and checks go by business first, as on every business table.
CREATE INDEX bahsis_odeme_isletme_sirali ON bahsis_odeme (business_id, id);
-- A payout is reversed at most once.
CREATE UNIQUE INDEX bahsis_odeme_tek_iptal ON bahsis_odeme (iptal_of) WHERE iptal_of IS NOT NULL;
REVOKE ALL ON bahsis_odeme FROM PUBLIC;

CREATE FUNCTION tabvela_bahsis_odeme_degismez() RETURNS trigger LANGUAGE plpgsql AS $f$
BEGIN
  RAISE EXCEPTION 'Ödeme kaydı silinmez ya da değiştirilmez; yanlış giriş ters kayıtla iptal edilir.' USING ERRCODE = '42501';
END $f$;
CREATE TRIGGER bahsis_odeme_degismez BEFORE UPDATE OR DELETE ON bahsis_odeme
  FOR EACH ROW EXECUTE FUNCTION tabvela_bahsis_odeme_degismez();

-- Who pays tips out: the owner and managers of the business.
CREATE FUNCTION tabvela_bahsis_odeyebilir(p_business text) RETURNS void LANGUAGE plpgsql STABLE AS $f$
BEGIN
  PERFORM tabvela_liste_isletmesi(p_business);
  IF NOT coalesce((SELECT u.rol IN ('sahip', 'yonetici') FROM tabvela_uyeligim(p_business) u), false) THEN
    PERFORM tabvela_yetkisiz('Bahşiş ödemesini yalnız işletme sahibi ya da yönetici kaydedebilir.');
  END IF;
END $f$;
REVOKE ALL ON FUNCTION tabvela_bahsis_odeyebilir(text) FROM PUBLIC;

-- Who sees the balances: the turnover key, or the panel's sales reports.
CREATE FUNCTION tabvela_bahsis_gorebilir(p_business text) RETURNS void LANGUAGE plpgsql STABLE AS $f$
BEGIN
  PERFORM tabvela_liste_isletmesi(p_business);
  IF NOT (yetkili(p_business, 'ciro_gor') OR bo_yetkili(p_business, 'satis_rapor')) THEN
    PERFORM tabvela_yetkisiz('Bahşiş bakiyelerini görme yetkiniz yok.');
  END IF;
END $f$;
REVOKE ALL ON FUNCTION tabvela_bahsis_gorebilir(text) FROM PUBLIC;

-- Per staff member over all time: tips collected on bills (reversals net),
-- paid out, and what remains (the individual entitlement).
CREATE FUNCTION rpc.web_bahsis_bakiye(p_business_id text)
  RETURNS TABLE (garson_user text, ad text, toplanan bigint, odenen bigint, kalan bigint)
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
BEGIN
  PERFORM tabvela_bahsis_gorebilir(p_business_id);
  RETURN QUERY
  WITH t AS (SELECT b.garson_user AS u, sum(b.tutar) AS s FROM bahsis b
              WHERE b.business_id = p_business_id AND b.garson_user IS NOT NULL GROUP BY b.garson_user),
       o AS (SELECT x.garson_user AS u, sum(x.tutar) AS s FROM bahsis_odeme x
              WHERE x.business_id = p_business_id GROUP BY x.garson_user),
       k AS (SELECT u FROM t UNION SELECT u FROM o)
  SELECT k.u,
         (SELECT m.ad FROM business_members m WHERE m.business_id = p_business_id AND m.user_id = k.u ORDER BY m.id LIMIT 1),
         coalesce(t.s, 0)::bigint, coalesce(o.s, 0)::bigint, (coalesce(t.s, 0) - coalesce(o.s, 0))::bigint
    FROM k LEFT JOIN t ON t.u = k.u LEFT JOIN o ON o.u = k.u
   ORDER BY 5 DESC, 1;
END $f$;
REVOKE ALL ON FUNCTION rpc.web_bahsis_bakiye(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION rpc.web_bahsis_bakiye(text) TO tabvela_uye;

-- Tips per local day (Turkey, as the tills count days) and staff member.
CREATE FUNCTION rpc.web_bahsis_gunluk(p_business_id text)
  RETURNS TABLE (gun text, garson_user text, toplam bigint)
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
BEGIN
  PERFORM tabvela_bahsis_gorebilir(p_business_id);
  RETURN QUERY
  SELECT to_char(tabvela_is_gunu(coalesce(b.odendi_at, b.created_at)), 'YYYY-MM-DD'), b.garson_user, sum(b.tutar)::bigint
    FROM bahsis b
   WHERE b.business_id = p_business_id
   GROUP BY 1, 2
   ORDER BY 1, 2 NULLS LAST;
END $f$;
REVOKE ALL ON FUNCTION rpc.web_bahsis_gunluk(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION rpc.web_bahsis_gunluk(text) TO tabvela_uye;

-- Every clock-in and clock-out of the business, oldest first.
CREATE FUNCTION rpc.web_mesai_tum(p_business_id text)
  RETURNS TABLE (user_id text, tip text, at timestamptz)
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
BEGIN
  PERFORM tabvela_bahsis_gorebilir(p_business_id);
  RETURN QUERY
  SELECT m.user_id, m.tip, m.at FROM personel_mesai m
   WHERE m.business_id = p_business_id AND m.deleted_at IS NULL AND m.tip IN ('giris', 'cikis') AND m.at IS NOT NULL
   ORDER BY m.at, m.id;
END $f$;
REVOKE ALL ON FUNCTION rpc.web_mesai_tum(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION rpc.web_mesai_tum(text) TO tabvela_uye;

-- The business's payouts, newest first; of one member when given.
CREATE FUNCTION rpc.web_bahsis_odemeler(p_business_id text, p_garson_user text DEFAULT NULL, p_limit int DEFAULT 8)
  RETURNS TABLE (id text, garson_user text, ad text, tutar bigint, yontem text, odeyen_user text, odeyen_ad text,
                 not_ text, iptal_of text, created_at timestamptz)
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
BEGIN
  PERFORM tabvela_bahsis_gorebilir(p_business_id);
  RETURN QUERY
  SELECT x.id, x.garson_user,
         (SELECT m.ad FROM business_members m WHERE m.business_id = x.business_id AND m.user_id = x.garson_user ORDER BY m.id LIMIT 1),
         x.tutar, x.yontem, x.odeyen_user,
         (SELECT m.ad FROM business_members m WHERE m.business_id = x.business_id AND m.user_id = x.odeyen_user ORDER BY m.id LIMIT 1),
         x.not_, x.iptal_of, x.created_at
    FROM bahsis_odeme x
   WHERE x.business_id = p_business_id AND (p_garson_user IS NULL OR x.garson_user = p_garson_user)
   ORDER BY x.created_at DESC, x.id DESC
   LIMIT least(greatest(coalesce(p_limit, 8), 1), 50);
END $f$;
REVOKE ALL ON FUNCTION rpc.web_bahsis_odemeler(text, text, int) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION rpc.web_bahsis_odemeler(text, text, int) TO tabvela_uye;

-- A payout. A repeat of the same id answers with it and writes nothing. In
-- the individual mode a payout above what the member is owed needs the
-- screen's confirmation (p_fazla_onay); the pool modes' shares are computed
-- from the whole history on the screen, which asks the same question.
CREATE FUNCTION rpc.bahsis_ode(p_id text, p_business_id text, p_garson_user text, p_tutar bigint, p_yontem text,
                               p_not text DEFAULT NULL, p_fazla_onay boolean DEFAULT false)
  RETURNS text LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  v bahsis_odeme;
  v_kalan bigint;
BEGIN
  PERFORM tabvela_bahsis_odeyebilir(p_business_id);
  IF p_id IS NULL OR length(p_id) NOT BETWEEN 1 AND 64 THEN
    RAISE EXCEPTION 'Ödeme kimliği gerekli.' USING ERRCODE = '22023';
  END IF;
  SELECT * INTO v FROM bahsis_odeme x WHERE x.id = p_id;
  IF FOUND THEN
    IF v.business_id <> p_business_id THEN
      RAISE EXCEPTION 'Bu kimlik başka bir kayıtta kullanılıyor.' USING ERRCODE = '22023';
    END IF;
    RETURN v.id;
  END IF;
  IF p_tutar IS NULL OR p_tutar <= 0 OR p_tutar > 100000000 THEN
    RAISE EXCEPTION 'Sıfırdan büyük bir tutar gir.' USING ERRCODE = '22023';
  END IF;
  IF p_yontem IS NULL OR p_yontem NOT IN ('nakit', 'banka') THEN
    RAISE EXCEPTION 'Ödeme şekli nakit ya da banka olmalı.' USING ERRCODE = '22023';
  END IF;
  IF char_length(coalesce(p_not, '')) > 200 THEN
    RAISE EXCEPTION 'Not en çok 200 karakter olabilir.' USING ERRCODE = '22023';
  END IF;
  IF NOT EXISTS (SELECT 1 FROM business_members m WHERE m.business_id = p_business_id AND m.user_id = p_garson_user) THEN
    RAISE EXCEPTION 'Personel bu işletmede bulunamadı.' USING ERRCODE = 'P0001';
  END IF;
  -- Payouts of one business queue here, so two tills paying one balance
  -- are judged one after the other.
  PERFORM pg_advisory_xact_lock(hashtext('bahsis_odeme'), hashtext(p_business_id));
  IF NOT p_fazla_onay AND (SELECT b.bahsis_havuz FROM businesses b WHERE b.id = p_business_id) = 'yok' THEN
    SELECT coalesce((SELECT sum(b.tutar) FROM bahsis b WHERE b.business_id = p_business_id AND b.garson_user = p_garson_user), 0)
         - coalesce((SELECT sum(x.tutar) FROM bahsis_odeme x WHERE x.business_id = p_business_id AND x.garson_user = p_garson_user), 0)
      INTO v_kalan;
    IF p_tutar > v_kalan THEN
      RAISE EXCEPTION 'Tutar kalan bahşişten fazla (kalan %).', v_kalan USING ERRCODE = 'P0001';
    END IF;
  END IF;
  INSERT INTO bahsis_odeme (id, business_id, garson_user, tutar, yontem, odeyen_user, not_)
  VALUES (p_id, p_business_id, p_garson_user, p_tutar, p_yontem, tabvela_uid(), nullif(btrim(coalesce(p_not, '')), ''));
  RETURN p_id;
END $f$;
REVOKE ALL ON FUNCTION rpc.bahsis_ode(text, text, text, bigint, text, text, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION rpc.bahsis_ode(text, text, text, bigint, text, text, boolean) TO tabvela_uye;

-- The reversal of a payout: same member and method, minus its amount. A
-- repeat of the same id answers with it; a reversal is never reversed and a
-- payout is reversed once (the unique index holds that for racing calls).
CREATE FUNCTION rpc.bahsis_odeme_iptal(p_id text, p_business_id text, p_odeme_id text)
  RETURNS text LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  v bahsis_odeme;
  a bahsis_odeme;
BEGIN
  PERFORM tabvela_bahsis_odeyebilir(p_business_id);
  SELECT * INTO v FROM bahsis_odeme x WHERE x.id = p_id;
  IF FOUND THEN
    IF v.business_id <> p_business_id OR v.iptal_of IS DISTINCT FROM p_odeme_id THEN
      RAISE EXCEPTION 'Bu kimlik başka bir kayıtta kullanılıyor.' USING ERRCODE = '22023';
    END IF;
    RETURN v.id;
  END IF;
  SELECT * INTO a FROM bahsis_odeme x WHERE x.id = p_odeme_id AND x.business_id = p_business_id FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Ödeme bulunamadı.' USING ERRCODE = 'P0001';
  END IF;
  IF a.iptal_of IS NOT NULL THEN
    RAISE EXCEPTION 'Bir iptal kaydı geri alınamaz.' USING ERRCODE = 'P0001';
  END IF;
  IF EXISTS (SELECT 1 FROM bahsis_odeme x WHERE x.iptal_of = a.id) THEN
    RAISE EXCEPTION 'Bu ödeme zaten geri alınmış.' USING ERRCODE = 'P0001';
  END IF;
  INSERT INTO bahsis_odeme (id, business_id, garson_user, tutar, yontem, odeyen_user, not_, iptal_of)
  VALUES (p_id, p_business_id, a.garson_user, -a.tutar, a.yontem, tabvela_uid(), 'iptal (ters kayıt)', a.id);
  RETURN p_id;
END $f$;
REVOKE ALL ON FUNCTION rpc.bahsis_odeme_iptal(text, text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION rpc.bahsis_odeme_iptal(text, text, text) TO tabvela_uye;
