// The browser's page store: the blocks of the database file in IndexedDB
// (database "tabvela", object stores "sayfalar" and "meta"), one IndexedDB
// transaction per write, so a write is applied whole or not at all. Only in
// the wasm build.
#pragma once

#include <functional>
#include <memory>

#include "app/data/yerel/bellek_vfs.h"

namespace tabvela::data {

std::unique_ptr<SayfaDeposu> idbDeposu();

// Reads the stored file into the in-memory VFS; `bitti(false)` when
// IndexedDB cannot be opened (the app then runs online only). A read the
// worker started before the module was ready is taken over, not repeated.
void idbYukle(std::function<void(bool basarili)> bitti);

// Copies the stored file, block for block, into a database of its own
// ("tabvela-bozuk-<ms>"), so a damaged file's raw pages outlive its reset.
void idbYedekle(std::function<void(bool basarili)> bitti);

// Deletes the stored file (sign-out clears the device).
void idbSil(std::function<void(bool basarili)> bitti);

}  // namespace tabvela::data
