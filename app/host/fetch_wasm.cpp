#include "app/host/fetch_wasm.h"

#include <emscripten/emscripten.h>

#include <map>
#include <nlohmann/json.hpp>

#include "app/data/sunucu/backend.h"

namespace tabvela::host {
namespace {

using data::HttpYaniti;
using data::sunucu::HttpCagrisi;

EM_JS(void, tabvela_fetch_js, (int no, const char* yontem, const char* url, const char* basliklar, const char* govde,
                               int uzunluk, int akis),
      { tabvelaFetch(no, UTF8ToString(yontem), UTF8ToString(url), UTF8ToString(basliklar),
                     HEAPU8.slice(govde, govde + uzunluk), akis); });
EM_JS(void, tabvela_fetch_kes_js, (int no), { tabvelaFetchKes(no); });

class FetchAkisi : public data::sunucu::HttpAkisi {
 public:
  FetchAkisi(int no, data::sunucu::ParcaAlici p) : no(no), parca(std::move(p)) {}
  void kes() override;
  int no;
  data::sunucu::ParcaAlici parca;
};

struct Bekleyen {
  ui::Soz<HttpYaniti> soz;
  HttpYaniti yanit;
  std::shared_ptr<FetchAkisi> akis;
};
std::map<int, Bekleyen>& bekleyenler() {
  static std::map<int, Bekleyen> b;
  return b;
}
int sonFetchNo = 0;

int baslat(const HttpCagrisi& c, Bekleyen b, bool akis) {
  const int no = ++sonFetchNo;
  nlohmann::json h = nlohmann::json::object();
  for (const auto& [ad, deger] : c.basliklar) h[ad] = deger;
  bekleyenler().emplace(no, std::move(b));
  tabvela_fetch_js(no, c.yontem.c_str(), c.url.c_str(), h.dump().c_str(), c.govde.data(),
                   static_cast<int>(c.govde.size()), akis ? 1 : 0);
  return no;
}

void FetchAkisi::kes() {
  tabvela_fetch_kes_js(no);
  bekleyenler().erase(no);
  bitis.coz({0, ""});
}

}  // namespace

ui::Soz<HttpYaniti> FetchTasima::gonder(const HttpCagrisi& c) {
  Bekleyen b;
  auto s = b.soz;
  baslat(c, std::move(b), false);
  return s;
}

std::shared_ptr<data::sunucu::HttpAkisi> FetchTasima::akisAc(const HttpCagrisi& c, data::sunucu::ParcaAlici parca) {
  auto a = std::make_shared<FetchAkisi>(0, std::move(parca));
  Bekleyen b;
  b.soz = a->bitis;
  b.akis = a;
  a->no = baslat(c, std::move(b), true);  // fetch answers on a later turn, never before this
  return a;
}

void fetchKur() {
  static FetchTasima t;
  data::sunucu::tasimaAyarla(&t);
  EM_ASM(tabvelaAyarlariVer());
}

}  // namespace tabvela::host

using tabvela::host::Bekleyen;
using tabvela::host::bekleyenler;

extern "C" EMSCRIPTEN_KEEPALIVE void tabvela_ayarlar(const char* adres, const char* anahtar, const char* sayfa) {
  tabvela::data::sunucu::backendKur({adres, anahtar, sayfa});
}

extern "C" EMSCRIPTEN_KEEPALIVE void tabvela_fetch_baslik(int no, int durum, const char* basliklarJson) {
  auto it = bekleyenler().find(no);
  if (it == bekleyenler().end()) return;
  it->second.yanit.durum = durum;
  if (it->second.akis) it->second.akis->durum = durum;
  const auto j = nlohmann::json::parse(basliklarJson, nullptr, false);
  if (j.is_array())
    for (const auto& b : j)
      if (b.is_array() && b.size() == 2 && b[0].is_string() && b[1].is_string())
        it->second.yanit.basliklar.emplace_back(b[0].get<std::string>(), b[1].get<std::string>());
}

extern "C" EMSCRIPTEN_KEEPALIVE void tabvela_fetch_parca(int no, int, const char* veri, int uzunluk) {
  auto it = bekleyenler().find(no);
  if (it == bekleyenler().end() || !it->second.akis) return;
  auto akis = it->second.akis;  // the receiver may cut the stream
  akis->parca(std::string_view(veri, static_cast<size_t>(uzunluk)));
}

extern "C" EMSCRIPTEN_KEEPALIVE void tabvela_fetch_son(int no, int durum, const char* veri, int uzunluk) {
  auto it = bekleyenler().find(no);
  if (it == bekleyenler().end()) return;
  Bekleyen b = std::move(it->second);
  bekleyenler().erase(it);
  b.yanit.durum = durum;
  // A streamed 2xx body was handed over in chunks already.
  if (!(b.akis && durum >= 200 && durum < 300)) b.yanit.govde.assign(veri, static_cast<size_t>(uzunluk));
  if (durum == 0) b.yanit.basliklar.clear();
  b.soz.coz(std::move(b.yanit));
}
