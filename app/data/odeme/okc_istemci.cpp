#include "app/data/odeme/okc_istemci.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/data/hub/hata.h"
#include "app/data/cevrimici/sunucu_satirlari.h"
#include "app/data/hub/yaz.h"
#include "app/data/kanal.h"
#include "app/data/senkron/senkron.h"
#include "app/data/sunucu/backend.h"

namespace tabvela::data::odeme {

using json = nlohmann::json;

ui::Soz<json> okcCagir(std::string eylem, json govde) {
  const sunucu::Cevap c = co_await sunucu::backend().islev("okc/" + eylem, govde.dump(), "POST");
  const json g = json::parse(c.veri, nullptr, false);
  if (c.hata) {
    if (g.is_object() && g.contains("hata"))
      throw std::runtime_error(g["hata"].is_string() ? g["hata"].get<std::string>() : g["hata"].dump());
    hub::fonksiyonHatasiAt(c);
  }
  co_return g.is_discarded() ? json::object() : g;
}

ui::Soz<> okcSimdiGonder(std::string tabId) {
  // The backend reads the plan from its own copy of the bill: what is still
  // queued here goes first. A queue that cannot go now (offline) leaves the
  // call to fail on its own; the backend acts on the plan once it arrives.
  try {
    co_await simdiYukle();
  } catch (const std::exception&) {
  }
  co_await okcCagir("esitle", {{"tab_id", tabId}});
}

ui::Soz<OkcSorguSonucu> okcCihazSorgula(std::string tabId, bool kilitAc) {
  json g = {{"tab_id", tabId}};
  if (kilitAc) g["kilit_ac"] = true;
  const json c = co_await okcCagir("sorgula", g);
  OkcSorguSonucu s;
  if (c.is_object() && c.contains("sonuc") && c["sonuc"].is_string()) s.sonuc = c["sonuc"].get<std::string>();
  if (c.is_object() && c.contains("basarisiz_isaretlendi") && c["basarisiz_isaretlendi"].is_boolean())
    s.basarisizIsaretlendi = c["basarisiz_isaretlendi"].get<bool>();
  co_return s;
}

ui::Soz<> cihazOkcAyarla(std::string cihazId, bool kullan, std::optional<std::string> okcCihazId) {
  co_await hub::rpcVeYenile("cihaz_okc_ayarla", {{"p_cihaz_id", cihazId},
                                                 {"p_kullan", kullan},
                                                 {"p_okc_cihaz_id", okcCihazId ? json(*okcCihazId) : json(nullptr)}});
}

std::vector<OkcAcikIs> okcAcikIsleriniCoz(const Satirlar& satirlar) {
  std::vector<OkcAcikIs> o;
  auto metin = [](const Satir& r, const char* k) { return cevrimici::metinOku(r[k]).value_or(""); };
  for (const auto& r : satirlar) {
    OkcAcikIs i;
    i.tur = metin(r, "tur");
    i.tabId = metin(r, "tab_id");
    i.ref = metin(r, "ref");
    i.baslik = metin(r, "baslik");
    if (i.baslik.empty()) {
      const std::string tip = metin(r, "tab_tip");
      i.baslik = kanalAd(tip.empty() ? std::nullopt : std::optional<std::string_view>(tip));
    }
    // numeric sums may come as text
    if (const auto t = cevrimici::sayiOku(r["tutar"])) i.tutar = static_cast<int64_t>(*t);
    else i.tutar = std::atoll(metin(r, "tutar").c_str());
    o.push_back(std::move(i));
  }
  return o;
}

OkcAcikIsler useOkcAcikIsler(ui::Ctx& c, const std::string& businessId, const std::optional<std::string>& bas, bool etkin) {
  const auto q = cevrimici::useSunucuSatirlari(
      c,
      [businessId, bas]() -> ui::Soz<json> {
        return hub::sorguSonucu(sunucu::backend().rpc(
            "web_okc_acik_isler", json{{"p_business_id", businessId}, {"p_bas", bas ? json(*bas) : json(nullptr)}}.dump()));
      },
      "tur, tab_id, ref, baslik, tab_tip, tutar", std::tuple{businessId, bas.value_or("")}, hub::ARALIK_RAPOR,
      etkin && !businessId.empty());
  OkcAcikIsler o;
  o.data = cevrimici::satirlariOku(c, q, okcAcikIsleriniCoz);
  if (q.error) o.hata = hub::kullaniciHatasi(q.error);
  o.yenile = [] { hub::veriDegisti(); };
  return o;
}

OkcAcikIsler useOkcBekletilenler(ui::Ctx& c, const std::string& businessId, bool etkin) {
  const auto q = cevrimici::useSunucuSatirlari(
      c,
      [businessId]() -> ui::Soz<json> {
        return hub::sorguSonucu(sunucu::backend().rpc("web_okc_bekletilenler", json{{"p_business_id", businessId}}.dump()));
      },
      "tur, tab_id, ref, baslik, tab_tip, tutar", std::tuple{businessId}, hub::ARALIK_RAPOR, etkin && !businessId.empty());
  OkcAcikIsler o;
  o.data = cevrimici::satirlariOku(c, q, okcAcikIsleriniCoz);
  if (q.error) o.hata = hub::kullaniciHatasi(q.error);
  o.yenile = [] { hub::veriDegisti(); };
  return o;
}

std::string okcAcikIsAdi(const std::string& tur) {
  if (tur == "bekletildi") return "ÖKC işlemi bekletiliyor — kaydı okunamadı";
  if (tur == "fissiz_kapali") return "Fişsiz kapandı — ÖKC dışında tahsilat";
  if (tur == "elle_eslenmemis") return "Elle satış — fiş no girilmedi";
  if (tur == "iade_eslenmemis") return "İade — gider pusulası eşlenmedi";
  if (tur == "karar_bekliyor") return "Fiş cihazda iptal edildi — karar bekliyor";
  if (tur == "kalan_eslesmiyor") return "Kalan tutar sepetle tutmadı";
  return tur;
}

}  // namespace tabvela::data::odeme
