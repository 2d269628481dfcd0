// The production instructions', ready notes' and allergens' rules, pure: the
// instruction file read into instructions and their choices, what an import
// adds to the stored ones and its preview line, the export rows, and what a
// save of the instruction editor or of the notes panel writes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/base/csv.h"

namespace tabvela::data::katalog {

// One instruction of a file: the first spelling of its name and the first
// row's type ('tek' or 'coklu'), its choices once each in file order.
struct DosyaTalimati {
  std::string ad, tip;
  std::vector<std::string> secenekler;
  bool operator==(const DosyaTalimati&) const = default;
};
// Columns: name, type, choice. A first row whose first cell is "Talimat" is
// a header; rows without a name are skipped; names and choices compare
// trimmed in Turkish lower case. The type is 'coklu' when its cell contains
// "çoklu", "coklu" or "multi".
std::vector<DosyaTalimati> talimatDosyasiniOku(const std::vector<base::CsvSatir>& satirlar);

struct KayitliTalimat {
  std::string id, ad;
  std::vector<std::string> aktifSecenekler;  // in order
};
struct TalimatAktarimi {
  std::optional<std::string> mevcutId;  // none: a new instruction
  std::string ad, tip;
  std::vector<std::string> yeniSecenekler;
  int64_t ilkSira = 0;  // after the stored active choices
  bool operator==(const TalimatAktarimi&) const = default;
};
struct TalimatAktarimPlani {
  std::vector<TalimatAktarimi> kalemler;
  int yeniTalimat = 0, yeniSecenek = 0;
};
// Each file instruction matched by name to a stored one; choices it already
// has as active ones are dropped. Nothing stored is removed.
TalimatAktarimPlani talimatAktarimPlani(const std::vector<DosyaTalimati>& dosya, const std::vector<KayitliTalimat>& kayitli);
// "{n} yeni talimat · {k} yeni seçenek eklenecek." with the empty wordings,
// and " Dosyadaki her şey zaten tanımlı." when both are 0.
std::string aktarimOzeti(const TalimatAktarimPlani& p);

// The export: header Talimat, Tip, Seçenek; one row per active choice, one
// with an empty choice for an instruction without any.
struct DisaTalimat {
  std::string ad, tip;
  std::vector<std::string> aktifSecenekler;
};
std::vector<base::CsvSatir> talimatDisaAktarimi(const std::vector<DisaTalimat>& talimatlar);
// "Tek seçim" or "Çoklu seçim".
std::string talimatTipiAdi(const std::string& tip);

// Rows of an editor list (an instruction's choices, the notes panel) in
// screen order: those with a non-empty name numbered from 0, stored rows
// updated, new ones inserted, removed ones deleted. A stored row whose name
// was cleared is left as stored (nothing is lost by an empty field).
struct ListeGirdisi {
  std::optional<std::string> id;
  std::string ad;
  bool aktif = true, fiseYaz = true;
  bool operator==(const ListeGirdisi&) const = default;
};
struct ListeYazimi {
  std::optional<std::string> id;
  std::string ad;
  int64_t sira = 0;
  bool aktif = true, fiseYaz = true;
  bool operator==(const ListeYazimi&) const = default;
};
struct ListePlani {
  std::vector<ListeYazimi> yaz;
  std::vector<std::string> sil;
};
// `alerjen`: allergens are always shown on production.
ListePlani listePlani(const std::vector<ListeGirdisi>& satirlar, const std::vector<std::string>& kaldirilanlar, bool alerjen = false);

}  // namespace tabvela::data::katalog
