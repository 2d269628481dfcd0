#include "app/data/mutfak/uretim_merkezleri.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/data/tanim/kapsam.h"
#include "app/data/yapilandirma/ayarlar.h"

namespace tabvela::data::mutfak {

using okuma::metinVeyaBos;

namespace {

int64_t ustBoslukCoz(const Deger& d) {
  double v = 0;
  if (const auto* i = std::get_if<int64_t>(&d)) v = static_cast<double>(*i);
  else if (const auto* r = std::get_if<double>(&d)) v = *r;
  else if (const auto* s = std::get_if<std::string>(&d)) {
    char* son = nullptr;
    v = std::strtod(s->c_str(), &son);
    if (s->empty() || *son != '\0') v = 0;
  }
  if (!std::isfinite(v)) return 0;
  return std::clamp<int64_t>(static_cast<int64_t>(v), 0, 10);
}

}  // namespace

MerkezBiletAyar merkezBiletAyarCoz(const Satir& m) {
  const MerkezBiletAyar& v = MERKEZ_BILET_VARSAYILAN;
  MerkezBiletAyar o;
  o.kapaliProfiller = kapaliProfillerCoz(m["kapali_siparis_profilleri"]);
  o.biletSiparis = bayrakCoz(m["bilet_siparis"], v.biletSiparis);
  o.biletKurs = bayrakCoz(m["bilet_kurs"], v.biletKurs);
  o.biletTransfer = bayrakCoz(m["bilet_transfer"], v.biletTransfer);
  o.ustBosluk = ustBoslukCoz(m["ust_bosluk"]);
  const std::string boy = metinVeyaBos(m, "yazi_boyu");
  o.yaziBoyu = boy == "kucuk" || boy == "buyuk" ? boy : v.yaziBoyu;
  o.kursaGoreSirala = bayrakCoz(m["kaba_gore_sirala"], v.kursaGoreSirala);
  o.skuBas = bayrakCoz(m["sku_bas"], v.skuBas);
  o.kalemBasinaBilet = bayrakCoz(m["kalem_basina_bilet"], v.kalemBasinaBilet);
  o.kalinCizgi = bayrakCoz(m["kalin_cizgi"], v.kalinCizgi);
  o.cekmeceAc = bayrakCoz(m["cekmece_ac"], v.cekmeceAc);
  o.teslimatBilgisi = bayrakCoz(m["teslimat_bilgisi"], v.teslimatBilgisi);
  return o;
}

const tanim::OkumaTanimi URETIM_MERKEZLERI{
    {"uretim_merkezleri",
     "id, ad, sira, renk, yazdirma_profili_id, tum_kalemler, kapali_siparis_profilleri, bilet_siparis, bilet_kurs,"
     " bilet_transfer, ust_bosluk, yazi_boyu, kaba_gore_sirala, sku_bas, kalem_basina_bilet, kalin_cizgi, cekmece_ac,"
     " teslimat_bilgisi",
     "sira, ad"},
    {}, tanim::AYAR_ARALIK_MS, "useUretimMerkezleri.merkezler"};
const tanim::OkumaTanimi MERKEZ_KURALLARI{
    {"uretim_merkezi_kural", "id, merkez_id, kapsam, hedef_id, hedef_kod"}, {}, tanim::AYAR_ARALIK_MS,
    "useUretimMerkezleri.kurallar"};

UretimMerkezleri useUretimMerkezleriSonucu(const Satirlar& merkezler, const Satirlar& kurallar, bool yukleniyor) {
  UretimMerkezleri o;
  o.yukleniyor = yukleniyor;
  for (const auto& m : merkezler)
    o.merkezler.push_back({metinVeyaBos(m, "id"), metinVeyaBos(m, "ad"), m.sayi("sira").value_or(0), m.metin("renk"),
                           m.metin("yazdirma_profili_id"), bayrakCoz(m["tum_kalemler"], false),
                           merkezBiletAyarCoz(m)});
  for (const auto& k : kurallar)
    o.kurallar.push_back({metinVeyaBos(k, "id"), metinVeyaBos(k, "merkez_id"), metinVeyaBos(k, "kapsam"),
                          k.metin("hedef_id"), k.metin("hedef_kod")});
  return o;
}

UretimMerkezleri useUretimMerkezleri(ui::Ctx& c) {
  const auto merkezler = tanim::useOkuma(c, URETIM_MERKEZLERI);
  const auto kurallar = tanim::useOkuma(c, MERKEZ_KURALLARI);
  return useUretimMerkezleriSonucu(merkezler.data, kurallar.data, merkezler.isLoading || kurallar.isLoading);
}

}  // namespace tabvela::data::mutfak
