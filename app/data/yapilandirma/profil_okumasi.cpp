#include "app/data/yapilandirma/profil_okumasi.h"

#include <nlohmann/json.hpp>

#include "app/data/cevrimici/satir_bicimi.h"
#include "app/data/cevrimici/sunucu_cagrisi.h"
#include "app/data/yapilandirma/ayarlar.h"
#include "app/data/yapilandirma_secimi.h"

namespace tabvela::data {
namespace {

// The business id bound: NULL while it is not known, so nothing matches.
Deger isletmeDegeri(std::string_view isletmeId) {
  return isletmeId.empty() ? Deger() : Deger(std::string(isletmeId));
}

}  // namespace

Sorgu cihazYapSatiriSorgusu(std::string_view isletmeId, std::string_view cihazId) {
  return {std::string("SELECT b.*") + YAP_FROM, {isletmeDegeri(isletmeId), std::string(cihazId)}};
}

Sorgu tabServisAkisiSorgusu(const std::optional<std::string>& tabId) {
  return {std::string("SELECT b.servis_akisi, b.servis_sira_kullan FROM tabs tb") + TAB_YAP_JOIN +
              " WHERE tb.id = ? AND b.id IS NOT NULL",
          {tabId ? Deger(*tabId) : Deger()}};
}

Sorgu kdsKullanSorgusu(std::string_view isletmeId) {
  return {"SELECT kds_kullan FROM businesses WHERE id = ?", {isletmeDegeri(isletmeId)}};
}

bool kdsKullanCoz(const Satirlar& satirlar) {
  return satirlar.empty() || bayrakCoz(satirlar.front()["kds_kullan"], true);
}

ui::Soz<Satirlar> kdsKullanGetir(std::string isletmeId) {
  return cevrimici::tablodanOku({"businesses", "kds_kullan", "", false, 1, "id"}, std::move(isletmeId));
}

namespace {

// Every setting column of the profile: the procedures return the whole row.
ui::Soz<Satirlar> profilSatiri(std::string islev, std::string parametreler) {
  const std::string veri = co_await cevrimici::rpcVerisi(std::move(islev), std::move(parametreler));
  const auto j = nlohmann::json::parse(veri, nullptr, false);
  std::string adlar;
  if (j.is_array() && !j.empty() && j.front().is_object())
    for (const auto& [k, v] : j.front().items()) adlar += (adlar.empty() ? "" : ",") + k;
  if (adlar.empty()) co_return Satirlar{};
  auto r = cevrimici::satirlaraCevir(veri, cevrimici::kolonlar(adlar), "pos_yapilandirmalari");
  // The procedure answers times in its own text; the rows carry the table's.
  for (auto& s : r) {
    std::vector<Deger> d = s.degerler();
    for (size_t i = 0; i < d.size(); ++i)
      if (const auto* t = std::get_if<std::string>(&d[i]); t && s.kolonlar()[i].ends_with("_at"))
        d[i] = cevrimici::tabloZamanMetni(*t);
    s = cevrimici::satirYap(s.kolonlar(), std::move(d));
  }
  co_return r;
}

}  // namespace

ui::Soz<Satirlar> cihazYapSatiriGetir(std::string isletmeId, std::string cihazId) {
  if (isletmeId.empty()) return ui::Soz<Satirlar>::hazir({});
  return profilSatiri("cihaz_yapilandirmasi",
                      nlohmann::json{{"p_business_id", isletmeId}, {"p_cihaz_id", cihazId}}.dump());
}

ui::Soz<Satirlar> servisAkisiSatiriGetir(std::string isletmeId, std::string cihazId, std::optional<std::string> tabId) {
  if (isletmeId.empty()) return ui::Soz<Satirlar>::hazir({});
  return profilSatiri("web_servis_akisi_satiri",
                      nlohmann::json{{"p_business_id", isletmeId},
                                     {"p_cihaz_id", cihazId},
                                     {"p_tab_id", tabId ? nlohmann::json(*tabId) : nlohmann::json()}}
                          .dump());
}

}  // namespace tabvela::data
