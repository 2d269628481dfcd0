// The session gate and the start screen as pure decisions: what the gate
// does on a route change, what it renders in place of the frame, the days
// left to undo a business closure, the deep link captured at load and the
// first screen of a signed-in member.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tabvela::screens::baslangic {

// "login", "sifre-yenile", "m", "k", "t" and "yasal" as first segment.
bool herkeseAcikMi(std::string_view yol);

struct KapiEylemi {
  std::optional<std::string> yonlendir{};  // replace the route
  bool senkronKes = false;               // disconnect and clear the local database
  bool senkronBaglan = false;
  bool operator==(const KapiEylemi&) const = default;
};
KapiEylemi kapiEylemi(bool oturumYukleniyor, bool oturumVar, std::string_view yol);

enum class KapiGorunumu { yalin, gosterge, pasif, kapali, cerceve };
struct KapiDurumu {
  bool oturumYukleniyor = true, oturumVar = false;
  std::string yol = "/";
  bool isletmeHazir = false;
  bool isletmeVar = false;        // the user reads at least one business
  bool pasif = false;             // `pasif_uyelik_var` answered true
  bool kapatildi = false;         // the active business has `kapatildi_at`
};
KapiGorunumu kapiGorunumu(const KapiDurumu& d);
// Whether the gate asks `pasif_uyelik_var`: only for a ready user without a business.
bool pasifSorulur(const KapiDurumu& d);

inline constexpr int GERI_ALMA_GUN = 30;
// max(0, ceil(30 − elapsed days)).
int64_t kalanGun(int64_t kapatildiAtMs, int64_t simdiMs);

// The path and query the page was loaded at, offered to the start screen
// until the address has reached it once.
class DerinLink {
 public:
  explicit DerinLink(std::string yuklemeAdresi);
  // The pending link; marks it used when suankiAdres is the link itself.
  std::optional<std::string> al(std::string_view suankiAdres);

 private:
  std::optional<std::string> link_;
};

struct BaslangicDurumu {
  bool oturumYukleniyor = false, oturumVar = true;
  std::optional<std::string> derinLink{};
  std::optional<std::string> rol{};  // the acting member's role; none while unknown or without one
  double gecenMs = 0;              // since the start screen mounted
  bool panelHedefi = false;        // the management-panel build
  bool boUyesi = false;
  bool aktifIsletmeVar = false;
  bool izinlerHazir = false, panelUyesi = false;
  std::optional<std::string> grupTip{};
  bool girisEkraniHazir = false;
  std::string girisEkraniYolu = "/satis";
};
inline constexpr double ROL_BEKLEME_MS = 800;

struct BaslangicKarari {
  enum class Tur { gosterge, git, panelUyarisi } tur;
  std::string yol;  // with git
  bool operator==(const BaslangicKarari&) const = default;
};
BaslangicKarari baslangicKarari(const BaslangicDurumu& d);

}  // namespace tabvela::screens::baslangic
