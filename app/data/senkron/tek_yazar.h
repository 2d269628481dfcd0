// One writer per origin: only the tab that holds the lock "tabvela.veritabani"
// opens the database and runs sync, so two tabs never write the same stored
// file. Any other tab waits for the lock: `bekliyor` runs once if the lock is
// held elsewhere, `sahip` once this tab holds it (at once, or when the owning
// tab closes and the browser releases it). Where no lock can be had (a
// browser or an address without the Web Locks API, such as plain http on a
// LAN address, or a refused request) `kilitsiz` runs with the reason: the
// tab must not open the stored file, since nothing keeps a second tab off it.
// Natively the lock is always free.
#pragma once

#include <functional>
#include <string>

namespace tabvela::data {

void tekYazarOl(std::function<void()> bekliyor, std::function<void()> sahip,
                std::function<void(const std::string& neden)> kilitsiz);

}  // namespace tabvela::data
