// Local operations on bills. Each is one local transaction (or statement)
// that carries its audit entry, so both commit together or not at all; the
// upload queue then takes the transaction to the backend. They need the local
// database and throw YerelDbYok without it.
#pragma once

#include <optional>
#include <string>

#include "app/data/denetim/denetim.h"
#include "app/data/yerel/veritabani.h"

namespace tabvela::data::adisyon {

// A bill at a table: 'acik', channel 'masa', the device's profile.
void openTab(const std::string& businessId, const std::string& tableId, const std::optional<std::string>& userId,
             const std::string& tabId);

struct PaketBilgisi {
  std::string tip;  // 'dogrudan', 'bar', 'gelal' or 'paket'
  std::string siparisNo, musteriAd, musteriTel, adres;
};
void openPaketTab(const std::string& businessId, const std::optional<std::string>& userId, const std::string& tabId,
                  const PaketBilgisi& p);

// Closes the bill and delivers its live lines still in preparation.
void closeTab(const std::string& tabId, const std::optional<std::string>& userId,
              const std::optional<std::string>& musteriId = std::nullopt);

struct IptalOzeti {
  int64_t tutar = 0;
  int64_t kalemSayisi = 0;
};
void voidTab(const std::string& tabId, const IslemBaglami& b, const std::optional<Sebep>& sebep = std::nullopt,
             const std::optional<IptalOzeti>& ozet = std::nullopt);
void iptalPaket(const std::string& tabId, const IslemBaglami& b);
void moveTab(const std::string& tabId, const std::string& tableId, const IslemBaglami& b);
// The local form: screens call transferTab (tab_yazmalari.h), which picks
// it or its online twin.
void transferTabYerel(const std::string& tabId, const std::string& userId, const IslemBaglami& b);
void setTabProfil(const std::string& tabId, const std::optional<std::string>& profilId,
                  const std::optional<std::string>& takeawayModu);
// kind 'yuzde', 'tutar' or "" to remove the bill discount.
void setDiscount(const std::string& tabId, const std::string& tur, int64_t deger, const IslemBaglami& b,
                 const std::optional<std::string>& indirimId = std::nullopt);
void markOnHesapBasildi(const std::string& tabId);
// The bill's guest count, 0 stored as none; refused outside 0..99.
void setKisiSayisi(const std::string& tabId, int64_t kisi);
// Local forms as well, of tabMusteriBagla and tabMusteriKopar.
void tabMusteriBaglaYerel(const std::string& tabId, const std::string& musteriId, const IslemBaglami& b);
void tabMusteriKoparYerel(const std::string& tabId, const IslemBaglami& b);

// Inside an operation's transaction: folds line discounts back into the
// bill discount after lines changed.
void tabIskontoYenile(Islem& t, const std::string& tabId);

}  // namespace tabvela::data::adisyon
