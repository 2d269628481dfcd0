#include "app/data/adisyon/okumalar.h"

#include "app/data/adisyon/notlar.h"

namespace tabvela::data::adisyon {

using tanim::argumanla;
using tanim::KosulTuru;
using tanim::OkumaTanimi;
using tanim::SIK_ARALIK_MS;

const OkumaTanimi TABLES{
    {"tables_", "id, ad, kapasite, area_id, sira, x, y, sekil, en, boy, rotasyon, doku, sandalye_stili", "sira, ad"},
    {}, SIK_ARALIK_MS, "useTables"};
const OkumaTanimi AREAS{
    {"areas", "id, ad, sira, zemin, en, boy, yazdirma_profili_id", "sira, ad"}, {}, SIK_ARALIK_MS, "useAreaList"};
const OkumaTanimi SALON_DEKOR{
    {"salon_dekor", "id, area_id, tur, x, y, en, boy, rotasyon"}, {}, SIK_ARALIK_MS, "useSalonDekor"};
const OkumaTanimi OPEN_TAB_FOR_TABLE{
    {"tabs",
     "id, acildi_at@, iskonto_tip, iskonto_deger, iskonto_indirim_id, kisi_sayisi, musteri_ad, not_, musteri_tel,"
     " order_profili_id",
     "", true, 1},
    {argumanla("table_id", 0), {"durum", KosulTuru::Esit, std::string("acik")}},
    SIK_ARALIK_MS,
    "useOpenTabForTable"};
const OkumaTanimi TAB{
    {"tabs",
     "id, business_id, table_id, durum, iskonto_tip, iskonto_deger, iskonto_indirim_id, kisi_sayisi, musteri_ad, not_,"
     " siparis_no, tip, musteri_tel, adres, acan_user, order_profili_id, grup_id, fatura_talebi, okc_odeme_plani,"
     " okc_bahsis",
     "", false, 1},
    {argumanla("id", 0)},
    SIK_ARALIK_MS,
    "useTab"};
const OkumaTanimi TAB_ITEMS{
    {"order_items",
     "id, product_id, urun_ad, birim_fiyat, miktar, prep_station, durum, ikram=0, not_, secimler, combo_parent_id,"
     " combo_ad, modifier_parent_id, koltuk, gonderildi_at, servis_sira=0, hazirla_at, iskonto_kurus=0,"
     " iskonto_indirim_id",
     "created_at@"},
    {argumanla("tab_id", 0), {"durum", KosulTuru::DegilVeyaBos, std::string("iptal")}},
    SIK_ARALIK_MS,
    "useTabItems",
    "kdv_orani"};

const std::vector<const OkumaTanimi*>& okumalar() {
  static const std::vector<const OkumaTanimi*> L = {&TABLES, &AREAS, &SALON_DEKOR, &OPEN_TAB_FOR_TABLE, &TAB,
                                                     &TAB_ITEMS, &TABVELA_NOTLARI, &HAZIR_NOTLAR};
  return L;
}

SorguSonucu useTables(ui::Ctx& c) { return tanim::useOkuma(c, TABLES); }
SorguSonucu useAreaList(ui::Ctx& c) { return tanim::useOkuma(c, AREAS); }
SorguSonucu useSalonDekor(ui::Ctx& c) { return tanim::useOkuma(c, SALON_DEKOR); }

SorguSonucu useOpenTabForTable(ui::Ctx& c, const std::string& masaId) {
  return tanim::useOkuma(c, OPEN_TAB_FOR_TABLE, {masaId});
}

SorguSonucu useTab(ui::Ctx& c, const std::string& tabId) { return tanim::useOkuma(c, TAB, {tabId}); }

TabKalemleri useTabItems(ui::Ctx& c, const std::string& tabId) {
  auto s = tanim::useOkuma(c, TAB_ITEMS, {tabId});
  return {okuma::useTabItemsSonucu(s.data), s.isLoading, std::move(s.error)};
}

}  // namespace tabvela::data::adisyon
