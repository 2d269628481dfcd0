-- Delivery-platform orders and commands as the backend holds them for every
-- client. An order row is the backend's record of what the platform sent:
-- no member writes it. A command is queued by a member and moved on only by
-- the backend's executor: a member's insert starts it waiting with no
-- attempt, for an order of the business and that order's connection; an
-- upload that sends the same command again is taken and changes nothing.

CREATE FUNCTION tabvela_platform_siparisi_koru() RETURNS trigger LANGUAGE plpgsql AS $f$
BEGIN
  IF current_user = 'tabvela_uye' THEN
    PERFORM tabvela_yetkisiz('Platform siparişleri yalnız platformdan gelir.');
  END IF;
  IF TG_OP = 'DELETE' THEN RETURN OLD; END IF;
  RETURN NEW;
END $f$;
CREATE TRIGGER platform_siparisleri_koru BEFORE INSERT OR UPDATE OR DELETE ON platform_siparisleri
  FOR EACH ROW EXECUTE FUNCTION tabvela_platform_siparisi_koru();

CREATE FUNCTION tabvela_platform_komutu_denetle() RETURNS trigger LANGUAGE plpgsql AS $f$
DECLARE
  v_baglanti text;
BEGIN
  IF current_user <> 'tabvela_uye' THEN
    IF TG_OP = 'DELETE' THEN RETURN OLD; END IF;
    RETURN NEW;
  END IF;
  IF TG_OP = 'DELETE' THEN
    PERFORM tabvela_yetkisiz('Platform komutları silinmez.');
  END IF;
  IF TG_OP = 'UPDATE' THEN
    RETURN OLD;  -- a command never changes once queued; the repeat of an upload is harmless
  END IF;
  IF NEW.tur IS NULL OR NEW.tur NOT IN ('kabul', 'hazir', 'yolda', 'teslim', 'reddet', 'magaza_ac', 'magaza_kapat',
                                        'calisma_saatleri') THEN
    RAISE EXCEPTION 'Bilinmeyen platform komutu.' USING ERRCODE = '22023';
  END IF;
  IF NEW.parametre IS NULL THEN
    NEW.parametre := '{}'::jsonb;
  ELSIF jsonb_typeof(NEW.parametre) <> 'object' OR length(NEW.parametre::text) > 20000 THEN
    RAISE EXCEPTION 'Platform komutunun parametresi geçersiz.' USING ERRCODE = '22023';
  END IF;
  IF NEW.tur IN ('kabul', 'hazir', 'yolda', 'teslim', 'reddet') THEN
    SELECT ps.baglanti_id INTO v_baglanti FROM platform_siparisleri ps
     WHERE ps.id = NEW.platform_siparis_id AND ps.business_id = NEW.business_id;
    IF NOT FOUND THEN
      RAISE EXCEPTION 'Platform siparişi bulunamadı.' USING ERRCODE = '22023';
    END IF;
    NEW.baglanti_id := v_baglanti;
  ELSE
    NEW.platform_siparis_id := NULL;
    IF NOT EXISTS (SELECT 1 FROM platform_baglantilari pb
                    WHERE pb.id = NEW.baglanti_id AND pb.business_id = NEW.business_id AND pb.deleted_at IS NULL) THEN
      RAISE EXCEPTION 'Platform bağlantısı bulunamadı.' USING ERRCODE = '22023';
    END IF;
  END IF;
  NEW.durum := 'bekliyor';
  NEW.deneme := 0;
  NEW.son_hata := NULL;
  NEW.sonuc_at := NULL;
  NEW.isteyen_user := tabvela_uid();
  NEW.created_at := coalesce(NEW.created_at, now());
  NEW.updated_at := now();
  RETURN NEW;
END $f$;
CREATE TRIGGER platform_komutlari_denetle BEFORE INSERT OR UPDATE OR DELETE ON platform_komutlari
  FOR EACH ROW EXECUTE FUNCTION tabvela_platform_komutu_denetle();
-- The executor's queue: the waiting and failed commands in order.
CREATE INDEX platform_komutlari_kuyruk ON platform_komutlari (created_at)
  WHERE durum IN ('bekliyor', 'gonderiliyor', 'hata');
CREATE INDEX platform_komutlari_siparis ON platform_komutlari (platform_siparis_id, tur);

-- The open take-away, delivery, held direct-sale and bar bills of the
-- business for the orders board, one summary row each.
CREATE FUNCTION rpc.web_paket_orders(p_business_id text, p_tipler jsonb)
  RETURNS TABLE (id text, tip text, acan_ad text, kurye_ad text, acildi_at timestamptz, son_hareket_at timestamptz,
                 brut bigint, odenen bigint, kalem_adet bigint, musteri_ad text, musteri_tel text, paket_durum text,
                 siparis_no text, kanal_ad text, hazirlik_suresi_dk bigint, istenen_at timestamptz)
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
#variable_conflict use_column
BEGIN
  PERFORM tabvela_liste_isletmesi(p_business_id);
  RETURN QUERY
  SELECT tb.id, tb.tip,
         (SELECT u.ad FROM business_members u WHERE u.business_id = tb.business_id AND u.user_id = tb.acan_user
           ORDER BY u.id LIMIT 1),
         tb.kurye_ad, tb.acildi_at,
         coalesce((SELECT max(k.created_at) FROM order_items k
                    WHERE k.tab_id = tb.id AND k.business_id = tb.business_id AND k.deleted_at IS NULL
                      AND k.durum IS DISTINCT FROM 'iptal'), tb.acildi_at),
         tabvela_tab_brut(tb.id)::bigint,
         (SELECT coalesce(sum(p.tutar), 0) FROM payments p WHERE p.tab_id = tb.id AND p.business_id = tb.business_id)::bigint,
         (SELECT count(*) FROM order_items k
           WHERE k.tab_id = tb.id AND k.business_id = tb.business_id AND k.deleted_at IS NULL
             AND k.durum IS DISTINCT FROM 'iptal' AND k.modifier_parent_id IS NULL)::bigint,
         coalesce(mu.ad, tb.musteri_ad), coalesce(tb.musteri_tel, mu.tel), tb.paket_durum, tb.siparis_no,
         coalesce(ps.kaynak_adi, op.ad), pb.hazirlik_suresi_dk, tb.istenen_at
    FROM tabs tb
    LEFT JOIN musteriler mu ON mu.id = tb.musteri_id AND mu.business_id = tb.business_id
    LEFT JOIN order_profilleri op ON op.id = tb.order_profili_id AND op.business_id = tb.business_id
    LEFT JOIN platform_siparisleri ps ON ps.tab_id = tb.id AND ps.business_id = tb.business_id
    LEFT JOIN platform_baglantilari pb ON pb.id = ps.baglanti_id AND pb.business_id = tb.business_id
   WHERE tb.business_id = p_business_id AND tb.durum = 'acik' AND tb.deleted_at IS NULL
     AND tb.tip IN (SELECT jsonb_array_elements_text(CASE WHEN jsonb_typeof(p_tipler) = 'array' THEN p_tipler END))
   ORDER BY tb.acildi_at, tb.id;
END $f$;
REVOKE ALL ON FUNCTION rpc.web_paket_orders(text, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION rpc.web_paket_orders(text, jsonb) TO tabvela_uye;
