// The native host's HTTP for tests against a real tabvela-sunucu: a small
// HTTP/1.1 client (plain http only). A request runs to completion on the
// caller's thread; a stream reads on a thread of its own and its chunks and
// end reach the app only when the test pumps, so the app stays single-threaded.
#pragma once

#include <memory>

#include "app/data/sunucu/tasima.h"

namespace tabvela::host {

class YerelTasima : public data::sunucu::Tasima {
 public:
  YerelTasima();
  ~YerelTasima() override;  // streams still open stop handing over
  ui::Soz<data::HttpYaniti> gonder(const data::sunucu::HttpCagrisi& c) override;
  std::shared_ptr<data::sunucu::HttpAkisi> akisAc(const data::sunucu::HttpCagrisi& c,
                                                  data::sunucu::ParcaAlici parca) override;
  // Hands over what the streams received since the last call, waiting up to
  // ms for the first of it; false when nothing arrived.
  bool pompala(int ms);

  struct Ic;

 private:
  std::shared_ptr<Ic> ic_;
};

}  // namespace tabvela::host
