// The catalogue's REST writes for the product editor and the product list,
// and the product's backend-only columns. Each throws the backend's error
// (hub::SunucuHatasi) and, after a write, re-runs the page's polled reads.
// A save made of several of them is not one transaction: what a failing step
// leaves unwritten, the earlier steps keep.
#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/data/kanca/sorgu_kancasi.h"
#include "app/data/yerel/deger.h"
#include "app/ui/bilesen.h"
#include "app/ui/soz.h"

namespace tabvela::data::katalog {

// Inserts a product with the catalogue's defaults for every field not given
// (`tip` 'urun', active, VAT 10 when 0 or missing, 'adet', one line on the
// production screen, fixed price, discount and complimentary allowed);
// `hazirlik_gerekmez` follows `prep_station` 'yok'. Returns `id`, which the
// form keeps for every attempt (ui::useIstekKimligi): a repeat adds nothing.
//
// Writes that add rows take the id of the row, or for several rows the
// attempt id `istekId` from which each row's id is made (base::uuidTuret).
ui::Soz<std::string> addProduct(std::string id, std::string businessId, nlohmann::json alanlar);
// The fields every save writes, then the others given; the group only when
// not empty.
ui::Soz<> updateProduct(std::string id, nlohmann::json alanlar);
// The product row addProduct inserts (tested on its own).
nlohmann::json yeniUrunSatiri(const std::string& id, const std::string& businessId, const nlohmann::json& alanlar);
nlohmann::json urunGuncellemesi(const nlohmann::json& alanlar);

// Sold out for that many hours (none: until opened by hand), and open again.
ui::Soz<> snoozeUrun(std::string id, std::optional<double> saat);
ui::Soz<> acUrun(std::string id);
ui::Soz<> setProductDamga(std::string id, bool damga);
ui::Soz<> setUrunMaliyet(std::string id, std::optional<int64_t> maliyet);
ui::Soz<> setUrunGorunum(std::string id, std::optional<std::string> aciklama, std::optional<std::string> alerjenler,
                         std::optional<double> alkolYuzde);
// One product's row as the backend has it now, the backend-only columns
// (aciklama, alerjen_not, alkol_yuzde) included: the editor fills its form
// from it, not from a local copy the sync stream may not have updated yet.
SorguSonucu useUrunGorunum(ui::Ctx& c, const std::string& id);

// Recipe rows; a deleted row is gone for good.
ui::Soz<> addRecete(std::string id, std::string businessId, std::string productId, std::string malzemeId, double miktar, int64_t sira);
ui::Soz<> updateRecete(std::string id, double miktar, int64_t sira);
ui::Soz<> deleteRecete(std::string id);

ui::Soz<> addFiyatListeKalem(std::string id, std::string businessId, std::string listeId, std::string productId, int64_t fiyat);
ui::Soz<> updateFiyatListeKalem(std::string id, int64_t fiyat);
ui::Soz<> deleteFiyatListeKalem(std::string id);

// Uploads the image to "urun-gorsel" at "{business}/{product}.jpg" (".png"
// for a PNG), replacing what is there, then stores the path; returns it.
ui::Soz<std::string> urunGorselYukle(std::string businessId, std::string productId, std::string bayt,
                                     std::string tur = "image/jpeg");
// Removes the object at the stored path (none: the JPEG's) — a storage
// failure is only logged — and clears the path in any case.
ui::Soz<> urunGorselSil(std::string businessId, std::string productId, std::optional<std::string> yol = std::nullopt);
// The public address of a stored image on this page's backend.
std::optional<std::string> urunGorselAdresi(const std::optional<std::string>& yol, const std::string& surum = {});

// Only those of the import's columns that are given; nothing when none is.
ui::Soz<> importUrunPatch(std::string id, nlohmann::json alanlar);
// One update over all ids; nothing for an empty list.
ui::Soz<> setUrunlerMuhasebeGrubu(std::vector<std::string> ids, std::string grupId);
ui::Soz<> setUrunlerServisSira(std::vector<std::string> ids, std::optional<int64_t> sira);
ui::Soz<> setUrunlerAltUrun(std::vector<std::string> ids, bool altUrun);
ui::Soz<> setUrunlerAlkollu(std::vector<std::string> ids, bool alkollu);
ui::Soz<> comboyaCevir(std::string id);
// The list's in-place edit: the price or the cost alone, as the import patches it.
ui::Soz<> fiyatVeyaMaliyetYaz(std::string id, bool fiyat, int64_t kurus);
// The quick product: the name, price, group, the category named like the
// group and the SKU when typed, every other column at its default,
// preparation in the kitchen. Returns the id.
ui::Soz<std::string> hizliUrunEkle(std::string id, std::string businessId, std::string ad, int64_t fiyat, std::string grupId,
                                   std::optional<std::string> kategoriId, std::optional<std::string> sku);
// A copy of an option group (one backend transaction): the new name, the
// next automatic SKU over the given SKUs, the original's range and order,
// and its active options in order. Returns the id. A repeat of `istekId`
// (ui::useIstekKimligi) gets the first copy, not a second.
ui::Soz<std::string> secenekGrubunuKopyala(std::string istekId, std::string businessId, std::string grupId,
                                           std::string yeniAd, std::vector<std::string> skular);

// Menu buttons: one product button per product without one on the screen,
// numbered on from the screen's highest `sira`; and a soft delete.
struct EkranButonu {
  std::string ekranId;
  std::optional<std::string> productId;
  int64_t sira = 0;
};
ui::Soz<int> urunleriMenuyeEkle(std::string istekId, std::string businessId, std::vector<std::string> productIds, std::string ekranId,
                                std::vector<EkranButonu> mevcut);
ui::Soz<> deleteMenuButon(std::string id);

// Instruction links: the wanted set for one product (links added, unwanted
// live ones soft-deleted), and one instruction added to many products.
struct TalimatBagi {
  std::string id, productId, talimatId;
};
ui::Soz<> setUrunTalimatlari(std::string istekId, std::string businessId, std::string productId, std::vector<std::string> istenen,
                             std::vector<TalimatBagi> mevcut);
ui::Soz<int> urunlereTalimatEkle(std::string istekId, std::string businessId, std::vector<std::string> productIds, std::string talimatId,
                                 std::vector<TalimatBagi> mevcut);
// Replaces the products' links of that statistics category with one each.
ui::Soz<> urunlereIstatistikAta(std::string istekId, std::string businessId, std::vector<std::string> productIds, std::string kategoriId,
                                std::optional<std::string> degerId);

// Option-group links of a product.
ui::Soz<> baglaModifierGrup(std::string id, std::string businessId, std::string productId, std::string grupId, int64_t sira);
ui::Soz<> kaldirModifierBag(std::string id);
ui::Soz<> siralaModifierBaglari(std::vector<std::string> ids);

}  // namespace tabvela::data::katalog
