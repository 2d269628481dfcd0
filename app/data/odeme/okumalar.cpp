#include "app/data/odeme/okumalar.h"

#include "app/data/yerel/yerel_db.h"

namespace tabvela::data::odeme {

using tanim::argumanla;
using tanim::KosulTuru;
using tanim::OkumaTanimi;
using tanim::SIK_ARALIK_MS;

const OkumaTanimi PAYMENTS{
    {"payments", "id, tutar, yontem, yontem_id, iptal_of, kalem_kapsam, musteri_id, alan_user, mali_belge_id", "created_at@", false},
    {argumanla("tab_id", 0)},
    SIK_ARALIK_MS,
    "usePayments"};
const OkumaTanimi TAB_BAHSIS{
    {"bahsis", "id, tutar, yontem, garson_user, iptal_of", "created_at@", false},
    {argumanla("tab_id", 0)},
    SIK_ARALIK_MS,
    "useTabBahsis"};
const OkumaTanimi TAB_MALI_FISLERI{
    {"fiscal_receipts", "id, okc_fis_no, tutar=0, mali_durum", "created_at@", false},
    {argumanla("tab_id", 0), {"mali_durum", KosulTuru::DegilVeyaBos, std::string("iptal")}},
    SIK_ARALIK_MS,
    "useTabMaliFisleri"};
const OkumaTanimi ODEME_YONTEMLERI{
    {"payment_methods",
     "id, ad, tip, muhasebe_kodu, kasada_sayilir=0, cekmece_acilir=0, nakit_benzeri=0, qr_ile_odeme=0,"
     " hizli_odeme=0, sistem=0, aktif=1, sira, okc_odeme_tipi, okc_yemek_karti_firma",
     "sira, ad, id", false},
    {{"aktif", KosulTuru::Esit, int64_t{1}, 0}},
    SIK_ARALIK_MS,
    "useOdemeYontemleri"};
const OkumaTanimi CIHAZ_OKC{
    {"cihazlar", "okc_kullan, okc_cihaz_id", "", true, 1}, {argumanla("id", 0)}, SIK_ARALIK_MS, "useCihazOkc"};

const std::vector<const OkumaTanimi*>& okumalar() {
  static const std::vector<const OkumaTanimi*> L = {&PAYMENTS, &TAB_BAHSIS, &TAB_MALI_FISLERI, &ODEME_YONTEMLERI,
                                                    &CIHAZ_OKC};
  return L;
}

SorguSonucu usePayments(ui::Ctx& c, const std::string& tabId) { return tanim::useOkuma(c, PAYMENTS, {tabId}); }
SorguSonucu useTabBahsis(ui::Ctx& c, const std::string& tabId) { return tanim::useOkuma(c, TAB_BAHSIS, {tabId}); }
SorguSonucu useTabMaliFisleri(ui::Ctx& c, const std::string& tabId) {
  return tanim::useOkuma(c, TAB_MALI_FISLERI, {tabId});
}
SorguSonucu useOdemeYontemleri(ui::Ctx& c, bool yalnizAktif) {
  return tanim::useOkuma(c, ODEME_YONTEMLERI, {int64_t{yalnizAktif}});
}

CihazOkc useCihazOkcSonucu(const Satirlar& satirlar, bool yuklendi) {
  CihazOkc o;
  o.yuklendi = yuklendi;
  if (satirlar.empty()) return o;
  const Satir& s = satirlar.front();
  o.kullan = s.sayi("okc_kullan") != 0;
  o.cihazId = s.metin("okc_cihaz_id");
  return o;
}

CihazOkc useCihazOkc(ui::Ctx& c) {
  const auto s = tanim::useOkuma(c, CIHAZ_OKC, {cihazKimligi()});
  return useCihazOkcSonucu(s.data, !s.isLoading);
}

}  // namespace tabvela::data::odeme
