#include "app/data/personel/uye_okumasi.h"

namespace tabvela::data::personel {

UyeSatirlari useUyeSatirlari(ui::Ctx& c, const std::string& isletmeId, const std::string& userId) {
  UyeSatirlari o;
  o.uyeSorgusu = useQuery(
      c, {"SELECT * FROM business_members WHERE business_id = ? AND user_id = ? LIMIT 1", {isletmeId, userId}});
  if (!o.uyeSorgusu.data.empty()) o.uye = yetki::uyeOku(o.uyeSorgusu.data.front());
  const std::string grupId = o.uye && o.uye->grupId ? *o.uye->grupId : std::string();
  o.grupSorgusu = useQuery(c, {"SELECT * FROM kullanici_gruplari WHERE id = ?", {grupId}});
  return o;
}

}  // namespace tabvela::data::personel
