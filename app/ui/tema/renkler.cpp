#include "app/ui/tema/renkler.h"

#include <algorithm>
#include <cstdio>

namespace tabvela::ui::tema {

const Renkler KOYU = {
    .zemin = "#12121a",
    .ustBar = "#16161f",
    .yuzey = "#1e1e2a",
    .yuzey2 = "#1a1a24",
    .sayfaZemin = "#12121a",
    .panel = "#1a1a24",
    .kenar = "#2a2a38",
    .kenarGuclu = "#3a3a4a",
    .envMetin = "#ffffff",
    .envMetinSoluk = "#8a8a99",
    .envAyrac = "#2a2a38",
    .envAyracGuclu = "#3a3a4a",
    .envSatirAyrac = "#232331",
    .metin = "#ffffff",
    .metinAcik = "#cfcfe0",
    .metinSoluk = "#8a8a99",
    .metinSilik = "#6a6a79",
    .metinPanel = "#9a9aab",
    .pillZemin = "#2f2f3e",
    .diyalogBant = "#2f2f3e",
    .kartBant = "#2f2f3e",
    .kartGovde = "#1e1e2a",
    .kirmiziDolgu = "#a8331f",
    .turuncuDolgu = "#9a6c00",
    .sariPill = "#e0a800",
    .kirmiziPill = "#ea8272",
    .turMavi = "#7fa8ff",
    .turSari = "#e0a800",
    .turTuruncu = "#e08a3c",
    .ayracPanel = "#40404f",
    .boYan = "#161619",
    .boYanKutu = "#29292c",
    .boMetin = "#f6f6f6",
    .boIkon = "#ffffff",
    .boSecili = "#2969ff",
    .boUzerinde = "#22252f",
    .boBasili = "#1f56d6",
    .aksan = "#2969ff",
    .aksanKoyu = "#2969ff",
    .aksanEylem = "#2969ff",
    .aksanEylemDolgu = "#2969ff",
    .aksanSecili = "#2969ff",
    .aksanEylemYazi = "#6b98ff",
    .aksanYazi = "#6b98ff",
    .aksanMetin = "#ffffff",
    .aksanZemin = "#2969ff33",
    .yesil = "#2e8033",
    .yesilZemin = "#152816",
    .yesilMetin = "#5fd067",
    .kirmizi = "#e06a5a",
    .kirmiziZemin = "#2e1a1a",
    .kirmiziYazi = "#e06a5a",
    .sari = "#e0a800",
    .sariZemin = "#2a2015",
    .sariYazi = "#e0a800",
    .mavi = "#1f57c4",
    .maviZemin = "#182a45",
    .maviYazi = "#6aa5ff",
    .bilgiZemin = "#182a45",
    .bilgiYazi = "#9fbbe0",
    .turuncu = "#c8791e",
    .turuncuYazi = "#c8791e",
    .kahve = "#cc9366",
    .kahveZemin = "#2a1f17",
    .mor = "#8b5cc7",
};

const Renkler ACIK = {
    .zemin = "#f5f5f8",
    .ustBar = "#ffffff",
    .yuzey = "#ffffff",
    .yuzey2 = "#eeeef3",
    .sayfaZemin = "#f2f2f7",
    .panel = "#e5e5ea",
    .kenar = "#d0d0da",
    .kenarGuclu = "#c2c2cf",
    .envMetin = "#474a50",
    .envMetinSoluk = "#5d6169",
    .envAyrac = "#e5e7eb",
    .envAyracGuclu = "#e5e7eb",
    .envSatirAyrac = "#f3f4f6",
    .metin = "#1a1a24",
    .metinAcik = "#3f3f52",
    .metinSoluk = "#6a6a79",
    .metinSilik = "#8a8a99",
    .metinPanel = "#63636f",
    .pillZemin = "#ffffff",
    .diyalogBant = "#e5e5ea",
    .kartBant = "#ffffff",
    .kartGovde = "#e5e5ea",
    .kirmiziDolgu = "#c2452f",
    .turuncuDolgu = "#8a6100",
    .sariPill = "#8a6300",
    .kirmiziPill = "#c2452f",
    .turMavi = "#2551c4",
    .turSari = "#7d5900",
    .turTuruncu = "#8a4c0b",
    .ayracPanel = "#b0b0b6",
    .boYan = "#161619",
    .boYanKutu = "#29292c",
    .boMetin = "#f6f6f6",
    .boIkon = "#ffffff",
    .boSecili = "#3b00fb",
    .boUzerinde = "#4c57f2",
    .boBasili = "#1925d0",
    .aksan = "#3b00fb",
    .aksanKoyu = "#2a00b8",
    .aksanEylem = "#3b00fb",
    .aksanEylemDolgu = "#3b00fb",
    .aksanSecili = "#3b00fb",
    .aksanEylemYazi = "#3217e2",
    .aksanYazi = "#3217e2",
    .aksanMetin = "#ffffff",
    .aksanZemin = "#3b00fb1a",
    .yesil = "#2e8033",
    .yesilZemin = "#e4f3e5",
    .yesilMetin = "#1e6b23",
    .kirmizi = "#c2452f",
    .kirmiziZemin = "#fbe8e5",
    .kirmiziYazi = "#b03a26",
    .sari = "#a97a00",
    .sariZemin = "#fdf3dd",
    .sariYazi = "#7d5900",
    .mavi = "#2f5aa8",
    .maviZemin = "#e6edf9",
    .maviYazi = "#2f5aa8",
    .bilgiZemin = "#f1f7ff",
    .bilgiYazi = "#3a6088",
    .turuncu = "#b0620f",
    .turuncuYazi = "#8f4e0c",
    .kahve = "#845020",
    .kahveZemin = "#f6ecdf",
    .mor = "#6f4bb0",
};

namespace {
int hexDeger(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::string temaDegiskenleri(const Renkler& r) {
  std::string s = &r == &KOYU ? "color-scheme:dark;" : "color-scheme:light;";
  auto ek = [&s](std::string_view ad, std::string_view deger) { s.append("--t-").append(ad).append(":").append(deger).append(";"); };
  ek("zemin", r.zemin);
  ek("ustBar", r.ustBar);
  ek("yuzey", r.yuzey);
  ek("yuzey2", r.yuzey2);
  ek("panel", r.panel);
  ek("kenar", r.kenar);
  ek("kenarGuclu", r.kenarGuclu);
  ek("metin", r.metin);
  ek("metinAcik", r.metinAcik);
  ek("metinSoluk", r.metinSoluk);
  ek("metinPanel", r.metinPanel);
  ek("pillZemin", r.pillZemin);
  ek("aksan", r.aksan);
  ek("aksanEylemDolgu", r.aksanEylemDolgu);
  ek("aksanYazi", r.aksanYazi);
  ek("aksanMetin", r.aksanMetin);
  ek("aksanZemin", r.aksanZemin);
  ek("kirmiziDolgu", r.kirmiziDolgu);
  ek("kirmiziYazi", r.kirmiziYazi);
  return s;
}

std::string tint(std::string_view hex, double opaklik) {
  if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
  int rgb[3] = {0, 0, 0};
  if (hex.size() >= 6) {
    for (int i = 0; i < 3; ++i) {
      const int a = hexDeger(hex[2 * i]), b = hexDeger(hex[2 * i + 1]);
      if (a < 0 || b < 0) { rgb[0] = rgb[1] = rgb[2] = 0; break; }
      rgb[i] = a * 16 + b;
    }
  }
  if (!(opaklik >= 0)) opaklik = 0;  // NaN too
  opaklik = std::min(opaklik, 1.0);
  char t[48];
  std::snprintf(t, sizeof t, "rgba(%d, %d, %d, %.2f)", rgb[0], rgb[1], rgb[2], opaklik);
  return t;
}

}  // namespace tabvela::ui::tema
