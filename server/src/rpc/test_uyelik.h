// Test support for the permission tests: memberships and groups written
// straight into a business, and the SQLSTATE or error text of an answer.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "server/src/http/test_istemci.h"

namespace tabvela::sunucu::rpc::test {

inline std::optional<std::string> belki(const char* s) { return s ? std::optional<std::string>(s) : std::nullopt; }

// A group of the business; maps as JSON text (null: none).
inline void grupEkle(http::TestIstemci& t, const std::string& isletme, const std::string& id, const std::string& tip,
                     const char* yetkiler = nullptr, const char* bo = nullptr) {
  t.yonetici().calistir(
      "INSERT INTO kullanici_gruplari (id, business_id, ad, tip, yetkiler, bo_yetkiler) VALUES ($1, $2, $1, $3, $4, $5)",
      {id, isletme, tip, belki(yetkiler), belki(bo)});
}

// The membership of a user in the business; returns its id.
inline std::string uyeEkle(http::TestIstemci& t, const std::string& isletme, const std::string& kullanici,
                           const std::string& rol, const char* grup, const char* yetkiler = nullptr, int aktif = 1) {
  return t.yonetici()
      .calistir("INSERT INTO business_members (business_id, user_id, rol, grup_id, ad, yetkiler, aktif)"
                " VALUES ($1, $2, $3, $4, $3, $5, $6) RETURNING id",
                {isletme, kullanici, rol, belki(grup), belki(yetkiler), std::to_string(aktif)})
      .metin(0, 0);
}

// A signed-up user that belongs to no business.
inline http::TestKullanici isletmesiz(http::TestIstemci& t, const std::string& eposta) {
  auto k = t.kaydol(eposta);
  t.yonetici().calistir("DELETE FROM business_members WHERE user_id = $1", {k.id});
  k.isletme.clear();
  return k;
}

// The SQLSTATE of a REST or procedure answer ("" on success), or the status
// class of a function answer.
inline std::string kod(const http::Yanit& y) {
  if (y.durum < 300) return "";
  const auto j = nlohmann::json::parse(y.govde, nullptr, false);
  if (j.is_object() && j.contains("code")) return j["code"].get<std::string>();
  return std::to_string(y.durum);
}
inline std::string mesaj(const http::Yanit& y) {
  const auto j = nlohmann::json::parse(y.govde, nullptr, false);
  if (!j.is_object()) return "";
  if (j.contains("message")) return j["message"].get<std::string>();
  return j.value("error", "");
}

inline http::Yanit rpc(http::TestIstemci& t, const std::string& ad, const nlohmann::json& govde,
                       const std::string& erisim) {
  return t.istek("POST", "/rest/v1/rpc/" + ad, govde.dump(), erisim);
}

}  // namespace tabvela::sunucu::rpc::test
