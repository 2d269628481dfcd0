#include "app/data/platform/okumalar.h"

#include "app/data/tanim/kapsam.h"

namespace tabvela::data::platform {

using okuma::kapsamli;

// The newest platform command of `alias` matching `kosul`.
#define SON_KOMUT(alias, kosul)                                                                      \
  " LEFT JOIN platform_komutlari " alias " ON " alias ".id = (SELECT c.id FROM platform_komutlari c" \
  " WHERE " kosul " ORDER BY datetime(c.created_at) DESC, c.created_at DESC LIMIT 1)"

Sorgu usePlatformSiparisleriSorgusu(std::string_view isletmeId) {
  return kapsamli(
      "SELECT ps.id, ps.business_id, ps.baglanti_id, ps.tab_id, ps.platform, ps.kaynak_adi, ps.dis_siparis_kodu,"
      " ps.dis_durum, ps.musteri_kodu, ps.arama_telefonu, ps.teslimat_modeli, ps.gelal, ps.odeme_turu,"
      " ps.odeme_alt_turu, ps.odeme_yontem_id, ps.platform_toplam_kurus, ps.eslesme_eksik, ps.alkol_uyarisi,"
      " ps.uyari, ps.kalemler, ps.kabul_at, pb.hazirlik_suresi_dk,"
      " (SELECT count(*) FROM order_items k WHERE k.tab_id = ps.tab_id AND k.business_id = ps.business_id)"
      " AS kalem_sayisi,"
      " sk.tur AS son_komut_tur, sk.durum AS son_komut_durum, sk.son_hata AS son_komut_hata"
      " FROM platform_siparisleri ps"
      " JOIN tabs tb ON tb.id = ps.tab_id AND tb.business_id = ps.business_id AND tb.durum = 'acik'"
      " AND tb.deleted_at IS NULL"
      " LEFT JOIN platform_baglantilari pb ON pb.id = ps.baglanti_id AND pb.business_id = ps.business_id"
      SON_KOMUT("sk", "c.platform_siparis_id = ps.id AND c.business_id = ps.business_id")
      " WHERE ps.business_id = ?",
      isletmeId);
}

Sorgu usePlatformBaglantilariSorgusu(std::string_view isletmeId) {
  return kapsamli(
      "SELECT pb.id, pb.ad, pb.platform, pb.ortam, pb.siparis_alimi_acik, pb.durum, pb.durum_aciklama,"
      " mk.tur AS magaza_komut_tur, mk.durum AS magaza_komut_durum FROM platform_baglantilari pb"
      SON_KOMUT("mk", "c.baglanti_id = pb.id AND c.business_id = pb.business_id"
                      " AND c.tur IN ('magaza_ac', 'magaza_kapat')")
      " WHERE pb.business_id = ? AND pb.deleted_at IS NULL ORDER BY pb.ad COLLATE TR",
      isletmeId);
}

#undef SON_KOMUT

namespace {

Sorgu siparisler(std::string_view i, const std::vector<Deger>&) { return usePlatformSiparisleriSorgusu(i); }
Sorgu baglantilar(std::string_view i, const std::vector<Deger>&) { return usePlatformBaglantilariSorgusu(i); }

}  // namespace

const tanim::ElOkumasi PLATFORM_SIPARISLERI{
    "usePlatformSiparisleri", siparisler, "web_platform_siparisleri", {},
    "id, business_id, baglanti_id, tab_id, platform, kaynak_adi, dis_siparis_kodu, dis_durum, musteri_kodu,"
    " arama_telefonu, teslimat_modeli, gelal, odeme_turu, odeme_alt_turu, odeme_yontem_id, platform_toplam_kurus,"
    " eslesme_eksik, alkol_uyarisi, uyari, kalemler, kabul_at@, hazirlik_suresi_dk, kalem_sayisi, son_komut_tur,"
    " son_komut_durum, son_komut_hata"};
const tanim::ElOkumasi PLATFORM_BAGLANTILARI{
    "usePlatformBaglantilari", baglantilar, "web_platform_baglantilari", {},
    "id, ad, platform, ortam, siparis_alimi_acik, durum, durum_aciklama, magaza_komut_tur, magaza_komut_durum", "ad"};

const std::vector<const tanim::ElOkumasi*>& elOkumalari() {
  static const std::vector<const tanim::ElOkumasi*> L = {&PLATFORM_SIPARISLERI, &PLATFORM_BAGLANTILARI};
  return L;
}

SorguSonucu usePlatformSiparisleri(ui::Ctx& c) { return tanim::useOkuma(c, PLATFORM_SIPARISLERI); }
SorguSonucu usePlatformBaglantilari(ui::Ctx& c) { return tanim::useOkuma(c, PLATFORM_BAGLANTILARI); }

}  // namespace tabvela::data::platform
