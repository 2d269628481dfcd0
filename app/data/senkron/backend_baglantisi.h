// Wires the sync connection to the page's backend client: the stream over
// its transport, uploads through its REST sender, and credentials from its
// session (refreshed on request; a network failure keeps the session).
#pragma once

namespace tabvela::data {

// Call once after the backend client is set up.
void senkronuBackendeBagla();

}  // namespace tabvela::data
