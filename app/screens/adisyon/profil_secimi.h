// The order profile of the bill screen: which profiles this device offers,
// the one in force for the bill (stored, else the persistent one of a new
// bill, else the automatic choice at the current minute), the prices it
// gives, and the change a menu button makes.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/data/adisyon/siparis_profili.h"
#include "app/data/adisyon/el_okumalari.h"
#include "app/data/katalog/urun.h"
#include "app/ui/bilesen.h"
#include "app/ui/soz.h"

namespace tabvela::screens::adisyon {

// The persistent profile of a business on this device, under
// "tabvela.kalici-profil.<business>".
std::optional<std::string> kaliciProfil(const std::string& isletmeId);
void kaliciProfilAyarla(const std::string& isletmeId, const std::optional<std::string>& profilId);

struct ProfilDurumu {
  std::vector<data::adisyon::SiparisProfili> tumu;     // every profile read
  std::vector<data::adisyon::SiparisProfili> sunulan;  // active and not closed on this device
  std::optional<std::string> kalici;                   // the persistent one in force
  std::optional<data::adisyon::SiparisProfili> etkin;  // the one whose prices apply
  data::adisyon::ListeFiyatlari liste;
  // The product's price under the profile in force.
  int64_t fiyat(const std::string& urunId, int64_t fiyat, bool acikFiyat) const;
  // The products whose price under the profile in force is not their own:
  // product → that price (the product buttons show it).
  std::map<std::string, int64_t> urunFiyatlari(const std::vector<data::katalog::Urun>& urunler) const;
  const data::adisyon::SiparisProfili* bul(const std::optional<std::string>& id) const;
};
// The product side's banner while a profile with a price list is in force:
// "{ad} · indirimli fiyatlar geçerli" for a happy hour, else "… özel
// fiyatlar geçerli" (drawn after a clock icon); "" without a list.
std::string fiyatBandi(const data::adisyon::SiparisProfili* etkin);

// `tabProfilId`: the profile stored on the bill; `yeni`: the bill is not
// stored yet or was stored by this screen just now; `satisTuru`: 'masa',
// 'dogrudan' or 'diger'.
ProfilDurumu useProfilDurumu(ui::Ctx& c, const std::string& isletmeId, const std::optional<std::string>& tabProfilId,
                             bool yeni, const std::string& satisTuru);

struct ProfilDegisimi {
  std::string isletmeId, tabId;
  std::optional<data::adisyon::SiparisProfili> profil{};  // none: automatic
  std::optional<std::string> takeawayModu{};               // a menu button passes none
  bool canliOdemeVar = false;
  ui::Islev<void()> olustur{};                                     // writes the bill when it is not yet stored
  ui::Islev<ui::Soz<>(std::vector<std::string>)> sunucudaBekle{};  // the bill and lines on the backend
  std::vector<data::adisyon::FiyatAdayi> adaylar{};                    // lines that may be repriced
  data::adisyon::ListeFiyatlari liste{};
};
// Whether a payment of the bill is live: not a void and not voided by another.
bool canliOdemeVar(const data::Satirlar& odemeler);
// The bill's live lines a profile may reprice, with their products' prices.
std::vector<data::adisyon::FiyatAdayi> profilFiyatAdaylari(const std::vector<data::adisyon::TabKalemi>& kalemler,
                                                           const std::vector<data::katalog::Urun>& urunler);

// Stores the profile on the bill, keeps or clears the persistent profile and,
// for a profile that reprices unpaid lines, has the backend reprice them.
// A bill with a live payment keeps its prices ("Fiyatlar değişmedi").
ui::Soz<> profilDegistir(ProfilDegisimi d);

}  // namespace tabvela::screens::adisyon
