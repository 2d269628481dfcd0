-- An account entry moves money on a customer's account: over REST only a
-- member who may take collections and transfers writes one (a panel member
-- with the customers key too). Procedures that write entries run as their
-- owner and keep their own checks.
INSERT INTO yetki_korumalari (tablo, anahtar, bo_anahtar, panel_uyesi, kendi_sutunu)
  VALUES ('cari_tahsilat', 'cari_tahsilat', 'musteri_stok', false, NULL)
  ON CONFLICT (tablo) DO NOTHING;
CREATE TRIGGER cari_tahsilat_yetki BEFORE INSERT OR UPDATE OR DELETE ON cari_tahsilat
  FOR EACH ROW EXECUTE FUNCTION tabvela_tablo_yetki_denetle();
