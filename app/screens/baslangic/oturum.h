// The session as the screens read it (`useAuth`), the acting staff member,
// and what the root needs from the backend and the sync connection, as one
// set of calls: the page wires them to the backend client, tests to fakes.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/data/kanca/isletme.h"
#include "app/ui/bilesen.h"
#include "app/ui/soz.h"

namespace tabvela::screens::baslangic {

struct OturumKaynagi {
  std::function<ui::Soz<>()> yuklendi;                      // the stored session has been read
  std::function<std::optional<std::string>()> kullanici;    // the session's user id, none signed out
  std::function<std::uint64_t(std::function<void()>)> dinle;  // every auth state change
  std::function<void(std::uint64_t)> birak;
  std::function<ui::Soz<>()> cikisYap;
  data::IsletmeListesiOkuyucu isletmeler;
  std::function<ui::Soz<bool>()> pasifUyelikVar;                              // `pasif_uyelik_var`
  std::function<ui::Soz<std::optional<std::int64_t>>(std::string)> kapanis;  // `kapatildi_at` in ms
  std::function<ui::Soz<>(std::string)> isletmeGeriAl;                       // `isletme_geri_al`
  std::function<ui::Soz<int>(std::string)> bekleyenSiparisler;  // guest orders waiting for approval in a business
  std::function<ui::Soz<>()> senkronBagla;
  std::function<ui::Soz<>()> senkronKes;  // disconnects and clears the local database
};
inline const ui::Baglam<const OturumKaynagi*> OturumKaynagiBaglami{nullptr};

struct AuthDegeri {
  bool session = false;  // a backend session exists
  std::optional<std::string> userId;
  bool loading = true;
  bool operator==(const AuthDegeri&) const = default;
};
// Outside a provider: no session, still loading.
const AuthDegeri& useAuth(ui::Ctx& c);

struct AuthProviderProps {
  const OturumKaynagi* kaynak = nullptr;
  ui::Node cocuk;
};
ui::Node AuthProvider(ui::Ctx& c, const AuthProviderProps& p);

// The signed-in user acts for every record.
struct AktifPersonel {
  std::optional<std::string> personelUserId;
  bool operator==(const AktifPersonel&) const = default;
};
const AktifPersonel& useAktifPersonel(ui::Ctx& c);
struct AktifPersonelProviderProps {
  ui::Node cocuk;
};
ui::Node AktifPersonelProvider(ui::Ctx& c, const AktifPersonelProviderProps& p);

}  // namespace tabvela::screens::baslangic
