// The upload driver: takes queued local transactions one at a time, sends
// their requests through a sender and completes each transaction that went
// through; stops at the first passing failure so nothing is lost while the
// device is offline.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/data/yerel/rest_eslemesi.h"
#include "app/ui/soz.h"

namespace tabvela::data {

// Sends one request to the backend; resolves with the HTTP status (0 for a
// network failure) and the body.
struct HttpYaniti {
  int durum = 0;
  std::string govde;
  std::vector<std::pair<std::string, std::string>> basliklar;  // names in lower case
  std::string baslik(const std::string& ad) const {
    for (const auto& [k, v] : basliklar)
      if (k == ad) return v;
    return {};
  }
};
using HttpGonderici = std::function<ui::Soz<HttpYaniti>(const HttpIstegi&)>;

struct YuklemeSonucu {
  int tamamlanan = 0;  // transactions that left the queue
  bool durdu = false;  // a passing failure stopped the run
};

// Uploads until the queue is empty or a passing failure stops it. Refused
// entries go to the inbox (with a counter row for `kullanici`'s session) in
// the same local transaction that takes their transaction off the queue; when
// that transaction fails, the change stays queued and the run stops.
ui::Soz<YuklemeSonucu> kuyruguYukle(Veritabani& db, HttpGonderici gonder, std::optional<std::string> kullanici,
                                    std::function<void(const std::string&)> gunluk);

}  // namespace tabvela::data
