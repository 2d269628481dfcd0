// The state of a fiscal document folded from its events is the one every
// till folds (app/base/mali): the backend decides from it whether a document
// is still open on its register or done, so that the next basket of the bill
// is a new generation.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "app/base/mali/durum.h"

namespace tabvela::sunucu::okc {

using mali::BelgeDurumu;
using mali::bittiMi;
using mali::maliDurum;
using mali::Olay;
using mali::terminalMi;

// A JSON object from a text that may hold it encoded once or twice; none otherwise.
std::optional<nlohmann::json> jsonCoz(const std::string& metin);

}  // namespace tabvela::sunucu::okc
