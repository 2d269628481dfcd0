#include "app/data/mutfak/baski_isleri.h"

#include <nlohmann/json.hpp>

#include "app/base/metin.h"
#include "app/base/tarih.h"
#include "app/data/hub/yaz.h"
#include "app/data/okuma/kapsam.h"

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
  if (auto r = a.profil.find(okuma::metinVeyaBos(is, "profil_id")); r != a.profil.end()) p.push_back("→ " + r->second);
  if (auto n = a.partiSayisi.find(okuma::metinVeyaBos(is, "id")); n != a.partiSayisi.end() && n->second > 1)
    p.push_back(std::to_string(n->second) + " gönderim");
  if (const auto d = is.sayi("deneme").value_or(0); d > 0) p.push_back(std::to_string(d) + ". deneme");
  std::string o;
  for (size_t i = 0; i < p.size(); ++i) o += (i ? " · " : "") + p[i];
  return o;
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
