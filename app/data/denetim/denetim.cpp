#include "app/data/denetim/denetim.h"

#include <cmath>
#include <cstdio>

#include "app/base/uuid.h"
#include "app/data/yerel/yerel_db.h"

namespace tabvela::data {
namespace {
Deger belki(const std::optional<std::string>& s) { return s ? Deger(*s) : Deger(); }
}  // namespace

const char* const LOG_SQL =
    "INSERT INTO islem_log (id, business_id, actor_user, islem_tipi, hedef_tip, hedef_id, tab_id, tutar,"
    " eski_deger, yeni_deger, sebep, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

std::vector<Deger> logParams(const IslemBaglami& b, const LogKaydi& k) {
  return {base::uuid(),    b.businessId,     belki(b.userId),      k.islemTipi,
          k.hedefTip,      belki(k.hedefId), belki(b.tabId),       k.tutar ? Deger(*k.tutar) : Deger(),
          belki(k.eskiDeger), belki(k.yeniDeger), belki(b.sebep),  simdiUtc()};
}

IslemBaglami sebepliLog(IslemBaglami b, const std::optional<Sebep>& sebep) {
  if (sebep) b.sebep = sebep->ad;
  return b;
}

std::string kaldirmaLogTipi(bool sebepVar, const std::vector<KaldirilanKalem>& kalemler) {
  if (sebepVar || kalemler.empty()) return "kalem_iptal";
  for (const auto& k : kalemler)
    if (k.gonderildi || k.durum != "yeni") return "kalem_iptal";
  return "kalem_geri_al";
}

std::string iptalKalemMetni(const std::string& ad, double miktar) {
  if (miktar == 1) return ad;
  char b[32];
  if (miktar == std::floor(miktar)) std::snprintf(b, sizeof b, "%.0f", miktar);
  else std::snprintf(b, sizeof b, "%g", miktar);
  return std::string(b) + "× " + ad;
}

}  // namespace tabvela::data
