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
    basilan_.clear();
    gonder_(std::exchange(bekleyen_, std::string()));
  });
}

bool KaliciCizim::olay(const std::string& h, const ui::Olay& o, const std::function<void()>& calistir) {
  if (bekliyor_ && basma(o) && h == basilan_ && !ui::tekrarliMi(h)) return false;
  const uint64_t once = yerelTaahhut();
  calistir();
  if (basma(o) && yerelTaahhut() != once && data::sonKalici() < yerelTaahhut()) basilan_ = h;
  return true;
}

}  // namespace tabvela::host
