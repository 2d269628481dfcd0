/*
 * Builds the rows for cash-drawer writes, sends them to the backend, words its errors and works
 * out which devices a save moves. Adding and editing share `satir`, so both normalise the fields
 * alike. Editing, deleting and restoring go through one `guncelle` by id and differ only in the
 * fields sent; deleting sets `deleted_at` and restoring clears it, so the row itself stays. Device
 * moves are computed here but not written.
 */
#include "app/data/kasa/cekmece_yazmalari.h"

#include <algorithm>
#include <stdexcept>
#include <nlohmann/json.hpp>

#include "app/base/metin.h"
#include "app/base/tarih.h"
#include "app/data/hub/yaz.h"

namespace tabvela::data::kasa {
namespace {

using nlohmann::json;


// Values outside the known set fall back: an unknown `sayim` is sent as zorunlu, and a
// `yaziciPortu` other than ikincil as birincil.
json satir(const KasaCekmecesi& k) {
  return {{"ad", std::string(base::kirp(k.ad))},
          {"sayim", sayimSecenegi(k.sayim).deger},
          {"acilis_tutari", k.acilisTutari},
          {"nakit_disi_dahil", k.nakitDisiDahil ? 1 : 0},
          {"yazici_id", k.yaziciId ? json(*k.yaziciId) : json(nullptr)},
          {"yazici_portu", k.yaziciPortu == "ikincil" ? "ikincil" : "birincil"},
          {"nakitte_ac", k.nakitteAc ? 1 : 0},
          {"nakit_disinda_ac", k.nakitDisindaAc ? 1 : 0},
          {"acmak_yetki_gerekir", k.acmakYetkiGerekir ? 1 : 0},
          {"updated_at", base::simdiUtcMetin()}};
}

// Takes its arguments by value, because a coroutine can outlive the references its caller passed.
ui::Soz<> guncelle(std::string id, json alanlar) {
  auto istek = sunucu::backend().tablo("kasa_cekmeceleri").guncelle(alanlar.dump()).esit("id", id).calistir();
  co_await hub::yazVeYenile(std::move(istek));
}

}  // namespace

// zorunlu has to stay first: sayimSecenegi falls back to the front of this list.
const std::vector<SayimSecenegi> SAYIM_SECENEKLERI = {
    {"zorunlu", "Zorunlu", "Kapanışta nakit kör sayılır; saymadan kapatılamaz."},
    {"istege_bagli", "İsteğe bağlı", "Kapanışta nakit sayılabilir ya da saymadan, beklenen tutarla kapatılabilir."},
    {"kapali", "Kapalı", "Sayım istenmez; çekmece beklenen tutarla kapanır."},
};

const SayimSecenegi& sayimSecenegi(const std::string& deger) {
  for (const auto& s : SAYIM_SECENEKLERI)
    if (deger == s.deger) return s;
  return SAYIM_SECENEKLERI.front();
}

ui::Soz<std::string> kasaCekmecesiEkle(std::string id, std::string businessId, KasaCekmecesi k) {
  if (id.empty()) throw std::invalid_argument("çekmecenin kimliği boş");
  // The fields added below are set on insert only. They are kept out of `satir` so that an edit
  // cannot change the owner, the creation time or the default flag.
  json j = satir(k);
  j["id"] = id;
  j["business_id"] = businessId;
  j["varsayilan"] = 0;
  j["created_at"] = base::simdiUtcMetin();
  auto istek = sunucu::backend().tablo("kasa_cekmeceleri").kayitEkle(j.dump()).calistir();
  co_await hub::yazVeYenile(std::move(istek));
  co_return id;
}

ui::Soz<> kasaCekmecesiGuncelle(std::string id, KasaCekmecesi k) { return guncelle(std::move(id), satir(k)); }
ui::Soz<> kasaCekmecesiSil(std::string id) {
  return guncelle(std::move(id), {{"deleted_at", base::simdiUtcMetin()}, {"updated_at", base::simdiUtcMetin()}});
}
ui::Soz<> kasaCekmecesiGeriAl(std::string id) {
  return guncelle(std::move(id), {{"deleted_at", nullptr}, {"updated_at", base::simdiUtcMetin()}});
}

// Rethrowing is how the type behind the pointer is found. 23514 stands for any failed check, so
// the message must name `varsayilan` too; whatever matches neither case goes on to
// kullaniciHatasi.
std::string kasaCekmecesiHatasi(std::exception_ptr hata) {
  try {
    if (hata) std::rethrow_exception(hata);
  } catch (const hub::SunucuHatasi& h) {
    if (h.code == "23505") return "Bu adla bir kasa çekmecesi zaten var.";
    if (h.code == "23514" && std::string(h.what()).find("varsayilan") != std::string::npos)
      return "Varsayılan kasa çekmecesi silinemez.";
  } catch (...) {
  }
  return hub::kullaniciHatasi(hata);
}

// Moves come out in the order of `cihazlar`, and a device whose tick matches its binding yields
// none. Ids in `secili` that are not in `cihazlar` have no effect.
std::vector<CihazTasima> cihazTasimalari(const std::string& cekmece, bool varsayilanMi,
                                         const std::optional<std::string>& varsayilanId,
                                         const std::vector<CihazBagi>& cihazlar,
                                         const std::vector<std::string>& secili) {
  std::vector<CihazTasima> o;
  for (const auto& c : cihazlar) {
    const bool isaretli = std::find(secili.begin(), secili.end(), c.cihazId) != secili.end();
    // An empty optional never equals a string, so a device without a drawer counts as bound
    // elsewhere.
    const bool burada = c.cekmeceId == cekmece;
    if (isaretli && !burada)
      o.push_back({c.cihazId, cekmece});
    else if (!isaretli && burada)
      o.push_back({c.cihazId, varsayilanMi ? std::nullopt : varsayilanId});
  }
  return o;
}

}  // namespace tabvela::data::kasa
