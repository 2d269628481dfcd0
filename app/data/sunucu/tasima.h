// HTTP as the app sends it: one request with its whole answer, or a streamed
// answer handed over chunk by chunk (the sync stream). The worker sends over
// fetch, the native test build over a small HTTP/1.1 client; nothing ever
// blocks the worker, and a request never rejects: a network failure is the
// answer with status 0.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/data/yerel/yukleyici.h"
#include "app/ui/soz.h"

namespace tabvela::data::sunucu {

struct HttpCagrisi {
  std::string yontem = "GET";
  std::string url;  // absolute: "https://host[:port]/path?query"
  std::vector<std::pair<std::string, std::string>> basliklar;
  std::string govde;
};

// An open streamed answer. `bitis` resolves once it ends: with the status and
// (for an answer outside 2xx) the whole body; status 0 when the network
// failed or kes() stopped it. No chunk is delivered after bitis resolved.
class HttpAkisi {
 public:
  virtual ~HttpAkisi() = default;
  virtual void kes() = 0;
  ui::Soz<HttpYaniti> bitis;
  int durum = 0;  // the status once the headers arrived
};

using ParcaAlici = std::function<void(std::string_view parca)>;

class Tasima {
 public:
  virtual ~Tasima() = default;
  virtual ui::Soz<HttpYaniti> gonder(const HttpCagrisi& c) = 0;
  // Chunks of a 2xx body go to parca in order, on the worker's own thread.
  virtual std::shared_ptr<HttpAkisi> akisAc(const HttpCagrisi& c, ParcaAlici parca) = 0;
};

// A request that has not answered after `ms` counts as a network failure
// (status 0); its late answer is ignored. Needs the event loop.
ui::Soz<HttpYaniti> zamanAsimiyla(ui::Soz<HttpYaniti> istek, double ms);

// The host's transport (the worker's fetch, or the native client in tests).
// Without one every request is a network failure.
Tasima& tasima();
void tasimaAyarla(Tasima* t);

}  // namespace tabvela::data::sunucu
