#include "app/data/katalog/talimat_yazmalari.h"

#include <stdexcept>
#include <nlohmann/json.hpp>

#include "app/data/cevrimici/sunucu_cagrisi.h"
#include "app/data/cevrimici/sunucu_kancasi.h"
#include "app/data/hub/sorgu.h"
#include "app/data/hub/yaz.h"
#include "app/data/kanca/isletme.h"
#include "app/data/katalog/yazma_ortak.h"
#include "app/data/sunucu/backend.h"

namespace tabvela::data::katalog {
using namespace yazma;
namespace {

using json = nlohmann::json;
using sunucu::backend;

std::string yeniTalimat(const std::string& id, const std::string& b, const std::string& ad, const std::string& tip, bool diyez) {
  json o = json::object();
  o["id"] = id;
  o["business_id"] = b;
  o["ad"] = ad;
  o["tip"] = tip;
  o["diyez"] = diyez ? 1 : 0;
  o["aktif"] = 1;
  o["sira"] = 0;
  o["updated_at"] = simdiIso();
  return o.dump();
}
std::string talimatDegisikligi(const TalimatDegisikligi& d) {
  json o = json::object();
  if (d.ad) o["ad"] = *d.ad;
  if (d.tip) o["tip"] = *d.tip;
  if (d.aktif) o["aktif"] = *d.aktif ? 1 : 0;
  if (d.diyez) o["diyez"] = *d.diyez ? 1 : 0;
  if (o.empty()) return {};
  o["updated_at"] = simdiIso();
  return o.dump();
}
std::string satirDegisikligi(const ListeYazimi& y, bool notMu) {
  json o = json::object();
  o["ad"] = y.ad;
  o["sira"] = y.sira;
  if (notMu) {
    o["aktif"] = y.aktif ? 1 : 0;
    o["fise_yaz"] = y.fiseYaz ? 1 : 0;
  }
  o["updated_at"] = simdiIso();
  return o.dump();
}
std::string yeniSecenek(const std::string& id, const std::string& b, const std::string& t, const std::string& ad,
                        int64_t sira) {
  return yeniSatir(id, b, {{"talimat_id", t}, {"ad", ad}, {"sira", sira}, {"aktif", 1}, {"updated_at", simdiIso()}}).dump();
}
// Flags as the note ends up after its save, so a retried insert is the first one.
std::string yeniNot(const std::string& id, const std::string& b, const std::string& tip, const ListeYazimi& y,
                    bool duzeltilir) {
  json o = json::object();
  o["id"] = id;
  o["business_id"] = b;
  o["ad"] = y.ad;
  o["tip"] = tip;
  o["sira"] = y.sira;
  o["aktif"] = !duzeltilir || y.aktif ? 1 : 0;
  o["fise_yaz"] = !duzeltilir || y.fiseYaz ? 1 : 0;
  o["updated_at"] = simdiIso();
  return o.dump();
}

ui::Soz<> calistir(sunucu::TabloSorgusu q) {
  const sunucu::Cevap c = co_await q.calistir();
  if (c.hata) throw hub::SunucuHatasi(*c.hata);
}
ui::Soz<> topluSil(std::string tablo, std::vector<std::string> ids) {
  if (ids.empty()) co_return;
  const std::string govde = silinmeZamani();
  co_await calistir(backend().tablo(tablo).guncelle(govde).icinde("id", ids));
}

}  // namespace

ui::Soz<std::string> addUretimTalimat(std::string id, std::string businessId, std::string ad, std::string tip,
                                      bool diyez) {
  if (id.empty()) throw std::invalid_argument("talimatın kimliği boş");
  const std::string govde = yeniTalimat(id, businessId, ad, tip, diyez);
  co_await hub::yazVeYenile(backend().tablo("uretim_talimatlari").kayitEkle(govde));
  co_return id;
}

ui::Soz<> updateUretimTalimat(std::string id, TalimatDegisikligi d) {
  const std::string govde = talimatDegisikligi(d);
  if (govde.empty()) co_return;
  co_await hub::yazVeYenile(backend().tablo("uretim_talimatlari").guncelle(govde).esit("id", id));
}

ui::Soz<> deleteUretimTalimat(std::string id) {
  const std::string govde = silinmeZamani();
  co_await hub::yazVeYenile(backend().tablo("uretim_talimatlari").guncelle(govde).esit("id", id));
}

ui::Soz<> talimatSecenekleriniYaz(std::string istekId, std::string businessId, std::string talimatId, ListePlani plan) {
  try {
    for (const auto& y : plan.yaz) {
      const std::string govde =
          y.id ? satirDegisikligi(y, false)
               : yeniSecenek(base::uuidTuret(istekId, "secenek/" + std::to_string(y.sira)), businessId, talimatId, y.ad, y.sira);
      if (y.id) co_await calistir(backend().tablo("uretim_talimat_secenekleri").guncelle(govde).esit("id", *y.id));
      else co_await calistir(backend().tablo("uretim_talimat_secenekleri").kayitEkle(govde));
    }
    co_await topluSil("uretim_talimat_secenekleri", plan.sil);
  } catch (...) {
    hub::veriDegisti();
    throw;
  }
  hub::veriDegisti();
}

ui::Soz<> talimatSecenekleriEkle(std::string istekId, std::string businessId, std::string talimatId, std::vector<std::string> adlar, int64_t ilkSira) {
  ListePlani p;
  for (const auto& ad : adlar) p.yaz.push_back({std::nullopt, ad, ilkSira++, true, true});
  co_await talimatSecenekleriniYaz(std::move(istekId), std::move(businessId), std::move(talimatId), std::move(p));
}

SorguSonucu useHazirNotlar(ui::Ctx& c) {
  const std::string isletme = useIsletmeId(c);
  return cevrimici::ikizSorgu(
      c,
      [isletme] {
        return cevrimici::tablodanOku({"hazir_notlar", "id, ad, tip='not', aktif=1, sira=0, fise_yaz=1", "sira, ad"}, isletme);
      },
      isletme);
}

ui::Soz<> hazirNotlariYaz(std::string istekId, std::string businessId, std::string tip, ListePlani plan) {
  const bool alerjen = tip == "alerjen";
  try {
    for (const auto& y : plan.yaz) {
      if (y.id) {
        const std::string govde = satirDegisikligi(y, true);
        co_await calistir(backend().tablo("hazir_notlar").guncelle(govde).esit("id", *y.id));
        continue;
      }
      const std::string id = base::uuidTuret(istekId, "not/" + std::to_string(y.sira));
      const bool duzeltilir = !y.aktif || (!alerjen && !y.fiseYaz);
      const std::string govde = yeniNot(id, businessId, tip, y, duzeltilir);
      co_await calistir(backend().tablo("hazir_notlar").kayitEkle(govde));
      if (duzeltilir) {
        const std::string degisim = satirDegisikligi(y, true);
        co_await calistir(backend().tablo("hazir_notlar").guncelle(degisim).esit("id", id));
      }
    }
    co_await topluSil("hazir_notlar", plan.sil);
  } catch (...) {
    hub::veriDegisti();
    throw;
  }
  hub::veriDegisti();
}

}  // namespace tabvela::data::katalog
