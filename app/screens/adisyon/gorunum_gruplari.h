// The bill's rows grouped for the views "Koltuğa göre" (shared rows first,
// then seats ascending, each band with its amount) and "Sıraya göre"
// (courses ascending, every course but "Sırasız" under a band with its
// state), and which views the view chip offers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/adisyon/el_okumalari.h"
#include "app/data/servis_sirasi.h"
#include "app/screens/adisyon/satirlar.h"

namespace tabvela::screens::adisyon {

enum class AdisyonGorunumu { Sirayla, SirayaGore, KoltugaGore };

// The views offered: "Sırayla" always, "Sıraya göre" with courses on,
// "Koltuğa göre" with seats in use; with courses on the default is by course.
std::vector<AdisyonGorunumu> gorunumSecenekleri(bool siraKullan, bool koltukVar);
AdisyonGorunumu gecerliGorunum(std::optional<AdisyonGorunumu> secilen, bool siraKullan, bool koltukVar);
std::string_view gorunumAdi(AdisyonGorunumu g);  // "Sırayla", "Sıraya göre", "Koltuğa göre"

struct SatirGrubu {
  std::string anahtar;  // "ortak", "k{n}", "s{n}"
  std::string bant;     // the band's title; empty for "Sırasız" (no band)
  std::optional<int64_t> koltuk;
  int64_t sira = 0;
  int64_t tutar = 0;  // seat bands: the rows' amount, complimentary ones 0
  data::SiraDurumu durum = data::SiraDurumu::Gonderilmedi;
  bool hazirlanabilir = false;  // a course waiting to be fired
  bool ok = false;              // the lowest course that can be fired
  std::vector<size_t> satirlar;                // indices of its rows, in their order
  std::vector<std::string> kalemler;           // every line of its rows
  std::vector<std::string> gonderilmemisKalemler;  // the lines of its unsent rows
};

// A row's amount: 0 when complimentary, else max(0, price × quantity − line discount).
int64_t satirTutar(const GorunumSatiri& s);

std::vector<SatirGrubu> koltugaGore(const std::vector<GorunumSatiri>& satirlar);
// `kalemler`: the bill's live lines, whose main lines give each course's state.
std::vector<SatirGrubu> sirayaGore(const std::vector<GorunumSatiri>& satirlar,
                                   const std::vector<data::adisyon::TabKalemi>& kalemler);

// "Henüz kaydedilmedi", "Sırada bekliyor", "Mutfakta", "Hazır".
std::string_view siraDurumMetni(data::SiraDurumu d);

}  // namespace tabvela::screens::adisyon
