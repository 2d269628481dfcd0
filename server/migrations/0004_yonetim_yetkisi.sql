-- Who may change the business, its memberships and its permission groups:
-- the owner and managers (the 'sahip' or 'yonetici' role, or a member of a
-- manager-strength group), never any active member. Every member still reads
-- them, because every screen needs names and roles.
CREATE FUNCTION tabvela_yonettiklerim() RETURNS text[] LANGUAGE sql STABLE SECURITY DEFINER
  AS $f$ SELECT coalesce(array_agg(DISTINCT x.business_id), '{}') FROM (
           SELECT m.business_id FROM public.business_members m
             LEFT JOIN public.kullanici_gruplari g ON g.id = m.grup_id AND g.deleted_at IS NULL
            WHERE m.user_id = public.tabvela_uid() AND m.aktif IS DISTINCT FROM 0
              AND (m.rol IN ('sahip', 'yonetici') OR g.tip = 'yonetici' OR g.bo_yetkiler ->> 'kullanici' = 'true')
           UNION
           SELECT b.id FROM public.businesses b WHERE b.owner_id::text = public.tabvela_uid()) x $f$;
REVOKE ALL ON FUNCTION tabvela_yonettiklerim() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION tabvela_yonettiklerim() TO tabvela_uye;

DROP POLICY uye ON businesses;
CREATE POLICY uye_oku ON businesses FOR SELECT USING (id = ANY (tabvela_isletmelerim()));
CREATE POLICY yonetici_guncelle ON businesses FOR UPDATE
  USING (id = ANY (tabvela_yonettiklerim())) WITH CHECK (id = ANY (tabvela_yonettiklerim()));

DO $$
DECLARE
  t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['business_members', 'kullanici_gruplari'] LOOP
    EXECUTE format('DROP POLICY uye ON %I', t);
    EXECUTE format('CREATE POLICY uye_oku ON %I FOR SELECT USING (business_id = ANY (tabvela_isletmelerim()))', t);
    EXECUTE format('CREATE POLICY yonetici_ekle ON %I FOR INSERT WITH CHECK (business_id = ANY (tabvela_yonettiklerim()))', t);
    EXECUTE format('CREATE POLICY yonetici_guncelle ON %I FOR UPDATE USING (business_id = ANY (tabvela_yonettiklerim()))
                    WITH CHECK (business_id = ANY (tabvela_yonettiklerim()))', t);
    EXECUTE format('CREATE POLICY yonetici_sil ON %I FOR DELETE USING (business_id = ANY (tabvela_yonettiklerim()))', t);
  END LOOP;
END $$;
