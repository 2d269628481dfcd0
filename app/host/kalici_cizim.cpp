#include "app/host/kalici_cizim.h"

#include <utility>

#include "app/data/yerel/bellek_vfs.h"
#include "app/data/yerel/yerel_db.h"
#include "app/ui/yazici.h"

namespace tabvela::host {
namespace {

uint64_t yerelTaahhut() {
  const auto* db = data::yerelDb();
  return db ? db->sonYerelTaahhut() : 0;
}

bool basma(const ui::Olay& o) { return o.tur == "click" || o.tur == "submit" || o.tur == "dokun"; }

}  // namespace

void KaliciCizim::operator()(const std::string& html) {
  const uint64_t no = yerelTaahhut();
  if (!bekliyor_ && data::sonKalici() >= no) return gonder_(html);
  bekleyen_ = html;
  bekle(no);
}

void KaliciCizim::bekle(uint64_t no) {
  if (bekliyor_ && no <= beklenen_) return;
  bekliyor_ = true;
  beklenen_ = no;
  data::kaliciOlunca(no, [this, no] {
    if (no != beklenen_) return;  // a newer write is waited for instead
    bekliyor_ = false;
    const std::uint64_t sonuc = cizimNo_();
    for (auto& b : basilanlar_)
      if (!b.sonuc) b.sonuc = sonuc;
    gonder_(std::exchange(bekleyen_, std::string()));
  });
}

bool KaliciCizim::olay(const std::string& h, const ui::Olay& o, const std::function<void()>& calistir) {
  // Presses whose result the page has shown by the render this event names
  // are settled; so are those whose write never held a render.
  std::erase_if(basilanlar_, [&](const Basilan& b) {
    return b.sonuc ? (o.cizim && o.cizim >= b.sonuc) : !bekliyor_;
  });
  if (basma(o) && !ui::tekrarliMi(h))
    for (const auto& b : basilanlar_)
      // An event naming no render (an older page) counts as double only
      // while the hold lasts.
      if (b.h == h && (b.sonuc ? o.cizim && o.cizim < b.sonuc : bekliyor_)) return false;
  const uint64_t once = yerelTaahhut();
  calistir();
  if (basma(o) && yerelTaahhut() != once && data::sonKalici() < yerelTaahhut()) {
    std::erase_if(basilanlar_, [&](const Basilan& b) { return b.h == h; });
    basilanlar_.push_back({h, 0});
    if (basilanlar_.size() > BASILAN_SINIRI) basilanlar_.erase(basilanlar_.begin());
  }
  return true;
}

}  // namespace tabvela::host
