#include "app/data/yerel/akis.h"

#include <nlohmann/json.hpp>
#include <unordered_map>

#include "app/data/sema.h"

namespace tabvela::data {
namespace {

using json = nlohmann::json;

// A JSON value as the local column stores it, the same as SQLite's
// json_extract gives it: booleans as 1/0, objects and arrays as their JSON text.
Deger deger(const json& v) {
  switch (v.type()) {
    case json::value_t::string: return v.get_ref<const std::string&>();
    case json::value_t::number_integer: return v.get<int64_t>();
    case json::value_t::number_unsigned: {
      const auto u = v.get<uint64_t>();
      if (u <= static_cast<uint64_t>(INT64_MAX)) return static_cast<int64_t>(u);
      return static_cast<double>(u);
    }
    case json::value_t::number_float: return v.get<double>();
    case json::value_t::boolean: return static_cast<int64_t>(v.get<bool>() ? 1 : 0);
    case json::value_t::object:
    case json::value_t::array: return v.dump();
    default: return std::monostate{};
  }
}

// Column name → position among the bound values (1: the first column).
const std::unordered_map<std::string_view, size_t>& kolonSirasi(const Tablo& t) {
  static std::vector<std::unordered_map<std::string_view, size_t>> hepsi(AppSchema().size());
  auto& m = hepsi[static_cast<size_t>(&t - AppSchema().data())];
  if (m.empty())
    for (size_t i = 0; i < t.kolonlar.size(); ++i) m.emplace(t.kolonlar[i].ad, i + 1);
  return m;
}

std::optional<std::string> durumOku(Veritabani& db, const char* anahtar) {
  const auto r = db.getAll("SELECT deger FROM _senkron_durumu WHERE anahtar = ?", {std::string(anahtar)});
  return r.empty() ? std::nullopt : r[0].metin("deger");
}

}  // namespace

std::vector<std::string> SatirBolucu::ekle(std::string_view parca) {
  artik_.append(parca);
  std::vector<std::string> satirlar;
  size_t bas = 0;
  for (size_t i; (i = artik_.find('\n', bas)) != std::string::npos; bas = i + 1)
    if (i > bas) satirlar.push_back(artik_.substr(bas, i - bas));
  artik_.erase(0, bas);
  return satirlar;
}

std::optional<AkisSatiri> akisSatiriOku(std::string_view satir) {
  const json j = json::parse(satir, nullptr, false);
  if (!j.is_object() || !j.contains("tur") || !j["tur"].is_string()) return std::nullopt;
  const std::string tur = j["tur"].get<std::string>();
  if (tur == "nabiz") return AkisNabzi{};
  if (tur == "hata")
    return AkisHatasi{j.value("code", std::string()), j.value("message", std::string())};
  if (tur != "parti" || !j.contains("kontrol") || !j["kontrol"].is_string()) return std::nullopt;
  AkisPartisi p;
  p.kontrol = j["kontrol"].get<std::string>();
  p.hazir = j.contains("hazir") && j["hazir"].is_boolean() && j["hazir"].get<bool>();
  if (j.contains("isletme_sil") && j["isletme_sil"].is_array())
    for (const auto& b : j["isletme_sil"])
      if (b.is_string()) p.isletmeSil.push_back(b.get<std::string>());
  if (j.contains("yaz") && j["yaz"].is_object())
    for (const auto& [tablo, satirlar] : j["yaz"].items()) {
      if (!satirlar.is_array()) continue;
      const Tablo* t = tabloBul(tablo);
      for (const auto& s : satirlar) {
        if (!s.is_object()) continue;
        const auto id = s.find("id");
        if (id == s.end() || !id->is_string()) continue;
        IndirilenSatir r{tablo, id->get<std::string>(), std::nullopt};
        if (t) {
          // Read here once, in column order: the apply binds them as they are.
          const auto& sira = kolonSirasi(*t);
          r.degerler.resize(t->kolonlar.size() + 1);
          r.degerler[0] = r.id;
          for (const auto& [k, v] : s.items())
            if (const auto i = sira.find(k); i != sira.end()) r.degerler[i->second] = deger(v);
        } else {
          r.satirJson = s.dump();  // unknown here; the apply skips it
        }
        p.satirlar.push_back(std::move(r));
      }
    }
  if (j.contains("sil") && j["sil"].is_object())
    for (const auto& [tablo, idler] : j["sil"].items()) {
      if (!idler.is_array()) continue;
      for (const auto& id : idler)
        if (id.is_string()) p.satirlar.push_back({tablo, id.get<std::string>(), std::nullopt});
    }
  return p;
}

void partiyiUygula(Veritabani& db, const AkisPartisi& p) { partileriUygula(db, {&p, 1}); }

void partileriUygula(Veritabani& db, std::span<const AkisPartisi> partiler) {
  if (partiler.empty()) return;
  db.yakalamadan([&](Islem& t) {
    bool hazir = false;
    for (const auto& p : partiler) {
      for (const auto& b : p.isletmeSil) {
        for (const auto& tablo : AppSchema()) {
          if (tablo.yerelMi) continue;
          const std::string ad(tablo.ad);
          if (ad == "businesses") t.execute("DELETE FROM businesses WHERE id = ?", {b});
          else t.execute("DELETE FROM \"" + ad + "\" WHERE business_id = ?", {b});
        }
      }
      indirilenleriUygula(t, p.satirlar);
      hazir = hazir || p.hazir;
    }
    t.execute("INSERT INTO _senkron_durumu (anahtar, deger) VALUES ('kontrol', ?)"
              " ON CONFLICT (anahtar) DO UPDATE SET deger = excluded.deger",
              {partiler.back().kontrol});
    if (hazir)
      t.execute("INSERT INTO _senkron_durumu (anahtar, deger) VALUES ('hazir', '1')"
                " ON CONFLICT (anahtar) DO UPDATE SET deger = excluded.deger");
  });
}

ParcaSonucu parcayiIsle(Veritabani& db, SatirBolucu& bolucu, std::string_view parca,
                        const std::function<bool(const AkisSatiri&)>& diger) {
  std::vector<AkisPartisi> partiler;
  ParcaSonucu r;
  const auto uygula = [&] {
    partileriUygula(db, partiler);
    r.parti += static_cast<int64_t>(partiler.size());
    for (const auto& p : partiler) r.satir += static_cast<int64_t>(p.satirlar.size());
    partiler.clear();
  };
  for (const auto& metin : bolucu.ekle(parca)) {
    auto s = akisSatiriOku(metin);
    if (!s) continue;
    if (auto* p = std::get_if<AkisPartisi>(&*s)) {
      partiler.push_back(std::move(*p));
      continue;
    }
    uygula();
    if (!diger(*s)) return r;
  }
  uygula();
  return r;
}

std::optional<std::string> sonKontrol(Veritabani& db) { return durumOku(db, "kontrol"); }
bool senkronHazir(Veritabani& db) { return durumOku(db, "hazir") == std::optional<std::string>("1"); }

}  // namespace tabvela::data
