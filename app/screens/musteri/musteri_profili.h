// The customer picker's inner sheets: the profile form with the balance card,
// the account buttons and the newest movements, and the open receipts with
// their collection.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/data/odeme/musteriler.h"
#include "app/ui/bilesen.h"

namespace tabvela::screens::musteri {

struct MusteriProfiliProps {
  std::string isletme;
  std::optional<data::odeme::Musteri> kayitli;  // none: a new customer
  std::string ilkAd{}, ilkSoyad{};              // a new customer's name from the search
  std::optional<int64_t> bakiye;                // known only to members who may see it
  bool tahsilatYetkisi = false;                 // "cari_tahsilat"
  bool genis = false;
  bool tamEkran = false;                        // the desk: "Kaydet", else "Kaydet ve seç"
  std::optional<std::string> userId;
  // After a save, with the customer's id; the profile shows the error text
  // of a failure and stays open.
  ui::Islev<ui::Soz<>(const std::string& musteriId)> onKaydedildi{};
  ui::Islev<void()> onGeri{};
  ui::Islev<void()> onKapat{};
};
ui::Node MusteriProfili(ui::Ctx& c, const MusteriProfiliProps& p);

struct AcikFislerProps {
  std::string isletme, musteriId, tamAd;
  int64_t bakiye = 0;
  bool tahsilatYetkisi = false;
  bool genis = false;
  std::optional<std::string> userId;
  ui::Islev<void()> onKapat{};
};
ui::Node AcikFisler(ui::Ctx& c, const AcikFislerProps& p);

}  // namespace tabvela::screens::musteri
