#include "app/screens/odeme/kapali_kancalari.h"

#include "app/base/saat.h"
#include "app/base/tarih.h"
#include "app/data/adisyon/okumalar.h"
#include "app/screens/odeme/yontem_formu.h"

namespace tabvela::screens::odeme {

std::map<std::string, std::string> useMasaAdlari(ui::Ctx& c) {
  const auto masalar = data::adisyon::useTables(c);
  std::map<std::string, std::string> o;
  for (const auto& m : data::adisyon::useTablesSonucu(masalar.data))
    if (m.id) o[*m.id] = m.ad.value_or("");
  return o;
}

BugunKapananlar useBugunKapananlar(ui::Ctx& c, const std::string& isletmeId, bool etkin) {
  const auto aralik = base::gunAraligi(base::gunBasi(base::simdi()));
  BugunKapananlar b{data::odeme::useOdemelerListesi(c, etkin ? isletmeId : "", aralik.startUtc, aralik.endUtc), {}};
  const auto masaAdlari = useMasaAdlari(c);
  for (const auto& t : b.liste.satirlar)
    b.satirlar.push_back({t, kapaliBaslik(t.tip, t.tableId, masaAdlari), acanMetni(t), yontemlerMetni(t.yontemler)});
  return b;
}

}  // namespace tabvela::screens::odeme
