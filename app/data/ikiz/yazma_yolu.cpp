#include "app/data/ikiz/yazma_yolu.h"

#include <nlohmann/json.hpp>

#include "app/data/ikiz/sunucu_cagrisi.h"
#include "app/data/sunucu/backend.h"
#include "app/ui/konsol.h"

namespace tabvela::data::ikiz {
namespace {

using json = nlohmann::json;

json belki(const std::optional<std::string>& s) { return s ? json(*s) : json(); }

}  // namespace

ui::Soz<> yazVeYenile(sunucu::TabloSorgusu q) { co_await tabloVerisi(q); }

ui::Soz<> sunucuLogYaz(LogKaydi k, IslemBaglami b) {
  const json satir = {{"business_id", b.businessId},      {"actor_user", belki(b.userId)}, {"islem_tipi", k.islemTipi},
                      {"hedef_tip", k.hedefTip},          {"hedef_id", belki(k.hedefId)},  {"tab_id", belki(b.tabId)},
                      {"tutar", k.tutar ? json(*k.tutar) : json()}, {"eski_deger", belki(k.eskiDeger)},
                      {"yeni_deger", belki(k.yeniDeger)}, {"sebep", belki(b.sebep)}};
  const sunucu::Cevap c = co_await sunucu::backend().tablo("islem_log").ekle(satir.dump()).calistir();
  if (c.hata) ui::konsolaYaz("[web] islem_log yazılamadı: " + c.hata->message);
}

}  // namespace tabvela::data::ikiz
