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
  ui::Islev<ui::Soz<>()> yuklendi;                      // the stored session has been read
  ui::Islev<std::optional<std::string>()> kullanici;    // the session's user id, none signed out
  ui::Islev<std::uint64_t(ui::Islev<void()>)> dinle;  // every auth state change
  ui::Islev<void(std::uint64_t)> birak;
  ui::Islev<ui::Soz<>()> cikisYap;
  data::IsletmeListesiOkuyucu isletmeler;
  ui::Islev<ui::Soz<bool>()> pasifUyelikVar;                              // `pasif_uyelik_var`
  ui::Islev<ui::Soz<std::optional<std::int64_t>>(std::string)> kapanis;  // `kapatildi_at` in ms
  ui::Islev<ui::Soz<>(std::string)> isletmeGeriAl;                       // `isletme_geri_al`
  ui::Islev<ui::Soz<int>(std::string)> bekleyenSiparisler;  // guest orders waiting for approval in a business
  ui::Islev<ui::Soz<>()> senkronBagla;
  ui::Islev<ui::Soz<>()> senkronKes;  // disconnects and clears the local database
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
