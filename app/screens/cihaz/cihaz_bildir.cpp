/*
 * Builds the device's report and passes it to the installed sender, keeping all heartbeat state in
 * one static KalpAtisi. An effect forces a report when the business changes, and a visible-only
 * interval asks for further ones, which rapor drops when they come too early. The report itself is
 * put together once cihazId() answers, so the spacing is recorded before it is known whether
 * sending works.
 */
#include "app/screens/cihaz/cihaz_bildir.h"

#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>

#include "app/base/hata_kuyusu.h"
#include "app/base/saat.h"
#include "app/data/kanca/isletme.h"
#include "app/screens/cihaz/cihaz_kimligi.h"
#include "app/screens/cihaz/cihaz_tanimi.h"
#include "app/ui/gorunurluk.h"
#include "app/ui/dongu.h"
#include "app/ui/hizmetler.h"

namespace tabvela::screens::cihaz {
namespace {

// Heartbeat state of the page: when it last reported, and for which business.
struct KalpAtisi {
  CihazBildirici bildirici;
  std::optional<double> sonRapor;  // loop clock, ms
  std::string sonIsletme;
  std::optional<std::string> baslangic;
};
KalpAtisi& durum() {
  static KalpAtisi d;
  return d;
}

// zorla skips the spacing check but still restarts it. Without it, a call 899,999 ms after the
// last report returns and one at 900,000 ms goes through.
void rapor(const std::string& businessId, bool zorla) {
  auto& d = durum();
  const double simdi = ui::dongu().simdi();
  if (!zorla && d.sonRapor && simdi - *d.sonRapor < KALP_ATISI_MS) return;
  d.sonRapor = simdi;
  d.sonIsletme = businessId;
  // Read now, not in the callback, so the report tells the state at the moment it was triggered.
  const bool onde = ui::gorunurMu();
  cihazId().sonra([businessId, onde](const ui::Soz<std::string>& s) {
    if (s.hataliMi()) return;  // no id, no report; the next tick tries again
    // A storage failure here goes to the error sink and does not hold back the report.
    try {
      ui::depoSil(ESKI_MENU_ANAHTARI);
    } catch (...) {
      base::yut("cihaz")(std::current_exception());
    }
    // Looked up when the id arrives; with no sender installed the report is dropped.
    const auto& bildirici = durum().bildirici;
    if (!bildirici) return;
    const std::string& id = s.deger();
    const CihazTanimi t = cihazTanimi(platformUserAgent());
    CihazRaporu r{.id = id, .businessId = businessId, .ad = cihazAdi(id), .model = t.model, .osSurumu = t.sistem,
                  .saatDilimi = platformSaatDilimi(), .cihazSaati = isoZaman(base::simdi()),
                  .basladiAt = sayfaBaslangici(), .durum = onde ? "acik" : "arka_plan"};
    try {
      bildirici(r).sonra([](const ui::Soz<void>&) {});  // the answer and its errors are not used
    } catch (...) {
    }
  });
}

}  // namespace

// Unset optional fields are sent as JSON null, so each p_* key is present in the object.
std::string rpcParametreleri(const CihazRaporu& r) {
  auto belki = [](const std::optional<std::string>& v) { return v ? nlohmann::json(*v) : nlohmann::json(); };
  return nlohmann::json{{"p_id", r.id}, {"p_business_id", r.businessId}, {"p_ad", r.ad}, {"p_tip", r.tip},
                        {"p_platform", r.platform}, {"p_surum", r.surum}, {"p_menu_id", belki(r.menuId)},
                        {"p_menu_bildir", r.menuBildir}, {"p_model", belki(r.model)},
                        {"p_os_surumu", belki(r.osSurumu)}, {"p_saat_dilimi", belki(r.saatDilimi)},
                        {"p_cihaz_saati", r.cihazSaati}, {"p_basladi_at", r.basladiAt},
                        {"p_derleme", belki(r.derleme)}, {"p_durum", r.durum}}
      .dump();
}

void cihazBildiriciAyarla(CihazBildirici b) { durum().bildirici = std::move(b); }

// UTC with milliseconds: 1,765,000,000,000 gives "2025-12-06T05:46:40.000Z".
std::string isoZaman(long long ms) {
  const std::time_t s = static_cast<std::time_t>(ms / 1000);
  std::tm t{};
  gmtime_r(&s, &t);
  char b[32];
  std::snprintf(b, sizeof b, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                t.tm_hour, t.tm_min, t.tm_sec, static_cast<int>(ms % 1000));
  return b;
}

const std::string& sayfaBaslangici() {
  auto& b = durum().baslangic;
  if (!b) b = isoZaman(base::simdi());
  return *b;
}

void useCihazBildir(ui::Ctx& c) {
  sayfaBaslangici();  // mounted with the root: the page's start
  const std::string isletme = data::useIsletmeId(c);
  c.useEffect(
      [isletme]() -> ui::Islev<void()> {
        // sonIsletme outlives the component, so a remount, or clearing and choosing the same
        // business again, forces no second report.
        if (!isletme.empty() && isletme != durum().sonIsletme) rapor(isletme, true);
        return {};
      },
      isletme);
  // With no business the interval is 0, which stops the timer.
  ui::useGorunurAralik(c, isletme.empty() ? 0 : KALP_ATISI_MS, [isletme] { rapor(isletme, false); });
}

ui::Node CihazKaydi(ui::Ctx& c) {
  useCihazBildir(c);
  return ui::bos();
}

// The sender is moved out and back, because it is installed once at start-up and must survive the
// reset.
void kalpAtisiniSifirla() {
  auto b = std::move(durum().bildirici);
  durum() = {};
  durum().bildirici = std::move(b);
}

}  // namespace tabvela::screens::cihaz
