// Test support for the kits: Istanbul time (UTC+3, no DST, without tzdata)
// on a clock the test sets, and a theme provider around a component.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "app/base/tarih.h"
#include "app/ui/tema/tema.h"

namespace tabvela::ui::kkit::test {

class IstanbulSaati : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TZ", "<+03>-3", 1);
    tzset();
    base::saatKaynagiAyarla([this] { return simdi_; });
  }
  void TearDown() override { base::saatKaynagiAyarla({}); }
  void simdiAyarla(const char* utc) { simdi_ = *base::utcMetinDate(utc); }
  base::ZamanMs simdi_ = 0;
};

// The theme's stored mode as the provider reads it at mount.
inline std::map<std::string, std::string> temaDeposu(bool koyu) { return {{"tabvela.tema", koyu ? "koyu" : "acik"}}; }
inline Node temali(Node cocuk) {
  return bilesen(tema::TemaProvider, tema::TemaProviderProps{.cocuk = std::move(cocuk)});
}

inline bool icerir(const std::string& html, const std::string& parca) { return html.find(parca) != std::string::npos; }
inline size_t say(const std::string& html, const std::string& parca) {
  size_t n = 0;
  for (size_t i = html.find(parca); i != std::string::npos; i = html.find(parca, i + parca.size())) ++n;
  return n;
}

}  // namespace tabvela::ui::kkit::test
