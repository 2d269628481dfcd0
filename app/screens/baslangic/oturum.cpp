/*
 * Publishes the backend session to the screens through a context, first when the stored session
 * has been read and then on each change, and derives the acting staff member from it.
 */
#include "app/screens/baslangic/oturum.h"

#include <memory>

#include "app/base/hata_kuyusu.h"

namespace tabvela::screens::baslangic {
namespace {

const ui::Baglam<AuthDegeri> AuthBaglami{AuthDegeri{}};
const ui::Baglam<AktifPersonel> AktifPersonelBaglami{AktifPersonel{}};

}  // namespace

const AuthDegeri& useAuth(ui::Ctx& c) { return c.useContext(AuthBaglami); }

ui::Node AuthProvider(ui::Ctx& c, const AuthProviderProps& p) {
  auto deger = c.useState(AuthDegeri{});
  const OturumKaynagi* k = p.kaynak;
  c.useEffect(
      [k, deger]() -> ui::Islev<void()> {
        // Without a source the value stays at its default, still loading.
        if (!k) return {};
        // Shared with both callbacks, so one that arrives after cleanup does not set state.
        auto canli = std::make_shared<bool>(true);
        auto oku = [k, deger] {
          const auto u = k->kullanici();
          deger.set(AuthDegeri{.session = u.has_value(), .userId = u, .loading = false});
        };
        k->yuklendi().sonra([canli, oku](const ui::Soz<>&) {
          if (*canli) oku();
        });
        // Changes are dropped until the first read has finished, so loading ends only once the
        // stored session is known.
        const std::uint64_t no = k->dinle([canli, oku, deger] {
          if (*canli && !deger->loading) oku();
        });
        return [k, canli, no] {
          *canli = false;
          k->birak(no);
        };
      },
      k);
  return ui::saglayici(OturumKaynagiBaglami, k, ui::saglayici(AuthBaglami, *deger, p.cocuk));
}

const AktifPersonel& useAktifPersonel(ui::Ctx& c) { return c.useContext(AktifPersonelBaglami); }

ui::Node AktifPersonelProvider(ui::Ctx& c, const AktifPersonelProviderProps& p) {
  return ui::saglayici(AktifPersonelBaglami, AktifPersonel{useAuth(c).userId}, p.cocuk);
}

}  // namespace tabvela::screens::baslangic
