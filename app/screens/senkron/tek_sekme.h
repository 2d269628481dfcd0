// What a second tab of the app shows while another tab owns the database.
#pragma once

#include "app/ui/eleman.h"

namespace tabvela::screens {

ui::Node TekSekmeBekleniyorEkrani();

}  // namespace tabvela::screens
