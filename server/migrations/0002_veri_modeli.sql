-- Every synced table, the backend's own tables, row-level security for members,
-- append-only rules and the change log that the sync stream reads.

-- Times arrive as "YYYY-MM-DD HH:MM:SS" without a zone: they are UTC.
DO $$ BEGIN EXECUTE format('ALTER DATABASE %I SET timezone TO %L', current_database(), 'UTC'); END $$;
SET timezone TO 'UTC';

-- Requests run as this role so row-level security applies even to the owner's connection.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'tabvela_uye') THEN
    BEGIN
      CREATE ROLE tabvela_uye NOLOGIN;
    EXCEPTION WHEN duplicate_object OR unique_violation THEN NULL;  -- created meanwhile by a parallel run
    END;
  END IF;
  IF NOT pg_has_role(current_user, 'tabvela_uye', 'MEMBER') THEN
    EXECUTE format('GRANT tabvela_uye TO %I', current_user);
  END IF;
END $$;
GRANT USAGE ON SCHEMA public TO tabvela_uye;

ALTER TABLE business_members ALTER COLUMN yetkiler TYPE jsonb USING nullif(yetkiler, '')::jsonb;

CREATE TABLE kullanici_gruplari (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  ad text,
  tip text,
  yetkiler jsonb,
  ayarlar text,
  created_at timestamptz,
  updated_at timestamptz,
  deleted_at timestamptz,
  sira bigint
);
CREATE INDEX kullanici_gruplari_business_id ON kullanici_gruplari (business_id);
CREATE TABLE tabs (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  yapilandirma_id text,
  table_id text,
  durum text,
  acan_user text,
  kapatan_user text,
  iskonto_tip text,
  iskonto_indirim_id text,
  iskonto_user text,
  musteri_ad text,
  not_ text,
  on_hesap_at timestamptz,
  birlesti_hedef text,
  tip text,
  paket_durum text,
  musteri_tel text,
  adres text,
  siparis_no text,
  istenen_at timestamptz,
  teslim_at timestamptz,
  kurye_ad text,
  kurye_user text,
  kurye_tel text,
  iptal_sebep_id text,
  order_profili_id text,
  grup_id text,
  musteri_id text,
  iade_of text,
  iade_sebep_id text,
  fatura_talebi jsonb,
  okc_istendi_at timestamptz,
  okc_odeme_plani jsonb,
  acildi_at timestamptz,
  kapandi_at timestamptz,
  deleted_at timestamptz,
  iskonto_deger bigint,
  iskonto_kalem_toplam bigint,
  kisi_sayisi bigint,
  okc_bahsis bigint
);
CREATE INDEX tabs_business_id ON tabs (business_id);
CREATE INDEX tabs_table_id ON tabs (table_id);
CREATE INDEX tabs_musteri_id ON tabs (musteri_id);
CREATE TABLE order_items (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  tab_id text,
  product_id text,
  urun_ad text,
  prep_station text,
  durum text,
  secimler jsonb,
  combo_parent_id text,
  combo_ad text,
  modifier_parent_id text,
  gonderildi_at timestamptz,
  hazirla_at timestamptz,
  merkez_id text,
  iptal_sebep_id text,
  iade_of text,
  basladi_at timestamptz,
  hazir_at timestamptz,
  beklemede_at timestamptz,
  gonderim_id text,
  iskonto_indirim_id text,
  iskonto_user text,
  ikram_user text,
  muhasebe_grup_id text,
  not_ text,
  ekleyen_user text,
  created_at timestamptz,
  updated_at timestamptz,
  deleted_at timestamptz,
  birim_fiyat bigint,
  ikram bigint,
  kdv_orani bigint,
  combo_dagitim_tabani bigint,
  koltuk bigint,
  servis_sira bigint,
  iskonto_kurus bigint,
  miktar double precision
);
CREATE INDEX order_items_business_id ON order_items (business_id);
CREATE INDEX order_items_tab_id ON order_items (tab_id);
CREATE INDEX order_items_product_id ON order_items (product_id);
CREATE TABLE payments (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  tab_id text,
  yontem text,
  iptal_of text,
  musteri_id text,
  alan_user text,
  created_at timestamptz,
  donem_id text,
  yontem_id text,
  mali_belge_id text,
  okc_islem text,
  kalem_kapsam text,
  tutar bigint
);
CREATE INDEX payments_business_id ON payments (business_id);
CREATE INDEX payments_tab_id ON payments (tab_id);
CREATE INDEX payments_musteri_id ON payments (musteri_id);
CREATE TABLE bahsis (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  tab_id text,
  yontem text,
  garson_user text,
  alan_user text,
  odendi_at timestamptz,
  iptal_of text,
  created_at timestamptz,
  tutar bigint
);
CREATE INDEX bahsis_business_id ON bahsis (business_id);
CREATE INDEX bahsis_tab_id ON bahsis (tab_id);
CREATE TABLE islem_log (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  actor_user text,
  actor_personel text,
  islem_tipi text,
  hedef_tip text,
  hedef_id text,
  tab_id text,
  eski_deger text,
  yeni_deger text,
  sebep text,
  created_at timestamptz,
  tutar bigint
);
CREATE INDEX islem_log_business_id ON islem_log (business_id);
CREATE INDEX islem_log_tab_id ON islem_log (tab_id);
CREATE TABLE tabvela_notlari (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  tab_id text,
  kapsam text,
  hazir_not_id text,
  metin text,
  tip text,
  ekleyen_user text,
  created_at timestamptz,
  updated_at timestamptz,
  deleted_at timestamptz,
  koltuk bigint,
  servis_sira bigint,
  fise_yaz bigint
);
CREATE INDEX tabvela_notlari_business_id ON tabvela_notlari (business_id);
CREATE INDEX tabvela_notlari_tab_id ON tabvela_notlari (tab_id);
CREATE TABLE siparis_gruplari (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  table_id text,
  acan_user text,
  son_gonderim_at timestamptz,
  created_at timestamptz,
  updated_at timestamptz,
  deleted_at timestamptz
);
CREATE INDEX siparis_gruplari_business_id ON siparis_gruplari (business_id);
CREATE INDEX siparis_gruplari_table_id ON siparis_gruplari (table_id);
CREATE TABLE tabvela_paylari (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  tab_id text,
  created_at timestamptz,
  updated_at timestamptz,
  deleted_at timestamptz,
  sira bigint,
  koltuk bigint
);
CREATE INDEX tabvela_paylari_business_id ON tabvela_paylari (business_id);
CREATE INDEX tabvela_paylari_tab_id ON tabvela_paylari (tab_id);
CREATE TABLE pay_kalemleri (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  tab_id text,
  pay_id text,
  order_item_id text,
  created_at timestamptz,
  updated_at timestamptz,
  deleted_at timestamptz,
  paylar bigint,
  bolen bigint
);
CREATE INDEX pay_kalemleri_business_id ON pay_kalemleri (business_id);
CREATE INDEX pay_kalemleri_tab_id ON pay_kalemleri (tab_id);
CREATE TABLE satis_donemleri (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  acildi_at timestamptz,
  kapandi_at timestamptz,
  acan_user text,
  kapatan_user text,
  not_ text,
  created_at timestamptz,
  updated_at timestamptz,
  deleted_at timestamptz,
  sira_no bigint
);
CREATE INDEX satis_donemleri_business_id ON satis_donemleri (business_id);
CREATE TABLE satis_sinirlari (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  product_id text,
  baslangic text,
  olusturan text,
  created_at timestamptz,
  updated_at timestamptz,
  deleted_at timestamptz,
  sinir bigint
);
CREATE INDEX satis_sinirlari_business_id ON satis_sinirlari (business_id);
CREATE INDEX satis_sinirlari_product_id ON satis_sinirlari (product_id);
CREATE TABLE fiscal_receipts (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  tab_id text,
  payment_id text,
  mali_durum text,
  fiscal_provider text,
  okc_fis_no text,
  okc_fis_tarih text,
  okc_cihaz_id text,
  mali_hata_mesaj text,
  kesen_user text,
  created_at timestamptz,
  tutar bigint
);
CREATE INDEX fiscal_receipts_business_id ON fiscal_receipts (business_id);
CREATE INDEX fiscal_receipts_tab_id ON fiscal_receipts (tab_id);
CREATE TABLE okc_cihazlari (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  ad text,
  saglayici text,
  baglanti text,
  terminal_id text,
  branch_id text,
  seri_no text,
  sicil_no text,
  marka_model text,
  mali_parametreler text,
  mali_parametreler_at timestamptz,
  created_at timestamptz,
  updated_at timestamptz,
  deleted_at timestamptz,
  aktif bigint
);
CREATE INDEX okc_cihazlari_business_id ON okc_cihazlari (business_id);
CREATE TABLE mali_belgeler (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  tab_id text,
  okc_cihaz_id text,
  tur text,
  kapsam text,
  onceki_belge_id text,
  baslik text,
  suzgec text,
  created_at timestamptz,
  updated_at timestamptz,
  nesil bigint,
  tabvela_no bigint,
  sanal bigint
);
CREATE INDEX mali_belgeler_business_id ON mali_belgeler (business_id);
CREATE INDEX mali_belgeler_tab_id ON mali_belgeler (tab_id);
CREATE TABLE mali_belge_surumleri (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  belge_id text,
  sepet text,
  kdv_dokum text,
  icerik_ozeti text,
  kapsanan_gonderimler text,
  created_at timestamptz,
  updated_at timestamptz,
  surum_no bigint,
  toplam bigint
);
CREATE INDEX mali_belge_surumleri_business_id ON mali_belge_surumleri (business_id);
CREATE TABLE mali_belge_olaylari (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  belge_id text,
  tur text,
  kaynak text,
  user_id text,
  veri jsonb,
  idem_anahtar text,
  created_at timestamptz,
  updated_at timestamptz,
  sanal bigint
);
CREATE INDEX mali_belge_olaylari_business_id ON mali_belge_olaylari (business_id);
CREATE INDEX mali_belge_olaylari_user_id ON mali_belge_olaylari (user_id);
CREATE TABLE kasa_hareketleri (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  tip text,
  sebep_kod text,
  aciklama text,
  yapan_user text,
  donem_id text,
  iptal_of text,
  iptal_sebep text,
  created_at timestamptz,
  kasa_cekmecesi_id text,
  tutar bigint
);
CREATE INDEX kasa_hareketleri_business_id ON kasa_hareketleri (business_id);
CREATE TABLE kasa_cekmeceleri (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  ad text,
  sayim text,
  yazici_id text,
  yazici_portu text,
  created_at timestamptz,
  updated_at timestamptz,
  deleted_at timestamptz,
  varsayilan bigint,
  acilis_tutari bigint,
  nakit_disi_dahil bigint,
  nakitte_ac bigint,
  nakit_disinda_ac bigint,
  acmak_yetki_gerekir bigint
);
CREATE INDEX kasa_cekmeceleri_business_id ON kasa_cekmeceleri (business_id);
CREATE TABLE giderler (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  kategori text,
  gider_tipi_id text,
  tip_ad text,
  odeme_tipi text,
  aciklama text,
  giren_user text,
  gider_at timestamptz,
  created_at timestamptz,
  deleted_at timestamptz,
  kasa_hareket_id text,
  tutar bigint
);
CREATE INDEX giderler_business_id ON giderler (business_id);
CREATE TABLE gider_gruplari (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  ad text,
  sistem_kod text,
  deleted_at timestamptz,
  sira bigint
);
CREATE INDEX gider_gruplari_business_id ON gider_gruplari (business_id);
CREATE TABLE gider_tipleri (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  grup_id text,
  ad text,
  sistem_kod text,
  deleted_at timestamptz,
  sira bigint
);
CREATE INDEX gider_tipleri_business_id ON gider_tipleri (business_id);
CREATE TABLE personel_mesai (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  user_id text,
  tip text,
  eslesen_id text,
  kaynak text,
  by_user text,
  at timestamptz,
  created_at timestamptz,
  updated_at timestamptz,
  deleted_at timestamptz,
  beyan_bahsis bigint
);
CREATE INDEX personel_mesai_business_id ON personel_mesai (business_id);
CREATE INDEX personel_mesai_user_id ON personel_mesai (user_id);
CREATE TABLE payment_methods (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  ad text,
  tip text,
  muhasebe_kodu text,
  updated_at timestamptz,
  kasada_sayilir bigint,
  cekmece_acilir bigint,
  sistem bigint,
  aktif bigint,
  sira bigint,
  nakit_benzeri bigint,
  qr_ile_odeme bigint,
  hizli_odeme bigint,
  okc_odeme_tipi bigint,
  okc_yemek_karti_firma bigint
);
CREATE INDEX payment_methods_business_id ON payment_methods (business_id);
CREATE TABLE transfer_islemleri (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  ad text,
  aciklama text,
  kaynak_yontem text,
  hedef_yontem text,
  updated_at timestamptz,
  deleted_at timestamptz,
  tutar bigint,
  fis_bas bigint,
  aktif bigint
);
CREATE INDEX transfer_islemleri_business_id ON transfer_islemleri (business_id);
CREATE TABLE tanimli_indirimler (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  ad text,
  tip text,
  grup text,
  kod text,
  deleted_at timestamptz,
  deger bigint,
  sira bigint,
  aktif bigint,
  ozel_tutar bigint,
  qr_ile bigint,
  vergisiz bigint,
  fise_yaz bigint,
  zayi_isaretler bigint
);
CREATE INDEX tanimli_indirimler_business_id ON tanimli_indirimler (business_id);
CREATE TABLE indirim_muhasebe_gruplari (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  indirim_id text,
  grup_id text,
  created_at timestamptz,
  updated_at timestamptz
);
CREATE INDEX indirim_muhasebe_gruplari_business_id ON indirim_muhasebe_gruplari (business_id);
CREATE TABLE iptal_sebepleri (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  ad text,
  tur text,
  created_at timestamptz,
  updated_at timestamptz,
  deleted_at timestamptz,
  stok_geri_ver bigint,
  fis_yazdir bigint,
  uretim_fisi_yazdir bigint,
  aktif bigint,
  sira bigint
);
CREATE INDEX iptal_sebepleri_business_id ON iptal_sebepleri (business_id);
CREATE TABLE order_profilleri (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  ad text,
  kod text,
  tip text,
  fiyat_listesi_id text,
  takeaway_modu text,
  siparis_tamamlama text,
  deleted_at timestamptz,
  otomatik bigint,
  oncelik bigint,
  aktif bigint,
  hazirlik_suresi_dk bigint,
  musteri_zorunlu bigint,
  teslim_kodu_fiste bigint,
  taslak_fis_olusturunca bigint,
  taslak_fis_hazirlaninca bigint,
  sonraki_siparislerde bigint,
  odenmemis_kalemlere bigint
);
CREATE INDEX order_profilleri_business_id ON order_profilleri (business_id);
CREATE TABLE order_profili_zaman (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  profil_id text,
  deleted_at timestamptz,
  gunler bigint,
  baslangic_dk bigint,
  bitis_dk bigint,
  dogrudan_satis bigint,
  masa_siparisi bigint,
  aktif bigint
);
CREATE INDEX order_profili_zaman_business_id ON order_profili_zaman (business_id);
CREATE TABLE raporlama_vardiyalari (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  ad text,
  updated_at timestamptz,
  deleted_at timestamptz,
  baslangic_dk bigint
);
CREATE INDEX raporlama_vardiyalari_business_id ON raporlama_vardiyalari (business_id);
CREATE TABLE sadakat_kampanya (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  ad text,
  odul_product_id text,
  baslangic_gun text,
  bitis_gun text,
  aciklama text,
  created_at timestamptz,
  updated_at timestamptz,
  deleted_at timestamptz,
  hedef bigint,
  aktif bigint
);
CREATE INDEX sadakat_kampanya_business_id ON sadakat_kampanya (business_id);
CREATE TABLE sadakat_hareket (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  musteri_id text,
  kampanya_id text,
  tab_id text,
  tip text,
  iptal_of text,
  by_user text,
  created_at timestamptz,
  miktar bigint
);
CREATE INDEX sadakat_hareket_business_id ON sadakat_hareket (business_id);
CREATE INDEX sadakat_hareket_musteri_id ON sadakat_hareket (musteri_id);
CREATE INDEX sadakat_hareket_tab_id ON sadakat_hareket (tab_id);
CREATE TABLE products (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  category_id text,
  ad text,
  prep_station text,
  tip text,
  birim text,
  tukendi_bitis text,
  gorsel_path text,
  muhasebe_grup_id text,
  vergi_profili_id text,
  sku text,
  pos_ad text,
  uretim_ad text,
  recete_tipi text,
  pos_renk text,
  barkod text,
  fiyat_kipi text,
  fiyat_tipi text,
  deleted_at timestamptz,
  fiyat bigint,
  aktif bigint,
  kdv_orani bigint,
  tukendi bigint,
  stok_takip bigint,
  alkollu bigint,
  damga_kazandirir bigint,
  hazirlik_gerekmez bigint,
  uretim_tek_satir bigint,
  stok_satis_dusmez bigint,
  secim_min bigint,
  secim_max bigint,
  tek_basina_satilmaz bigint,
  combo_oto_oner bigint,
  hesap_combo_tek_satir bigint,
  combo_stok_sayac bigint,
  servis_sira bigint,
  indirim_edilebilir bigint,
  ikram_edilebilir bigint,
  ad_degistirilebilir bigint,
  kisi_sayisina_bagli bigint,
  once_ara_toplam bigint,
  servis_sirasi_devam bigint,
  kritik_stok double precision
);
CREATE INDEX products_business_id ON products (business_id);
CREATE TABLE menu_categories (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  ad text,
  deleted_at timestamptz,
  sira bigint,
  servis_sira bigint
);
CREATE INDEX menu_categories_business_id ON menu_categories (business_id);
CREATE TABLE modifier_gruplari (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  ad text,
  sku text,
  deleted_at timestamptz,
  min_secim bigint,
  max_secim bigint,
  sira bigint,
  aktif bigint
);
CREATE INDEX modifier_gruplari_business_id ON modifier_gruplari (business_id);
CREATE TABLE modifier_secenekleri (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  grup_id text,
  ad text,
  product_id text,
  deleted_at timestamptz,
  fiyat_farki bigint,
  varsayilan bigint,
  sira bigint,
  aktif bigint
);
CREATE INDEX modifier_secenekleri_business_id ON modifier_secenekleri (business_id);
CREATE INDEX modifier_secenekleri_product_id ON modifier_secenekleri (product_id);
CREATE TABLE urun_modifier_gruplari (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  product_id text,
  grup_id text,
  deleted_at timestamptz,
  sira bigint
);
CREATE INDEX urun_modifier_gruplari_business_id ON urun_modifier_gruplari (business_id);
CREATE INDEX urun_modifier_gruplari_product_id ON urun_modifier_gruplari (product_id);
CREATE TABLE combo_bilesenleri (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  combo_product_id text,
  grup_product_id text,
  ad text,
  tip text,
  deleted_at timestamptz,
  min_secim bigint,
  max_secim bigint,
  sira bigint,
  aktif bigint
);
CREATE INDEX combo_bilesenleri_business_id ON combo_bilesenleri (business_id);
CREATE TABLE combo_secenekleri (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  bilesen_id text,
  grup_product_id text,
  product_id text,
  deleted_at timestamptz,
  fiyat_farki bigint,
  varsayilan bigint,
  sira bigint,
  aktif bigint
);
CREATE INDEX combo_secenekleri_business_id ON combo_secenekleri (business_id);
CREATE INDEX combo_secenekleri_product_id ON combo_secenekleri (product_id);
CREATE TABLE fiyat_listeleri (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  ad text,
  created_at timestamptz,
  deleted_at timestamptz,
  aktif bigint
);
CREATE INDEX fiyat_listeleri_business_id ON fiyat_listeleri (business_id);
CREATE TABLE fiyat_listesi_kalem (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  liste_id text,
  product_id text,
  deleted_at timestamptz,
  fiyat bigint
);
CREATE INDEX fiyat_listesi_kalem_business_id ON fiyat_listesi_kalem (business_id);
CREATE INDEX fiyat_listesi_kalem_product_id ON fiyat_listesi_kalem (product_id);
CREATE TABLE vergi_oranlari (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  ad text,
  kod text,
  muhasebe_hesap_kodu text,
  updated_at timestamptz,
  deleted_at timestamptz,
  oran bigint,
  fiyata_dahil bigint,
  sira bigint
);
CREATE INDEX vergi_oranlari_business_id ON vergi_oranlari (business_id);
CREATE TABLE vergi_kurallari (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  profil_id text,
  oran_id text,
  baslangic text,
  bitis text,
  kaynak text,
  updated_at timestamptz,
  deleted_at timestamptz,
  sira bigint
);
CREATE INDEX vergi_kurallari_business_id ON vergi_kurallari (business_id);
CREATE TABLE vergi_profilleri (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  ad text,
  aciklama text,
  updated_at timestamptz,
  deleted_at timestamptz,
  oran bigint,
  sira bigint
);
CREATE INDEX vergi_profilleri_business_id ON vergi_profilleri (business_id);
CREATE TABLE muhasebe_gruplari (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  ad text,
  muhasebe_kodu text,
  vergi_profili_id text,
  updated_at timestamptz,
  deleted_at timestamptz,
  kisi_sayisi_zorunlu bigint,
  okc_kisim_no bigint,
  sira bigint,
  aktif bigint
);
CREATE INDEX muhasebe_gruplari_business_id ON muhasebe_gruplari (business_id);
CREATE TABLE istatistik_kategorileri (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  ad text,
  updated_at timestamptz,
  deleted_at timestamptz,
  sira bigint
);
CREATE INDEX istatistik_kategorileri_business_id ON istatistik_kategorileri (business_id);
CREATE TABLE istatistik_degerleri (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  kategori_id text,
  ad text,
  updated_at timestamptz,
  deleted_at timestamptz,
  sira bigint
);
CREATE INDEX istatistik_degerleri_business_id ON istatistik_degerleri (business_id);
CREATE TABLE muhasebe_grup_istatistik (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  grup_id text,
  kategori_id text,
  deger_id text,
  updated_at timestamptz,
  deleted_at timestamptz
);
CREATE INDEX muhasebe_grup_istatistik_business_id ON muhasebe_grup_istatistik (business_id);
CREATE TABLE urun_istatistik (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  product_id text,
  kategori_id text,
  deger_id text,
  updated_at timestamptz,
  deleted_at timestamptz
);
CREATE INDEX urun_istatistik_business_id ON urun_istatistik (business_id);
CREATE INDEX urun_istatistik_product_id ON urun_istatistik (product_id);
CREATE TABLE uretim_talimatlari (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  ad text,
  tip text,
  updated_at timestamptz,
  deleted_at timestamptz,
  diyez bigint,
  aktif bigint,
  sira bigint
);
CREATE INDEX uretim_talimatlari_business_id ON uretim_talimatlari (business_id);
CREATE TABLE uretim_talimat_secenekleri (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  talimat_id text,
  ad text,
  updated_at timestamptz,
  deleted_at timestamptz,
  aktif bigint,
  sira bigint
);
CREATE INDEX uretim_talimat_secenekleri_business_id ON uretim_talimat_secenekleri (business_id);
CREATE TABLE urun_talimat_baglari (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  product_id text,
  talimat_id text,
  updated_at timestamptz,
  deleted_at timestamptz
);
CREATE INDEX urun_talimat_baglari_business_id ON urun_talimat_baglari (business_id);
CREATE INDEX urun_talimat_baglari_product_id ON urun_talimat_baglari (product_id);
CREATE TABLE hazir_notlar (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  ad text,
  tip text,
  updated_at timestamptz,
  deleted_at timestamptz,
  aktif bigint,
  sira bigint,
  fise_yaz bigint
);
CREATE INDEX hazir_notlar_business_id ON hazir_notlar (business_id);
CREATE TABLE uretim_merkezleri (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  ad text,
  renk text,
  tip text,
  yazdirma_profili_id text,
  kapali_siparis_profilleri text,
  yazi_boyu text,
  updated_at timestamptz,
  deleted_at timestamptz,
  sira bigint,
  tum_kalemler bigint,
  tip_masa bigint,
  tip_gelal bigint,
  tip_paket bigint,
  kaba_gore_sirala bigint,
  bilet_siparis bigint,
  bilet_kurs bigint,
  bilet_transfer bigint,
  ust_bosluk bigint,
  sku_bas bigint,
  kalem_basina_bilet bigint,
  kalin_cizgi bigint,
  cekmece_ac bigint,
  teslimat_bilgisi bigint
);
CREATE INDEX uretim_merkezleri_business_id ON uretim_merkezleri (business_id);
CREATE TABLE uretim_merkezi_kural (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  merkez_id text,
  kapsam text,
  hedef_id text,
  hedef_kod text,
  updated_at timestamptz,
  deleted_at timestamptz
);
CREATE INDEX uretim_merkezi_kural_business_id ON uretim_merkezi_kural (business_id);
CREATE TABLE urun_merkez (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  product_id text,
  merkez_id text,
  updated_at timestamptz,
  deleted_at timestamptz,
  ikincil bigint
);
CREATE INDEX urun_merkez_business_id ON urun_merkez (business_id);
CREATE INDEX urun_merkez_product_id ON urun_merkez (product_id);
CREATE TABLE muhasebe_grup_merkez (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  grup_id text,
  merkez_id text,
  updated_at timestamptz,
  deleted_at timestamptz,
  ikincil bigint
);
CREATE INDEX muhasebe_grup_merkez_business_id ON muhasebe_grup_merkez (business_id);
CREATE TABLE yazicilar (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  ad text,
  surucu text,
  ip_adresi text,
  donanim_adresi text,
  created_at timestamptz,
  updated_at timestamptz,
  deleted_at timestamptz,
  durum_kontrolu_kapali bigint,
  aktif bigint,
  sira bigint
);
CREATE INDEX yazicilar_business_id ON yazicilar (business_id);
CREATE TABLE yazdirma_profilleri (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  ad text,
  created_at timestamptz,
  updated_at timestamptz,
  deleted_at timestamptz,
  kopya bigint,
  yedek_basligi bigint,
  aktif bigint
);
CREATE INDEX yazdirma_profilleri_business_id ON yazdirma_profilleri (business_id);
CREATE TABLE yazdirma_profili_yazici (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  profil_id text,
  yazici_id text,
  created_at timestamptz,
  updated_at timestamptz,
  sira bigint
);
CREATE INDEX yazdirma_profili_yazici_business_id ON yazdirma_profili_yazici (business_id);
CREATE TABLE baski_isleri (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  tip text,
  tab_id text,
  merkez_id text,
  profil_id text,
  ilk_gonderim_id text,
  durum text,
  sahip_cihaz text,
  kilit_bitis timestamptz,
  hazir_at timestamptz,
  hata text,
  created_at timestamptz,
  updated_at timestamptz,
  deleted_at timestamptz,
  deneme bigint,
  yazici_sirasi bigint,
  yeniden_basim bigint,
  arsiv bigint
);
CREATE INDEX baski_isleri_business_id ON baski_isleri (business_id);
CREATE INDEX baski_isleri_tab_id ON baski_isleri (tab_id);
CREATE TABLE baski_isi_partileri (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  is_id text,
  gonderim_id text,
  created_at timestamptz,
  sira bigint
);
CREATE INDEX baski_isi_partileri_business_id ON baski_isi_partileri (business_id);
CREATE TABLE fis_sablon_satirlari (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  kip text,
  bolge text,
  tur text,
  metin text,
  hiza text,
  updated_at timestamptz,
  deleted_at timestamptz,
  sira bigint,
  kalin bigint,
  cift_genislik bigint,
  cift_yukseklik bigint,
  buyuk_harf bigint,
  unvan_kullan bigint
);
CREATE INDEX fis_sablon_satirlari_business_id ON fis_sablon_satirlari (business_id);
CREATE TABLE cihazlar (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  ad text,
  tip text,
  platform text,
  uygulama_surumu text,
  yazdirma_profili_id text,
  son_gorulme timestamptz,
  menu_id text,
  yapilandirma_id text,
  okc_cihaz_id text,
  kasa_cekmecesi_id text,
  created_at timestamptz,
  updated_at timestamptz,
  deleted_at timestamptz,
  aktif bigint,
  okc_kullan bigint
);
CREATE INDEX cihazlar_business_id ON cihazlar (business_id);
CREATE INDEX cihazlar_menu_id ON cihazlar (menu_id);
CREATE TABLE pos_yapilandirmalari (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  ad text,
  menu_id text,
  servis_akisi text,
  giris_ekrani text,
  siparis_sonrasi text,
  bahsis_oneri text,
  kapali_profiller jsonb,
  fis_yazdirma_profili_id text,
  masa_gorunum text,
  created_at timestamptz,
  updated_at timestamptz,
  deleted_at timestamptz,
  varsayilan bigint,
  servis_sira_kullan bigint,
  dogrudan_beklet bigint,
  grup_siparis_aktif bigint,
  grup_siparis_ara_sn bigint,
  grup_siparis_toplam_sn bigint,
  bar_hesabi_kullan bigint,
  bolme_kullan bigint,
  bahsis_acik bigint,
  urun_sutun bigint,
  urun_sutun_tel bigint,
  hareketsiz_uyari bigint,
  hareketsiz_sari_dk bigint,
  hareketsiz_kirmizi_dk bigint,
  fis_isletme_adi bigint,
  fis_siparis_profili bigint,
  fis_kisi_sayisi bigint,
  fis_sifir_fiyatli bigint,
  fis_musteri_adi bigint,
  fis_musteri_adresi bigint,
  fis_kdv_haric_toplam bigint,
  fis_qr_acik bigint,
  on_hesapta_kdv_orani bigint,
  satista_kdv_orani_goster bigint,
  bilet_salon_adi bigint,
  bilet_koltuk bigint,
  bilet_kisi_sayisi bigint,
  bilet_kurs_gecmisi bigint,
  bilet_siparis_profili bigint,
  bilet_fiyat bigint,
  bilet_musteri_adresi bigint,
  bilet_ayrac bigint,
  bilet_gruba_gore_sirala bigint,
  bilet_birlestir bigint
);
CREATE INDEX pos_yapilandirmalari_business_id ON pos_yapilandirmalari (business_id);
CREATE INDEX pos_yapilandirmalari_menu_id ON pos_yapilandirmalari (menu_id);
CREATE TABLE menuler (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  ad text,
  yayinlandi_at timestamptz,
  updated_at timestamptz,
  deleted_at timestamptz,
  aktif bigint,
  sira bigint,
  taslak_degisiklik bigint
);
CREATE INDEX menuler_business_id ON menuler (business_id);
CREATE TABLE menu_ekranlar (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  menu_id text,
  parent_ekran_id text,
  ad text,
  renk text,
  updated_at timestamptz,
  deleted_at timestamptz,
  arka_plan bigint,
  yonetici_only bigint,
  coklu_secim bigint,
  sira bigint
);
CREATE INDEX menu_ekranlar_business_id ON menu_ekranlar (business_id);
CREATE INDEX menu_ekranlar_menu_id ON menu_ekranlar (menu_id);
CREATE TABLE menu_butonlar (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  ekran_id text,
  tip text,
  product_id text,
  alt_ekran_id text,
  indirim_id text,
  talimat_id text,
  profil_id text,
  transfer_id text,
  web_url text,
  ad text,
  renk text,
  updated_at timestamptz,
  deleted_at timestamptz,
  yonetici_only bigint,
  arka_plan bigint,
  sira bigint
);
CREATE INDEX menu_butonlar_business_id ON menu_butonlar (business_id);
CREATE INDEX menu_butonlar_product_id ON menu_butonlar (product_id);
CREATE TABLE menu_yayin (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  menu_id text,
  icerik jsonb,
  yayinlandi_at timestamptz,
  yayinlayan_user text,
  updated_at timestamptz
);
CREATE INDEX menu_yayin_business_id ON menu_yayin (business_id);
CREATE INDEX menu_yayin_menu_id ON menu_yayin (menu_id);
CREATE TABLE zamanli_olaylar (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  ad text,
  menu_id text,
  baslangic_tarih text,
  bitis_tarih text,
  baslangic_saat text,
  bitis_saat text,
  gunler text,
  yapilandirma_id text,
  updated_at timestamptz,
  deleted_at timestamptz,
  tum_gun bigint,
  gun_maskesi bigint,
  aktif bigint
);
CREATE INDEX zamanli_olaylar_business_id ON zamanli_olaylar (business_id);
CREATE INDEX zamanli_olaylar_menu_id ON zamanli_olaylar (menu_id);
CREATE TABLE web_uzantilari (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  ad text,
  url text,
  izinli_alanlar text,
  updated_at timestamptz,
  baglam_gecir bigint,
  qr_acik bigint,
  aktif bigint,
  sira bigint
);
CREATE INDEX web_uzantilari_business_id ON web_uzantilari (business_id);
CREATE TABLE areas (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  ad text,
  zemin text,
  yazdirma_profili_id text,
  deleted_at timestamptz,
  sira bigint,
  en bigint,
  boy bigint
);
CREATE INDEX areas_business_id ON areas (business_id);
CREATE TABLE tables_ (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  area_id text,
  ad text,
  sekil text,
  doku text,
  sandalye_stili text,
  deleted_at timestamptz,
  updated_at timestamptz,
  kapasite bigint,
  sira bigint,
  x bigint,
  y bigint,
  en bigint,
  boy bigint,
  rotasyon bigint
);
CREATE INDEX tables__business_id ON tables_ (business_id);
CREATE INDEX tables__area_id ON tables_ (area_id);
CREATE TABLE salon_dekor (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  area_id text,
  tur text,
  deleted_at timestamptz,
  x bigint,
  y bigint,
  en bigint,
  boy bigint,
  rotasyon bigint
);
CREATE INDEX salon_dekor_business_id ON salon_dekor (business_id);
CREATE INDEX salon_dekor_area_id ON salon_dekor (area_id);
CREATE TABLE masa_cagri (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  table_id text,
  sebep text,
  durum text,
  created_at timestamptz
);
CREATE INDEX masa_cagri_business_id ON masa_cagri (business_id);
CREATE INDEX masa_cagri_table_id ON masa_cagri (table_id);
CREATE TABLE siparis_talep (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  table_id text,
  client_order_id text,
  kalemler jsonb,
  durum text,
  musteri_tel text,
  created_at timestamptz
);
CREATE INDEX siparis_talep_business_id ON siparis_talep (business_id);
CREATE INDEX siparis_talep_table_id ON siparis_talep (table_id);
CREATE TABLE musteriler (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  ad text,
  tel text,
  eposta text,
  soyad text,
  sehir text,
  uye_no text,
  firma text,
  tel2 text,
  vergi_no text,
  posta_kodu text,
  adres text,
  not_ text,
  created_at timestamptz,
  updated_at timestamptz,
  deleted_at timestamptz,
  eposta_izin bigint,
  aktif bigint
);
CREATE INDEX musteriler_business_id ON musteriler (business_id);
CREATE TABLE cari_tahsilat (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  musteri_id text,
  tab_id text,
  yontem text,
  yontem_id text,
  iptal_of text,
  alan_user text,
  created_at timestamptz,
  tanim_id text,
  tanim_ad text,
  aciklama text,
  amac text,
  tutar bigint,
  makbuz_no bigint
);
CREATE INDEX cari_tahsilat_business_id ON cari_tahsilat (business_id);
CREATE INDEX cari_tahsilat_musteri_id ON cari_tahsilat (musteri_id);
CREATE INDEX cari_tahsilat_tab_id ON cari_tahsilat (tab_id);
CREATE TABLE platform_baglantilari (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  platform text,
  ortam text,
  ad text,
  order_profili_id text,
  teslimat_modeli text,
  durum text,
  durum_aciklama text,
  updated_at timestamptz,
  deleted_at timestamptz,
  hazirlik_suresi_dk bigint,
  otomatik_kabul bigint,
  siparis_alimi_acik bigint
);
CREATE INDEX platform_baglantilari_business_id ON platform_baglantilari (business_id);
CREATE TABLE platform_siparisleri (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  baglanti_id text,
  platform text,
  kaynak_uygulama text,
  kaynak_adi text,
  dis_siparis_id text,
  dis_siparis_kodu text,
  tab_id text,
  dis_durum text,
  dis_degisim_at timestamptz,
  musteri_kodu text,
  arama_telefonu text,
  teslimat_modeli text,
  odeme_turu text,
  odeme_alt_turu text,
  odeme_yontem_id text,
  indirimler text,
  tahmini_kurye_min_at timestamptz,
  tahmini_kurye_max_at timestamptz,
  uyari text,
  kalemler jsonb,
  kabul_at timestamptz,
  created_at timestamptz,
  updated_at timestamptz,
  gelal bigint,
  platform_toplam_kurus bigint,
  eslesme_eksik bigint,
  alkol_uyarisi bigint
);
CREATE INDEX platform_siparisleri_business_id ON platform_siparisleri (business_id);
CREATE INDEX platform_siparisleri_tab_id ON platform_siparisleri (tab_id);
CREATE TABLE platform_komutlari (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  baglanti_id text,
  platform_siparis_id text,
  tur text,
  parametre jsonb,
  isteyen_user text,
  created_at timestamptz,
  durum text,
  son_hata text,
  sonuc_at timestamptz,
  updated_at timestamptz,
  deneme bigint
);
CREATE INDEX platform_komutlari_business_id ON platform_komutlari (business_id);
CREATE TABLE urun_recete (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  product_id text,
  malzeme_product_id text,
  deleted_at timestamptz,
  sira bigint,
  miktar double precision
);
CREATE INDEX urun_recete_business_id ON urun_recete (business_id);
CREATE INDEX urun_recete_product_id ON urun_recete (product_id);
CREATE TABLE zayi (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  product_id text,
  urun_ad text,
  birim text,
  sebep text,
  kategori text,
  aciklama text,
  kaynak text,
  giren_user text,
  zayi_at timestamptz,
  created_at timestamptz,
  deleted_at timestamptz,
  maliyet bigint,
  miktar double precision
);
CREATE INDEX zayi_business_id ON zayi (business_id);
CREATE INDEX zayi_product_id ON zayi (product_id);
CREATE TABLE stok_hareket (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  product_id text,
  urun_ad text,
  tip text,
  birim text,
  giren_user text,
  hareket_at timestamptz,
  created_at timestamptz,
  deleted_at timestamptz,
  delta double precision,
  sayilan double precision
);
CREATE INDEX stok_hareket_business_id ON stok_hareket (business_id);
CREATE INDEX stok_hareket_product_id ON stok_hareket (product_id);
CREATE TABLE senkron_red_sayac (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  actor_user text,
  tablo text,
  op text,
  hata_kod text,
  created_at timestamptz
);
CREATE INDEX senkron_red_sayac_business_id ON senkron_red_sayac (business_id);

-- Read over REST only: panel permissions and the duty on the till.
ALTER TABLE kullanici_gruplari ADD COLUMN bo_yetkiler jsonb, ADD COLUMN pos_rol text;

-- One open bill per table; bills of a group order at a table are excluded.
CREATE UNIQUE INDEX tabs_tek_acik_masa ON tabs (business_id, table_id)
  WHERE durum = 'acik' AND table_id IS NOT NULL AND grup_id IS NULL AND deleted_at IS NULL;
CREATE INDEX tabs_durum ON tabs (business_id, durum);
CREATE INDEX order_items_durum ON order_items (business_id, durum);

-- Lines and payments hang on their bill; a line of a refused bill is refused too.
ALTER TABLE order_items ADD CONSTRAINT order_items_tab_id_fkey FOREIGN KEY (tab_id) REFERENCES tabs (id);
ALTER TABLE payments ADD CONSTRAINT payments_tab_id_fkey FOREIGN KEY (tab_id) REFERENCES tabs (id);
ALTER TABLE bahsis ADD CONSTRAINT bahsis_tab_id_fkey FOREIGN KEY (tab_id) REFERENCES tabs (id);

-- Feedback entries of the till (written once, read by development builds).
CREATE TABLE geri_bildirim (
  id text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  business_id text NOT NULL REFERENCES businesses (id),
  user_id text,
  not_ text,
  ekran text,
  cihaz jsonb,
  gorsel_yol text,
  gorsel_yollar jsonb,
  durum text NOT NULL DEFAULT 'yeni' CHECK (durum IN ('yeni', 'okundu', 'cozuldu')),
  created_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX geri_bildirim_business_id ON geri_bildirim (business_id);

-- The synced tables, in the order a snapshot sends them.
CREATE TABLE senkron_tablolari (sira int PRIMARY KEY, ad text NOT NULL UNIQUE);
INSERT INTO senkron_tablolari (sira, ad)
  SELECT o, t FROM unnest(ARRAY[
    'businesses',
    'business_members',
    'kullanici_gruplari',
    'tabs',
    'order_items',
    'payments',
    'bahsis',
    'islem_log',
    'tabvela_notlari',
    'siparis_gruplari',
    'tabvela_paylari',
    'pay_kalemleri',
    'satis_donemleri',
    'satis_sinirlari',
    'fiscal_receipts',
    'okc_cihazlari',
    'mali_belgeler',
    'mali_belge_surumleri',
    'mali_belge_olaylari',
    'kasa_hareketleri',
    'kasa_cekmeceleri',
    'giderler',
    'gider_gruplari',
    'gider_tipleri',
    'personel_mesai',
    'payment_methods',
    'transfer_islemleri',
    'tanimli_indirimler',
    'indirim_muhasebe_gruplari',
    'iptal_sebepleri',
    'order_profilleri',
    'order_profili_zaman',
    'raporlama_vardiyalari',
    'sadakat_kampanya',
    'sadakat_hareket',
    'products',
    'menu_categories',
    'modifier_gruplari',
    'modifier_secenekleri',
    'urun_modifier_gruplari',
    'combo_bilesenleri',
    'combo_secenekleri',
    'fiyat_listeleri',
    'fiyat_listesi_kalem',
    'vergi_oranlari',
    'vergi_kurallari',
    'vergi_profilleri',
    'muhasebe_gruplari',
    'istatistik_kategorileri',
    'istatistik_degerleri',
    'muhasebe_grup_istatistik',
    'urun_istatistik',
    'uretim_talimatlari',
    'uretim_talimat_secenekleri',
    'urun_talimat_baglari',
    'hazir_notlar',
    'uretim_merkezleri',
    'uretim_merkezi_kural',
    'urun_merkez',
    'muhasebe_grup_merkez',
    'yazicilar',
    'yazdirma_profilleri',
    'yazdirma_profili_yazici',
    'baski_isleri',
    'baski_isi_partileri',
    'fis_sablon_satirlari',
    'cihazlar',
    'pos_yapilandirmalari',
    'menuler',
    'menu_ekranlar',
    'menu_butonlar',
    'menu_yayin',
    'zamanli_olaylar',
    'web_uzantilari',
    'areas',
    'tables_',
    'salon_dekor',
    'masa_cagri',
    'siparis_talep',
    'musteriler',
    'cari_tahsilat',
    'platform_baglantilari',
    'platform_siparisleri',
    'platform_komutlari',
    'urun_recete',
    'zayi',
    'stok_hareket',
    'senkron_red_sayac'
  ]) WITH ORDINALITY AS x (t, o);

-- The active businesses of the request's user: the basis of every policy.
CREATE FUNCTION tabvela_uid() RETURNS text LANGUAGE sql STABLE
  AS $f$ SELECT nullif(current_setting('tabvela.uid', true), '') $f$;
-- Names are schema-qualified instead of a SET search_path clause: that clause
-- costs a configuration change on every call, and this runs in every policy.
CREATE FUNCTION tabvela_isletmelerim() RETURNS text[] LANGUAGE sql STABLE SECURITY DEFINER
  AS $f$ SELECT coalesce(array_agg(m.business_id), '{}') FROM public.business_members m
         WHERE m.user_id = public.tabvela_uid() AND m.aktif IS DISTINCT FROM 0 $f$;  -- access is open unless aktif is 0
REVOKE ALL ON FUNCTION tabvela_isletmelerim() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION tabvela_isletmelerim() TO tabvela_uye;

-- Append-only tables: no update or delete, whoever asks.
CREATE FUNCTION tabvela_yalniz_ekleme() RETURNS trigger LANGUAGE plpgsql AS $f$
BEGIN
  RAISE EXCEPTION '% yalnız eklenebilir; kayıt değiştirilemez ya da silinemez', TG_TABLE_NAME USING ERRCODE = '42501';
END $f$;
CREATE TRIGGER payments_yalniz_ekleme BEFORE UPDATE OR DELETE ON payments
  FOR EACH ROW EXECUTE FUNCTION tabvela_yalniz_ekleme();
CREATE TRIGGER islem_log_yalniz_ekleme BEFORE UPDATE OR DELETE ON islem_log
  FOR EACH ROW EXECUTE FUNCTION tabvela_yalniz_ekleme();

-- Change log: one entry per changed row, numbered at commit under a lock so the
-- numbers follow commit order and a reader never skips an entry that commits late.
CREATE TABLE degisiklikler (
  seq bigserial PRIMARY KEY,
  tablo text NOT NULL,
  kayit_id text NOT NULL,
  business_id text,
  at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX degisiklikler_business_seq ON degisiklikler (business_id, seq);

CREATE FUNCTION tabvela_degisiklik_yaz() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = public
AS $f$
DECLARE
  r record;
BEGIN
  IF TG_OP = 'DELETE' THEN r := OLD; ELSE r := NEW; END IF;
  PERFORM pg_advisory_xact_lock(7261003);
  INSERT INTO degisiklikler (tablo, kayit_id, business_id)
    VALUES (TG_TABLE_NAME, r.id,
            CASE WHEN TG_TABLE_NAME = 'businesses' THEN r.id ELSE to_jsonb(r) ->> 'business_id' END);
  -- A business that changes owner keeps its old rows on the old devices until they resync.
  IF TG_OP = 'UPDATE' AND TG_TABLE_NAME <> 'businesses' AND (to_jsonb(OLD) ->> 'business_id') IS DISTINCT FROM (to_jsonb(NEW) ->> 'business_id') THEN
    INSERT INTO degisiklikler (tablo, kayit_id, business_id) VALUES (TG_TABLE_NAME, OLD.id, to_jsonb(OLD) ->> 'business_id');
  END IF;
  PERFORM pg_notify('tabvela_degisiklik', '');
  RETURN NULL;
END $f$;

DO $$
DECLARE
  t text;
BEGIN
  FOR t IN SELECT ad FROM senkron_tablolari LOOP
    EXECUTE format('CREATE CONSTRAINT TRIGGER %I AFTER INSERT OR UPDATE OR DELETE ON %I
                    DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION tabvela_degisiklik_yaz()',
                   t || '_degisiklik', t);
    EXECUTE format('ALTER TABLE %I ENABLE ROW LEVEL SECURITY', t);
    IF t = 'businesses' THEN
      EXECUTE 'CREATE POLICY uye ON businesses USING (id = ANY (tabvela_isletmelerim()))';
      EXECUTE 'GRANT SELECT, UPDATE ON businesses TO tabvela_uye';
    ELSE
      EXECUTE format('CREATE POLICY uye ON %I USING (business_id = ANY (tabvela_isletmelerim()))
                      WITH CHECK (business_id = ANY (tabvela_isletmelerim()))', t);
      IF t IN ('payments', 'islem_log', 'senkron_red_sayac') THEN
        EXECUTE format('GRANT SELECT, INSERT ON %I TO tabvela_uye', t);
      ELSE
        EXECUTE format('GRANT SELECT, INSERT, UPDATE, DELETE ON %I TO tabvela_uye', t);
      END IF;
    END IF;
  END LOOP;
END $$;

ALTER TABLE geri_bildirim ENABLE ROW LEVEL SECURITY;
CREATE POLICY uye ON geri_bildirim USING (business_id = ANY (tabvela_isletmelerim()))
  WITH CHECK (business_id = ANY (tabvela_isletmelerim()));
GRANT SELECT, INSERT ON geri_bildirim TO tabvela_uye;

-- Remote procedures live in their own schema, so internal helpers cannot be called by name.
CREATE SCHEMA rpc;
GRANT USAGE ON SCHEMA rpc TO tabvela_uye;
