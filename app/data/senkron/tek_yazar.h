// One writer per origin: only the tab that holds the lock "tabvela.veritabani"
// opens the database and runs sync, so two tabs never write the same stored
// file. Any other tab waits for the lock: `bekliyor` runs once if the lock is
// held elsewhere, `sahip` once this tab holds it (at once, or when the owning
// tab closes and the browser releases it). Natively the lock is always free.
#pragma once

#include <functional>

namespace tabvela::data {

void tekYazarOl(std::function<void()> bekliyor, std::function<void()> sahip);

}  // namespace tabvela::data
