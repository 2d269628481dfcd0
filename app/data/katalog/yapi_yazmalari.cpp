/*
 * Turns the editors' plans and records into JSON row bodies and sends them to the backend as
 * separate inserts and updates. An insert body is mostly the update body with identity columns and
 * fixed defaults added, so the two share one set of editable columns. Writes to a single record go
 * through hub::yazVeYenile. The plan writers send row after row through the local helper yaz and
 * call hub::veriDegisti once at the end, also on failure. Parents are written before the rows that
 * carry their ids, and soft deletes come last.
 */
#include "app/data/katalog/yapi_yazmalari.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/base/metin.h"
#include "app/data/hub/sorgu.h"
#include "app/data/hub/yaz.h"
#include "app/data/katalog/urun_yazmalari.h"
#include "app/data/katalog/yazma_ortak.h"
#include "app/data/sunucu/backend.h"
#include "app/data/yerel/json_deger.h"

namespace tabvela::data::katalog {
using namespace yazma;
namespace {

using json = nlohmann::json;
using sunucu::backend;

// An open upper limit is written as an explicit null, so an update can clear a stored one: {2,
// none} gives min_secim 2 and max_secim null.
json aralikAlanlari(json o, const SecimAraligi& a) {
  o["min_secim"] = a.min;
  o["max_secim"] = a.max ? json(*a.max) : json(nullptr);
  return o;
}

// Serves two tables: with `adli` the member's own name is sent, as modifier_secenekleri rows need,
// and without it the name is left out for combo_secenekleri. An empty product id becomes null, not
// an empty string.
std::string uyeGovdesi(const UyeYazimi& u, bool adli) {
  json o = json::object();
  if (adli) o["ad"] = u.ad;
  o["product_id"] = u.productId.empty() ? json(nullptr) : json(u.productId);
  o["fiyat_farki"] = u.fiyatFarki;
  o["varsayilan"] = u.varsayilan ? 1 : 0;
  o["sira"] = u.sira;
  return o.dump();
}
// Parses the update body and adds the identity columns, so a column added to uyeGovdesi reaches
// inserts too.
std::string yeniModifierUyesi(const std::string& id, const std::string& b, const std::string& grup, const UyeYazimi& u) {
  json o = json::parse(uyeGovdesi(u, true));
  o["id"] = id;
  o["business_id"] = b;
  o["grup_id"] = grup;
  o["aktif"] = 1;
  return o.dump();
}
// A combo_secenekleri row hangs from one of two parents. Here it is the choice product, so
// bilesen_id is null; yeniSecim fills bilesen_id and leaves grup_product_id null.
std::string yeniGrupUyesi(const std::string& id, const std::string& b, const std::string& grup, const UyeYazimi& u) {
  json o = json::parse(uyeGovdesi(u, false));
  o["id"] = id;
  o["business_id"] = b;
  o["grup_product_id"] = grup;
  o["bilesen_id"] = nullptr;
  o["aktif"] = 1;
  return o.dump();
}

std::string bilesenGovdesi(const BilesenYazimi& y) {
  json o = json::object();
  o["ad"] = y.ad;
  o["min_secim"] = y.minSecim;
  o["max_secim"] = y.maxSecim;
  o["tip"] = y.tip;
  o["sira"] = y.sira;
  o["grup_product_id"] = jsonBelki(y.grupProductId);
  return o.dump();
}
// The combo's id is set on insert alone. An update sends bilesenGovdesi by itself and so never
// moves a component to another combo.
std::string yeniBilesen(const std::string& id, const std::string& b, const std::string& combo, const BilesenYazimi& y) {
  json o = json::parse(bilesenGovdesi(y));
  o["id"] = id;
  o["business_id"] = b;
  o["combo_product_id"] = combo;
  o["aktif"] = 1;
  return o.dump();
}
std::string secimGovdesi(const ComboSecimYazimi& s) {
  json o = json::object();
  o["product_id"] = s.productId;
  o["fiyat_farki"] = s.fiyatFarki;
  o["varsayilan"] = s.varsayilan ? 1 : 0;
  o["sira"] = s.sira;
  return o.dump();
}
std::string yeniSecim(const std::string& id, const std::string& b, const std::string& bilesen, const ComboSecimYazimi& s) {
  json o = json::parse(secimGovdesi(s));
  o["id"] = id;
  o["business_id"] = b;
  o["bilesen_id"] = bilesen;
  o["grup_product_id"] = nullptr;
  o["aktif"] = 1;
  return o.dump();
}

// Sends one write and turns an error in the answer into an exception, which ends the caller's
// loop. It doesn't announce the change, so a caller must call hub::veriDegisti once its batch is
// over.
ui::Soz<> yaz(sunucu::TabloSorgusu q) {
  const sunucu::Cevap c = co_await q.calistir();
  if (c.hata) throw hub::SunucuHatasi(*c.hata);
}
// Soft-deletes the listed rows with one update, so they share one deleted_at. An empty list sends
// no request.
ui::Soz<> sil(std::string tablo, std::vector<std::string> ids) {
  if (ids.empty()) co_return;
  const std::string govde = silindi();
  co_await yaz(backend().tablo(tablo).guncelle(govde).icinde("id", ids));
}

// The columns an editor may set on a choice product. A key outside this list is dropped without an
// error, so a new editor field has to be added here to be stored.
const char* const GRUP_KOLONLARI[] = {"ad",       "sku",       "fiyat_kipi", "secim_min",      "secim_max",
                                      "fiyat",    "category_id", "pos_ad",   "pos_renk",       "servis_sira",
                                      "combo_oto_oner", "aciklama", "alerjen_not", "alkollu", "alkol_yuzde"};

}  // namespace

// The `sku` key is present even when there is no SKU. Callers rely on that: secenekGrubunuKaydet
// sends it to clear the stored value, while updateModifierGrup removes it.
json modifierGrupSatiri(const std::string& ad, const std::optional<std::string>& sku, const SecimAraligi& a) {
  json o = json::object();
  o["ad"] = ad;
  o["sku"] = jsonBelki(sku);
  return aralikAlanlari(std::move(o), a);
}

ui::Soz<std::string> addModifierGrup(std::string id, std::string businessId, std::string ad,
                                     std::optional<std::string> sku, SecimAraligi aralik, int64_t sira) {
  // The caller's id is what makes a repeated save hit the same row, so an empty one is refused
  // before a request is sent.
  if (id.empty()) throw std::invalid_argument("grubun kimliği boş");
  json satir = modifierGrupSatiri(ad, sku, aralik);
  satir["id"] = id;
  satir["business_id"] = businessId;
  satir["sira"] = sira;
  satir["aktif"] = 1;
  const std::string govde = satir.dump();
  co_await hub::yazVeYenile(backend().tablo("modifier_gruplari").kayitEkle(govde));
  co_return id;
}

ui::Soz<> updateModifierGrup(std::string id, std::string ad, SecimAraligi aralik, std::optional<std::string> sku,
                             std::optional<int64_t> sira) {
  json satir = modifierGrupSatiri(ad, sku, aralik);
  // No SKU means "leave the stored one" here: the key is taken out of the body so the update
  // doesn't overwrite it with null. An absent `sira` is likewise not sent.
  if (!sku) satir.erase("sku");
  if (sira) satir["sira"] = *sira;
  const std::string govde = satir.dump();
  co_await hub::yazVeYenile(backend().tablo("modifier_gruplari").guncelle(govde).esit("id", id));
}

ui::Soz<> setModifierGrupAktif(std::string id, bool aktif) {
  const std::string govde = dokum(tek("aktif", aktif ? 1 : 0));
  co_await hub::yazVeYenile(backend().tablo("modifier_gruplari").guncelle(govde).esit("id", id));
}

// Members with an id are updated and the others inserted, one request at a time, with the deletes
// after them. There is no rollback: if the third of five fails, the first two stay written and the
// rest are not sent.
ui::Soz<> modifierUyeleriniYaz(std::string istekId, std::string businessId, std::string grupId, UyePlani plan) {
  try {
    for (const auto& u : plan.yaz) {
      if (u.id) {
        const std::string govde = uyeGovdesi(u, true);
        co_await yaz(backend().tablo("modifier_secenekleri").guncelle(govde).esit("id", *u.id));
      } else {
        // The new id depends on the attempt id and the place alone: the member at sira 2 is
        // derived from "uye/2" on each try. Two new members of one plan must therefore not share a
        // sira.
        const std::string govde =
            yeniModifierUyesi(base::uuidTuret(istekId, "uye/" + std::to_string(u.sira)), businessId, grupId, u);
        co_await yaz(backend().tablo("modifier_secenekleri").kayitEkle(govde));
      }
    }
    co_await sil("modifier_secenekleri", plan.sil);
  } catch (...) {
    // Rows before the failing one may already be stored, so the reads are refreshed before the
    // error goes on to the caller.
    hub::veriDegisti();
    throw;
  }
  hub::veriDegisti();
}

// The group row goes first because its members carry its id. A retry with the same istekId arrives
// at the same group id and the same member ids.
ui::Soz<std::string> secenekGrubunuKaydet(SecenekGrubuKaydi k) {
  std::string id;
  if (!k.id) {
    id = co_await addModifierGrup(k.istekId, k.businessId, k.ad, k.sku, k.aralik, 0);
  } else {
    id = *k.id;
    // Doesn't go through updateModifierGrup, which would keep the old SKU when none is given; this
    // body sends null and clears it.
    const std::string govde = modifierGrupSatiri(k.ad, k.sku, k.aralik).dump();
    co_await hub::yazVeYenile(backend().tablo("modifier_gruplari").guncelle(govde).esit("id", id));
  }
  // A new group is planned against an empty stored list, whatever kayitliUyeler holds, so that
  // field matters for edits alone.
  co_await modifierUyeleriniYaz(k.istekId, k.businessId, id, uyePlani(k.uyeler, k.id ? k.kayitliUyeler : std::vector<std::string>{}, true));
  co_return id;
}

json secenekUrunuSatiri(const SecenekUrunu& s) {
  json o = json::object();
  o["ad"] = s.ad;
  o["muhasebe_grup_id"] = s.muhasebeGrupId;
  o["sku"] = jsonBelki(s.sku);
  o["pos_ad"] = jsonBelki(s.posAd);
  o["pos_renk"] = jsonBelki(s.posRenk);
  o["alkollu"] = s.alkollu ? 1 : 0;
  o["prep_station"] = s.prepStation;
  // Derived from the station so the two columns agree: "yok" gives 1, another station gives 0.
  o["hazirlik_gerekmez"] = s.prepStation == "yok" ? 1 : 0;
  return o;
}

// Type, zero price, category, unit and stock tracking are set on insert alone; updateSecenekUrunu
// leaves these columns as stored.
ui::Soz<std::string> addSecenekUrunu(std::string id, std::string businessId, SecenekUrunu s) {
  json a = secenekUrunuSatiri(s);
  a["tip"] = "modifier";
  a["fiyat"] = 0;
  a["category_id"] = nullptr;
  a["birim"] = "adet";
  a["stok_takip"] = 0;
  co_return co_await addProduct(id, businessId, std::move(a));
}

ui::Soz<> updateSecenekUrunu(std::string id, SecenekUrunu s) {
  const std::string govde = secenekUrunuSatiri(s).dump();
  co_await hub::yazVeYenile(backend().tablo("products").guncelle(govde).esit("id", id));
}

ui::Soz<std::string> secenekUrununuKaydet(std::string istekId, std::string businessId, std::optional<std::string> id,
                                          SecenekUrunu s,
                                          std::optional<std::string> kayitliSku,
                                          std::optional<std::vector<std::string>> skular) {
  s.ad = std::string(base::kirp(s.ad));
  // With nothing typed, a stored "S-9" is kept, a list holding "1004" gives "1005", and with
  // neither the SKU stays none.
  s.sku = kaydedilecekSku(s.sku.value_or(""), kayitliSku, skular);
  // An empty text is reset to none so that the column gets null instead of an empty string.
  if (s.posAd && s.posAd->empty()) s.posAd.reset();
  if (s.posRenk && s.posRenk->empty()) s.posRenk.reset();
  if (!id) co_return co_await addSecenekUrunu(istekId, businessId, std::move(s));
  co_await updateSecenekUrunu(*id, std::move(s));
  co_return *id;
}

// Copies just the keys that are present, so an update leaves a missing column untouched, while a
// key holding null is still written.
json urunGrubuSatiri(const json& alanlar) {
  json o = json::object();
  for (const char* k : GRUP_KOLONLARI)
    if (alanlar.contains(k)) o[k] = alanlar[k];
  // Turns JSON booleans into 1 or 0; numbers and nulls pass unchanged.
  for (const char* b : {"combo_oto_oner", "alkollu"})
    if (o.contains(b) && o[b].is_boolean()) o[b] = o[b].get<bool>() ? 1 : 0;
  // Set after the copy so that it wins: a `fiyat` of 3500 in the fields still goes out as 0.
  o["fiyat"] = 0;
  return o;
}

ui::Soz<std::string> addUrunGrubu(std::string id, std::string businessId, json alanlar) {
  json a = urunGrubuSatiri(alanlar);
  a["tip"] = "grup";
  a["prep_station"] = "yok";
  a["birim"] = "adet";
  a["stok_takip"] = 0;
  co_return co_await addProduct(id, businessId, std::move(a));
}

ui::Soz<> updateUrunGrubu(std::string id, json alanlar) {
  const std::string govde = urunGrubuSatiri(alanlar).dump();
  co_await hub::yazVeYenile(backend().tablo("products").guncelle(govde).esit("id", id));
}

// Works as modifierUyeleriniYaz does, but on combo_secenekleri and without member names.
ui::Soz<> grupUyeleriniYaz(std::string istekId, std::string businessId, std::string grupProductId, UyePlani plan) {
  try {
    for (const auto& u : plan.yaz) {
      if (u.id) {
        const std::string govde = uyeGovdesi(u, false);
        co_await yaz(backend().tablo("combo_secenekleri").guncelle(govde).esit("id", *u.id));
      } else {
        const std::string govde =
            yeniGrupUyesi(base::uuidTuret(istekId, "uye/" + std::to_string(u.sira)), businessId, grupProductId, u);
        co_await yaz(backend().tablo("combo_secenekleri").kayitEkle(govde));
      }
    }
    co_await sil("combo_secenekleri", plan.sil);
  } catch (...) {
    hub::veriDegisti();
    throw;
  }
  hub::veriDegisti();
}

// Each component is written before its choices, because a new choice stores the component's id.
// Deletes wait until all components and choices are written, so a failure before then removes
// nothing.
ui::Soz<> comboYapisiniYaz(std::string istekId, std::string businessId, std::string comboId, ComboYapiPlani plan) {
  std::vector<std::string> silinecekSecimler;
  try {
    for (const auto& b : plan.bilesenler) {
      std::string bid;
      if (b.id) {
        bid = *b.id;
        const std::string govde = bilesenGovdesi(b);
        co_await yaz(backend().tablo("combo_bilesenleri").guncelle(govde).esit("id", bid));
      } else {
        bid = base::uuidTuret(istekId, "bilesen/" + std::to_string(b.sira));
        const std::string govde = yeniBilesen(bid, businessId, comboId, b);
        co_await yaz(backend().tablo("combo_bilesenleri").kayitEkle(govde));
      }
      for (const auto& s : b.secimler) {
        if (s.id) {
          const std::string govde = secimGovdesi(s);
          co_await yaz(backend().tablo("combo_secenekleri").guncelle(govde).esit("id", *s.id));
        } else {
          // The component's id is part of the key, so the choices at place 0 of two components get
          // different ids though both use "/secim/0".
          const std::string govde =
              yeniSecim(base::uuidTuret(istekId, bid + "/secim/" + std::to_string(s.sira)), businessId, bid, s);
          co_await yaz(backend().tablo("combo_secenekleri").kayitEkle(govde));
        }
      }
      silinecekSecimler.insert(silinecekSecimler.end(), b.silinecekSecimler.begin(), b.silinecekSecimler.end());
    }
    // Choices go before the components they may belong to, so a failure between the two steps
    // doesn't leave deleted components with choices still waiting for deletion.
    co_await sil("combo_secenekleri", silinecekSecimler);
    co_await sil("combo_bilesenleri", plan.silinecekBilesenler);
  } catch (...) {
    hub::veriDegisti();
    throw;
  }
  hub::veriDegisti();
}

}  // namespace tabvela::data::katalog
