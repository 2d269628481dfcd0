// What a menu button of a kind other than 'urun' shows and does on the bill
// screen: its face (the trimmed name, else its target's name, "Web" for a
// link, else "—"), its icon, and what a tap does. Targets that are gone are
// reported and change nothing; manager-only buttons are refused to members
// who may not manage the menu; a web button opens only http and https
// addresses.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/menu/menu_agaci.h"

namespace tabvela::screens::adisyon {

// The targets the bill screen can resolve: id → name of the active ones.
struct IslemHedefleri {
  const std::vector<data::menu::MenuEkrani>& ekranlar;
  const std::map<std::string, std::string>& indirimler;  // active defined discounts
  const std::map<std::string, std::string>& talimatlar;  // production instructions with active choices
  const std::map<std::string, std::string>& profiller;   // active order profiles
  const std::map<std::string, std::string>& transferler; // active transfer operations
};

enum class IslemTuru {
  AltEkran,  // opens `hedef`, a screen of the menu
  Web,       // opens `hedef`, an http or https address
  Indirim,   // applies the discount `hedef`
  Talimat,   // the instruction `hedef`
  Profil,    // toggles the bill's order profile `hedef`
  Transfer,  // the transfer operation `hedef`
  Uyari,     // shows `baslik` / `mesaj` and changes nothing
  Hicbiri,   // a kind this build does not know
};

struct IslemButonu {
  std::string yuz;
  std::string_view ikon;
  IslemTuru tur = IslemTuru::Hicbiri;
  std::string hedef;
  std::string baslik, mesaj;
};

IslemButonu islemButonu(const data::menu::MenuButonu& b, const IslemHedefleri& h, bool menuYonet);

}  // namespace tabvela::screens::adisyon
