// The kitchen display's board, built from the lines the backend gave: one
// ticket per bill, split into course blocks, equal lines merged, filtered by
// the display's centre, hidden areas, channel and state; and the counters of
// the filter row. Pure: the screen passes in everything it read.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/base/saat.h"
#include "app/data/mutfak/uretim_merkezleri.h"

namespace tabvela::data::mutfak {

struct KdsSecimi {
  std::string grup, secenek;
  bool diyez = false;  // shown with "# "
};

struct KdsKalemi {
  std::string id, tabId, tip, urunAd, durum;
  double miktar = 1;
  std::optional<std::string> prepStation, merkezId, kategoriId, uretimAd, not_, masaAd, siparisNo, areaId;
  std::optional<std::string> comboParentId, comboAd, modifierParentId, iskontoIndirimId, garsonAd, tabNot;
  std::optional<std::string> gonderildiAt, createdAt, updatedAt, beklemedeAt, hazirlaAt, basladiAt, hazirAt;
  std::vector<KdsSecimi> secimler;
  int64_t kisiSayisi = 0, servisSira = 0, iskontoKurus = 0;
  bool uretimTekSatir = true;  // equal lines of the product merge
};

// A note printed on the ticket: bill-wide, of a seat ('koltuk') or of a course ('kurs').
struct KdsNotu {
  std::string id, tabId, kapsam, metin;
  int64_t koltuk = 0, servisSira = 0;
};
// A line of an earlier course that continues into the later ones (summed).
struct KdsDevamKalemi {
  std::string tabId, ad;
  int64_t servisSira = 0;
  double adet = 0;
  std::optional<std::string> merkezId, prepStation, kategoriId;
};

struct KdsSatiri {
  std::vector<std::string> idler;
  std::string ad, durum;
  std::optional<std::string> not_, istasyon, comboAd, indirimAd;
  std::vector<std::string> secimler;  // "Grup: Seçenek" texts, option rows by name
  double miktar = 0;
};
struct KdsBlogu {
  int64_t sira = 0;
  std::vector<KdsSatiri> satirlar;
  bool ateslendi = true;
  std::optional<base::ZamanMs> gonderildi, basladi, hazir;  // earliest, earliest, latest
  double miktar = 0;
  std::vector<std::string> notlar;  // course notes (with courses in use)
  std::vector<std::string> devam;   // "2 Pilav (devam)"
};
struct KdsBileti {
  std::string tabId, ad, etiket, tip, durum;  // durum 'yeni', 'hazirlaniyor' or 'hazir'
  std::optional<std::string> garson, siparisNo, not_;
  std::vector<std::string> notlar;  // printable notes, "K2 · " before a seat's
  std::vector<KdsBlogu> bloklar;
  int64_t kisiSayisi = 0, maxDk = 0, kalemSayisi = 0;
  bool beklemede = false, kursBekliyor = false;
  std::string sonGuncelleme;  // latest updated_at of its lines (change detection)
};

struct KdsSayaclari {
  int64_t hepsi = 0, yeni = 0, hazirlaniyor = 0, hazir = 0, beklemede = 0, tamamlanan = 0;
  std::map<std::string, int64_t> kanal;  // bills per channel
  int64_t aktifKalem = 0;                // active lines after the centre filter
};

struct KdsGirdisi {
  std::vector<KdsKalemi> aktif, teslim;  // active lines, and delivered ones (completed view)
  std::vector<KdsNotu> notlar;
  std::vector<KdsDevamKalemi> devam;
  const UretimMerkezi* secili = nullptr;  // none: all centres
  UretimMerkezleri merkezler;
  bool siraKullan = false;
  std::set<std::string> gizliBolgeler;
  std::string kanal = "hepsi";  // or a channel of SERVIS_KANALLARI
  std::string durum = "hepsi";  // 'hepsi', 'yeni', 'hazirlaniyor', 'hazir', 'beklemede'
  bool tamamlanan = false;
  std::map<std::string, std::string> indirimAdlari;      // defined discounts printed on tickets: id → name
  std::map<std::string, std::string> komboUretimAdlari;  // combo head line id → production name
  base::ZamanMs simdi = 0;
};
struct KdsPanosu {
  std::vector<KdsBileti> biletler;  // longest wait first
  KdsSayaclari sayac;
};
KdsPanosu kdsPanosu(const KdsGirdisi& g);

// A quantity as the kitchen reads it: "3" or "1,5".
std::string adetMetni(double a);

}  // namespace tabvela::data::mutfak
