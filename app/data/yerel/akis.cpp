#include "app/data/yerel/akis.h"

#include <nlohmann/json.hpp>

#include "app/data/sema.h"

namespace tabvela::data {
namespace {

using json = nlohmann::json;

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
      for (const auto& s : satirlar)
        if (s.is_object() && s.contains("id") && s["id"].is_string())
          p.satirlar.push_back({tablo, s["id"].get<std::string>(), s.dump()});
    }
  if (j.contains("sil") && j["sil"].is_object())
    for (const auto& [tablo, idler] : j["sil"].items()) {
      if (!idler.is_array()) continue;
      for (const auto& id : idler)
        if (id.is_string()) p.satirlar.push_back({tablo, id.get<std::string>(), std::nullopt});
    }
  return p;
}

void partiyiUygula(Veritabani& db, const AkisPartisi& p) {
  db.yakalamadan([&](Islem& t) {
    for (const auto& b : p.isletmeSil) {
      for (const auto& tablo : AppSchema()) {
        if (tablo.yerelMi) continue;
        const std::string ad(tablo.ad);
        if (ad == "businesses") t.execute("DELETE FROM businesses WHERE id = ?", {b});
        else t.execute("DELETE FROM \"" + ad + "\" WHERE business_id = ?", {b});
      }
    }
    indirilenleriUygula(t, p.satirlar);
    t.execute("INSERT INTO _senkron_durumu (anahtar, deger) VALUES ('kontrol', ?)"
              " ON CONFLICT (anahtar) DO UPDATE SET deger = excluded.deger",
              {p.kontrol});
    if (p.hazir)
      t.execute("INSERT INTO _senkron_durumu (anahtar, deger) VALUES ('hazir', '1')"
                " ON CONFLICT (anahtar) DO UPDATE SET deger = excluded.deger");
  });
}

std::optional<std::string> sonKontrol(Veritabani& db) { return durumOku(db, "kontrol"); }
bool senkronHazir(Veritabani& db) { return durumOku(db, "hazir") == std::optional<std::string>("1"); }

}  // namespace tabvela::data
