#include "app/data/yerel/rest_eslemesi.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace tabvela::data {
namespace {

// Ids are ours (UUIDs), but a filter value is still encoded so it can only
// ever be a value.
std::string kodla(const std::string& s) {
  std::string o;
  for (unsigned char c : s) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      o += static_cast<char>(c);
    } else {
      char b[4];
      std::snprintf(b, sizeof b, "%%%02X", c);
      o += b;
    }
  }
  return o;
}

}  // namespace

static HttpIstegi istekKur(const RestIstegi& r) {
  const std::string yol = "/rest/v1/" + kodla(r.tablo);
  const std::pair<std::string, std::string> json = {"content-type", "application/json"};
  switch (r.tur) {
    case RestTuru::Upsert:
      return {"POST", yol + "?on_conflict=id", {json, {"prefer", "resolution=merge-duplicates,return=representation"}},
              r.satirlarJson};
    case RestTuru::EkleYoksay:
      return {"POST", yol + "?on_conflict=id", {json, {"prefer", "resolution=ignore-duplicates,return=representation"}},
              r.satirlarJson};
    case RestTuru::Guncelle:
      return {"PATCH", yol + "?id=eq." + kodla(r.id), {json, {"prefer", "return=representation"}}, r.satirlarJson};
    case RestTuru::Sil:
      return {"DELETE", yol + "?id=eq." + kodla(r.id), {{"prefer", "return=representation"}}, ""};
    case RestTuru::Oku: {
      // No columns named: the whole row.
      std::string secim = r.kolonlar.empty() ? "*" : "id";
      for (const auto& k : r.kolonlar) secim += "," + kodla(k);
      return {"GET", yol + "?select=" + secim + "&id=eq." + kodla(r.id), {}, ""};
    }
  }
  return {};
}

HttpIstegi httpIstegi(const RestIstegi& r) {
  HttpIstegi h = istekKur(r);
  h.zamanAsimiMs = YUKLEME_ZAMAN_ASIMI_MS;
  if (!r.anahtar.empty()) h.basliklar.emplace_back("x-yukleme-anahtari", r.anahtar);
  return h;
}

RestSonucu restSonucu(int durum, const std::string& govde, bool tekrar, std::optional<int64_t> sira) {
  if (durum == 0) return {false, std::nullopt, "İnternete ulaşılamadı.", -1};
  const auto j = nlohmann::json::parse(govde, nullptr, false);
  if (durum >= 200 && durum < 300) {
    // Every upload request asks for the rows back, so the backend's answer is
    // a JSON array. Anything else (a captive portal's page, a proxy's empty
    // 204) never reached it: a passing failure, the change stays queued.
    if (!j.is_array())
      return {false, std::nullopt, "Sunucunun yanıtı okunamadı (HTTP " + std::to_string(durum) + "): araya bir ağ geçidi girmiş olabilir.", -1};
    RestSonucu r{true, std::nullopt, "", static_cast<int>(j.size()), govde, durum};
    r.tekrar = tekrar;
    r.sira = sira;
    return r;
  }
  RestSonucu s{false, std::nullopt, "HTTP " + std::to_string(durum), -1};
  s.durum = durum;
  if (j.is_object()) {
    if (j.contains("code") && j["code"].is_string()) s.kod = j["code"].get<std::string>();
    if (j.contains("message") && j["message"].is_string()) s.mesaj = j["message"].get<std::string>();
  }
  return s;
}

}  // namespace tabvela::data
