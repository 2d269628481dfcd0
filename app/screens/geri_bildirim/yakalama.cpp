/*
 * Splits the capture into page work and plain computation. ekranYakala, resimAc and duzlestir each
 * fill a SayfaIstegi with text fields, await the page's answer and turn its text back into a Resim
 * or a data address. duzlestirmePlani fixes the output size and stroke scale first, and duzlestir
 * then applies that plan to points in picture pixels. The only state kept between calls is
 * IkiParmak's, which remembers whether a hold is pending and where it began.
 */
#include "app/screens/geri_bildirim/yakalama.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/ui/konsol.h"
#include "app/ui/sayfa.h"

namespace tabvela::screens::geri_bildirim {
namespace {

// from_chars leaves v alone when it fails, so an empty, non-numeric or overflowing field gives 0.
// A picture with such a size gets the empty plan from duzlestirmePlani.
int tamsayi(const std::string& s) {
  int v = 0;
  std::from_chars(s.data(), s.data() + s.size(), v);
  return v;
}

// The wasm build's library has no floating-point to_chars/from_chars.
std::string sayiMetni(double d) {
  char b[32];
  std::snprintf(b, sizeof b, "%.6g", d);
  return b;
}

// The whole text as one number, else nothing.
std::optional<double> ondalik(std::string_view m) {
  // Copied because strtod needs a terminated string and m is a slice of a longer list.
  const std::string s(m);
  // strtod would skip leading spaces, so " 3" has to be refused before it.
  if (s.empty() || std::isspace(static_cast<unsigned char>(s[0]))) return std::nullopt;
  char* son = nullptr;
  const double d = std::strtod(s.c_str(), &son);
  // Unread characters ("4x") fail the first test; "nan", "inf" and overflow fail the second.
  if (son != s.c_str() + s.size() || !std::isfinite(d)) return std::nullopt;
  return d;
}

}  // namespace

ui::Soz<std::optional<Resim>> ekranYakala() {
  // Requests built before co_await: GCC 12 mis-compiles aggregates with
  // string literals inside a co_await expression.
  ui::SayfaIstegi istek;
  istek.ad = "ekranYakala";
  const ui::Yanit y = co_await ui::sayfayaSor(std::move(istek));
  if (!y.tamam || y.al("veri").empty()) {
    ui::konsolaYaz("[geri-bildirim] ekran yakalanamadı: " + y.al("hata"));
    co_return std::nullopt;
  }
  co_return Resim{y.al("veri"), tamsayi(y.al("w")), tamsayi(y.al("h"))};
}

ui::Soz<Resim> resimAc(const std::string& bayt, const std::string& tur) {
  // An empty type is sent as JPEG. The address goes to the page as a copy, because the same text
  // becomes the result's veri.
  std::string veri = "data:" + (tur.empty() ? std::string("image/jpeg") : tur) + ";base64," + base64(bayt);
  ui::SayfaIstegi istek;
  istek.ad = "resimOlc";
  istek.alanlar = {{"veri", veri}};
  const ui::Yanit y = co_await ui::sayfayaSor(std::move(istek));
  if (!y.tamam) throw std::runtime_error("Fotoğraf açılamadı.");
  co_return Resim{std::move(veri), tamsayi(y.al("w")), tamsayi(y.al("h"))};
}

// A 3000 × 4000 photo in a 390 × 844 window at ratio 3: carpan is 1400 / 844 ≈ 1.659, sigdir is
// 390 / 3000 = 0.13, so the output is 647 × 863.
DuzlestirmePlani duzlestirmePlani(const Resim& r, bool ekranGoruntusu, double pikselOrani, int pencereW, int pencereH) {
  DuzlestirmePlani p;
  // Leaves w and h at 0 rather than dividing by a zero size below.
  if (r.w <= 0 || r.h <= 0) return p;
  const double oran = pikselOrani > 0 ? pikselOrani : 1;
  const double carpan = ekranGoruntusu ? std::min(oran, 2.0)
                                       : std::min(oran, 1400.0 / std::max(1, std::max(pencereW, pencereH)));
  const double sigdir = std::min(std::max(1, pencereW) / static_cast<double>(r.w),
                                 std::max(1, pencereH) / static_cast<double>(r.h));  // picture → window pixels
  p.w = std::max(1, static_cast<int>(std::lround(r.w * sigdir * carpan)));
  p.h = std::max(1, static_cast<int>(std::lround(r.h * sigdir * carpan)));
  // Taken from the rounded width, so the strokes follow the size really produced.
  p.olcek = static_cast<double>(p.w) / r.w;
  p.kalinlik = 4 * carpan;
  p.yaricap = 2.4 * carpan;
  p.jpeg = !ekranGoruntusu;
  return p;
}

ui::Soz<std::string> duzlestir(const Resim& r, const std::vector<Cizgi>& cizgiler, const DuzlestirmePlani& p) {
  nlohmann::json c = nlohmann::json::array();
  for (const auto& cz : cizgiler) {
    nlohmann::json n = nlohmann::json::array();
    // Points become [x, y] pairs in output pixels, one inner array per stroke.
    for (const auto& k : cz) n.push_back({k.x * p.olcek, k.y * p.olcek});
    c.push_back(std::move(n));
  }
  ui::SayfaIstegi istek;
  istek.ad = "duzlestir";
  istek.alanlar = {{"veri", r.veri},
                   {"w", std::to_string(p.w)},
                   {"h", std::to_string(p.h)},
                   {"cizgiler", c.dump()},
                   {"kalinlik", sayiMetni(p.kalinlik)},
                   {"yaricap", sayiMetni(p.yaricap)},
                   {"tur", p.jpeg ? "image/jpeg" : "image/png"},
                   {"kalite", "0.82"}};
  const ui::Yanit y = co_await ui::sayfayaSor(std::move(istek));
  if (!y.tamam || y.al("veri").empty()) throw std::runtime_error("Görsel hazırlanamadı: " + y.al("hata"));
  co_return y.al("veri");
}

IkiParmak::Karar IkiParmak::dokunma(std::string_view asama, int sayi, double x, double y) {
  if (asama == "basla" || (asama == "hareket" && sayi != 2)) {
    // Only a "basla" can get here with two touches, so lifting one of three fingers starts no
    // wait.
    if (sayi == 2 && !bekliyor_) {
      bekliyor_ = true;
      x0_ = x;
      y0_ = y;
      return Karar::baslat;
    }
    if (bekliyor_) {
      bekliyor_ = false;
      return Karar::iptal;
    }
    return Karar::yok;
  }
  if (!bekliyor_) return Karar::yok;
  // Measured from where the hold began, not from the last event, so a slow drift adds up and
  // cancels too.
  if (asama == "hareket" && std::hypot(x - x0_, y - y0_) <= 14) return Karar::yok;
  bekliyor_ = false;
  return Karar::iptal;
}

std::vector<Nokta> noktalarCoz(std::string_view m) {
  std::vector<Nokta> l;
  while (!m.empty()) {
    const size_t son = m.find(';');
    std::string_view cift = m.substr(0, son);
    // m moves on before the pair is checked, so skipping a bad pair cannot loop forever.
    m = son == std::string_view::npos ? std::string_view() : m.substr(son + 1);
    const size_t virgul = cift.find(',');
    if (virgul == std::string_view::npos) continue;
    const auto x = ondalik(cift.substr(0, virgul)), y = ondalik(cift.substr(virgul + 1));
    if (x && y) l.push_back({*x, *y});
  }
  return l;
}

std::string base64(std::string_view b) {
  static constexpr char A[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string o;
  o.reserve((b.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 2 < b.size(); i += 3) {
    // Without the unsigned casts, bytes from 0x80 up would be sign-extended and spoil the
    // neighbouring bits.
    const unsigned v = (static_cast<unsigned char>(b[i]) << 16) | (static_cast<unsigned char>(b[i + 1]) << 8) |
                       static_cast<unsigned char>(b[i + 2]);
    o += A[v >> 18];
    o += A[(v >> 12) & 63];
    o += A[(v >> 6) & 63];
    o += A[v & 63];
  }
  // One or two bytes are left over: "abcd" gives "YWJj" from the loop and "ZA==" here.
  if (i < b.size()) {
    unsigned v = static_cast<unsigned char>(b[i]) << 16;
    if (i + 1 < b.size()) v |= static_cast<unsigned char>(b[i + 1]) << 8;
    o += A[v >> 18];
    o += A[(v >> 12) & 63];
    o += i + 1 < b.size() ? A[(v >> 6) & 63] : '=';
    o += '=';
  }
  return o;
}

}  // namespace tabvela::screens::geri_bildirim
