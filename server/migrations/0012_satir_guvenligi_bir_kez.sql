-- Row security asked for the member's businesses once per row: a function
-- call in a policy is evaluated for every row it filters, each one a query.
-- As a subquery it is evaluated once per statement (the function is stable,
-- so the answer is the same), which makes a member's read two to three times
-- faster. Policies added later should use the same form.
DO $$
DECLARE
  p record;
  kosul text;
  denetim text;
  komut text;
BEGIN
  FOR p IN SELECT schemaname, tablename, policyname, qual, with_check FROM pg_policies WHERE schemaname = 'public' LOOP
    kosul := regexp_replace(p.qual, '\m(tabvela_isletmelerim|tabvela_uyeliklerim)\(\)', '(SELECT \1())::text[]', 'g');
    kosul := regexp_replace(kosul, '\mtabvela_uid\(\)', '(SELECT tabvela_uid())', 'g');
    denetim := regexp_replace(p.with_check, '\m(tabvela_isletmelerim|tabvela_uyeliklerim)\(\)', '(SELECT \1())::text[]', 'g');
    denetim := regexp_replace(denetim, '\mtabvela_uid\(\)', '(SELECT tabvela_uid())', 'g');
    komut := format('ALTER POLICY %I ON %I.%I', p.policyname, p.schemaname, p.tablename);
    IF kosul IS DISTINCT FROM p.qual THEN komut := komut || ' USING (' || kosul || ')'; END IF;
    IF denetim IS DISTINCT FROM p.with_check THEN komut := komut || ' WITH CHECK (' || denetim || ')'; END IF;
    IF kosul IS DISTINCT FROM p.qual OR denetim IS DISTINCT FROM p.with_check THEN EXECUTE komut; END IF;
  END LOOP;
END $$;
