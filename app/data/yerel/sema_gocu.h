// The stored file's schema brought up to this release's when it opens.
//
// The version is a fingerprint of this release's schema statements (the
// data model's tables and the capture's tables and triggers), kept in the
// file's header (PRAGMA user_version). A file of another version is migrated
// in one transaction: missing tables are created, missing columns added
// (rows, the upload queue and the inbox stay as they are), and the capture
// triggers rebuilt, since they list the columns they capture. Columns the
// file has and this release does not are left alone.
#pragma once

#include <cstdint>

#include "app/data/yerel/veritabani.h"

namespace tabvela::data {

// This release's schema version (positive, never 0: a file that never had one).
int32_t yerelSemaSurumu();

// The version a file carries (0: none).
int32_t dosyaSemaSurumu(Veritabani& db);

// Migrates `db` to this release's schema in one uncaptured transaction (a
// current file only gets back what is missing of it). Returns true when the
// file was of another version.
bool semayiGuncelle(Veritabani& db);

}  // namespace tabvela::data
