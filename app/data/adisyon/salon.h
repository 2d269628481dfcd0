// What the table overview reads and writes beside the floor: guest calls and
// pending guest QR orders (backend, polled), the member's own sales of a
// window (remote procedure `web_benim_satisim`, fields `toplam` and `adet`),
// the onboarding counts (local), marking calls seen, and creating the demo
// business.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/data/kanca/sorgu_kancasi.h"
#include "app/ui/bilesen.h"
#include "app/ui/soz.h"

namespace tabvela::data::adisyon {

// Calls in state 'bekliyor', oldest first: id, table_id, sebep, created_at.
SorguSonucu useMasaCagrilari(ui::Ctx& c);
// Pending guest QR orders: their number (0 while loading).
int64_t useBekleyenQrSiparisi(ui::Ctx& c);
// The calls set to 'goruldu'.
ui::Soz<> gorulduCagri(std::string businessId, std::vector<std::string> cagriIdleri);

struct BenimSatisim {
  int64_t toplam = 0, adet = 0;
  bool hazir = false;
};
// The member's sales in [baslangic, bitis) (UTC text); nothing is asked
// while `etkin` is false.
BenimSatisim useBenimSatisim(ui::Ctx& c, const std::string& baslangic, const std::string& bitis, bool etkin);

struct OnboardingStats {
  int64_t tabvela = 0, kalem = 0, odeme = 0, uye = 0;
  bool hazir = false;
};
// Bills, live lines, payments and active members of the business.
OnboardingStats useOnboardingStats(ui::Ctx& c);

// The procedure `create_business` with only the name "Demo Kafe-Bar". A
// repeat of `istekId` (ui::useIstekKimligi) answers with the business the
// first try made instead of "already belongs to a business".
ui::Soz<> createDemoBusiness(std::string istekId);

}  // namespace tabvela::data::adisyon
