#include "server/src/db/havuz.h"

#include <algorithm>

namespace tabvela::sunucu::db {

Havuz::Havuz(std::string conninfo, int boyut, int beklemeMs)
    : conninfo_(std::move(conninfo)), boyut_(boyut), beklemeMs_(beklemeMs) {}

Havuz::Odunc Havuz::al() {
  std::unique_lock<std::mutex> k(m_);
  if (!cv_.wait_for(k, std::chrono::milliseconds(beklemeMs_), [&] { return !bos_.empty() || acik_ < boyut_; }))
    throw PgHatasi("53300", "veritabanı bağlantı havuzu dolu");
  if (!bos_.empty()) {
    // The connection this thread gave back last, when it is free: its
    // backend stays paired with one thread, as a client's own connection is.
    auto it = std::find_if(bos_.begin(), bos_.end(), [](const Bos& b) { return b.sahip == std::this_thread::get_id(); });
    if (it == bos_.end()) it = bos_.end() - 1;
    auto b = std::move(it->b);
    bos_.erase(it);
    return Odunc(*this, std::move(b));
  }
  ++acik_;
  k.unlock();
  try {
    auto b = std::make_unique<Baglanti>(conninfo_);
    b->betikCalistir("SET timezone TO 'UTC'");
    return Odunc(*this, std::move(b));
  } catch (...) {
    std::lock_guard<std::mutex> g(m_);
    --acik_;
    cv_.notify_one();
    throw;
  }
}

void Havuz::birak(std::unique_ptr<Baglanti> b) {
  std::lock_guard<std::mutex> g(m_);
  if (b && b->saglam()) bos_.push_back({std::move(b), std::this_thread::get_id()});
  else --acik_;
  cv_.notify_one();
}

Havuz::Odunc::~Odunc() {
  if (h_ && b_) h_->birak(std::move(b_));
}

}  // namespace tabvela::sunucu::db
