#include "app/screens/odeme/yontem_formu.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace tabvela::screens::odeme {
namespace {

std::string kirp(std::string_view s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string_view::npos) return "";
  return std::string(s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1));
}

}  // namespace

const std::vector<YontemTuru>& yontemTurleri() {
  static const std::vector<YontemTuru> T = {
      {"nakit", "Nakit", "Para üstü hesaplanır"},
      {"kart", "Kart", "Manuel terminal — POS entegre değil"},
      {"entegre", "Entegre", "İşlemci/PMS entegrasyonu"},
      {"diger", "Diğer", "Çek, kupon, yemek kartı…"},
  };
  return T;
}

std::string yontemAdi(std::string_view tip) {
  if (tip == "nakit") return "Nakit";
  if (tip == "kart") return "Kart";
  if (tip == "acik_hesap") return "Veresiye";
  if (tip == "bakiye") return "Bakiye";
  if (tip == "odenmez") return "Ödenmez";
  return std::string(tip);
}

std::string yontemlerMetni(std::string_view virgullu) {
  std::string o;
  size_t bas = 0;
  while (bas <= virgullu.size()) {
    const size_t son = std::min(virgullu.find(',', bas), virgullu.size());
    const std::string parca = kirp(virgullu.substr(bas, son - bas));
    if (!parca.empty()) o += (o.empty() ? "" : " · ") + yontemAdi(parca);
    bas = son + 1;
  }
  return o;
}

const std::vector<int64_t>& okcTipleri() {
  static const std::vector<int64_t> T = {0, 1, 3, 7, 18, 17, 12};
  return T;
}

int64_t turdenOkcTipi(std::string_view tip) { return tip == "nakit" ? 1 : tip == "kart" ? 3 : 0; }

std::string okcTipiAdi(int64_t tip) {
  switch (tip) {
    case 0: return "ÖKC'ye gönderilmez";
    case 1: return "Nakit";
    case 3: return "Kart";
    case 7: return "Yemek kartı";
    case 18: return "Para transferi";
    case 17: return "Açık hesap";
    case 12: return "EPOS ödeme";
    default: return std::to_string(tip);
  }
}

std::optional<int64_t> okcTipiCoz(std::optional<int64_t> kayitli, std::string_view tip) {
  if (kayitli) return *kayitli == 0 ? std::nullopt : kayitli;
  const int64_t t = turdenOkcTipi(tip);
  return t == 0 ? std::nullopt : std::optional<int64_t>(t);
}

YontemFormu turDegisti(YontemFormu f, std::string_view tip) {
  if (f.sistem) return f;
  f.tip = std::string(tip);
  if (!f.okcElle) f.okcTipi = turdenOkcTipi(tip);
  return f;
}

YontemFormu okcTipiSecildi(YontemFormu f, int64_t tip) {
  f.okcTipi = tip;
  f.okcElle = true;
  return f;
}

std::string firmaKoduMetni(std::string_view yazilan) {
  std::string o;
  for (char c : yazilan)
    if (c >= '0' && c <= '9' && o.size() < 4) o += c;
  return o;
}

nlohmann::json kayitAlanlari(const YontemFormu& f) {
  const std::string ad = kirp(f.ad);
  if (ad.empty()) throw std::invalid_argument("Ödeme yönteminin adını gir.");
  const std::string kod = kirp(f.muhasebeKodu);
  const std::string firma = firmaKoduMetni(f.firmaKodu);
  nlohmann::json j = {
      {"ad", ad},
      {"muhasebe_kodu", kod.empty() ? nlohmann::json(nullptr) : nlohmann::json(kod)},
      {"nakit_benzeri", f.nakitBenzeri ? 1 : 0},
      {"kasada_sayilir", f.kasadaSayilir ? 1 : 0},
      {"cekmece_acilir", f.cekmeceAcilir ? 1 : 0},
      {"qr_ile_odeme", f.qrIleOdeme ? 1 : 0},
      {"hizli_odeme", f.hizliOdeme ? 1 : 0},
      {"okc_odeme_tipi", f.okcTipi},
      {"okc_yemek_karti_firma",
       f.okcTipi == 7 && !firma.empty() ? nlohmann::json(std::stoll(firma)) : nlohmann::json(nullptr)},
  };
  if (!f.sistem) {
    j["tip"] = f.tip;
    j["aktif"] = f.aktif ? 1 : 0;
  }
  return j;
}

}  // namespace tabvela::screens::odeme
