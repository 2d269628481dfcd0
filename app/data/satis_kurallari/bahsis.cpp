#include "app/data/satis_kurallari/bahsis.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include <nlohmann/json.hpp>

#include "app/base/metin.h"
#include "app/base/tarih.h"
#include "app/data/hub/yaz.h"

namespace tabvela::data::satis_kurallari {

using json = nlohmann::json;

std::string_view havuzAdi(std::string_view kip) {
  if (kip == "esit") return "O gün çalışanlara eşit";
  if (kip == "saat") return "Çalışılan saate göre";
  return "Havuz yok (bireysel)";
}

std::string_view havuzAciklamasi(std::string_view kip) {
  if (kip == "esit") return "Her günün bahşişi, o gün mesai yapan herkese eşit bölünür (mutfak ve bar dahil).";
  if (kip == "saat") return "Her günün bahşişi, o gün çalışılan dakikaya orantılı bölünür.";
  return "Bahşiş tabvelau açan personele yazılır — bugünkü davranış.";
}

std::vector<CalismaDonemi> calismaDonemleri(std::vector<MesaiOlayi> olaylar, base::ZamanMs simdi) {
  std::stable_sort(olaylar.begin(), olaylar.end(), [](const MesaiOlayi& a, const MesaiOlayi& b) {
    return a.userId != b.userId ? a.userId < b.userId : a.zaman < b.zaman;
  });
  std::vector<CalismaDonemi> o;
  std::optional<CalismaDonemi> acik;
  auto kapat = [&](base::ZamanMs bit) {
    if (!acik) return;
    acik->bit = std::max(acik->bas, bit);
    o.push_back(*acik);
    acik.reset();
  };
  std::string kim;
  for (const auto& e : olaylar) {
    if (e.userId != kim) {
      kapat(simdi);
      kim = e.userId;
    }
    if (e.tip == "giris") {
      // An "in" while one is open: the earlier shift was never clocked out;
      // it is closed at this "in" rather than left running.
      kapat(e.zaman);
      acik = CalismaDonemi{e.userId, e.zaman, e.zaman};
    } else if (e.tip == "cikis") {
      kapat(e.zaman);
    }
  }
  kapat(simdi);
  return o;
}

namespace {
std::string yerelGun(base::ZamanMs t) {
  const auto y = base::yerelTarih(t);
  char b[16];
  std::snprintf(b, sizeof b, "%04d-%02d-%02d", y.yil, y.ay, y.gun);
  return b;
}

// Largest remainder of `toplam` over weights (members in order).
void bol(int64_t toplam, const std::vector<std::pair<std::string, int64_t>>& agirliklar, std::map<std::string, int64_t>& o) {
  int64_t w = 0;
  for (const auto& a : agirliklar) w += a.second;
  if (w <= 0 || toplam == 0) return;
  struct Pay {
    size_t sira;
    int64_t kalan;  // the fraction's numerator over w
  };
  std::vector<Pay> paylar;
  int64_t dagitilan = 0;
  for (size_t i = 0; i < agirliklar.size(); ++i) {
    const __int128 carpim = static_cast<__int128>(toplam) * agirliklar[i].second;
    int64_t taban = static_cast<int64_t>(carpim / w);
    int64_t kalan = static_cast<int64_t>(carpim % w);
    if (kalan < 0) {  // floor for a negative day (reversed tips)
      --taban;
      kalan += w;
    }
    o[agirliklar[i].first] += taban;
    dagitilan += taban;
    paylar.push_back({i, kalan});
  }
  std::stable_sort(paylar.begin(), paylar.end(), [](const Pay& a, const Pay& b) { return a.kalan > b.kalan; });
  for (int64_t k = 0; k < toplam - dagitilan && k < static_cast<int64_t>(paylar.size()); ++k)
    o[agirliklar[paylar[k].sira].first] += 1;
}
}  // namespace

std::map<std::string, int64_t> hakEdilen(std::string_view kip, const std::vector<GunlukBahsis>& gunluk,
                                         const std::vector<CalismaDonemi>& donemler) {
  std::map<std::string, int64_t> o;
  if (kip != "esit" && kip != "saat") {
    for (const auto& g : gunluk)
      if (g.garsonUser) o[*g.garsonUser] += g.toplam;
    return o;
  }
  std::map<std::string, int64_t> gunToplami;
  std::map<std::string, std::set<std::string>> gunGarsonlari;
  for (const auto& g : gunluk) {
    gunToplami[g.gun] += g.toplam;
    if (g.garsonUser) gunGarsonlari[g.gun].insert(*g.garsonUser);
  }
  // Minutes per member per start day.
  std::map<std::string, std::map<std::string, int64_t>> dakikalar;
  for (const auto& d : donemler) dakikalar[yerelGun(d.bas)][d.userId] += std::max<int64_t>(0, (d.bit - d.bas) / 60000);
  for (const auto& [gun, toplam] : gunToplami) {
    if (toplam == 0) continue;
    std::vector<std::pair<std::string, int64_t>> w;
    const auto dk = dakikalar.find(gun);
    if (dk != dakikalar.end() && !dk->second.empty()) {
      int64_t toplamDk = 0;
      for (const auto& [u, m] : dk->second) toplamDk += m;
      for (const auto& [u, m] : dk->second) w.push_back({u, kip == "saat" && toplamDk > 0 ? m : 1});
    } else {
      for (const auto& u : gunGarsonlari[gun]) w.push_back({u, 1});
    }
    bol(toplam, w, o);
  }
  return o;
}

bool odemeGeriAlinabilir(const BahsisOdemesi& o, const std::vector<BahsisOdemesi>& hepsi) {
  if (o.iptalOf || o.tutar <= 0) return false;
  for (const auto& x : hepsi)
    if (x.iptalOf == o.id) return false;
  return true;
}

ui::Soz<std::string> bahsisOde(BahsisOde o) {
  const std::string not_(base::kirp(o.not_));
  const json sonuc = co_await hub::rpcVeYenile(
      "bahsis_ode", {{"p_id", o.id},
                     {"p_business_id", o.businessId},
                     {"p_garson_user", o.garsonUser},
                     {"p_tutar", o.tutar},
                     {"p_yontem", o.yontem},
                     {"p_not", not_.empty() ? json(nullptr) : json(not_)},
                     {"p_fazla_onay", o.fazlaOnay}});
  co_return sonuc.is_string() ? sonuc.get<std::string>() : o.id;
}

ui::Soz<std::string> bahsisOdemeIptal(std::string id, std::string businessId, std::string odemeId) {
  const json sonuc = co_await hub::rpcVeYenile(
      "bahsis_odeme_iptal", {{"p_id", id}, {"p_business_id", businessId}, {"p_odeme_id", odemeId}});
  co_return sonuc.is_string() ? sonuc.get<std::string>() : id;
}

}  // namespace tabvela::data::satis_kurallari
