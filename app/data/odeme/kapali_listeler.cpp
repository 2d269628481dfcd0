#include "app/data/odeme/kapali_listeler.h"

#include <nlohmann/json.hpp>

#include "app/data/hub/hata.h"
#include "app/data/hub/sorgu.h"
#include "app/data/hub/sorgu_zaman.h"
#include "app/data/hub/yaz.h"
#include "app/data/sunucu/backend.h"
#include "app/data/yerel/json_deger.h"

namespace tabvela::data::odeme {
namespace {

using json = nlohmann::json;

const auto metin = jsonBelkiMetin;

std::optional<int64_t> belkiSayi(const json& j, const char* ad) {
  if (!j.contains(ad) || !j[ad].is_number()) return std::nullopt;
  return jsonTam(j, ad);
}

ui::Soz<json> listeGetir(const char* ad, std::string isletme, std::string baslangic, std::string bitis) {
  const json p = {{"p_business_id", isletme},
                  {"p_start", hub::sunucuZamanMetni(baslangic)},
                  {"p_end", hub::sunucuZamanMetni(bitis)}};
  co_return co_await hub::sorguSonucu(sunucu::backend().rpc(ad, p.dump()));
}

template <class T, class Oku>
Liste<T> liste(ui::Ctx& c, const char* ad, const std::string& isletme, const std::string& baslangic,
               const std::string& bitis, bool etkin, Oku oku) {
  const auto s = hub::useSunucuSorgusu(
      c, [ad, isletme, baslangic, bitis] { return listeGetir(ad, isletme, baslangic, bitis); },
      std::tuple{isletme, baslangic, bitis}, hub::ARALIK_NORMAL, etkin && !isletme.empty());
  const auto d = s.data;
  const auto& satirlar = c.useMemo([d, oku] { return d ? oku(*d) : std::vector<T>{}; }, d);
  Liste<T> o{satirlar, s.yuklendi, std::nullopt};
  if (s.error) o.hata = hub::kullaniciHatasi(s.error);
  return o;
}

}  // namespace

std::vector<OdenmisTab> odenmisTablarOku(const json& satirlar) {
  std::vector<OdenmisTab> o;
  if (!satirlar.is_array()) return o;
  for (const auto& r : satirlar) {
    if (!r.is_object()) continue;
    auto id = metin(r, "id");
    if (!id) continue;
    o.push_back({*id, metin(r, "tip"), metin(r, "table_id"), metin(r, "acan_user"), metin(r, "acan_ad"),
                 metin(r, "kapandi_at"), metin(r, "iade_of"), jsonTam(r, "odenen"),
                 jsonTam(r, "bahsis"), metin(r, "yontemler").value_or("")});
  }
  return o;
}

std::vector<KapaliTab> kapaliTablarOku(const json& satirlar) {
  std::vector<KapaliTab> o;
  if (!satirlar.is_array()) return o;
  for (const auto& r : satirlar) {
    if (!r.is_object()) continue;
    auto id = metin(r, "id");
    if (!id) continue;
    o.push_back({*id, metin(r, "tip"), metin(r, "table_id"), metin(r, "kapandi_at"), metin(r, "iskonto_tip"),
                 metin(r, "iade_of"), jsonTam(r, "brut"), jsonTam(r, "iskonto_deger"),
                 belkiSayi(r, "kisi_sayisi")});
  }
  return o;
}

Liste<OdenmisTab> useOdemelerListesi(ui::Ctx& c, const std::string& isletmeId, const std::string& baslangicUtc,
                                     const std::string& bitisUtc) {
  return liste<OdenmisTab>(c, "web_odemeler_listesi", isletmeId, baslangicUtc, bitisUtc, true,
                           [](const json& j) { return odenmisTablarOku(j); });
}

Liste<KapaliTab> useClosedTabs(ui::Ctx& c, const std::string& isletmeId, const std::string& baslangicUtc,
                               const std::string& bitisUtc, bool etkin) {
  return liste<KapaliTab>(c, "web_closed_tabs", isletmeId, baslangicUtc, bitisUtc, etkin,
                          [](const json& j) { return kapaliTablarOku(j); });
}

}  // namespace tabvela::data::odeme
