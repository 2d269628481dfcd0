// The product as the screens read it: the columns of the products read
// (PRODUCTS) as typed fields, each as `Satir::metin` or `Satir::sayi` reads
// it, so a misspelt column does not compile; and the catalogue's record of
// it (KATALOG_KAYITLARI: inactive products too, with the editing columns).
// A test holds the fields to the reads.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/data/tanim/tipli_satir.h"
#include "app/data/yerel/deger.h"

namespace tabvela::data::katalog {

struct Urun {
  std::optional<std::string> id, ad, prepStation, tip, categoryId, birim, tukendiBitis, posAd, uretimAd, barkod, sku,
      fiyatKipi, fiyatTipi, muhasebeGrupId, posRenk;
  std::optional<int64_t> fiyat, kdvOrani, tukendi, stokTakip, secimMin, secimMax, servisSira, tekBasinaSatilmaz,
      kisiSayisinaBagli, indirimEdilebilir, ikramEdilebilir, adDegistirilebilir, comboStokSayac, servisSirasiDevam,
      onceAraToplam, comboOtoOner, hesapComboTekSatir;
  static const std::vector<tanim::Alan<Urun>>& alanlar();
};
// The rows of useProducts, in their order.
std::vector<Urun> useProductsSonucu(const Satirlar& satirlar);

struct KatalogUrunu : Urun {
  std::optional<std::string> gorselPath;
  std::optional<int64_t> aktif, damgaKazandirir, uretimTekSatir, stokSatisDusmez, alkollu, hazirlikGerekmez;
  Deger kritikStok;  // a real
  static const std::vector<tanim::Alan<KatalogUrunu>>& alanlar();
};
// The rows of useKatalogKayitlari, in their order.
std::vector<KatalogUrunu> useKatalogKayitlariSonucu(const Satirlar& satirlar);

}  // namespace tabvela::data::katalog
