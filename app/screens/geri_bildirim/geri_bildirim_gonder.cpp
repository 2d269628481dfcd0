#include "app/screens/geri_bildirim/geri_bildirim_gonder.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/base/metin.h"
#include "app/base/uuid.h"

namespace tabvela::screens::geri_bildirim {
namespace {

GeriBildirimArkasi& arka() {
  static GeriBildirimArkasi a;
  return a;
}

int b64(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

std::string base64Coz(std::string_view s) {
  std::string o;
  o.reserve(s.size() * 3 / 4);
  unsigned tampon = 0;
  int bit = 0;
  for (char c : s) {
    if (c == '=') break;
    const int v = b64(c);
    if (v < 0) throw std::invalid_argument("görsel verisi base64 değil");
    tampon = (tampon << 6) | static_cast<unsigned>(v);
    bit += 6;
    if (bit >= 8) {
      bit -= 8;
      o += static_cast<char>((tampon >> bit) & 0xFF);
    }
  }
  return o;
}

bool jpegMi(const std::string& b) {
  return b.size() >= 3 && static_cast<unsigned char>(b[0]) == 0xFF && static_cast<unsigned char>(b[1]) == 0xD8 &&
         static_cast<unsigned char>(b[2]) == 0xFF;
}

}  // namespace

void geriBildirimArkasiAyarla(GeriBildirimArkasi a) { arka() = std::move(a); }

VeriAdresi veriAdresiCoz(std::string_view u) {
  constexpr std::string_view ON = "data:";
  const size_t virgul = u.find(',');
  if (u.substr(0, ON.size()) != ON || virgul == std::string_view::npos ||
      u.substr(0, virgul).find(";base64") == std::string_view::npos)
    throw std::invalid_argument("görsel bir veri adresi değil");
  VeriAdresi v;
  v.bayt = base64Coz(u.substr(virgul + 1));
  v.tur = jpegMi(v.bayt) ? "image/jpeg" : "image/png";
  return v;
}

ui::Soz<std::string> geriBildirimGonder(GeriBildirim g) {
  const GeriBildirimArkasi a = arka();
  if (!a.yukle || !a.ekle) throw std::logic_error("geri bildirim gönderimi kurulmadı");
  const std::string id = base::uuid();
  nlohmann::json yollar = nlohmann::json::array();
  for (size_t i = 0; i < g.gorselDataUrls.size(); ++i) {
    const VeriAdresi v = veriAdresiCoz(g.gorselDataUrls[i]);
    // The business folder is the first path segment: the bucket's rules
    // give a member only its own businesses' folders.
    const std::string yol = g.businessId + "/" + id + "_" + std::to_string(i) + (v.tur == "image/jpeg" ? ".jpg" : ".png");
    ui::Soz<void> yuklendi = a.yukle(KOVA, yol, v.bayt, v.tur);
    co_await yuklendi;
    yollar.push_back(yol);
  }
  const std::string not_(base::kirp(g.not_));
  const nlohmann::json satir = {
      {"id", id},
      {"business_id", g.businessId},
      {"user_id", g.userId},
      {"not_", not_.empty() ? nlohmann::json() : nlohmann::json(not_)},
      {"ekran", g.ekran ? nlohmann::json(*g.ekran) : nlohmann::json()},
      {"cihaz", {{"ua", g.cihaz.ua}, {"w", g.cihaz.w}, {"h", g.cihaz.h}, {"dpr", g.cihaz.dpr}}},
      {"gorsel_yol", yollar.empty() ? nlohmann::json() : yollar[0]},
      {"gorsel_yollar", yollar.empty() ? nlohmann::json() : yollar},
  };
  ui::Soz<void> eklendi = a.ekle(TABLO, satir.dump());
  co_await eklendi;
  co_return id;
}

}  // namespace tabvela::screens::geri_bildirim
