// The REST writes of the composed records' editors: option groups and their
// members, option records, choice products and their members, and a combo's
// components with their choices. Each throws the backend's error
// (hub::SunucuHatasi) and re-runs the page's polled reads; the savers run
// their writes one after another, so a failing step keeps the earlier ones.
#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/data/katalog/yapi_kurallari.h"
#include "app/ui/soz.h"

namespace tabvela::data::katalog {

// Option groups: archived through `aktif`, never deleted.
//
// A write that adds rows takes the new row's id or, for the rows of a plan,
// the form's attempt id (ui::useIstekKimligi) from which each new row's id is
// made by its place (base::uuidTuret): a retried save adds nothing twice.
ui::Soz<std::string> addModifierGrup(std::string id, std::string businessId, std::string ad, std::optional<std::string> sku,
                                     SecimAraligi aralik, int64_t sira);
ui::Soz<> updateModifierGrup(std::string id, std::string ad, SecimAraligi aralik, std::optional<std::string> sku,
                             std::optional<int64_t> sira);
ui::Soz<> setModifierGrupAktif(std::string id, bool aktif);
// A group's members written as planned (updates and inserts in order, then
// the soft deletes).
ui::Soz<> modifierUyeleriniYaz(std::string istekId, std::string businessId, std::string grupId, UyePlani plan);

// An option group's save: the group row (added when `id` is none, else
// updated, its SKU written as given, none as null), then its members in
// screen order against the stored ones. Returns the group's id.
struct SecenekGrubuKaydi {
  std::string istekId;  // the new group's id and the root of its members'
  std::string businessId;
  std::optional<std::string> id;
  std::string ad;
  std::optional<std::string> sku;
  SecimAraligi aralik;
  std::vector<UyeGirdisi> uyeler;
  std::vector<std::string> kayitliUyeler;  // the group's stored live members
};
ui::Soz<std::string> secenekGrubunuKaydet(SecenekGrubuKaydi k);

// An option record (`tip` 'modifier'): name, group, SKU, button, alcohol, station.
struct SecenekUrunu {
  std::string ad, muhasebeGrupId;
  std::optional<std::string> sku, posAd, posRenk;
  bool alkollu = false;
  std::string prepStation = "yok";
  bool operator==(const SecenekUrunu&) const = default;
};
ui::Soz<std::string> addSecenekUrunu(std::string id, std::string businessId, SecenekUrunu s);
ui::Soz<> updateSecenekUrunu(std::string id, SecenekUrunu s);
// An option editor's save: the name trimmed, empty button texts none, the
// SKU as kaydedilecekSku gives it from the typed one; added when `id` is
// none, else updated. Returns the option's id.
// `istekId` is the new option's id.
ui::Soz<std::string> secenekUrununuKaydet(std::string istekId, std::string businessId, std::optional<std::string> id,
                                          SecenekUrunu s,
                                          std::optional<std::string> kayitliSku,
                                          std::optional<std::vector<std::string>> skular);

// A choice product (`tip` 'grup') with the editor's columns; its members.
ui::Soz<std::string> addUrunGrubu(std::string id, std::string businessId, nlohmann::json alanlar);
ui::Soz<> updateUrunGrubu(std::string id, nlohmann::json alanlar);
ui::Soz<> grupUyeleriniYaz(std::string istekId, std::string businessId, std::string grupProductId, UyePlani plan);

// A combo's components and their choices as planned.
ui::Soz<> comboYapisiniYaz(std::string istekId, std::string businessId, std::string comboId, ComboYapiPlani plan);

// The bodies the writes send (tested on their own).
nlohmann::json modifierGrupSatiri(const std::string& ad, const std::optional<std::string>& sku, const SecimAraligi& a);
nlohmann::json secenekUrunuSatiri(const SecenekUrunu& s);
nlohmann::json urunGrubuSatiri(const nlohmann::json& alanlar);

}  // namespace tabvela::data::katalog
