-- A session opened by a recovery link may set a new password without the
-- old one for a short while; any other session must give the current password.
ALTER TABLE auth_oturumlar ADD COLUMN kurtarma_at timestamptz;
