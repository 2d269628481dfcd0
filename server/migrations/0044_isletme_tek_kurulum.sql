-- A first visit sets up a business only for an account that belongs to none:
-- two devices of a new account on their first visit at once create one
-- business, and the later call is refused instead of handed the business
-- (a member of someone else's business never gets one of its own this way).
CREATE OR REPLACE FUNCTION rpc.create_business(p_ad text DEFAULT NULL, p_sahip_ad text DEFAULT NULL,
                                               p_tip text DEFAULT 'cafe')
  RETURNS text LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp AS $f$
BEGIN
  IF tabvela_uid() IS NULL THEN
    RAISE EXCEPTION 'Oturum gerekli.' USING ERRCODE = '42501';
  END IF;
  -- The same lock as the set-up's, so the check and the set-up are one step.
  PERFORM pg_advisory_xact_lock(7261004, hashtext(tabvela_uid()));
  IF EXISTS (SELECT 1 FROM business_members m WHERE m.user_id = tabvela_uid()) THEN
    RAISE EXCEPTION 'Bu hesap zaten bir işletmeye bağlı.' USING ERRCODE = 'P0001';
  END IF;
  RETURN tabvela_isletme_kur(tabvela_uid()::uuid, p_ad, p_sahip_ad);
END $f$;
