// The heartbeat: the device reports itself to the backend (procedure
// cihaz_bildir) at once when the active business changes, and then at most
// every 15 minutes while the page is visible, so the device list shows it and
// its POS profile and print routing can be found by its id.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/ui/bilesen.h"
#include "app/ui/soz.h"

namespace tabvela::screens::cihaz {

inline constexpr double KALP_ATISI_MS = 900'000;  // 15 minutes
inline constexpr const char* ESKI_MENU_ANAHTARI = "tabvela.pos.menu";
inline constexpr const char* UYGULAMA_SURUMU = "1.0.0";

// The parameters of one report (the procedure's p_* arguments).
struct CihazRaporu {
  std::string id, businessId, ad;
  std::string tip = "pos", platform = "web", surum = UYGULAMA_SURUMU;
  std::optional<std::string> menuId;  // null
  bool menuBildir = true;
  std::optional<std::string> model, osSurumu, saatDilimi;
  std::string cihazSaati;  // now, ISO
  std::string basladiAt;   // page start, ISO
  std::optional<std::string> derleme;  // null
  std::string durum;       // "acik" in the foreground, else "arka_plan"
  bool operator==(const CihazRaporu&) const = default;
};

// The report as the procedure's JSON arguments {"p_id": …, "p_durum": …}.
std::string rpcParametreleri(const CihazRaporu& r);

// Where reports go: the backend call, installed at start-up. Its answer is
// not used; a failure is ignored (the next tick tries again).
using CihazBildirici = ui::Islev<ui::Soz<void>(const CihazRaporu&)>;
void cihazBildiriciAyarla(CihazBildirici bildirici);

// Mounted once at the root (the till build); reports for the active business.
void useCihazBildir(ui::Ctx& c);
ui::Node CihazKaydi(ui::Ctx& c);

// Push registration for a business and user, called by the frame whenever
// both are known: nothing to register in this build.
inline void pushKaydet(const std::string& /*businessId*/, const std::string& /*userId*/) {}

// The page's start, fixed for its life ("YYYY-MM-DDTHH:MM:SS.mmmZ").
const std::string& sayfaBaslangici();
std::string isoZaman(long long ms);

void kalpAtisiniSifirla();  // tests: a new page (no report yet, new start time)

}  // namespace tabvela::screens::cihaz
