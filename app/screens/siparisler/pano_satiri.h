// One row of the orders board, built in memory from a table bill, another
// open bill (with its platform order when it has one) or a bill closed
// today, and the tabs, filters and order the board applies to the rows.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/data/yerel/deger.h"

namespace tabvela::screens::siparisler {

struct PanoSatiri {
  std::string id, kanal, kaynak, personel = "—", zaman, yol, tip;
  std::optional<std::string> bolge, musteri, kurye, paketDurum, acanUser, kanalAd;
  std::optional<int64_t> kurs, kisi, kapasite, teslimeKalan, kalemAdet;
  int64_t bosta = 0, kalan = 0;
  std::string rozet;  // 'acik', 'hesap', 'kismi', 'kapali'
  bool asap = false;
  bool kapali = false;
  std::optional<data::Satir> platform;  // the order of usePlatformSiparisleri
};

// Inputs with their rows as the hooks give them.
struct PanoKaynaklari {
  const data::Satirlar* acikMasalar = nullptr;   // useOpenTabs
  const data::Satirlar* paketler = nullptr;      // usePaketTabs
  const data::Satirlar* platformlar = nullptr;   // usePlatformSiparisleri
  const data::Satirlar* masalar = nullptr;       // useTables
  const data::Satirlar* bolgeler = nullptr;      // useAreaList
  // Closed today: id, tip, table_id, kisi_sayisi, acan_ad, kapandi_at, brut, iskonto_tip, iskonto_deger.
  const data::Satirlar* kapalilar = nullptr;
};
std::vector<PanoSatiri> panoSatirlari(const PanoKaynaklari& k);

struct Sekme {
  const char* anahtar;
  std::vector<const char*> kanallar;
  const char* baslik;
  const char* kisaBaslik;
  const char* ipucu;
};
const std::vector<Sekme>& SEKMELER();
const Sekme& sekme(const std::string& anahtar);

struct PanoSuzgeci {
  std::string sekme = "salon";
  std::string durum = "acik";  // or 'kapali'
  std::string odeme = "tumu";
  std::optional<std::string> personel, bolge;
  bool yasli = false;
  std::string arama;
  std::optional<std::string> kendiId;  // set: table bills opened by others are hidden
};
// The tab's rows under the filter; with `yalnizDurum` only the tab and the
// status filter apply (the count in the tab's title).
std::vector<PanoSatiri> suz(const std::vector<PanoSatiri>& satirlar, const PanoSuzgeci& s, bool yalnizDurum = false);

// Sorted in place by key and direction (see the column list).
void sirala(std::vector<PanoSatiri>& satirlar, const std::string& anahtar, bool azalan);

}  // namespace tabvela::screens::siparisler
