// The sync stream's wire format: what a device client implements against.
//
// Request:  GET /sync/v1/stream[?kontrol=<token>]
//           Authorization: Bearer <access token of the backend session>
// Answer:   200, Content-Type: application/x-ndjson, a chunked body of
//           newline-terminated JSON objects, one per line, without end.
//           401 {code, message} when the token is missing, bad or its session
//           ended; 400 when kontrol cannot be read (start again without it).
//
// Lines, told apart by "tur":
//   {"tur":"parti", "kontrol":"<token>", "hazir":true|false,
//    "sira":<n>,                                  // every change up to this position of the
//                                                 // change log is on the device after this line
//                                                 // (a device upload's answer names its own
//                                                 // position in X-Degisim-Sira)
//    "isletme_sil":["<business_id>", ...],        // drop every row of these businesses
//    "yaz":{"<table>":[{<row>}, ...], ...},       // upsert these rows by id
//    "sil":{"<table>":["<id>", ...], ...}}        // delete these rows by id
//       Apply one line in one local transaction, in the order isletme_sil,
//       yaz, sil, and store its kontrol with it. A line that was cut short
//       (no trailing newline) is ignored. "hazir" is true once the device holds
//       a complete copy of every business it belongs to (after the first
//       snapshot, and after the snapshot of a business it has just joined).
//       Members may be absent when empty.
//   {"tur":"nabiz"}  heartbeat, sent at least every NABIZ_SN seconds of silence.
//   {"tur":"hata", "code":"...", "message":"..."}  the stream ends after it
//       (code "bad_jwt": sign in or refresh, then reconnect).
//
// Rows carry every column of the table: text as strings, integers and reals
// as numbers, times as ISO text in UTC ("2026-01-31T09:05:00.000Z"), JSON
// columns as JSON text (a string), null as null. "businesses" rows have no
// business_id: their id is the business.
//
// Resuming: reconnect with kontrol = the last stored token; the stream goes on
// after that line, so every row arrives exactly once across cuts of a
// snapshot, and changes after it are replayed (applying a row twice is
// harmless: it is an upsert). Without kontrol the stream starts with a full
// snapshot of every synced table of the user's active businesses.
// Membership changes appear as a snapshot of the new business or an
// isletme_sil of the business left.
#pragma once

namespace tabvela::sunucu::sync {

constexpr int NABIZ_SN = 15;
// Rows per line, at most: fewer, larger lines cost a first sync less per row
// on both sides, and a line of this many still applies in one short local transaction.
constexpr int PARTI_SATIR = 1000;

}  // namespace tabvela::sunucu::sync
