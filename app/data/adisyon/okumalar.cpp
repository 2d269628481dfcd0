#include "app/data/adisyon/okumalar.h"

#include "app/data/adisyon/notlar.h"

namespace tabvela::data::adisyon {

using tanim::argumanla;
using tanim::ElOkumasi;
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
     " okc_bahsis, musteri_id",
     "", false, 1},
    {argumanla("id", 0)},
    SIK_ARALIK_MS,
    "useTab"};
const OkumaTanimi TAB_ITEMS{
    {"order_items",
     "id, product_id, urun_ad, birim_fiyat, miktar, prep_station, durum, ikram=0, not_, secimler, combo_parent_id,"
     " combo_ad, modifier_parent_id, koltuk, gonderildi_at, servis_sira=0, hazirla_at, iskonto_kurus=0,"
     " iskonto_indirim_id, gonderim_id",
     "created_at@"},
    {argumanla("tab_id", 0), {"durum", KosulTuru::DegilVeyaBos, std::string("iptal")}},
    SIK_ARALIK_MS,
    "useTabItems",
    "kdv_orani"};

namespace {

// The local statements in the declarations' form.
Sorgu acikTablar(std::string_view i, const std::vector<Deger>&) { return useOpenTabsSorgusu(i); }
Sorgu acikTabSayisi(std::string_view i, const std::vector<Deger>&) { return useAcikTabvelaSayisiSorgusu(i); }
Sorgu tabMusterisi(std::string_view i, const std::vector<Deger>& a) {
  return useTabMusteriSorgusu(i, tanim::metinArguman(a, 0));
}
Sorgu iadeler(std::string_view i, const std::vector<Deger>& a) { return useIadelerSorgusu(i, tanim::metinArguman(a, 0)); }
Sorgu iadeAdetleri(std::string_view i, const std::vector<Deger>& a) {
  return useIadeEdilenAdetlerSorgusu(i, tanim::metinArguman(a, 0));
}
Sorgu devirPersoneli(std::string_view i, const std::vector<Deger>&) { return useDevirPersoneliSorgusu(i); }

}  // namespace

const ElOkumasi OPEN_TABS{
    "useOpenTabs", acikTablar, "web_open_tabs", {},
    "id, table_id, acan_user, acan_ad, acildi_at@, kisi_sayisi, iskonto_tip, iskonto_deger, on_hesap_at@,"
    " son_hareket_at@, bekleyen_kalem, hazir_kalem, gonderilmemis_kalem, brut, odenen, aktif_sira, musteri_ad_g",
    "", tanim::AYAR_ARALIK_MS};
const ElOkumasi ACIK_TAB_SAYISI{"useAcikTabvelaSayisi", acikTabSayisi, "web_acik_tab_sayisi", {}, "n"};
const ElOkumasi TAB_MUSTERI{
    "useTabMusteri", tabMusterisi, "web_tab_musteri", {"p_tab_id"},
    "musteri_id, serbest_ad, serbest_tel, serbest_adres, cevrimici, m_ad, m_soyad, m_tel, m_eposta, m_adres, m_not"};
const ElOkumasi IADELER{"useIadeler", iadeler, "web_iadeler", {"p_tab_id"},
                        "id, iade_sebep_id, kapandi_at@, geri_verilen", "kapandi_at@"};
const ElOkumasi IADE_EDILEN_ADETLER{"useIadeEdilenAdetler", iadeAdetleri, "web_iade_edilen_adetler", {"p_tab_id"},
                                    "iade_of, adet:ondalik"};
const ElOkumasi DEVIR_PERSONELI{"useDevirPersoneli", devirPersoneli, "web_devir_personeli", {}, "user_id, ad", "ad"};

const std::vector<const ElOkumasi*>& elOkumalari() {
  static const std::vector<const ElOkumasi*> L = {&OPEN_TABS, &ACIK_TAB_SAYISI, &TAB_MUSTERI, &IADELER,
                                                   &IADE_EDILEN_ADETLER, &DEVIR_PERSONELI};
  return L;
}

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
  return {useTabItemsSonucu(s.data), s.isLoading, std::move(s.error)};
}

SorguSonucu useOpenTabs(ui::Ctx& c) { return tanim::useOkuma(c, OPEN_TABS); }
int64_t useAcikTabvelaSayisi(ui::Ctx& c) { return useAcikTabvelaSayisiSonucu(tanim::useOkuma(c, ACIK_TAB_SAYISI).data); }
SorguSonucu useTabMusteri(ui::Ctx& c, const std::string& tabId) { return tanim::useOkuma(c, TAB_MUSTERI, {tabId}); }
SorguSonucu useIadeler(ui::Ctx& c, const std::string& tabId) { return tanim::useOkuma(c, IADELER, {tabId}); }
SorguSonucu useIadeEdilenAdetler(ui::Ctx& c, const std::string& tabId) {
  return tanim::useOkuma(c, IADE_EDILEN_ADETLER, {tabId});
}
SorguSonucu useDevirPersoneli(ui::Ctx& c) { return tanim::useOkuma(c, DEVIR_PERSONELI); }

SorguSonucu useIadeDokumu(ui::Ctx& c, const std::string& tabId) { return kapsamliOku(c, useIadeDokumuSorgusu, tabId); }
SorguSonucu useServisDevamKalemleri(ui::Ctx& c) { return kapsamliOku(c, useServisDevamKalemleriSorgusu); }
std::map<std::string, std::string> useKomboUretimAdlari(ui::Ctx& c) {
  return useKomboUretimAdlariSonucu(kapsamliOku(c, useKomboUretimAdlariSorgusu).data);
}
SorguSonucu useOdemeliAcikTabvelalar(ui::Ctx& c) { return kapsamliOku(c, useOdemeliAcikTabvelalarSorgusu); }

}  // namespace tabvela::data::adisyon
