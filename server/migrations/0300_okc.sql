-- The fiscal register hand-off on the backend: which basket of which document
-- lives on which register, the bills waiting to be brought in line with their
-- register, and the virtual register's own memory (baskets, counters, Z
-- reports and the notices it sends back). None of these is synced: devices
-- see only the documents, versions and events they produce.

-- Documents, versions and events are the backend's record. A member writes
-- only the user kinds of event (a hand sale, a receipt number matched, a
-- cancel decision), once: the log is never rewritten.
REVOKE INSERT, UPDATE, DELETE ON mali_belgeler, mali_belge_surumleri FROM tabvela_uye;
REVOKE UPDATE, DELETE ON mali_belge_olaylari FROM tabvela_uye;

-- The business of a document, whoever asks (a member cannot see another's).
CREATE FUNCTION tabvela_belge_isletmesi(p_belge text) RETURNS text LANGUAGE sql STABLE SECURITY DEFINER
  SET search_path = pg_catalog, public, pg_temp AS $f$ SELECT business_id FROM mali_belgeler WHERE id = p_belge $f$;
REVOKE ALL ON FUNCTION tabvela_belge_isletmesi(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION tabvela_belge_isletmesi(text) TO tabvela_uye;

CREATE FUNCTION tabvela_mali_olay_denetle() RETURNS trigger LANGUAGE plpgsql AS $f$
BEGIN
  IF current_user = 'tabvela_uye' THEN
    IF NEW.tur IS NULL OR NEW.tur NOT IN ('elle_satildi', 'manuel_eslendi', 'fatura_eslendi', 'iptal_karari')
       OR NEW.kaynak IS DISTINCT FROM 'kullanici' THEN
      RAISE EXCEPTION 'Bu mali olay yalnız sunucudan gelir.' USING ERRCODE = '42501';
    END IF;
    IF coalesce(tabvela_belge_isletmesi(NEW.belge_id), NEW.business_id) <> NEW.business_id THEN
      RAISE EXCEPTION 'Mali belge bu işletmenin değil.' USING ERRCODE = '42501';
    END IF;
    NEW.sanal := coalesce(NEW.sanal, 0);
    NEW.created_at := coalesce(NEW.created_at, now());
  END IF;
  RETURN NEW;
END $f$;
CREATE TRIGGER mali_belge_olaylari_denetle BEFORE INSERT ON mali_belge_olaylari
  FOR EACH ROW EXECUTE FUNCTION tabvela_mali_olay_denetle();

-- A register's notice arrives once as an event, however often it is sent.
CREATE UNIQUE INDEX mali_belge_olaylari_idem ON mali_belge_olaylari (belge_id, idem_anahtar) WHERE idem_anahtar IS NOT NULL;
CREATE INDEX mali_belge_olaylari_belge ON mali_belge_olaylari (belge_id);
CREATE INDEX mali_belge_surumleri_belge ON mali_belge_surumleri (belge_id, surum_no);
CREATE UNIQUE INDEX mali_belgeler_nesil ON mali_belgeler (tab_id, nesil) WHERE kapsam = 'tabvela';

-- The basket of a document on its register: the provider's own id for it and
-- when the backend last asked the register about it.
CREATE TABLE okc_sepetler (
  belge_id text PRIMARY KEY,
  business_id text NOT NULL REFERENCES businesses (id),
  tab_id text NOT NULL,
  okc_cihaz_id text NOT NULL,
  saglayici text NOT NULL,
  sepet_id text NOT NULL,
  surum_no bigint NOT NULL,
  acik boolean NOT NULL DEFAULT true,
  gonderildi_at timestamptz NOT NULL DEFAULT now(),
  sorgu_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX okc_sepetler_acik ON okc_sepetler (sorgu_at) WHERE acik;

-- Bills to bring in line with the register. A change of the bill puts it
-- back at the front (a fresh change resets the back-off); `surum` tells the
-- worker whether the bill changed again while it was working on it.
CREATE TABLE okc_esitleme_kuyrugu (
  tab_id text PRIMARY KEY,
  business_id text NOT NULL,
  sonraki_at timestamptz NOT NULL DEFAULT now(),
  deneme int NOT NULL DEFAULT 0,
  surum bigint NOT NULL DEFAULT 1,
  son_hata text
);
CREATE INDEX okc_esitleme_kuyrugu_sira ON okc_esitleme_kuyrugu (sonraki_at);

CREATE FUNCTION tabvela_okc_kuyruga(p_tab text, p_business text) RETURNS void LANGUAGE plpgsql
  SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
BEGIN
  IF p_tab IS NULL OR NOT EXISTS (SELECT 1 FROM businesses b WHERE b.id = p_business AND b.okc_kipi IN ('sanal', 'canli')) THEN
    RETURN;
  END IF;
  INSERT INTO okc_esitleme_kuyrugu AS k (tab_id, business_id) VALUES (p_tab, p_business)
    ON CONFLICT (tab_id) DO UPDATE SET sonraki_at = now(), deneme = 0, surum = k.surum + 1;
  PERFORM pg_notify('tabvela_okc', p_tab);
END $f$;

-- What changes a bill's basket: its plan, state, discount, tip, invoice
-- request; its lines; its payments.
CREATE FUNCTION tabvela_okc_tab_degisti() RETURNS trigger LANGUAGE plpgsql AS $f$
BEGIN
  IF TG_OP = 'UPDATE' AND NEW.okc_odeme_plani IS NOT DISTINCT FROM OLD.okc_odeme_plani
     AND NEW.durum IS NOT DISTINCT FROM OLD.durum AND NEW.deleted_at IS NOT DISTINCT FROM OLD.deleted_at
     AND NEW.iskonto_tip IS NOT DISTINCT FROM OLD.iskonto_tip AND NEW.iskonto_deger IS NOT DISTINCT FROM OLD.iskonto_deger
     AND NEW.okc_bahsis IS NOT DISTINCT FROM OLD.okc_bahsis AND NEW.fatura_talebi IS NOT DISTINCT FROM OLD.fatura_talebi THEN
    RETURN NULL;
  END IF;
  PERFORM tabvela_okc_kuyruga(NEW.id, NEW.business_id);
  RETURN NULL;
END $f$;
CREATE TRIGGER tabs_okc AFTER INSERT OR UPDATE ON tabs FOR EACH ROW EXECUTE FUNCTION tabvela_okc_tab_degisti();

CREATE FUNCTION tabvela_okc_alt_degisti() RETURNS trigger LANGUAGE plpgsql AS $f$
DECLARE
  r record;
BEGIN
  IF TG_OP = 'DELETE' THEN r := OLD; ELSE r := NEW; END IF;
  PERFORM tabvela_okc_kuyruga(r.tab_id, r.business_id);
  RETURN NULL;
END $f$;
CREATE TRIGGER order_items_okc AFTER INSERT OR UPDATE OR DELETE ON order_items
  FOR EACH ROW EXECUTE FUNCTION tabvela_okc_alt_degisti();
CREATE TRIGGER payments_okc AFTER INSERT ON payments FOR EACH ROW EXECUTE FUNCTION tabvela_okc_alt_degisti();

-- The virtual register: one row per basket it holds (0 waiting, 1 receipt
-- issued, 99 receipt cancelled), its counters, its Z reports.
CREATE TABLE okc_sanal_sepetler (
  sepet_id text PRIMARY KEY,
  business_id text NOT NULL REFERENCES businesses (id),
  okc_cihaz_id text NOT NULL,
  belge_id text NOT NULL,
  surum_no bigint NOT NULL,
  durum int NOT NULL DEFAULT 0,
  kilitli boolean NOT NULL DEFAULT false,
  silindi boolean NOT NULL DEFAULT false,
  toplam bigint NOT NULL,
  govde jsonb NOT NULL,
  sonuc jsonb,
  z_no bigint,
  created_at timestamptz NOT NULL DEFAULT now(),
  updated_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX okc_sanal_sepetler_cihaz ON okc_sanal_sepetler (okc_cihaz_id, created_at);

CREATE TABLE okc_sanal_sayaclar (
  okc_cihaz_id text PRIMARY KEY,
  business_id text NOT NULL REFERENCES businesses (id),
  z_no bigint NOT NULL DEFAULT 1,
  fis_no bigint NOT NULL DEFAULT 0
);

CREATE TABLE okc_sanal_z (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  okc_cihaz_id text NOT NULL,
  z_no bigint NOT NULL,
  fis_sayisi bigint NOT NULL,
  iptal_sayisi bigint NOT NULL,
  toplam bigint NOT NULL,
  alan_user text,
  created_at timestamptz NOT NULL DEFAULT now()
);

-- Notices the virtual register sends to the backend; a lost one is never
-- written, a late one waits for its time, a repeated one is written again
-- with the same key.
CREATE TABLE okc_sanal_bildirimler (
  id bigserial PRIMARY KEY,
  business_id text NOT NULL REFERENCES businesses (id),
  sepet_id text NOT NULL,
  tur text NOT NULL,
  teslim_at timestamptz NOT NULL DEFAULT now(),
  teslim_edildi_at timestamptz
);
CREATE INDEX okc_sanal_bildirimler_bekleyen ON okc_sanal_bildirimler (teslim_at) WHERE teslim_edildi_at IS NULL;
