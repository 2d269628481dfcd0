// The rules of the composed records' editors, pure: the automatic SKU, the
// selection range an option group or a choice product stores, what a save
// writes of option-group members, choice-product members and a combo's
// components, and what blocks a combo's save. Amounts are kuruş.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tabvela::data::katalog {

// The next free all-digit SKU: one above the largest all-digit SKU of the
// list (at least 1000), raised further while taken. Other SKUs are ignored.
std::string otomatikSku(const std::vector<std::string>& skular);

// The SKU a save stores: the typed one (trimmed), else the stored one, else
// the next automatic one over `skular` when the caller gives them, else none.
std::optional<std::string> kaydedilecekSku(const std::string& yazilan, const std::optional<std::string>& kayitli,
                                           const std::optional<std::vector<std::string>>& skular);

// A minimum (0 = optional) and a maximum (none = unlimited).
struct SecimAraligi {
  int64_t min = 0;
  std::optional<int64_t> max;
  bool operator==(const SecimAraligi&) const = default;
};
// The minimum when required (1 to 99) else 0; a maximum below 1 means
// unlimited, else it is raised to the minimum (at least 1) and held at 99.
SecimAraligi secimAraligi(bool zorunlu, int64_t enAz, int64_t enFazla);

// Members of an option group or a choice product, in screen order.
struct UyeGirdisi {
  std::optional<std::string> id;  // stored row
  std::string productId, ad;
  std::string tutar;  // as typed
  bool varsayilan = false;
  bool altUrun = false;  // a sub-item is priced by its product
};
struct UyeYazimi {
  std::optional<std::string> id;  // update, else insert
  std::string productId, ad;
  int64_t fiyatFarki = 0;
  bool varsayilan = false;
  int64_t sira = 0;
  bool operator==(const UyeYazimi&) const = default;
};
struct UyePlani {
  std::vector<UyeYazimi> yaz;
  std::vector<std::string> sil;  // stored rows no longer on the screen
};
// Numbered from 0; the typed amount (empty = 0) only where `fiyatYazilir`
// and the member is no sub-item, else 0.
UyePlani uyePlani(const std::vector<UyeGirdisi>& satirlar, const std::vector<std::string>& kayitliIdler,
                  bool fiyatYazilir);

// A combo's structure as the editor holds it.
enum class BilesenTuru { grup, sabit, secim };  // choice product, fixed product, own selection (older records)
struct ComboSecimGirdisi {
  std::optional<std::string> id;
  std::string productId;  // empty: no product picked yet
  std::string tutar;
  bool varsayilan = false;
  bool operator==(const ComboSecimGirdisi&) const = default;
};
struct BilesenGirdisi {
  std::optional<std::string> id;
  BilesenTuru tur = BilesenTuru::sabit;
  std::string ad;
  std::optional<std::string> grupProductId;
  std::string urunAd;   // the fixed product's name, the component's fallback name
  bool zorunlu = true;  // a selection component
  std::vector<ComboSecimGirdisi> secimler;
  bool operator==(const BilesenGirdisi&) const = default;
};

// What blocks a save: each message once, in the order the form reads.
struct ComboHatalari {
  std::string ad, fiyat, grup, yapi;
  std::vector<std::string> bilesenAdi;  // one per component ("" when fine)
  bool var() const;
  bool operator==(const ComboHatalari&) const = default;
};
ComboHatalari comboHatalari(const std::string& ad, const std::string& fiyatTipi, const std::string& fiyat,
                            const std::string& muhasebeGrupId, const std::vector<BilesenGirdisi>& bilesenler);

struct ComboSecimYazimi {
  std::optional<std::string> id;
  std::string productId;
  int64_t fiyatFarki = 0;
  bool varsayilan = false;
  int64_t sira = 0;
  bool operator==(const ComboSecimYazimi&) const = default;
};
struct BilesenYazimi {
  std::optional<std::string> id;
  std::string ad, tip;  // 'secimli' or 'sabit'
  int64_t minSecim = 1, maxSecim = 1;
  std::optional<std::string> grupProductId;
  int64_t sira = 0;
  std::vector<ComboSecimYazimi> secimler;
  std::vector<std::string> silinecekSecimler;  // stored choices of this component no longer kept
};
struct ComboYapiPlani {
  std::vector<BilesenYazimi> bilesenler;
  std::vector<std::string> silinecekBilesenler;
};
// Components numbered from 0 in screen order: a choice-product component
// keeps no choices of its own; a fixed one exactly its first row with a
// product, as the default; a selection component its rows with a product.
// `kayitliSecimler` are (component id, choice id) of the stored rows.
ComboYapiPlani comboYapiPlani(const std::vector<BilesenGirdisi>& bilesenler,
                              const std::vector<std::string>& kayitliBilesenler,
                              const std::vector<std::pair<std::string, std::string>>& kayitliSecimler);

}  // namespace tabvela::data::katalog
