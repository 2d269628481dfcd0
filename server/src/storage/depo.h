// File storage under /storage/v1 with three buckets: "urun-gorsel" (public
// address), "satinalma-ek" and "geri-bildirim" (private, read through signed
// links valid 3600 s). Paths are "<business_id>/<name>"; a caller writes only
// into the folder of a business where it is an active member. Feedback
// images are "<business_id>/<name>.png|jpg" and never overwritten.
//   POST|PUT /storage/v1/object/<bucket>/<path>       upload (x-upsert: true overwrites)
//   DELETE   /storage/v1/object/<bucket>/<path>
//   GET      /storage/v1/object/public/<bucket>/<path>  public bucket only
//   POST     /storage/v1/object/sign/<bucket>/<path>    {expiresIn} -> {signedURL}
//   GET      /storage/v1/object/sign/<bucket>/<path>?token=...
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "server/src/app/baglam.h"
#include "server/src/http/mesaj.h"

namespace tabvela::sunucu::storage {

http::Yanit depoIstegi(const Baglam& b, const http::Istek& i);

// A path made of 2–8 segments of [A-Za-z0-9._-], none "." or ".."; false otherwise.
bool yolGecerli(std::string_view yol);

// The signed-link token of a file, valid until bitis (Unix seconds).
std::string imzaliJeton(const std::string& anahtar, const std::string& kova, const std::string& yol, int64_t bitis);
bool imzaliJetonGecerli(const std::string& anahtar, const std::string& kova, const std::string& yol,
                        const std::string& jeton, int64_t simdi);

}  // namespace tabvela::sunucu::storage
