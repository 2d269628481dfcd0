/*
 * Reads and writes a payment plan and turns it into what the register is to sell: the rows, the
 * target amount and the scopes it will cover. sepetSecimi has three paths, chosen by the plan:
 * named rows, an amount spread over the open rows, or the whole rest. Named rows win when a plan
 * has both rows and an amount.
 */
#include "app/base/mali/plan.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "app/base/mali/json_coz.h"
#include "app/base/para.h"

namespace tabvela::mali {

using json = nlohmann::json;

namespace {

// A fraction, a text or null reads as none, not as an error; 3.0 is no integer here either.
std::optional<int64_t> tamsayi(const json& j, const char* ad) {
  const auto it = j.find(ad);
  if (it == j.end() || !it->is_number_integer()) return std::nullopt;
  return it->get<int64_t>();
}

std::optional<std::string> metin(const json& j, const char* ad) {
  const auto it = j.find(ad);
  if (it == j.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

}  // namespace

std::optional<OdemePlani> planCoz(const std::string& m) {
  const auto oku = jsonCoz(m);
  if (!oku) return std::nullopt;
  const json& j = *oku;
  OdemePlani p;
  p.tip = tamsayi(j, "tip");
  p.firma = tamsayi(j, "firma");
  p.yontemId = metin(j, "yontem_id");
  p.okcCihazId = metin(j, "okc_cihaz_id");
  if (const auto it = j.find("kalemler"); it != j.end() && it->is_array()) {
    // Set even for an empty array: a plan with an empty list selects no rows, while one without a
    // list means the rest of the bill.
    p.kalemler.emplace();
    for (const auto& k : *it) {
      if (!k.is_object()) continue;
      std::string id = metin(k, "id").value_or("");
      if (id.empty()) id = metin(k, "kalem_id").value_or("");
      const auto mi = k.find("miktar");
      const double miktar = mi != k.end() && mi->is_number() ? mi->get<double>() : 1;
      if (!id.empty()) p.kalemler->push_back({id, miktar});
    }
  }
  if (const auto it = j.find("tutar"); it != j.end() && it->is_number() && std::isfinite(it->get<double>()))
    p.tutar = it->get<double>();
  return p;
}

std::string planYaz(const OdemePlani& p) {
  // tip and firma are always written, as null when unset; the other fields are left out. planCoz
  // reads both forms as none.
  json j = {{"tip", p.tip ? json(*p.tip) : json(nullptr)}, {"firma", p.firma ? json(*p.firma) : json(nullptr)}};
  if (p.yontemId) j["yontem_id"] = *p.yontemId;
  if (p.okcCihazId) j["okc_cihaz_id"] = *p.okcCihazId;
  if (p.kalemler) {
    json k = json::array();
    for (const auto& s : *p.kalemler) k.push_back({{"id", s.kalemId}, {"miktar", s.miktar}});
    j["kalemler"] = std::move(k);
  }
  if (p.tutar) j["tutar"] = base::yuvarla(*p.tutar);
  return j.dump();
}

SepetSecimi sepetSecimi(const std::vector<tahsilat::HesapKalemi>& satirlar, const tahsilat::HesapDurumu& d,
                        const std::vector<std::string>& odenmisKapsam, const OdemePlani& plan) {
  std::map<std::string, const tahsilat::HesapKalemi*> bul;
  // The map points into satirlar and lives for this call; of two rows with one id the last is
  // kept.
  for (const auto& s : satirlar) bul[s.id] = &s;
  SepetSecimi o;
  if (plan.kalemler) {
    double brut = 0;
    for (const auto& k : *plan.kalemler) {
      const auto it = bul.find(k.kalemId);
      // Written as !(x > 0) so that a quantity that is not a number is skipped along with zero and
      // negative ones.
      if (it == bul.end() || !(k.miktar > 0)) continue;
      const double miktar = std::min(k.miktar, it->second->miktar);
      o.satirlar.push_back({k.kalemId, miktar});
      // A complimentary row is sent and covered but adds no money to the target.
      if (!it->second->ikram) brut += static_cast<double>(it->second->birimFiyat) * miktar;
      o.kapsanan.push_back(tahsilat::kapsamMiktar(k.kalemId, miktar));
    }
    o.hedef = std::min(tahsilat::netOrani(brut, d.net, d.brut), d.kalan);
  } else {
    const auto kalan = tahsilat::kalanKalemler(satirlar, odenmisKapsam);
    for (const auto& k : kalan) o.satirlar.push_back({k.id, k.miktar});
    // Clamping comes before rounding, so a huge or negative amount is brought into 0 to d.kalan
    // before it becomes an integer.
    o.hedef = plan.tutar ? base::yuvarla(std::clamp<double>(*plan.tutar, 0, static_cast<double>(d.kalan))) : d.kalan;
    if (plan.tutar) {
      // Each row's share carries its VAT with it: the register books the
      // amount on the rows themselves.
      double toplam = 0;
      for (const auto& k : kalan)
        if (!k.ikram) toplam += static_cast<double>(k.birimFiyat) * k.miktar;
      // The last paying row takes what rounding left, also when
      // complimentary rows follow it.
      size_t sonOdenen = kalan.size();
      for (size_t i = 0; i < kalan.size(); ++i)
        if (!kalan[i].ikram) sonOdenen = i;
      int64_t dagitilan = 0;
      for (size_t i = 0; i < kalan.size(); ++i) {
        const auto& k = kalan[i];
        if (k.ikram || !(toplam > 0)) continue;
        const bool son = i == sonOdenen;
        // For 10,001 over rows of 30,000 and 10,000, the first gets 30,000 × 10,001 / 40,000 =
        // 7,500.75, rounded to 7,501, and the last gets 10,001 − 7,501 = 2,500. Taking the
        // remainder keeps the sum equal to the target.
        const int64_t pay =
            son ? o.hedef - dagitilan
                : base::yuvarla(static_cast<double>(k.birimFiyat) * k.miktar * static_cast<double>(o.hedef) / toplam);
        dagitilan += pay;
        // A share that rounds to 0 claims no scope.
        if (pay > 0) o.kapsanan.push_back(tahsilat::kapsamTutar(k.id, pay));
      }
    } else {
      for (const auto& k : kalan) {
        const double tam = bul.at(k.id)->miktar;
        // A row still open in full is covered as a whole; one partly paid before is covered by its
        // remaining quantity.
        o.kapsanan.push_back(k.miktar >= tam ? tahsilat::kapsamKalem(k.id) : tahsilat::kapsamMiktar(k.id, k.miktar));
      }
    }
  }
  // With nothing to collect no scope may be claimed, though satirlar keeps its rows.
  if (o.hedef <= 0) o.kapsanan.clear();
  return o;
}

}  // namespace tabvela::mali
