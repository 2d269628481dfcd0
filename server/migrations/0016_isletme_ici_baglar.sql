-- A line, payment or tip hangs on a bill of its own business: the key holds
-- the business too. With the bill's id alone, a member of one business could
-- attach rows to another's bill (the check does not see row security) and,
-- from the refusal, learn which bill ids exist; now a bill of another
-- business is as missing as one that never was.
ALTER TABLE tabs ADD CONSTRAINT tabs_business_id_id UNIQUE (business_id, id);
ALTER TABLE order_items DROP CONSTRAINT order_items_tab_id_fkey,
  ADD CONSTRAINT order_items_tab_id_fkey FOREIGN KEY (business_id, tab_id) REFERENCES tabs (business_id, id) NOT VALID;
ALTER TABLE payments DROP CONSTRAINT payments_tab_id_fkey,
  ADD CONSTRAINT payments_tab_id_fkey FOREIGN KEY (business_id, tab_id) REFERENCES tabs (business_id, id) NOT VALID;
ALTER TABLE bahsis DROP CONSTRAINT bahsis_tab_id_fkey,
  ADD CONSTRAINT bahsis_tab_id_fkey FOREIGN KEY (business_id, tab_id) REFERENCES tabs (business_id, id) NOT VALID;
