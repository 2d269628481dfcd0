#include "app/data/donem/donem.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/base/metin.h"
#include "app/data/hub/hata.h"
#include "app/data/hub/sorgu_zaman.h"
#include "app/data/hub/yaz.h"
#include "app/data/cevrimici/satir_bicimi.h"
#include "app/data/cevrimici/sunucu_cagrisi.h"
#include "app/data/cevrimici/sunucu_kancasi.h"
#include "app/data/kanca/isletme.h"

namespace tabvela::data::donem {
namespace {

[[noreturn]] void yenidenAt(const hub::SunucuHatasi& h, const char* sabit) {
  const std::string m(base::kirp(h.what()));
  throw std::runtime_error(m.empty() ? std::string(sabit) : hub::hamHataCevir(m));
}

std::optional<std::string> metin(const nlohmann::json& j, const char* ad) {
  const auto it = j.find(ad);
  if (it == j.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// One window read of a report procedure, polled like the other reports.
SorguSonucu pencereOkumasi(ui::Ctx& c, const char* islev, const char* kolonListesi, const std::string& baslangic,
                           const std::string& bitis) {
  const std::string isletme = useIsletmeId(c);
  const bool etkin = !isletme.empty() && !baslangic.empty() && !bitis.empty();
  std::string islevAdi = islev, liste = kolonListesi;
  return cevrimici::ikizSorgu(
      c,
      [=]() -> cevrimici::SatirSozu {
        if (!etkin) co_return Satirlar{};
        auto soz = cevrimici::rpcVerisi(islevAdi, nlohmann::json{{"p_business_id", isletme},
                                                            {"p_start", hub::sunucuZamanMetni(baslangic)},
                                                            {"p_end", hub::sunucuZamanMetni(bitis)}}
                                                 .dump());
        const std::string veri = co_await soz;
        co_return cevrimici::satirlaraCevir(veri, cevrimici::kolonlar(liste));
      },
      isletme + '\x1f' + islev + '\x1f' + baslangic + '\x1f' + bitis, cevrimici::RAPOR_ARALIK_MS);
}

}  // namespace

ui::Soz<AcilanDonem> vardiyaAc(std::string isletmeId) {
  nlohmann::json d;
  try {
    auto soz = hub::rpcVeYenile("satis_donemi_ac",
                                {{"p_business_id", isletmeId}, {"p_acildi_at", nullptr}, {"p_not", nullptr}});
    d = co_await soz;
  } catch (const hub::SunucuHatasi& h) {
    yenidenAt(h, "Satış dönemi açılamadı");
  }
  if (d.is_array() && !d.empty()) d = d.front();
  if (!d.is_object() || !metin(d, "id")) throw std::runtime_error("Satış dönemi açılamadı");
  AcilanDonem a{.id = *metin(d, "id"), .acildiAt = metin(d, "acildi_at").value_or("")};
  if (const auto it = d.find("sira_no"); it != d.end() && it->is_number_integer()) a.siraNo = it->get<int64_t>();
  a.acanUser = metin(d, "acan_user");
  a.not_ = metin(d, "not_");
  co_return a;
}

ui::Soz<> vardiyaKapat(std::string donemId) {
  try {
    auto soz = hub::rpcVeYenile("satis_donemi_kapat",
                                {{"p_donem_id", donemId}, {"p_kapandi_at", nullptr}, {"p_not", nullptr}});
    co_await soz;
  } catch (const hub::SunucuHatasi& h) {
    yenidenAt(h, "Satış dönemi kapatılamadı");
  }
}

SorguSonucu useShiftSales(ui::Ctx& c, const std::string& baslangic, const std::string& bitis) {
  return pencereOkumasi(c, "web_shift_sales", "alan_user, ad, yontem, toplam=0, adet=0", baslangic, bitis);
}

SorguSonucu useBahsisRapor(ui::Ctx& c, const std::string& baslangic, const std::string& bitis) {
  return pencereOkumasi(c, "web_bahsis_rapor", "garson_user, ad, yontem, toplam=0", baslangic, bitis);
}

SorguSonucu useMesaiOlaylar(ui::Ctx& c, const std::string& baslangic, const std::string& bitis) {
  return pencereOkumasi(c, "web_mesai_olaylar", "id, user_id, tip, at@, eslesen_id, beyan_bahsis", baslangic, bitis);
}

}  // namespace tabvela::data::donem
