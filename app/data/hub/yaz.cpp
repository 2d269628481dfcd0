/*
 * Turns backend answers into JSON or a thrown SunucuHatasi and refreshes the polled queries after
 * a write. Requests are awaited in coroutines, so a throw reaches the caller as a rejected
 * promise. The error check stands before veriDegisti(), so a refused write refreshes nothing.
 */
#include "app/data/hub/yaz.h"

#include "app/base/hata_kuyusu.h"
#include "app/data/hub/sorgu.h"
#include "app/ui/konsol.h"

namespace tabvela::data::hub {
namespace {

using json = nlohmann::json;

json veriAl(const sunucu::Cevap& c) {
  if (c.hata) throw SunucuHatasi(*c.hata);
  // Parsing without exceptions gives a discarded value for bad text, reported below with an empty
  // code and the answer's own status.
  json j = json::parse(c.veri, nullptr, false);
  if (j.is_discarded()) throw SunucuHatasi({"", "sunucu yanıtı okunamadı", c.durum});
  return j;
}

json bosIse(json j) { return j.is_null() ? json::array() : j; }

json metinVeyaNull(const std::optional<std::string>& s) { return s ? json(*s) : json(nullptr); }

}  // namespace

ui::Soz<json> sorguSonucu(ui::Soz<sunucu::Cevap> istek) {
  const sunucu::Cevap c = co_await istek;
  co_return bosIse(veriAl(c));
}

ui::Soz<> yazVeYenile(ui::Soz<sunucu::Cevap> istek) {
  const sunucu::Cevap c = co_await istek;
  if (c.hata) throw SunucuHatasi(*c.hata);
  veriDegisti();
}

ui::Soz<json> rpcVeYenile(std::string ad, json parametreler) {
  // A null would be dumped as "null"; a call without parameters sends an empty object instead.
  std::string govde = parametreler.is_null() ? "{}" : parametreler.dump();
  const sunucu::Cevap c = co_await sunucu::backend().rpc(std::move(ad), std::move(govde));
  json sonuc = veriAl(c);
  veriDegisti();
  co_return sonuc;
}

void fonksiyonHatasiAt(const sunucu::Cevap& cevap) {
  const json j = json::parse(cevap.veri, nullptr, false);
  // Unreadable text is discarded, which is no object either, so it ends in the general text.
  if (j.is_object()) {
    const auto it = j.find("error");
    if (it != j.end() && it->is_string()) throw std::runtime_error(hamHataCevir(it->get<std::string>()));
  }
  throw std::runtime_error(ISLEM_TAMAMLANAMADI_METNI);
}

ui::Soz<> sunucuLogYaz(std::string islemTipi, LogBaglami b, LogAyrinti a) {
  try {
    // Absent optionals go out as explicit nulls, so each row names the same ten columns.
    const json satir = {
        {"business_id", b.businessId},
        {"actor_user", metinVeyaNull(b.actorUser)},
        {"islem_tipi", islemTipi},
        {"hedef_tip", metinVeyaNull(a.hedef_tip)},
        {"hedef_id", metinVeyaNull(a.hedef_id)},
        {"tab_id", metinVeyaNull(b.tabId)},
        {"tutar", a.tutar ? json(*a.tutar) : json(nullptr)},
        {"eski_deger", metinVeyaNull(a.eski)},
        {"yeni_deger", metinVeyaNull(a.yeni)},
        {"sebep", metinVeyaNull(b.sebep)},
    };
    const sunucu::Cevap c = co_await sunucu::backend().tablo("islem_log").ekle(satir.dump()).calistir();
    if (c.hata) throw SunucuHatasi(*c.hata);
  } catch (...) {
    ui::konsolaYaz("[web] islem_log yazılamadı: " + base::hataMetni(std::current_exception()));
  }
}

}  // namespace tabvela::data::hub
