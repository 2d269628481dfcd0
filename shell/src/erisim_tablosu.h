// The command bridge's grant: which commands a page may call, keyed
// "plugin:<area>|<command>", for which windows and origins. The shell
// implements no command, so the bridge refuses even a granted call.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tabvela::kasa {

struct Komut {
  std::string_view alan, ad;
};

// The 97 commands of the default capability's nine core areas.
std::span<const Komut> izinliKomutlar();

// Window-label glob: "*" matches any run of characters, everything else
// itself. Compiling refuses an empty pattern.
class PencereDeseni {
 public:
  static PencereDeseni derle(std::string_view desen);  // throws std::invalid_argument
  bool eslesir(std::string_view etiket) const;
  const std::string& metin() const { return desen_; }

 private:
  std::string desen_;
};

struct Izin {
  std::string anahtar;  // "plugin:app|name"
  bool yalnizYerel;     // local (embedded) content only
  PencereDeseni pencere;
};

enum class KopruYaniti { izin_yok, komut_yok };

// What the bridge answers a call: a key outside the grant, another window or
// remote content gets izin_yok; a granted call komut_yok. Never a success.
KopruYaniti kopruCagrisi(std::span<const Izin> izinler, std::string_view anahtar, std::string_view pencere, bool yerel);

}  // namespace tabvela::kasa
