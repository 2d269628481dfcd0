// The bill's customer sheet ("Müşteri" on a table, "Satış Bilgileri" on a
// direct sale or bar account, "Paket Bilgileri" on take-away and delivery):
// the customer bound from the register, with the picker to bind one, and
// the free name (with phone and address on the delivery axis) written to
// the bill at the backend. The bar account's name field and its sheet.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/ui/bilesen.h"
#include "app/ui/soz.h"

namespace tabvela::screens::musteri {

struct MusteriBilgileriProps {
  std::string isletme, tabId;
  std::string kanal = "masa";  // 'masa', 'dogrudan', 'bar', 'gelal', 'paket'
  bool adOdak = false;  // the name field takes the focus
  std::optional<std::string> userId;
  ui::Islev<void()> olustur{};      // writes the bill row if it is not there yet
  ui::Islev<ui::Soz<>()> hazirla{};  // the bill written and at the backend
  ui::Islev<void()> onKapat{};
};
ui::Node MusteriBilgileri(ui::Ctx& c, const MusteriBilgileriProps& p);
// The sheet's title for the channel.
std::string musteriBilgileriBasligi(const std::string& kanal);

// The customer chip's label: the bound customer's full name, else the
// bill's name, else "Müşteri".
std::string musteriCipEtiketi(const std::optional<std::string>& bagliAd, const std::string& musteriAd);
// The chip itself, reading the bill's customer.
struct MusteriCipiProps {
  std::string tabId;
  ui::Islev<void()> onPress{};
};
ui::Node MusteriCipi(ui::Ctx& c, const MusteriCipiProps& p);

// The name field of the actions sheet of a direct sale ("İsimli hesap aç")
// or, on a bar account, its name ("Hesabın adı").
struct BarHesabiAlaniProps {
  bool barHesabi = false;  // renaming the bar account
  std::string ilkAd{};
  ui::Islev<void(const std::string&)> onDegisim{};
  ui::Islev<void(const std::string&)> onAc{};  // direct sale: open the account with the typed name
};
ui::Node BarHesabiAlani(ui::Ctx& c, const BarHesabiAlaniProps& p);

// "Hesap aç": the required name, then onAc with it trimmed.
struct HesapAcSayfasiProps {
  ui::Islev<void(const std::string&)> onAc{};
  ui::Islev<void()> onKapat{};
};
ui::Node HesapAcSayfasi(ui::Ctx& c, const HesapAcSayfasiProps& p);

// Opens the bar account `ad` (trimmed; an empty name does nothing) on a
// direct sale: a sale not stored yet is written as a bar bill with that name,
// a stored one is turned into one at the backend; then the route becomes
// "/bar/{bill}". A failure shows "Hesap açılamadı".
struct BarHesabiAcilisi {
  std::string isletme, tabId;
  std::optional<std::string> userId;
  bool kayitli = false;
  ui::Islev<ui::Soz<>()> hazirla{};
  ui::Islev<void(const std::string& rota)> git{};
};
void barHesabiniAc(const BarHesabiAcilisi& a, const std::string& ad);

// The new name of a bar account whose sheet closed with `yeni` typed: none
// when it is empty or the same as before.
std::optional<std::string> barAdiDegisimi(const std::string& eski, const std::string& yeni);
// A bar account renamed when its sheet closes with another, non-empty name.
void barHesabiniAdlandir(const std::string& isletme, const std::string& tabId, const std::string& eski,
                         const std::string& yeni, ui::Islev<ui::Soz<>()> hazirla);

}  // namespace tabvela::screens::musteri
