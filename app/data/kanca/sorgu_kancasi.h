// Reactive reads of the local database: a component's query runs on its
// first render and again whenever a table it reads changes, by a local write
// or by rows arriving through sync.
#pragma once

#include <optional>
#include <string>

#include "app/data/yerel/deger.h"
#include "app/data/yerel/sorgu.h"
#include "app/ui/bilesen.h"

namespace tabvela::data {

struct SorguSonucu {
  Satirlar data;
  bool isLoading = false;
  std::optional<std::string> error;  // the engine's message; set with no rows in online-only mode
};

// Without a local database the result is empty at once, with an error and no
// loading state; a statement that fails keeps the last rows with its error.
// While `etkin` is false nothing runs and the result is empty, with no error.
// With `ilkCizimdenSonra` the first run waits for the turn after the render
// that mounted it (the result loading until then), and a change runs it
// again GECMIS_YENILEME_MS later, once for all the changes made meanwhile:
// a read over a whole history never holds up the screen it sits on, nor the
// tap that added a line to it.
inline constexpr double GECMIS_YENILEME_MS = 1000;
SorguSonucu useQuery(ui::Ctx& c, const Sorgu& sorgu, bool etkin = true, bool ilkCizimdenSonra = false);

// The statement with its parameters as one comparable text (the identity of
// a query across renders).
std::string sorguAnahtari(const Sorgu& s);

}  // namespace tabvela::data
