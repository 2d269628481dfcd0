#include "app/data/katalog/urun.h"

namespace tabvela::data::katalog {

const std::vector<tanim::Alan<Urun>>& Urun::alanlar() {
  using U = Urun;
  static const std::vector<tanim::Alan<U>> A = {
      {"id", &U::id},
      {"ad", &U::ad},
      {"prep_station", &U::prepStation},
      {"tip", &U::tip},
      {"category_id", &U::categoryId},
      {"birim", &U::birim},
      {"tukendi_bitis", &U::tukendiBitis},
      {"pos_ad", &U::posAd},
      {"uretim_ad", &U::uretimAd},
      {"barkod", &U::barkod},
      {"sku", &U::sku},
      {"fiyat_kipi", &U::fiyatKipi},
      {"fiyat_tipi", &U::fiyatTipi},
      {"muhasebe_grup_id", &U::muhasebeGrupId},
      {"pos_renk", &U::posRenk},
      {"fiyat", &U::fiyat},
      {"kdv_orani", &U::kdvOrani},
      {"tukendi", &U::tukendi},
      {"stok_takip", &U::stokTakip},
      {"secim_min", &U::secimMin},
      {"secim_max", &U::secimMax},
      {"servis_sira", &U::servisSira},
      {"tek_basina_satilmaz", &U::tekBasinaSatilmaz},
      {"kisi_sayisina_bagli", &U::kisiSayisinaBagli},
      {"indirim_edilebilir", &U::indirimEdilebilir},
      {"ikram_edilebilir", &U::ikramEdilebilir},
      {"ad_degistirilebilir", &U::adDegistirilebilir},
      {"combo_stok_sayac", &U::comboStokSayac},
      {"servis_sirasi_devam", &U::servisSirasiDevam},
      {"once_ara_toplam", &U::onceAraToplam},
      {"combo_oto_oner", &U::comboOtoOner},
      {"hesap_combo_tek_satir", &U::hesapComboTekSatir},
  };
  return A;
}

std::vector<Urun> useProductsSonucu(const Satirlar& satirlar) { return tanim::satirlardan<Urun>(satirlar); }

const std::vector<tanim::Alan<KatalogUrunu>>& KatalogUrunu::alanlar() {
  using K = KatalogUrunu;
  static const std::vector<tanim::Alan<K>> A = [] {
    auto a = tanim::tabanAlanlari<K>(Urun::alanlar());
    a.insert(a.end(), {
                          {"gorsel_path", &K::gorselPath},
                          {"aktif", &K::aktif},
                          {"damga_kazandirir", &K::damgaKazandirir},
                          {"uretim_tek_satir", &K::uretimTekSatir},
                          {"stok_satis_dusmez", &K::stokSatisDusmez},
                          {"alkollu", &K::alkollu},
                          {"hazirlik_gerekmez", &K::hazirlikGerekmez},
                          {"kritik_stok", &K::kritikStok},
                      });
    return a;
  }();
  return A;
}

std::vector<KatalogUrunu> useKatalogKayitlariSonucu(const Satirlar& satirlar) {
  return tanim::satirlardan<KatalogUrunu>(satirlar);
}

}  // namespace tabvela::data::katalog
