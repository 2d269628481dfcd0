#include "server/src/http/statik_onbellek.h"

#include "server/src/http/sikistir.h"
#include "server/src/http/statik.h"

namespace tabvela::sunucu::http {

bool sikistirilir(std::string_view yol) {
  // By the type it is served as: text and wasm compress, images and fonts
  // are compressed already.
  const std::string_view t = icerikTuru(yol);
  if (t.rfind("text/", 0) == 0) return true;
  for (std::string_view u : {"application/wasm", "application/json", "application/manifest+json", "image/svg+xml"})
    if (t == u) return true;
  return false;
}

std::shared_ptr<const StatikIcerik> StatikOnbellek::al(const std::string& yol) {
  // One lock over the read and the compression: a build's files are
  // compressed once per server, and a second first request waits for the
  // first rather than doing the same work beside it.
  std::lock_guard<std::mutex> k(kilit_);
  if (auto it = kayitlar_.find(yol); it != kayitlar_.end()) return it->second;
  auto ham = dosyaOku(yol);
  if (!ham) return nullptr;
  auto c = std::make_shared<StatikIcerik>();
  c->ham = std::move(*ham);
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
