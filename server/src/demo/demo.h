// The demo business that a first `make run` seeds, with a login made for it.
#pragma once

#include <optional>
#include <string>

#include "server/src/db/pg.h"

namespace tabvela::sunucu::demo {

struct DemoGiris {
  std::string eposta;
  std::string parola;
};

// Creates the demo user and its business (owner membership, tables, starter
// catalogue, kitchen display on) when the demo user does not exist yet, with a freshly generated password; returns the login it
// made, or nullopt when the demo was already there (the database keeps only
// the password's argon2id hash).
std::optional<DemoGiris> demoKur(db::Baglanti& b);

// A random password of 16 characters from an alphabet without look-alikes.
std::string rastgeleParola();

}  // namespace tabvela::sunucu::demo
