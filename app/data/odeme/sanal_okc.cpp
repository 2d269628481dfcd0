#include "app/data/odeme/sanal_okc.h"

#include <stdexcept>

#include "app/data/cevrimici/sunucu_satirlari.h"
#include "app/data/odeme/okc_istemci.h"

namespace tabvela::data::odeme {

using json = nlohmann::json;

namespace {

ui::Soz<json> cagir(std::string eylem, json govde) { return okcCagir("sanal/kasiyer/" + eylem, std::move(govde)); }

}  // namespace

ui::Soz<json> sanalSepetler(std::string businessId, bool hepsi) {
  json g = {{"business_id", businessId}};
  if (hepsi) g["hepsi"] = true;
  co_return co_await cagir("sepetler", g);
}

ui::Soz<> sanalKilitle(std::string businessId, std::string sepetId) {
  co_await cagir("kilitle", {{"business_id", businessId}, {"sepet_id", sepetId}});
}

ui::Soz<> sanalVazgec(std::string businessId, std::string sepetId) {
  co_await cagir("vazgec", {{"business_id", businessId}, {"sepet_id", sepetId}});
}

ui::Soz<json> sanalOde(std::string businessId, std::string sepetId, json odemeler, json hata) {
  json g = {{"business_id", businessId}, {"sepet_id", sepetId}, {"odemeler", odemeler}};
  if (!hata.is_null()) g["hata"] = hata;
  co_return co_await cagir("ode", g);
}

ui::Soz<> sanalFisIptal(std::string businessId, std::string sepetId) {
  co_await cagir("fis-iptal", {{"business_id", businessId}, {"sepet_id", sepetId}});
}

ui::Soz<> sanalZAl(std::string businessId) { co_await cagir("z-al", {{"business_id", businessId}}); }

namespace {

// The answer is one object: the terminal and the baskets, each read with its columns.
SanalOkcDurumu durumOku(const Satirlar& cevap) {
  SanalOkcDurumu d;
  if (cevap.empty()) return d;
  auto parca = [&](const char* ad, const char* kolonlar) {
    const json j = json::parse(cevrimici::metinOku(cevap.front()[ad]).value_or(""), nullptr, false);
    return cevrimici::cevapSatirlari(j.is_object() ? json::array({j}) : j, kolonlar);
  };
  for (const auto& t : parca("terminal", "terminal_id='', z_no=0, fis_no=0")) {
    d.terminalId = t.metin("terminal_id").value_or("");
    d.zNo = cevrimici::tamOku(t["z_no"]).value_or(0);
    d.fisNo = cevrimici::tamOku(t["fis_no"]).value_or(0);
  }
  for (const auto& r : parca("sepetler", "sepet_id='', durum=0, kilitli=0, toplam=0, govde='', sonuc=''"))
    d.sepetler.push_back({cevrimici::metinOku(r["sepet_id"]).value_or(""), cevrimici::tamOku(r["durum"]).value_or(0),
                          cevrimici::tamOku(r["kilitli"]).value_or(0) != 0, cevrimici::tamOku(r["toplam"]).value_or(0),
                          r.metin("govde").value_or(""), r.metin("sonuc").value_or("")});
  return d;
}

}  // namespace

SanalOkcDurumu useSanalSepetler(ui::Ctx& c, const std::string& businessId, bool etkin) {
  const auto s = cevrimici::useSunucuSatirlari(
      c, [businessId]() -> ui::Soz<json> { co_return json::array({co_await sanalSepetler(businessId, true)}); },
      "terminal, sepetler", std::tuple{businessId}, hub::ARALIK_NORMAL, etkin);
  SanalOkcDurumu d = cevrimici::satirlariOku(c, s, durumOku);
  d.yuklendi = s.yuklendi;
  d.error = s.error;
  return d;
}

}  // namespace tabvela::data::odeme
