-- Accounts, businesses and memberships: what sign-in and the demo business need.
CREATE EXTENSION IF NOT EXISTS pgcrypto;

CREATE TABLE auth_users (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  email text NOT NULL,
  parola_ozeti text NOT NULL,           -- argon2id, never the password itself
  metadata jsonb NOT NULL DEFAULT '{}'::jsonb,
  created_at timestamptz NOT NULL DEFAULT now(),
  updated_at timestamptz NOT NULL DEFAULT now()
);
CREATE UNIQUE INDEX auth_users_email ON auth_users (lower(email));

CREATE TABLE businesses (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  ad text,
  created_at timestamptz DEFAULT now(),
  rol_sablon text,
  rol_ayar text,
  ruhsat_turu text,
  okc_kipi text,
  unvan text,
  adres text,
  telefon text,
  vergi_dairesi text,
  vergi_no text,
  mersis_no text,
  web_sitesi text,
  kds_kullan bigint,
  owner_id uuid REFERENCES auth_users (id),
  kapatildi_at timestamptz,
  anonim_at timestamptz
);

CREATE TABLE business_members (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  user_id text,
  rol text,
  grup_id text,
  ad text,
  yetkiler text,
  iskonto_limit_yuzde bigint,
  aktif bigint DEFAULT 1
);
CREATE INDEX business_members_business_id ON business_members (business_id);
CREATE INDEX business_members_user_id ON business_members (user_id);
