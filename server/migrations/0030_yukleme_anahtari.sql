-- Idempotency of device uploads: each upload request carries a key (the
-- device's id and the queued transaction's position) that is recorded in the
-- same transaction as its write. A retry after a lost answer meets its own
-- key, and the write is not applied a second time, so it can never put an
-- older state back over a newer change from another device.
CREATE TABLE yukleme_anahtarlari (
  anahtar text PRIMARY KEY,
  created_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX yukleme_anahtarlari_created_at ON yukleme_anahtarlari (created_at);

-- Records the key; raises TV409 when it was recorded before (the write of
-- that request already committed). Keys older than 60 days are dropped now
-- and then: a device does not retry an answer that old.
CREATE FUNCTION tabvela_yukleme_anahtari(p_anahtar text) RETURNS boolean
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
BEGIN
  IF p_anahtar IS NULL OR length(p_anahtar) = 0 OR length(p_anahtar) > 200 THEN
    RAISE EXCEPTION 'geçersiz yükleme anahtarı' USING ERRCODE = '22023';
  END IF;
  INSERT INTO yukleme_anahtarlari (anahtar) VALUES (p_anahtar) ON CONFLICT DO NOTHING;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'bu yükleme zaten uygulandı' USING ERRCODE = 'TV409';
  END IF;
  IF random() < 0.001 THEN
    DELETE FROM yukleme_anahtarlari WHERE created_at < now() - interval '60 days';
  END IF;
  RETURN true;
END $f$;
REVOKE ALL ON FUNCTION tabvela_yukleme_anahtari(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION tabvela_yukleme_anahtari(text) TO tabvela_uye;
