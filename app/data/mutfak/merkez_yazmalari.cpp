#include "app/data/mutfak/merkez_yazmalari.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/base/metin.h"
#include "app/base/tarih.h"
#include "app/data/hub/yaz.h"

namespace tabvela::data::mutfak {
namespace {

using nlohmann::json;

std::string anahtar(const std::string& ad) { return base::trKucuk(base::kirp(ad)); }
json bosIse(const std::optional<std::string>& s) { return s && !s->empty() ? json(*s) : json(nullptr); }

ui::Soz<> guncelle(std::string id, json alanlar) {
  alanlar["updated_at"] = base::simdiUtcMetin();
  auto istek = sunucu::backend().tablo("uretim_merkezleri").guncelle(alanlar.dump()).esit("id", id).calistir();
  co_await hub::yazVeYenile(std::move(istek));
}

}  // namespace

bool merkezAdiKullaniliyor(const std::string& ad, const std::vector<UretimMerkezi>& merkezler,
                           const std::string& haricId) {
  const std::string k = anahtar(ad);
  for (const auto& m : merkezler)
    if (m.id != haricId && anahtar(m.ad) == k) return true;
  return false;
}

std::optional<MerkezsizUyari> merkezsizUyarisi(const std::vector<std::string>& adlar) {
  if (adlar.empty()) return std::nullopt;
  MerkezsizUyari u{std::to_string(adlar.size()) + " ürün hiçbir merkeze atanmamış", ""};
  for (size_t i = 0; i < adlar.size() && i < 6; ++i) u.adlar += (i ? " · " : "") + adlar[i];
  if (adlar.size() > 6) u.adlar += " +" + std::to_string(adlar.size() - 6);
  return u;
}

ui::Soz<std::string> addUretimMerkezi(std::string id, std::string businessId, std::string ad,
                                      std::optional<std::string> renk, int64_t sira) {
  if (id.empty()) throw std::invalid_argument("merkezin kimliği boş");
  const json satir = {{"id", id},          {"business_id", businessId}, {"ad", std::string(base::kirp(ad))},
                      {"renk", bosIse(renk)}, {"tum_kalemler", 0},       {"sira", sira},
                      {"updated_at", base::simdiUtcMetin()}};
  auto istek = sunucu::backend().tablo("uretim_merkezleri").kayitEkle(satir.dump()).calistir();
  co_await hub::yazVeYenile(std::move(istek));
  co_return id;
}

ui::Soz<> updateUretimMerkezi(std::string id, MerkezAlanlari a) {
  json j = {{"ad", std::string(base::kirp(a.ad))}, {"tum_kalemler", a.tumKalemler ? 1 : 0}, {"renk", bosIse(a.renk)},
            {"yazdirma_profili_id", bosIse(a.yazdirmaProfiliId)}};
  if (a.bilet) {
    const auto& b = *a.bilet;
    j["kapali_siparis_profilleri"] = json(b.kapaliProfiller).dump();
    j["bilet_siparis"] = b.biletSiparis ? 1 : 0;
    j["bilet_kurs"] = b.biletKurs ? 1 : 0;
    j["bilet_transfer"] = b.biletTransfer ? 1 : 0;
    j["ust_bosluk"] = b.ustBosluk;
    j["yazi_boyu"] = b.yaziBoyu;
    j["kaba_gore_sirala"] = b.kursaGoreSirala ? 1 : 0;
    j["sku_bas"] = b.skuBas ? 1 : 0;
    j["kalem_basina_bilet"] = b.kalemBasinaBilet ? 1 : 0;
    j["kalin_cizgi"] = b.kalinCizgi ? 1 : 0;
    j["cekmece_ac"] = b.cekmeceAc ? 1 : 0;
    j["teslimat_bilgisi"] = b.teslimatBilgisi ? 1 : 0;
  }
  return guncelle(std::move(id), std::move(j));
}

ui::Soz<> softDeleteUretimMerkezi(std::string id) { return guncelle(std::move(id), {{"deleted_at", base::simdiUtcMetin()}}); }
ui::Soz<> restoreUretimMerkezi(std::string id) { return guncelle(std::move(id), {{"deleted_at", nullptr}}); }

ui::Soz<> removeMerkezIstasyonKurali(std::string merkezId) {
  const std::string simdi = base::simdiUtcMetin();
  const json alanlar = {{"deleted_at", simdi}, {"updated_at", simdi}};
  auto istek = sunucu::backend()
                   .tablo("uretim_merkezi_kural")
                   .guncelle(alanlar.dump())
                   .esit("merkez_id", merkezId)
                   .esit("kapsam", "istasyon")
                   .bos("deleted_at")
                   .calistir();
  co_await hub::yazVeYenile(std::move(istek));
}

}  // namespace tabvela::data::mutfak
