-- The guest's "your order is ready" message. No messaging provider is
-- connected here: the message waits in the outgoing queue for a sender
-- outside the system, as kitchen tickets wait for a print agent. The queue is
-- the backend's own: no member reads or writes it over REST.
CREATE TABLE musteri_mesajlari (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  tab_id text NOT NULL,
  tur text NOT NULL,
  tel text NOT NULL,
  durum text NOT NULL DEFAULT 'bekliyor',
  isteyen_user text,
  created_at timestamptz NOT NULL DEFAULT now(),
  gonderildi_at timestamptz
);
CREATE INDEX musteri_mesajlari_tab ON musteri_mesajlari (tab_id, tur, created_at);
CREATE INDEX musteri_mesajlari_bekleyen ON musteri_mesajlari (created_at) WHERE durum = 'bekliyor';
ALTER TABLE musteri_mesajlari ENABLE ROW LEVEL SECURITY;

-- A second tap within this time is answered as already sent.
CREATE FUNCTION tabvela_hazir_mesaji_araligi() RETURNS interval LANGUAGE sql IMMUTABLE
  AS $f$ SELECT interval '5 minutes' $f$;

-- Queues the message for the bill's stored phone. Answers {sonuc}:
-- 'kuyruga_alindi', 'zaten_gonderildi' (one was queued moments ago),
-- 'wa_kapali' (guest messages are off) or 'telefon_yok'. Two taps at once
-- take turns on the bill's row, so one message is queued.
CREATE FUNCTION rpc.web_siparis_hazir(p_business_id text, p_tab_id text)
  RETURNS jsonb LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  t tabs;
  v_tel text;
BEGIN
  PERFORM tabvela_liste_isletmesi(p_business_id);
  SELECT * INTO t FROM tabs WHERE id = p_tab_id AND business_id = p_business_id AND deleted_at IS NULL FOR UPDATE;
  IF t.id IS NULL THEN
    RAISE EXCEPTION 'Tabvela bulunamadı.' USING ERRCODE = 'P0001';
  END IF;
  IF (SELECT coalesce(b.wa_bildirim_acik, 0) FROM businesses b WHERE b.id = p_business_id) IS DISTINCT FROM 1 THEN
    RETURN jsonb_build_object('sonuc', 'wa_kapali');
  END IF;
  v_tel := nullif(btrim(t.musteri_tel), '');
  IF v_tel IS NULL THEN
    RETURN jsonb_build_object('sonuc', 'telefon_yok');
  END IF;
  IF EXISTS (SELECT 1 FROM musteri_mesajlari m WHERE m.tab_id = t.id AND m.tur = 'siparis_hazir'
               AND m.created_at > now() - tabvela_hazir_mesaji_araligi()) THEN
    RETURN jsonb_build_object('sonuc', 'zaten_gonderildi');
  END IF;
  INSERT INTO musteri_mesajlari (business_id, tab_id, tur, tel, isteyen_user)
    VALUES (p_business_id, t.id, 'siparis_hazir', v_tel, tabvela_uid());
  RETURN jsonb_build_object('sonuc', 'kuyruga_alindi');
END $f$;
REVOKE ALL ON FUNCTION rpc.web_siparis_hazir(text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION rpc.web_siparis_hazir(text, text) TO tabvela_uye;

SELECT tabvela_isletme_dizinleri();
