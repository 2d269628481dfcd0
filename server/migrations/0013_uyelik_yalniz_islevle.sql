-- Memberships are made only by the staff function, which never attaches an
-- account that already exists; no request writes a membership naming
-- another account.

-- Over REST a membership is never created, and never moved to another account:
-- either would enrol an account without its owner's consent.
CREATE OR REPLACE FUNCTION tabvela_uyelik_yazma_denetle() RETURNS trigger LANGUAGE plpgsql AS $f$
BEGIN
  IF current_user <> 'tabvela_uye' THEN
    IF TG_OP = 'DELETE' THEN RETURN OLD; END IF;
    RETURN NEW;
  END IF;
  IF TG_OP = 'INSERT' THEN
    PERFORM tabvela_yetkisiz('Kişi işletmeye yalnız «Kullanıcı ekle» ile eklenir.');
  END IF;
  IF TG_OP = 'UPDATE' AND NEW.business_id IS DISTINCT FROM OLD.business_id THEN
    PERFORM tabvela_yetkisiz('Üyelik başka işletmeye taşınamaz.');
  END IF;
  IF TG_OP = 'UPDATE' AND NEW.user_id IS DISTINCT FROM OLD.user_id THEN
    PERFORM tabvela_yetkisiz('Üyeliğin hesabı değiştirilemez.');
  END IF;
  PERFORM tabvela_uyelik_kurali(OLD.business_id, OLD.rol, OLD.grup_id, OLD.user_id,
                                CASE WHEN TG_OP = 'UPDATE' THEN NEW.rol END, CASE WHEN TG_OP = 'UPDATE' THEN NEW.grup_id END,
                                CASE WHEN TG_OP = 'UPDATE' THEN NEW.user_id END);
  IF TG_OP = 'DELETE' THEN RETURN OLD; END IF;
  RETURN NEW;
END $f$;
