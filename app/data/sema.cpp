/*
 * Describes the tables of the app's database as constant data and turns a description into SQL. A
 * K_ array lists one table's columns with their types, leaving out id, and TABLOLAR joins each
 * array to its table name and a flag. AppSchema hands out the whole list, tabloBul picks one entry
 * by name, and Tablo::kolon looks up a column inside it. tabloOlusturSql walks an entry's columns
 * to write its CREATE TABLE statement and adds id by itself. The data is fixed at compile time, so
 * the functions share no changing state and can be called in any order.
 */
#include "app/data/sema.h"

namespace tabvela::data {
namespace {

// The one array without business_id; the others all begin with it. bahsis_havuz is a text column
// placed after an integer one, which is fine because lookups go by name and the order here only
// sets the column order of the CREATE statement. vergi_no and telefon are text, so a leading zero
// survives: 0123 does not become 123.
constexpr Kolon K_businesses[] = {
    {"ad", KolonTuru::Metin}, {"created_at", KolonTuru::Metin}, {"rol_sablon", KolonTuru::Metin},
    {"rol_ayar", KolonTuru::Metin}, {"ruhsat_turu", KolonTuru::Metin}, {"okc_kipi", KolonTuru::Metin},
    {"unvan", KolonTuru::Metin}, {"adres", KolonTuru::Metin}, {"telefon", KolonTuru::Metin},
    {"vergi_dairesi", KolonTuru::Metin}, {"vergi_no", KolonTuru::Metin}, {"mersis_no", KolonTuru::Metin},
    {"web_sitesi", KolonTuru::Metin}, {"kds_kullan", KolonTuru::Tamsayi}, {"bahsis_havuz", KolonTuru::Metin},
};
// The primary key is id alone, so the table accepts two rows with the same business_id and
// user_id. aktif is an integer because the types used here are text, integer and decimal, with no
// boolean; transfer_islemleri.cpp writes its own aktif as 1 or 0.
constexpr Kolon K_business_members[] = {
    {"business_id", KolonTuru::Metin}, {"user_id", KolonTuru::Metin}, {"rol", KolonTuru::Metin},
    {"grup_id", KolonTuru::Metin}, {"ad", KolonTuru::Metin}, {"yetkiler", KolonTuru::Metin},
    {"iskonto_limit_yuzde", KolonTuru::Tamsayi}, {"aktif", KolonTuru::Tamsayi},
};
// deleted_at, like every column but id, is created without NOT NULL, so a row that was never
// marked can hold null there. A marked row is still in the table, and a query for live rows has to
// test the column.
constexpr Kolon K_kullanici_gruplari[] = {
    {"business_id", KolonTuru::Metin}, {"ad", KolonTuru::Metin}, {"tip", KolonTuru::Metin},
    {"yetkiler", KolonTuru::Metin}, {"ayarlar", KolonTuru::Metin}, {"created_at", KolonTuru::Metin},
    {"updated_at", KolonTuru::Metin}, {"deleted_at", KolonTuru::Metin}, {"sira", KolonTuru::Tamsayi},
};
// transfer_pg_test stores a closed bill here with durum 'kapali' and the customer in musteri_id.
// not_ must be written with its underscore everywhere; NOT is a reserved SQL word, and with the
// underscore the name also works unquoted.
constexpr Kolon K_tabs[] = {
    {"business_id", KolonTuru::Metin}, {"yapilandirma_id", KolonTuru::Metin}, {"table_id", KolonTuru::Metin},
    {"durum", KolonTuru::Metin}, {"acan_user", KolonTuru::Metin}, {"kapatan_user", KolonTuru::Metin},
    {"iskonto_tip", KolonTuru::Metin}, {"iskonto_indirim_id", KolonTuru::Metin}, {"iskonto_user", KolonTuru::Metin},
    {"musteri_ad", KolonTuru::Metin}, {"not_", KolonTuru::Metin}, {"on_hesap_at", KolonTuru::Metin},
    {"birlesti_hedef", KolonTuru::Metin}, {"tip", KolonTuru::Metin}, {"paket_durum", KolonTuru::Metin},
    {"musteri_tel", KolonTuru::Metin}, {"adres", KolonTuru::Metin}, {"siparis_no", KolonTuru::Metin},
    {"istenen_at", KolonTuru::Metin}, {"teslim_at", KolonTuru::Metin}, {"kurye_ad", KolonTuru::Metin},
    {"kurye_user", KolonTuru::Metin}, {"kurye_tel", KolonTuru::Metin}, {"iptal_sebep_id", KolonTuru::Metin},
    {"order_profili_id", KolonTuru::Metin}, {"grup_id", KolonTuru::Metin}, {"musteri_id", KolonTuru::Metin},
    {"iade_of", KolonTuru::Metin}, {"iade_sebep_id", KolonTuru::Metin}, {"fatura_talebi", KolonTuru::Metin},
    {"okc_istendi_at", KolonTuru::Metin}, {"okc_odeme_plani", KolonTuru::Metin}, {"acildi_at", KolonTuru::Metin},
    {"kapandi_at", KolonTuru::Metin}, {"deleted_at", KolonTuru::Metin}, {"iskonto_deger", KolonTuru::Tamsayi},
    {"iskonto_kalem_toplam", KolonTuru::Tamsayi}, {"kisi_sayisi", KolonTuru::Tamsayi},
    {"okc_bahsis", KolonTuru::Tamsayi},
};
// miktar is a decimal and birim_fiyat an integer, so their product can have a fraction: 1250 times
// 0.25 is 312.5, and code that stores it in an integer column has to round. combo_parent_id and
// modifier_parent_id are plain text with no foreign key, so a row can be stored before the row it
// names and a reader has to cope with a parent that is not there.
constexpr Kolon K_order_items[] = {
    {"business_id", KolonTuru::Metin}, {"tab_id", KolonTuru::Metin}, {"product_id", KolonTuru::Metin},
    {"urun_ad", KolonTuru::Metin}, {"prep_station", KolonTuru::Metin}, {"durum", KolonTuru::Metin},
    {"secimler", KolonTuru::Metin}, {"combo_parent_id", KolonTuru::Metin}, {"combo_ad", KolonTuru::Metin},
    {"modifier_parent_id", KolonTuru::Metin}, {"gonderildi_at", KolonTuru::Metin}, {"hazirla_at", KolonTuru::Metin},
    {"merkez_id", KolonTuru::Metin}, {"iptal_sebep_id", KolonTuru::Metin}, {"iade_of", KolonTuru::Metin},
    {"basladi_at", KolonTuru::Metin}, {"hazir_at", KolonTuru::Metin}, {"beklemede_at", KolonTuru::Metin},
    {"gonderim_id", KolonTuru::Metin}, {"iskonto_indirim_id", KolonTuru::Metin}, {"iskonto_user", KolonTuru::Metin},
    {"ikram_user", KolonTuru::Metin}, {"muhasebe_grup_id", KolonTuru::Metin}, {"not_", KolonTuru::Metin},
    {"ekleyen_user", KolonTuru::Metin}, {"created_at", KolonTuru::Metin}, {"updated_at", KolonTuru::Metin},
    {"deleted_at", KolonTuru::Metin}, {"birim_fiyat", KolonTuru::Tamsayi}, {"ikram", KolonTuru::Tamsayi},
    {"kdv_orani", KolonTuru::Tamsayi}, {"combo_dagitim_tabani", KolonTuru::Tamsayi}, {"koltuk", KolonTuru::Tamsayi},
    {"servis_sira", KolonTuru::Tamsayi}, {"iskonto_kurus", KolonTuru::Tamsayi}, {"miktar", KolonTuru::Ondalik},
};
// tutar is a whole number of kuruş: the 50,00 debt in transfer_pg_test is 5000, and sums stay
// exact where decimals could drift. There is no updated_at or deleted_at, so a deletion mark of
// the kind deleteTransferIslem writes has no column to go to here.
constexpr Kolon K_payments[] = {
    {"business_id", KolonTuru::Metin}, {"tab_id", KolonTuru::Metin}, {"yontem", KolonTuru::Metin},
    {"iptal_of", KolonTuru::Metin}, {"musteri_id", KolonTuru::Metin}, {"alan_user", KolonTuru::Metin},
    {"created_at", KolonTuru::Metin}, {"donem_id", KolonTuru::Metin}, {"yontem_id", KolonTuru::Metin},
    {"mali_belge_id", KolonTuru::Metin}, {"okc_islem", KolonTuru::Metin}, {"kalem_kapsam", KolonTuru::Metin},
    {"tutar", KolonTuru::Tamsayi},
};
// Like payments it has iptal_of and created_at but neither updated_at nor deleted_at. odendi_at is
// a time of its own and may be null, so it can't be replaced by created_at.
constexpr Kolon K_bahsis[] = {
    {"business_id", KolonTuru::Metin}, {"tab_id", KolonTuru::Metin}, {"yontem", KolonTuru::Metin},
    {"garson_user", KolonTuru::Metin}, {"alan_user", KolonTuru::Metin}, {"odendi_at", KolonTuru::Metin},
    {"iptal_of", KolonTuru::Metin}, {"created_at", KolonTuru::Metin}, {"tutar", KolonTuru::Tamsayi},
};
// eski_deger and yeni_deger are text whatever is logged, so a number has to be turned into text on
// writing and parsed again on reading. With no foreign key on hedef_id, the schema itself does not
// say which table the id belongs to.
constexpr Kolon K_islem_log[] = {
    {"business_id", KolonTuru::Metin}, {"actor_user", KolonTuru::Metin}, {"actor_personel", KolonTuru::Metin},
    {"islem_tipi", KolonTuru::Metin}, {"hedef_tip", KolonTuru::Metin}, {"hedef_id", KolonTuru::Metin},
    {"tab_id", KolonTuru::Metin}, {"eski_deger", KolonTuru::Metin}, {"yeni_deger", KolonTuru::Metin},
    {"sebep", KolonTuru::Metin}, {"created_at", KolonTuru::Metin}, {"tutar", KolonTuru::Tamsayi},
};
// The note has its own metin beside hazir_not_id, so it can be read without hazir_notlar, and an
// edit there leaves this text as it was. koltuk and servis_sira may be null, which a reader must
// keep apart from 0.
constexpr Kolon K_tabvela_notlari[] = {
    {"business_id", KolonTuru::Metin}, {"tab_id", KolonTuru::Metin}, {"kapsam", KolonTuru::Metin},
    {"hazir_not_id", KolonTuru::Metin}, {"metin", KolonTuru::Metin}, {"tip", KolonTuru::Metin},
    {"ekleyen_user", KolonTuru::Metin}, {"created_at", KolonTuru::Metin}, {"updated_at", KolonTuru::Metin},
    {"deleted_at", KolonTuru::Metin}, {"koltuk", KolonTuru::Tamsayi}, {"servis_sira", KolonTuru::Tamsayi},
    {"fise_yaz", KolonTuru::Tamsayi},
};
// All seven columns are text; with the id that tabloOlusturSql adds, the table has eight. table_id
// carries no foreign key, so it does not matter which of the two tables is created first.
constexpr Kolon K_siparis_gruplari[] = {
    {"business_id", KolonTuru::Metin}, {"table_id", KolonTuru::Metin}, {"acan_user", KolonTuru::Metin},
    {"son_gonderim_at", KolonTuru::Metin}, {"created_at", KolonTuru::Metin}, {"updated_at", KolonTuru::Metin},
    {"deleted_at", KolonTuru::Metin},
};
// Nothing makes sira unique within a tab_id. Two rows may share a value, so a list sorted by it
// needs a second key, such as id, to come out the same each time.
constexpr Kolon K_tabvela_paylari[] = {
    {"business_id", KolonTuru::Metin}, {"tab_id", KolonTuru::Metin}, {"created_at", KolonTuru::Metin},
    {"updated_at", KolonTuru::Metin}, {"deleted_at", KolonTuru::Metin}, {"sira", KolonTuru::Tamsayi},
    {"koltuk", KolonTuru::Tamsayi},
};
// paylar and bolen are two integers, so a third can be held exactly as 1 and 3, which a decimal
// column cannot do. The table has no check on bolen, so code that divides by it has to deal with
// null and 0 first.
constexpr Kolon K_pay_kalemleri[] = {
    {"business_id", KolonTuru::Metin}, {"tab_id", KolonTuru::Metin}, {"pay_id", KolonTuru::Metin},
    {"order_item_id", KolonTuru::Metin}, {"created_at", KolonTuru::Metin}, {"updated_at", KolonTuru::Metin},
    {"deleted_at", KolonTuru::Metin}, {"paylar", KolonTuru::Tamsayi}, {"bolen", KolonTuru::Tamsayi},
};
// kapandi_at and kapatan_user accept null, so a row can exist before they are known. The table
// does not limit a business to one row with a null kapandi_at; that rule has to be kept by the
// writer if it is wanted.
constexpr Kolon K_satis_donemleri[] = {
    {"business_id", KolonTuru::Metin}, {"acildi_at", KolonTuru::Metin}, {"kapandi_at", KolonTuru::Metin},
    {"acan_user", KolonTuru::Metin}, {"kapatan_user", KolonTuru::Metin}, {"not_", KolonTuru::Metin},
    {"created_at", KolonTuru::Metin}, {"updated_at", KolonTuru::Metin}, {"deleted_at", KolonTuru::Metin},
    {"sira_no", KolonTuru::Tamsayi},
};
// sinir is a whole number while miktar in order_items is a decimal. A comparison must not cut the
// sum down first: 3.5 cut to 3 would pass a limit of 3.
constexpr Kolon K_satis_sinirlari[] = {
    {"business_id", KolonTuru::Metin}, {"product_id", KolonTuru::Metin}, {"baslangic", KolonTuru::Metin},
    {"olusturan", KolonTuru::Metin}, {"created_at", KolonTuru::Metin}, {"updated_at", KolonTuru::Metin},
    {"deleted_at", KolonTuru::Metin}, {"sinir", KolonTuru::Tamsayi},
};
// okc_fis_no is text, so 0042 and 42 are different values, and sorting goes by characters: "10"
// comes before "9". Numeric order needs a conversion in the query.
constexpr Kolon K_fiscal_receipts[] = {
    {"business_id", KolonTuru::Metin}, {"tab_id", KolonTuru::Metin}, {"payment_id", KolonTuru::Metin},
    {"mali_durum", KolonTuru::Metin}, {"fiscal_provider", KolonTuru::Metin}, {"okc_fis_no", KolonTuru::Metin},
    {"okc_fis_tarih", KolonTuru::Metin}, {"okc_cihaz_id", KolonTuru::Metin}, {"mali_hata_mesaj", KolonTuru::Metin},
    {"kesen_user", KolonTuru::Metin}, {"created_at", KolonTuru::Metin}, {"tutar", KolonTuru::Tamsayi},
};
// mali_parametreler has its own mali_parametreler_at apart from updated_at, so renaming the device
// can move updated_at without making old parameters look new.
constexpr Kolon K_okc_cihazlari[] = {
    {"business_id", KolonTuru::Metin}, {"ad", KolonTuru::Metin}, {"saglayici", KolonTuru::Metin},
    {"baglanti", KolonTuru::Metin}, {"terminal_id", KolonTuru::Metin}, {"branch_id", KolonTuru::Metin},
    {"seri_no", KolonTuru::Metin}, {"sicil_no", KolonTuru::Metin}, {"marka_model", KolonTuru::Metin},
    {"mali_parametreler", KolonTuru::Metin}, {"mali_parametreler_at", KolonTuru::Metin},
    {"created_at", KolonTuru::Metin}, {"updated_at", KolonTuru::Metin}, {"deleted_at", KolonTuru::Metin},
    {"aktif", KolonTuru::Tamsayi},
};
// onceki_belge_id may be null and is not checked against any table. Code that walks back through
// it has to stop on null and also on an id that finds no row.
constexpr Kolon K_mali_belgeler[] = {
    {"business_id", KolonTuru::Metin}, {"tab_id", KolonTuru::Metin}, {"okc_cihaz_id", KolonTuru::Metin},
    {"tur", KolonTuru::Metin}, {"kapsam", KolonTuru::Metin}, {"onceki_belge_id", KolonTuru::Metin},
    {"baslik", KolonTuru::Metin}, {"suzgec", KolonTuru::Metin}, {"created_at", KolonTuru::Metin},
    {"updated_at", KolonTuru::Metin}, {"nesil", KolonTuru::Tamsayi}, {"tabvela_no", KolonTuru::Tamsayi},
    {"sanal", KolonTuru::Tamsayi},
};
// Rows hang on belge_id, with surum_no as a plain integer. The pair is not unique in the CREATE
// statement, so whoever numbers the versions has to avoid giving the same number twice.
constexpr Kolon K_mali_belge_surumleri[] = {
    {"business_id", KolonTuru::Metin}, {"belge_id", KolonTuru::Metin}, {"sepet", KolonTuru::Metin},
    {"kdv_dokum", KolonTuru::Metin}, {"icerik_ozeti", KolonTuru::Metin}, {"kapsanan_gonderimler", KolonTuru::Metin},
    {"created_at", KolonTuru::Metin}, {"updated_at", KolonTuru::Metin}, {"surum_no", KolonTuru::Tamsayi},
    {"toplam", KolonTuru::Tamsayi},
};
// idem_anahtar gets no unique index from tabloOlusturSql: the same key under two different ids
// makes two rows in a table created this way. sanal is stored here as well as in mali_belgeler,
// and a change to one does not reach the other.
constexpr Kolon K_mali_belge_olaylari[] = {
    {"business_id", KolonTuru::Metin}, {"belge_id", KolonTuru::Metin}, {"tur", KolonTuru::Metin},
    {"kaynak", KolonTuru::Metin}, {"user_id", KolonTuru::Metin}, {"veri", KolonTuru::Metin},
    {"idem_anahtar", KolonTuru::Metin}, {"created_at", KolonTuru::Metin}, {"updated_at", KolonTuru::Metin},
    {"sanal", KolonTuru::Tamsayi},
};
// The table sets no check on tutar, so the sign is not fixed here. Before summing, a reader has to
// know from the writing code whether the direction lies in the sign or in another column such as
// tip.
constexpr Kolon K_kasa_hareketleri[] = {
    {"business_id", KolonTuru::Metin}, {"tip", KolonTuru::Metin}, {"sebep_kod", KolonTuru::Metin},
    {"aciklama", KolonTuru::Metin}, {"yapan_user", KolonTuru::Metin}, {"donem_id", KolonTuru::Metin},
    {"iptal_of", KolonTuru::Metin}, {"iptal_sebep", KolonTuru::Metin}, {"created_at", KolonTuru::Metin},
    {"kasa_cekmecesi_id", KolonTuru::Metin}, {"tutar", KolonTuru::Tamsayi},
};
// varsayilan is an ordinary integer, so several drawers of one business can hold 1. Code that
// moves the default has to clear the old row as well as set the new one.
constexpr Kolon K_kasa_cekmeceleri[] = {
    {"business_id", KolonTuru::Metin}, {"ad", KolonTuru::Metin}, {"sayim", KolonTuru::Metin},
    {"yazici_id", KolonTuru::Metin}, {"yazici_portu", KolonTuru::Metin}, {"created_at", KolonTuru::Metin},
    {"updated_at", KolonTuru::Metin}, {"deleted_at", KolonTuru::Metin}, {"varsayilan", KolonTuru::Tamsayi},
    {"acilis_tutari", KolonTuru::Tamsayi}, {"nakit_disi_dahil", KolonTuru::Tamsayi},
    {"nakitte_ac", KolonTuru::Tamsayi}, {"nakit_disinda_ac", KolonTuru::Tamsayi},
    {"acmak_yetki_gerekir", KolonTuru::Tamsayi},
};
// tip_ad keeps a name next to gider_tipi_id, so an expense reads the same after the type is
// renamed. gider_at is apart from created_at: an expense of 2026-05-01 can be entered on
// 2026-05-03, and a report has to choose the day it counts by.
constexpr Kolon K_giderler[] = {
    {"business_id", KolonTuru::Metin}, {"kategori", KolonTuru::Metin}, {"gider_tipi_id", KolonTuru::Metin},
    {"tip_ad", KolonTuru::Metin}, {"odeme_tipi", KolonTuru::Metin}, {"aciklama", KolonTuru::Metin},
    {"giren_user", KolonTuru::Metin}, {"gider_at", KolonTuru::Metin}, {"created_at", KolonTuru::Metin},
    {"deleted_at", KolonTuru::Metin}, {"kasa_hareket_id", KolonTuru::Metin}, {"tutar", KolonTuru::Tamsayi},
};
// Has deleted_at but no updated_at, so a changed ad leaves no time behind in this table.
constexpr Kolon K_gider_gruplari[] = {
    {"business_id", KolonTuru::Metin}, {"ad", KolonTuru::Metin}, {"sistem_kod", KolonTuru::Metin},
    {"deleted_at", KolonTuru::Metin}, {"sira", KolonTuru::Tamsayi},
};
// grup_id ties a type to its group by value only. Marking a group deleted does not touch its
// types, so code that lists types has to decide about those whose group carries deleted_at.
constexpr Kolon K_gider_tipleri[] = {
    {"business_id", KolonTuru::Metin}, {"grup_id", KolonTuru::Metin}, {"ad", KolonTuru::Metin},
    {"sistem_kod", KolonTuru::Metin}, {"deleted_at", KolonTuru::Metin}, {"sira", KolonTuru::Tamsayi},
};
// at and created_at are two times and can differ. AT is also a word of SQL, as in AT TIME ZONE;
// the quotes that tabloOlusturSql puts around names keep it a plain column name.
constexpr Kolon K_personel_mesai[] = {
    {"business_id", KolonTuru::Metin}, {"user_id", KolonTuru::Metin}, {"tip", KolonTuru::Metin},
    {"eslesen_id", KolonTuru::Metin}, {"kaynak", KolonTuru::Metin}, {"by_user", KolonTuru::Metin},
    {"at", KolonTuru::Metin}, {"created_at", KolonTuru::Metin}, {"updated_at", KolonTuru::Metin},
    {"deleted_at", KolonTuru::Metin}, {"beyan_bahsis", KolonTuru::Tamsayi},
};
// There is no deleted_at, but a method can be switched off through aktif while payments keep their
// yontem_id. okc_odeme_tipi and okc_yemek_karti_firma may be null, and a reader that turns null
// into 0 would mix up "not set" with a stored 0.
constexpr Kolon K_payment_methods[] = {
    {"business_id", KolonTuru::Metin}, {"ad", KolonTuru::Metin}, {"tip", KolonTuru::Metin},
    {"muhasebe_kodu", KolonTuru::Metin}, {"updated_at", KolonTuru::Metin}, {"kasada_sayilir", KolonTuru::Tamsayi},
    {"cekmece_acilir", KolonTuru::Tamsayi}, {"sistem", KolonTuru::Tamsayi}, {"aktif", KolonTuru::Tamsayi},
    {"sira", KolonTuru::Tamsayi}, {"nakit_benzeri", KolonTuru::Tamsayi}, {"qr_ile_odeme", KolonTuru::Tamsayi},
    {"hizli_odeme", KolonTuru::Tamsayi}, {"okc_odeme_tipi", KolonTuru::Tamsayi},
    {"okc_yemek_karti_firma", KolonTuru::Tamsayi},
};
// Matches what transfer_islemleri.cpp writes: the eight keys built by alanlar, business_id from
// addTransferIslem and deleted_at from deleteTransferIslem. A field added there needs a column
// here too. tutar stays null when the amount is to be asked on the POS.
constexpr Kolon K_transfer_islemleri[] = {
    {"business_id", KolonTuru::Metin}, {"ad", KolonTuru::Metin}, {"aciklama", KolonTuru::Metin},
    {"kaynak_yontem", KolonTuru::Metin}, {"hedef_yontem", KolonTuru::Metin}, {"updated_at", KolonTuru::Metin},
    {"deleted_at", KolonTuru::Metin}, {"tutar", KolonTuru::Tamsayi}, {"fis_bas", KolonTuru::Tamsayi},
    {"aktif", KolonTuru::Tamsayi},
};
// deger is one integer for whatever tip the discount has, so the two have to be read together: 10
// alone does not say whether it is a share or an amount.
constexpr Kolon K_tanimli_indirimler[] = {
    {"business_id", KolonTuru::Metin}, {"ad", KolonTuru::Metin}, {"tip", KolonTuru::Metin},
    {"grup", KolonTuru::Metin}, {"kod", KolonTuru::Metin}, {"deleted_at", KolonTuru::Metin},
    {"deger", KolonTuru::Tamsayi}, {"sira", KolonTuru::Tamsayi}, {"aktif", KolonTuru::Tamsayi},
    {"ozel_tutar", KolonTuru::Tamsayi}, {"qr_ile", KolonTuru::Tamsayi}, {"vergisiz", KolonTuru::Tamsayi},
    {"fise_yaz", KolonTuru::Tamsayi}, {"zayi_isaretler", KolonTuru::Tamsayi},
};
// Without deleted_at a removed link can't be kept here as a marked row, as it can in
// urun_modifier_gruplari.
constexpr Kolon K_indirim_muhasebe_gruplari[] = {
    {"business_id", KolonTuru::Metin}, {"indirim_id", KolonTuru::Metin}, {"grup_id", KolonTuru::Metin},
    {"created_at", KolonTuru::Metin}, {"updated_at", KolonTuru::Metin},
};
// A reason can be marked through deleted_at or switched off through aktif. A picker that tests
// just one of them would still offer rows turned off by the other.
constexpr Kolon K_iptal_sebepleri[] = {
    {"business_id", KolonTuru::Metin}, {"ad", KolonTuru::Metin}, {"tur", KolonTuru::Metin},
    {"created_at", KolonTuru::Metin}, {"updated_at", KolonTuru::Metin}, {"deleted_at", KolonTuru::Metin},
    {"stok_geri_ver", KolonTuru::Tamsayi}, {"fis_yazdir", KolonTuru::Tamsayi},
    {"uretim_fisi_yazdir", KolonTuru::Tamsayi}, {"aktif", KolonTuru::Tamsayi}, {"sira", KolonTuru::Tamsayi},
};
// takeaway_modu and siparis_tamamlama are text with no check on their values, so a value the app
// does not know can be stored. A reader needs a branch for that, as yontemAdi has for payment
// methods.
constexpr Kolon K_order_profilleri[] = {
    {"business_id", KolonTuru::Metin}, {"ad", KolonTuru::Metin}, {"kod", KolonTuru::Metin},
    {"tip", KolonTuru::Metin}, {"fiyat_listesi_id", KolonTuru::Metin}, {"takeaway_modu", KolonTuru::Metin},
    {"siparis_tamamlama", KolonTuru::Metin}, {"deleted_at", KolonTuru::Metin}, {"otomatik", KolonTuru::Tamsayi},
    {"oncelik", KolonTuru::Tamsayi}, {"aktif", KolonTuru::Tamsayi}, {"hazirlik_suresi_dk", KolonTuru::Tamsayi},
    {"musteri_zorunlu", KolonTuru::Tamsayi}, {"teslim_kodu_fiste", KolonTuru::Tamsayi},
    {"taslak_fis_olusturunca", KolonTuru::Tamsayi}, {"taslak_fis_hazirlaninca", KolonTuru::Tamsayi},
    {"sonraki_siparislerde", KolonTuru::Tamsayi}, {"odenmemis_kalemlere", KolonTuru::Tamsayi},
};
// gunler is an integer here, but zamanli_olaylar has a text column of the same name beside its
// integer gun_maskesi, so code that reads one can't be used for the other unchanged. The table
// allows a start above the end: with baslangic_dk 1320 and bitis_dk 120 a plain between test
// matches nothing.
constexpr Kolon K_order_profili_zaman[] = {
    {"business_id", KolonTuru::Metin}, {"profil_id", KolonTuru::Metin}, {"deleted_at", KolonTuru::Metin},
    {"gunler", KolonTuru::Tamsayi}, {"baslangic_dk", KolonTuru::Tamsayi}, {"bitis_dk", KolonTuru::Tamsayi},
    {"dogrudan_satis", KolonTuru::Tamsayi}, {"masa_siparisi", KolonTuru::Tamsayi}, {"aktif", KolonTuru::Tamsayi},
};
// Only a start is stored. With no end column, the point where a shift stops has to be worked out
// from something else, such as another row's start.
constexpr Kolon K_raporlama_vardiyalari[] = {
    {"business_id", KolonTuru::Metin}, {"ad", KolonTuru::Metin}, {"updated_at", KolonTuru::Metin},
    {"deleted_at", KolonTuru::Metin}, {"baslangic_dk", KolonTuru::Tamsayi},
};
// The days are text. In the form 2026-05-01, as sadakat_test.cpp uses it, text order is also day
// order, so 2026-05-01 sorts before 2026-05-02. The rules that kampanyaHatalari checks, such as a
// target of at least 1, are not part of the table.
constexpr Kolon K_sadakat_kampanya[] = {
    {"business_id", KolonTuru::Metin}, {"ad", KolonTuru::Metin}, {"odul_product_id", KolonTuru::Metin},
    {"baslangic_gun", KolonTuru::Metin}, {"bitis_gun", KolonTuru::Metin}, {"aciklama", KolonTuru::Metin},
    {"created_at", KolonTuru::Metin}, {"updated_at", KolonTuru::Metin}, {"deleted_at", KolonTuru::Metin},
    {"hedef", KolonTuru::Tamsayi}, {"aktif", KolonTuru::Tamsayi},
};
// miktar is an integer here, while order_items, urun_recete and zayi hold a decimal under the same
// name. No balance is stored: sadakatBakiyesi gets bakiye from a query's result, so a movement
// added here needs no second write to a total.
constexpr Kolon K_sadakat_hareket[] = {
    {"business_id", KolonTuru::Metin}, {"musteri_id", KolonTuru::Metin}, {"kampanya_id", KolonTuru::Metin},
    {"tab_id", KolonTuru::Metin}, {"tip", KolonTuru::Metin}, {"iptal_of", KolonTuru::Metin},
    {"by_user", KolonTuru::Metin}, {"created_at", KolonTuru::Metin}, {"miktar", KolonTuru::Tamsayi},
};
// Prices, rates, limits and flags are all integers, and the type does not tell them apart;
// kritik_stok is the one decimal. The choice limits are called secim_min and secim_max here but
// min_secim and max_secim in modifier_gruplari and combo_bilesenleri, so kolon("min_secim") on
// this table gives nullptr.
constexpr Kolon K_products[] = {
    {"business_id", KolonTuru::Metin}, {"category_id", KolonTuru::Metin}, {"ad", KolonTuru::Metin},
    {"prep_station", KolonTuru::Metin}, {"tip", KolonTuru::Metin}, {"birim", KolonTuru::Metin},
    {"tukendi_bitis", KolonTuru::Metin}, {"gorsel_path", KolonTuru::Metin}, {"muhasebe_grup_id", KolonTuru::Metin},
    {"vergi_profili_id", KolonTuru::Metin}, {"sku", KolonTuru::Metin}, {"pos_ad", KolonTuru::Metin},
    {"uretim_ad", KolonTuru::Metin}, {"recete_tipi", KolonTuru::Metin}, {"pos_renk", KolonTuru::Metin},
    {"barkod", KolonTuru::Metin}, {"fiyat_kipi", KolonTuru::Metin}, {"fiyat_tipi", KolonTuru::Metin},
    {"deleted_at", KolonTuru::Metin}, {"fiyat", KolonTuru::Tamsayi}, {"aktif", KolonTuru::Tamsayi},
    {"kdv_orani", KolonTuru::Tamsayi}, {"tukendi", KolonTuru::Tamsayi}, {"stok_takip", KolonTuru::Tamsayi},
    {"alkollu", KolonTuru::Tamsayi}, {"damga_kazandirir", KolonTuru::Tamsayi},
    {"hazirlik_gerekmez", KolonTuru::Tamsayi}, {"uretim_tek_satir", KolonTuru::Tamsayi},
    {"stok_satis_dusmez", KolonTuru::Tamsayi}, {"secim_min", KolonTuru::Tamsayi}, {"secim_max", KolonTuru::Tamsayi},
    {"tek_basina_satilmaz", KolonTuru::Tamsayi}, {"combo_oto_oner", KolonTuru::Tamsayi},
    {"hesap_combo_tek_satir", KolonTuru::Tamsayi}, {"combo_stok_sayac", KolonTuru::Tamsayi},
    {"servis_sira", KolonTuru::Tamsayi}, {"indirim_edilebilir", KolonTuru::Tamsayi},
    {"ikram_edilebilir", KolonTuru::Tamsayi}, {"ad_degistirilebilir", KolonTuru::Tamsayi},
    {"kisi_sayisina_bagli", KolonTuru::Tamsayi}, {"once_ara_toplam", KolonTuru::Tamsayi},
    {"servis_sirasi_devam", KolonTuru::Tamsayi}, {"kritik_stok", KolonTuru::Ondalik},
};
// servis_sira also exists on products and order_items as a separate column that may be null.
// Changing it here does not alter rows in those tables.
constexpr Kolon K_menu_categories[] = {
    {"business_id", KolonTuru::Metin}, {"ad", KolonTuru::Metin}, {"deleted_at", KolonTuru::Metin},
    {"sira", KolonTuru::Tamsayi}, {"servis_sira", KolonTuru::Tamsayi},
};
// Nothing compares min_secim with max_secim: a group with 2 and 1 can be stored although no choice
// satisfies it. The editing code has to refuse it before the write.
constexpr Kolon K_modifier_gruplari[] = {
    {"business_id", KolonTuru::Metin}, {"ad", KolonTuru::Metin}, {"sku", KolonTuru::Metin},
    {"deleted_at", KolonTuru::Metin}, {"min_secim", KolonTuru::Tamsayi}, {"max_secim", KolonTuru::Tamsayi},
    {"sira", KolonTuru::Tamsayi}, {"aktif", KolonTuru::Tamsayi},
};
// fiyat_farki has no check on its sign, so an option may lower a price: 5000 with a difference of
// -500 gives 4500.
constexpr Kolon K_modifier_secenekleri[] = {
    {"business_id", KolonTuru::Metin}, {"grup_id", KolonTuru::Metin}, {"ad", KolonTuru::Metin},
    {"product_id", KolonTuru::Metin}, {"deleted_at", KolonTuru::Metin}, {"fiyat_farki", KolonTuru::Tamsayi},
    {"varsayilan", KolonTuru::Tamsayi}, {"sira", KolonTuru::Tamsayi}, {"aktif", KolonTuru::Tamsayi},
};
// sira belongs to the link and not to the group, so one modifier group can stand first on one
// product and third on another.
constexpr Kolon K_urun_modifier_gruplari[] = {
    {"business_id", KolonTuru::Metin}, {"product_id", KolonTuru::Metin}, {"grup_id", KolonTuru::Metin},
    {"deleted_at", KolonTuru::Metin}, {"sira", KolonTuru::Tamsayi},
};
// combo_product_id and grup_product_id both accept null, and the table does not demand that
// exactly one of them be filled. Code that reads a component has to look at which is set.
constexpr Kolon K_combo_bilesenleri[] = {
    {"business_id", KolonTuru::Metin}, {"combo_product_id", KolonTuru::Metin},
    {"grup_product_id", KolonTuru::Metin}, {"ad", KolonTuru::Metin}, {"tip", KolonTuru::Metin},
    {"deleted_at", KolonTuru::Metin}, {"min_secim", KolonTuru::Tamsayi}, {"max_secim", KolonTuru::Tamsayi},
    {"sira", KolonTuru::Tamsayi}, {"aktif", KolonTuru::Tamsayi},
};
// An option carries bilesen_id as well as grup_product_id. A query on bilesen_id alone does not
// find a row where that column is null, even if grup_product_id is filled.
constexpr Kolon K_combo_secenekleri[] = {
    {"business_id", KolonTuru::Metin}, {"bilesen_id", KolonTuru::Metin}, {"grup_product_id", KolonTuru::Metin},
    {"product_id", KolonTuru::Metin}, {"deleted_at", KolonTuru::Metin}, {"fiyat_farki", KolonTuru::Tamsayi},
    {"varsayilan", KolonTuru::Tamsayi}, {"sira", KolonTuru::Tamsayi}, {"aktif", KolonTuru::Tamsayi},
};
// Holds no prices; those are in fiyat_listesi_kalem under liste_id. Marking a list deleted leaves
// its price rows unmarked, so a price query has to look at the list too.
constexpr Kolon K_fiyat_listeleri[] = {
    {"business_id", KolonTuru::Metin}, {"ad", KolonTuru::Metin}, {"created_at", KolonTuru::Metin},
    {"deleted_at", KolonTuru::Metin}, {"aktif", KolonTuru::Tamsayi},
};
// A null fiyat is not a price of 0: COALESCE(null, 1500) gives 1500, while COALESCE(0, 1500) gives
// 0. Code that falls back on another price has to test for null and not for zero.
constexpr Kolon K_fiyat_listesi_kalem[] = {
    {"business_id", KolonTuru::Metin}, {"liste_id", KolonTuru::Metin}, {"product_id", KolonTuru::Metin},
    {"deleted_at", KolonTuru::Metin}, {"fiyat", KolonTuru::Tamsayi},
};
// oran is a whole number, so a rate with a fraction, such as 7.5, fits only in a scaled unit. Its
// columns don't say which unit is used.
constexpr Kolon K_vergi_oranlari[] = {
    {"business_id", KolonTuru::Metin}, {"ad", KolonTuru::Metin}, {"kod", KolonTuru::Metin},
    {"muhasebe_hesap_kodu", KolonTuru::Metin}, {"updated_at", KolonTuru::Metin}, {"deleted_at", KolonTuru::Metin},
    {"oran", KolonTuru::Tamsayi}, {"fiyata_dahil", KolonTuru::Tamsayi}, {"sira", KolonTuru::Tamsayi},
};
// Joins a profil_id to an oran_id, with baslangic and bitis as text bounds that may be null. In
// SQL a comparison with null is not true, so a row with an open bound drops out of a date filter
// unless null is tested on its own.
constexpr Kolon K_vergi_kurallari[] = {
    {"business_id", KolonTuru::Metin}, {"profil_id", KolonTuru::Metin}, {"oran_id", KolonTuru::Metin},
    {"baslangic", KolonTuru::Metin}, {"bitis", KolonTuru::Metin}, {"kaynak", KolonTuru::Metin},
    {"updated_at", KolonTuru::Metin}, {"deleted_at", KolonTuru::Metin}, {"sira", KolonTuru::Tamsayi},
};
// oran stands here as well as in vergi_oranlari, so a profile can hold a rate beside those reached
// through vergi_kurallari. Nothing in the schema keeps the two equal.
constexpr Kolon K_vergi_profilleri[] = {
    {"business_id", KolonTuru::Metin}, {"ad", KolonTuru::Metin}, {"aciklama", KolonTuru::Metin},
    {"updated_at", KolonTuru::Metin}, {"deleted_at", KolonTuru::Metin}, {"oran", KolonTuru::Tamsayi},
    {"sira", KolonTuru::Tamsayi},
};
// vergi_profili_id is on this table and on products, and products also has muhasebe_grup_id. There
// are thus two ways from a product to a tax profile, and the reading code has to settle which one
// goes first.
constexpr Kolon K_muhasebe_gruplari[] = {
    {"business_id", KolonTuru::Metin}, {"ad", KolonTuru::Metin}, {"muhasebe_kodu", KolonTuru::Metin},
    {"vergi_profili_id", KolonTuru::Metin}, {"updated_at", KolonTuru::Metin}, {"deleted_at", KolonTuru::Metin},
    {"kisi_sayisi_zorunlu", KolonTuru::Tamsayi}, {"okc_kisim_no", KolonTuru::Tamsayi}, {"sira", KolonTuru::Tamsayi},
    {"aktif", KolonTuru::Tamsayi},
};
// Top of a chain: istatistik_degerleri refers to a category through kategori_id, and the two
// tables after it link a value to an accounting group or to a product.
constexpr Kolon K_istatistik_kategorileri[] = {
    {"business_id", KolonTuru::Metin}, {"ad", KolonTuru::Metin}, {"updated_at", KolonTuru::Metin},
    {"deleted_at", KolonTuru::Metin}, {"sira", KolonTuru::Tamsayi},
};
// The same ad can occur under two categories, so a lookup by ad needs kategori_id as well.
constexpr Kolon K_istatistik_degerleri[] = {
    {"business_id", KolonTuru::Metin}, {"kategori_id", KolonTuru::Metin}, {"ad", KolonTuru::Metin},
    {"updated_at", KolonTuru::Metin}, {"deleted_at", KolonTuru::Metin}, {"sira", KolonTuru::Tamsayi},
};
// kategori_id is repeated beside deger_id although the value's own row has it. Both have to be
// taken from the same value: if value v1 belongs to k1 and the link says k2, a query grouping by
// the link counts it under k2.
constexpr Kolon K_muhasebe_grup_istatistik[] = {
    {"business_id", KolonTuru::Metin}, {"grup_id", KolonTuru::Metin}, {"kategori_id", KolonTuru::Metin},
    {"deger_id", KolonTuru::Metin}, {"updated_at", KolonTuru::Metin}, {"deleted_at", KolonTuru::Metin},
};
// The same columns as muhasebe_grup_istatistik with product_id in place of grup_id, so a query for
// one fits the other once that name is changed.
constexpr Kolon K_urun_istatistik[] = {
    {"business_id", KolonTuru::Metin}, {"product_id", KolonTuru::Metin}, {"kategori_id", KolonTuru::Metin},
    {"deger_id", KolonTuru::Metin}, {"updated_at", KolonTuru::Metin}, {"deleted_at", KolonTuru::Metin},
};
constexpr Kolon K_uretim_talimatlari[] = {
    {"business_id", KolonTuru::Metin}, {"ad", KolonTuru::Metin}, {"tip", KolonTuru::Metin},
    {"updated_at", KolonTuru::Metin}, {"deleted_at", KolonTuru::Metin}, {"diyez", KolonTuru::Tamsayi},
    {"aktif", KolonTuru::Tamsayi}, {"sira", KolonTuru::Tamsayi},
};
// aktif is on the instruction and on each option, so an active option can sit under an instruction
// that is switched off. A list of usable options has to test both rows.
constexpr Kolon K_uretim_talimat_secenekleri[] = {
    {"business_id", KolonTuru::Metin}, {"talimat_id", KolonTuru::Metin}, {"ad", KolonTuru::Metin},
    {"updated_at", KolonTuru::Metin}, {"deleted_at", KolonTuru::Metin}, {"aktif", KolonTuru::Tamsayi},
    {"sira", KolonTuru::Tamsayi},
};
// Apart from the ids there are only two times. Since id is the key, adding a link again under a
// new id makes a second row, unless the writer first looks for the old one, marked or not.
constexpr Kolon K_urun_talimat_baglari[] = {
    {"business_id", KolonTuru::Metin}, {"product_id", KolonTuru::Metin}, {"talimat_id", KolonTuru::Metin},
    {"updated_at", KolonTuru::Metin}, {"deleted_at", KolonTuru::Metin},
};
constexpr Kolon K_hazir_notlar[] = {
    {"business_id", KolonTuru::Metin}, {"ad", KolonTuru::Metin}, {"tip", KolonTuru::Metin},
    {"updated_at", KolonTuru::Metin}, {"deleted_at", KolonTuru::Metin}, {"aktif", KolonTuru::Tamsayi},
    {"sira", KolonTuru::Tamsayi}, {"fise_yaz", KolonTuru::Tamsayi},
};
// tip_masa, tip_gelal and tip_paket are separate integers beside the text tip, so more than one
// can be set at once. kapali_siparis_profilleri is a single text column, so SQL can't join on
// parts of it without taking the text apart.
constexpr Kolon K_uretim_merkezleri[] = {
    {"business_id", KolonTuru::Metin}, {"ad", KolonTuru::Metin}, {"renk", KolonTuru::Metin},
    {"tip", KolonTuru::Metin}, {"yazdirma_profili_id", KolonTuru::Metin},
    {"kapali_siparis_profilleri", KolonTuru::Metin}, {"yazi_boyu", KolonTuru::Metin},
    {"updated_at", KolonTuru::Metin}, {"deleted_at", KolonTuru::Metin}, {"sira", KolonTuru::Tamsayi},
    {"tum_kalemler", KolonTuru::Tamsayi}, {"tip_masa", KolonTuru::Tamsayi}, {"tip_gelal", KolonTuru::Tamsayi},
    {"tip_paket", KolonTuru::Tamsayi}, {"kaba_gore_sirala", KolonTuru::Tamsayi},
    {"bilet_siparis", KolonTuru::Tamsayi}, {"bilet_kurs", KolonTuru::Tamsayi},
    {"bilet_transfer", KolonTuru::Tamsayi}, {"ust_bosluk", KolonTuru::Tamsayi}, {"sku_bas", KolonTuru::Tamsayi},
    {"kalem_basina_bilet", KolonTuru::Tamsayi}, {"kalin_cizgi", KolonTuru::Tamsayi},
    {"cekmece_ac", KolonTuru::Tamsayi}, {"teslimat_bilgisi", KolonTuru::Tamsayi},
};
// hedef_id and hedef_kod both accept null, and a row with neither can be stored. Matching code has
// to expect that, as a null never equals the value it is compared with.
constexpr Kolon K_uretim_merkezi_kural[] = {
    {"business_id", KolonTuru::Metin}, {"merkez_id", KolonTuru::Metin}, {"kapsam", KolonTuru::Metin},
    {"hedef_id", KolonTuru::Metin}, {"hedef_kod", KolonTuru::Metin}, {"updated_at", KolonTuru::Metin},
    {"deleted_at", KolonTuru::Metin},
};
// ikincil has no default. A row written without it holds null, which the test ikincil = 0 skips,
// so a writer should set it each time.
constexpr Kolon K_urun_merkez[] = {
    {"business_id", KolonTuru::Metin}, {"product_id", KolonTuru::Metin}, {"merkez_id", KolonTuru::Metin},
    {"updated_at", KolonTuru::Metin}, {"deleted_at", KolonTuru::Metin}, {"ikincil", KolonTuru::Tamsayi},
};
// The same shape as urun_merkez, with grup_id for product_id. As products has muhasebe_grup_id, a
// product can reach a centre directly or through its group.
constexpr Kolon K_muhasebe_grup_merkez[] = {
    {"business_id", KolonTuru::Metin}, {"grup_id", KolonTuru::Metin}, {"merkez_id", KolonTuru::Metin},
    {"updated_at", KolonTuru::Metin}, {"deleted_at", KolonTuru::Metin}, {"ikincil", KolonTuru::Tamsayi},
};
// Both addresses are text and compare by their characters: AA:BB and aa:bb are different values
// unless a query folds the case.
constexpr Kolon K_yazicilar[] = {
    {"business_id", KolonTuru::Metin}, {"ad", KolonTuru::Metin}, {"surucu", KolonTuru::Metin},
    {"ip_adresi", KolonTuru::Metin}, {"donanim_adresi", KolonTuru::Metin}, {"created_at", KolonTuru::Metin},
    {"updated_at", KolonTuru::Metin}, {"deleted_at", KolonTuru::Metin},
    {"durum_kontrolu_kapali", KolonTuru::Tamsayi}, {"aktif", KolonTuru::Tamsayi}, {"sira", KolonTuru::Tamsayi},
};
// kopya has no default in the CREATE statement, so leaving it out stores null and not 1. Code that
// loops over copies has to choose a number for null.
constexpr Kolon K_yazdirma_profilleri[] = {
    {"business_id", KolonTuru::Metin}, {"ad", KolonTuru::Metin}, {"created_at", KolonTuru::Metin},
    {"updated_at", KolonTuru::Metin}, {"deleted_at", KolonTuru::Metin}, {"kopya", KolonTuru::Tamsayi},
    {"yedek_basligi", KolonTuru::Tamsayi}, {"aktif", KolonTuru::Tamsayi},
};
// sira puts the printers of a profile in order. Values may have gaps, such as 0, 1 and 3 after a
// link is removed, so the next printer is the one with the next higher sira and not sira plus one.
constexpr Kolon K_yazdirma_profili_yazici[] = {
    {"business_id", KolonTuru::Metin}, {"profil_id", KolonTuru::Metin}, {"yazici_id", KolonTuru::Metin},
    {"created_at", KolonTuru::Metin}, {"updated_at", KolonTuru::Metin}, {"sira", KolonTuru::Tamsayi},
};
// kilit_bitis is text, and comparing it as text with the current time works only if both have one
// fixed-width form. 2026-05-01T09:00 sorts before 2026-05-01T10:00, but T9:00 would sort after
// T10:00.
constexpr Kolon K_baski_isleri[] = {
    {"business_id", KolonTuru::Metin}, {"tip", KolonTuru::Metin}, {"tab_id", KolonTuru::Metin},
    {"merkez_id", KolonTuru::Metin}, {"profil_id", KolonTuru::Metin}, {"ilk_gonderim_id", KolonTuru::Metin},
    {"durum", KolonTuru::Metin}, {"sahip_cihaz", KolonTuru::Metin}, {"kilit_bitis", KolonTuru::Metin},
    {"hazir_at", KolonTuru::Metin}, {"hata", KolonTuru::Metin}, {"created_at", KolonTuru::Metin},
    {"updated_at", KolonTuru::Metin}, {"deleted_at", KolonTuru::Metin}, {"deneme", KolonTuru::Tamsayi},
    {"yazici_sirasi", KolonTuru::Tamsayi}, {"yeniden_basim", KolonTuru::Tamsayi}, {"arsiv", KolonTuru::Tamsayi},
};
// is_id ties each row to a print job, so one job can cover several gonderim_id values, while the
// job's own ilk_gonderim_id holds just one.
constexpr Kolon K_baski_isi_partileri[] = {
    {"business_id", KolonTuru::Metin}, {"is_id", KolonTuru::Metin}, {"gonderim_id", KolonTuru::Metin},
    {"created_at", KolonTuru::Metin}, {"sira", KolonTuru::Tamsayi},
};
// kalin, cift_genislik, cift_yukseklik and buyuk_harf are independent, so a line can have several
// of them at once and printing code has to apply each by itself.
constexpr Kolon K_fis_sablon_satirlari[] = {
    {"business_id", KolonTuru::Metin}, {"kip", KolonTuru::Metin}, {"bolge", KolonTuru::Metin},
    {"tur", KolonTuru::Metin}, {"metin", KolonTuru::Metin}, {"hiza", KolonTuru::Metin},
    {"updated_at", KolonTuru::Metin}, {"deleted_at", KolonTuru::Metin}, {"sira", KolonTuru::Tamsayi},
    {"kalin", KolonTuru::Tamsayi}, {"cift_genislik", KolonTuru::Tamsayi}, {"cift_yukseklik", KolonTuru::Tamsayi},
    {"buyuk_harf", KolonTuru::Tamsayi}, {"unvan_kullan", KolonTuru::Tamsayi},
};
// yazdirma_profili_id is found here, in uretim_merkezleri and in areas, and pos_yapilandirmalari
// has fis_yazdirma_profili_id. No foreign key guards them, so before a profile is removed each of
// these has to be searched for its id.
constexpr Kolon K_cihazlar[] = {
    {"business_id", KolonTuru::Metin}, {"ad", KolonTuru::Metin}, {"tip", KolonTuru::Metin},
    {"platform", KolonTuru::Metin}, {"uygulama_surumu", KolonTuru::Metin},
    {"yazdirma_profili_id", KolonTuru::Metin}, {"son_gorulme", KolonTuru::Metin}, {"menu_id", KolonTuru::Metin},
    {"yapilandirma_id", KolonTuru::Metin}, {"okc_cihaz_id", KolonTuru::Metin},
    {"kasa_cekmecesi_id", KolonTuru::Metin}, {"created_at", KolonTuru::Metin}, {"updated_at", KolonTuru::Metin},
    {"deleted_at", KolonTuru::Metin}, {"aktif", KolonTuru::Tamsayi}, {"okc_kullan", KolonTuru::Tamsayi},
};
// Mostly switches, and none gets a default: one that a row doesn't set is null, and the reader has
// to say what null means. The fis_ and bilet_ columns are set apart even where the rest of the
// name agrees, as in fis_kisi_sayisi and bilet_kisi_sayisi.
constexpr Kolon K_pos_yapilandirmalari[] = {
    {"business_id", KolonTuru::Metin}, {"ad", KolonTuru::Metin}, {"menu_id", KolonTuru::Metin},
    {"servis_akisi", KolonTuru::Metin}, {"giris_ekrani", KolonTuru::Metin}, {"siparis_sonrasi", KolonTuru::Metin},
    {"bahsis_oneri", KolonTuru::Metin}, {"kapali_profiller", KolonTuru::Metin},
    {"fis_yazdirma_profili_id", KolonTuru::Metin}, {"masa_gorunum", KolonTuru::Metin},
    {"created_at", KolonTuru::Metin}, {"updated_at", KolonTuru::Metin}, {"deleted_at", KolonTuru::Metin},
    {"varsayilan", KolonTuru::Tamsayi}, {"servis_sira_kullan", KolonTuru::Tamsayi},
    {"dogrudan_beklet", KolonTuru::Tamsayi}, {"grup_siparis_aktif", KolonTuru::Tamsayi},
    {"grup_siparis_ara_sn", KolonTuru::Tamsayi}, {"grup_siparis_toplam_sn", KolonTuru::Tamsayi},
    {"bar_hesabi_kullan", KolonTuru::Tamsayi}, {"bolme_kullan", KolonTuru::Tamsayi},
    {"bahsis_acik", KolonTuru::Tamsayi}, {"urun_sutun", KolonTuru::Tamsayi}, {"urun_sutun_tel", KolonTuru::Tamsayi},
    {"hareketsiz_uyari", KolonTuru::Tamsayi}, {"hareketsiz_sari_dk", KolonTuru::Tamsayi},
    {"hareketsiz_kirmizi_dk", KolonTuru::Tamsayi}, {"fis_isletme_adi", KolonTuru::Tamsayi},
    {"fis_siparis_profili", KolonTuru::Tamsayi}, {"fis_kisi_sayisi", KolonTuru::Tamsayi},
    {"fis_sifir_fiyatli", KolonTuru::Tamsayi}, {"fis_musteri_adi", KolonTuru::Tamsayi},
    {"fis_musteri_adresi", KolonTuru::Tamsayi}, {"fis_kdv_haric_toplam", KolonTuru::Tamsayi},
    {"fis_qr_acik", KolonTuru::Tamsayi}, {"on_hesapta_kdv_orani", KolonTuru::Tamsayi},
    {"satista_kdv_orani_goster", KolonTuru::Tamsayi}, {"bilet_salon_adi", KolonTuru::Tamsayi},
    {"bilet_koltuk", KolonTuru::Tamsayi}, {"bilet_kisi_sayisi", KolonTuru::Tamsayi},
    {"bilet_kurs_gecmisi", KolonTuru::Tamsayi}, {"bilet_siparis_profili", KolonTuru::Tamsayi},
    {"bilet_fiyat", KolonTuru::Tamsayi}, {"bilet_musteri_adresi", KolonTuru::Tamsayi},
    {"bilet_ayrac", KolonTuru::Tamsayi}, {"bilet_gruba_gore_sirala", KolonTuru::Tamsayi},
    {"bilet_birlestir", KolonTuru::Tamsayi},
};
// taslak_degisiklik is a stored flag and not worked out from the screens and buttons, so code that
// edits those has to set it as well.
constexpr Kolon K_menuler[] = {
    {"business_id", KolonTuru::Metin}, {"ad", KolonTuru::Metin}, {"yayinlandi_at", KolonTuru::Metin},
    {"updated_at", KolonTuru::Metin}, {"deleted_at", KolonTuru::Metin}, {"aktif", KolonTuru::Tamsayi},
    {"sira", KolonTuru::Tamsayi}, {"taslak_degisiklik", KolonTuru::Tamsayi},
};
// parent_ekran_id can name another screen, and the table does not stop two screens from naming
// each other. Code that follows it needs a limit or a record of the screens already seen.
constexpr Kolon K_menu_ekranlar[] = {
    {"business_id", KolonTuru::Metin}, {"menu_id", KolonTuru::Metin}, {"parent_ekran_id", KolonTuru::Metin},
    {"ad", KolonTuru::Metin}, {"renk", KolonTuru::Metin}, {"updated_at", KolonTuru::Metin},
    {"deleted_at", KolonTuru::Metin}, {"arka_plan", KolonTuru::Tamsayi}, {"yonetici_only", KolonTuru::Tamsayi},
    {"coklu_secim", KolonTuru::Tamsayi}, {"sira", KolonTuru::Tamsayi},
};
// Targets have a column each, such as product_id, alt_ekran_id or indirim_id, and all accept null.
// The table allows none or several to be filled, so a reader has to handle a button whose expected
// target is missing.
constexpr Kolon K_menu_butonlar[] = {
    {"business_id", KolonTuru::Metin}, {"ekran_id", KolonTuru::Metin}, {"tip", KolonTuru::Metin},
    {"product_id", KolonTuru::Metin}, {"alt_ekran_id", KolonTuru::Metin}, {"indirim_id", KolonTuru::Metin},
    {"talimat_id", KolonTuru::Metin}, {"profil_id", KolonTuru::Metin}, {"transfer_id", KolonTuru::Metin},
    {"web_url", KolonTuru::Metin}, {"ad", KolonTuru::Metin}, {"renk", KolonTuru::Metin},
    {"updated_at", KolonTuru::Metin}, {"deleted_at", KolonTuru::Metin}, {"yonetici_only", KolonTuru::Tamsayi},
    {"arka_plan", KolonTuru::Tamsayi}, {"sira", KolonTuru::Tamsayi},
};
// icerik is a text stored apart from menu_ekranlar and menu_butonlar, so an edit to those does not
// show up in it until this row is written again.
constexpr Kolon K_menu_yayin[] = {
    {"business_id", KolonTuru::Metin}, {"menu_id", KolonTuru::Metin}, {"icerik", KolonTuru::Metin},
    {"yayinlandi_at", KolonTuru::Metin}, {"yayinlayan_user", KolonTuru::Metin}, {"updated_at", KolonTuru::Metin},
};
// Days and hours are text here, unlike the integer minutes of order_profili_zaman, so the two
// can't be compared without a conversion. menu_id and yapilandirma_id may each be null on their
// own.
constexpr Kolon K_zamanli_olaylar[] = {
    {"business_id", KolonTuru::Metin}, {"ad", KolonTuru::Metin}, {"menu_id", KolonTuru::Metin},
    {"baslangic_tarih", KolonTuru::Metin}, {"bitis_tarih", KolonTuru::Metin}, {"baslangic_saat", KolonTuru::Metin},
    {"bitis_saat", KolonTuru::Metin}, {"gunler", KolonTuru::Metin}, {"yapilandirma_id", KolonTuru::Metin},
    {"updated_at", KolonTuru::Metin}, {"deleted_at", KolonTuru::Metin}, {"tum_gun", KolonTuru::Tamsayi},
    {"gun_maskesi", KolonTuru::Tamsayi}, {"aktif", KolonTuru::Tamsayi},
};
// Has aktif but no deleted_at, so a query for live rows written for the marked tables fails here
// on an unknown column.
constexpr Kolon K_web_uzantilari[] = {
    {"business_id", KolonTuru::Metin}, {"ad", KolonTuru::Metin}, {"url", KolonTuru::Metin},
    {"izinli_alanlar", KolonTuru::Metin}, {"updated_at", KolonTuru::Metin}, {"baglam_gecir", KolonTuru::Tamsayi},
    {"qr_acik", KolonTuru::Tamsayi}, {"aktif", KolonTuru::Tamsayi}, {"sira", KolonTuru::Tamsayi},
};
constexpr Kolon K_areas[] = {
    {"business_id", KolonTuru::Metin}, {"ad", KolonTuru::Metin}, {"zemin", KolonTuru::Metin},
    {"yazdirma_profili_id", KolonTuru::Metin}, {"deleted_at", KolonTuru::Metin}, {"sira", KolonTuru::Tamsayi},
    {"en", KolonTuru::Tamsayi}, {"boy", KolonTuru::Tamsayi},
};
// The underscore is part of the table's name: tabloBul("tables") finds nothing,
// tabloBul("tables_") does.
constexpr Kolon K_tables_[] = {
    {"business_id", KolonTuru::Metin}, {"area_id", KolonTuru::Metin}, {"ad", KolonTuru::Metin},
    {"sekil", KolonTuru::Metin}, {"doku", KolonTuru::Metin}, {"sandalye_stili", KolonTuru::Metin},
    {"deleted_at", KolonTuru::Metin}, {"updated_at", KolonTuru::Metin}, {"kapasite", KolonTuru::Tamsayi},
    {"sira", KolonTuru::Tamsayi}, {"x", KolonTuru::Tamsayi}, {"y", KolonTuru::Tamsayi}, {"en", KolonTuru::Tamsayi},
    {"boy", KolonTuru::Tamsayi}, {"rotasyon", KolonTuru::Tamsayi},
};
// x, y, en, boy and rotasyon are the same five integer columns as in tables_, so both can be
// placed by the same code. A position such as 10.5 has to be rounded before it is stored.
constexpr Kolon K_salon_dekor[] = {
    {"business_id", KolonTuru::Metin}, {"area_id", KolonTuru::Metin}, {"tur", KolonTuru::Metin},
    {"deleted_at", KolonTuru::Metin}, {"x", KolonTuru::Tamsayi}, {"y", KolonTuru::Tamsayi},
    {"en", KolonTuru::Tamsayi}, {"boy", KolonTuru::Tamsayi}, {"rotasyon", KolonTuru::Tamsayi},
};
// created_at is the only time. A change of durum leaves none behind, so a row does not tell how
// long a call stayed open.
constexpr Kolon K_masa_cagri[] = {
    {"business_id", KolonTuru::Metin}, {"table_id", KolonTuru::Metin}, {"sebep", KolonTuru::Metin},
    {"durum", KolonTuru::Metin}, {"created_at", KolonTuru::Metin},
};
// kalemler holds the requested items in one text column and not as rows, so they have to be parsed
// before they can become order_items. client_order_id is apart from id and is not unique by the
// table's own rules.
constexpr Kolon K_siparis_talep[] = {
    {"business_id", KolonTuru::Metin}, {"table_id", KolonTuru::Metin}, {"client_order_id", KolonTuru::Metin},
    {"kalemler", KolonTuru::Metin}, {"durum", KolonTuru::Metin}, {"musteri_tel", KolonTuru::Metin},
    {"created_at", KolonTuru::Metin},
};
// A search by phone has to look in both tel and tel2. ad and soyad may be null, and in SQL ad || '
// ' || soyad is null as soon as one of them is, so a full name needs coalesce.
constexpr Kolon K_musteriler[] = {
    {"business_id", KolonTuru::Metin}, {"ad", KolonTuru::Metin}, {"tel", KolonTuru::Metin},
    {"eposta", KolonTuru::Metin}, {"soyad", KolonTuru::Metin}, {"sehir", KolonTuru::Metin},
    {"uye_no", KolonTuru::Metin}, {"firma", KolonTuru::Metin}, {"tel2", KolonTuru::Metin},
    {"vergi_no", KolonTuru::Metin}, {"posta_kodu", KolonTuru::Metin}, {"adres", KolonTuru::Metin},
    {"not_", KolonTuru::Metin}, {"created_at", KolonTuru::Metin}, {"updated_at", KolonTuru::Metin},
    {"deleted_at", KolonTuru::Metin}, {"eposta_izin", KolonTuru::Tamsayi}, {"aktif", KolonTuru::Tamsayi},
};
// One entry may end up as two rows: in transfer_pg_test 8000 paid against a debt of 5000 gives a
// 'tahsilat' of 5000 and a 'kapora' of 3000. A total for the customer has to take in both values
// of amac.
constexpr Kolon K_cari_tahsilat[] = {
    {"business_id", KolonTuru::Metin}, {"musteri_id", KolonTuru::Metin}, {"tab_id", KolonTuru::Metin},
    {"yontem", KolonTuru::Metin}, {"yontem_id", KolonTuru::Metin}, {"iptal_of", KolonTuru::Metin},
    {"alan_user", KolonTuru::Metin}, {"created_at", KolonTuru::Metin}, {"tanim_id", KolonTuru::Metin},
    {"tanim_ad", KolonTuru::Metin}, {"aciklama", KolonTuru::Metin}, {"amac", KolonTuru::Metin},
    {"tutar", KolonTuru::Tamsayi}, {"makbuz_no", KolonTuru::Tamsayi},
};
// hazirlik_suresi_dk is also a column of order_profilleri, which order_profili_id can point to.
// The two may differ, and the reading code has to decide which one counts.
constexpr Kolon K_platform_baglantilari[] = {
    {"business_id", KolonTuru::Metin}, {"platform", KolonTuru::Metin}, {"ortam", KolonTuru::Metin},
    {"ad", KolonTuru::Metin}, {"order_profili_id", KolonTuru::Metin}, {"teslimat_modeli", KolonTuru::Metin},
    {"durum", KolonTuru::Metin}, {"durum_aciklama", KolonTuru::Metin}, {"updated_at", KolonTuru::Metin},
    {"deleted_at", KolonTuru::Metin}, {"hazirlik_suresi_dk", KolonTuru::Tamsayi},
    {"otomatik_kabul", KolonTuru::Tamsayi}, {"siparis_alimi_acik", KolonTuru::Tamsayi},
};
// tab_id accepts null, so an order can be stored before it has a bill. platform_toplam_kurus is
// kept apart from the bill's own lines, which lets the two be compared: 12550 against 12500 shows
// a gap of 50.
constexpr Kolon K_platform_siparisleri[] = {
    {"business_id", KolonTuru::Metin}, {"baglanti_id", KolonTuru::Metin}, {"platform", KolonTuru::Metin},
    {"kaynak_uygulama", KolonTuru::Metin}, {"kaynak_adi", KolonTuru::Metin}, {"dis_siparis_id", KolonTuru::Metin},
    {"dis_siparis_kodu", KolonTuru::Metin}, {"tab_id", KolonTuru::Metin}, {"dis_durum", KolonTuru::Metin},
    {"dis_degisim_at", KolonTuru::Metin}, {"musteri_kodu", KolonTuru::Metin}, {"arama_telefonu", KolonTuru::Metin},
    {"teslimat_modeli", KolonTuru::Metin}, {"odeme_turu", KolonTuru::Metin}, {"odeme_alt_turu", KolonTuru::Metin},
    {"odeme_yontem_id", KolonTuru::Metin}, {"indirimler", KolonTuru::Metin},
    {"tahmini_kurye_min_at", KolonTuru::Metin}, {"tahmini_kurye_max_at", KolonTuru::Metin},
    {"uyari", KolonTuru::Metin}, {"kalemler", KolonTuru::Metin}, {"kabul_at", KolonTuru::Metin},
    {"created_at", KolonTuru::Metin}, {"updated_at", KolonTuru::Metin}, {"gelal", KolonTuru::Tamsayi},
    {"platform_toplam_kurus", KolonTuru::Tamsayi}, {"eslesme_eksik", KolonTuru::Tamsayi},
    {"alkol_uyarisi", KolonTuru::Tamsayi},
};
// deneme starts as null unless the writer sets it, and null + 1 is still null in SQL. Insert it as
// 0 if it is to be counted up in place.
constexpr Kolon K_platform_komutlari[] = {
    {"business_id", KolonTuru::Metin}, {"baglanti_id", KolonTuru::Metin}, {"platform_siparis_id", KolonTuru::Metin},
    {"tur", KolonTuru::Metin}, {"parametre", KolonTuru::Metin}, {"isteyen_user", KolonTuru::Metin},
    {"created_at", KolonTuru::Metin}, {"durum", KolonTuru::Metin}, {"son_hata", KolonTuru::Metin},
    {"sonuc_at", KolonTuru::Metin}, {"updated_at", KolonTuru::Metin}, {"deneme", KolonTuru::Tamsayi},
};
// miktar is a decimal and not exact: 0.2 for each of 3 pieces gives 0.6000000000000001 in floating
// point. Compare such sums with a tolerance and not with an equals sign.
constexpr Kolon K_urun_recete[] = {
    {"business_id", KolonTuru::Metin}, {"product_id", KolonTuru::Metin}, {"malzeme_product_id", KolonTuru::Metin},
    {"deleted_at", KolonTuru::Metin}, {"sira", KolonTuru::Tamsayi}, {"miktar", KolonTuru::Ondalik},
};
// birim sits beside miktar in the row, so 2.5 keeps its meaning if the product's own birim is
// changed later. maliyet is an integer and has to be rounded before it is stored.
constexpr Kolon K_zayi[] = {
    {"business_id", KolonTuru::Metin}, {"product_id", KolonTuru::Metin}, {"urun_ad", KolonTuru::Metin},
    {"birim", KolonTuru::Metin}, {"sebep", KolonTuru::Metin}, {"kategori", KolonTuru::Metin},
    {"aciklama", KolonTuru::Metin}, {"kaynak", KolonTuru::Metin}, {"giren_user", KolonTuru::Metin},
    {"zayi_at", KolonTuru::Metin}, {"created_at", KolonTuru::Metin}, {"deleted_at", KolonTuru::Metin},
    {"maliyet", KolonTuru::Tamsayi}, {"miktar", KolonTuru::Ondalik},
};
// delta has no check on its sign, so a running sum can fall below zero. sayilan may be null, which
// must not be read as a count of 0.
constexpr Kolon K_stok_hareket[] = {
    {"business_id", KolonTuru::Metin}, {"product_id", KolonTuru::Metin}, {"urun_ad", KolonTuru::Metin},
    {"tip", KolonTuru::Metin}, {"birim", KolonTuru::Metin}, {"giren_user", KolonTuru::Metin},
    {"hareket_at", KolonTuru::Metin}, {"created_at", KolonTuru::Metin}, {"deleted_at", KolonTuru::Metin},
    {"delta", KolonTuru::Ondalik}, {"sayilan", KolonTuru::Ondalik},
};
// The only table whose entry in TABLOLAR has true as its third field. veri is one text column, so
// rows of differently shaped tables fit here. tablo and kayit_id belong together, since an id by
// itself does not say where the record lives.
constexpr Kolon K_senkron_reddi[] = {
    {"business_id", KolonTuru::Metin}, {"tablo", KolonTuru::Metin}, {"op", KolonTuru::Metin},
    {"kayit_id", KolonTuru::Metin}, {"veri", KolonTuru::Metin}, {"hata_kod", KolonTuru::Metin},
    {"hata_mesaj", KolonTuru::Metin}, {"created_at", KolonTuru::Metin},
};
// Has no column for a number, so a count has to come from counting rows. Unlike senkron_reddi it
// keeps no record id, data or message.
constexpr Kolon K_senkron_red_sayac[] = {
    {"business_id", KolonTuru::Metin}, {"actor_user", KolonTuru::Metin}, {"tablo", KolonTuru::Metin},
    {"op", KolonTuru::Metin}, {"hata_kod", KolonTuru::Metin}, {"created_at", KolonTuru::Metin},
};

// The K_ arrays have to stand above this list, since C++ needs a name declared before its use, and
// an array not entered here is unknown to AppSchema and tabloBul. Nothing checks that the text and
// the array on a line belong together: a copied line with the old array would give a table the
// wrong columns. Names must not repeat, because tabloBul stops at the first match.
constexpr Tablo TABLOLAR[] = {
    {"businesses", K_businesses, false},
    {"business_members", K_business_members, false},
    {"kullanici_gruplari", K_kullanici_gruplari, false},
    {"tabs", K_tabs, false},
    {"order_items", K_order_items, false},
    {"payments", K_payments, false},
    {"bahsis", K_bahsis, false},
    {"islem_log", K_islem_log, false},
    {"tabvela_notlari", K_tabvela_notlari, false},
    {"siparis_gruplari", K_siparis_gruplari, false},
    {"tabvela_paylari", K_tabvela_paylari, false},
    {"pay_kalemleri", K_pay_kalemleri, false},
    {"satis_donemleri", K_satis_donemleri, false},
    {"satis_sinirlari", K_satis_sinirlari, false},
    {"fiscal_receipts", K_fiscal_receipts, false},
    {"okc_cihazlari", K_okc_cihazlari, false},
    {"mali_belgeler", K_mali_belgeler, false},
    {"mali_belge_surumleri", K_mali_belge_surumleri, false},
    {"mali_belge_olaylari", K_mali_belge_olaylari, false},
    {"kasa_hareketleri", K_kasa_hareketleri, false},
    {"kasa_cekmeceleri", K_kasa_cekmeceleri, false},
    {"giderler", K_giderler, false},
    {"gider_gruplari", K_gider_gruplari, false},
    {"gider_tipleri", K_gider_tipleri, false},
    {"personel_mesai", K_personel_mesai, false},
    {"payment_methods", K_payment_methods, false},
    {"transfer_islemleri", K_transfer_islemleri, false},
    {"tanimli_indirimler", K_tanimli_indirimler, false},
    {"indirim_muhasebe_gruplari", K_indirim_muhasebe_gruplari, false},
    {"iptal_sebepleri", K_iptal_sebepleri, false},
    {"order_profilleri", K_order_profilleri, false},
    {"order_profili_zaman", K_order_profili_zaman, false},
    {"raporlama_vardiyalari", K_raporlama_vardiyalari, false},
    {"sadakat_kampanya", K_sadakat_kampanya, false},
    {"sadakat_hareket", K_sadakat_hareket, false},
    {"products", K_products, false},
    {"menu_categories", K_menu_categories, false},
    {"modifier_gruplari", K_modifier_gruplari, false},
    {"modifier_secenekleri", K_modifier_secenekleri, false},
    {"urun_modifier_gruplari", K_urun_modifier_gruplari, false},
    {"combo_bilesenleri", K_combo_bilesenleri, false},
    {"combo_secenekleri", K_combo_secenekleri, false},
    {"fiyat_listeleri", K_fiyat_listeleri, false},
    {"fiyat_listesi_kalem", K_fiyat_listesi_kalem, false},
    {"vergi_oranlari", K_vergi_oranlari, false},
    {"vergi_kurallari", K_vergi_kurallari, false},
    {"vergi_profilleri", K_vergi_profilleri, false},
    {"muhasebe_gruplari", K_muhasebe_gruplari, false},
    {"istatistik_kategorileri", K_istatistik_kategorileri, false},
    {"istatistik_degerleri", K_istatistik_degerleri, false},
    {"muhasebe_grup_istatistik", K_muhasebe_grup_istatistik, false},
    {"urun_istatistik", K_urun_istatistik, false},
    {"uretim_talimatlari", K_uretim_talimatlari, false},
    {"uretim_talimat_secenekleri", K_uretim_talimat_secenekleri, false},
    {"urun_talimat_baglari", K_urun_talimat_baglari, false},
    {"hazir_notlar", K_hazir_notlar, false},
    {"uretim_merkezleri", K_uretim_merkezleri, false},
    {"uretim_merkezi_kural", K_uretim_merkezi_kural, false},
    {"urun_merkez", K_urun_merkez, false},
    {"muhasebe_grup_merkez", K_muhasebe_grup_merkez, false},
    {"yazicilar", K_yazicilar, false},
    {"yazdirma_profilleri", K_yazdirma_profilleri, false},
    {"yazdirma_profili_yazici", K_yazdirma_profili_yazici, false},
    {"baski_isleri", K_baski_isleri, false},
    {"baski_isi_partileri", K_baski_isi_partileri, false},
    {"fis_sablon_satirlari", K_fis_sablon_satirlari, false},
    {"cihazlar", K_cihazlar, false},
    {"pos_yapilandirmalari", K_pos_yapilandirmalari, false},
    {"menuler", K_menuler, false},
    {"menu_ekranlar", K_menu_ekranlar, false},
    {"menu_butonlar", K_menu_butonlar, false},
    {"menu_yayin", K_menu_yayin, false},
    {"zamanli_olaylar", K_zamanli_olaylar, false},
    {"web_uzantilari", K_web_uzantilari, false},
    {"areas", K_areas, false},
    {"tables_", K_tables_, false},
    {"salon_dekor", K_salon_dekor, false},
    {"masa_cagri", K_masa_cagri, false},
    {"siparis_talep", K_siparis_talep, false},
    {"musteriler", K_musteriler, false},
    {"cari_tahsilat", K_cari_tahsilat, false},
    {"platform_baglantilari", K_platform_baglantilari, false},
    {"platform_siparisleri", K_platform_siparisleri, false},
    {"platform_komutlari", K_platform_komutlari, false},
    {"urun_recete", K_urun_recete, false},
    {"zayi", K_zayi, false},
    {"stok_hareket", K_stok_hareket, false},
    {"senkron_reddi", K_senkron_reddi, true},
    {"senkron_red_sayac", K_senkron_red_sayac, false},
};

}  // namespace

// Gives a view of the static list and copies nothing, so it stays valid for the whole run. Its
// order is that of the lines in TABLOLAR.
std::span<const Tablo> AppSchema() { return TABLOLAR; }

// Compares the full name with case, one entry after another. The result points into the constant
// list, so the caller must not free it and may keep it.
const Tablo* tabloBul(std::string_view ad) {
  // t has to be a reference: with a copy, &t would point at a loop variable that is gone after the
  // return.
  for (const auto& t : TABLOLAR)
    if (t.ad == ad) return &t;
  // An unknown name is an ordinary result and not an error, so callers have to test for null
  // before using the entry.
  return nullptr;
}

// id is not in the arrays, so kolon("id") gives nullptr although each created table has that
// column. Code that checks column names has to accept id by itself.
const Kolon* Tablo::kolon(std::string_view k) const {
  // c is a reference for the same reason as in tabloBul: the address returned must be that of the
  // listed column.
  for (const auto& c : kolonlar)
    if (c.ad == k) return &c;
  return nullptr;
}

// For menu_categories the result is CREATE TABLE IF NOT EXISTS "menu_categories" (id TEXT PRIMARY
// KEY NOT NULL, "business_id" TEXT, "ad" TEXT, "deleted_at" TEXT, "sira" INTEGER, "servis_sira"
// INTEGER). IF NOT EXISTS leaves an existing table as it is, so a column added to an array does
// not reach a database that already has the table; that needs a separate ALTER TABLE.
std::string tabloOlusturSql(const Tablo& t) {
  // Names are put in double quotes but not escaped, so a table or column name must not contain a
  // double quote itself.
  std::string sql = "CREATE TABLE IF NOT EXISTS \"" + std::string(t.ad) + "\" (id TEXT PRIMARY KEY NOT NULL";
  // id is already in the text, so each column can start with a comma, and a table with no listed
  // columns would still give a valid statement.
  for (const auto& k : t.kolonlar) {
    sql += ", \"" + std::string(k.ad) + "\" ";
    // Whatever is neither Metin nor Tamsayi becomes REAL. A further KolonTuru value would fall
    // into that branch without a compiler error, so this line has to change along with the enum.
    sql += k.tur == KolonTuru::Metin ? "TEXT" : k.tur == KolonTuru::Tamsayi ? "INTEGER" : "REAL";
  }
  // There is no closing semicolon; a caller that joins several statements into one text has to add
  // it.
  return sql + ")";
}

}  // namespace tabvela::data
