// Answers a request of the app's URL scheme from the asset set: the path,
// less one trailing "/", percent-decoded, is tried as is, with ".html", with
// "/index.html", and last as "index.html", so every client-side route loads
// on a reload or a deep link. Platform-free; each web view layer calls it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "shell/src/varlik_kumesi.h"

namespace tabvela::kasa {

struct SunulanVarlik {
  std::string icerik;    // decompressed
  std::string_view tur;  // content type
};

enum class GunlukDuzeyi { hata_ayiklama, hata };
using Gunluk = std::function<void(GunlukDuzeyi, const std::string&)>;

// `yol` is the path part of the requested address, still percent-encoded.
// nullopt (after an error-level log) if no form of the path is in the set.
std::optional<SunulanVarlik> varlikSun(const VarlikKumesi& kume, std::string_view yol, const Gunluk& gunluk);

// The path part of an absolute request address (query and fragment
// dropped), still percent-encoded: "tabvela://localhost/a%2Db?x" → "/a%2Db".
std::string_view istekYolu(std::string_view adres);

// Logs through GLib under the "tabvela-kasa" domain (debug level shows with
// G_MESSAGES_DEBUG).
void glibGunlugu(GunlukDuzeyi d, const std::string& ileti);

}  // namespace tabvela::kasa
