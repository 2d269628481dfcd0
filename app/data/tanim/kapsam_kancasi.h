// What the local read hooks share: a read scoped by the active business,
// which runs nothing while the business is not known.
#pragma once

#include <optional>
#include <string>

#include "app/data/kanca/isletme.h"
#include "app/data/kanca/sorgu_kancasi.h"
#include "app/ui/bilesen.h"

namespace tabvela::data {

// The reactive result of `sorgu` once `isletmeId` is known; before that no
// rows, not loading, no error, and the statement is not run.
SorguSonucu useKapsamliSorgu(ui::Ctx& c, const std::string& isletmeId, const Sorgu& sorgu);

// The statement `sorgusu(business id, args…)` of the active business, read
// reactively.
template <class F, class... A>
SorguSonucu kapsamliOku(ui::Ctx& c, F sorgusu, const A&... args) {
  const std::string isletmeId = useIsletmeId(c);
  return useKapsamliSorgu(c, isletmeId, sorgusu(isletmeId, args...));
}

// A derived value with the state of the reads it came from.
template <class T>
struct TuretilmisSonuc {
  T data{};
  bool isLoading = false;
  std::optional<std::string> error;
};

}  // namespace tabvela::data
