// The state of a fiscal document folded from its events is the one every
// till folds (app/base/mali): the backend decides from it whether a document
// is still open on its register or done, so that the next basket of the bill
// is a new generation.
#pragma once

#include "app/base/mali/durum.h"
#include "app/base/mali/json_coz.h"

namespace tabvela::sunucu::okc {

using mali::BelgeDurumu;
using mali::bittiMi;
using mali::maliDurum;
using mali::Olay;
using mali::terminalMi;
// A stored JSON object, bounded in depth (see json_coz.h).
using mali::jsonCoz;

}  // namespace tabvela::sunucu::okc
