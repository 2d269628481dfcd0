// The page's one choice of data source: the local database when the page
// has one, else the backend through the online twins. It is made once per
// page, at its first use (or when the start-up fixes it), so a screen's
// hooks never change kind between renders.
#pragma once

namespace tabvela::data::hub {

// True when this page reads the local database.
bool yerelVeri();
// Fixes the choice (the start-up, once it knows whether the local database
// opened); a test may set it afresh.
void yerelVeriSabitle(bool yerel);

}  // namespace tabvela::data::hub
