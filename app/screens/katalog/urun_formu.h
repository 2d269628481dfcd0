// The product editor's form: what it holds while being edited, how it is
// filled from a stored record, checked before a save, and turned into the
// columns the save writes.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/data/katalog/urun_kaydet.h"
#include "app/data/yerel/deger.h"

namespace tabvela::screens::katalog {

struct ReceteSatiri {
  std::optional<std::string> id;
  std::string malzemeId, miktar;
  bool operator==(const ReceteSatiri&) const = default;
};
struct ListeFiyatSatiri {
  std::string listeId, tutar;
  bool operator==(const ListeFiyatSatiri&) const = default;
};

struct UrunFormu {
  std::string ad, fiyat;
  std::string fiyatTipi = "sabit";
  bool cokluFiyat = false;
  std::string grupId;
  std::string prep = "mutfak";
  std::string birim = "adet";
  bool stokTakip = false, stokSatisDusmez = false;
  std::string kritikStok, sku;
  std::vector<std::string> barkodlar;
  std::string posAd;
  std::optional<std::string> posRenk;
  std::string uretimAd;
  bool uretimTekSatir = true, altUrun = false, stokSayac = false, servisDevam = false;
  std::optional<int64_t> servisSira;
  bool indirim = true, ikram = true, adDegisir = false, araToplam = false, kisiSayisi = false;
  bool alkollu = false, damga = false;
  std::string aciklama, alkolYuzde;
  std::vector<std::string> alerjenler;
  std::string maliyet;
  std::vector<ReceteSatiri> recete;
  std::vector<std::string> receteKaldirilan;
  std::vector<ListeFiyatSatiri> listeFiyatlari;
  std::set<std::string> talimatlar;
  bool talimatDokunuldu = false;
  std::vector<std::string> ekranlar;  // a new product's remembered menu screens
  std::vector<data::katalog::IstatistikSatiri> istatistik;  // a new product's remembered statistics rows
  bool denendi = false;
  bool operator==(const UrunFormu&) const = default;
};

// The stored record's columns into the form (backend-only columns, costs,
// recipe and list prices arrive apart).
UrunFormu formuDoldur(const data::Satir& urun);

enum class FormHatasi { yok, detay, barkod };
struct FormDenetimi {
  bool adEksik = false, fiyatEksik = false, grupEksik = false;
  bool tamam() const { return !adEksik && !fiyatEksik && !grupEksik; }
};
// Name not empty, a fixed price above 0, a group chosen.
FormDenetimi formuDenetle(const UrunFormu& f);

// The columns of the product row. The category is the one named like the
// group (trimmed, Turkish lower case), else the current one.
struct KayitBaglami {
  std::optional<int64_t> profilOrani;  // the chosen group's tax profile rate
  std::string ruhsatTuru;
  std::optional<int64_t> mevcutKdv;
  std::optional<std::string> grupAdi, mevcutKategori;
  std::vector<std::pair<std::string, std::string>> kategoriler;  // id, name
};
data::katalog::UrunAlanlari formAlanlari(const UrunFormu& f, const KayitBaglami& b);

}  // namespace tabvela::screens::katalog
