// A menu's product buttons as CSV rows, and the rows of a file read back into
// the buttons an import would add. Columns: SKU (else the product's name),
// screen ("Ana##Alt" for a sub-screen), button name, colour, and "evet" for
// the filled colour style. Pure; the import is applied by the backend in one
// transaction (menuIceAktar).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/base/csv.h"
#include "app/data/menu/menu_agaci.h"

namespace tabvela::data::menu {

struct CsvUrun {
  std::string id, ad;
  std::optional<std::string> sku;
  bool aktif = true, tekBasinaSatilmaz = false;
};

// Header row first; then per main screen by order, itself and then each of
// its sub-screens by order, their `urun` buttons by order whose product
// exists. Only the header when there is nothing to export.
std::vector<base::CsvSatir> menuCsvSatirlari(const std::string& menuId, const std::vector<MenuEkrani>& ekranlar,
                                             const std::vector<MenuButonu>& butonlar,
                                             const std::vector<CsvUrun>& urunler);

inline constexpr size_t ICE_EN_FAZLA_SATIR = 10'000;

struct IceSatir {
  std::string anaEkran;
  std::optional<std::string> altEkran;
  std::string productId;
  std::optional<std::string> ad, renk;
  bool zemin = false;
  bool operator==(const IceSatir&) const = default;
};
struct IceHata {
  int satir;  // the header is row 1
  std::string hata;
  bool operator==(const IceHata&) const = default;
};
struct IcePlani {
  std::vector<IceSatir> gecerli;
  std::vector<IceHata> hatalar;
  size_t veriSatiri = 0;
  bool cokFazla = false;  // more than ICE_EN_FAZLA_SATIR data rows: nothing may be applied
};
// Rows as the shared reader gives them (blank rows already dropped).
// Products match by SKU, else by name (Turkish lower case), among active
// products that may be sold alone.
IcePlani iceAktarmaPlani(const std::vector<base::CsvSatir>& satirlar, const std::vector<CsvUrun>& urunler);

// "12 buton eklenecek · 2 satır hatalı. Mevcut ekran ve butonlar ÖNCE SİLİNECEK."
std::string iceOzeti(const IcePlani& p, bool degistir);
// "Satır 3: SKU boş" for the first 8, then "… ve 4 satır daha".
std::vector<std::string> iceHataSatirlari(const IcePlani& p);
std::string cokFazlaMetni(const IcePlani& p);
std::string denemeSonucu(const IcePlani& p);

}  // namespace tabvela::data::menu
