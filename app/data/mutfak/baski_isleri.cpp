#include "app/data/mutfak/baski_isleri.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "app/base/metin.h"
#include "app/base/tarih.h"
#include "app/data/cevrimici/satir_bicimi.h"
#include "app/data/cevrimici/sunucu_cagrisi.h"
#include "app/data/cevrimici/sunucu_kancasi.h"
#include "app/data/hub/yaz.h"
#include "app/data/kanca/isletme.h"
#include "app/data/tanim/kapsam.h"

namespace tabvela::data::mutfak {

BaskiDurumu baskiDurumu(std::string_view kod) {
  static const BaskiDurumu L[] = {{"bekliyor", "Bekliyor", "notr"},
                                  {"deneniyor", "Deneniyor", "mavi"},
                                  {"basildi", "Basıldı", "yesil"},
                                  {"basilamadi", "Basılamadı", "kirmizi"},
                                  {"suresi_gecti", "Süresi geçti", "sari"}};
  for (const auto& d : L)
    if (kod == d.kod) return d;
  return {"", "", "notr"};
}

std::string biletKodu(std::string_view id) {
  std::string o;
  for (char ch : id) {
    if (ch == '-') continue;
    o += ch;
    if (o.size() == 6) break;
  }
  return "Bilet #" + base::trBuyuk(o);
}

bool yenidenKuyruklanabilir(std::string_view d) { return d == "basilamadi" || d == "suresi_gecti"; }

std::string isAyrintisi(const Satir& is, const IsAdlari& a) {
  std::vector<std::string> p;
  p.push_back(okuma::metinVeyaBos(is, "tip") == "fis" ? "Fiş" : "Üretim bileti");
  if (auto m = a.merkez.find(okuma::metinVeyaBos(is, "merkez_id")); m != a.merkez.end()) p.push_back(m->second);
  if (auto m = a.masa.find(okuma::metinVeyaBos(is, "tab_id")); m != a.masa.end()) p.push_back(m->second);
  if (auto r = a.profil.find(okuma::metinVeyaBos(is, "profil_id")); r != a.profil.end()) p.push_back("→ " + r->second);
  if (auto n = a.partiSayisi.find(okuma::metinVeyaBos(is, "id")); n != a.partiSayisi.end() && n->second > 1)
    p.push_back(std::to_string(n->second) + " gönderim");
  if (const auto d = is.sayi("deneme").value_or(0); d > 0) p.push_back(std::to_string(d) + ". deneme");
  std::string o;
  for (size_t i = 0; i < p.size(); ++i) o += (i ? " · " : "") + p[i];
  return o;
}

namespace {

cevrimici::SatirSozu baskiMasalariGetir(std::string isletmeId, std::vector<std::string> tabIdleri) {
  if (isletmeId.empty() || tabIdleri.empty()) co_return Satirlar{};
  const Satirlar tablar = co_await cevrimici::tablodanOku(
      {"tabs", "id, table_id", "", false}, isletmeId,
      [tabIdleri](sunucu::TabloSorgusu& q) { q.icinde("id", tabIdleri).bosDegil("table_id"); });
  std::set<std::string> masaIdleri;
  for (const auto& t : tablar)
    if (auto m = t.metin("table_id")) masaIdleri.insert(*m);
  if (masaIdleri.empty()) co_return Satirlar{};
  const Satirlar masalar = co_await cevrimici::tablodanOku(
      {"tables_", "id, ad", "", false}, isletmeId,
      [ids = std::vector<std::string>(masaIdleri.begin(), masaIdleri.end())](sunucu::TabloSorgusu& q) {
        q.icinde("id", ids);
      });
  std::map<std::string, Deger> ad;
  for (const auto& m : masalar)
    if (auto id = m.metin("id")) ad[*id] = m["ad"];
  Satirlar o;
  for (const auto& t : tablar)
    if (auto a = ad.find(t.metin("table_id").value_or("")); a != ad.end())
      o.push_back(cevrimici::satirYap({"tab_id", "masa_ad"}, {t["id"], a->second}));
  co_return o;
}

}  // namespace

SorguSonucu useBaskiMasalari(ui::Ctx& c, std::vector<std::string> tabIdleri) {
  std::sort(tabIdleri.begin(), tabIdleri.end());
  tabIdleri.erase(std::unique(tabIdleri.begin(), tabIdleri.end()), tabIdleri.end());
  const std::string isletme = useIsletmeId(c);
  std::string anahtar = "baski-masalari|" + isletme;
  for (const auto& id : tabIdleri) anahtar += "|" + id;
  return cevrimici::ikizSorgu(c, [isletme, tabIdleri] { return baskiMasalariGetir(isletme, tabIdleri); }, anahtar,
                              cevrimici::SIK_ARALIK_MS);
}

ui::Soz<> baskiIsiniYenidenKuyrukla(std::string isId) {
  const nlohmann::json alanlar = {{"durum", "bekliyor"},  {"deneme", 0},          {"yazici_sirasi", 0},
                                  {"hata", nullptr},      {"sahip_cihaz", nullptr}, {"kilit_bitis", nullptr},
                                  {"updated_at", base::simdiUtcMetin()}};
  auto istek = sunucu::backend()
                   .tablo("baski_isleri")
                   .guncelle(alanlar.dump())
                   .esit("id", isId)
                   .icinde("durum", {"basilamadi", "suresi_gecti"})
                   .calistir();
  co_await hub::yazVeYenile(std::move(istek));
}

}  // namespace tabvela::data::mutfak
