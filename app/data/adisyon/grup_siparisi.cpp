#include "app/data/adisyon/grup_siparisi.h"

#include <nlohmann/json.hpp>

#include "app/data/hub/hata.h"
#include "app/data/cevrimici/sunucu_satirlari.h"
#include "app/data/hub/yaz.h"
#include "app/data/adisyon/kalem_islemleri.h"
#include "app/data/sunucu/backend.h"
#include "app/data/yerel/yerel_db.h"

namespace tabvela::data::adisyon {

using json = nlohmann::json;

ui::Soz<std::string> grupaKatil(std::string businessId, std::string tabId, std::string tableId) {
  auto cagri = hub::rpcVeYenile("grupa_katil", {{"p_business_id", businessId}, {"p_tab_id", tabId},
                                                {"p_table_id", tableId}});
  const json sonuc = co_await cagri;
  co_return sonuc.is_string() ? sonuc.get<std::string>() : std::string();
}

ui::Soz<> gruptanCik(std::string tabId) {
  auto cagri = hub::rpcVeYenile("gruptan_cik", {{"p_tab_id", tabId}});
  co_await cagri;
}

void tutulanlariGonder(const std::string& tabId) {
  std::vector<std::string> ids;
  for (const auto& s : yerelDbGerekli().getAll("SELECT id FROM order_items WHERE tab_id = ? AND gonderildi_at IS NULL"
                                               " AND deleted_at IS NULL AND COALESCE(durum, '') <> 'iptal'",
                                               {tabId}))
    if (auto id = s.metin("id")) ids.push_back(*id);
  sendItems(ids, true);
}

ui::Soz<std::string> siparisHazirBildir(std::string businessId, std::string tabId) {
  auto cagri = hub::rpcVeYenile("web_siparis_hazir", {{"p_business_id", businessId}, {"p_tab_id", tabId}});
  const json sonuc = co_await cagri;
  if (sonuc.is_object() && sonuc.contains("sonuc") && sonuc["sonuc"].is_string())
    co_return sonuc["sonuc"].get<std::string>();
  co_return std::string("bilinmiyor");
}

std::string siparisHazirMetni(const std::string& sonuc) {
  if (sonuc == "kuyruga_alindi") return "Müşteriye \"siparişin hazır\" bildirimi gönderiliyor.";
  if (sonuc == "zaten_gonderildi") return "Az önce zaten bildirildi.";
  if (sonuc == "wa_kapali") return "WhatsApp bildirimi kapalı (Ayarlar → QR Menü).";
  return "Bu tabvelada müşteri telefonu yok.";
}

namespace {

ui::Soz<json> misafirMesajAyari(std::string businessId) {
  const sunucu::Cevap cv =
      co_await sunucu::backend().tablo("businesses").sec("wa_bildirim_acik").esit("id", businessId).calistir();
  if (cv.hata) throw hub::SunucuHatasi(*cv.hata);
  co_return json::parse(cv.veri, nullptr, false);
}

}  // namespace

bool useMisafirMesajlariAcik(ui::Ctx& c, const std::string& businessId, bool etkin) {
  const auto s = cevrimici::useSunucuSatirlari(c, [businessId] { return misafirMesajAyari(businessId); },
                                               "wa_bildirim_acik", std::tuple{businessId}, hub::ARALIK_AYAR,
                                               etkin && !businessId.empty());
  if (!etkin || s.data->empty()) return false;
  return cevrimici::sayiOku(s.data->front()["wa_bildirim_acik"]) == 1.0;
}

}  // namespace tabvela::data::adisyon
