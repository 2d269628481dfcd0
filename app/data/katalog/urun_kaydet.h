// The product editor's save, step by step as the editor promises it: the
// product row, then the stamp flag, the remembered menu screens and
// statistics rows, the instruction links, the cost, the recipe, the
// guest-facing columns, the list prices and the pending image. The steps are
// separate backend writes: when one fails the error is thrown and the steps
// before it stay written.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/data/katalog/istatistik.h"
#include "app/data/katalog/urun_kurallari.h"
#include "app/data/katalog/urun_yazmalari.h"
#include "app/ui/soz.h"

namespace tabvela::data::katalog {

// The product row's columns as the editor writes them.
struct UrunAlanlari {
  std::string ad;
  int64_t fiyat = 0;
  std::string fiyatTipi = "sabit";
  std::string muhasebeGrupId;
  int64_t kdvOrani = 10;
  std::optional<std::string> categoryId;
  std::string prepStation = "mutfak";
  std::string birim = "adet";
  bool stokTakip = false, stokSatisDusmez = false;
  std::optional<double> kritikStok;
  std::optional<std::string> sku, barkod, posAd, posRenk, uretimAd;
  bool uretimTekSatir = true, tekBasinaSatilmaz = false;
  std::optional<int64_t> servisSira;
  bool servisSirasiDevam = false, comboStokSayac = false, indirimEdilebilir = true, ikramEdilebilir = true;
  bool adDegistirilebilir = false, kisiSayisinaBagli = false, onceAraToplam = false, alkollu = false;
};

struct UrunKaydi {
  std::string businessId;
  // The form's attempt id (ui::useIstekKimligi): a new product's id, and the
  // root of the ids of the rows the save adds, so a retried save adds none twice.
  std::string istekId;
  std::optional<std::string> id;  // none: a new product
  UrunAlanlari alanlar;
  std::optional<bool> damga;      // written when it changed
  std::vector<std::string> ekranlar;  // new product: screens to get a button
  std::vector<EkranButonu> mevcutButonlar;
  std::vector<IstatistikSatiri> istatistik;  // new product: its remembered statistics rows
  std::optional<std::vector<std::string>> talimatlar;  // when the selection was touched
  std::vector<TalimatBagi> mevcutTalimatlar;
  bool maliyetDegisti = false;
  std::optional<int64_t> maliyet;
  std::vector<ReceteGirdisi> recete;
  std::vector<std::string> receteKaldirilan;
  std::optional<std::string> aciklama, alerjenler;
  std::optional<double> alkolYuzde;
  bool listeFiyatlari = false;  // whether the list-price rows were loaded
  std::vector<ListeFiyatGirdisi> listeGirdileri;
  std::vector<KayitliListeFiyati> kayitliListe;
  std::optional<std::string> bekleyenGorsel;  // JPEG bytes
};

struct KayitSonucu {
  std::string id;
  std::optional<std::string> gorselHatasi;  // the image upload failed after the save
};

ui::Soz<KayitSonucu> urunKaydet(UrunKaydi k);

}  // namespace tabvela::data::katalog
