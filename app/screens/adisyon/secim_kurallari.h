// The rules of the sheets that configure a product before it is added: option
// groups, a choice group's members and combo menus. What may be picked, what
// the requirement reads, what a unit costs and what is sent to the bill.
// Amounts are kuruş.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>


namespace tabvela::screens::adisyon {

// ---- Shared by every sheet ----

// A group with a minimum and an optional maximum (none: unlimited).
struct SecimSiniri {
  int64_t min = 0;
  std::optional<int64_t> max;
};

// Single-select when the maximum is exactly 1.
bool tekSecimli(const SecimSiniri& s);
// A pick of `id` in a group holding `secili`: single-select replaces the
// choice, and picking the chosen one again clears it only when the group is
// optional; multi-select toggles, and a new pick is ignored at the maximum.
std::vector<std::string> secimDegistir(const SecimSiniri& s, const std::vector<std::string>& secili,
                                       const std::string& id);
// The requirement text: "birini seç", "{min}–{max} seçim yap", "en az {min}
// seçim", "en fazla 1 seçim (isteğe bağlı)", "en fazla {max} seçim (isteğe
// bağlı)" or "isteğe bağlı".
std::string gerekceMetni(const SecimSiniri& s);
// A chip's price: "+12 ₺" or "−5 ₺" (no kuruş); empty for 0.
std::string farkEtiketi(int64_t fark);

// ---- Option sheet ----

struct Secenek {
  std::string id, ad;
  int64_t fiyatFarki = 0;
  bool varsayilan = false;
  std::optional<std::string> urunId;
};
struct SecenekGrubu {
  std::string id, ad;
  SecimSiniri sinir;
  std::vector<Secenek> secenekler;  // active options, in order
};
// One unit being configured: chosen option ids per group id.
using GrupSecimi = std::map<std::string, std::vector<std::string>>;
struct SecenekKalemi {
  GrupSecimi secim;
  bool dahil = true;
};

// A new unit's choices: each group's default options (only the first in a
// single-select group).
GrupSecimi varsayilanSecim(const std::vector<SecenekGrubu>& gruplar);
// Every group reaches its minimum.
bool kalemGecerli(const std::vector<SecenekGrubu>& gruplar, const GrupSecimi& secim);
// The first required group short of its minimum (where switching to a unit
// jumps); nullopt when none.
std::optional<size_t> ilkEksikGrup(const std::vector<SecenekGrubu>& gruplar, const GrupSecimi& secim);
// Product price plus the chosen options' extras.
int64_t kalemToplami(int64_t urunFiyat, const std::vector<SecenekGrubu>& gruplar, const GrupSecimi& secim);
// The add button is on when some included unit is valid and none is invalid.
bool eklenebilir(const std::vector<SecenekGrubu>& gruplar, const std::vector<SecenekKalemi>& kalemler);
// "Tabvelaya ekle", or "Tabvelaya ekle ({n})" for several included units.
std::string ekleDugmesi(const std::vector<SecenekKalemi>& kalemler);
// The option rows of one unit: option product, name and extra as price, in
// group order then option order.
struct SecenekSatiri {
  std::optional<std::string> urunId;
  std::string ad;
  int64_t fiyat = 0;
  bool operator==(const SecenekSatiri&) const = default;
};
std::vector<SecenekSatiri> secenekSatirlari(const std::vector<SecenekGrubu>& gruplar, const GrupSecimi& secim);

// ---- Choice group sheet ----

struct GrupUyesi {
  std::string urunId, ad;
  int64_t fiyat = 0;       // the member product's own price
  int64_t fiyatFarki = 0;  // its extra in the group
  bool varsayilan = false;
  bool secenekli = false;  // has option groups of its own
};
// A member's price: its extra when the group's price mode is 'sabit', else
// its product's price ('uye', the default).
int64_t uyeFiyati(const std::optional<std::string>& fiyatKipi, const GrupUyesi& u);
// The members chosen at the start (only the first default in a single-select group).
std::vector<std::string> varsayilanUyeler(const SecimSiniri& s, const std::vector<GrupUyesi>& uyeler);
// Adding needs at least one member and at least the group's minimum.
bool uyelerEklenebilir(const SecimSiniri& s, size_t seciliSayisi);
// Each chosen member is added as a product of its own; members with option
// groups are queued for their option sheet, after the others.
struct UyeSonucu {
  std::vector<std::string> dogrudan, secenekSirasi;  // member product ids
};
UyeSonucu uyeSonucu(const std::vector<GrupUyesi>& uyeler, const std::vector<std::string>& secili);

// ---- Combo sheet ----

// A choice folded onto a line (stored in its `secimler`).
struct KatliSecim {
  std::string grup, secenek;
  int64_t fiyat = 0;
  bool operator==(const KatliSecim&) const = default;
};

struct ComboSecenegi {
  std::string id, urunId, urunAd;
  int64_t fiyatFarki = 0;
  bool varsayilan = false;
  std::optional<std::string> prepStation;
  std::optional<int64_t> kdvOrani;
  int64_t listeFiyat = 0;                    // the choice product's list price
  bool bitti = false;                        // sold out by its sale limit
  std::vector<SecenekGrubu> zorunluGruplar;  // required option groups of the product
};
struct ComboSlotu {
  std::string id, ad;
  SecimSiniri sinir;
  std::vector<ComboSecenegi> secenekler;
  std::optional<std::string> grupUrunId;  // the choice group the slot is tied to
  bool zorunlu() const { return sinir.min >= 1; }
};
struct SlotSecimi {
  std::optional<std::string> secenekId;
  GrupSecimi secenekler;  // of the chosen product's required groups
  bool operator==(const SlotSecimi&) const = default;
};
using ComboSecimi = std::vector<SlotSecimi>;  // one per slot, in slot order

// The start: a required slot with exactly one choice takes it; otherwise the
// default choice that is not sold out; with the product's default options.
ComboSecimi comboIlkSecim(const std::vector<ComboSlotu>& slotlar);
// "menüye dahil" (required, one choice, whose product has no required
// option groups), "birini seç" (required) or "isteğe bağlı".
std::string slotEtiketi(const ComboSlotu& s);
// Picking a choice of a slot: sold-out choices cannot be picked, the chosen
// choice of an optional slot is cleared by picking it again, a new choice
// starts with its product's default options.
SlotSecimi slotSec(const ComboSlotu& s, const SlotSecimi& secim, const std::string& secenekId);
// nullopt when the combo can be added, else "{slot} seçilmedi" for the first
// slot that blocks it (no choice in a required slot, or a chosen product's
// required group short of its minimum).
std::optional<std::string> comboEksigi(const std::vector<ComboSlotu>& slotlar, const ComboSecimi& secim);
// Combo price plus each choice's extra and the extras of its options.
int64_t comboFiyati(int64_t comboFiyat, const std::vector<ComboSlotu>& slotlar, const ComboSecimi& secim);
// What the bill gets: one part per chosen slot with its options folded in
// (group name, option name, extra) and extra = choice extra + option extras.
struct ComboParcasi {
  std::string urunId, urunAd;
  std::optional<std::string> prepStation;
  std::optional<int64_t> kdvOrani;
  std::vector<KatliSecim> secimler;
  int64_t listeFiyat = 0, ekFiyat = 0;
};
std::vector<ComboParcasi> comboParcalari(const std::vector<ComboSlotu>& slotlar, const ComboSecimi& secim);
// A combo adds itself once a pick (not a clearing) makes it valid; only once per sheet.
inline constexpr int COMBO_OTOMATIK_EKLEME_MS = 350;
bool comboKendiliginden(bool secimYapildi, bool gecerli, bool eklendi);

}  // namespace tabvela::screens::adisyon
