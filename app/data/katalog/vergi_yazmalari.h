// The REST writes of the accounting groups and of the tax data (profiles,
// VAT rates, dated rate changes, products' own profiles). Each throws the
// backend's error (hub::SunucuHatasi) and re-runs the polled reads.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/ui/soz.h"

namespace tabvela::data::katalog {

struct MuhasebeGrubuAlanlari {
  std::string ad;  // trimmed by the caller
  std::optional<std::string> muhasebeKodu, vergiProfiliId;
  bool kisiSayisiZorunlu = false;
};
// `sira` 0, `aktif` true. Returns the id.
// Each add writes the row `id` and returns it; the form keeps `id` for every
// attempt (ui::useIstekKimligi), so a repeat adds nothing.
ui::Soz<std::string> addMuhasebeGrubu(std::string id, std::string businessId, MuhasebeGrubuAlanlari a);
ui::Soz<> updateMuhasebeGrubu(std::string id, MuhasebeGrubuAlanlari a);
ui::Soz<> setMuhasebeGrupAktif(std::string id, bool aktif);
ui::Soz<> softDeleteMuhasebeGrubu(std::string id);
ui::Soz<> restoreMuhasebeGrubu(std::string id);
// Replaces the group's live primary links by the given centres, then its secondary ones.
ui::Soz<> setGrupMerkezleri(std::string businessId, std::string grupId, std::vector<std::string> birincil,
                            std::vector<std::string> ikincil);

// `sira` is written equal to the rate, so profiles list by rate.
ui::Soz<std::string> addVergiProfili(std::string id, std::string businessId, std::string ad, int64_t oran, std::optional<std::string> aciklama);
ui::Soz<> updateVergiProfili(std::string id, std::string ad, int64_t oran, std::optional<std::string> aciklama);
ui::Soz<> softDeleteVergiProfili(std::string id);
ui::Soz<> restoreVergiProfili(std::string id);

// The code is stored trimmed and in upper case; code and rate never change afterwards.
ui::Soz<std::string> addVergiOrani(std::string id, std::string businessId, std::string kod, std::string ad, int64_t oran,
                                   std::optional<std::string> hesapKodu);
ui::Soz<> updateVergiOrani(std::string id, std::string ad, std::optional<std::string> hesapKodu);

// A dated change (`sira` 10) from `baslangic` to `bitis` (included; none = open), days "YYYY-MM-DD".
ui::Soz<> addVergiKurali(std::string id, std::string businessId, std::string profilId, std::string oranId, std::string baslangic,
                         std::optional<std::string> bitis, std::string kaynak);
ui::Soz<> silVergiKurali(std::string id);

// Sets (or with none clears) the own profile of those products in one update.
ui::Soz<> urunVergiProfiliYaz(std::vector<std::string> ids, std::optional<std::string> profilId);

}  // namespace tabvela::data::katalog
