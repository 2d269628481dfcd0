// Order profiles as the bill screen applies them: the time-window test, the
// automatic choice among the profiles and the base price of a product under
// a profile. Pure, over rows already read.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/base/tarih.h"
#include "app/data/yerel/deger.h"

namespace tabvela::data::adisyon {

struct SiparisProfili {
  std::string id, ad;
  std::string tip = "genel";  // 'happyhour' makes the list price a ceiling
  std::optional<std::string> fiyatListesiId;
  bool otomatik = false, aktif = true;
  int64_t oncelik = 0;
  std::string takeawayModu = "kapali";  // 'kapali', 'gelal', 'paket'
  bool musteriZorunlu = false, teslimKoduFiste = false, sonrakiSiparislerde = false, odenmemisKalemlere = false;
};
SiparisProfili siparisProfiliOku(const Satir& s);

struct ProfilZamani {
  std::string profilId;
  int64_t gunler = 127;  // bit 0 Monday … bit 6 Sunday
  int64_t baslangicDk = 0, bitisDk = 0;
  bool dogrudanSatis = false, masaSiparisi = false, aktif = true;
  std::string id{};
};
ProfilZamani profilZamaniOku(const Satir& s);

// Whether the local time falls in the row's window; a window that crosses
// midnight belongs to the day it starts on.
bool zamanPencereAktif(const ProfilZamani& z, const base::YerelTarih& an);

// The chosen profile when it is among `profiller`; else the automatic one in
// force for the sale kind ('masa', 'dogrudan'; any other kind matches no
// row): the highest priority, the first listed on a tie; none gives null.
const SiparisProfili* aktifProfilSec(const std::vector<SiparisProfili>& profiller,
                                     const std::vector<ProfilZamani>& zamanlar,
                                     const std::optional<std::string>& seciliId, const base::YerelTarih& an,
                                     std::optional<std::string_view> satisTuru);

// (list id, product id) → the list's price.
using ListeFiyatlari = std::map<std::pair<std::string, std::string>, int64_t>;
ListeFiyatlari listeFiyatlariOku(const Satirlar& kalemler);

// An open-priced product keeps its price; without a profile or a profile
// list the product's price; with a list item its price (for a happy hour the
// lower of the two); without an item the product's price.
int64_t resolveTabanFiyat(std::string_view urunId, int64_t fiyat, bool acikFiyat, const SiparisProfili* profil,
                          const ListeFiyatlari& liste);

// A line that may take a profile's price: one that is live, chargeable,
// without a line discount, not an option row nor part of a combo, with a
// product and a quantity (the caller picks them).
struct FiyatAdayi {
  std::string kalemId, urunId;
  int64_t birimFiyat = 0;  // the line's price now
  int64_t urunFiyat = 0;   // the product's catalogue price
  bool acikFiyat = false;
};
// The candidates whose price under the profile is above 0 and differs from
// the line's own; open-priced lines keep the price typed at sale.
std::vector<std::string> fiyatiDegisecekler(const std::vector<FiyatAdayi>& adaylar, const SiparisProfili& profil,
                                            const ListeFiyatlari& liste);

// The editor's times: "H:MM" or "HH:MM" (hour ≤ 23, minute ≤ 59) as minutes
// after midnight, and back as "HH:MM".
std::optional<int64_t> saatDakikasi(std::string_view s);
std::string dakikaSaati(int64_t dk);
// The days of a mask: "Her gün" for 127, else the short names of the set
// days joined by ", ", or "Gün seçilmedi".
std::string gunlerMetni(int64_t gunler);
// The list's "Zaman": "{günler} · {HH:MM}–{HH:MM}" of an automatic profile's
// first active row, with " · +{n} zaman" for the others; else "POS'ta elle".
std::string profilZamanMetni(const SiparisProfili& p, const std::vector<ProfilZamani>& zamanlar);

// A time row as the editor holds it, its times as typed.
struct ZamanFormu {
  std::string id{};  // "" for a row not stored yet
  int64_t gunler = 127;
  std::string baslangic = "16:00", bitis = "19:00";
  bool dogrudanSatis = true, masaSiparisi = true, aktif = true;
  bool operator==(const ZamanFormu&) const = default;
};
struct ProfilFormu {
  std::string ad{}, kod{};
  std::optional<int64_t> hazirlikSuresiDk{};  // kept as stored: none, 0 or 1–480
  std::vector<ZamanFormu> zamanlar{};
};
// The first reason a save is refused, as its title and message; none when
// it may be saved.
std::optional<std::pair<std::string, std::string>> profilKaydiReddi(const ProfilFormu& f);

}  // namespace tabvela::data::adisyon
