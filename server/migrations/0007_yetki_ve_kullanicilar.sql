-- Permissions enforced by the backend with the app's own rules, the staff and
-- group procedures, closing a business, and the open-bills summary.
--
-- A request of a member runs as tabvela_uye; the permission triggers below
-- act only then, so procedures that run as their owner (and the backend's own
-- work) check what they need themselves.

-- The POS keys with their label and axis, in catalogue order, and the panel keys.
CREATE FUNCTION tabvela_yetki_katalogu() RETURNS TABLE (anahtar text, etiket text, eksen text)
  LANGUAGE sql IMMUTABLE AS $f$ VALUES
    ('salon_gor', 'Salonu gör', 'pos'), ('paket_gor', 'Paket / Gel-al siparişleri', 'pos'),
    ('kalem_geri_al', 'Kalem geri al', 'pos'), ('kalem_iptal', 'Kalem iptal', 'pos'), ('ikram', 'İkram', 'pos'),
    ('iskonto', 'İndirim', 'pos'), ('fiyat_degistir', 'Fiyat değiştir', 'pos'),
    ('masa_tasi', 'Masa taşı / birleştir', 'pos'), ('kalem_tasi', 'Kalem taşı', 'pos'),
    ('tabvela_iptal', 'Tabvela iptal', 'pos'), ('tabvela_geri_ac', 'Tabvela geri aç', 'pos'),
    ('odeme_al', 'Ödeme al (tahsilat)', 'pos'), ('hesap_kapat', 'Hesabı kapat', 'pos'),
    ('odeme_iptal', 'Ödeme iptal', 'pos'), ('iade', 'İade', 'pos'), ('okc_elle_satis', 'ÖKC''de elle satış', 'pos'),
    ('okc_kullanim_kapat', 'ÖKC cihazını kullanıma kapat', 'pos'), ('tabvela_odenmez', 'Hesap ikramı (ödenmez)', 'pos'),
    ('acik_hesap_ac', 'Veresiye (açık hesap)', 'pos'), ('cari_tahsilat', 'Tahsilat & transfer', 'pos'),
    ('kasa_kapat', 'Kasa kapanışı', 'pos'), ('nakit_hareket', 'Kasaya nakit ekle / çıkar', 'pos'),
    ('cekmece_ac', 'Satışsız çekmece aç', 'pos'),
    ('menu_yonet', 'Menü yönetimi', 'yonetim'), ('salon_yonet', 'Salon & masa', 'yonetim'),
    ('gider_yonet', 'Gider yönetimi', 'yonetim'), ('zayi_yonet', 'Zayi / fire', 'yonetim'),
    ('personel_yonet', 'Personel', 'yonetim'), ('vergi_yonet', 'Vergi ayarları', 'yonetim'),
    ('ciro_gor', 'Ciro & rapor', 'yonetim'), ('kendi_ciro_gor', 'Kendi satışım', 'pos'),
    ('tum_masalar_gor', 'Tüm masalar', 'pos'), ('islem_log_gor', 'İşlem geçmişi', 'yonetim'),
    ('mesai_yonet', 'Mesai yönetimi', 'yonetim') $f$;

CREATE FUNCTION tabvela_bo_katalogu() RETURNS TABLE (anahtar text, etiket text)
  LANGUAGE sql IMMUTABLE AS $f$ VALUES
    ('ayar', 'Ayarlar ve yapılandırma'), ('kullanici', 'Kullanıcı yönetimi'), ('satis_rapor', 'Satış raporları'),
    ('mali_rapor', 'Mali raporlar'), ('musteri_stok', 'Müşteriler ve stok') $f$;

-- A stored map grants a key only when it is a JSON object whose value for the key is JSON true.
CREATE FUNCTION tabvela_harita_acik(p_harita jsonb, p_anahtar text) RETURNS boolean
  LANGUAGE sql IMMUTABLE AS $f$
  SELECT coalesce(jsonb_typeof(p_harita) = 'object' AND (p_harita -> p_anahtar) = 'true'::jsonb, false) $f$;

-- The effective POS permission: a personal override decides, even for the
-- owner; else the owner has every key; else the group type: 'yonetici' the
-- till-axis keys, 'salon' the catalogue keys its map grants, any other type
-- (or no group, p_grup_tip null) nothing.
CREATE FUNCTION tabvela_etkin_yetki(p_rol text, p_kisisel jsonb, p_anahtar text, p_grup_tip text, p_grup_yetkiler jsonb)
  RETURNS boolean LANGUAGE sql IMMUTABLE AS $f$
  SELECT CASE
    WHEN jsonb_typeof(p_kisisel) = 'object' AND p_kisisel ? p_anahtar THEN (p_kisisel -> p_anahtar) = 'true'::jsonb
    WHEN p_rol = 'sahip' THEN true
    WHEN p_grup_tip = 'yonetici' THEN EXISTS (SELECT 1 FROM public.tabvela_yetki_katalogu() k
                                               WHERE k.anahtar = p_anahtar AND k.eksen = 'pos')
    WHEN p_grup_tip = 'salon' THEN EXISTS (SELECT 1 FROM public.tabvela_yetki_katalogu() k WHERE k.anahtar = p_anahtar)
                                   AND public.tabvela_harita_acik(p_grup_yetkiler, p_anahtar)
    ELSE false END $f$;

-- Manager strength: a 'yonetici' group, or one whose panel map grants user management.
CREATE FUNCTION tabvela_grup_guclu(p_tip text, p_bo_yetkiler jsonb) RETURNS boolean
  LANGUAGE sql IMMUTABLE AS $f$
  SELECT coalesce(p_tip = 'yonetici', false) OR public.tabvela_harita_acik(p_bo_yetkiler, 'kullanici') $f$;

-- The caller's membership of a business that grants anything: access open and
-- the business not closed. The group only when it is the business's own and not deleted.
CREATE FUNCTION tabvela_uyeligim(p_business text)
  RETURNS TABLE (id text, rol text, yetkiler jsonb, grup_id text, grup_tip text, grup_yetkiler jsonb, bo_yetkiler jsonb)
  LANGUAGE sql STABLE SECURITY DEFINER AS $f$
  SELECT m.id, m.rol, m.yetkiler, g.id, g.tip, g.yetkiler, g.bo_yetkiler
    FROM public.business_members m
    JOIN public.businesses b ON b.id = m.business_id AND b.kapatildi_at IS NULL
    LEFT JOIN public.kullanici_gruplari g ON g.id = m.grup_id AND g.business_id = m.business_id AND g.deleted_at IS NULL
   WHERE m.business_id = p_business AND m.user_id = public.tabvela_uid() AND m.aktif IS DISTINCT FROM 0
   ORDER BY m.id LIMIT 1 $f$;

-- Whether the caller holds a POS key in the business; the role 'panel' never uses the till.
CREATE FUNCTION yetkili(p_business text, p_anahtar text) RETURNS boolean
  LANGUAGE sql STABLE SECURITY DEFINER AS $f$
  SELECT coalesce((SELECT u.rol IS DISTINCT FROM 'panel'
                          AND public.tabvela_etkin_yetki(u.rol, u.yetkiler, p_anahtar, u.grup_tip, u.grup_yetkiler)
                     FROM public.tabvela_uyeligim(p_business) u), false) $f$;

-- Whether the caller's group grants a panel key; the owner has none implicitly.
CREATE FUNCTION bo_yetkili(p_business text, p_anahtar text) RETURNS boolean
  LANGUAGE sql STABLE SECURITY DEFINER AS $f$
  SELECT coalesce((SELECT public.tabvela_harita_acik(u.bo_yetkiler, p_anahtar)
                          AND EXISTS (SELECT 1 FROM public.tabvela_bo_katalogu() k WHERE k.anahtar = p_anahtar)
                     FROM public.tabvela_uyeligim(p_business) u), false) $f$;

-- Whether the caller enters the management panel: any panel key granted.
CREATE FUNCTION bo_uyesi(p_business text) RETURNS boolean
  LANGUAGE sql STABLE AS $f$
  SELECT EXISTS (SELECT 1 FROM public.tabvela_bo_katalogu() k WHERE public.bo_yetkili(p_business, k.anahtar)) $f$;

CREATE FUNCTION tabvela_sahip_mi(p_business text) RETURNS boolean
  LANGUAGE sql STABLE AS $f$
  SELECT coalesce((SELECT u.rol = 'sahip' FROM public.tabvela_uyeligim(p_business) u), false) $f$;

-- Who manages staff and groups: `personel_yonet` or the panel's user management.
CREATE FUNCTION tabvela_personel_yoneticisi(p_business text) RETURNS boolean
  LANGUAGE sql STABLE AS $f$
  SELECT public.yetkili(p_business, 'personel_yonet') OR public.bo_yetkili(p_business, 'kullanici') $f$;

REVOKE ALL ON FUNCTION tabvela_uyeligim(text), yetkili(text, text), bo_yetkili(text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION tabvela_uyeligim(text), yetkili(text, text), bo_yetkili(text, text) TO tabvela_uye;

-- A closed business grants nothing: its data is out of every member's reach.
-- Its own row stays readable to its members, so the closed-business screen and
-- the owner's undo still find it.
CREATE OR REPLACE FUNCTION tabvela_isletmelerim() RETURNS text[] LANGUAGE sql STABLE SECURITY DEFINER
  AS $f$ SELECT coalesce(array_agg(m.business_id), '{}') FROM public.business_members m
           JOIN public.businesses b ON b.id = m.business_id AND b.kapatildi_at IS NULL
         WHERE m.user_id = public.tabvela_uid() AND m.aktif IS DISTINCT FROM 0 $f$;
CREATE FUNCTION tabvela_uyeliklerim() RETURNS text[] LANGUAGE sql STABLE SECURITY DEFINER
  AS $f$ SELECT coalesce(array_agg(m.business_id), '{}') FROM public.business_members m
         WHERE m.user_id = public.tabvela_uid() AND m.aktif IS DISTINCT FROM 0 $f$;
REVOKE ALL ON FUNCTION tabvela_uyeliklerim() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION tabvela_uyeliklerim() TO tabvela_uye;

-- Writes to the business, its memberships and its groups: row-level security
-- keeps them to members; the triggers below decide who, with a message.
DROP POLICY uye_oku ON businesses;
DROP POLICY yonetici_guncelle ON businesses;
CREATE POLICY uye_oku ON businesses FOR SELECT USING (id = ANY (tabvela_uyeliklerim()));
CREATE POLICY uye_guncelle ON businesses FOR UPDATE
  USING (id = ANY (tabvela_isletmelerim())) WITH CHECK (id = ANY (tabvela_isletmelerim()));
DO $$
DECLARE
  t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['business_members', 'kullanici_gruplari'] LOOP
    EXECUTE format('DROP POLICY yonetici_ekle ON %I', t);
    EXECUTE format('DROP POLICY yonetici_guncelle ON %I', t);
    EXECUTE format('DROP POLICY yonetici_sil ON %I', t);
    EXECUTE format('CREATE POLICY uye_ekle ON %I FOR INSERT WITH CHECK (business_id = ANY (tabvela_isletmelerim()))', t);
    EXECUTE format('CREATE POLICY uye_guncelle ON %I FOR UPDATE USING (business_id = ANY (tabvela_isletmelerim()))
                    WITH CHECK (business_id = ANY (tabvela_isletmelerim()))', t);
    EXECUTE format('CREATE POLICY uye_sil ON %I FOR DELETE USING (business_id = ANY (tabvela_isletmelerim()))', t);
  END LOOP;
END $$;

CREATE FUNCTION tabvela_yetkisiz(p_mesaj text) RETURNS void LANGUAGE plpgsql AS $f$
BEGIN
  RAISE EXCEPTION '%', p_mesaj USING ERRCODE = '42501';
END $f$;

-- Business row: identity fields for the owner, the role 'yonetici' and the
-- panel's settings; the other settings for `menu_yonet` and the panel's
-- settings; ownership and closure only through their procedures.
CREATE FUNCTION tabvela_isletme_yazma_denetle() RETURNS trigger LANGUAGE plpgsql AS $f$
DECLARE
  degisen text[];
BEGIN
  IF current_user <> 'tabvela_uye' THEN RETURN NEW; END IF;
  SELECT coalesce(array_agg(y.key), '{}') INTO degisen
    FROM jsonb_each(to_jsonb(NEW)) y WHERE y.value IS DISTINCT FROM to_jsonb(OLD) -> y.key;
  IF degisen && ARRAY['id', 'owner_id', 'kapatildi_at', 'anonim_at', 'created_at'] THEN
    PERFORM tabvela_yetkisiz('İşletmenin sahipliği ve kapanışı yalnız işletme sahibinin işlemleriyle değişir.');
  END IF;
  IF degisen && ARRAY['ad', 'unvan', 'adres', 'telefon', 'vergi_dairesi', 'vergi_no', 'mersis_no', 'web_sitesi']
     AND NOT (tabvela_sahip_mi(OLD.id) OR bo_yetkili(OLD.id, 'ayar')
              OR coalesce((SELECT u.rol = 'yonetici' FROM tabvela_uyeligim(OLD.id) u), false)) THEN
    PERFORM tabvela_yetkisiz('İşletme bilgilerini yalnızca sahip ve yöneticiler değiştirebilir.');
  END IF;
  IF EXISTS (SELECT 1 FROM unnest(degisen) x
              WHERE x <> ALL (ARRAY['ad', 'unvan', 'adres', 'telefon', 'vergi_dairesi', 'vergi_no', 'mersis_no', 'web_sitesi']))
     AND NOT (yetkili(OLD.id, 'menu_yonet') OR bo_yetkili(OLD.id, 'ayar')) THEN
    PERFORM tabvela_yetkisiz('POS ayarlarını yönetme yetkiniz yok.');
  END IF;
  RETURN NEW;
END $f$;

CREATE TRIGGER businesses_yetki BEFORE UPDATE ON businesses
  FOR EACH ROW EXECUTE FUNCTION tabvela_isletme_yazma_denetle();

-- Whether a membership is strong: the owner's, the role 'yonetici', or in a strong group.
CREATE FUNCTION tabvela_uye_guclu(p_business text, p_rol text, p_grup text) RETURNS boolean
  LANGUAGE sql STABLE SECURITY DEFINER AS $f$
  SELECT coalesce(p_rol IN ('sahip', 'yonetici'), false)
      OR EXISTS (SELECT 1 FROM public.kullanici_gruplari g
                  WHERE g.id = p_grup AND g.business_id = p_business AND g.deleted_at IS NULL
                    AND public.tabvela_grup_guclu(g.tip, g.bo_yetkiler)) $f$;

-- The rules of the staff screens, for every write of a membership: staff
-- managers only; the owner's row is never changed by a request; nobody but
-- the owner changes their own row or a strong member, or makes one strong.
CREATE FUNCTION tabvela_uyelik_kurali(p_business text, p_eski_rol text, p_eski_grup text, p_eski_kullanici text,
                                      p_yeni_rol text, p_yeni_grup text, p_yeni_kullanici text) RETURNS void
  LANGUAGE plpgsql STABLE AS $f$
BEGIN
  IF NOT tabvela_personel_yoneticisi(p_business) THEN
    PERFORM tabvela_yetkisiz('Kullanıcıları düzenleme yetkiniz yok.');
  END IF;
  IF p_eski_rol = 'sahip' OR p_yeni_rol = 'sahip' THEN
    PERFORM tabvela_yetkisiz('İşletme sahibi — her şeye erişir, bu ekrandan düzenlenemez.');
  END IF;
  IF tabvela_sahip_mi(p_business) THEN RETURN; END IF;
  IF p_eski_kullanici = tabvela_uid() OR p_yeni_kullanici = tabvela_uid() THEN
    PERFORM tabvela_yetkisiz('Kendi hesabın — bu ekrandan düzenlenemez.');
  END IF;
  IF tabvela_uye_guclu(p_business, p_eski_rol, p_eski_grup) OR tabvela_uye_guclu(p_business, p_yeni_rol, p_yeni_grup) THEN
    PERFORM tabvela_yetkisiz('Yönetici hesabını yalnız işletme sahibi düzenleyebilir.');
  END IF;
END $f$;

CREATE FUNCTION tabvela_uyelik_yazma_denetle() RETURNS trigger LANGUAGE plpgsql AS $f$
BEGIN
  IF current_user <> 'tabvela_uye' THEN
    IF TG_OP = 'DELETE' THEN RETURN OLD; END IF;
    RETURN NEW;
  END IF;
  IF TG_OP = 'INSERT' THEN
    PERFORM tabvela_uyelik_kurali(NEW.business_id, NULL, NULL, NULL, NEW.rol, NEW.grup_id, NEW.user_id);
    RETURN NEW;
  END IF;
  IF TG_OP = 'UPDATE' AND NEW.business_id IS DISTINCT FROM OLD.business_id THEN
    PERFORM tabvela_yetkisiz('Üyelik başka işletmeye taşınamaz.');
  END IF;
  PERFORM tabvela_uyelik_kurali(OLD.business_id, OLD.rol, OLD.grup_id, OLD.user_id,
                                CASE WHEN TG_OP = 'UPDATE' THEN NEW.rol END, CASE WHEN TG_OP = 'UPDATE' THEN NEW.grup_id END,
                                CASE WHEN TG_OP = 'UPDATE' THEN NEW.user_id END);
  IF TG_OP = 'DELETE' THEN RETURN OLD; END IF;
  RETURN NEW;
END $f$;
CREATE TRIGGER business_members_yetki BEFORE INSERT OR UPDATE OR DELETE ON business_members
  FOR EACH ROW EXECUTE FUNCTION tabvela_uyelik_yazma_denetle();

-- Whether any membership, closed ones included, names the group: their old
-- permissions must come back when they are reopened.
CREATE FUNCTION tabvela_grup_uyeli(p_grup text) RETURNS boolean
  LANGUAGE sql STABLE SECURITY DEFINER AS $f$
  SELECT EXISTS (SELECT 1 FROM public.business_members m JOIN public.kullanici_gruplari g
                   ON g.id = m.grup_id AND g.business_id = m.business_id WHERE g.id = p_grup) $f$;

-- Groups: staff managers only; a group with members is never deleted; strong groups, and making a group strong, for the owner only.
CREATE FUNCTION tabvela_grup_yazma_denetle() RETURNS trigger LANGUAGE plpgsql AS $f$
DECLARE
  b text;
BEGIN
  IF current_user <> 'tabvela_uye' THEN
    IF TG_OP = 'DELETE' THEN RETURN OLD; END IF;
    RETURN NEW;
  END IF;
  b := CASE WHEN TG_OP = 'INSERT' THEN NEW.business_id ELSE OLD.business_id END;
  IF TG_OP = 'UPDATE' AND NEW.business_id IS DISTINCT FROM OLD.business_id THEN
    PERFORM tabvela_yetkisiz('Grup başka işletmeye taşınamaz.');
  END IF;
  IF NOT tabvela_personel_yoneticisi(b) THEN
    PERFORM tabvela_yetkisiz('Yetki gruplarını düzenleme yetkiniz yok.');
  END IF;
  IF NOT tabvela_sahip_mi(b) THEN
    IF TG_OP <> 'INSERT' AND tabvela_grup_guclu(OLD.tip, OLD.bo_yetkiler) THEN
      PERFORM tabvela_yetkisiz('Bu grup yönetici gücünde (tüm POS ya da kullanıcı yönetimi). Yalnız işletme sahibi değiştirebilir.');
    END IF;
    IF TG_OP <> 'DELETE' AND tabvela_harita_acik(NEW.bo_yetkiler, 'kullanici') THEN
      PERFORM tabvela_yetkisiz('"Kullanıcı yönetimi" izni yönetici gücü verir; bunu yalnız işletme sahibi açabilir.');
    END IF;
    IF TG_OP <> 'DELETE' AND tabvela_grup_guclu(NEW.tip, NEW.bo_yetkiler) THEN
      PERFORM tabvela_yetkisiz('Bu grup yönetici gücünde (tüm POS ya da kullanıcı yönetimi). Yalnız işletme sahibi değiştirebilir.');
    END IF;
  END IF;
  IF (TG_OP = 'DELETE' OR (NEW.deleted_at IS NOT NULL AND OLD.deleted_at IS NULL)) AND tabvela_grup_uyeli(OLD.id) THEN
    RAISE EXCEPTION 'Üyesi olan grup silinemez; önce personeli başka bir gruba al.' USING ERRCODE = 'P0001';
  END IF;
  IF TG_OP = 'DELETE' THEN RETURN OLD; END IF;
  RETURN NEW;
END $f$;
CREATE TRIGGER kullanici_gruplari_yetki BEFORE INSERT OR UPDATE OR DELETE ON kullanici_gruplari
  FOR EACH ROW EXECUTE FUNCTION tabvela_grup_yazma_denetle();

-- Tables whose every write a key guards: the POS key, or the panel key, or
-- (panel_uyesi) any panel key; with kendi_sutunu, a member's own rows
-- (that column equal to the caller) need no key.
CREATE TABLE yetki_korumalari (
  tablo text PRIMARY KEY,
  anahtar text NOT NULL,
  bo_anahtar text,
  panel_uyesi boolean NOT NULL DEFAULT false,
  kendi_sutunu text
);
INSERT INTO yetki_korumalari (tablo, anahtar, bo_anahtar, panel_uyesi, kendi_sutunu) VALUES
  ('vergi_oranlari', 'vergi_yonet', 'ayar', false, NULL),
  ('vergi_kurallari', 'vergi_yonet', 'ayar', false, NULL),
  ('vergi_profilleri', 'vergi_yonet', 'ayar', false, NULL),
  ('giderler', 'gider_yonet', NULL, false, NULL),
  ('gider_gruplari', 'gider_yonet', NULL, false, NULL),
  ('gider_tipleri', 'gider_yonet', NULL, false, NULL),
  ('zayi', 'zayi_yonet', 'musteri_stok', false, NULL),
  ('payment_methods', 'menu_yonet', 'ayar', false, NULL),
  ('pos_yapilandirmalari', 'menu_yonet', 'ayar', false, NULL),
  ('fis_sablon_satirlari', 'menu_yonet', 'ayar', false, NULL),
  ('menuler', 'menu_yonet', NULL, true, NULL),
  ('menu_ekranlar', 'menu_yonet', NULL, true, NULL),
  ('menu_butonlar', 'menu_yonet', NULL, true, NULL),
  ('menu_yayin', 'menu_yonet', NULL, true, NULL),
  ('personel_mesai', 'mesai_yonet', NULL, false, 'user_id');

CREATE FUNCTION tabvela_anahtar_denetle(p_business text, p_anahtar text, p_bo text, p_panel boolean) RETURNS void
  LANGUAGE plpgsql STABLE AS $f$
BEGIN
  IF yetkili(p_business, p_anahtar) OR (p_bo IS NOT NULL AND bo_yetkili(p_business, p_bo))
     OR (p_panel AND bo_uyesi(p_business)) THEN
    RETURN;
  END IF;
  PERFORM tabvela_yetkisiz(format('Bu işlem için "%s" yetkisi gerekir.',
                                  (SELECT k.etiket FROM tabvela_yetki_katalogu() k WHERE k.anahtar = p_anahtar)));
END $f$;

CREATE FUNCTION tabvela_tablo_yetki_denetle() RETURNS trigger LANGUAGE plpgsql AS $f$
DECLARE
  k yetki_korumalari;
  satir jsonb;
BEGIN
  IF current_user = 'tabvela_uye' THEN
    SELECT * INTO k FROM yetki_korumalari WHERE tablo = TG_TABLE_NAME;
    FOREACH satir IN ARRAY CASE TG_OP WHEN 'INSERT' THEN ARRAY[to_jsonb(NEW)] WHEN 'DELETE' THEN ARRAY[to_jsonb(OLD)]
                                      ELSE ARRAY[to_jsonb(OLD), to_jsonb(NEW)] END LOOP
      IF k.kendi_sutunu IS NULL OR (satir ->> k.kendi_sutunu) IS DISTINCT FROM tabvela_uid() THEN
        PERFORM tabvela_anahtar_denetle(satir ->> 'business_id', k.anahtar, k.bo_anahtar, k.panel_uyesi);
      END IF;
    END LOOP;
  END IF;
  IF TG_OP = 'DELETE' THEN RETURN OLD; END IF;
  RETURN NEW;
END $f$;

DO $$
DECLARE
  t text;
BEGIN
  FOR t IN SELECT tablo FROM yetki_korumalari LOOP
    EXECUTE format('CREATE TRIGGER %I BEFORE INSERT OR UPDATE OR DELETE ON %I
                    FOR EACH ROW EXECUTE FUNCTION tabvela_tablo_yetki_denetle()', t || '_yetki', t);
  END LOOP;
END $$;

-- Cash movements: putting cash in or taking it out (and reversing either)
-- needs `nakit_hareket`; any other kind is a drawer opening without a sale.
CREATE FUNCTION tabvela_kasa_hareketi_denetle() RETURNS trigger LANGUAGE plpgsql AS $f$
DECLARE
  r kasa_hareketleri;
BEGIN
  IF TG_OP = 'DELETE' THEN r := OLD; ELSE r := NEW; END IF;
  IF current_user = 'tabvela_uye' THEN
    PERFORM tabvela_anahtar_denetle(r.business_id,
                                    CASE WHEN r.tip IN ('ekle', 'cikar') THEN 'nakit_hareket' ELSE 'cekmece_ac' END, NULL, false);
  END IF;
  RETURN r;
END $f$;
GRANT SELECT ON yetki_korumalari TO tabvela_uye;

CREATE TRIGGER kasa_hareketleri_yetki BEFORE INSERT OR UPDATE OR DELETE ON kasa_hareketleri
  FOR EACH ROW EXECUTE FUNCTION tabvela_kasa_hareketi_denetle();

-- ---------------------------------------------------------------------------
-- Staff procedures. They run as their owner (the user list needs the
-- accounts' e-mails), so each checks the caller itself.

CREATE FUNCTION tabvela_denetim_yaz(p_business text, p_tip text, p_hedef_tip text, p_hedef text,
                                    p_eski text DEFAULT NULL, p_yeni text DEFAULT NULL) RETURNS void
  LANGUAGE sql AS $f$
  INSERT INTO public.islem_log (business_id, actor_user, actor_personel, islem_tipi, hedef_tip, hedef_id,
                                eski_deger, yeni_deger, created_at)
  VALUES (p_business, public.tabvela_uid(), public.tabvela_uid(), p_tip, p_hedef_tip, p_hedef, p_eski, p_yeni, now()) $f$;

-- The membership a staff procedure changes, after the screens' rules for the caller.
CREATE FUNCTION tabvela_degisecek_uye(p_business text, p_user text) RETURNS business_members
  LANGUAGE plpgsql AS $f$
DECLARE
  m business_members;
BEGIN
  IF NOT tabvela_personel_yoneticisi(p_business) THEN
    PERFORM tabvela_yetkisiz('Kullanıcıları düzenleme yetkiniz yok.');
  END IF;
  SELECT * INTO m FROM business_members WHERE business_id = p_business AND user_id = p_user ORDER BY id LIMIT 1 FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Bu kişi bu işletmede kayıtlı değil.' USING ERRCODE = 'P0001';
  END IF;
  PERFORM tabvela_uyelik_kurali(p_business, m.rol, m.grup_id, m.user_id, m.rol, m.grup_id, m.user_id);
  RETURN m;
END $f$;

-- A group a member may be put into by the caller.
CREATE FUNCTION tabvela_atanacak_grup(p_business text, p_grup text) RETURNS kullanici_gruplari
  LANGUAGE plpgsql AS $f$
DECLARE
  g kullanici_gruplari;
BEGIN
  IF nullif(p_grup, '') IS NULL THEN
    RAISE EXCEPTION 'Grup seç — grubu olmayan kişi hiçbir şey yapamaz.' USING ERRCODE = '22023';
  END IF;
  SELECT * INTO g FROM kullanici_gruplari WHERE id = p_grup AND business_id = p_business AND deleted_at IS NULL;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Grup bulunamadı' USING ERRCODE = 'P0001';
  END IF;
  IF tabvela_grup_guclu(g.tip, g.bo_yetkiler) AND NOT tabvela_sahip_mi(p_business) THEN
    PERFORM tabvela_yetkisiz('Bu grup yönetici gücünde (tüm POS ya da kullanıcı yönetimi). Yalnız işletme sahibi değiştirebilir.');
  END IF;
  RETURN g;
END $f$;

CREATE FUNCTION rpc.kullanici_listesi(p_business text)
  RETURNS TABLE (user_id text, id text, ad text, eposta text, aktif boolean, rol text, grup_id text, yetkiler jsonb,
                 iskonto_limit_yuzde bigint)
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public AS $f$
BEGIN
  IF NOT (tabvela_personel_yoneticisi(p_business) OR bo_yetkili(p_business, 'ayar')) THEN
    PERFORM tabvela_yetkisiz('Kullanıcıları görme yetkiniz yok.');
  END IF;
  RETURN QUERY
    SELECT m.user_id, m.id, m.ad, u.email, m.aktif IS DISTINCT FROM 0, m.rol, m.grup_id, m.yetkiler, m.iskonto_limit_yuzde
      FROM business_members m
      LEFT JOIN auth_users u ON u.id::text = m.user_id
     WHERE m.business_id = p_business
     ORDER BY m.aktif IS NOT DISTINCT FROM 0, m.ad, m.id;
END $f$;

CREATE FUNCTION rpc.kullanici_aktif_ayarla(p_business text, p_user text, p_aktif boolean) RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public AS $f$
DECLARE
  m business_members;
BEGIN
  IF p_aktif IS NULL THEN
    RAISE EXCEPTION 'p_aktif true ya da false olmalı.' USING ERRCODE = '22023';
  END IF;
  m := tabvela_degisecek_uye(p_business, p_user);
  UPDATE business_members SET aktif = CASE WHEN p_aktif THEN 1 ELSE 0 END WHERE id = m.id;
  PERFORM tabvela_denetim_yaz(p_business, CASE WHEN p_aktif THEN 'personel_aktif' ELSE 'personel_pasif' END,
                              'personel', p_user);
END $f$;

CREATE FUNCTION rpc.kullanici_grup_ata(p_business text, p_user text, p_grup text) RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public AS $f$
DECLARE
  m business_members;
BEGIN
  m := tabvela_degisecek_uye(p_business, p_user);
  PERFORM tabvela_atanacak_grup(p_business, p_grup);
  UPDATE business_members SET grup_id = p_grup WHERE id = m.id;
END $f$;

CREATE FUNCTION rpc.kullanici_ad_ayarla(p_business text, p_user text, p_ad text) RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public AS $f$
DECLARE
  m business_members;
  yeni_ad text := btrim(coalesce(p_ad, ''));
BEGIN
  IF yeni_ad = '' THEN
    RAISE EXCEPTION 'Ad gerekli.' USING ERRCODE = '22023';
  END IF;
  m := tabvela_degisecek_uye(p_business, p_user);
  UPDATE business_members SET ad = yeni_ad WHERE id = m.id;
END $f$;

-- The user page's exceptions: role, personal overrides (an object of true or
-- false) and discount limit (null: none); a null group leaves the group as it is.
CREATE FUNCTION rpc.update_member(p_member_id text, p_rol text, p_yetkiler jsonb, p_iskonto_limit bigint,
                                  p_grup_id text DEFAULT NULL) RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public AS $f$
DECLARE
  m business_members;
BEGIN
  SELECT * INTO m FROM business_members WHERE id = p_member_id;
  IF NOT FOUND OR NOT m.business_id = ANY (tabvela_isletmelerim()) THEN
    RAISE EXCEPTION 'Bu kişi bu işletmede kayıtlı değil.' USING ERRCODE = 'P0001';
  END IF;
  PERFORM tabvela_degisecek_uye(m.business_id, m.user_id);
  IF p_rol NOT IN ('sahip', 'yonetici', 'garson', 'mutfak', 'kasa', 'kurye', 'panel') THEN
    RAISE EXCEPTION 'Bilinmeyen rol: %', p_rol USING ERRCODE = '22023';
  END IF;
  IF p_yetkiler IS NOT NULL AND (jsonb_typeof(p_yetkiler) <> 'object'
       OR EXISTS (SELECT 1 FROM jsonb_each(p_yetkiler) e WHERE jsonb_typeof(e.value) <> 'boolean')) THEN
    RAISE EXCEPTION 'Kişiye özel yetkiler anahtar → true/false eşlemesi olmalı.' USING ERRCODE = '22023';
  END IF;
  IF p_iskonto_limit NOT BETWEEN 0 AND 100 THEN
    RAISE EXCEPTION 'İndirim üst sınırı 0 ile 100 arasında olmalı.' USING ERRCODE = '22023';
  END IF;
  -- The new role must pass the same rules as the old one.
  PERFORM tabvela_uyelik_kurali(m.business_id, m.rol, m.grup_id, m.user_id, p_rol, coalesce(p_grup_id, m.grup_id), m.user_id);
  IF p_grup_id IS NOT NULL THEN
    PERFORM tabvela_atanacak_grup(m.business_id, p_grup_id);
  END IF;
  UPDATE business_members
     SET rol = p_rol, yetkiler = p_yetkiler, iskonto_limit_yuzde = p_iskonto_limit, grup_id = coalesce(p_grup_id, grup_id)
   WHERE id = m.id;
END $f$;

-- Deletes a group that no membership names any more.
CREATE FUNCTION rpc.kullanici_grubu_sil(p_id text) RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public AS $f$
DECLARE
  g kullanici_gruplari;
BEGIN
  SELECT * INTO g FROM kullanici_gruplari WHERE id = p_id AND deleted_at IS NULL FOR UPDATE;
  IF NOT FOUND OR NOT g.business_id = ANY (tabvela_isletmelerim()) THEN
    RAISE EXCEPTION 'Grup bulunamadı' USING ERRCODE = 'P0001';
  END IF;
  IF NOT tabvela_personel_yoneticisi(g.business_id) THEN
    PERFORM tabvela_yetkisiz('Yetki gruplarını düzenleme yetkiniz yok.');
  END IF;
  IF tabvela_grup_guclu(g.tip, g.bo_yetkiler) AND NOT tabvela_sahip_mi(g.business_id) THEN
    PERFORM tabvela_yetkisiz('Bu grup yönetici gücünde (tüm POS ya da kullanıcı yönetimi). Yalnız işletme sahibi değiştirebilir.');
  END IF;
  IF tabvela_grup_uyeli(g.id) THEN
    RAISE EXCEPTION 'Üyesi olan grup silinemez; önce personeli başka bir gruba al.' USING ERRCODE = 'P0001';
  END IF;
  UPDATE kullanici_gruplari SET deleted_at = now(), updated_at = now() WHERE id = g.id;
END $f$;

-- Closes the business for the owner: every member's access ends at once
-- (tabvela_isletmelerim leaves closed businesses out); reversible for 30 days.
CREATE FUNCTION rpc.isletme_kapat(p_business text) RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public AS $f$
DECLARE
  b businesses;
BEGIN
  SELECT * INTO b FROM businesses WHERE id = p_business FOR UPDATE;
  IF NOT FOUND OR NOT p_business = ANY (tabvela_uyeliklerim()) THEN
    RAISE EXCEPTION 'İşletme bulunamadı.' USING ERRCODE = 'P0001';
  END IF;
  IF b.kapatildi_at IS NOT NULL THEN
    RAISE EXCEPTION 'İşletme zaten kapatma sürecinde.' USING ERRCODE = 'P0001';
  END IF;
  IF NOT tabvela_sahip_mi(p_business) THEN
    PERFORM tabvela_yetkisiz('İşletmeyi yalnız işletme sahibi kapatabilir.');
  END IF;
  UPDATE businesses SET kapatildi_at = now() WHERE id = p_business;
  PERFORM tabvela_denetim_yaz(p_business, 'isletme_kapat', 'isletme', p_business);
END $f$;

-- The open table bills of the business, one summary row each, as the devices' local reader computes them.
CREATE FUNCTION rpc.web_open_tabs(p_business_id text)
  RETURNS TABLE (id text, table_id text, acan_user text, acan_ad text, acildi_at timestamptz, kisi_sayisi bigint,
                 iskonto_tip text, iskonto_deger bigint, on_hesap_at timestamptz, son_hareket_at timestamptz,
                 bekleyen_kalem bigint, hazir_kalem bigint, gonderilmemis_kalem bigint, brut bigint, odenen bigint,
                 aktif_sira bigint, musteri_ad_g text)
  LANGUAGE sql STABLE AS $f$
  SELECT tb.id, tb.table_id, tb.acan_user,
         (SELECT u.ad FROM business_members u WHERE u.business_id = tb.business_id AND u.user_id = tb.acan_user
           ORDER BY u.id LIMIT 1),
         tb.acildi_at, tb.kisi_sayisi, tb.iskonto_tip, tb.iskonto_deger, tb.on_hesap_at,
         coalesce(max(k.created_at) FILTER (WHERE k.id IS NOT NULL AND k.durum IS DISTINCT FROM 'iptal'), tb.acildi_at),
         count(*) FILTER (WHERE k.durum IN ('yeni', 'hazirlaniyor', 'hazir')
                            AND (y.servis_akisi IS DISTINCT FROM 'gonder' OR k.gonderildi_at IS NOT NULL)),
         count(*) FILTER (WHERE k.durum = 'hazir'),
         count(*) FILTER (WHERE k.durum = 'yeni' AND k.gonderildi_at IS NULL AND y.servis_akisi = 'gonder'),
         coalesce(round(sum(k.birim_fiyat * k.miktar) FILTER (WHERE k.id IS NOT NULL AND k.durum IS DISTINCT FROM 'iptal'
                                                                AND coalesce(k.ikram, 0) = 0)), 0)::bigint,
         (SELECT coalesce(sum(p.tutar), 0) FROM payments p WHERE p.tab_id = tb.id AND p.business_id = tb.business_id)::bigint,
         max(k.servis_sira) FILTER (WHERE k.id IS NOT NULL AND k.durum IS DISTINCT FROM 'iptal' AND k.servis_sira > 0
                                      AND (y.servis_akisi IS DISTINCT FROM 'gonder' OR k.gonderildi_at IS NOT NULL)),
         coalesce(mu.ad, tb.musteri_ad, tb.musteri_tel)
    FROM tabs tb
    LEFT JOIN pos_yapilandirmalari y ON y.id = (
           SELECT x.id FROM pos_yapilandirmalari x
            WHERE x.business_id = tb.business_id AND x.deleted_at IS NULL
              AND (coalesce(x.varsayilan, 0) = 1 OR x.id = tb.yapilandirma_id)
            ORDER BY coalesce(x.varsayilan, 0), x.id LIMIT 1)
    LEFT JOIN order_items k ON k.tab_id = tb.id AND k.business_id = tb.business_id AND k.deleted_at IS NULL
    LEFT JOIN musteriler mu ON mu.id = tb.musteri_id AND mu.business_id = tb.business_id
   WHERE tb.business_id = p_business_id AND tb.durum = 'acik' AND tb.deleted_at IS NULL
     AND (tb.tip = 'masa' OR tb.tip IS NULL)
   GROUP BY tb.id, mu.ad, y.servis_akisi
   ORDER BY tb.acildi_at, tb.id $f$;

REVOKE ALL ON FUNCTION rpc.kullanici_listesi(text), rpc.kullanici_aktif_ayarla(text, text, boolean),
  rpc.kullanici_grup_ata(text, text, text), rpc.kullanici_ad_ayarla(text, text, text),
  rpc.update_member(text, text, jsonb, bigint, text), rpc.kullanici_grubu_sil(text), rpc.isletme_kapat(text)
  FROM PUBLIC;
GRANT EXECUTE ON FUNCTION rpc.kullanici_listesi(text), rpc.kullanici_aktif_ayarla(text, text, boolean),
  rpc.kullanici_grup_ata(text, text, text), rpc.kullanici_ad_ayarla(text, text, text),
  rpc.update_member(text, text, jsonb, bigint, text), rpc.kullanici_grubu_sil(text), rpc.isletme_kapat(text),
  rpc.web_open_tabs(text)
  TO tabvela_uye;

-- ---------------------------------------------------------------------------
-- The checks of the staff functions, which the backend runs as itself with the
-- caller's id set (they also touch accounts, which no member request may).

-- A new membership of an account in a group; its role follows the group.
CREATE FUNCTION tabvela_uye_ekle(p_business text, p_user text, p_ad text, p_grup text) RETURNS text
  LANGUAGE plpgsql AS $f$
DECLARE
  g kullanici_gruplari;
  yeni text;
BEGIN
  IF NOT tabvela_personel_yoneticisi(p_business) THEN
    PERFORM tabvela_yetkisiz('Kullanıcı ekleme yetkiniz yok.');
  END IF;
  g := tabvela_atanacak_grup(p_business, p_grup);
  IF EXISTS (SELECT 1 FROM business_members WHERE business_id = p_business AND user_id = p_user) THEN
    RAISE EXCEPTION 'Bu e-posta bu işletmede zaten kayıtlı.' USING ERRCODE = 'P0001';
  END IF;
  INSERT INTO business_members (business_id, user_id, rol, grup_id, ad, aktif)
    VALUES (p_business, p_user,
            CASE g.tip WHEN 'panel' THEN 'panel' WHEN 'yonetici' THEN 'yonetici' ELSE coalesce(g.pos_rol, 'garson') END,
            g.id, p_ad, 1)
    RETURNING id INTO yeni;
  RETURN yeni;
END $f$;

-- Whose login details the caller may change: a member the staff rules let it
-- change, whose account belongs to no other business (a manager here must
-- not take over an account that other businesses trust).
CREATE FUNCTION tabvela_kimlik_degisecek(p_business text, p_user text) RETURNS void
  LANGUAGE plpgsql AS $f$
BEGIN
  PERFORM tabvela_degisecek_uye(p_business, p_user);
  IF EXISTS (SELECT 1 FROM business_members WHERE user_id = p_user AND business_id <> p_business) THEN
    PERFORM tabvela_yetkisiz('Bu kişinin başka bir işletmede de hesabı var; giriş bilgisini yalnız kendisi değiştirebilir.');
  END IF;
END $f$;
REVOKE ALL ON FUNCTION tabvela_uye_ekle(text, text, text, text), tabvela_kimlik_degisecek(text, text),
  tabvela_degisecek_uye(text, text), tabvela_denetim_yaz(text, text, text, text, text, text) FROM PUBLIC;
