-- The business's QR ordering switches and welcome note. The device page and
-- the QR screen read and write them over REST; the business row's write
-- check already gives them to `menu_yonet` and the panel's settings.
ALTER TABLE businesses
  ADD COLUMN qr_siparis_acik bigint,
  ADD COLUMN qr_cagri_acik bigint,
  ADD COLUMN qr_karsilama text;
