// Test support: a real tabvela-sunucu on a free port over a fresh migrated
// database, and the page's backend client set up to reach it through the
// native HTTP client. Every request the app sends is recorded, and the
// network can be cut and restored.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/data/sunucu/backend.h"
#include "app/data/sunucu/tasima.h"
#include "app/host/http_yerel.h"
#include "server/src/http/test_istemci.h"

namespace tabvela::data::sunucu {

// Forwards to the native client unless cut; keeps every request.
class KayitliTasima : public Tasima {
 public:
  explicit KayitliTasima(Tasima& ic) : ic_(ic) {}
  ui::Soz<HttpYaniti> gonder(const HttpCagrisi& c) override;
  std::shared_ptr<HttpAkisi> akisAc(const HttpCagrisi& c, ParcaAlici parca) override;
  bool kopuk = false;
  // A network in between: an answer instead of the server's (a captive
  // portal), the server's answer lost on the way back (status 0), or a
  // request that hangs.
  std::function<std::optional<HttpYaniti>(const HttpCagrisi&)> araya;
  std::function<bool(const HttpCagrisi&)> cevabiKaybet;
  std::function<bool(const HttpCagrisi&)> askida;  // never answers
  std::vector<HttpCagrisi> gidenler;

 private:
  Tasima& ic_;
};

class TestSunucusu {
 public:
  static constexpr const char* ANAHTAR = "tv_pub_test0000000000000000000000000";
  static constexpr const char* SAYFA = "http://127.0.0.1:8080";  // a link target the test server allows
  TestSunucusu();
  ~TestSunucusu();
  bool hazir() const { return t_.hazir(); }
  std::string adres() const;
  ::tabvela::sunucu::http::TestIstemci& t() { return t_; }
  host::YerelTasima& yerel() { return yerel_; }
  KayitliTasima& ag() { return ag_; }

 private:
  struct Ic;
  ::tabvela::sunucu::http::TestIstemci t_;
  host::YerelTasima yerel_;
  KayitliTasima ag_{yerel_};
  std::unique_ptr<Ic> ic_;
};

// The value a call settled with (the native client answers at once). A
// refusal is rethrown: a test may expect it, and anywhere else it fails the
// test with its message.
template <class T>
typename ui::Soz<T>::Deger bitmis(const ui::Soz<T>& s) {
  EXPECT_TRUE(s.bitti());
  return s.deger();
}
inline void bitmis(const ui::Soz<>& s) {
  EXPECT_TRUE(s.bitti());
  if (s.hataliMi()) std::rethrow_exception(s.hata());
}

// Signs the page's client in; true once it holds a session.
inline bool girisYap(const std::string& eposta, const std::string& sifre = "parola-123") {
  const auto r = backend().sifreyleGir(eposta, sifre);
  return r.bitti() && !r.hataliMi() && r.deger().oturum.has_value();
}

}  // namespace tabvela::data::sunucu
