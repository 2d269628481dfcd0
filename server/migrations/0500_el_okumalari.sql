-- The floor's and the bills' reads with sums or joins, for a page without a
-- local database: each gives, in one request, the rows its local statement
-- gives on a till (same columns, filters and sums), so the device no longer
-- fetches several tables and adds them up. They run as the caller, under
-- row-level security.

-- The number of open bills of every channel; no row when there is none.
CREATE FUNCTION rpc.web_acik_tab_sayisi(p_business_id text)
  RETURNS TABLE (n bigint)
  LANGUAGE sql STABLE AS $f$
  SELECT count(*)::bigint FROM tabs
   WHERE business_id = p_business_id AND durum = 'acik' AND deleted_at IS NULL
  HAVING count(*) > 0
$f$;

-- A bill's free customer texts, whether its order profile is the guests' own
-- ordering, and the customer record bound to it.
CREATE FUNCTION rpc.web_tab_musteri(p_business_id text, p_tab_id text)
  RETURNS TABLE (musteri_id text, serbest_ad text, serbest_tel text, serbest_adres text, cevrimici int,
                 m_ad text, m_soyad text, m_tel text, m_eposta text, m_adres text, m_not text)
  LANGUAGE sql STABLE AS $f$
  SELECT tb.musteri_id, tb.musteri_ad, tb.musteri_tel, tb.adres, (op.tip IS NOT DISTINCT FROM 'self')::int,
         m.ad, m.soyad, m.tel, m.eposta, m.adres, m.not_
    FROM tabs tb
    LEFT JOIN order_profilleri op ON op.id = tb.order_profili_id AND op.business_id = tb.business_id
    LEFT JOIN musteriler m ON m.id = tb.musteri_id AND m.business_id = tb.business_id
   WHERE tb.business_id = p_business_id AND tb.id = p_tab_id AND tb.deleted_at IS NULL
   LIMIT 1
$f$;

-- The refund bills of a bill with the amount each gave back, by close time.
CREATE FUNCTION rpc.web_iadeler(p_business_id text, p_tab_id text)
  RETURNS TABLE (id text, iade_sebep_id text, kapandi_at timestamptz, geri_verilen bigint)
  LANGUAGE sql STABLE AS $f$
  SELECT r.id, r.iade_sebep_id, r.kapandi_at,
         (-(SELECT coalesce(sum(p.tutar), 0) FROM payments p
             WHERE p.tab_id = r.id AND p.business_id = r.business_id))::bigint
    FROM tabs r
   WHERE r.business_id = p_business_id AND r.iade_of = p_tab_id AND r.deleted_at IS NULL
   ORDER BY r.kapandi_at NULLS FIRST, r.id
$f$;

-- Per refunded line of a bill the quantity refunded so far.
CREATE FUNCTION rpc.web_iade_edilen_adetler(p_business_id text, p_tab_id text)
  RETURNS TABLE (iade_of text, adet double precision)
  LANGUAGE sql STABLE AS $f$
  SELECT k.iade_of, -sum(k.miktar)
    FROM order_items k
    JOIN tabs r ON r.id = k.tab_id AND r.business_id = k.business_id
   WHERE r.business_id = p_business_id AND r.iade_of = p_tab_id AND r.deleted_at IS NULL
     AND k.deleted_at IS NULL AND k.iade_of IS NOT NULL
   GROUP BY k.iade_of
$f$;

-- Active members who can take a bill over: not the kitchen or the panel (one
-- without a role can).
CREATE FUNCTION rpc.web_devir_personeli(p_business_id text)
  RETURNS TABLE (user_id text, ad text)
  LANGUAGE sql STABLE AS $f$
  SELECT user_id, ad FROM business_members
   WHERE business_id = p_business_id AND aktif = 1 AND coalesce(rol, '') NOT IN ('mutfak', 'panel')
   ORDER BY ad
$f$;

REVOKE ALL ON FUNCTION rpc.web_acik_tab_sayisi(text), rpc.web_tab_musteri(text, text), rpc.web_iadeler(text, text),
  rpc.web_iade_edilen_adetler(text, text), rpc.web_devir_personeli(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION rpc.web_acik_tab_sayisi(text), rpc.web_tab_musteri(text, text), rpc.web_iadeler(text, text),
  rpc.web_iade_edilen_adetler(text, text), rpc.web_devir_personeli(text) TO tabvela_uye;

-- The cash drawers, the default first then by name, each with the number of
-- POS devices bound to it; and the drawer bound to one device.
CREATE FUNCTION rpc.web_kasa_cekmeceleri(p_business_id text)
  RETURNS TABLE (id text, ad text, varsayilan bigint, sayim text, acilis_tutari bigint, nakit_disi_dahil bigint,
                 yazici_id text, yazici_portu text, nakitte_ac bigint, nakit_disinda_ac bigint,
                 acmak_yetki_gerekir bigint, cihaz_sayisi bigint)
  LANGUAGE sql STABLE AS $f$
  SELECT k.id, k.ad, k.varsayilan, k.sayim, k.acilis_tutari, k.nakit_disi_dahil, k.yazici_id, k.yazici_portu,
         k.nakitte_ac, k.nakit_disinda_ac, k.acmak_yetki_gerekir,
         (SELECT count(*) FROM cihazlar c WHERE c.kasa_cekmecesi_id = k.id AND c.business_id = k.business_id
             AND c.deleted_at IS NULL AND c.tip = 'pos')::bigint
    FROM kasa_cekmeceleri k
   WHERE k.business_id = p_business_id AND k.deleted_at IS NULL
   ORDER BY coalesce(k.varsayilan, 0) DESC, k.ad NULLS FIRST
$f$;

CREATE FUNCTION rpc.web_cihaz_kasa_cekmecesi(p_business_id text, p_cihaz_id text)
  RETURNS TABLE (id text, ad text, varsayilan bigint, sayim text, acilis_tutari bigint, nakit_disi_dahil bigint,
                 yazici_id text, yazici_portu text, nakitte_ac bigint, nakit_disinda_ac bigint,
                 acmak_yetki_gerekir bigint)
  LANGUAGE sql STABLE AS $f$
  SELECT k.id, k.ad, k.varsayilan, k.sayim, k.acilis_tutari, k.nakit_disi_dahil, k.yazici_id, k.yazici_portu,
         k.nakitte_ac, k.nakit_disinda_ac, k.acmak_yetki_gerekir
    FROM cihazlar c
    JOIN kasa_cekmeceleri k ON k.id = c.kasa_cekmecesi_id AND k.business_id = c.business_id AND k.deleted_at IS NULL
   WHERE c.business_id = p_business_id AND c.id = p_cihaz_id AND c.deleted_at IS NULL
   LIMIT 1
$f$;

REVOKE ALL ON FUNCTION rpc.web_kasa_cekmeceleri(text), rpc.web_cihaz_kasa_cekmecesi(text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION rpc.web_kasa_cekmeceleri(text), rpc.web_cihaz_kasa_cekmecesi(text, text) TO tabvela_uye;
