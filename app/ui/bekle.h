// An awaitable pause: co_await ui::bekle(400) resumes the coroutine after
// 400 ms of the host's clock without blocking the worker.
#pragma once

#include "app/ui/soz.h"

namespace tabvela::ui {

Soz<> bekle(double ms);

}  // namespace tabvela::ui
