// Schema migrations: numbered SQL files ("0001_name.sql") applied in order,
// each in its own transaction, and recorded so each runs exactly once.
#pragma once

#include <string>
#include <vector>

#include "server/src/db/pg.h"

namespace tabvela::sunucu::db {

struct GocDosyasi {
  int numara;
  std::string ad;   // file name
  std::string yol;  // full path
};

// Lists the migration files of a folder in number order; throws
// std::runtime_error for a name without a number or for two files that share
// a number, so a bad folder is caught before anything is applied.
std::vector<GocDosyasi> gocleriListele(const std::string& klasor);

// Applies the migrations not yet recorded in schema_migrations; returns the
// names applied now. Concurrent callers are serialised by an advisory lock.
// A failing file rolls back alone and is rethrown with its name.
std::vector<std::string> gocleriUygula(Baglanti& b, const std::string& klasor);

}  // namespace tabvela::sunucu::db
