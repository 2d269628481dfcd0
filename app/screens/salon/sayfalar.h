// The floor editor's sheets: a table (new or existing), the bulk add of
// numbered tables, and an area (new or existing) with its print profile and
// order. Each writes through app/data/salon and closes itself; a deletion
// offers its undo through geriAl.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/screens/salon/salon_verisi.h"
#include "app/ui/bilesen.h"
#include "app/ui/kit/geri_al.h"

namespace tabvela::screens::salon {

using GeriAlGoster = ui::Islev<void(std::string mesaj, ui::kit::GeriAlEylemi geriAl)>;

struct MasaSheetProps {
  std::string isletme;
  std::optional<Masa> masa;               // none: a new table
  std::optional<std::string> yeniAlan;    // a new table's area
  std::vector<Bolge> bolgeler;
  std::vector<Masa> masalar;
  bool dolu = false;                      // the table has an open bill
  ui::Islev<void()> onKapat;
  GeriAlGoster geriAl;
};
ui::Node MasaSheet(ui::Ctx& c, const MasaSheetProps& p);

struct TopluEkleSheetProps {
  std::string isletme;
  std::optional<std::string> alan;
  std::vector<Bolge> bolgeler;
  std::vector<Masa> masalar;
  ui::Islev<void()> onKapat;
};
ui::Node TopluEkleSheet(ui::Ctx& c, const TopluEkleSheetProps& p);

struct YazdirmaProfili {
  std::string id, ad;
};
struct BolgeSheetProps {
  std::string isletme;
  std::optional<Bolge> bolge;  // none: a new area
  std::vector<Bolge> bolgeler;
  std::vector<Masa> masalar;
  std::set<std::string> dolu;
  std::vector<YazdirmaProfili> profiller;
  ui::Islev<void()> onKapat;
  ui::Islev<void()> onSilindi;
};
ui::Node BolgeSheet(ui::Ctx& c, const BolgeSheetProps& p);

// The writes' errors as the floor screens show them: "Hata" with the message.
void hataGoster(std::exception_ptr e);

}  // namespace tabvela::screens::salon
