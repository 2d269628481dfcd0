#include "app/data/odeme/kapali_listeler.h"

#include <nlohmann/json.hpp>

#include "app/data/hub/hata.h"
#include "app/data/cevrimici/sunucu_satirlari.h"
#include "app/data/hub/sorgu_zaman.h"
#include "app/data/hub/yaz.h"
#include "app/data/sunucu/backend.h"

namespace tabvela::data::odeme {
namespace {

using json = nlohmann::json;

using cevrimici::metinOku;

int64_t tam(const Deger& d) { return cevrimici::tamOku(d).value_or(0); }

constexpr const char* ODENMIS_KOLONLARI =
    "id, tip, table_id, acan_user, acan_ad, kapandi_at, iade_of, odenen, bahsis, yontemler";
constexpr const char* KAPALI_KOLONLARI = "id, tip, table_id, kapandi_at, iskonto_tip, iade_of, brut, iskonto_deger, kisi_sayisi";

ui::Soz<json> listeGetir(const char* ad, std::string isletme, std::string baslangic, std::string bitis) {
  const json p = {{"p_business_id", isletme},
                  {"p_start", hub::sunucuZamanMetni(baslangic)},
                  {"p_end", hub::sunucuZamanMetni(bitis)}};
  co_return co_await hub::sorguSonucu(sunucu::backend().rpc(ad, p.dump()));
}

template <class T, class Oku>
Liste<T> liste(ui::Ctx& c, const char* ad, const char* kolonlar, const std::string& isletme,
               const std::string& baslangic, const std::string& bitis, bool etkin, Oku oku) {
  const auto s = cevrimici::useSunucuSatirlari(
      c, [ad, isletme, baslangic, bitis] { return listeGetir(ad, isletme, baslangic, bitis); }, kolonlar,
      std::tuple{isletme, baslangic, bitis}, hub::ARALIK_NORMAL, etkin && !isletme.empty());
  Liste<T> o{cevrimici::satirlariOku(c, s, oku), s.yuklendi, std::nullopt};
  if (s.error) o.hata = hub::kullaniciHatasi(s.error);
  return o;
}

}  // namespace

std::vector<OdenmisTab> odenmisTablarOku(const Satirlar& satirlar) {
  std::vector<OdenmisTab> o;
  for (const auto& r : satirlar) {
    auto id = metinOku(r["id"]);
    if (!id) continue;
    o.push_back({*id, metinOku(r["tip"]), metinOku(r["table_id"]), metinOku(r["acan_user"]), metinOku(r["acan_ad"]),
                 metinOku(r["kapandi_at"]), metinOku(r["iade_of"]), tam(r["odenen"]), tam(r["bahsis"]),
                 metinOku(r["yontemler"]).value_or("")});
  }
  return o;
}

std::vector<KapaliTab> kapaliTablarOku(const Satirlar& satirlar) {
  std::vector<KapaliTab> o;
  for (const auto& r : satirlar) {
    auto id = metinOku(r["id"]);
    if (!id) continue;
    o.push_back({*id, metinOku(r["tip"]), metinOku(r["table_id"]), metinOku(r["kapandi_at"]),
                 metinOku(r["iskonto_tip"]), metinOku(r["iade_of"]), tam(r["brut"]), tam(r["iskonto_deger"]),
                 cevrimici::tamOku(r["kisi_sayisi"])});
  }
  return o;
}

Liste<OdenmisTab> useOdemelerListesi(ui::Ctx& c, const std::string& isletmeId, const std::string& baslangicUtc,
                                     const std::string& bitisUtc) {
  return liste<OdenmisTab>(c, "web_odemeler_listesi", ODENMIS_KOLONLARI, isletmeId, baslangicUtc, bitisUtc, true,
                           odenmisTablarOku);
}

Liste<KapaliTab> useClosedTabs(ui::Ctx& c, const std::string& isletmeId, const std::string& baslangicUtc,
                               const std::string& bitisUtc, bool etkin) {
  return liste<KapaliTab>(c, "web_closed_tabs", KAPALI_KOLONLARI, isletmeId, baslangicUtc, bitisUtc, etkin,
                          kapaliTablarOku);
}

}  // namespace tabvela::data::odeme
