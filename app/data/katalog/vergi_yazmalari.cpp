/*
 * Builds the JSON body of each write to the accounting-group and tax tables and sends it through
 * the backend's query builder. Single-request writes go through hub::yazVeYenile, while
 * setGrupMerkezleri sends several requests through calistir and announces the change once when it
 * ends. Deleting and restoring are updates of the row, so a restore finds it still there. The
 * coroutines take their ids and texts by value, because a reference to a caller's argument could
 * dangle once they suspend.
 */
#include "app/data/katalog/vergi_yazmalari.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/data/hub/sorgu.h"
#include "app/data/hub/yaz.h"
#include "app/data/katalog/vergi_takvimi.h"
#include "app/data/katalog/yazma_ortak.h"
#include "app/data/sunucu/backend.h"
#include "app/data/yerel/json_deger.h"

namespace tabvela::data::katalog {
using namespace yazma;
namespace {

using json = nlohmann::json;
using sunucu::backend;

// Shared by add and update. `sira` and `aktif` are not set here, so editing a group neither moves
// it nor switches it back on; addMuhasebeGrubu adds them itself.
json grupAlanlari(const MuhasebeGrubuAlanlari& a) {
  json o = json::object();
  o["ad"] = a.ad;
  o["muhasebe_kodu"] = jsonBelki(a.muhasebeKodu);
  o["vergi_profili_id"] = jsonBelki(a.vergiProfiliId);
  o["kisi_sayisi_zorunlu"] = a.kisiSayisiZorunlu ? 1 : 0;
  o["updated_at"] = simdiIso();
  return o;
}
// Used by add and update alike, so a changed rate also moves the profile: going from 10 to 20
// takes `sira` from 10 to 20.
json profilAlanlari(const std::string& ad, int64_t oran, const std::optional<std::string>& aciklama) {
  json o = json::object();
  o["ad"] = ad;
  o["oran"] = oran;
  o["sira"] = oran;
  o["aciklama"] = jsonBelki(aciklama);
  o["updated_at"] = simdiIso();
  return o;
}
// The null has to be written out: with the key missing, the update would leave the deletion mark
// in place.
std::string geriAl() {
  json o = json::object();
  o["deleted_at"] = nullptr;
  o["updated_at"] = simdiIso();
  return o.dump();
}
// Sends one request without refreshing the reads, for a caller that has more to send. A failure
// arrives as a value in the reply, so it must be thrown here or the caller would carry on with its
// next step.
ui::Soz<> calistir(sunucu::TabloSorgusu q) {
  const sunucu::Cevap c = co_await q.calistir();
  if (c.hata) throw hub::SunucuHatasi(*c.hata);
}
ui::Soz<> guncelle(const char* tablo, std::string id, std::string govde) {
  co_await hub::yazVeYenile(backend().tablo(tablo).guncelle(govde).esit("id", id));
}
// Completes the given fields with the id and the business, replacing any keys of those names, and
// sends the row. The id comes from the caller so that a repeated attempt names the same row; an
// empty one throws before any request is built.
ui::Soz<std::string> ekleVeId(const char* tablo, std::string id, std::string businessId, json alanlar) {
  if (id.empty()) throw std::invalid_argument(std::string(tablo) + ": kimlik boş");
  alanlar["id"] = id;
  alanlar["business_id"] = businessId;
  // As a local of the coroutine the text lives until the awaited write has finished.
  const std::string govde = alanlar.dump();
  co_await hub::yazVeYenile(backend().tablo(tablo).kayitEkle(govde));
  co_return id;
}

}  // namespace

// Not a coroutine itself: the fields become JSON during the call and the result of ekleVeId is
// passed on.
ui::Soz<std::string> addMuhasebeGrubu(std::string id, std::string businessId, MuhasebeGrubuAlanlari a) {
  json o = grupAlanlari(a);
  o["sira"] = 0;
  o["aktif"] = 1;
  return ekleVeId("muhasebe_gruplari", std::move(id), std::move(businessId), std::move(o));
}
ui::Soz<> updateMuhasebeGrubu(std::string id, MuhasebeGrubuAlanlari a) {
  return guncelle("muhasebe_gruplari", std::move(id), grupAlanlari(a).dump());
}
ui::Soz<> setMuhasebeGrupAktif(std::string id, bool aktif) {
  json o = json::object();
  o["aktif"] = aktif ? 1 : 0;
  o["updated_at"] = simdiIso();
  return guncelle("muhasebe_gruplari", std::move(id), o.dump());
}
ui::Soz<> softDeleteMuhasebeGrubu(std::string id) { return guncelle("muhasebe_gruplari", std::move(id), silinmeZamani()); }
ui::Soz<> restoreMuhasebeGrubu(std::string id) { return guncelle("muhasebe_gruplari", std::move(id), geriAl()); }

ui::Soz<> setGrupMerkezleri(std::string businessId, std::string grupId, std::vector<std::string> birincil,
                            std::vector<std::string> ikincil) {
  try {
    // Primary links go first, then secondary ones. Each round touches only the links with its own
    // `ikincil` value, so the second round leaves the links just added by the first alone.
    for (const bool ikinci : {false, true}) {
      const std::string sil = silinmeZamani();
      // The old links must be marked before the new ones are inserted; the other way round this
      // update would also mark the new rows. With an empty list the round ends here and the group
      // keeps no links of that kind.
      co_await calistir(backend()
                            .tablo("muhasebe_grup_merkez")
                            .guncelle(sil)
                            .esit("grup_id", grupId)
                            .esit("ikincil", ikinci ? "1" : "0")
                            .bos("deleted_at"));
      for (const auto& m : ikinci ? ikincil : birincil) {
        // Fresh ids are safe: a retry first marks the links it would add again deleted.
        const std::string govde =
            yeniSatir(base::uuid(), businessId, {{"grup_id", grupId}, {"merkez_id", m}, {"ikincil", ikinci ? 1 : 0}, {"updated_at", simdiIso()}})
                .dump();
        co_await calistir(backend().tablo("muhasebe_grup_merkez").ekle(govde));
      }
    }
  } catch (...) {
    // Requests before the failing one may already be stored, so the reads are told of a change on
    // this path too before the error goes on to the caller.
    hub::veriDegisti();
    throw;
  }
  hub::veriDegisti();
}

ui::Soz<std::string> addVergiProfili(std::string id, std::string businessId, std::string ad, int64_t oran,
                                     std::optional<std::string> aciklama) {
  return ekleVeId("vergi_profilleri", std::move(id), std::move(businessId), profilAlanlari(ad, oran, aciklama));
}
ui::Soz<> updateVergiProfili(std::string id, std::string ad, int64_t oran, std::optional<std::string> aciklama) {
  return guncelle("vergi_profilleri", std::move(id), profilAlanlari(ad, oran, aciklama).dump());
}
ui::Soz<> softDeleteVergiProfili(std::string id) { return guncelle("vergi_profilleri", std::move(id), silinmeZamani()); }
ui::Soz<> restoreVergiProfili(std::string id) { return guncelle("vergi_profilleri", std::move(id), geriAl()); }

ui::Soz<std::string> addVergiOrani(std::string id, std::string businessId, std::string kod, std::string ad, int64_t oran,
                                   std::optional<std::string> hesapKodu) {
  json o = json::object();
  // Uses the same normal form that oranKoduHatasi compares, so " kdv1 " is stored as "KDV1".
  o["kod"] = oranKodu(kod);
  o["ad"] = ad;
  o["oran"] = oran;
  o["sira"] = oran;
  o["muhasebe_hesap_kodu"] = jsonBelki(hesapKodu);
  o["updated_at"] = simdiIso();
  return ekleVeId("vergi_oranlari", std::move(id), std::move(businessId), std::move(o));
}
// `sira` was set from the rate when the row was added, so it stays out of the body together with
// code and rate.
ui::Soz<> updateVergiOrani(std::string id, std::string ad, std::optional<std::string> hesapKodu) {
  json o = json::object();
  o["ad"] = ad;
  o["muhasebe_hesap_kodu"] = jsonBelki(hesapKodu);
  o["updated_at"] = simdiIso();
  return guncelle("vergi_oranlari", std::move(id), o.dump());
}

ui::Soz<> addVergiKurali(std::string id, std::string businessId, std::string profilId, std::string oranId, std::string baslangic,
                         std::optional<std::string> bitis, std::string kaynak) {
  json o = json::object();
  o["profil_id"] = profilId;
  o["oran_id"] = oranId;
  // Dated changes added here share one order, so where two of them cover a day the later start
  // decides.
  o["sira"] = 10;
  o["baslangic"] = baslangic;
  o["bitis"] = jsonBelki(bitis);
  o["kaynak"] = kaynak;
  o["updated_at"] = simdiIso();
  // ekleVeId yields the id but this function yields nothing; awaiting it drops the id and still
  // lets an error through.
  auto s = ekleVeId("vergi_kurallari", std::move(id), std::move(businessId), std::move(o));
  co_await s;
}
ui::Soz<> silVergiKurali(std::string id) { return guncelle("vergi_kurallari", std::move(id), silinmeZamani()); }

ui::Soz<> urunVergiProfiliYaz(std::vector<std::string> ids, std::optional<std::string> profilId) {
  // With no products selected no request is sent, so the `id` filter below has at least one value.
  if (ids.empty()) co_return;
  json o = json::object();
  o["vergi_profili_id"] = jsonBelki(profilId);
  const std::string govde = o.dump();
  co_await hub::yazVeYenile(backend().tablo("products").guncelle(govde).icinde("id", ids));
}

}  // namespace tabvela::data::katalog
