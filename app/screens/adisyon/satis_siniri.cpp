/*
 * Works out which sale limit of a product is in force and how much of it is left, and words the
 * texts the till shows about it. gecerliSinirlar picks one row per product, kalanSinir counts
 * sales from that row's start, and the remainder goes into satisSiniriUyarisi and sinirAciklamasi.
 * Typed limits pass through sinirMetni and sinirGirdisi. The functions keep no state between
 * calls.
 */
#include "app/screens/adisyon/satis_siniri.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/base/metin.h"
#include "app/base/tarih.h"

namespace tabvela::screens::adisyon {
namespace {

// An unreadable start sorts before every readable one.
base::ZamanMs baslangicMs(const std::string& s) {
  return base::utcMetinDate(s).value_or(std::numeric_limits<base::ZamanMs>::min());
}

}  // namespace

std::map<std::string, GecerliSinir> gecerliSinirlar(const std::vector<SatisSiniriKaydi>& kayitlar) {
  std::map<std::string, const SatisSiniriKaydi*> enYeni;
  for (const auto& k : kayitlar) {
    // A product seen for the first time gets a null pointer here. The pointers lead into kayitlar,
    // so they hold only during this call.
    auto& e = enYeni[k.urunId];
    if (!e) {
      e = &k;
      continue;
    }
    const auto a = baslangicMs(k.baslangic), b = baslangicMs(e->baslangic);
    if (a > b || (a == b && k.id > e->id)) e = &k;
  }
  std::map<std::string, GecerliSinir> o;
  // Rows without a limit are dropped only after the newest is chosen; dropping them earlier would
  // bring a removed limit back.
  for (const auto& [urun, k] : enYeni)
    if (k->sinir) o[urun] = {*k->sinir, k->baslangic, k->id};
  return o;
}

double kalanSinir(const GecerliSinir& s, std::string_view urunId, const std::vector<SatilanKalem>& kalemler) {
  const auto bas = baslangicMs(s.baslangic);
  double satilan = 0;
  for (const auto& k : kalemler) {
    if (k.urunId != urunId || k.durum == "iptal") continue;
    const auto t = base::utcMetinDate(k.createdAt);
    // A line whose creation time can't be read is not counted.
    if (t && *t >= bas) satilan += k.miktar;
  }
  return static_cast<double>(s.sinir) - satilan;
}

std::string miktarMetni(double miktar) {
  if (!std::isfinite(miktar)) return "0";
  // Two decimals at most: 2.499 becomes 2.5 and prints as 2,5, while 2.999 becomes 3 and prints as
  // a whole number.
  const double yuvarlak = std::round(miktar * 100) / 100;
  if (yuvarlak == std::floor(yuvarlak)) return std::to_string(static_cast<int64_t>(yuvarlak));
  std::string s = std::to_string(yuvarlak);  // "2.500000"
  while (!s.empty() && s.back() == '0') s.pop_back();
  std::replace(s.begin(), s.end(), '.', ',');
  return s;
}

std::optional<std::string> satisSiniriUyarisi(std::string_view urunAd, double kalan, double adet) {
  if (adet <= kalan) return std::nullopt;
  return std::string(urunAd) + " için kalan " + miktarMetni(std::max(0.0, kalan)) + " adet; " + miktarMetni(adet) +
         " adet eklenemez. Butona uzun basıp sınırı değiştirebilirsin.";
}

std::string sinirAciklamasi(const std::optional<GecerliSinir>& sinir, double kalan) {
  if (!sinir)
    return "Bu ürünün satılabileceği en fazla adedi gir. Butonda kalan adet görünür; sıfırda ürün satılamaz.";
  return "Şu an: kalan " + miktarMetni(std::max(0.0, kalan)) + " / " + std::to_string(sinir->sinir) +
         ". Yeni sınır şu andan itibaren sayılır.";
}

std::string sinirMetni(std::string_view yazilan) {
  std::string o;
  for (char c : yazilan)
    if (c >= '0' && c <= '9') o += c;
  return o;
}

std::optional<int64_t> sinirGirdisi(std::string_view metin) {
  const auto m = base::kirp(metin);
  // Four digits at most keep n within 9999, so the sum below can't overflow.
  if (m.empty() || m.size() > 4) return std::nullopt;
  int64_t n = 0;
  for (char c : m) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

std::string sinirBildirimi(std::string_view urunAd, std::optional<int64_t> sinir) {
  if (!sinir) return std::string(urunAd) + " satış sınırı kaldırıldı";
  return std::string(urunAd) + " için satış sınırı: " + std::to_string(*sinir);
}

}  // namespace tabvela::screens::adisyon
