#include "server/src/http/statik_onbellek.h"

#include <fstream>
#include <iterator>

#include "server/src/http/sikistir.h"

namespace tabvela::sunucu::http {

bool sikistirilir(std::string_view yol) {
  for (std::string_view u : {".js", ".mjs", ".css", ".wasm", ".html", ".json", ".svg", ".txt", ".webmanifest"})
    if (yol.size() >= u.size() && yol.substr(yol.size() - u.size()) == u) return true;
  return false;
}

bool dosyaOku(const std::string& yol, std::string& icerik) {
  std::ifstream f(yol, std::ios::binary);
  if (!f) return false;
  icerik.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  return !f.bad();
}

std::shared_ptr<const StatikIcerik> StatikOnbellek::al(const std::string& yol) {
  // One lock over the read and the compression: a build's files are
  // compressed once per server, and a second first request waits for the
  // first rather than doing the same work beside it.
  std::lock_guard<std::mutex> k(kilit_);
  if (auto it = kayitlar_.find(yol); it != kayitlar_.end()) return it->second;
  auto c = std::make_shared<StatikIcerik>();
  if (!dosyaOku(yol, c->ham)) return nullptr;
  if (sikistirilir(yol)) {
    c->gzip = GzipAkisi(6).parca(c->ham, true);
    if (c->gzip.size() >= c->ham.size()) c->gzip.clear();
  }
  const std::size_t boy = c->ham.size() + c->gzip.size();
  if (boy > sinir_) return c;  // served, not kept
  if (toplam_ + boy > sinir_) {
    kayitlar_.clear();
    toplam_ = 0;
  }
  kayitlar_.emplace(yol, c);
  toplam_ += boy;
  return c;
}

}  // namespace tabvela::sunucu::http
