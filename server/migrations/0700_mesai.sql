-- Staff time: the rules of clock events, the manager's corrections and the
-- read of a window.
--
-- A clock-in or clock-out written over REST ('kendi' by the person, 'yonetici'
-- by a manager for someone else) takes the server's time and the caller as
-- its recorder, whatever the device sent: a till whose clock is wrong cannot
-- move anyone's hours. Every other change goes through the procedures below,
-- which keep the old row (soft-deleted) and write an audit entry; members
-- never update or delete event rows directly.

-- A repeat of an event the business already holds (a retry after a lost
-- answer) is skipped before the rules below, which a repeat would fail.
CREATE TRIGGER personel_mesai_a_tekrar BEFORE INSERT ON personel_mesai
  FOR EACH ROW EXECUTE FUNCTION tabvela_tekrar_atla();

-- One person's events are written one at a time.
CREATE FUNCTION tabvela_mesai_kilitle(p_business text, p_user text) RETURNS void LANGUAGE sql AS $f$
  SELECT pg_advisory_xact_lock(hashtext('tabvela.mesai'), hashtext(p_business || '/' || coalesce(p_user, ''))) $f$;

CREATE FUNCTION tabvela_mesai_uyesi_mi(p_business text, p_user text) RETURNS boolean
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
  SELECT EXISTS (SELECT 1 FROM business_members m WHERE m.business_id = p_business AND m.user_id = p_user) $f$;
REVOKE ALL ON FUNCTION tabvela_mesai_uyesi_mi(text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION tabvela_mesai_uyesi_mi(text, text) TO tabvela_uye;

-- Runs as the caller: only a member's own REST writes meet these rules.
CREATE FUNCTION tabvela_mesai_kurali() RETURNS trigger LANGUAGE plpgsql
  SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  v_son personel_mesai;
BEGIN
  IF current_user <> 'tabvela_uye' THEN
    IF TG_OP = 'DELETE' THEN RETURN OLD; END IF;
    RETURN NEW;
  END IF;
  IF TG_OP <> 'INSERT' THEN
    RAISE EXCEPTION 'Mesai kaydı yalnız mesai düzeltmesiyle değişir.' USING ERRCODE = '42501';
  END IF;
  IF NEW.tip IS NULL OR NEW.tip NOT IN ('giris', 'cikis') THEN
    RAISE EXCEPTION 'Mesai kaydı giriş ya da çıkış olmalı.' USING ERRCODE = '22023';
  END IF;
  IF NEW.user_id IS NULL OR NOT tabvela_mesai_uyesi_mi(NEW.business_id, NEW.user_id) THEN
    RAISE EXCEPTION 'Bu personel bu işletmede yok.' USING ERRCODE = '22023';
  END IF;
  NEW.kaynak := coalesce(NEW.kaynak, CASE WHEN NEW.user_id = tabvela_uid() THEN 'kendi' ELSE 'yonetici' END);
  IF NEW.kaynak NOT IN ('kendi', 'yonetici') OR (NEW.kaynak = 'kendi') <> (NEW.user_id = tabvela_uid()) THEN
    RAISE EXCEPTION 'Mesai kaydının kaynağı geçersiz.' USING ERRCODE = '22023';
  END IF;
  NEW.at := clock_timestamp();
  NEW.by_user := tabvela_uid();
  NEW.created_at := NEW.at;
  NEW.updated_at := NEW.at;
  NEW.deleted_at := NULL;
  PERFORM tabvela_mesai_kilitle(NEW.business_id, NEW.user_id);
  SELECT * INTO v_son FROM personel_mesai m
   WHERE m.business_id = NEW.business_id AND m.user_id = NEW.user_id AND m.deleted_at IS NULL
   ORDER BY m.at DESC, m.id DESC LIMIT 1;
  IF NEW.tip = 'giris' THEN
    NEW.eslesen_id := NULL;
    NEW.beyan_bahsis := NULL;
    -- An open clock-in older than the forgotten-clock-out limit may be left behind.
    IF v_son.tip = 'giris' AND v_son.at > NEW.at - interval '960 minutes' THEN
      RAISE EXCEPTION 'Zaten mesaidesin; önce mesaiden çık.' USING ERRCODE = 'P0001';
    END IF;
  ELSE
    IF v_son.id IS NULL OR v_son.tip <> 'giris' OR v_son.id IS DISTINCT FROM NEW.eslesen_id THEN
      RAISE EXCEPTION 'Açık bir mesai girişi yok; çıkış yazılamaz.' USING ERRCODE = 'P0001';
    END IF;
    IF NEW.beyan_bahsis IS NOT NULL AND NEW.beyan_bahsis < 0 THEN
      RAISE EXCEPTION 'Beyan edilen bahşiş eksi olamaz.' USING ERRCODE = '22023';
    END IF;
  END IF;
  RETURN NEW;
END $f$;
REVOKE ALL ON FUNCTION tabvela_mesai_kurali() FROM PUBLIC;
CREATE TRIGGER personel_mesai_kural BEFORE INSERT OR UPDATE OR DELETE ON personel_mesai
  FOR EACH ROW EXECUTE FUNCTION tabvela_mesai_kurali();

-- The manager's check of the correction procedures; their callers turn the
-- message into the screen's wording by its fragments.
CREATE FUNCTION tabvela_mesai_yoneticisi(p_business text) RETURNS void LANGUAGE plpgsql STABLE AS $f$
BEGIN
  IF p_business IS NULL OR NOT yetkili(p_business, 'mesai_yonet') THEN
    RAISE EXCEPTION 'Bu işlem için mesai yönetme yetkisi gerekir.' USING ERRCODE = '42501';
  END IF;
END $f$;

CREATE FUNCTION tabvela_mesai_gelecek_denetle(p_at timestamptz) RETURNS void LANGUAGE plpgsql STABLE AS $f$
BEGIN
  IF p_at > clock_timestamp() + interval '5 minutes' THEN
    RAISE EXCEPTION 'Gelecek bir saate mesai kaydı yazılamaz.' USING ERRCODE = '22023';
  END IF;
END $f$;

CREATE FUNCTION tabvela_mesai_log(p_business text, p_islem text, p_hedef text, p_eski text, p_yeni text, p_sebep text)
  RETURNS void LANGUAGE sql AS $f$
  INSERT INTO islem_log (business_id, actor_user, islem_tipi, hedef_tip, hedef_id, eski_deger, yeni_deger, sebep, created_at)
  VALUES (p_business, tabvela_uid(), p_islem, 'mesai', p_hedef, p_eski, p_yeni, nullif(btrim(p_sebep), ''),
          clock_timestamp()) $f$;

-- A shift [p_basla, p_bitir) (p_bitir null: open) as a new clock-in and
-- clock-out: refused when it is not in order, longer than a day, in the
-- future, or meets another shift of the person (p_haric: the events being
-- replaced).
CREATE FUNCTION tabvela_mesai_oturum_denetle(p_business text, p_user text, p_basla timestamptz, p_bitir timestamptz,
                                             p_haric text[]) RETURNS void
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  v_once personel_mesai;
BEGIN
  IF p_user IS NULL OR NOT tabvela_mesai_uyesi_mi(p_business, p_user) THEN
    RAISE EXCEPTION 'Bu personel bu işletmede yok.' USING ERRCODE = '22023';
  END IF;
  IF p_basla IS NULL THEN
    RAISE EXCEPTION 'Mesai başlangıcı gerekli.' USING ERRCODE = '22023';
  END IF;
  IF p_bitir IS NOT NULL AND p_bitir <= p_basla THEN
    RAISE EXCEPTION 'Bitiş saati başlangıçtan sonra olmalı.' USING ERRCODE = '22023';
  END IF;
  IF p_bitir IS NOT NULL AND p_bitir - p_basla > interval '24 hours' THEN
    RAISE EXCEPTION 'Mesai 24 saatten uzun olamaz.' USING ERRCODE = '22023';
  END IF;
  PERFORM tabvela_mesai_gelecek_denetle(coalesce(p_bitir, p_basla));
  IF EXISTS (SELECT 1 FROM personel_mesai m
              WHERE m.business_id = p_business AND m.user_id = p_user AND m.deleted_at IS NULL
                AND m.id <> ALL (p_haric) AND m.at >= p_basla
                AND (p_bitir IS NULL OR m.at <= p_bitir)) THEN
    RAISE EXCEPTION 'Bu personelin bu saatlerde zaten mesai kaydı var.' USING ERRCODE = 'P0001';
  END IF;
  -- A clock-in before the start still open at it (not older than a day).
  SELECT * INTO v_once FROM personel_mesai m
   WHERE m.business_id = p_business AND m.user_id = p_user AND m.deleted_at IS NULL
     AND m.id <> ALL (p_haric) AND m.at < p_basla
   ORDER BY m.at DESC, m.id DESC LIMIT 1;
  IF v_once.tip = 'giris' AND v_once.at > p_basla - interval '24 hours' THEN
    RAISE EXCEPTION 'Bu personelin bu saatlerde zaten mesai kaydı var.' USING ERRCODE = 'P0001';
  END IF;
END $f$;
REVOKE ALL ON FUNCTION tabvela_mesai_oturum_denetle(text, text, timestamptz, timestamptz, text[]) FROM PUBLIC;

-- Inserts as the owner of these functions: the REST rules above do not apply.
CREATE FUNCTION tabvela_mesai_yaz(p_id text, p_business text, p_user text, p_tip text, p_at timestamptz,
                                  p_eslesen text) RETURNS void
  LANGUAGE sql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
  INSERT INTO personel_mesai (id, business_id, user_id, tip, eslesen_id, kaynak, by_user, at, created_at, updated_at)
  VALUES (p_id, p_business, p_user, p_tip, p_eslesen, 'duzeltme', tabvela_uid(), p_at, clock_timestamp(),
          clock_timestamp()) $f$;
REVOKE ALL ON FUNCTION tabvela_mesai_yaz(text, text, text, text, timestamptz, text) FROM PUBLIC;

CREATE FUNCTION tabvela_mesai_sil(p_id text) RETURNS void
  LANGUAGE sql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
  UPDATE personel_mesai SET deleted_at = clock_timestamp(), updated_at = clock_timestamp()
   WHERE id = p_id AND deleted_at IS NULL $f$;
REVOKE ALL ON FUNCTION tabvela_mesai_sil(text) FROM PUBLIC;

-- A live event of the caller's businesses, or an error.
CREATE FUNCTION tabvela_mesai_olayi(p_id text) RETURNS personel_mesai
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  r personel_mesai;
BEGIN
  SELECT * INTO r FROM personel_mesai
   WHERE id = p_id AND deleted_at IS NULL AND business_id = ANY (tabvela_isletmelerim());
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Mesai kaydı bulunamadı.' USING ERRCODE = 'P0002';
  END IF;
  RETURN r;
END $f$;
REVOKE ALL ON FUNCTION tabvela_mesai_olayi(text) FROM PUBLIC;

CREATE FUNCTION rpc.mesai_olay_sil(p_id text, p_sebep text DEFAULT NULL) RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  r personel_mesai;
BEGIN
  SELECT * INTO r FROM personel_mesai WHERE id = p_id AND business_id = ANY (tabvela_isletmelerim());
  IF FOUND AND r.deleted_at IS NOT NULL THEN
    RETURN;  -- a repeat
  END IF;
  r := tabvela_mesai_olayi(p_id);
  PERFORM tabvela_mesai_yoneticisi(r.business_id);
  PERFORM tabvela_mesai_kilitle(r.business_id, r.user_id);
  PERFORM tabvela_mesai_sil(r.id);
  PERFORM tabvela_mesai_log(r.business_id, 'mesai_olay_sil', r.id, r.tip || ' ' || r.at::text, NULL, p_sebep);
END $f$;

-- Replaces event p_id (null: adds a missing one) with one of kind p_tip at
-- p_at under the id p_yeni_id; a repeat of p_yeni_id returns it unchanged.
CREATE FUNCTION rpc.mesai_olay_duzelt(p_id text, p_business text, p_user text, p_tip text, p_at timestamptz,
                                      p_yeni_id text, p_eslesen_id text DEFAULT NULL, p_sebep text DEFAULT NULL)
  RETURNS text LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  r personel_mesai;
  v_eslesen text := p_eslesen_id;
BEGIN
  PERFORM tabvela_mesai_yoneticisi(p_business);
  IF nullif(btrim(p_yeni_id), '') IS NULL OR length(p_yeni_id) > 64 THEN
    RAISE EXCEPTION 'Yeni kaydın kimliği gerekli.' USING ERRCODE = '22023';
  END IF;
  PERFORM tabvela_mesai_kilitle(p_business, p_user);
  IF EXISTS (SELECT 1 FROM personel_mesai WHERE id = p_yeni_id AND business_id = p_business AND user_id = p_user) THEN
    RETURN p_yeni_id;
  END IF;
  IF p_tip IS NULL OR p_tip NOT IN ('giris', 'cikis') THEN
    RAISE EXCEPTION 'Mesai kaydı giriş ya da çıkış olmalı.' USING ERRCODE = '22023';
  END IF;
  IF p_at IS NULL THEN
    RAISE EXCEPTION 'Saat gerekli.' USING ERRCODE = '22023';
  END IF;
  IF NOT tabvela_mesai_uyesi_mi(p_business, p_user) THEN
    RAISE EXCEPTION 'Bu personel bu işletmede yok.' USING ERRCODE = '22023';
  END IF;
  PERFORM tabvela_mesai_gelecek_denetle(p_at);
  IF p_id IS NOT NULL THEN
    r := tabvela_mesai_olayi(p_id);
    IF r.business_id <> p_business OR r.user_id IS DISTINCT FROM p_user OR r.tip <> p_tip THEN
      RAISE EXCEPTION 'Mesai kaydı bulunamadı.' USING ERRCODE = 'P0002';
    END IF;
    v_eslesen := coalesce(v_eslesen, r.eslesen_id);
    PERFORM tabvela_mesai_sil(r.id);
  END IF;
  PERFORM tabvela_mesai_yaz(p_yeni_id, p_business, p_user, p_tip,
                            p_at, CASE WHEN p_tip = 'cikis' THEN v_eslesen END);
  IF r.id IS NOT NULL AND r.tip = 'giris' THEN
    UPDATE personel_mesai SET eslesen_id = p_yeni_id, updated_at = clock_timestamp()
     WHERE business_id = p_business AND eslesen_id = r.id AND deleted_at IS NULL;
  END IF;
  PERFORM tabvela_mesai_log(p_business, CASE WHEN r.id IS NULL THEN 'mesai_olay_ekle' ELSE 'mesai_olay_duzelt' END,
                            p_yeni_id, CASE WHEN r.id IS NOT NULL THEN r.at::text END, p_tip || ' ' || p_at::text,
                            p_sebep);
  RETURN p_yeni_id;
END $f$;

CREATE FUNCTION rpc.mesai_oturum_ekle(p_business text, p_user text, p_basla timestamptz, p_bitir timestamptz,
                                      p_giris_id text, p_cikis_id text) RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
BEGIN
  PERFORM tabvela_mesai_yoneticisi(p_business);
  IF nullif(btrim(p_giris_id), '') IS NULL OR nullif(btrim(p_cikis_id), '') IS NULL OR p_giris_id = p_cikis_id
     OR length(p_giris_id) > 64 OR length(p_cikis_id) > 64 THEN
    RAISE EXCEPTION 'Mesai kayıtlarının kimlikleri gerekli.' USING ERRCODE = '22023';
  END IF;
  PERFORM tabvela_mesai_kilitle(p_business, p_user);
  IF EXISTS (SELECT 1 FROM personel_mesai WHERE id = p_giris_id AND business_id = p_business) THEN
    RETURN;  -- a repeat
  END IF;
  IF p_bitir IS NULL THEN
    RAISE EXCEPTION 'Bitiş saati gerekli.' USING ERRCODE = '22023';
  END IF;
  PERFORM tabvela_mesai_oturum_denetle(p_business, p_user, p_basla, p_bitir, '{}');
  PERFORM tabvela_mesai_yaz(p_giris_id, p_business, p_user, 'giris', p_basla, NULL);
  PERFORM tabvela_mesai_yaz(p_cikis_id, p_business, p_user, 'cikis', p_bitir, p_giris_id);
  PERFORM tabvela_mesai_log(p_business, 'mesai_oturum_ekle', p_giris_id, NULL, p_basla::text || ' – ' || p_bitir::text,
                            NULL);
END $f$;

CREATE FUNCTION rpc.mesai_oturum_duzelt(p_business text, p_user text, p_giris_id text, p_cikis_id text,
                                        p_basla timestamptz, p_bitir timestamptz, p_yeni_giris_id text,
                                        p_yeni_cikis_id text) RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  g personel_mesai;
  c personel_mesai;
BEGIN
  PERFORM tabvela_mesai_yoneticisi(p_business);
  IF nullif(btrim(p_yeni_giris_id), '') IS NULL OR length(p_yeni_giris_id) > 64
     OR (p_bitir IS NOT NULL AND (nullif(btrim(p_yeni_cikis_id), '') IS NULL OR length(p_yeni_cikis_id) > 64
                                  OR p_yeni_cikis_id = p_yeni_giris_id)) THEN
    RAISE EXCEPTION 'Mesai kayıtlarının kimlikleri gerekli.' USING ERRCODE = '22023';
  END IF;
  PERFORM tabvela_mesai_kilitle(p_business, p_user);
  IF EXISTS (SELECT 1 FROM personel_mesai WHERE id = p_yeni_giris_id AND business_id = p_business) THEN
    RETURN;  -- a repeat
  END IF;
  SELECT * INTO g FROM personel_mesai
   WHERE id = p_giris_id AND business_id = p_business AND user_id = p_user AND tip = 'giris' AND deleted_at IS NULL;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Mesai kaydı bulunamadı.' USING ERRCODE = 'P0002';
  END IF;
  IF p_cikis_id IS NOT NULL THEN
    SELECT * INTO c FROM personel_mesai
     WHERE id = p_cikis_id AND business_id = p_business AND user_id = p_user AND tip = 'cikis' AND deleted_at IS NULL;
    IF NOT FOUND THEN
      RAISE EXCEPTION 'Mesai kaydı bulunamadı.' USING ERRCODE = 'P0002';
    END IF;
    IF p_bitir IS NULL THEN
      RAISE EXCEPTION 'Bitiş saati gerekli.' USING ERRCODE = '22023';
    END IF;
  END IF;
  PERFORM tabvela_mesai_oturum_denetle(p_business, p_user, p_basla, p_bitir,
                                       ARRAY[g.id, coalesce(c.id, g.id)]);
  PERFORM tabvela_mesai_sil(g.id);
  IF c.id IS NOT NULL THEN
    PERFORM tabvela_mesai_sil(c.id);
  END IF;
  PERFORM tabvela_mesai_yaz(p_yeni_giris_id, p_business, p_user, 'giris', p_basla, NULL);
  IF p_bitir IS NOT NULL THEN
    PERFORM tabvela_mesai_yaz(p_yeni_cikis_id, p_business, p_user, 'cikis', p_bitir, p_yeni_giris_id);
  END IF;
  PERFORM tabvela_mesai_log(p_business, 'mesai_oturum_duzelt', p_yeni_giris_id,
                            g.at::text || ' – ' || coalesce(c.at::text, ''),
                            p_basla::text || ' – ' || coalesce(p_bitir::text, ''), NULL);
END $f$;

CREATE FUNCTION rpc.mesai_oturum_sil(p_giris_id text, p_cikis_id text DEFAULT NULL) RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  g personel_mesai;
BEGIN
  SELECT * INTO g FROM personel_mesai
   WHERE id = p_giris_id AND tip = 'giris' AND business_id = ANY (tabvela_isletmelerim());
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Mesai kaydı bulunamadı.' USING ERRCODE = 'P0002';
  END IF;
  PERFORM tabvela_mesai_yoneticisi(g.business_id);
  IF g.deleted_at IS NOT NULL THEN
    RETURN;  -- a repeat
  END IF;
  PERFORM tabvela_mesai_kilitle(g.business_id, g.user_id);
  IF p_cikis_id IS NOT NULL AND NOT EXISTS (SELECT 1 FROM personel_mesai
                                             WHERE id = p_cikis_id AND business_id = g.business_id
                                               AND user_id = g.user_id AND tip = 'cikis' AND deleted_at IS NULL) THEN
    RAISE EXCEPTION 'Mesai kaydı bulunamadı.' USING ERRCODE = 'P0002';
  END IF;
  PERFORM tabvela_mesai_sil(g.id);
  IF p_cikis_id IS NOT NULL THEN
    PERFORM tabvela_mesai_sil(p_cikis_id);
  END IF;
  PERFORM tabvela_mesai_log(g.business_id, 'mesai_oturum_sil', g.id, g.at::text, NULL, NULL);
END $f$;

-- Clock events of a window, oldest first: everyone's for those who see
-- turnover or manage staff time, else the caller's own.
CREATE OR REPLACE FUNCTION rpc.web_mesai_olaylar(p_business_id text, p_start timestamptz, p_end timestamptz)
  RETURNS TABLE (id text, user_id text, tip text, at timestamptz, eslesen_id text, beyan_bahsis bigint)
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
DECLARE
  v_hepsi boolean;
BEGIN
  IF NOT (p_business_id = ANY (tabvela_isletmelerim())) THEN
    PERFORM tabvela_yetkisiz('Bu işlem için yetkin yok.');
  END IF;
  v_hepsi := yetkili(p_business_id, 'ciro_gor') OR yetkili(p_business_id, 'mesai_yonet');
  IF p_start IS NULL OR p_end IS NULL OR p_end - p_start > interval '400 days' THEN
    RAISE EXCEPTION 'Mesai penceresi geçersiz.' USING ERRCODE = '22023';
  END IF;
  RETURN QUERY
  SELECT m.id, m.user_id, m.tip, m.at, m.eslesen_id, m.beyan_bahsis
    FROM personel_mesai m
   WHERE m.business_id = p_business_id AND m.deleted_at IS NULL AND m.at >= p_start AND m.at < p_end
     AND (v_hepsi OR m.user_id = tabvela_uid())
   ORDER BY m.at, m.id;
END $f$;

REVOKE ALL ON FUNCTION rpc.mesai_olay_sil(text, text), rpc.mesai_olay_duzelt(text, text, text, text, timestamptz, text, text, text),
  rpc.mesai_oturum_ekle(text, text, timestamptz, timestamptz, text, text),
  rpc.mesai_oturum_duzelt(text, text, text, text, timestamptz, timestamptz, text, text),
  rpc.mesai_oturum_sil(text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION rpc.mesai_olay_sil(text, text), rpc.mesai_olay_duzelt(text, text, text, text, timestamptz, text, text, text),
  rpc.mesai_oturum_ekle(text, text, timestamptz, timestamptz, text, text),
  rpc.mesai_oturum_duzelt(text, text, text, text, timestamptz, timestamptz, text, text),
  rpc.mesai_oturum_sil(text, text) TO tabvela_uye;
