#include "server/src/db/goc.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace tabvela::sunucu::db {
namespace fs = std::filesystem;

std::vector<GocDosyasi> gocleriListele(const std::string& klasor) {
  std::vector<GocDosyasi> liste;
  std::error_code ec;
  fs::directory_iterator it(klasor, ec);
  if (ec) throw std::runtime_error("göç klasörü okunamadı: " + klasor + ": " + ec.message());
  for (const auto& g : it) {
    if (!g.is_regular_file() || g.path().extension() != ".sql") continue;
    const std::string ad = g.path().filename().string();
    size_t i = 0;
    while (i < ad.size() && std::isdigit(static_cast<unsigned char>(ad[i]))) ++i;
    if (i == 0 || i >= ad.size() || ad[i] != '_')
      throw std::runtime_error("göç dosyasının adı numarayla başlamalı (0001_ad.sql): " + ad);
    liste.push_back({std::stoi(ad.substr(0, i)), ad, g.path().string()});
  }
  std::sort(liste.begin(), liste.end(), [](const auto& a, const auto& b) { return a.numara < b.numara; });
  for (size_t k = 1; k < liste.size(); ++k)
    if (liste[k].numara == liste[k - 1].numara)
      throw std::runtime_error("aynı numaralı iki göç dosyası: " + liste[k - 1].ad + ", " + liste[k].ad);
  return liste;
}

std::vector<std::string> gocleriUygula(Baglanti& b, const std::string& klasor) {
  const auto liste = gocleriListele(klasor);
  b.betikCalistir(
      "CREATE TABLE IF NOT EXISTS schema_migrations ("
      " numara integer PRIMARY KEY, ad text NOT NULL, uygulandi_at timestamptz NOT NULL DEFAULT now())");
  // Two servers starting at once must not both apply the same file.
  b.calistir("SELECT pg_advisory_lock(7261001)");
  std::vector<std::string> uygulanan;
  try {
    std::set<int> kayitli;
    auto r = b.calistir("SELECT numara FROM schema_migrations");
    for (int i = 0; i < r.satirSayisi(); ++i) kayitli.insert(std::stoi(r.metin(i, 0)));
    for (const auto& g : liste) {
      if (kayitli.count(g.numara)) continue;
      std::ifstream f(g.yol, std::ios::binary);
      if (!f) throw std::runtime_error("göç dosyası okunamadı: " + g.yol);
      std::stringstream ss;
      ss << f.rdbuf();
      b.betikCalistir("BEGIN");
      try {
        b.betikCalistir(ss.str());
        b.calistir("INSERT INTO schema_migrations (numara, ad) VALUES ($1, $2)", {std::to_string(g.numara), g.ad});
        b.betikCalistir("COMMIT");
      } catch (const PgHatasi& e) {
        b.betikCalistir("ROLLBACK");
        throw PgHatasi(e.kod(), g.ad + ": " + e.what());
      }
      uygulanan.push_back(g.ad);
    }
  } catch (...) {
    b.calistir("SELECT pg_advisory_unlock(7261001)");
    throw;
  }
  b.calistir("SELECT pg_advisory_unlock(7261001)");
  return uygulanan;
}

}  // namespace tabvela::sunucu::db
