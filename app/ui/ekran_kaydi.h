// Screens register their route beside themselves:
//   ui::Node MasaEkrani(ui::Ctx& c);
//   TABVELA_EKRAN("masa/[id]", MasaEkrani);
// The router looks routes up here. Screen files must be linked as objects
// (not from a static archive), or their registrations are dropped.
#pragma once

#include <string_view>
#include <vector>

#include "app/ui/bilesen.h"
#include "app/ui/rota.h"

namespace tabvela::ui {

using EkranFn = Node (*)(Ctx&);

struct EkranKaydi {
  RotaKalibi kalip;
  EkranFn ekran;
};

// Registers a screen; a second screen for the same pattern throws std::logic_error.
bool ekranKaydet(std::string_view kalip, EkranFn ekran);
// All registered screens, most specific pattern first.
const std::vector<EkranKaydi>& ekranlar();

struct EkranEslesmesi {
  EkranFn ekran = nullptr;  // null: no screen for this path
  std::string kalip;
  Parametreler parametreler;
};
EkranEslesmesi ekranBul(std::string_view yol);

}  // namespace tabvela::ui

#define TABVELA_EKRAN_BIRLESTIR2(a, b) a##b
#define TABVELA_EKRAN_BIRLESTIR(a, b) TABVELA_EKRAN_BIRLESTIR2(a, b)
#define TABVELA_EKRAN(kalip, fn)                                             \
  [[maybe_unused]] static const bool TABVELA_EKRAN_BIRLESTIR(tabvelaEkran_, \
                                                             __COUNTER__) = ::tabvela::ui::ekranKaydet(kalip, fn)
