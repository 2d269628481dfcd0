// A sheet of labelled facts and sections of actions: the bill's actions
// sheet ("Aksiyonlar") and a row's sheet share it. Each action closes the
// sheet as it runs (the caller's onPress decides what opens next).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/ui/bilesen.h"
#include "app/ui/tema/renkler.h"

namespace tabvela::screens::adisyon {

struct SayfaEylemi {
  std::string etiket;
  std::string alt{};  // a line under the label
  ui::Islev<void()> onPress{};
  bool pasif = false;
  std::optional<bool> secili{};  // a choice of a list, checked or not
};
struct EylemBolumu {
  std::string baslik;
  std::vector<SayfaEylemi> eylemler;
};

struct EylemSayfasiProps {
  std::string baslik;
  std::vector<std::pair<std::string, std::string>> bilgiler{};  // "Durum" → "Mutfağa gitti"
  std::vector<EylemBolumu> bolumler{};
  std::string bosMetin{};  // shown when no section has an action
  ui::Islev<void()> onKapat{};
  ui::Node ust{};  // drawn above the facts and sections
};
ui::Node EylemSayfasi(ui::Ctx& c, const EylemSayfasiProps& p);

// A full-width row of these sheets: a bold label and a line under it;
// `secili` marks the chosen one of a list.
struct SayfaSatiri {
  std::string sinif, veriAdi, veri;  // class, and a data attribute naming the row
  std::string etiket, alt{};
  bool secimli = false;  // a choice of a list (pressed or not), not an action
  bool secili = false, pasif = false;
  ui::Islev<void()> onPress{};
};
ui::Node sayfaSatiri(const ui::tema::Renkler& r, const SayfaSatiri& s);

}  // namespace tabvela::screens::adisyon
