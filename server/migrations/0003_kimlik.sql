-- Sessions, refresh tokens, recovery tokens and failed sign-ins of the auth service.
-- Tokens are stored only as SHA-256 digests.

CREATE TABLE auth_oturumlar (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  user_id uuid NOT NULL REFERENCES auth_users (id),
  created_at timestamptz NOT NULL DEFAULT now(),
  bitti_at timestamptz
);
CREATE INDEX auth_oturumlar_user_id ON auth_oturumlar (user_id);

CREATE TABLE auth_yenileme_jetonlari (
  id bigserial PRIMARY KEY,
  ozet text NOT NULL UNIQUE,
  oturum_id uuid NOT NULL REFERENCES auth_oturumlar (id),
  created_at timestamptz NOT NULL DEFAULT now(),
  kullanildi_at timestamptz
);
CREATE INDEX auth_yenileme_jetonlari_oturum ON auth_yenileme_jetonlari (oturum_id);

CREATE TABLE auth_kurtarma_jetonlari (
  ozet text PRIMARY KEY,
  user_id uuid NOT NULL REFERENCES auth_users (id),
  bitis_at timestamptz NOT NULL,
  kullanildi_at timestamptz
);

CREATE TABLE auth_basarisiz_girisler (
  id bigserial PRIMARY KEY,
  email text NOT NULL,
  adres text NOT NULL,
  at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX auth_basarisiz_girisler_email ON auth_basarisiz_girisler (email, at);
CREATE INDEX auth_basarisiz_girisler_adres ON auth_basarisiz_girisler (adres, at);

-- Refuses a request whose session has ended (checked inside the request's own transaction).
CREATE FUNCTION tabvela_oturum_denetle(p_oturum uuid, p_kullanici uuid) RETURNS boolean
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public AS $f$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM auth_oturumlar WHERE id = p_oturum AND user_id = p_kullanici AND bitti_at IS NULL) THEN
    RAISE EXCEPTION 'Oturum kapandı' USING ERRCODE = '28000';
  END IF;
  RETURN true;
END $f$;
GRANT EXECUTE ON FUNCTION tabvela_oturum_denetle(uuid, uuid) TO tabvela_uye;
