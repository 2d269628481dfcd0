// The active business as the screens read it. IsletmeProvider keeps the
// list of businesses the user can read (polled every 5 s while signed in)
// and the choice stored per user on this device; the list last read is kept
// per user on the device too and stands in until the backend answers, so a
// start neither waits for the network nor stops without it. Outside a
// provider the business is unknown ("", not ready, no-op actions).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/ui/bilesen.h"
#include "app/ui/soz.h"

namespace tabvela::data {

inline const ui::Baglam<std::string> IsletmeBaglami{std::string()};

// The active business's id; "" while it is not known (scoped reads then
// match nothing).
inline std::string useIsletmeId(ui::Ctx& c) { return c.useContext(IsletmeBaglami); }

struct IsletmeOzeti {
  std::string id, ad;
  bool operator==(const IsletmeOzeti&) const = default;
};

struct AktifIsletme {
  std::optional<std::string> isletmeId;  // none until ready, and when the list is empty
  std::string isletmeAd;
  std::vector<IsletmeOzeti> uyelikler;
  bool hazir = false;
  std::function<void(const std::string&)> degistir = [](const std::string&) {};
  std::function<void()> yenile = [] {};
  // The actions work on the same provider state in every render.
  bool operator==(const AktifIsletme& o) const {
    return isletmeId == o.isletmeId && isletmeAd == o.isletmeAd && uyelikler == o.uyelikler && hazir == o.hazir;
  }
};
const AktifIsletme& useAktifIsletme(ui::Ctx& c);

inline constexpr double ISLETME_YOKLAMA_MS = 5000;
// "tabvela.aktifIsletme." + user id: the business last chosen by that user here.
std::string aktifIsletmeAnahtari(const std::string& userId);
// "tabvela.isletmeler." + user id: the list last read for that user here.
std::string isletmeListesiAnahtari(const std::string& userId);
// The stored choice when it is in the list, else the earliest created (the first).
std::optional<std::string> aktifIsletmeSec(const std::vector<IsletmeOzeti>& liste,
                                           const std::optional<std::string>& kayitli);

// Reads the business list (id, ad by created_at, id); a rejected read is logged
// and the previous list kept.
using IsletmeListesiOkuyucu = std::function<ui::Soz<std::vector<IsletmeOzeti>>()>;
struct IsletmeProviderProps {
  std::optional<std::string> userId;
  IsletmeListesiOkuyucu oku;
  ui::Node cocuk;
};
ui::Node IsletmeProvider(ui::Ctx& c, const IsletmeProviderProps& p);

}  // namespace tabvela::data
