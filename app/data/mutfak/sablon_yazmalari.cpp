#include "app/data/mutfak/sablon_yazmalari.h"

#include <stdexcept>
#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/base/metin.h"
#include "app/base/tarih.h"
#include "app/base/uuid.h"
#include "app/data/hub/yaz.h"

namespace tabvela::data::mutfak {
namespace {

using nlohmann::json;


ui::Soz<> yaz(std::string id, json alanlar) {
  alanlar["updated_at"] = base::simdiUtcMetin();
  auto istek = sunucu::backend().tablo("fis_sablon_satirlari").guncelle(alanlar.dump()).esit("id", id).calistir();
  co_await hub::yazVeYenile(std::move(istek));
}

}  // namespace

int64_t bolgeTabani(const std::string& bolge) { return bolge == "dipnot" ? 500 : 0; }

int64_t yeniSira(const std::vector<FisSablonSatiri>& satirlar, const std::string& bolge) {
  int64_t enBuyuk = bolgeTabani(bolge);
  for (const auto& s : satirlar) enBuyuk = std::max(enBuyuk, s.sira);
  return enBuyuk + 10;
}

std::vector<std::pair<std::string, int64_t>> yerDegistir(std::vector<FisSablonSatiri> satirlar, size_t i,
                                                         size_t j, const std::string& bolge) {
  std::vector<std::pair<std::string, int64_t>> o;
  if (i >= satirlar.size() || j >= satirlar.size()) return o;
  std::swap(satirlar[i], satirlar[j]);
  for (size_t k = 0; k < satirlar.size(); ++k) {
    const int64_t sira = bolgeTabani(bolge) + 10 * static_cast<int64_t>(k + 1);
    if (satirlar[k].sira != sira) o.emplace_back(satirlar[k].id, sira);
  }
  return o;
}

ui::Soz<std::string> addFisSablonSatir(std::string id, std::string businessId, FisSablonSatiri s) {
  if (id.empty()) throw std::invalid_argument("şablon satırının kimliği boş");
  // Every field the form has, so a retried insert is the first one.
  const json satir = {{"id", id},
                      {"business_id", businessId},
                      {"kip", s.kip},
                      {"bolge", s.bolge},
                      {"sira", s.sira},
                      {"tur", "metin"},
                      {"metin", std::string(base::kirp(s.metin))},
                      {"hiza", s.hiza},
                      {"kalin", s.kalin ? 1 : 0},
                      {"buyuk_harf", s.buyukHarf ? 1 : 0},
                      {"cift_genislik", s.ciftGenislik ? 1 : 0},
                      {"cift_yukseklik", s.ciftYukseklik ? 1 : 0},
                      {"unvan_kullan", s.unvanKullan ? 1 : 0},
                      {"updated_at", base::simdiUtcMetin()}};
  auto istek = sunucu::backend().tablo("fis_sablon_satirlari").kayitEkle(satir.dump()).calistir();
  co_await hub::yazVeYenile(std::move(istek));
  co_return id;
}

ui::Soz<> updateFisSablonSatir(FisSablonSatiri s) {
  const std::string id = s.id;
  return yaz(id, {{"metin", std::string(base::kirp(s.metin))},
                  {"hiza", s.hiza},
                  {"kalin", s.kalin ? 1 : 0},
                  {"buyuk_harf", s.buyukHarf ? 1 : 0},
                  {"cift_genislik", s.ciftGenislik ? 1 : 0},
                  {"cift_yukseklik", s.ciftYukseklik ? 1 : 0},
                  {"unvan_kullan", s.unvanKullan ? 1 : 0}});
}

ui::Soz<> siraYaz(std::string id, int64_t sira) { return yaz(std::move(id), {{"sira", sira}}); }
ui::Soz<> silFisSablonSatir(std::string id) { return yaz(std::move(id), {{"deleted_at", base::simdiUtcMetin()}}); }

}  // namespace tabvela::data::mutfak
