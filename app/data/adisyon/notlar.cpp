#include "app/data/adisyon/notlar.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/base/metin.h"
#include "app/data/adisyon/sunucu_bekle.h"
#include "app/data/hub/hata.h"
#include "app/data/hub/sorgu.h"
#include "app/data/hub/sorgu_zaman.h"
#include "app/data/hub/yaz.h"
#include "app/data/cevrimici/sunucu_kancasi.h"
#include "app/data/kanca/isletme.h"
#include "app/data/sunucu/backend.h"
#include "app/data/yerel/yerel_db.h"

namespace tabvela::data::adisyon {

using json = nlohmann::json;
using tanim::argumanla;
using tanim::OkumaTanimi;

const OkumaTanimi TABVELA_NOTLARI{
    {"tabvela_notlari",
     "id, tab_id, kapsam, koltuk, servis_sira, hazir_not_id, metin, tip='not', fise_yaz=1, ekleyen_user, created_at@",
     "created_at@, id"},
    {argumanla("tab_id", 0)},
    tanim::SIK_ARALIK_MS,
    "useTabvelaNotlari"};
const OkumaTanimi HAZIR_NOTLAR{
    {"hazir_notlar", "id, ad, tip, aktif=1, sira, fise_yaz=1", "sira, ad"}, {}, tanim::AYAR_ARALIK_MS,
    "useHazirNotlar"};

SorguSonucu useTabvelaNotlari(ui::Ctx& c, const std::string& tabId) {
  const std::string isletme = useIsletmeId(c);
  return cevrimici::ikizSorgu(
      c, [isletme, tabId] { return tanim::sunucudanOku(TABVELA_NOTLARI, isletme, {tabId}); },
      isletme + '\x1f' + tabId, TABVELA_NOTLARI.aralikMs);
}

SorguSonucu useHazirNotlar(ui::Ctx& c) { return tanim::useOkuma(c, HAZIR_NOTLAR); }

std::optional<std::string> notMetni(std::string_view metin) {
  const auto k = base::kirp(metin);
  if (k.empty()) return std::nullopt;
  return std::string(k);
}

namespace {
json belki(const std::optional<std::string>& s) { return s ? json(*s) : json(); }
json belki(const std::optional<int64_t>& s) { return s ? json(*s) : json(); }
std::string simdiIso() { return hub::sunucuZamanMetni(simdiUtc()); }
}  // namespace

ui::Soz<std::string> addTabvelaNotu(std::string businessId, YeniTabvelaNotu n) {
  if (n.id.empty()) throw std::invalid_argument("notun kimliği boş");
  const json satir = {{"id", n.id},
                      {"business_id", businessId},
                      {"tab_id", n.tabId},
                      {"kapsam", n.kapsam},
                      {"koltuk", n.kapsam == "koltuk" ? belki(n.koltuk) : json()},
                      {"servis_sira", n.kapsam == "kurs" ? belki(n.servisSira) : json()},
                      {"hazir_not_id", belki(n.hazirNotId)},
                      {"metin", n.metin},
                      {"tip", n.tip},
                      {"fise_yaz", n.fiseYaz ? 1 : 0},
                      {"ekleyen_user", belki(n.ekleyenUser)},
                      {"created_at", simdiIso()}};
  auto q = sunucu::backend().tablo("tabvela_notlari");
  q.kayitEkle(satir.dump());
  co_await hub::yazVeYenile(q);
  co_return n.id;
}

ui::Soz<> deleteTabvelaNotu(std::string businessId, std::string notId) {
  auto q = sunucu::backend().tablo("tabvela_notlari");
  q.guncelle(json{{"deleted_at", simdiIso()}}.dump()).esit("business_id", businessId).esit("id", notId);
  co_await hub::yazVeYenile(q);
}

namespace {
// Kept out of the coroutines, where GCC 12 mishandles braced initialisers.
std::string notDegisikligi(const std::string& metin) {
  json j = json::object();
  j["not_"] = belki(notMetni(metin));
  return j.dump();
}
}  // namespace

ui::Soz<> setItemNot(std::string tabId, std::vector<std::string> kalemIdleri, std::string metin) {
  co_await kalemleriSunucudaDuzelt(std::move(tabId), std::move(kalemIdleri), notDegisikligi(metin));
}

ui::Soz<> updateTabNot(std::string businessId, std::string tabId, std::string metin) {
  const sunucu::Cevap c = co_await sunucu::backend()
                              .tablo("tabs")
                              .guncelle(notDegisikligi(metin))
                              .esit("business_id", businessId)
                              .esit("id", tabId)
                              .sonucuDondur()
                              .calistir();
  if (c.hata) throw hub::SunucuHatasi(*c.hata);
  const json j = json::parse(c.veri, nullptr, false);
  if (!j.is_array() || j.empty()) throw std::runtime_error(SUNUCU_DEGISTIRMEDI_METNI);
  hub::veriDegisti();
}

}  // namespace tabvela::data::adisyon
