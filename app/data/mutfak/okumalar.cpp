#include "app/data/mutfak/okumalar.h"

#include "app/data/mutfak/fis_sablonu.h"
#include "app/data/mutfak/uretim_merkezleri.h"

namespace tabvela::data::mutfak {

using tanim::AYAR_ARALIK_MS;
using tanim::KosulTuru;
using tanim::OkumaTanimi;

const OkumaTanimi YAZICILAR{
    {"yazicilar", "id, ad, surucu, ip_adresi, donanim_adresi, durum_kontrolu_kapali=0, aktif=1, sira", "sira, ad"},
    {}, AYAR_ARALIK_MS, "useYazicilar"};
const OkumaTanimi YAZDIRMA_PROFILLERI{
    {"yazdirma_profilleri", "id, ad, kopya=1, yedek_basligi=0, aktif=1", "ad"}, {}, AYAR_ARALIK_MS,
    "useYazdirmaProfilleri"};
const OkumaTanimi PROFIL_YAZICILARI{
    {"yazdirma_profili_yazici", "id, profil_id, yazici_id, sira", "profil_id, sira, yazici_id", false}, {},
    AYAR_ARALIK_MS, "useProfilYazicilari"};
const OkumaTanimi BASKI_ISLERI{
    {"baski_isleri",
     "id, tip='bilet', tab_id, merkez_id, profil_id, ilk_gonderim_id, durum='bekliyor', deneme=0, hata, hazir_at,"
     " created_at",
     "created_at@ desc, id", true, 100},
    {{"arsiv", KosulTuru::DegilVeyaBos, int64_t{1}}},
    tanim::SIK_ARALIK_MS,
    "useBaskiIsleri"};
const OkumaTanimi BASKI_PARTILERI{
    {"baski_isi_partileri", "id, is_id, gonderim_id, sira", "is_id, sira", false}, {}, tanim::SIK_ARALIK_MS,
    "useBaskiPartileri"};
const OkumaTanimi CIHAZLAR{
    {"cihazlar",
     "id, ad, tip, platform, uygulama_surumu, yazdirma_profili_id, son_gorulme, aktif=1, yapilandirma_id, okc_kullan,"
     " okc_cihaz_id, kasa_cekmecesi_id",
     "aktif desc, son_gorulme@ desc, ad"},
    {}, AYAR_ARALIK_MS, "useCihazlar"};

const OkumaTanimi POS_FIS_PROFILLERI{
    {"pos_yapilandirmalari", "id, fis_yazdirma_profili_id", "id"}, {}, AYAR_ARALIK_MS, "usePosFisProfilleri"};

const std::vector<const OkumaTanimi*>& okumalar() {
  static const std::vector<const OkumaTanimi*> L = {&YAZICILAR,       &YAZDIRMA_PROFILLERI, &PROFIL_YAZICILARI,
                                                    &BASKI_ISLERI,    &BASKI_PARTILERI,     &CIHAZLAR,
                                                    &POS_FIS_PROFILLERI, &URETIM_MERKEZLERI,  &MERKEZ_KURALLARI,
                                                    &FIS_SABLON_SATIRLARI, &ISLETME_KUNYESI};
  return L;
}

SorguSonucu useYazicilar(ui::Ctx& c) { return tanim::useOkuma(c, YAZICILAR); }
SorguSonucu useYazdirmaProfilleri(ui::Ctx& c) { return tanim::useOkuma(c, YAZDIRMA_PROFILLERI); }
SorguSonucu useProfilYazicilari(ui::Ctx& c) { return tanim::useOkuma(c, PROFIL_YAZICILARI); }
SorguSonucu useBaskiIsleri(ui::Ctx& c) { return tanim::useOkuma(c, BASKI_ISLERI); }
SorguSonucu useBaskiPartileri(ui::Ctx& c) { return tanim::useOkuma(c, BASKI_PARTILERI); }
SorguSonucu useCihazlar(ui::Ctx& c) { return tanim::useOkuma(c, CIHAZLAR); }
SorguSonucu usePosFisProfilleri(ui::Ctx& c) { return tanim::useOkuma(c, POS_FIS_PROFILLERI); }

}  // namespace tabvela::data::mutfak
