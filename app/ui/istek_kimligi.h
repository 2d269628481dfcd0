// The client id of a form's direct backend write. It is made when the form
// mounts and stays the same for every retry of one attempt, so a retry after
// a lost answer is the same write at the backend, which answers it with the
// first result; it is renewed only once the write succeeded or the form was
// reset. A form that makes several kinds of write (open and close of a
// store) keeps one id per kind under its own key.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "app/base/uuid.h"
#include "app/ui/bilesen.h"

namespace tabvela::ui {

class IstekKimligi {
 public:
  using Kimlikler = std::map<std::string, std::string>;
  explicit IstekKimligi(std::shared_ptr<Kimlikler> k) : k_(std::move(k)) {}

  // The id of the current attempt of `tur`.
  const std::string& id(const std::string& tur = {}) const {
    auto it = k_->find(tur);
    if (it == k_->end()) it = k_->emplace(tur, base::uuid()).first;
    return it->second;
  }
  // After a success or a reset: the next attempt gets a new id.
  void yenile(const std::string& tur = {}) const { k_->erase(tur); }
  void hepsiniYenile() const { k_->clear(); }

 private:
  // Shared with the closures of every render and with answers that come
  // after unmount; changing it needs no render.
  std::shared_ptr<Kimlikler> k_;
};

inline IstekKimligi useIstekKimligi(Ctx& c) {
  auto k = c.useState<std::shared_ptr<IstekKimligi::Kimlikler>>(
      [] { return std::make_shared<IstekKimligi::Kimlikler>(); });
  return IstekKimligi(*k);
}

}  // namespace tabvela::ui
