// Spacing, radius, control-size, shadow and type scales of the whole app.
#pragma once

#include <string_view>

namespace tabvela::ui::tema {

struct BoslukOlcek { int xs = 4, sm = 8, md = 12, lg = 16, xl = 20, xxl = 24, xxxl = 32; };
inline constexpr BoslukOlcek Bosluk{};

struct YaricapOlcek { int xs = 6, sm = 8, md = 12, lg = 16, xl = 20, full = 999; };
inline constexpr YaricapOlcek Yaricap{};

struct KontrolOlcek {
  int posBoy = 46;       // till field height
  int yonetimBoy = 36;   // dense back-office field height
  int kisaAlanMax = 480;
  int genisAlanMax = 640;
  int formKolonMax = 1160;
};
inline constexpr KontrolOlcek Kontrol{};

// The least width and height of a till control a finger presses.
inline constexpr int DOKUNMA_MIN = 44;

struct GolgeOlcek {
  std::string_view kart = "0 4px 20px rgba(0,0,0,0.08)";
  std::string_view modal = "0 12px 40px rgba(0,0,0,0.22)";
  std::string_view fab = "0 4px 12px rgba(0,0,0,0.3)";
  std::string_view ikon = "0 6px 16px rgba(59,130,246,0.35)";
};
inline constexpr GolgeOlcek golge{};

// Size in px, weight, line height in px (0: the browser's normal).
struct YaziStili {
  double boyut;
  int kalinlik;
  double satirYuksekligi = 0;
};

struct YaziOlcek {
  YaziStili dev{36, 800}, tutar{24, 800}, baslik{22, 800}, altBaslik{18, 700}, onemli{16, 700},
      govde{15, 400, 21}, govdeGuclu{15, 700}, yardimci{13, 600}, ipucu{12, 700};
};
inline constexpr YaziOlcek Yazi{};

struct KOlcuOlcek { int satirY = 60, bantY = 48, yatayDolgu = 24, hucreBosluk = 16, kartYaricap = 8; };
inline constexpr KOlcuOlcek KOlcu{};

struct KYaziOlcek {
  YaziStili kolonBaslik{14, 700, 18}, adLink{15, 600, 20}, hucre{14.5, 0, 19}, sayfaBaslik{26, 700, 32},
      formBaslik{28, 700, 34};
};
inline constexpr KYaziOlcek KYazi{};

}  // namespace tabvela::ui::tema
