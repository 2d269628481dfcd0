// The closed-bill lists' rules, pure over the backend's rows: a bill's title
// and opener, the search, and the payments table's sorting.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/data/adisyon/el_okumalari.h"
#include "app/data/odeme/kapali_listeler.h"
#include "app/data/yerel/deger.h"

namespace tabvela::screens::odeme {

// The channel's name for channels without a table, else the table's name,
// "(masa yok)" when the table is not found.
std::string kapaliBaslik(const std::optional<std::string>& tip, const std::optional<std::string>& tableId,
                         const std::map<std::string, std::string>& masaAdlari);
// The trimmed opener's name, "(isimsiz)" when blank, "—" without an opener.
std::string acanMetni(const data::odeme::OdenmisTab& t);

// Whether one of the texts contains the search (both in Turkish lower case,
// the search trimmed); an empty search keeps everything.
bool aramaEslesir(const std::string& arama, const std::vector<std::string>& metinler);

enum class OdemeKolonu { odenen, bahsis, tabvela, saat, yontem, personel };
struct OdemeSiralamasi {
  OdemeKolonu kolon = OdemeKolonu::saat;
  bool artan = false;
  bool operator==(const OdemeSiralamasi&) const = default;
};
// A tap on a header: the sorted column turns round; another column sorts
// ascending for the texts (bill, kinds, staff), descending for the others.
OdemeSiralamasi basligaDokun(OdemeSiralamasi s, OdemeKolonu k);
// "▲", "▼" on the sorted column, else "⇅".
std::string siraIsareti(const OdemeSiralamasi& s, OdemeKolonu k);

struct OdemeListeSatiri {
  data::odeme::OdenmisTab tab;
  std::string baslik, acan, yontemMetni;
};
// Sorted stably by the column (texts in Turkish order of their lower case).
void odemeleriSirala(std::vector<OdemeListeSatiri>& v, const OdemeSiralamasi& s);

// The receipt preview's lines: each line without an option parent with its
// amount (its unit price plus its option rows', × quantity; none when
// complimentary), and the subtotal of the others.
struct OnizlemeSatiri {
  std::string metin;
  std::optional<int64_t> tutar;
  bool operator==(const OnizlemeSatiri&) const = default;
};
struct Onizleme {
  std::vector<OnizlemeSatiri> satirlar;
  int64_t araToplam = 0;
  bool operator==(const Onizleme&) const = default;
};
Onizleme fisOnizlemesi(const std::vector<data::adisyon::TabKalemi>& kalemler);

}  // namespace tabvela::screens::odeme
