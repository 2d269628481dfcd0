-- A group's duty is one of the system's own (a type it does not know grants nothing), and the staff function's
-- insert passes the membership rules, so a staff manager cannot mint an owner.

-- A duty outside the list gave its members that role: a group with the duty
-- 'sahip' made owners. Such duties count as none (the till's default).
UPDATE kullanici_gruplari SET pos_rol = NULL
 WHERE pos_rol IS NOT NULL AND pos_rol NOT IN ('garson', 'kasa', 'mutfak', 'kurye');
ALTER TABLE kullanici_gruplari
  ADD CONSTRAINT kullanici_gruplari_pos_rol CHECK (pos_rol IS NULL OR pos_rol IN ('garson', 'kasa', 'mutfak', 'kurye'));
ALTER TABLE business_members
  ADD CONSTRAINT business_members_rol
    CHECK (rol IS NULL OR rol IN ('sahip', 'yonetici', 'garson', 'mutfak', 'kasa', 'kurye', 'panel')) NOT VALID;

-- The staff function's insert passes the same rules as every other membership write.
CREATE OR REPLACE FUNCTION tabvela_uye_ekle(p_business text, p_user text, p_ad text, p_grup text) RETURNS text
  LANGUAGE plpgsql AS $f$
DECLARE
  g kullanici_gruplari;
  v_rol text;
  yeni text;
BEGIN
  IF NOT tabvela_personel_yoneticisi(p_business) THEN
    PERFORM tabvela_yetkisiz('Kullanıcı ekleme yetkiniz yok.');
  END IF;
  g := tabvela_atanacak_grup(p_business, p_grup);
  IF EXISTS (SELECT 1 FROM business_members WHERE business_id = p_business AND user_id = p_user) THEN
    RAISE EXCEPTION 'Bu e-posta bu işletmede zaten kayıtlı.' USING ERRCODE = 'P0001';
  END IF;
  v_rol := CASE g.tip WHEN 'panel' THEN 'panel' WHEN 'yonetici' THEN 'yonetici' ELSE coalesce(g.pos_rol, 'garson') END;
  PERFORM tabvela_uyelik_kurali(p_business, NULL, NULL, NULL, v_rol, g.id, p_user);
  INSERT INTO business_members (business_id, user_id, rol, grup_id, ad, aktif)
    VALUES (p_business, p_user, v_rol, g.id, p_ad, 1)
    RETURNING id INTO yeni;
  RETURN yeni;
END $f$;
REVOKE ALL ON FUNCTION tabvela_uye_ekle(text, text, text, text) FROM PUBLIC;
