-- An audit row written over REST (a correction made online) leaves its time
-- to the backend; without a default it was stored with none and fell out of
-- every time-ordered history.
ALTER TABLE islem_log ALTER COLUMN created_at SET DEFAULT now();
