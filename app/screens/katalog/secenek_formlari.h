// The forms of an option group and of an option record, shared by their
// editor pages and by the sheets the product editor opens over itself
// (SecenekGrubuSheet, which opens SecenekSheet for a new or a member option).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/data/katalog/urun.h"
#include "app/data/katalog/yapi_yazmalari.h"
#include "app/data/yerel/deger.h"
#include "app/ui/bilesen.h"
#include "app/ui/tema/tema.h"

namespace tabvela::screens::katalog {

// ---- option group ----------------------------------------------------------

struct SecenekGrubuUyesi {
  std::optional<std::string> id;  // stored membership
  std::string productId, ad, tutar, renk;
  bool varsayilan = false, altUrun = false;
  int64_t altFiyat = 0;  // a sub-item's own price
  bool operator==(const SecenekGrubuUyesi&) const = default;
};
struct SecenekGrubuFormu {
  std::string ad, sku;
  bool zorunlu = false;           // a new group starts optional
  int64_t enAz = 1, enFazla = 1;  // enFazla below 1: unlimited
  std::vector<SecenekGrubuUyesi> uyeler;
  bool operator==(const SecenekGrubuFormu&) const = default;
};

// A catalogue record as a member: its button colour, whether it is a sub-item.
SecenekGrubuUyesi secenekGrubuUyesi(const data::katalog::KatalogUrunu& kayit);
// The stored group with its live members, as the form opens.
SecenekGrubuFormu secenekGrubuFormu(const data::Satir& grup, const data::Satirlar& secenekler,
                                     const std::vector<data::katalog::KatalogUrunu>& kayitlar);
// Ids of the group's stored live members.
std::vector<std::string> kayitliUyeler(const std::string& grupId, const data::Satirlar& secenekler);
// "Ad gerekli.", "En az bir seçenek ekle." or "" when the form can be saved.
std::string secenekGrubuEksigi(const SecenekGrubuFormu& f);
// The save of the form (the SKU as the caller decided it).
// `istekId` is the form's attempt id (ui::useIstekKimligi).
data::katalog::SecenekGrubuKaydi secenekGrubuKaydi(const SecenekGrubuFormu& f, std::string istekId, std::string businessId,
                                                   std::optional<std::string> id, std::optional<std::string> sku,
                                                   std::vector<std::string> kayitli);

// "Grup adı", "SKU" with its hint, and the note on how many products the
// group is linked to (`bagli`, none for a new group).
ui::Node SecenekGrubuDetayi(const ui::tema::Renkler& r, ui::Durum<SecenekGrubuFormu> form, const std::string& altMesaj,
                            const std::string& skuIpucu, std::optional<int> bagli);
// The member rows with "+ Seçenek ekle" (and "+ Yeni seçenek oluştur" when
// given). With `onAc` a member option's name opens it in place, else every
// name opens its editor in a new window.
struct SecenekGrubuUyeleriProps {
  ui::Islev<void()> onEkle, onYeni;
  ui::Islev<void(const SecenekGrubuUyesi&)> onAc;
};
ui::Node SecenekGrubuUyeleri(const ui::tema::Renkler& r, ui::Durum<SecenekGrubuFormu> form, const std::string& altMesaj,
                             const SecenekGrubuUyeleriProps& p);
// "Seçim zorunlu" with "En az seçim", and "En fazla seçim" ("Sınırsız").
ui::Node SecimAyarlari(const ui::tema::Renkler& r, ui::Durum<SecenekGrubuFormu> form);
// The candidates of "+ Seçenek ekle" for the typed text: active options and
// sub-items not yet in the group; `tamEslesme` when one has exactly that name.
struct SecenekAdaylari {
  ui::Node liste;
  bool tamEslesme = false;
};
SecenekAdaylari secenekAdaylari(const std::vector<data::katalog::KatalogUrunu>& kayitlar, const SecenekGrubuFormu& f,
                                const std::string& arama,
                                ui::Islev<void(SecenekGrubuUyesi)> onSec);

// ---- option record ---------------------------------------------------------

data::katalog::SecenekUrunu secenekUrunuFormu(const data::katalog::KatalogUrunu& kayit);
// "Seçenek adı", "Muhasebe grubu" chips (active groups and the chosen one),
// "SKU" with its hint; `eksik` marks the empty required fields red.
ui::Node SecenekAdAlanlari(ui::Durum<data::katalog::SecenekUrunu> form, const data::Satirlar& muhasebe, bool eksik,
                           const std::string& skuIpucu);
// "Buton adı", the colour chips and "Alkol içerir".
ui::Node SecenekPosAlanlari(ui::Durum<data::katalog::SecenekUrunu> form);

// ---- the sheets ------------------------------------------------------------

// A new or an existing option (`secenekId`) over an option-group sheet. The
// SKU is the typed one, else the stored one, else the next automatic one over
// `skular` when given. The saved option's id and name go to onKaydet.
struct SecenekSheetProps {
  std::string isletme;
  std::optional<std::string> secenekId;
  std::string ad;  // a new option's name to start with
  std::optional<std::vector<std::string>> skular;
  ui::Islev<void(const std::string& id, const std::string& ad)> onKaydet;
  ui::Islev<void()> onKapat;
};
ui::Node SecenekSheet(ui::Ctx& c, const SecenekSheetProps& p);

// A new or an existing option group (`grupId`) over the product editor. The
// SKU is stored as typed; the saved group's id goes to onKaydet.
struct SecenekGrubuSheetProps {
  std::string isletme;
  std::optional<std::string> grupId;
  ui::Islev<void(const std::string& grupId)> onKaydet;
  ui::Islev<void()> onKapat;
};
ui::Node SecenekGrubuSheet(ui::Ctx& c, const SecenekGrubuSheetProps& p);

}  // namespace tabvela::screens::katalog
