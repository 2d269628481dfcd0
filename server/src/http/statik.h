// Serving the web app build: which file answers a request path, and its type.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tabvela::sunucu::http {

// Maps a request target ("/masa/12?x=1") to a file under the web root with the
// app's lookup order: the path less one trailing "/", then with ".html", then
// with "/index.html", and last "index.html" so every client-side route loads
// on a reload or a deep link. Returns nullopt for a target that tries to leave
// the root (".." segments, encoded slashes or NUL) or when nothing exists.
std::optional<std::string> statikDosya(const std::string& kok, std::string_view hedef);

// Whether a request's Host header ("panel.localhost:8080") names the panel's
// host (case-insensitive, port ignored): the panel build is served there, in
// an origin of its own, so its storage never mixes with the till's.
bool panelSunucusuMu(std::string_view hostBasligi, std::string_view panelSunucuAdi);

// Whether a served file carries its content's hash in its name (the build's
// "tabvela-app-3f9c0a1b2c4d.wasm", "app-….css"): its bytes never change, so
// the browser may keep it for good, and with it the code it compiled from it.
bool ozetliAdMi(std::string_view yol);

// A whole file's bytes; nullopt when it cannot be opened or read.
std::optional<std::string> dosyaOku(const std::string& yol);

// Content type by file extension ("application/octet-stream" when unknown).
std::string_view icerikTuru(std::string_view yol);

}  // namespace tabvela::sunucu::http
