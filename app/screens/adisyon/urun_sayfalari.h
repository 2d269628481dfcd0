// The small sheets a product tap can open before the add: a choice group's
// members, production instructions, a name or price typed at sale, and the
// sale limit (a long press on a limit-counted product).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/adisyon/kalem_islemleri.h"
#include "app/screens/adisyon/secim_kurallari.h"
#include "app/screens/adisyon/urun_gruplari.h"
#include "app/ui/bilesen.h"
#include "app/ui/tema/renkler.h"

namespace tabvela::screens::adisyon {

// A chip of these sheets (data-secenek: its id); a dimmed one (a maximum
// reached, sold out) takes no tap.
ui::Node sayfaCipi(std::string etiket, bool aktif, bool soluk, ui::Islev<void()> bas, const std::string& anahtar);

// The option and combo sheets' layout. Wide: the content in a centred
// column as wide as it needs (at most SAYFA_EN_GENIS), the add button right
// under it and kept in view while the content scrolls; the footer stays
// empty. Narrow: the content fills the sheet and the button is the footer,
// under the thumb.
inline constexpr int SAYFA_EN_GENIS = 960;
struct SayfaDuzeni {
  ui::Node govde, alt;
};
SayfaDuzeni sayfaDuzeni(const ui::tema::Renkler& r, bool genis, ui::Node icerik, ui::Node dugme);

// A chosen item under its heading: "Sos: Acı", or the item alone when it
// only repeats the heading (a slot "Çay" holding the product "Çay").
std::string secimOzeti(std::string_view baslik, std::string_view secim);

// Choice group: members as chips with their price; onEkle gets the chosen
// member ids in member order.
struct SecimSayfasiProps {
  std::string grupAd;
  SecimSiniri sinir;
  std::optional<std::string> fiyatKipi;
  std::vector<GrupUyesi> uyeler;
  ui::Islev<void(const std::vector<std::string>&)> onEkle;
  ui::Islev<void()> onKapat;
};
ui::Node SecimSayfasi(ui::Ctx& c, const SecimSayfasiProps& p);

// Production instructions: folded onto the line, no price; onEkle gets none
// for "Talimatsız ekle".
struct TalimatSayfasiProps {
  std::string urunAd;
  std::vector<Talimat> talimatlar;
  ui::Islev<void(const std::vector<data::adisyon::KatliSecim>&)> onEkle;
  ui::Islev<void()> onKapat;
};
ui::Node TalimatSayfasi(ui::Ctx& c, const TalimatSayfasiProps& p);
// Picking choice `id` of an instruction: 'tek' keeps at most one, 'coklu' toggles.
std::vector<std::string> talimatSec(bool coklu, const std::vector<std::string>& secili, const std::string& id);
// The chosen choices as folded onto the line: {instruction, choice, 0, diyez}.
std::vector<data::adisyon::KatliSecim> talimatSecimleri(const std::vector<Talimat>& talimatlar,
                                               const std::vector<std::vector<std::string>>& secili);

// Name and price typed at sale.
struct AdFiyatSayfasiProps {
  std::string urunAd;
  bool adSorulur = false, fiyatSorulur = false;
  ui::Islev<void(const std::string& ad, std::optional<int64_t> fiyat)> onEkle;
  ui::Islev<void()> onKapat;
};
ui::Node AdFiyatSayfasi(ui::Ctx& c, const AdFiyatSayfasiProps& p);
std::string adFiyatAltBasligi(bool adSorulur, bool fiyatSorulur);
// The typed price: kuruş when it is above 0; none (with the sheet's error
// when something was typed) otherwise.
struct FiyatGirdisi {
  std::optional<int64_t> kurus;
  std::optional<std::string> hata;
};
FiyatGirdisi fiyatGirdisi(const std::string& metin);

// The sale limit of a product.
struct SinirSayfasiProps {
  std::string urunAd;
  std::optional<int64_t> sinir;  // the limit in force
  double kalan = 0;
  ui::Islev<ui::Soz<>(std::optional<int64_t>)> onKaydet;  // none removes the limit
  ui::Islev<void()> onKapat;
};
ui::Node SinirSayfasi(ui::Ctx& c, const SinirSayfasiProps& p);

// A scanned code no product has, for a member who may edit the menu: the
// code goes onto a chosen product's barcode list (at most 40 products by
// name, choice groups and products sold only inside others left out).
struct BarkodUrunu {
  std::string id, ad;
  std::optional<std::string> barkod;  // the comma-separated list
};
struct BilinmeyenBarkodSayfasiProps {
  std::string kod;
  std::vector<BarkodUrunu> urunler;
  ui::Islev<ui::Soz<>(const BarkodUrunu&, std::optional<std::string> yeniListe)> onBagla;
  ui::Islev<void()> onYeniUrun;
  ui::Islev<void()> onKapat;
};
ui::Node BilinmeyenBarkodSayfasi(ui::Ctx& c, const BilinmeyenBarkodSayfasiProps& p);
// The products the sheet lists for a query (Turkish lower case, on the name).
std::vector<const BarkodUrunu*> barkodAdaylari(const std::vector<BarkodUrunu>& urunler, const std::string& sorgu);

}  // namespace tabvela::screens::adisyon
