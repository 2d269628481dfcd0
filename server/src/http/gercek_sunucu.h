// Test support: a running tabvela-sunucu on a free port over a fresh migrated
// database, reached over real sockets as an outside client would.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "server/src/app/ayarlar.h"
#include "server/src/db/test_vt.h"

namespace tabvela::sunucu::http {

struct HamYanit {
  int durum = 0;  // 0: the connection closed without an answer
  std::string govde;
  std::map<std::string, std::string> basliklar;  // names in lower case
};

class GercekSunucu {
 public:
  // ayarla may change the settings (pool size, limits) before the server starts.
  explicit GercekSunucu(const std::function<void(Ayarlar&)>& ayarla = {});
  ~GercekSunucu();
  bool hazir() const { return vt_.hazir(); }
  uint16_t port() const;
  const std::string& conninfo() const { return vt_.conninfo(); }
  const Ayarlar& ayarlar() const { return ayarlar_; }

  HamYanit istek(const std::string& yontem, const std::string& hedef, const std::string& govde = "",
                 const std::string& erisim = "", const std::map<std::string, std::string>& basliklar = {});
  // Signs up over the wire; returns the access token.
  std::string kaydol(const std::string& eposta, const std::string& parola = "parola-123");
  bool saglikli();  // /health answers 200
  // Stops the server and starts it again on the same database (on a new port),
  // as a restart after a crash would.
  void yenidenBaslat();

 private:
  db::TestVeritabani vt_;
  Ayarlar ayarlar_;
  struct Ic;
  std::unique_ptr<Ic> ic_;
};

}  // namespace tabvela::sunucu::http
