// The production instructions', their choices' and the ready notes' REST
// writes, and the ready notes read over REST. Each write throws the
// backend's error (hub::SunucuHatasi) and re-runs the page's polled reads;
// the list savers write row by row, so a failing row keeps the earlier ones.
#pragma once

#include <optional>
#include <string>

#include "app/data/kanca/sorgu_kancasi.h"
#include "app/data/katalog/talimat_kurallari.h"
#include "app/ui/bilesen.h"
#include "app/ui/soz.h"

namespace tabvela::data::katalog {

// `aktif` true, `sira` 0. Returns the id.
// A write that adds rows takes the new row's id or, for the rows of a plan,
// the form's attempt id (ui::useIstekKimligi) from which each new row's id is
// made by its place (base::uuidTuret): a retried save adds nothing twice.
ui::Soz<std::string> addUretimTalimat(std::string id, std::string businessId, std::string ad, std::string tip, bool diyez);
struct TalimatDegisikligi {
  std::optional<std::string> ad, tip;
  std::optional<bool> aktif, diyez;
};
// Nothing when no field is given.
ui::Soz<> updateUretimTalimat(std::string id, TalimatDegisikligi d);
ui::Soz<> deleteUretimTalimat(std::string id);
// An instruction's choices as planned (their `aktif` stays as stored).
ui::Soz<> talimatSecenekleriniYaz(std::string istekId, std::string businessId, std::string talimatId, ListePlani plan);
// New choices appended from `ilkSira` on.
ui::Soz<> talimatSecenekleriEkle(std::string istekId, std::string businessId, std::string talimatId, std::vector<std::string> adlar, int64_t ilkSira);

// Live ready notes and allergens (id, ad, tip, aktif, sira, fise_yaz) by order, then name.
SorguSonucu useHazirNotlar(ui::Ctx& c);
// One kind's rows as planned: an insert carries name, kind and order, and is
// updated when it is hidden or not shown on production.
ui::Soz<> hazirNotlariYaz(std::string istekId, std::string businessId, std::string tip, ListePlani plan);

}  // namespace tabvela::data::katalog
